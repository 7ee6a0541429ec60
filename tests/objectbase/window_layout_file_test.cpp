// The window-layout file: its groups and keys, per user, the shared "Options" group and
// the objectbase's SaveLayout and LoadLayout.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "model/model_class.h"
#include "model/modules/module.h"
#include "objectbase/window_layout_file.h"
#include "platform/ini_file.h"
#include "support/objectbase_fixture.h"
#include "support/simultaneous_children.h"
#include "support/stored_settings_setup.h"

namespace zuv::obase2_test {
namespace {

// Builds a layout with nearly every kind of stored value filled in: a class tree (type 0), a QRV
// diagram (type 1), a class window and a quick reference window. Each window's top, the second
// geometry value, is at least 20, so taking off the status bar of 20 leaves none negative; the
// QRV's 20 becomes exactly 0.
WindowLayout RichLayout() {
  WindowLayout layout;
  DiagramWindowLayout tree;
  tree.type = 0;
  tree.geometry = {10, 30, 400, 300, true, false, false};
  tree.displayMode = 2;
  tree.displaySortGraph = 1;
  tree.showInstances = 0;
  tree.listWindow = true;
  tree.listGeometry = {1, 40, 3, 4, false, true, true};
  tree.viewOn = true;
  // The newline, the equals sign and the brackets all carry meaning in an ini file. On disk the
  // newline becomes a backslash and an n, while the rest of the text stays as it is.
  tree.view = "View\nwith=line [x]";
  tree.viewExclusive = 1;
  tree.classFont = {"Helv", 2, 0, 12, 5, true, 1};
  // Fields not set here, such as the list geometry, keep their defaults. The round trip compares
  // whole structs, so those defaults have to come back as well.
  DiagramWindowLayout qrv;
  qrv.type = 1;
  qrv.geometry = {-5, 20, 100, 80, false, true, true};
  qrv.zoomWindow = true;
  qrv.zoomGeometry = {7, 60, 9, 10, false, false, false};
  qrv.classFont = {"Courier", 1, 6, 10, 7, false, 0};
  qrv.relationFont = {"Tms Rmn", 3, 0, 8, 4, true, 2};
  layout.diagrams = {tree, qrv};
  layout.classWindows = {{"Outer::Inner", {5, 25, 50, 60, false, false, true}}};
  layout.quickRefWindow = true;
  layout.quickRefGeometry = {11, 35, 13, 14, true, false, false};
  // Each text strains the escaping differently: a backslash beside a real newline, a tab, a
  // carriage return with a line feed, and an empty text that must come back empty.
  layout.comments = {"mod\\ule\nline", "class\tcomment", "impl\r\n", "", "slot impl", "dt"};
  layout.display = {2, 47, 3, false, true, true, false};
  return layout;
}

class WindowLayoutTest : public FileFixture {};

TEST_F(WindowLayoutTest, WrittenAndReadBackTheSameWithTheStatusBarTakenOffOnDisk) {
  IniFile ini(Path("a.odt"));
  const WindowLayout written = RichLayout();
  // The last argument is the status bar height. Writing subtracts it from the tops and reading
  // adds it back, so both calls need the same number for the geometries to match.
  WriteWindowLayout(ini, "ann", written, 20);
  ASSERT_TRUE(ini.Save());

  // A second IniFile makes the checks read what reached the disk, not what the first object still
  // holds in memory.
  IniFile again(Path("a.odt"));
  ASSERT_TRUE(again.Load());
  again.SetGroup("ann.Windows.0");
  EXPECT_EQ(again.ReadKey("Top"), "10");  // 30 with a status bar of 20
  EXPECT_EQ(again.ReadKey("View"), "View\\nwith=line [x]");
  again.SetGroup("ann.Windows.1");
  EXPECT_FALSE(again.HasKey("DisplayMode"));  // class-tree windows only
  EXPECT_TRUE(again.HasKey("QRVRelationFontName"));
  // The height is not subtracted for a window that is absent, or this would read -20.
  EXPECT_EQ(again.ReadKey("LWTop"), "0");  // no list window: zeros

  WindowLayout read;
  ReadWindowLayout(again, "ann", read, 20);
  ASSERT_EQ(read.diagrams.size(), 2u);
  EXPECT_EQ(read.diagrams[0], written.diagrams[0]);
  EXPECT_EQ(read.diagrams[1], written.diagrams[1]);
  EXPECT_EQ(read.classWindows, written.classWindows);
  EXPECT_TRUE(read.quickRefWindow);
  EXPECT_EQ(read.quickRefGeometry, written.quickRefGeometry);
  EXPECT_EQ(read.comments, written.comments);
  EXPECT_EQ(read.display, written.display);
}

TEST_F(WindowLayoutTest, UsersHaveTheirOwnGroupsAndShareOptions) {
  IniFile ini(Path("b.odt"));
  WindowLayout ann = RichLayout();
  WriteWindowLayout(ini, "ann", ann, 0);
  WindowLayout bob;
  bob.comments.module = "bob's comment";
  bob.display.warnings = false;
  // Bob is written after ann, so his module comment replaces hers in the shared group, while her
  // windows and display options stay under her own name.
  WriteWindowLayout(ini, "bob", bob, 0);

  WindowLayout annRead;
  ReadWindowLayout(ini, "ann", annRead, 0);
  EXPECT_EQ(annRead.diagrams.size(), 2u);
  EXPECT_EQ(annRead.comments.module, "bob's comment");  // the shared group
  EXPECT_EQ(annRead.display, ann.display);

  // A user never seen gets a fresh layout: one class tree, display options kept.
  WindowLayout carl;
  carl.display.warnings = true;
  ReadWindowLayout(ini, "carl", carl, 0);
  EXPECT_TRUE(carl.diagrams.empty());
  // An empty diagram list alone does not mean that the user closed all diagrams. That is what
  // noDiagramWindows says, and it stays false for a user without stored groups.
  EXPECT_FALSE(carl.noDiagramWindows);
  EXPECT_EQ(carl.display.warnings.Byte(), 1);
  // A user name that would break the group line stays on it.
  WriteWindowLayout(ini, "odd]\nname", ann, 0);
  // Only a save and a fresh load show that the bracket and newline in the name survive parsing; in
  // memory the group would be found either way.
  ASSERT_TRUE(ini.Save());
  IniFile again(ini.Path());
  ASSERT_TRUE(again.Load());
  WindowLayout odd;
  ReadWindowLayout(again, "odd]\nname", odd, 0);
  EXPECT_EQ(odd.diagrams.size(), 2u);
}

TEST_F(WindowLayoutTest, MissingKeysKeepValuesAndStoredValuesFollowTheirRules) {
  IniFile ini(Path("c.odt"));
  ini.SetGroup("ZUV.Display");
  // A stored filter of 0 is not taken over: it reads back as 63, the value with the six lowest
  // bits set.
  ini.WriteKey("DisplayFilter", "0");
  ini.SetGroup("ZUV.Windows");
  ini.WriteKey("Count", "3");
  ini.SetGroup("ZUV.Windows.0");
  ini.WriteKey("Type", "2");
  ini.SetGroup("ZUV.Windows.1");
  ini.WriteKey("Type", "0");
  // ZUV.Windows.2 is missing: the count is bounded by the groups there.
  ini.SetGroup("Options");
  ini.WriteKey("DefSlotComment", "a\\qb\\\\c\\");

  WindowLayout layout;
  // These values are set before the read because no key is stored for them; they must still be
  // there afterwards.
  layout.display.warnings = true;
  layout.display.backupFiles = true;
  layout.comments.module = "kept";
  ReadWindowLayout(ini, "ZUV", layout, 0);
  EXPECT_EQ(layout.display.displayFilter, 63u);
  EXPECT_EQ(layout.display.warnings.Byte(), 1);
  EXPECT_EQ(layout.display.backupFiles.Byte(), 1);
  EXPECT_EQ(layout.comments.module, "kept");
  EXPECT_EQ(layout.comments.slot, "a\\qb\\c\\");
  ASSERT_EQ(layout.diagrams.size(), 2u);
  EXPECT_FALSE(layout.diagrams[0].IsClassTree());  // type 2 is a QRV diagram
  // Window 1 stores only its type, so the display mode and the instances setting fall back to 1.
  EXPECT_EQ(layout.diagrams[1].displayMode, 1);
  EXPECT_EQ(layout.diagrams[1].showInstances, 1);

  ini.SetGroup("ZUV.Windows");
  // A count of -1 is the stored form of "no diagram windows", unlike a missing count, which leaves
  // noDiagramWindows false.
  ini.WriteKey("Count", "-1");
  ReadWindowLayout(ini, "ZUV", layout, 0);
  EXPECT_TRUE(layout.noDiagramWindows);
  ini.SetGroup("ZUV.Windows");
  // The largest 32-bit int must not lead to that many windows: only groups 0 and 1 exist, so two
  // are read. The class window count does not even fit in 32 bits, and no such group exists, so
  // that list stays empty.
  ini.WriteKey("Count", "2147483647");
  ini.WriteKey("ClassWindowCount", "99999999999");
  ReadWindowLayout(ini, "ZUV", layout, 0);
  EXPECT_EQ(layout.diagrams.size(), 2u);
  EXPECT_TRUE(layout.classWindows.empty());
}

TEST_F(WindowLayoutTest, FewerWindowsLeaveOldGroupsThatTheCountIgnores) {
  IniFile ini(Path("d.odt"));
  WindowLayout three = RichLayout();
  three.diagrams.push_back(three.diagrams[0]);
  WriteWindowLayout(ini, "ZUV", three, 0);
  WindowLayout two = RichLayout();
  // The second write sets the count to 2 but does not remove group 2 of the first. Reading
  // therefore takes the smaller of the count and the groups present: here 2 of 3 groups, in the
  // test before 2 for a count of 3.
  WriteWindowLayout(ini, "ZUV", two, 0);
  ini.SetGroup("ZUV.Windows.2");
  EXPECT_TRUE(ini.HasKey("Type"));
  WindowLayout read;
  ReadWindowLayout(ini, "ZUV", read, 0);
  EXPECT_EQ(read.diagrams.size(), 2u);
}

TEST_F(WindowLayoutTest, SaveLayoutWritesBesideASavedObjectbaseOnly) {
  auto* ob = new Objectbase(WiringIn(app_));
  // The frame stub supplies this layout when the objectbase asks for the open windows on saving.
  frame_.describe = RichLayout();
  ob->SaveLayout(Path("never.zuv"));  // still the default file name
  EXPECT_FALSE(PathExists(Path("never.odt")));

  // The display name does not matter, the file name does.
  SetUpSettings(*ob, [&](StoredSettings& s) { s.name = "Untitled"; });
  // Once the document has a file name other than the default, SaveLayout writes; the layout goes
  // beside the objectbase with the extension odt.
  ob->Document().SetFileName("mine.zuv");
  ob->Document().SetDirectory(dir_);
  ob->GetLayoutOptions().warnings = false;
  SetDefaultModuleComment("saved\\\nline");
  ob->SaveLayout(Path("mine.zuv"));
  ASSERT_TRUE(PathExists(Path("mine.odt")));
  IniFile ini(Path("mine.odt"));
  ASSERT_TRUE(ini.Load());
  ini.SetGroup("ZUV.Display");
  EXPECT_EQ(ini.ReadKey("Warnings"), "0");
  ini.SetGroup("ZUV.Windows");
  EXPECT_EQ(ini.ReadKey("Count"), "2");

  // Loading sets the shared comments and the user's display options, and hands the
  // windows to the frame.
  SetDefaultModuleComment("changed");
  // Both the comment and the option are changed after saving, so the old values can only come from
  // the file.
  ob->GetLayoutOptions().warnings = true;
  ob->LoadLayout(Path("mine.zuv"));
  EXPECT_EQ(GetDefaultModuleComment(), "saved\\\nline");
  EXPECT_EQ(ob->GetLayoutOptions().warnings.IsSet(), 0);
  ASSERT_EQ(frame_.restored.size(), 1u);
  EXPECT_EQ(frame_.restored[0].diagrams.size(), 2u);

  // A missing layout file keeps the options.
  ob->GetLayoutOptions().warnings = true;
  ob->LoadLayout(Path("other.zuv"));
  EXPECT_EQ(ob->GetLayoutOptions().warnings.IsSet(), 1);
  // The frame is handed a layout even when the file is missing, but one without diagrams, and no
  // error is reported.
  ASSERT_EQ(frame_.restored.size(), 2u);
  EXPECT_TRUE(frame_.restored[1].diagrams.empty());
  EXPECT_TRUE(Errors().empty());
  // The default comments belong to the process, not to the objectbase, and LoadLayout has set
  // them. They are cleared so that later tests do not start with them.
  SetDefaultModuleComment("");
  ModelClass::SetDefaultComment("");
  ModelClass::SetDefaultImplementationComment("");
  delete ob;
}

TEST_F(WindowLayoutTest, ALayoutFileThatCannotBeReadIsNotWrittenOver) {
  // Readable by nobody but writable, in a folder this user may write: as root, the child
  // that saves runs as an ordinary user, for whom the modes hold.
  const std::string layout = Path("shared.odt");
  // These groups belong to another user. A save that took the unreadable file for an empty one
  // would replace them with its own.
  const std::string others = "[bea.Windows]\nCount=1\n\n[bea.Windows.0]\nType=1\n";
  WriteBytes(layout, others);
  ASSERT_EQ(::chmod(layout.c_str(), 0200), 0);
  // Root may read a file whatever its mode, so the mode 0200 would refuse nothing. Folder and file
  // are given to the ordinary user, who can then write both but not read the file.
  const bool root = ::geteuid() == 0;
  constexpr uid_t kNobody = 65534;
  if (root) {
    ASSERT_EQ(::chown(dir_.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chown(layout.c_str(), kNobody, kNobody), 0);
  }
  auto* ob = new Objectbase(WiringIn(app_));
  ob->Document().SetFileName("shared.zuv");
  ob->Document().SetDirectory(dir_);
  frame_.describe = RichLayout();

  // Giving up root cannot be undone, so it happens in a child; the parent keeps its rights for the
  // checks below.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group is changed first, because after setuid the process may no longer change it. Exit
    // status 2 tells a failed change of user from a wrong message, which gives 1.
    if (root && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(2);
    ob->SaveLayout(Path("shared.zuv"));
    const std::vector<std::string> errors = Errors();
    const bool said = errors.size() == 1 && errors[0].find(layout) != std::string::npos &&
                      errors[0].find("cannot be read") != std::string::npos;
    ::_exit(said ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // WEXITSTATUS means something only if the child exited by itself, not if a signal ended it.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "no message naming the file, or more than one";
  ASSERT_EQ(::chmod(layout.c_str(), 0600), 0);
  EXPECT_EQ(ReadBytes(layout), others);
  // The layout is the only entry in the folder, so the refused save left no lock or temporary file
  // behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
  delete ob;
}

TEST_F(WindowLayoutTest, TwoUsersLayoutsWrittenAtOneMomentAreBothKept) {
  constexpr int kTrials = 3;
  const std::string layout = Path("shared.odt");
  int lost = 0;
  for (int trial = 0; trial < kTrials; ++trial) {
    // Each trial starts without a layout file, so a group found afterwards was written in this
    // trial.
    RemoveFile(layout);
    Objectbase ob{WiringIn(app_)};
    ob.Document().SetFileName("shared.zuv");
    ob.Document().SetDirectory(dir_);
    frame_.describe = RichLayout();
    auto writer = [&](const char* name) {
      // The name is captured by value because writer's parameter is gone when the returned
      // function runs. The rest is captured by reference and outlives RunAtOneMoment.
      return [&, name] {
        UserRecord user;
        user.Username = name;
        app_.SetCurrentUser(&user, nullptr);
        ob.SaveLayout(Path("shared.zuv"));
        // The application was given a pointer to the local user, so it is set back before that
        // record goes out of scope.
        app_.ResetToDefaultUser();
        return Errors().empty() ? 0 : 1;
      };
    };
    ASSERT_EQ(RunAtOneMoment({writer("ann"), writer("bob")}), (std::vector<int>{0, 0}));
    IniFile ini(layout);
    ASSERT_TRUE(ini.Load());
    const std::vector<std::string> groups = ini.GetGroups();
    for (const char* group : {"ann.Windows", "bob.Windows"}) {
      // If both savers read the file before either wrote it, the later write would drop the other
      // user's groups. Losses are summed over the trials, at most two in each.
      if (std::find(groups.begin(), groups.end(), group) == groups.end()) ++lost;
    }
  }
  EXPECT_EQ(lost, 0) << "layouts lost in " << kTrials << " trials";
}

}  // namespace
}  // namespace zuv::obase2_test

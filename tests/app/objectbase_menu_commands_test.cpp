// The main window's commands that the objectbase carries out: disabled until what they
// call is installed, then each reaches its dialog, window or editor over the main window.
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/child_window.h"
#include "frame/command_ids.h"
#include "frame_test_fixture.h"
#include "objectbase/objectbase_dialogs.h"
#include "objectbase/objectbase_hooks.h"
#include "platform/paths.h"
#include "support/scripted_objectbase_dialogs.h"
#include "support/stored_settings_setup.h"
#include "windows/ui/diagram_command_availability.h"
#include "windows/ui/diagram_command_ids.h"

namespace zuv::frame_test {
namespace {

const uint16_t kObjectbaseCommands[] = {
    kCmdEditDatatypes,   kCmdEditMakefile,       kCmdExecute,        kCmdMakeOptions,
    kCmdEditInformation, kCmdEditMakefileScheme, kCmdQuickReference, kCmdContainerClasses,
    kCmdModules,         kCmdObjectStoreOptions, kCmdEditLinkFile,   kCmdQuery};

TEST_F(FrameTest, ObjectbaseCommandsAreEnabledExactlyWhenInstalledAndAnObjectbaseIsOpen) {
  GuiApplication& app = Start();
  ScopedHooks<ObjectbaseHooks> noDialogs(
      HandedObjectbaseHooks(), [](ObjectbaseHooks& objectbase) { objectbase.dialogs = {}; });
  ASSERT_TRUE(Window().ExecuteCommand(kCmdNew));
  // The application's own editor is there from the start.
  auto isEditorCommand = [](uint16_t id) {
    return id == kCmdEditMakefile || id == kCmdEditMakefileScheme || id == kCmdEditLinkFile;
  };
  for (uint16_t id : kObjectbaseCommands)
    EXPECT_EQ(app.IsCommandEnabled(id), isEditorCommand(id)) << id;

  // The dialogs last: their set, with the editor, is the one on top.
  ScriptedEditorOpener editor(HandedObjectbaseHooks());
  ScriptedObjectbaseDialogs dialogs(HandedObjectbaseHooks());
  for (uint16_t id : kObjectbaseCommands) EXPECT_TRUE(app.IsCommandEnabled(id)) << id;
  // One entry missing disables only its command.
  dialogs.Uninstall(ObjectbaseDialogKind::kExecute);
  EXPECT_FALSE(app.IsCommandEnabled(kCmdExecute));
  EXPECT_TRUE(app.IsCommandEnabled(kCmdMakeOptions));

  ASSERT_TRUE(Window().ExecuteCommand(kCmdClose));
  for (uint16_t id : kObjectbaseCommands) EXPECT_FALSE(app.IsCommandEnabled(id)) << id;
}

TEST_F(FrameTest, TheDiagramsReachTheClassInstanceAndRelationEditorsOfTheApplication) {
  GuiApplication& app = Start();
  const uint16_t editorItems[] = {kCmdClassInformation, kCmdEditInstance, kCmdEditLinkOrRelation};
  for (uint16_t id : editorItems) {
    EXPECT_TRUE(IsDiagramCommandAvailable(*app.GetMainWindow(), id)) << id;
  }
}

TEST_F(FrameTest, ObjectbaseCommandsReachTheirDialogsWindowsAndEditors) {
  GuiApplication& app = Start();
  ScriptedObjectbaseDialogs dialogs(HandedObjectbaseHooks());
  ScriptedEditorOpener editor(HandedObjectbaseHooks());
  ASSERT_TRUE(Window().ExecuteCommand(kCmdNew));
  Objectbase& ob = *app.Core().GetCurrentObjectbase();
  SetUpSettings(ob, [&](StoredSettings& s) {
    s.makefile = "shapes.mak";
    s.makefileScheme = "shapes.sch";
  });
  for (uint16_t id : kObjectbaseCommands) ASSERT_TRUE(Window().ExecuteCommand(id)) << id;

  PlatformWindow* main = app.GetApplicationWindow();
  std::vector<int> ids;
  for (const auto& run : dialogs.runs) {
    ids.push_back(run.id);
    EXPECT_EQ(run.parent, main);
  }
  EXPECT_EQ(ids, (std::vector<int>{289, 292, 290, 276, 306}));
  EXPECT_EQ(ob.Document().IsModified(), 1);  // the ObjectStore options' OK
  EXPECT_EQ(dialogs.datatypes.shown, 1);
  EXPECT_EQ(dialogs.modules.shown, 1);
  EXPECT_EQ(dialogs.quickRefShown, 1);
  EXPECT_EQ(dialogs.queryMadeShown, std::vector<bool>{true});
  std::vector<std::string> opened;
  for (const auto& file : editor.opened) opened.push_back(GetFileName(file.path));
  EXPECT_EQ(opened, (std::vector<std::string>{"shapes.mak", "shapes.sch", "shapes.lnk"}));
  ob.ClearModified();
}

// After Save as the saved objectbase stays the one the commands reach, and the windows of
// each untitled objectbase carry its file name, so two of them are told apart.
TEST_F(FrameTest, SaveAsKeepsTheSavedObjectbaseCurrentAndItsWindowsNameItsFile) {
  GuiApplication& app = Start();
  ActivateWindow();
  MakeObjectbaseFile(File("shop.zuv"));
  Objectbase* shop = app.OpenObjectbase(File("shop.zuv"), false);
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(Window().ExecuteCommand(kCmdNew));
  Objectbase* fresh = app.Core().GetCurrentObjectbase();
  ASSERT_NE(fresh, shop);
  RunPosted();
  services_.QueueFilePath(File("v.zuv"));
  ASSERT_TRUE(Window().ExecuteCommand(kCmdSaveAs));
  // The file dialog over the main window comes and goes; the focus then returns.
  {
    QDialog dialog(&Window());
    QTimer::singleShot(20, &dialog, &QDialog::accept);
    dialog.exec();
  }
  ActivateWindow();
  RunPosted();
  EXPECT_EQ(app.Core().GetCurrentObjectbase(), fresh);
  ASSERT_NE(Window().ActiveChild(), nullptr);
  EXPECT_EQ(Window().ActiveChild()->GetObjectbase(), fresh);
  std::vector<std::string> titles;
  for (QMdiSubWindow* sub : Window().MdiArea()->subWindowList()) {
    const std::string title = sub->windowTitle().toStdString();
    if (title.rfind("ZUV - ", 0) == 0) titles.push_back(title);
  }
  std::sort(titles.begin(), titles.end());
  EXPECT_EQ(titles, (std::vector<std::string>{"ZUV - shop.zuv -", "ZUV - v.zuv -"}));
}

// Unsaved objectbases open side by side are told apart by a number from the second on,
// which each keeps while it lives; a number that is free again is given anew.
TEST_F(FrameTest, UnsavedObjectbasesAreNumbered) {
  GuiApplication& app = Start();
  auto titles = [this] {
    std::vector<std::string> shown;
    for (QMdiSubWindow* sub : Window().MdiArea()->subWindowList()) {
      if (!sub->isHidden()) shown.push_back(sub->windowTitle().toStdString());
    }
    std::sort(shown.begin(), shown.end());
    return shown;
  };
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Window().ExecuteCommand(kCmdNew));
  RunPosted();
  EXPECT_EQ(titles(), (std::vector<std::string>{"ZUV - Untitled -", "ZUV - Untitled 2 -",
                                                "ZUV - Untitled 3 -"}));
  Objectbase* second = app.Core().Objectbases()[1];
  ASSERT_TRUE(second->Close());
  services_.RunPostedDeletions();
  RunPosted();
  ASSERT_TRUE(Window().ExecuteCommand(kCmdNew));
  RunPosted();
  EXPECT_EQ(titles(), (std::vector<std::string>{"ZUV - Untitled -", "ZUV - Untitled 2 -",
                                                "ZUV - Untitled 3 -"}));
  for (Objectbase* ob : app.Core().Objectbases()) ob->ClearModified();
}

// A backslash is a character of a file name: Save as "sa\\other.zuv" writes that file
// beside the folder sa and leaves sa/other.zuv of another project alone, and the file
// opens again under its name.
TEST_F(FrameTest, ABackslashIsACharacterOfAFileName) {
  GuiApplication& app = Start();
  std::filesystem::create_directory(File("sa"));
  WriteBytes(File("sa/other.zuv"), "another project");
  services_.QueueFilePath(File("sa\\other.zuv"));
  ASSERT_TRUE(Window().ExecuteCommand(kCmdNew));
  ASSERT_TRUE(Window().ExecuteCommand(kCmdSaveAs));
  EXPECT_EQ(TempDir::Read(File("sa/other.zuv")), "another project");
  ASSERT_TRUE(std::filesystem::exists(File("sa\\other.zuv")));
  EXPECT_EQ(app.Core().GetCurrentObjectbase()->Document().GetFileName().Str(), "sa\\other.zuv");
  ASSERT_TRUE(Window().ExecuteCommand(kCmdClose));
  EXPECT_NE(app.OpenObjectbase(File("sa\\other.zuv"), false), nullptr);
  EXPECT_TRUE(services_.MessagesOf(MessageKind::Error).empty());
}

}  // namespace
}  // namespace zuv::frame_test

// The command dispatcher: what every item of the bars does without the interfaces
// that land later, the active document window first, toggles, recent files, and the
// keys of the main window.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>

#include <set>

#include "foundation/resource_text.h"
#include "frame/child_window.h"
#include "frame/command_ids.h"
#include "frame/status_bar_clock.h"
#include "frame_test_fixture.h"
#include "model/container_class.h"
#include "model/model_class.h"
#include "model/slot.h"

namespace zuv::frame_test {
namespace {

// A child window that handles one command, kCmdGenerateAll, and counts its runs, so a test can
// tell whether a command reached the document window or the frame.
class TestDocumentWindow : public ChildWindow {
 public:
  explicit TestDocumentWindow(Objectbase* objectbase) : objectbase_(objectbase) {}
  bool ExecuteCommand(uint16_t id) override {
    if (id != kCmdGenerateAll) return false;
    ++generated;
    return true;
  }
  // An empty optional means the window has no opinion on the id, which differs from answering
  // false for it.
  std::optional<bool> IsCommandEnabled(uint16_t id) const override {
    if (id == kCmdGenerateAll) return true;
    return std::nullopt;
  }
  MenuBarKind MenuKind() const override { return MenuBarKind::ClassTree; }
  Objectbase* GetObjectbase() const override { return objectbase_; }
  int generated = 0;

 private:
  // Borrowed from the caller; the window does not delete it.
  Objectbase* objectbase_;
};

// Gives the ids of a bar in the order of its item list. It copies them out, so a caller can
// trigger commands while looping without holding on to the bar's own list.
std::vector<uint16_t> ItemIds(const MenuBar& bar) {
  std::vector<uint16_t> ids;
  for (const auto& [id, action] : bar.ItemList()) ids.push_back(id);
  return ids;
}

TEST_F(FrameTest, EveryItemOfTheNoProjectBarActsOrIsDisabled) {
  GuiApplication& app = Start();
  // The comparison below works in both directions: an item listed here must be enabled and an item
  // not listed must be disabled. An id listed here that the bar does not have goes unnoticed.
  const std::set<uint16_t> working = {8609, 693, 655, 361, 692, 8866, 654, 682, 673, 359};
  for (uint16_t id : ItemIds(app.GetMenuBar(MenuBarKind::NoProject))) {
    SCOPED_TRACE(id);
    EXPECT_EQ(Item(id)->isEnabled(), working.count(id) == 1);
  }
  // Each working item acts.
  services_.QueueFilePath(std::nullopt);  // Open: cancelled
  // The empty path queued above answers the dialog, so it has to be queued before the trigger.
  // That the cancelled Open left nothing open shows further down, where New brings the count to
  // exactly one.
  Item(693)->trigger();
  EXPECT_EQ(services_.FileDialogs().size(), 1u);
  // The item starts checked, so the first trigger clears the mark and the second sets it again,
  // which leaves the setting as it was found.
  Item(8866)->trigger();
  EXPECT_FALSE(Item(8866)->isChecked());
  Item(8866)->trigger();
  EXPECT_TRUE(Item(8866)->isChecked());
  Item(655)->trigger();  // no users: the default supervisor stays
  EXPECT_FALSE(app.QuitRequested());
  // Creating an objectbase also swaps the installed bar from NoProject to ClassTree; both effects
  // are checked before going on.
  Item(8609)->trigger();
  ASSERT_EQ(app.Core().Objectbases().size(), 1u);
  EXPECT_EQ(app.InstalledMenuBar(), &app.GetMenuBar(MenuBarKind::ClassTree));
  // This item comes last because it closes the objectbase and asks the application to quit, after
  // which the other items could no longer be tried.
  Item(361)->trigger();
  EXPECT_TRUE(app.Core().Objectbases().empty());
  EXPECT_TRUE(app.QuitRequested());
  EXPECT_EQ(services_.UnexpectedQuestions(), 0);
}

TEST_F(FrameTest, ApplicationItemsOfEveryBarWithAnObjectbaseOpen) {
  GuiApplication& app = Start();
  ASSERT_TRUE(Window().ExecuteCommand(kCmdNew));
  // The frame's items alone: the class-tree window's own are tested with the window.
  const QList<QMdiSubWindow*> made = Window().MdiArea()->subWindowList();
  // Deleting a subwindow changes the area's own list, so the loop runs over a copy. The QPointers
  // turn null if one deletion takes another window with it, and deleting a null pointer does
  // nothing.
  std::vector<QPointer<QMdiSubWindow>> windows(made.begin(), made.end());
  for (QPointer<QMdiSubWindow>& sub : windows) delete sub.data();
  // Working with an objectbase; everything else waits for its interface or window.
  const std::set<uint16_t> working = {8609, 693,  7900, 669,  671,  655, 361, 377, 752,  753, 763,
                                      784,  8612, 8610, 8611, 8866, 668, 707, 706, 695,  751, 692,
                                      902,  922,  654,  8721, 767,  682, 696, 742, 8814, 673, 359,
                                      686,  764,  750,  8843, 697,  705, 714, 779, 683,  699};
  for (MenuBarKind kind : kAllMenuBarKinds) {
    // The bar is installed before its items are looked up, so that the states compared are those
    // of a bar in use.
    app.InstallMenuBar(kind);
    SCOPED_TRACE(MenuBarResourceId(kind));
    for (uint16_t id : ItemIds(app.GetMenuBar(kind))) {
      // Nested in the trace of the bar, so a failure names both the bar and the item; the same id
      // can occur in several bars.
      SCOPED_TRACE(id);
      EXPECT_EQ(Item(id)->isEnabled(), working.count(id) == 1);
      // A disabled item reached by its id changes nothing.
      if (!working.count(id)) Window().ExecuteCommand(id);
    }
  }
  // One objectbase was created at the top, so one must remain after the disabled commands of every
  // bar were sent by id. Their return values are ignored above; what counts is this number and the
  // texts shown.
  EXPECT_EQ(app.Core().Objectbases().size(), 1u);
  // Calling rfind with position 0 looks for the prefix at the very start of the text, so a result
  // of 0 means "starts with" and anything else fails.
  for (const std::string& text : services_.Texts()) {
    // Only the framework names the generator's resource texts supply may be missing.
    EXPECT_EQ(text.rfind("DEZUZE1.DLL: String not found, ID=15", 0), 0u) << text;
  }
  // Installing a bar never deleted the one it replaced.
  for (MenuBarKind kind : kAllMenuBarKinds) {
    // The popups are read after each bar has been replaced by the next one. A popup emptied along
    // with its bar would have no actions left here.
    for (QMenu* popup : app.GetMenuBar(kind).TopPopups()) EXPECT_FALSE(popup->actions().isEmpty());
  }
}

TEST_F(FrameTest, AnInstalledCommandIsEnabledAndRuns) {
  GuiApplication& app = Start();
  int runs = 0;
  // The handler captures the counter by reference, so runs must outlive the trigger below. The
  // states are refreshed after installing and before the item is read.
  app.Commands().Install(kCmdAbout, {[&](Objectbase*, QWidget*) { ++runs; }, false});
  app.UpdateCommandStates();
  EXPECT_TRUE(Item(kCmdAbout)->isEnabled());
  Item(kCmdAbout)->trigger();
  EXPECT_EQ(runs, 1);
}

// Both the frame and the active window can carry out the command here. The window must be asked
// first and must use the command up: generated becomes 1 while frameRuns stays 0.
TEST_F(FrameTest, TheActiveDocumentWindowGetsItsCommandOnce) {
  GuiApplication& app = Start();
  ASSERT_TRUE(Window().ExecuteCommand(kCmdNew));
  int frameRuns = 0;
  app.Commands().Install(kCmdGenerateAll, {[&](Objectbase*, QWidget*) { ++frameRuns; }, true});
  auto* document = new TestDocumentWindow(app.Core().GetCurrentObjectbase());
  // The area wraps the document in a subwindow, which takes it over as its child, so the test
  // deletes neither of them.
  QMdiSubWindow* sub = Window().MdiArea()->addSubWindow(document);
  sub->show();
  Window().MdiArea()->setActiveSubWindow(sub);
  // Everything below depends on the document really being the active child; without that the
  // command would go to the frame and the counts would mean nothing.
  ASSERT_EQ(Window().ActiveChild(), document);
  EXPECT_TRUE(Item(kCmdGenerateAll)->isEnabled());
  Item(kCmdGenerateAll)->trigger();
  EXPECT_EQ(document->generated, 1);
  EXPECT_EQ(frameRuns, 0);
  // The window list shows it.
  QMenu* windows = app.InstalledMenuBar()->Popup(kPopupWindow);
  // Emitting the signal does what opening the menu would do, without putting a popup on the
  // screen. The document was added last, so the checked entry is expected at the end of the list.
  emit windows->aboutToShow();
  EXPECT_EQ(windows->actions().back()->isChecked(), true);
}

// Runs a table of toggle commands against one objectbase. Each row gives the complete state after
// its step, so a toggle that disturbs another option is caught, and a row depends on the rows
// before it.
TEST_F(FrameTest, TogglesSwitchFromTheOptionsRealState) {
  GuiApplication& app = Start();
  ASSERT_TRUE(Window().ExecuteCommand(kCmdNew));
  Objectbase& ob = *app.Core().GetCurrentObjectbase();
  // Filled by position both in the lambda below and in the step table, so the order of the fields
  // must match in all three places.
  struct State {
    bool backup, warnings, borland, owl, mfc, poet, objectStore;
  };
  // Reads the options afresh from the objectbase on each call, not from the check marks, so that
  // the marks can be compared with it separately.
  auto state = [&] {
    return State{ob.GetLayoutOptions().backupFiles.IsSet(),
                 ob.GetLayoutOptions().warnings.IsSet(),
                 ob.Settings().turboCProjectFile.IsSet(),
                 ob.Settings().owlSupport.IsSet(),
                 ob.Settings().mfcSupport.IsSet(),
                 ob.IsPoetMode(),
                 ob.IsObjectStoreMode()};
  };
  // Counts how often the ObjectStore options item occurs in the Options popup; each comparison
  // adds 0 or 1. A count is needed, not just a search, because switching the mode on a second time
  // could add the item twice.
  auto count779 = [&] {
    int n = 0;
    for (QAction* a : app.InstalledMenuBar()->Popup(kPopupOptions)->actions()) {
      n += a->data().toInt() == kCmdObjectStoreOptions;
    }
    return n;
  };
  // Taken before the first step and compared after the last one. Whatever the ObjectStore mode
  // adds to the popup must be gone again once the mode is off.
  const int optionsBefore =
      static_cast<int>(app.InstalledMenuBar()->Popup(kPopupOptions)->actions().size());
  ob.GetLayoutOptions().backupFiles =
      true;  // set outside the menu: the toggle starts from the option
  // Backup files start on and warnings off, so the first step must give false and the second true.
  // A toggle that started from a remembered menu state could get one of them wrong.
  ob.GetLayoutOptions().warnings = false;
  struct Step {
    uint16_t id;
    State after;
    int items779;
  };
  // The rows show which options exclude each other. MFC on, then OWL on clears MFC; MFC again
  // clears OWL; the Borland project file clears both. ObjectStore leaves the Borland option alone,
  // and POET switches ObjectStore off and removes its item, so the count falls from 1 to 0.
  const Step steps[] = {
      {kCmdBackupFiles, {false, false, false, false, false, false, false}, 0},
      {kCmdWarnings, {false, true, false, false, false, false, false}, 0},
      {kCmdMfcSupport, {false, true, false, false, true, false, false}, 0},
      {kCmdOwlSupport, {false, true, false, true, false, false, false}, 0},
      {kCmdMfcSupport, {false, true, false, false, true, false, false}, 0},
      {kCmdBorlandProjectFile, {false, true, true, false, false, false, false}, 0},
      {kCmdObjectStoreSupport, {false, true, true, false, false, false, true}, 1},
      {kCmdObjectStoreSupport, {false, true, true, false, false, false, false}, 0},
      {kCmdObjectStoreSupport, {false, true, true, false, false, false, true}, 1},
      {kCmdPoetSupport, {false, true, true, false, false, true, false}, 0},
      {kCmdPoetSupport, {false, true, true, false, false, false, false}, 0},
  };
  int n = 0;
  for (const Step& step : steps) {
    // Numbers the steps from 1. The command id would not be enough to find a failing row, since
    // several ids occur more than once.
    SCOPED_TRACE(++n);
    ASSERT_TRUE(Window().ExecuteCommand(step.id));
    State s = state();
    EXPECT_EQ(s.backup, step.after.backup);
    EXPECT_EQ(s.warnings, step.after.warnings);
    EXPECT_EQ(s.borland, step.after.borland);
    EXPECT_EQ(s.owl, step.after.owl);
    EXPECT_EQ(s.mfc, step.after.mfc);
    EXPECT_EQ(s.poet, step.after.poet);
    EXPECT_EQ(s.objectStore, step.after.objectStore);
    // The check marks follow the options.
    EXPECT_EQ(Item(kCmdMfcSupport)->isChecked(), s.mfc);
    EXPECT_EQ(Item(kCmdOwlSupport)->isChecked(), s.owl);
    EXPECT_EQ(Item(kCmdBorlandProjectFile)->isChecked(), s.borland);
    EXPECT_EQ(Item(kCmdObjectStoreSupport)->isChecked(), s.objectStore);
    EXPECT_EQ(count779(), step.items779);
  }
  EXPECT_EQ(static_cast<int>(app.InstalledMenuBar()->Popup(kPopupOptions)->actions().size()),
            optionsBefore);
  // The toggles count as changes to the document, so closing the objectbase asks whether to save.
  // The answer has to be queued before the fixture closes it.
  EXPECT_TRUE(ob.Document().IsModified());
  services_.QueueAnswer(Answer::No);  // leaving: do not save
}

// Switching from one database to the other converts the cardinalities the other one
// named and swaps the container classes, whichever mode was on before.
TEST_F(FrameTest, DatabaseTogglesConvertCardinalitiesAndContainers) {
  GuiApplication& app = Start();
  ASSERT_TRUE(Window().ExecuteCommand(kCmdNew));
  Objectbase& ob = *app.Core().GetCurrentObjectbase();
  auto* cls = new ModelClass(&ob);
  cls->AssignOwnName("Doc");
  ob.GetClassList().Append(cls);
  // The slot is a reference from the class to itself, so one class is enough to have a cardinality
  // that the toggles can convert.
  auto* parts = new Slot(cls);
  parts->SetName("parts");
  parts->SetKind(SlotKind::kReference);
  parts->SetValueClass(cls);
  // Collects the names into a set, so the comparison does not depend on the order in which the
  // store keeps its container classes.
  auto containers = [&] {
    std::set<std::string> names;
    for (ContainerClass* c : ob.GetModelStore().ContainerClasses())
      names.insert(c->GetClassName().Str());
    return names;
  };
  const std::set<std::string> poet = {"cset", "hset", "lset"};
  const std::set<std::string> store = {"os_bag", "os_collection", "os_list", "os_set"};
  struct Step {
    uint16_t id;
    const char* cardBefore;  // set just before the step
    const char* cardAfter;
    bool poetOn, storeOn;
    std::set<std::string> containers;
  };
  // What a row converts depends on the mode the row before it left on. Row 2 starts in POET mode
  // and turns "h" into "m"; row 3 starts in ObjectStore mode and turns "s" into "l". The last row
  // switches ObjectStore off, which leaves neither mode on and VEKTA as the one container class.
  const Step steps[] = {
      {kCmdPoetSupport, "m", "m", true, false, poet},          // from plain: nothing to convert
      {kCmdObjectStoreSupport, "h", "m", false, true, store},  // POET -> ObjectStore
      {kCmdPoetSupport, "s", "l", true, false, poet},          // ObjectStore -> POET
      {kCmdObjectStoreSupport, "c", "m", false, true, store},
      {kCmdObjectStoreSupport, "m", "m", false, false, {"VEKTA"}},  // off: plain again
  };
  int n = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(++n);
    // Must come before the command, because the conversion happens while the command runs and
    // works on the text the slot has at that moment.
    parts->SetCardMaxText(step.cardBefore);
    ASSERT_TRUE(Window().ExecuteCommand(step.id));
    EXPECT_EQ(parts->GetCardMax().Str(), step.cardAfter);
    EXPECT_EQ(containers(), step.containers);
    EXPECT_EQ(ob.IsPoetMode(), step.poetOn);
    EXPECT_EQ(ob.IsObjectStoreMode(), step.storeOn);
  }
  services_.QueueAnswer(Answer::No);  // leaving: do not save
}

TEST_F(FrameTest, SaveOfAnUnsavedObjectbaseRunsSaveAsAndRecentFilesReopen) {
  GuiApplication& app = Start();
  ASSERT_TRUE(Window().ExecuteCommand(kCmdNew));
  // The path has no extension on purpose: the dialog's default "zuv" has to be added, so the file
  // looked for below is project.zuv.
  const std::string path = File("project");
  services_.QueueFilePath(path);
  ASSERT_TRUE(Window().ExecuteCommand(kCmdSave));
  ASSERT_EQ(services_.FileDialogs().size(), 1u);
  EXPECT_EQ(services_.FileDialogs()[0].defaultExtension, "zuv");
  ASSERT_TRUE(std::filesystem::exists(path + ".zuv"));
  // Saved once, Save writes to its file without asking.
  ASSERT_TRUE(Window().ExecuteCommand(kCmdSave));
  EXPECT_EQ(services_.FileDialogs().size(), 1u);
  // Follows a save, so the objectbase closes without a question, and with nothing open the
  // NoProject bar comes back.
  ASSERT_TRUE(Window().ExecuteCommand(kCmdClose));
  EXPECT_TRUE(app.Core().Objectbases().empty());
  EXPECT_EQ(app.InstalledMenuBar(), &app.GetMenuBar(MenuBarKind::NoProject));
  // The File popup ends with the recent file; choosing it opens the objectbase again.
  QAction* recent = Item(kCmdFirstRecentFile);
  ASSERT_NE(recent, nullptr);
  EXPECT_TRUE(recent->text().contains(QString::fromStdString(path + ".zuv")));
  recent->trigger();
  ASSERT_EQ(app.Core().Objectbases().size(), 1u);
  EXPECT_EQ(app.Core().GetCurrentObjectbase()->Document().GetFilePath(), path + ".zuv");
  EXPECT_EQ(services_.MessagesOf(MessageKind::Error).size(), 0u);
  // Reads the file on disk, not the list in memory: reopening must have written the path, with its
  // extension, as the newest entry.
  IniFile ini = UserIni();
  ini.SetGroup("History");
  EXPECT_EQ(ini.ReadKey("History0"), path + ".zuv");
}

TEST_F(FrameTest, AStaleRecentFileIsReportedRemovedAndOpenFollows) {
  {
    // The frame reads its recent files when it starts, so the file has to be complete before Start
    // is called.
    IniFile ini(File("zuv.ini"));
    ini.SetGroup("History");
    // Above the limit on purpose: the history must come up with a maximum of 100, not 200.
    ini.WriteKey("MaxHistoryCount", "200");
    ini.WriteKey("HistoryCount", "2");
    ini.WriteKey("History0", File("gone.zuv"));
    ini.WriteKey("History1", File("other.zuv"));
    ASSERT_TRUE(ini.Save());
  }
  GuiApplication& app = Start();
  EXPECT_EQ(app.History().MaxCount(), 100);
  // Recent files get consecutive ids: entry 0 has kCmdFirstRecentFile and entry 1 the next id.
  // With two entries, both items must exist.
  ASSERT_NE(Item(kCmdFirstRecentFile + 1), nullptr);
  // New's id lies beyond every recent file.
  EXPECT_EQ(Item(kCmdNew)->data().toInt(), kCmdNew);
  // Queued before the trigger because the error for the stale file is followed by the Open dialog,
  // which needs an answer; the empty path cancels it.
  services_.QueueFilePath(std::nullopt);
  Item(kCmdFirstRecentFile)->trigger();
  ASSERT_EQ(services_.MessagesOf(MessageKind::Error).size(), 1u);
  EXPECT_NE(services_.MessagesOf(MessageKind::Error)[0].text.find("gone.zuv"), std::string::npos);
  EXPECT_EQ(services_.FileDialogs().size(), 1u);  // the Open dialog followed
  // Removing entry 0 moves other.zuv from index 1 to index 0. The second item therefore disappears
  // and the first now shows the other file.
  EXPECT_EQ(app.History().Entries(), (std::vector<std::string>{File("other.zuv")}));
  EXPECT_EQ(Item(kCmdFirstRecentFile + 1), nullptr);
  EXPECT_TRUE(Item(kCmdFirstRecentFile)->text().contains(QStringLiteral("other.zuv")));
  // The ini group keeps it until the next change.
  IniFile ini = UserIni();
  ini.SetGroup("History");
  EXPECT_EQ(ini.ReadKey("HistoryCount"), "2");
}

TEST_F(FrameTest, ADamagedFileLeavesNothingOpenThroughOpen) {
  GuiApplication& app = Start();
  WriteBytes(File("bad.zuv"), "no objectbase at all");
  services_.QueueFilePath(File("bad.zuv"));
  // True means that the command was handled, not that the file was loaded; the failure shows in
  // the error message and in the missing objectbase.
  ASSERT_TRUE(Window().ExecuteCommand(kCmdOpen));
  EXPECT_TRUE(app.Core().Objectbases().empty());
  EXPECT_EQ(app.Core().GetCurrentObjectbase(), nullptr);
  EXPECT_EQ(services_.MessagesOf(MessageKind::Error).size(), 1u);
  // Open put the path into the recent files first; it stays.
  ASSERT_FALSE(app.History().Entries().empty());
  EXPECT_EQ(app.History().Entries()[0], File("bad.zuv"));
}

TEST_F(FrameTest, BusyApplicationRefusesCommandsThatChangeObjectbases) {
  GuiApplication& app = Start();
  {
    // The application counts as busy for as long as the guard lives, so the inner braces set the
    // time in which commands are refused.
    BusyGuard busy(app.Core());
    // A refused command still returns true: it was recognised and handled, but no objectbase may
    // appear.
    EXPECT_TRUE(Window().ExecuteCommand(kCmdNew));
    EXPECT_TRUE(app.Core().Objectbases().empty());
    Window().ExecuteCommand(kCmdShutdown);
    EXPECT_FALSE(app.QuitRequested());
  }
  // The same command works once the guard is gone, which proves that the refusal came from the
  // busy state and not from the command.
  EXPECT_TRUE(Window().ExecuteCommand(kCmdNew));
  EXPECT_EQ(app.Core().Objectbases().size(), 1u);
}

TEST_F(FrameTest, KeysOfTheMainWindow) {
  GuiApplication& app = Start();
  // Qt matches shortcuts in the active window, so without this the key presses below would not
  // reach the commands.
  ActivateWindow();
  // Ctrl+O: the Open dialog.
  services_.QueueFilePath(std::nullopt);
  QTest::keyClick(&Window(), Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(services_.FileDialogs().size(), 1u);
  ASSERT_TRUE(Window().ExecuteCommand(kCmdNew));
  // Ctrl+S on the new objectbase: Save as.
  services_.QueueFilePath(File("keys.zuv"));
  QTest::keyClick(&Window(), Qt::Key_S, Qt::ControlModifier);
  // The counter runs on from the Ctrl+O dialog: one for Open plus one for Save as.
  EXPECT_EQ(services_.FileDialogs().size(), 2u);
  ASSERT_TRUE(std::filesystem::exists(File("keys.zuv")));
  // Shift+F12 saves too, whatever bar is installed.
  std::filesystem::remove(File("keys.zuv"));
  app.InstallMenuBar(MenuBarKind::Qrv);
  // The file was deleted above, so its return proves that this key saved. The dialog count stays
  // at 2 because the objectbase already has a path.
  QTest::keyClick(&Window(), Qt::Key_F12, Qt::ShiftModifier);
  EXPECT_TRUE(std::filesystem::exists(File("keys.zuv")));
  EXPECT_EQ(services_.FileDialogs().size(), 2u);
  // Alt+F4: Shutdown closes the objectbase and quits.
  QTest::keyClick(&Window(), Qt::Key_F4, Qt::AltModifier);
  EXPECT_TRUE(app.Core().Objectbases().empty());
  EXPECT_TRUE(app.QuitRequested());
}

TEST_F(FrameTest, ToolBarButtonsAreTheItemsWithPictures) {
  GuiApplication& app = Start();
  ASSERT_TRUE(Window().ExecuteCommand(kCmdNew));
  app.InstallMenuBar(MenuBarKind::ClassTree);
  QToolBar& toolBar = *Window().ToolBar();
  // Starting with true makes a separator at the very front fail, just like two in a row. One at
  // the end is allowed.
  bool lastWasSeparator = true;
  for (QAction* action : toolBar.actions()) {
    EXPECT_FALSE(action->isSeparator() && lastWasSeparator);  // no empty groups
    lastWasSeparator = action->isSeparator();
    if (!action->isSeparator()) {
      EXPECT_FALSE(action->icon().isNull());
      // Each button tells what it does: the item's text, without its mnemonic and dots.
      const QString tip = toolBar.widgetForAction(action)->toolTip();
      EXPECT_FALSE(tip.isEmpty());
      EXPECT_FALSE(tip.contains(QLatin1Char('&')) || tip.contains(QLatin1Char('\t')) ||
                   tip.contains(QStringLiteral("...")))
          << tip.toStdString();
    }
  }
  EXPECT_EQ(Item(kCmdSave)->toolTip(), QStringLiteral("Save (Ctrl+S)"));
  // A click on the Save button saves (Save as for the new objectbase).
  QWidget* saveButton = toolBar.widgetForAction(Item(kCmdSave));
  // A tool bar returns null for an action it does not hold, so this also checks that Save has a
  // button.
  ASSERT_NE(saveButton, nullptr);
  services_.QueueFilePath(File("tool.zuv"));
  // Clicks the real button instead of triggering the action, so the way from the button to the
  // command is covered too.
  QTest::mouseClick(saveButton, Qt::LeftButton);
  EXPECT_TRUE(std::filesystem::exists(File("tool.zuv")));
}

}  // namespace
}  // namespace zuv::frame_test

namespace zuv::frame_test {
namespace {

TEST_F(FrameTest, StatusBarShowsHelpTextsAndReady) {
  GuiApplication& app = Start();
  QMenu* file = app.InstalledMenuBar()->Popup(kPopupFile);
  // Emits the menu's signal directly, so the test needs no open popup and no mouse position.
  emit file->hovered(Item(kCmdNew));
  EXPECT_EQ(Window().Clock()->currentMessage(), QStringLiteral("Create a new ZUV project"));
  emit file->aboutToHide();
  EXPECT_EQ(Window().Clock()->currentMessage(), QStringLiteral("Ready."));
  // Puts a different text in the bar first. The ready text is already there from the step above,
  // so without this the leave event could do nothing and the test would still pass.
  Window().ShowStatusText(QStringLiteral("x"));
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(Window().ToolBar(), &leave);
  EXPECT_EQ(Window().Clock()->currentMessage().toStdString(), LoadResourceString(1349));
}

}  // namespace
}  // namespace zuv::frame_test

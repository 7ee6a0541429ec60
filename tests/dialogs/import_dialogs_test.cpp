// The import dialogs driven through their controls: the objects chosen from another
// objectbase file, the list of files to import with "~Add" (and "All"), "~Modules",
// "~New Mod." and "~Remove", the import options, and the progress window of a scripted
// import.
#include "dialogs/import_dialogs.h"
#include "objectbase/objectbase_hooks.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QPointer>
#include <QTest>

#include <filesystem>
#include <functional>

#include "dialogs/dialog_fixture.h"
#include "dialogs/import_dialog_runners.h"
#include "foundation/import_name_list.h"
#include "model/modules/module.h"
#include "objectbase/objectbase_dialogs.h"
#include "objectbase/objectbase_import.h"
#include "objectbase/source_file_importer.h"
#include "objectbase/source_import.h"
#include "support/scripted_objectbase_dialogs.h"
#include "support/stored_settings_setup.h"

namespace zuv {
namespace {

// Clicks near the left edge at half height, where a check box or radio button has its indicator.
// The middle of a wide button may lie beyond its label, where Qt ignores the click. A null button
// ends only this function with a failure; the calling test goes on.
void Press(QAbstractButton* button) {
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Aims at the middle of the row, counted from the top of the viewport: with rows 16 pixels high,
// row 2 is clicked at y = 2 * 16 + 8 = 40. This holds only while the list is not scrolled and the
// row is in view.
void ClickRow(ListBoxWidget* list, uint16_t row) {
  list->setFocus();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    QPoint(5, row * list->RowHeight() + list->RowHeight() / 2));
}

std::vector<std::string> Entries(const ControlHolder& holder) {
  std::vector<std::string> entries;
  for (uint16_t pos = 0; pos < holder.GetEntryCount(); ++pos) {
    entries.push_back(holder.GetEntryText(pos));
  }
  return entries;
}

// Copies the names with their kinds in list order, so that a test can compare order, text and kind
// at once.
std::vector<std::pair<std::string, int32_t>> ImportNames(Objectbase& ob) {
  std::vector<std::pair<std::string, int32_t>> names;
  for (const ImportName& entry : ob.ImportNames().Entries()) {
    names.emplace_back(entry.name.Str(), entry.kind);
  }
  return names;
}

using Names = std::vector<std::pair<std::string, int32_t>>;

// The library and OEM font flags are set through free functions, not through the objectbase, so
// they outlive a test's fixture. They start as false here to keep the tests independent of their
// order.
class ImportDialogsTest : public DialogFixture {
 protected:
  ImportDialogsTest() {
    SetImportAsLibrary(false);
    SetImportSourceInOemFont(false);
  }
  // Clears the library flag once more, so that a test of another fixture doesn't inherit it.
  ~ImportDialogsTest() override { SetImportAsLibrary(false); }
};

// ---- "Import from Objectbase..."

class ImportFromObjectbaseTest : public ImportDialogsTest {
 protected:
  // Two headings with names below them. "Shape" goes in before "Point" on purpose: the dialog is
  // expected to show them in alphabetical order within their heading.
  ImportFromObjectbaseTest() {
    ob_.ImportNames().Add("Classes", kImportNameHeading);
    ob_.ImportNames().Add("Shape", kImportClassName);
    ob_.ImportNames().Add("Point", kImportClassName);
    ob_.ImportNames().Add("Instances", kImportNameHeading);
    ob_.ImportNames().Add("origin", kImportInstanceName);
    ob_.GetImportOptions().objectbasePath = "/home/other.zuv";
  }
};

TEST_F(ImportFromObjectbaseTest, ShowsTheOtherFileAndEveryName) {
  ImportFromObjectbaseChoiceDialog dialog(&mainWindow_, ob_);
  EXPECT_EQ(dialog.title->text().toStdString(), "Import from Objectbase /home/other.zuv");
  EXPECT_EQ(Entries(dialog.objects_),
            (std::vector<std::string>{"Classes", "Point", "Shape", "Instances", "origin"}));
  EXPECT_FALSE(dialog.ok->isEnabled());
}

// The cases click rows of the list Classes 0, Point 1, Shape 2, Instances 3, origin 4. A heading
// can be selected like a name, so it has to be dropped when OK builds the kept list: rows 0 and 2
// leave only "Shape".
TEST_F(ImportFromObjectbaseTest, OkKeepsTheChosenNamesAndNeverAHeading) {
  struct Case {
    const char* what;
    std::function<void(ImportFromObjectbaseChoiceDialog&)> choose;
    Names kept;
    bool asLibrary;
  };
  const Case cases[] = {
      {"~all",
       [](auto& d) { DialogFixture::Click(d.all); },
       {{"Point", 0}, {"Shape", 0}, {"origin", 1}},
       false},
      {"~all then ~none",
       [](auto& d) {
         DialogFixture::Click(d.all);
         DialogFixture::Click(d.none);
       },
       {},
       false},
      {"a heading and a name",
       [](auto& d) {
         ClickRow(d.objects, 0);
         ClickRow(d.objects, 2);
       },
       {{"Shape", 0}},
       false},
      {"headings alone",
       [](auto& d) {
         ClickRow(d.objects, 0);
         ClickRow(d.objects, 3);
       },
       {},
       false},
      {"the library box alone", [](auto& d) { Press(d.asLibrary); }, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // OK replaces the import names with the chosen ones, so the list left by the round before is
    // no longer complete. It is refilled with the same rows, where kind 6 marks the headings, 0
    // the classes and 1 the instance.
    ob_.ImportNames().Clear();
    for (auto [name, kind] :
         Names{{"Classes", 6}, {"Point", 0}, {"Shape", 0}, {"Instances", 6}, {"origin", 1}}) {
      ob_.ImportNames().Add(std::string_view(name), kind);
    }
    SetImportAsLibrary(false);
    ImportFromObjectbaseChoiceDialog dialog(&mainWindow_, ob_);
    EXPECT_EQ(RunModal(dialog,
                       [&] {
                         c.choose(dialog);
                         // It is enough that something was touched. OK is available even when
                         // nothing remains selected, as after "~none" or with the library box
                         // alone, and then stores an empty list.
                         EXPECT_TRUE(dialog.ok->isEnabled());
                         Click(dialog.ok);
                       }),
              1);
    EXPECT_EQ(ImportNames(ob_), c.kept);
    EXPECT_EQ(GetImportAsLibrary(), c.asLibrary);
  }
}

TEST_F(ImportFromObjectbaseTest, CancelLeavesTheListAndTheFlag) {
  // Both controls are changed before Escape, so the comparison shows that the dialog holds the
  // selection and the flag back until OK.
  const Names before = ImportNames(ob_);
  ImportFromObjectbaseChoiceDialog dialog(&mainWindow_, ob_);
  EXPECT_EQ(RunModal(dialog,
                     [&] {
                       Click(dialog.all);
                       Press(dialog.asLibrary);
                       QTest::keyClick(&dialog, Qt::Key_Escape);
                     }),
            0);
  EXPECT_EQ(ImportNames(ob_), before);
  EXPECT_FALSE(GetImportAsLibrary());
}

TEST_F(ImportFromObjectbaseTest, TheImportCommandRunsTheInstalledDialog) {
  HooksInUse<ObjectbaseHooks> importDialogsHooks(ChangedHooks<ObjectbaseHooks>(
      [&](ObjectbaseHooks& hooks) { AddImportDialogRunners(hooks); }));
  bool shown = false;
  // ConfirmImportObjectbase blocks in the modal dialog, so the clicks are queued first and run in
  // its event loop. If another window is active, the lambda leaves shown false and the test fails
  // there.
  QTimer::singleShot(0, [&] {
    auto* dialog =
        dynamic_cast<ImportFromObjectbaseChoiceDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    shown = true;
    // Row 4 is "origin", the only name expected to remain in the list after OK.
    ClickRow(dialog->objects, 4);
    Click(dialog->ok);
  });
  EXPECT_TRUE(ConfirmImportObjectbase(ob_, nullptr));

  EXPECT_TRUE(shown);
  EXPECT_EQ(ImportNames(ob_), (Names{{"origin", 1}}));
}

// ---- "Select files to import"

class SelectImportFilesTest : public ImportDialogsTest {
 protected:
  SelectImportFilesTest() {
    sources_ = Path("sources");
    // The directory is named like a source file, so choosing all .cpp files would list it if only
    // the extension were looked at. Creating it also creates the folder above it, which the files
    // written next need.
    std::filesystem::create_directories(sources_ + "/sub.cpp");
    for (const char* name : {"a.cpp", "b.cpp", "c.h"}) WriteBytes(sources_ + "/" + name, "x");
  }
  std::string Source(const char* name) const { return sources_ + "/" + name; }

  std::string sources_;
};

TEST_F(SelectImportFilesTest, AddTakesOnePathOrWithAllEveryFileOfItsKind) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, bool>> chosen;  // path, "All"
    std::vector<std::string> listed;
  };
  // Order and duplicates matter here. Choosing b.cpp with "All" still lists a.cpp first, and the
  // later choices of a.cpp add nothing. "C.h" is listed beside "c.h" although this fixture writes
  // no such file, so paths are compared with their case.
  const Case cases[] = {
      {"one path", {{Source("c.h"), false}}, {Source("c.h")}},
      {"All: the .cpp files, not the directory",
       {{Source("a.cpp"), true}},
       {Source("a.cpp"), Source("b.cpp")}},
      {"All twice and the path again: each once",
       {{Source("b.cpp"), true}, {Source("a.cpp"), true}, {Source("a.cpp"), false}},
       {Source("a.cpp"), Source("b.cpp")}},
      {"the same path in another case is another path",
       {{Source("c.h"), false}, {Source("C.h"), false}},
       {Source("c.h"), Source("C.h")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The services keep the requests of all rounds, so the count is taken relative to this value.
    // The third case makes three choices and then cancels, which is 3 + 1 = 4 further file
    // dialogs.
    const size_t dialogsBefore = services_.FileDialogs().size();
    for (const auto& [path, all] : c.chosen) services_.QueueFilePath(path, all);
    // The empty answer stands for a cancelled file dialog. "~Add" opens the dialog again after
    // each choice, and this is what ends the repetition.
    services_.QueueFilePath(std::nullopt);
    SelectImportFilesDialog dialog(&mainWindow_, ob_, nullptr);
    EXPECT_FALSE(dialog.ok->isEnabled());
    EXPECT_FALSE(dialog.remove->isEnabled());
    EXPECT_EQ(RunModal(dialog,
                       [&] {
                         Click(dialog.add);
                         EXPECT_TRUE(dialog.ok->isEnabled());
                         Click(dialog.ok);
                       }),
              1);
    // The dialog's own path list and the rows shown must agree, since a path added to only one of
    // them would be imported unseen or shown in vain.
    EXPECT_EQ(dialog.Paths(), c.listed);
    EXPECT_EQ(Entries(dialog.files_), c.listed);
    // The file dialog opened again after each choice, from the folder last used.
    ASSERT_EQ(services_.FileDialogs().size(), dialogsBefore + c.chosen.size() + 1);
    const FileDialogRequest& last = services_.FileDialogs().back();
    EXPECT_EQ(last.optionText, "All");
    EXPECT_EQ(last.directory, sources_);
  }
  // Every file dialog opened in the rounds above had an answer waiting in the queue.
  EXPECT_EQ(services_.UnexpectedFileDialogs(), 0);
}

TEST_F(SelectImportFilesTest, ModulesAddsEveryFileButOfLibraryModules) {
  ob_.Document().SetDirectory(CharString(dir_));
  auto* library = new Module(ob_.GetModuleLists(), "lib");
  library->SetFileName("lib.cpp");
  library->SetLibrary(true);
  (void)ob_.GetModelStore().Modules().GetDefaultModule();
  SelectImportFilesDialog dialog(&mainWindow_, ob_, nullptr);
  RunModal(dialog, [&] {
    Click(dialog.modules);
    Click(dialog.modules);  // nothing twice
    Click(dialog.cancel);
  });
  // The expectation is built from the model in module order, with the same resolving against dir_,
  // so it also holds for modules that the base fixture may gain.
  std::vector<std::string> expected;
  for (Module* module : ob_.GetModuleLists()->Modules()) {
    if (module != library && !module->IsDefault()) {
      expected.push_back(ResolvePath(module->GetFullPath().View(), dir_));
    }
  }
  // Exactly two modules may be left out, the library and the default one. Without this check the
  // loop could skip a missing default module unnoticed, and the test would say nothing about it.
  EXPECT_EQ(expected.size(), ob_.GetModuleLists()->Modules().Count() - 2u);
  EXPECT_EQ(dialog.Paths(), expected);
}

// Three states are set up: staff.cpp with its recorded time up to date, lead.cpp with a recorded
// time 10 before that of the file, and gone.cpp with no file on disk. Only the second counts as
// changed.
TEST_F(SelectImportFilesTest, NewModAddsTheModulesChangedOnDisk) {
  ob_.Document().SetDirectory(CharString(dir_));
  WriteBytes(Path("staff.cpp"), "x");
  WriteBytes(Path("lead.cpp"), "x");
  // The files have to be written first, because the recorded times are to match the files on disk
  // before the one of leadModule_ is set back.
  staffModule_->UpdateFileTime();
  leadModule_->UpdateFileTime();
  leadModule_->SetFileTime(leadModule_->GetFileTime() - 10);  // generated before the change
  auto* missing = new Module(ob_.GetModuleLists(), "gone");
  missing->SetFileName("gone.cpp");
  SelectImportFilesDialog dialog(&mainWindow_, ob_, nullptr);
  RunModal(dialog, [&] {
    Click(dialog.newModules);
    EXPECT_TRUE(dialog.ok->isEnabled());
    Click(dialog.ok);
  });
  EXPECT_EQ(dialog.Paths(), (std::vector<std::string>{Path("lead.cpp")}));
}

TEST_F(SelectImportFilesTest, OfferedModulesGoInByFullPath) {
  ob_.Document().SetDirectory(CharString(dir_));
  SetUpSettings(ob_, [&](StoredSettings& s) { s.sourcePath = "src"; });
  // staffModule_ is offered twice and must be listed once, at its first place. The source path of
  // the settings belongs in the result: dir_, then "src", then the file name.
  std::vector<Module*> offered = {staffModule_, leadModule_, staffModule_};
  SelectImportFilesDialog dialog(&mainWindow_, ob_, &offered);
  EXPECT_TRUE(dialog.ok->isEnabled());
  EXPECT_EQ(dialog.Paths(),
            (std::vector<std::string>{Path("src/staff.cpp"), Path("src/lead.cpp")}));
}

TEST_F(SelectImportFilesTest, RemoveTakesTheSelectedPathsUntilOkIsDisabled) {
  SelectImportFilesDialog dialog(&mainWindow_, ob_, nullptr);
  // Fills the list directly, without the file dialog. The three paths take rows 0 to 2 in this
  // order.
  dialog.AddPaths({Source("a.cpp"), Source("b.cpp"), Source("c.h")});
  RunModal(dialog, [&] {
    ClickRow(dialog.files, 0);
    ClickRow(dialog.files, 2);
    EXPECT_TRUE(dialog.remove->isEnabled());
    Click(dialog.remove);
    EXPECT_EQ(dialog.Paths(), (std::vector<std::string>{Source("b.cpp")}));
    // Removing rows 0 and 2 also takes the selection away, so there is nothing left to remove. One
    // path remains, which is enough to keep OK enabled.
    EXPECT_FALSE(dialog.remove->isEnabled());
    EXPECT_TRUE(dialog.ok->isEnabled());
    // The remaining b.cpp has moved up from row 1 to row 0.
    ClickRow(dialog.files, 0);
    Click(dialog.remove);
    EXPECT_TRUE(dialog.Paths().empty());
    EXPECT_FALSE(dialog.ok->isEnabled());
    // A removed path may come back.
    dialog.AddPaths({Source("a.cpp")});
    EXPECT_EQ(Entries(dialog.files_), (std::vector<std::string>{Source("a.cpp")}));
    Click(dialog.cancel);
  });
}

TEST_F(SelectImportFilesTest, TheImportCommandTakesThePathsChosen) {
  HooksInUse<ObjectbaseHooks> importDialogsHooks(ChangedHooks<ObjectbaseHooks>(
      [&](ObjectbaseHooks& hooks) { AddImportDialogRunners(hooks); }));
  std::vector<std::string> chosen;
  // One choice and then a cancelled file dialog, so that the click on "~Add" below returns with a
  // single path. Both have to be queued before the dialog runs.
  services_.QueueFilePath(Source("c.h"), false);
  services_.QueueFilePath(std::nullopt);
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<SelectImportFilesDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    Click(dialog->add);
    Click(dialog->ok);
  });
  EXPECT_TRUE(ob_.Hooks().dialogs.selectImportFiles(ob_, nullptr, nullptr, chosen));

  EXPECT_EQ(chosen, (std::vector<std::string>{Source("c.h")}));
}

// ---- "Import source..."

TEST_F(ImportDialogsTest, ImportSourceShowsAndStoresTheOptions) {
  // The buttons are held as pointers to members, because every round builds a new dialog and the
  // table exists before any of them.
  struct Case {
    int32_t mode;
    QRadioButton* ImportSourceDialog::*shown;  // null: none checked
    QRadioButton* ImportSourceDialog::*clicked;
    int32_t stored;
  };
  using D = ImportSourceDialog;
  // The modes 624, 625 and 626 each have a button of their own. 700 has none, so no button is
  // checked, and OK without a choice then stores 626; a click on a button wins over that.
  const Case cases[] = {
      {624, &D::importAll, nullptr, 624},    {625, &D::executeInclude, nullptr, 625},
      {626, &D::selectedOnly, nullptr, 626}, {700, nullptr, nullptr, 626},
      {700, nullptr, &D::importAll, 624},    {624, &D::importAll, &D::executeInclude, 625},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // The options are set in every round, since OK in the round before has overwritten all three.
    ob_.GetImportOptions().mode = c.mode;
    ob_.GetImportOptions().includePath = "inc;";
    ob_.GetImportOptions().assignComments = false;
    ImportSourceDialog dialog(&mainWindow_, ob_);
    for (QRadioButton* button : {dialog.importAll, dialog.executeInclude, dialog.selectedOnly}) {
      // c.shown is tested first, because a null member pointer may not be applied to the dialog.
      // With mode 700 the expected value is false for all three buttons.
      EXPECT_EQ(button->isChecked(), c.shown && button == dialog.*c.shown);
    }
    EXPECT_EQ(dialog.includePath->text().toStdString(), "inc;");
    // Unlike in the other import dialogs, OK is available before anything is changed, as the
    // stored options may be used as they are.
    EXPECT_TRUE(dialog.ok->isEnabled());
    EXPECT_EQ(RunModal(dialog,
                       [&] {
                         if (c.clicked) Press(dialog.*c.clicked);
                         TypeInto(dialog.includePath, "/usr/include;");
                         Press(dialog.assignComments);
                         Press(dialog.asLibrary);
                         Click(dialog.ok);
                       }),
              1);
    EXPECT_EQ(ob_.GetImportOptions().mode, c.stored);
    EXPECT_EQ(ob_.GetImportOptions().includePath.Str(), "/usr/include;");
    EXPECT_TRUE(ob_.GetImportOptions().assignComments);
    EXPECT_TRUE(GetImportAsLibrary());
    // Press toggles the box. A flag left true would make the next dialog start with a checked box,
    // and the click would clear it.
    SetImportAsLibrary(false);
  }
}

TEST_F(ImportDialogsTest, ImportSourceCancelStoresNothing) {
  ob_.GetImportOptions().mode = 624;
  ob_.GetImportOptions().includePath = "inc;";
  ImportSourceDialog dialog(&mainWindow_, ob_);
  EXPECT_EQ(RunModal(dialog,
                     [&] {
                       // Changes options kept in the objectbase as well as the two flags kept
                       // outside it, because Cancel has to hold back both sorts.
                       Press(dialog.selectedOnly);
                       TypeInto(dialog.includePath, "other");
                       Press(dialog.oemFont);
                       Press(dialog.asLibrary);
                       Click(dialog.cancel);
                     }),
            0);
  EXPECT_EQ(ob_.GetImportOptions().mode, 624);
  EXPECT_EQ(ob_.GetImportOptions().includePath.Str(), "inc;");
  EXPECT_FALSE(GetImportSourceInOemFont());
  EXPECT_FALSE(GetImportAsLibrary());
}

// ---- "Import from source"

TEST_F(ImportDialogsTest, AFileMovedToParsedIsListedThereAlone) {
  ParentWindow application;
  ImportFromSourceDialog dialog(ob_, &application);
  // Constructing the dialog is enough to block the application window; it doesn't have to be
  // shown.
  EXPECT_FALSE(application.IsInputEnabled());
  dialog.AddFileToParse("a.cpp");
  dialog.AddFileToParse("b.cpp");
  dialog.AddParsingFile("a.cpp");
  dialog.SetCurrentFile("a.cpp");
  dialog.SetCount(42);
  // The file was in the parsing list at this point and must end up in the parsed list only. The
  // current file name and the count are separate displays, which the move leaves as they were.
  dialog.MoveFileToParsed("a.cpp");
  EXPECT_EQ(Entries(dialog.toParse_), (std::vector<std::string>{"b.cpp"}));
  EXPECT_TRUE(Entries(dialog.parsing_).empty());
  EXPECT_EQ(Entries(dialog.parsed_), (std::vector<std::string>{"a.cpp"}));
  EXPECT_EQ(dialog.currentFile->text().toStdString(), "a.cpp");
  EXPECT_EQ(dialog.count->text().toStdString(), "42");
}

// An application window that is a widget, as the program's is.
class WidgetApplicationWindow : public QWidget, public PlatformWindow {
 public:
  void EnableInput(bool enable) override { setEnabled(enable); }
  bool IsInputEnabled() const override { return isEnabled(); }
};

TEST_F(ImportDialogsTest, TheProgressWindowIsAWindowOfTheApplicationWindowAndStaysUsable) {
  // A window manager keeps a window of the application window above it, also when a
  // message box of the run raises the application window; its Cancel stays usable.
  WidgetApplicationWindow application;
  ImportFromSourceDialog dialog(ob_, &application);
  EXPECT_EQ(dialog.parentWidget(), &application);
  EXPECT_TRUE(dialog.isWindow());
  // Qt disables child widgets together with their parent but spares those that are windows. The
  // dialog therefore has to be a window in its own right, or blocking the application would also
  // block its Cancel button.
  EXPECT_FALSE(application.isEnabled());
  EXPECT_TRUE(dialog.isEnabled());
  EXPECT_TRUE(dialog.cancel->isEnabled());
}

// Stops the import from the progress window while it reads a file.
class StoppingImporter : public SourceFileImporter {
 public:
  explicit StoppingImporter(std::function<void(ImportFromSourceDialog&)> stop)
      : stop_(std::move(stop)) {}
  // Takes the place of the real reader. It records the path, finds the progress window through the
  // objectbase, stops the run from there and notes whether the session heard of it. It then
  // finishes the file as usual, so the run itself has to decide not to go on.
  void ImportPath(Objectbase& ob, const std::string& path, bool) override {
    read.push_back(path);
    auto* dialog = dynamic_cast<ImportFromSourceDialog*>(ob.GetImportProgress());
    ASSERT_NE(dialog, nullptr);
    window = dialog;
    EXPECT_TRUE(dialog->isVisible());
    dialog->AddParsingFile(GetFileName(path));
    stop_(*dialog);
    // Read while the session still exists; after ImportFiles returns there is none to ask.
    cancelled = ob.GetImportSession()->IsCancelled();
    // The window stays while the import runs.
    QCoreApplication::processEvents();
    // A QPointer becomes null when its object is destroyed, so a window deleted too early is
    // noticed here without touching freed memory.
    EXPECT_FALSE(window.isNull());
    EXPECT_TRUE(dialog->isVisible());
    dialog->MoveFileToParsed(GetFileName(path));
  }
  std::vector<std::string> read;
  bool cancelled = false;  // the stop reached the run
  QPointer<ImportFromSourceDialog> window;

 private:
  std::function<void(ImportFromSourceDialog&)> stop_;
  // Installs this importer for as long as the object lives. It is the last member, so it is built
  // after the data ImportPath uses and removed before that data is destroyed.
  HooksInUse<ObjectbaseHooks> inUse_{WithHook(&ObjectbaseHooks::sourceFileImporter, this)};
};

TEST_F(ImportDialogsTest, EscapeCancelAndTheCloseBoxStopTheImportWhichDeletesTheWindow) {
  HooksInUse<ObjectbaseHooks> importDialogsHooks(ChangedHooks<ObjectbaseHooks>(
      [&](ObjectbaseHooks& hooks) { AddImportDialogRunners(hooks); }));
  ParentWindow application;
  // Lets the run find an application window to block. It is a local object, so the pointer is
  // reset at the end of the test before it would dangle.
  frame_.applicationWindow = &application;
  struct Case {
    const char* what;
    std::function<void(ImportFromSourceDialog&)> stop;
  };
  const Case cases[] = {
      {"Escape", [](auto& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
      {"Cancel", [](auto& d) { DialogFixture::Click(d.cancel); }},
      {"close box", [](auto& d) { d.close(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new importer for each round starts with an empty path list and with cancelled false, and
    // takes its hook out again at the end of the round.
    StoppingImporter importer(c.stop);
    SourceImportChoices choices;
    ImportFiles(ob_, {Path("one.cpp"), Path("two.cpp")}, choices, nullptr);
    // The last chosen file is read first; the stop leaves the other unread.
    EXPECT_EQ(importer.read, (std::vector<std::string>{Path("two.cpp")}));
    EXPECT_TRUE(importer.cancelled);
    EXPECT_EQ(ob_.GetImportSession(), nullptr);
    // The window is gone once ImportFiles has returned, and the application window accepts input
    // again. The run has to undo both after a stop as well, not only when all files were read.
    EXPECT_TRUE(importer.window.isNull());
    EXPECT_EQ(ob_.GetImportProgress(), nullptr);
    EXPECT_TRUE(application.IsInputEnabled());
    // Clears what the round has left pending, so that nothing of it runs during the next one.
    services_.RunPostedDeletions();
    QCoreApplication::processEvents();
  }
  frame_.applicationWindow = nullptr;
}

}  // namespace
}  // namespace zuv

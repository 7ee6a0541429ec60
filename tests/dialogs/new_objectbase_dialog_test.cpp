// "New ObjectBase" driven through its controls: what it shows for each database and
// library setting, what OK stores, OK without a window, and the setup buttons over the
// new objectbase, "Default module ..." with the module editor left open at Cancel.
#include "dialogs/new_objectbase_dialog.h"
#include "model/model_hooks.h"
#include "model/modules/module_editor.h"
#include "objectbase/objectbase_hooks.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QPointer>
#include <QTest>

#include <memory>

#include "dialogs/dialog_fixture.h"
#include "model/modules/module.h"
#include "support/modal_script.h"
#include "support/scripted_module_editors.h"
#include "support/scripted_objectbase_dialogs.h"
#include "support/stored_settings_setup.h"

namespace zuv {
namespace {

// Clicks a check box or radio button on its indicator (a box wider than its text takes
// no click beside the text).
void Press(QAbstractButton* button) {
  // A failed ASSERT in this helper returns from the helper alone. The calling test goes on without
  // the click and fails again at its own expectations.
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// One line per message: the number, a tab, the text and a line end.
// OkWithoutAWindowSaysSoAndStoresNothing compares the reported text with this one word for word,
// so the two have to change together.
constexpr char kTexts[] =
    "2047\tCheck \"QRV Window\" or \"ZUV Window\": the new objectbase needs a window to open.\n";

// Loads the message text in its constructor, so it is in place before a test body runs; GoogleTest
// builds a new fixture for each test.
class NewObjectbaseDialogTest : public DialogFixture {
 protected:
  NewObjectbaseDialogTest() { LoadSecondTexts(kTexts); }
};

TEST_F(NewObjectbaseDialogTest, TheFirstStatesFollowTheObjectbase) {
  struct Case {
    const char* what;
    uint8_t objectStore, poet, owl, mfc;
    // Pointers to members let the table name a button before there is a dialog. The loop applies
    // them to the dialog of its own row with dialog.*c.database.
    QRadioButton* NewObjectbaseDialog::*database;
    QRadioButton* NewObjectbaseDialog::*gui;
  };
  using D = NewObjectbaseDialog;
  const Case cases[] = {
      {"fresh", 0, 0, 0, 0, &D::noDatabase, &D::noGuiLibrary},
      {"ObjectStore", 1, 0, 0, 0, &D::objectStore, &D::noGuiLibrary},
      {"POET", 0, 1, 0, 0, &D::poet, &D::noGuiLibrary},
      {"both databases: ObjectStore", 1, 1, 0, 0, &D::objectStore, &D::noGuiLibrary},
      {"OWL", 0, 0, 1, 0, &D::noDatabase, &D::owl},
      {"MFC", 0, 0, 0, 1, &D::noDatabase, &D::mfc},
      {"both libraries: MFC", 0, 0, 1, 1, &D::noDatabase, &D::mfc},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new objectbase for each row, so no mode or library flag carries over from the row before.
    Objectbase ob;
    ob.Modes().SetObjectStoreMode(c.objectStore);
    ob.Modes().SetPoetMode(c.poet);
    ob.Settings().owlSupport = c.owl != 0;
    ob.Settings().mfcSupport = c.mfc != 0;
    // Both flags are cleared here although the boxes are expected checked below. A dialog that
    // copied the objectbase's flags into its boxes would fail.
    ob.GetLayoutOptions().warnings = false;
    ob.GetLayoutOptions().backupFiles = false;
    NewObjectbaseDialog dialog(&mainWindow_, ob);
    // Compares the three buttons with the one expected, so a second checked button fails as well
    // as a missing one. In the row with both databases set, "ObjectStore" must be checked and
    // "POET" must not.
    for (QRadioButton* button : {dialog.noDatabase, dialog.objectStore, dialog.poet}) {
      EXPECT_EQ(button->isChecked(), button == dialog.*c.database) << button->text().toStdString();
    }
    for (QRadioButton* button : {dialog.noGuiLibrary, dialog.owl, dialog.mfc}) {
      EXPECT_EQ(button->isChecked(), button == dialog.*c.gui) << button->text().toStdString();
    }
    EXPECT_TRUE(dialog.warnings->isChecked());
    EXPECT_TRUE(dialog.backupFiles->isChecked());
    EXPECT_TRUE(dialog.classTreeWindow->isChecked());
    EXPECT_FALSE(dialog.qrvWindow->isChecked());
  }
}

TEST_F(NewObjectbaseDialogTest, OkStoresTheChoices) {
  // Two buttons to press and the bytes expected in the objectbase after OK. The last five numbers
  // are the stored values in the order ObjectStore, POET, OWL, MFC, warnings.
  struct Case {
    const char* what;
    QRadioButton* NewObjectbaseDialog::*database;
    QRadioButton* NewObjectbaseDialog::*gui;
    bool clearWarnings;
    uint8_t objectStore, poet, owl, mfc, warnings;
  };
  using D = NewObjectbaseDialog;
  const Case cases[] = {
      {"POET and MFC", &D::poet, &D::mfc, false, 0, 1, 0, 1, 1},
      {"ObjectStore and OWL", &D::objectStore, &D::owl, true, 1, 0, 1, 0, 0},
      {"none and none", &D::noDatabase, &D::noGuiLibrary, false, 0, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Objectbase ob;
    ob.Settings().owlSupport = true;  // cleared unless chosen
    NewObjectbaseDialog dialog(&mainWindow_, ob);
    // The script runs while the dialog is modal, and RunModal hands back the dialog's result,
    // which is 1 for OK.
    EXPECT_EQ(RunModal(dialog,
                       [&] {
                         Press(dialog.*c.database);
                         Press(dialog.*c.gui);
                         // "Warnings" opens checked, so one press clears it and the stored flag
                         // becomes 0. The backup box is not pressed in these rows, which is why 1
                         // is expected for it throughout.
                         if (c.clearWarnings) Press(dialog.warnings);
                         Click(dialog.ok);
                       }),
              1);
    EXPECT_EQ(ob.IsObjectStoreMode(), c.objectStore);
    EXPECT_EQ(ob.IsPoetMode(), c.poet);
    EXPECT_EQ(ob.Settings().owlSupport.Byte(), c.owl);
    EXPECT_EQ(ob.Settings().mfcSupport.Byte(), c.mfc);
    EXPECT_EQ(ob.GetLayoutOptions().warnings.IsSet(), c.warnings);
    EXPECT_EQ(ob.GetLayoutOptions().backupFiles.IsSet(), 1);
  }
}

TEST_F(NewObjectbaseDialogTest, OkWithoutAWindowSaysSoAndStoresNothing) {
  Objectbase ob;
  // Drops earlier messages, so that the comparison below sees only what the refused OK reports.
  services_.ClearMessages();
  NewObjectbaseWindows windows;
  // RunNewObjectbaseDialog makes the dialog itself and returns only when it has ended. The script
  // is therefore queued first, runs inside the dialog's event loop and finds the dialog as the
  // active modal widget.
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<NewObjectbaseDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    Press(dialog->poet);
    // The class tree box is the one window box checked at the start, so this press leaves no
    // window chosen and the next OK must be refused.
    Press(dialog->classTreeWindow);
    Click(dialog->ok);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(services_.Texts(),
              (std::vector<std::string>{"Check \"QRV Window\" or \"ZUV Window\": the new "
                                        "objectbase needs a window to open."}));
    // "POET" was pressed before the refused OK. The mode still being 0 shows that the window check
    // comes before anything is stored; the second OK then stores 1.
    EXPECT_EQ(ob.IsPoetMode(), 0);
    // The QRV window alone.
    Press(dialog->qrvWindow);
    Click(dialog->ok);
  });
  ASSERT_TRUE(RunNewObjectbaseDialog(ob, &mainWindow_, windows));
  EXPECT_TRUE(windows.qrv);
  EXPECT_FALSE(windows.classTree);
  EXPECT_EQ(ob.IsPoetMode(), 1);
}

TEST_F(NewObjectbaseDialogTest, TheSetupButtonsRunTheirDialogsOnTheNewObjectbase) {
  // Made before the objectbase and the dialog, so that the buttons find these dialogs installed.
  // Each run is recorded with its id and its parent window.
  ScriptedObjectbaseDialogs scripted;
  Objectbase ob;
  NewObjectbaseDialog dialog(&mainWindow_, ob);
  struct Case {
    QPushButton* button;
    int id;
  };
  const Case cases[] = {{dialog.globalFilenames, 288},
                        {dialog.defaultInheritance, 300},
                        {dialog.information, 290},
                        {dialog.makefileOptions, 292}};
  RunModal(dialog, [&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.id);
      EXPECT_TRUE(c.button->isEnabled());
      Click(c.button);
      // back() on an empty vector is undefined. Skipping the row loses nothing, since the count
      // after the loop still fails.
      if (scripted.runs.empty()) continue;
      EXPECT_EQ(scripted.runs.back().id, c.id);
      // The recorded parent is a PlatformWindow pointer. The cast picks that base of the dialog,
      // whose address can differ from the address of the dialog as a whole.
      EXPECT_EQ(scripted.runs.back().parent, static_cast<PlatformWindow*>(&dialog));
    }
    Click(dialog.cancel);
  });
  EXPECT_EQ(scripted.runs.size(), 4u);
}

TEST_F(NewObjectbaseDialogTest, ButtonsOfDialogsNotInstalledAreDisabled) {
  // The fixture hands over the dialogs' ones.
  ObjectbaseHooks objectbase = HooksInUse<ObjectbaseHooks>::Current();
  objectbase.dialogs = {};
  // Both sets of hooks are put in use before the objectbase and the dialog are made, because the
  // button states are read straight after construction.
  HooksInUse<ObjectbaseHooks> noDialogs(objectbase);
  // The "Default module ..." button depends on the module editors' hook and not on the objectbase
  // dialogs, so it takes this second replacement to disable all five buttons.
  HooksInUse<ModelHooks> noModuleEditors(WithHook(&ModelHooks::moduleEditors, nullptr));
  Objectbase ob;
  NewObjectbaseDialog dialog(&mainWindow_, ob);
  for (QPushButton* button : {dialog.globalFilenames, dialog.defaultInheritance, dialog.information,
                              dialog.makefileOptions, dialog.defaultModule}) {
    EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
  }
}

TEST_F(NewObjectbaseDialogTest, CancelDiscardsTheObjectbaseWithTheModuleEditorOpenOnIt) {
  ScriptedModuleEditors editors;
  // Held by pointer so that the test can destroy the objectbase at a chosen moment, while the
  // editor counts in "editors" are still there to be read.
  auto ob = std::make_unique<Objectbase>();
  NewObjectbaseWindows windows;
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<NewObjectbaseDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    EXPECT_TRUE(dialog->defaultModule->isEnabled());
    Click(dialog->defaultModule);
    Click(dialog->defaultModule);  // the open editor comes to the top, no second one
    EXPECT_EQ(editors.made, 1);
    EXPECT_EQ(editors.open, 1);
    Module* module = ob->GetModuleLists()->FindDefaultModule();
    EXPECT_TRUE(module && module->GetEditDialog());
    Click(dialog->cancel);
  });
  EXPECT_FALSE(RunNewObjectbaseDialog(*ob, &mainWindow_, windows));
  // The New command lets the objectbase go; the editor goes with its module.
  ob.reset();
  EXPECT_EQ(editors.open, 0);
  // Runs whatever was put off until later, now that the objectbase is gone. Work that still
  // reached for the module would show up here, inside this test, and not in a later one.
  services_.RunPostedDeletions();
  QCoreApplication::processEvents();
}

}  // namespace
}  // namespace zuv

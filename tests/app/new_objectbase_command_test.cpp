// The New command with "New ObjectBase": the windows chosen open on the registered
// objectbase; Cancel leaves nothing behind, the module editor opened on it included.
#include <QAbstractButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "dialogs/new_objectbase_dialog.h"
#include "frame/command_ids.h"
#include "frame_test_fixture.h"
#include "objectbase/document_window.h"
#include "support/modal_script.h"
#include "support/scripted_module_editors.h"

namespace zuv::frame_test {
namespace {

// Drives the New command through the real New ObjectBase dialog and checks what the application
// holds afterwards. Each test installs the dialog's runner, arms a ModalScript that clicks inside
// the dialog, then executes the command. One test confirms with OK and reads the new objectbase's
// mode and window registry. The other cancels with a module editor open and expects the
// application to be as empty as before.
void Press(QAbstractButton* button) {
  // Qt's check boxes and radio buttons react only on their indicator and label, so a click in the
  // middle of a wide one could miss. Six pixels from the left edge at half height hits the
  // indicator.
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

TEST_F(FrameTest, NewOpensTheWindowsChosenInNewObjectbase) {
  GuiApplication& app = Start();
  app.SetNewObjectbaseRunner(RunNewObjectbaseDialog);
  ModalScript script;
  script.On<NewObjectbaseDialog>([](NewObjectbaseDialog& d) {
    Press(d.qrvWindow);
    Press(d.poet);
    QTest::mouseClick(d.ok, Qt::LeftButton);
  });
  // The script has to be armed first, because the command does not return while the dialog is up.
  script.Start();
  ASSERT_TRUE(Window().ExecuteCommand(kCmdNew));
  ASSERT_FALSE(script.TimedOut()) << script.Stuck();
  ASSERT_EQ(app.Core().Objectbases().size(), 1u);
  Objectbase* ob = app.Core().GetCurrentObjectbase();
  ASSERT_NE(ob, nullptr);
  EXPECT_EQ(ob->IsPoetMode(), 1);
  std::vector<int32_t> types;
  for (DocumentWindow* window : ob->GetWindowRegistry().Windows())
    types.push_back(window->GetWindowType());
  // The vector comparison fixes the order as well: the class tree comes first, though the script
  // presses no button for it.
  EXPECT_EQ(types, (std::vector<int32_t>{DocumentWindow::kClassTree, DocumentWindow::kQrv}));
}

TEST_F(FrameTest, NewCancelledLeavesNoObjectbaseAndNoEditor) {
  GuiApplication& app = Start();
  app.SetNewObjectbaseRunner(RunNewObjectbaseDialog);
  ScriptedModuleEditors editors(HandedModelHooks());
  ModalScript script;
  script.On<NewObjectbaseDialog>([&](NewObjectbaseDialog& d) {
    QTest::mouseClick(d.defaultModule, Qt::LeftButton);
    // Checked while the dialog is still up, so the editor is known to be open when Cancel is
    // clicked.
    EXPECT_EQ(editors.open, 1);
    QTest::mouseClick(d.cancel, Qt::LeftButton);
  });
  script.Start();
  ASSERT_TRUE(Window().ExecuteCommand(kCmdNew));
  ASSERT_FALSE(script.TimedOut()) << script.Stuck();
  EXPECT_TRUE(app.Core().Objectbases().empty());
  EXPECT_EQ(app.Core().GetCurrentObjectbase(), nullptr);
  // The count of editors made stays at 1 while the open count falls to 0, which tells an editor
  // that was closed from one that never opened.
  EXPECT_EQ(editors.made, 1);
  EXPECT_EQ(editors.open, 0);
  EXPECT_TRUE(Window().MdiArea()->subWindowList().isEmpty());
  EXPECT_EQ(app.InstalledMenuBar(), &app.GetMenuBar(MenuBarKind::NoProject));
  RunPosted();
}

}  // namespace
}  // namespace zuv::frame_test

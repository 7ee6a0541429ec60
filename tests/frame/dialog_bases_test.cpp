// The two dialog bases: refill on activation, the close request with its posted
// deletion, logout, end codes of modal runs, help.
#include <gtest/gtest.h>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

#include "frame/dialog_help.h"
#include "frame/modal_dialog_base.h"
#include "frame/object_edit_dialog.h"
#include "platform/qt/widget_services.h"
#include "support/app_fixture.h"

namespace zuv {
namespace {

// Runs the modeless editor base and the modal dialog base through their life cycles, using a
// counter as the edited object. An Owner builds an editor on demand, and the editor points back to
// it. A close request hides the editor, makes the owner let go of it and posts the deletion to the
// services, where a test runs it when it wants. The deletion count lives in the Owner, so an owner
// has to outlive the deletions posted for its editor. Modal dialogs are driven from a timer inside
// their own loop.
struct Owner;

// An editor whose object is a counter; it lets its owner go on close, like the slot
// editors do.
class CounterEditor : public ObjectEditDialog {
 public:
  CounterEditor(Owner& owner, int* deletions);
  ~CounterEditor() override;
  uint64_t GetObjectChangeTime() const override;
  void Fill() override {
    ++fills;
    MarkShown();
  }
  int fills = 0;

 protected:
  void ReleaseFromOwner() override;

 private:
  // Null once the owner has let go; the change time and the destructor both check it.
  Owner* owner_;
  // Points into the Owner and is still written by the destructor after owner_ has become null.
  int* deletions_;
};

struct Owner {
  uint64_t stamp = 1;
  std::unique_ptr<ModelEditor> editor;
  int deletions = 0;
  // Reuses the open editor and builds a new one only after the last was released. The cast holds
  // because only a CounterEditor is ever stored by this method.
  CounterEditor* Open() {
    if (!editor) editor = std::make_unique<CounterEditor>(*this, &deletions);
    editor->Show();
    return static_cast<CounterEditor*>(editor.get());
  }
};

CounterEditor::CounterEditor(Owner& owner, int* deletions)
    : ObjectEditDialog(265), owner_(&owner), deletions_(deletions) {
  // A virtual call in a constructor runs this class's own version, so a new editor starts with one
  // fill.
  Fill();
}
CounterEditor::~CounterEditor() {
  ++*deletions_;
  // Keeps the owner from deleting the editor a second time if something else destroys it while
  // open. When the owner's reset() is the cause, its pointer is already null and the release does
  // nothing.
  if (owner_) (void)owner_->editor.release();
}
uint64_t CounterEditor::GetObjectChangeTime() const {
  // Without an owner the time is 0, so a closed editor has no newer object to show.
  return owner_ ? owner_->stamp : 0;
}
void CounterEditor::ReleaseFromOwner() {
  (void)owner_->editor.release();
  // Cleared after the release, which still needs the pointer. From then on the destructor leaves
  // the owner alone, whose pointer may by now hold a newer editor.
  owner_ = nullptr;
}

// Sends the activation directly, so the test does not depend on a window manager.
void Activate(QWidget& w) {
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(&w, &activate);
}

class DialogBasesTest : public AppFixture {
 protected:
  DialogBasesTest() { ObjectEditDialog::MarkApplicationWindow(mainWindow_); }
  // The body runs before the members are destroyed, so deletions still posted happen while the
  // main window, the parent of the editors, exists.
  ~DialogBasesTest() override { services_.RunPostedDeletions(); }
  QWidget mainWindow_;
};

TEST_F(DialogBasesTest, ActivationRefillsOnlyAfterTheObjectMoved) {
  Owner owner;
  CounterEditor* editor = owner.Open();
  EXPECT_EQ(editor->parentWidget(), &mainWindow_) << "every modeless dialog is a child of it";
  EXPECT_EQ(editor->HelpId(), 265);
  ASSERT_EQ(editor->fills, 1);
  // The shown stamp moves from 1 to 2 to 9. The repeated 2 is not newer and 3 is older than 9, so
  // neither refills.
  struct Case {
    uint64_t stamp;
    int fills;
  } cases[] = {{1, 1}, {2, 2}, {2, 2}, {9, 3}, {3, 3}};  // an older stamp never refills
  for (const Case& c : cases) {
    owner.stamp = c.stamp;
    Activate(*editor);
    EXPECT_EQ(editor->fills, c.fills) << "stamp " << c.stamp;
  }
}

TEST_F(DialogBasesTest, CloseHidesPostsDeletionAndANewRequestBuildsANewEditor) {
  Owner owner;
  CounterEditor* first = owner.Open();
  ASSERT_TRUE(first->isVisible());
  first->Close();
  EXPECT_FALSE(first->isVisible());
  EXPECT_EQ(owner.editor, nullptr) << "the object let go at once";
  EXPECT_EQ(owner.deletions, 0) << "never deleted inside its own handler";
  EXPECT_EQ(services_.PendingDeletions(), 1u);

  first->Close();  // a second close request posts nothing more
  EXPECT_EQ(services_.PendingDeletions(), 1u);

  // The closed editor is still waiting for its deletion here, so two editors exist at once and
  // their addresses must differ.
  CounterEditor* second = owner.Open();
  EXPECT_NE(second, first);
  EXPECT_TRUE(second->isVisible());
  services_.RunPostedDeletions();
  EXPECT_EQ(owner.deletions, 1);
  EXPECT_EQ(owner.editor.get(), second) << "the deletion took only the closed editor";
}

TEST_F(DialogBasesTest, DeletionPostedForAnEditorDeletedMeanwhileDoesNothing) {
  Owner owner;
  CounterEditor* editor = owner.Open();
  editor->Close();
  delete editor;  // e.g. its window parent went first
  EXPECT_EQ(owner.deletions, 1);
  services_.RunPostedDeletions();  // must not touch the freed editor (ASan)
  EXPECT_EQ(owner.deletions, 1);
}

TEST_F(DialogBasesTest, OwnerDeletingAnOpenEditorLeavesNothingBehind) {
  auto owner = std::make_unique<Owner>();
  owner->Open();
  // Destroyed without a close request, so no deletion may be posted and the editor has to leave
  // the list of live dialogs by itself.
  owner->editor.reset();
  EXPECT_EQ(owner->deletions, 1);
  EXPECT_EQ(services_.PendingDeletions(), 0u);
  EXPECT_TRUE(ObjectEditDialog::LiveDialogs().empty());
}

TEST_F(DialogBasesTest, EscapeAndTheCloseBoxReachTheCloseRequest) {
  for (int way = 0; way < 2; ++way) {
    Owner owner;
    CounterEditor* editor = owner.Open();
    if (way == 0) {
      QTest::keyClick(editor, Qt::Key_Escape);
    } else {
      // This is QWidget's own close(), as the window's close box triggers it, and not the Close()
      // request that it must lead to.
      editor->close();
    }
    EXPECT_FALSE(editor->isVisible()) << way;
    EXPECT_EQ(owner.editor, nullptr) << way;
    services_.RunPostedDeletions();
    EXPECT_EQ(owner.deletions, 1) << way;
  }
}

TEST_F(DialogBasesTest, CloseAllClosesEveryOpenEditor) {
  // An owner holds at most one editor, so two owners are needed to have two open at once.
  Owner a, b;
  a.Open();
  b.Open();
  ObjectEditDialog::CloseAll();
  EXPECT_EQ(a.editor, nullptr);
  EXPECT_EQ(b.editor, nullptr);
  EXPECT_EQ(services_.PendingDeletions(), 2u);
  services_.RunPostedDeletions();
  EXPECT_EQ(a.deletions + b.deletions, 2);
  // The list of live dialogs is checked after the deletions have run.
  EXPECT_TRUE(ObjectEditDialog::LiveDialogs().empty());
}

class EndCodeDialog : public ModalDialogBase {
 public:
  explicit EndCodeDialog(QWidget* parent) : ModalDialogBase(parent, 275) {
    ok = new QPushButton(QStringLiteral("&OK"), this);
    // As the default button it is clicked by Return, which is why that key gives the same code as
    // the button.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { EndDialog(1); });
    help = new QPushButton(QStringLiteral("&Help"), this);
    ConnectHelpButton(*help, HelpId());
  }
  QPushButton* ok;
  QPushButton* help;
};

// Runs the dialog; the action drives it once the modal loop runs.
template <class Action>
int RunModal(ModalDialogBase& dialog, Action action) {
  // The zero timer fires only once Execute() runs its event loop. With the dialog as context, the
  // call is dropped if the dialog is destroyed first. The action has to end the dialog, or
  // Execute() does not return.
  QTimer::singleShot(0, &dialog, [&dialog, action] {
    if (!dialog.isVisible()) return;
    action();
  });
  return dialog.Execute();
}

TEST_F(DialogBasesTest, ModalEndCodes) {
  // An accepted dialog gives 1, a cancelled one 0, and a code passed to EndDialog, such as 7,
  // comes back unchanged.
  struct Case {
    const char* name;
    int code;
  } cases[] = {{"ok", 1}, {"return", 1}, {"end 7", 7}, {"escape", 0}, {"close box", 0}};
  for (const Case& c : cases) {
    EndCodeDialog dialog(nullptr);
    // A dialog created without a parent falls back to the marked application window.
    EXPECT_EQ(dialog.parentWidget(), &mainWindow_);
    const std::string name = c.name;
    int code = RunModal(dialog, [&] {
      if (name == "ok") QTest::mouseClick(dialog.ok, Qt::LeftButton);
      if (name == "return") QTest::keyClick(&dialog, Qt::Key_Return);
      if (name == "end 7") dialog.EndDialog(7);
      if (name == "escape") QTest::keyClick(&dialog, Qt::Key_Escape);
      if (name == "close box") dialog.close();
    });
    EXPECT_EQ(code, c.code) << c.name;
  }
}

TEST_F(DialogBasesTest, HelpButtonAndF1ShowTheDialogIdOnlyWithHelpInstalled) {
  {
    EndCodeDialog dialog(nullptr);
    EXPECT_FALSE(dialog.help->isEnabled()) << "no help installed";
    QTest::keyClick(&dialog, Qt::Key_F1);
    EXPECT_TRUE(services_.HelpShown().empty());
  }
  // Help is switched on before the next dialog is built, so its button is enabled from the start.
  services_.SetHasHelp(true);
  EndCodeDialog dialog(nullptr);
  ASSERT_TRUE(dialog.help->isEnabled());
  QTest::mouseClick(dialog.help, Qt::LeftButton);
  QTest::keyClick(&dialog, Qt::Key_F1);
  Owner owner;
  QTest::keyClick(owner.Open(), Qt::Key_F1);
  // The button and F1 both show 275 for the modal dialog, and F1 in the editor shows its own 265.
  EXPECT_EQ(services_.HelpShown(), (std::vector<int32_t>{275, 275, 265}));

  ModalDialogBase styled(ModalDialogBase::CreateWithStyle, nullptr, Qt::Dialog);
  EXPECT_EQ(styled.HelpId(), 0);
  QTest::keyClick(&styled, Qt::Key_F1);
  EXPECT_EQ(services_.HelpShown().size(), 3u) << "a dialog without template has no help";
}

TEST_F(DialogBasesTest, HelpAndPostedDeletionGoThroughTheServicesTheWindowCarries) {
  TestServices carried;
  carried.SetHasHelp(true);
  // The dialogs below are children of this window and take their services from it, ahead of the
  // ones in use for the application.
  SetCarriedServices(mainWindow_, &carried);
  {
    EndCodeDialog dialog(nullptr);
    ASSERT_TRUE(dialog.help->isEnabled()) << "the carried services have help";
    QTest::mouseClick(dialog.help, Qt::LeftButton);
    QTest::keyClick(&dialog, Qt::Key_F1);
    Owner owner;
    owner.Open()->Close();
    // Both the button and F1 reach the carried services, and the checks below make sure that the
    // others saw nothing.
    EXPECT_EQ(carried.HelpShown(), (std::vector<int32_t>{275, 275}));
    EXPECT_EQ(carried.PendingDeletions(), 1u);
    EXPECT_TRUE(services_.HelpShown().empty());
    EXPECT_EQ(services_.PendingDeletions(), 0u);
    carried.RunPostedDeletions();
    EXPECT_EQ(owner.deletions, 1);
  }
  // The window outlives the local services, so the link is removed before they are destroyed.
  SetCarriedServices(mainWindow_, nullptr);
  EndCodeDialog alone(nullptr);
  EXPECT_FALSE(alone.help->isEnabled()) << "back to the services in use, without help";
}

}  // namespace
}  // namespace zuv

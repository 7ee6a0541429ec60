// The progress window on Qt over a window that it disables: its lines, its Cancel (hidden
// without permission, usable while the parent is disabled) and the parent enabled again.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "foundation/progress_window.h"
#include "platform/qt/qt_progress_dialog.h"
#include "platform/qt/qt_services.h"
#include "platform/testing/test_services.h"

namespace zuv {
namespace {

// Being both a Qt widget and a PlatformWindow, it lets the progress window disable it through the
// platform interface while the test reads the effect from Qt.
class ParentWindow : public QWidget, public PlatformWindow {
 public:
  void EnableInput(bool enable) override { setEnabled(enable); }
  bool IsInputEnabled() const override { return isEnabled(); }
};

TEST(QtProgressWindow, OverADisabledParentOnlyItsOwnCancelWorks) {
  ParentWindow parent;
  parent.show();
  QtServices services(&parent);
  // ProgressWindow is not handed any services, so the Qt ones are installed globally for it.
  ScopedServices scoped(services);
  const struct { bool cancelAllowed; } cases[] = {{false}, {true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cancelAllowed);
    bool flag = false;
    ProgressWindow::Open(&parent, "Loading objectbase", c.cancelAllowed, &flag);
    auto* w = parent.findChild<ProgressDialogWidget*>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "ZUV/C++");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->FirstLine()->text(), "Loading objectbase");
    EXPECT_EQ(w->SecondLine()->text(), "");
    EXPECT_EQ(w->FirstLine()->parentWidget(), w->findChild<QGroupBox*>("lineGroup"));
    EXPECT_EQ(w->SecondLine()->parentWidget(), w->FirstLine()->parentWidget());
    EXPECT_FALSE(parent.isEnabled());
    // Qt disables children together with their parent, so this child has to be enabled in its own
    // right or its Cancel would be dead.
    EXPECT_TRUE(w->isEnabled()) << "the parent takes its children along";
    QPushButton* cancel = w->CancelButton();
    EXPECT_EQ(cancel->isVisibleTo(w), c.cancelAllowed);
    EXPECT_EQ(cancel->toolTip(), "Stop the operation");
    if (c.cancelAllowed) {
      // The second click shows that the first neither closed the window nor made a further click
      // harmful.
      QTest::mouseClick(cancel, Qt::LeftButton);
      QTest::mouseClick(cancel, Qt::LeftButton);
    } else {
      // With Cancel hidden, Escape must not serve as a way around it: the flag stays false and the
      // window stays open.
      QTest::keyClick(w, Qt::Key_Escape);
    }
    EXPECT_EQ(flag, c.cancelAllowed);
    EXPECT_TRUE(ProgressWindow::IsOpen());
    EXPECT_TRUE(w->isVisible());
    ProgressWindow::PrintSecondLine("%d of %d", 7, 9);
    EXPECT_EQ(w->SecondLine()->text(), "7 of 9");
    ProgressWindow::Close();
    EXPECT_TRUE(parent.isEnabled());
    // No events are processed after Close, so the widget must be gone at once. The next round
    // relies on this too, as its findChild must meet the new window.
    EXPECT_EQ(parent.findChild<ProgressDialogWidget*>(), nullptr);
  }
}

TEST(QtProgressWindow, AQuestionAskedUnderItCanBeAnswered) {
  ParentWindow parent;
  parent.show();
  QtServices services(&parent);
  ScopedServices scoped(services);
  bool flag = false;
  ProgressWindow::Open(&parent, "Generating", true, &flag);
  ASSERT_FALSE(parent.isEnabled());
  bool enabled = false;
  auto* timer = new QTimer;
  // AskYesNoCancel blocks until it is answered, so the answer comes from this timer, which fires
  // inside the box's event loop and tries again every 10 ms until a box is up.
  QObject::connect(timer, &QTimer::timeout, timer, [&, timer] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    // Read before the click, since this is the state in which the user would meet the box.
    enabled = box->isEnabled();
    timer->stop();
    // The timer is inside its own signal here, so its deletion has to wait for the event loop.
    timer->deleteLater();
    if (QAbstractButton* no = box->button(QMessageBox::No)) {
      QTest::mouseClick(no, Qt::LeftButton);
    }
    // A box that did not take the click is ended here, so the test fails instead of hanging.
    if (box->isVisible()) box->reject();
  });
  timer->start(10);
  const Answer answer = services.AskYesNoCancel("Overwrite the changed file?", 0, &parent);
  EXPECT_TRUE(enabled);
  EXPECT_EQ(answer, Answer::No);
  ProgressWindow::Close();
  EXPECT_TRUE(parent.isEnabled());
}

}  // namespace
}  // namespace zuv

// The dialog keys of a window with controls, through real key events: traversal with
// Tab, Shift+Tab and Ctrl+Tab, Return, Escape, F1, the mnemonics, and the shared
// accelerator's hand-over between windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

#include "editor/ui/source_edit_control.h"
#include "frame/dialog_key_handler.h"

namespace zuv {
namespace {

TEST(DialogMnemonicTest, OnlyALetterAfterTheMarkerGivesAMnemonic) {
  struct Case {
    const char* text;
    char marker;
    int32_t mnemonic;
  } const cases[] = {
      {"~Cancel", '~', 2}, {"~cancel", '~', 2}, {"O~K", '~', 10},  {"a~b~c", '~', 1},
      {"~1st", '~', -1},   {"end~", '~', -1},   {"none", '~', -1}, {"~~x", '~', -1},
      {"&&a&Bc", '&', 1},  {"&Help", '&', 7},   {"a&&b", '&', -1}, {"~Help", '&', -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(MnemonicOfText(c.text, c.marker), c.mnemonic);
  }
}

// A window of controls with the handler listing them, shown and active.
class DialogKeysTest : public ::testing::Test {
 protected:
  DialogKeysTest() {
    window_ = std::make_unique<QWidget>();
    window_->setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(window_.get());
    edit_ = new QLineEdit(window_.get());
    text_ = new SourceEditControl(window_.get());
    check_ = new QCheckBox(QStringLiteral("&Check"), window_.get());
    button_ = new QPushButton(QStringLiteral("&Apply"), window_.get());
    help_ = new QPushButton(QStringLiteral("&Help"), window_.get());
    cancel_ = new QPushButton(QStringLiteral("Ca&ncel"), window_.get());
    for (QWidget* w : {static_cast<QWidget*>(edit_), static_cast<QWidget*>(text_),
                       static_cast<QWidget*>(check_), static_cast<QWidget*>(button_),
                       static_cast<QWidget*>(help_), static_cast<QWidget*>(cancel_)}) {
      layout->addWidget(w);
    }
    QObject::connect(check_, &QCheckBox::clicked, [this] { ++checkClicks_; });
    QObject::connect(button_, &QPushButton::clicked, [this] { ++buttonClicks_; });
    QObject::connect(help_, &QPushButton::clicked, [this] { ++helpClicks_; });
    QObject::connect(cancel_, &QPushButton::clicked, [this] { ++cancelClicks_; });
    handler_ = std::make_unique<DialogKeyHandler>(window_.get());
    handler_->SetLabelText("~Name");
    handler_->AddItem(DialogItemKind::kEdit, edit_);
    handler_->SetLabelText("~Text");
    handler_->AddItem(DialogItemKind::kSourceEdit, text_);
    handler_->AddItem(DialogItemKind::kCheckBox, check_);
    handler_->AddItem(DialogItemKind::kButton, button_);
    handler_->AddItem(DialogItemKind::kHelpButton, help_);
    handler_->AddItem(DialogItemKind::kCancelButton, cancel_);
    window_->show();
    window_->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    handler_->Activate();
  }
  ~DialogKeysTest() override {
    handler_.reset();
    window_.reset();
    DeleteSharedAccelerator();
  }

  // The key goes to the focused widget, as the window system would send it.
  static void Key(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, mods);
  }
  static QWidget* Focus() { return QApplication::focusWidget(); }

  std::unique_ptr<QWidget> window_;
  QLineEdit* edit_ = nullptr;
  SourceEditControl* text_ = nullptr;
  QCheckBox* check_ = nullptr;
  QPushButton* button_ = nullptr;
  QPushButton* help_ = nullptr;
  QPushButton* cancel_ = nullptr;
  std::unique_ptr<DialogKeyHandler> handler_;
  int checkClicks_ = 0;
  int buttonClicks_ = 0;
  int helpClicks_ = 0;
  int cancelClicks_ = 0;
};

TEST_F(DialogKeysTest, TheEntriesAreTheFixedKeysThenOnePerItemWithAMnemonic) {
  using E = DialogAccelerator::Entry;
  const std::vector<E> expected = {
      {666, kKeyTab},
      {667, kKeyTab | kKeyShift},
      {669, kKeyTab | kKeyCtrl},
      {670, kKeyTab | kKeyCtrl | kKeyShift},
      {672, kKeyReturn},
      {668, kKeyReturn | kKeyCtrl},
      {673, kKeyF1},
      {674, kKeyEscape},
      {681, kKeyAlt | (kKeyLetterA + 13)},  // the edit: the label's "~Name"
      {682, kKeyAlt | (kKeyLetterA + 19)},  // the text: "~Text"
      {683, kKeyAlt | (kKeyLetterA + 2)},
      {684, kKeyAlt | (kKeyLetterA + 0)},
      {685, kKeyAlt | (kKeyLetterA + 7)},
      {686, kKeyAlt | (kKeyLetterA + 13)},  // the same letter again: both get an entry
  };
  EXPECT_EQ(GetSharedAccelerator().Entries(), expected);

  // Only the fourth of four items has a mnemonic: it still counts the three before it.
  QWidget other;
  auto* a = new QLineEdit(&other);
  auto* b = new QLineEdit(&other);
  auto* c = new QLineEdit(&other);
  auto* d = new QPushButton(QStringLiteral("~C"), &other);
  d->setText(QStringLiteral("&C"));
  DialogKeyHandler four(&other);
  four.AddItem(DialogItemKind::kEdit, a);
  four.AddItem(DialogItemKind::kEdit, b);
  four.AddItem(DialogItemKind::kEdit, c);
  four.AddItem(DialogItemKind::kButton, d);
  four.InstallAccelerators();
  const std::vector<E>& entries = GetSharedAccelerator().Entries();
  ASSERT_EQ(entries.size(), 9u);
  EXPECT_EQ(entries.back(), (E{684, kKeyAlt | (kKeyLetterA + 2)}));  // "~C" as "~c"
}

TEST_F(DialogKeysTest, TabAndShiftTabWrapOverTheEligibleControls) {
  check_->setEnabled(false);
  help_->hide();
  button_->setFocus();
  Key(Qt::Key_Tab);
  EXPECT_EQ(Focus(), cancel_);  // the hidden help button is passed over
  Key(Qt::Key_Tab);
  EXPECT_EQ(Focus(), edit_);  // from the last to the first
  Key(Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(Focus(), cancel_);  // and back from the first to the last
  Key(Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(Focus(), button_);  // the disabled check box is passed over
  EXPECT_EQ(buttonClicks_ + cancelClicks_ + checkClicks_, 0);
}

// Counts the Tab presses a control itself receives.
class TabProbe : public QObject {
 public:
  explicit TabProbe(QWidget* control) { control->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab) {
      ++tabs;
    }
    return false;
  }
  int tabs = 0;
};

TEST_F(DialogKeysTest, TabReachesTheTextControlAndCtrlTabLeavesIt) {
  TabProbe probe(text_);
  edit_->setFocus();
  Key(Qt::Key_Tab);
  ASSERT_EQ(Focus(), text_);
  EXPECT_EQ(probe.tabs, 0);  // the handler moved the focus; the edit never had the key
  Key(Qt::Key_Tab);
  EXPECT_EQ(probe.tabs, 1);  // passed on: the text control got the key itself
  text_->setFocus();
  // Ctrl+Tab is the handler's in every control: the text control, which would take it
  // as a tab character, never sees it.
  Key(Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(Focus(), check_);
  Key(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Focus(), text_);
  EXPECT_EQ(text_->GetText(), "\t");  // the one Tab passed on, none from Ctrl+Tab
  EXPECT_EQ(probe.tabs, 1);
}

TEST_F(DialogKeysTest, ReturnPressesButtonsAndPassesTheOthersOn) {
  check_->setFocus();
  Key(Qt::Key_Return);
  EXPECT_FALSE(check_->isChecked());  // passed to the check box, which does not toggle
  EXPECT_EQ(checkClicks_, 0);
  button_->setFocus();
  Key(Qt::Key_Return);
  EXPECT_EQ(buttonClicks_, 1);
  Key(Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(buttonClicks_, 2);
  text_->setFocus();
  Key(Qt::Key_Return);
  EXPECT_EQ(text_->GetText(), "\n");  // the text control keeps its Return
  EXPECT_EQ(buttonClicks_, 2);
}

TEST_F(DialogKeysTest, EscapeF1AndTheMnemonicsReachTheirControls) {
  edit_->setFocus();
  Key(Qt::Key_Escape);
  EXPECT_EQ(cancelClicks_, 1);
  EXPECT_EQ(Focus(), cancel_);
  Key(Qt::Key_F1);
  EXPECT_EQ(helpClicks_, 1);

  Key(Qt::Key_C, Qt::AltModifier);  // the check box: focus, toggle, its handler
  EXPECT_EQ(Focus(), check_);
  EXPECT_TRUE(check_->isChecked());
  EXPECT_EQ(checkClicks_, 1);
  Key(Qt::Key_A, Qt::AltModifier);  // a button: focus and press
  EXPECT_EQ(Focus(), button_);
  EXPECT_EQ(buttonClicks_, 1);
  Key(Qt::Key_T, Qt::AltModifier);  // a text control: the focus is all
  EXPECT_EQ(Focus(), text_);
  EXPECT_EQ(text_->GetText(), "");
  Key(Qt::Key_H, Qt::AltModifier);  // the help button by its letter: focus only
  EXPECT_EQ(Focus(), help_);
  EXPECT_EQ(helpClicks_, 1);
}

TEST_F(DialogKeysTest, WithEveryControlHiddenTabDoesNothingAndEscapeAndF1GoOn) {
  for (QWidget* w : {static_cast<QWidget*>(edit_), static_cast<QWidget*>(text_),
                     static_cast<QWidget*>(check_), static_cast<QWidget*>(button_),
                     static_cast<QWidget*>(help_), static_cast<QWidget*>(cancel_)}) {
    w->hide();
  }
  int frameHelp = 0;
  int frameEscape = 0;
  QShortcut f1(QKeySequence(Qt::Key_F1), window_.get());
  QObject::connect(&f1, &QShortcut::activated, [&] { ++frameHelp; });
  QShortcut escape(QKeySequence(Qt::Key_Escape), window_.get());
  QObject::connect(&escape, &QShortcut::activated, [&] { ++frameEscape; });
  window_->setFocus();
  ASSERT_EQ(Focus(), window_.get());
  Key(Qt::Key_Tab);
  EXPECT_EQ(Focus(), window_.get());
  Key(Qt::Key_F1);
  Key(Qt::Key_Escape);
  EXPECT_EQ(frameHelp, 1);  // not handled: the key went on to the window's own keys
  EXPECT_EQ(frameEscape, 1);
  EXPECT_EQ(helpClicks_ + cancelClicks_, 0);
  EXPECT_EQ(handler_->HandleKey(kDialogKeyEscape, kKeyEscape),
            DialogKeyHandler::KeyResult::kNotHandled);
  EXPECT_EQ(handler_->HandleKey(kDialogKeyHelp, kKeyF1), DialogKeyHandler::KeyResult::kNotHandled);
}

TEST_F(DialogKeysTest, OnlyTheActiveWindowsHandlerTakesTheKeys) {
  QWidget otherWindow;
  DialogKeyHandler other(&otherWindow);
  // The next window is activated before this one hears of its deactivation.
  other.Activate();
  handler_->Deactivate();
  EXPECT_TRUE(other.IsActive());
  EXPECT_FALSE(handler_->IsActive());
  // Keys of this window are no longer the accelerator's: Escape presses nothing.
  edit_->setFocus();
  Key(Qt::Key_Escape);
  EXPECT_EQ(cancelClicks_, 0);
  handler_->Activate();
  EXPECT_FALSE(other.IsActive());
  Key(Qt::Key_Escape);
  EXPECT_EQ(cancelClicks_, 1);
}

}  // namespace
}  // namespace zuv

/*
 * Gives a dialog window its keyboard handling: Tab steps, Return, Escape, F1 and Alt+letter. A
 * handler gathers its controls through SetLabelText and AddItem, in the order Tab visits them;
 * Activate then writes its keys into the one shared accelerator and installs that as an
 * application-wide event filter. The filter turns a key event into a 16-bit code and the code into
 * an id, and asks the inserted handler to act on it. Only one handler is inserted at a time, so
 * the last one activated gets the keys.
 */
#include "frame/dialog_key_handler.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "platform/qt/qt_text.h"

namespace zuv {
namespace {

// May hold null: code that only looks or removes goes through here, so that it does not create an
// accelerator, as GetSharedAccelerator would.
std::unique_ptr<DialogAccelerator>& SharedAccelerator() {
  static std::unique_ptr<DialogAccelerator> accelerator;
  return accelerator;
}

int32_t LetterIndex(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u >= 'A' && u <= 'Z') return u - 'A';
  if (u >= 'a' && u <= 'z') return u - 'a';
  return -1;
}

bool TakesOwnText(DialogItemKind kind) {
  switch (kind) {
    case DialogItemKind::kButton:
    case DialogItemKind::kCheckBox:
    case DialogItemKind::kRadioButton:
    case DialogItemKind::kHelpButton:
    case DialogItemKind::kCancelButton:
      return true;
    default:
      return false;
  }
}

bool IsPressedByReturn(DialogItemKind kind) {
  return kind == DialogItemKind::kButton || kind == DialogItemKind::kHelpButton ||
         kind == DialogItemKind::kCancelButton;
}

}  // namespace

// The first marker decides: "~Cancel" gives 2, and "~1 ~Cancel" gives -1 without looking further.
// With '&' a doubled marker is a literal sign and is skipped, so "A && &B" gives 1.
int32_t MnemonicOfText(std::string_view text, char marker) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != marker) continue;
    if (i + 1 >= text.size()) return -1;
    if (marker == '&' && text[i + 1] == '&') {
      ++i;
      continue;
    }
    // Only a letter names a key: "~" before a digit or a sign gives none.
    return LetterIndex(text[i + 1]);
  }
  return -1;
}

uint16_t DialogKeyCode(const QKeyEvent& event) {
  const int key = event.key();
  Qt::KeyboardModifiers mods = event.modifiers();
  if (mods & Qt::MetaModifier) return 0;
  uint16_t code = 0;
  if (key >= Qt::Key_A && key <= Qt::Key_Z) {
    code = static_cast<uint16_t>(kKeyLetterA + (key - Qt::Key_A));
  } else if (key >= Qt::Key_F1 && key <= Qt::Key_F35) {
    code = static_cast<uint16_t>(kKeyF1 + (key - Qt::Key_F1));
  } else {
    switch (key) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        code = kKeyReturn;
        break;
      case Qt::Key_Escape:
        code = kKeyEscape;
        break;
      case Qt::Key_Tab:
        code = kKeyTab;
        break;
      case Qt::Key_Backtab:
        // Qt reports Shift+Tab as a key of its own; folded back, it matches the entry kKeyTab |
        // kKeyShift.
        code = kKeyTab;
        mods |= Qt::ShiftModifier;
        break;
      case Qt::Key_Insert:
        code = kKeyInsert;
        break;
      case Qt::Key_Delete:
        code = kKeyDelete;
        break;
      default:
        return 0;
    }
  }
  if (mods & Qt::ShiftModifier) code |= kKeyShift;
  if (mods & Qt::ControlModifier) code |= kKeyCtrl;
  if (mods & Qt::AltModifier) code |= kKeyAlt;
  return code;
}

// ------------------------------------------------------------------ accelerator

DialogAccelerator::~DialogAccelerator() {
  // The shared accelerator is held by a static and can outlive the application object, hence the
  // test of qApp.
  if (handler_ && qApp) qApp->removeEventFilter(this);
}

// The first match wins: when two items share a letter, the one added earlier gets the key, even
// while it is disabled.
uint16_t DialogAccelerator::IdOfKey(uint16_t key) const {
  for (const Entry& e : entries_) {
    if (e.key == key) return e.id;
  }
  return 0;
}

// A handler inserted before is simply replaced. Installing the same filter again moves it to the
// front, so a repeated Insert does not make it run twice.
void DialogAccelerator::Insert(DialogKeyHandler* handler) {
  handler_ = handler;
  // Installed last, it sees the keys before every other filter and every control.
  if (qApp) qApp->installEventFilter(this);
}

void DialogAccelerator::Remove(const DialogKeyHandler* handler) {
  if (!handler_ || handler_ != handler) return;
  handler_ = nullptr;
  if (qApp) qApp->removeEventFilter(this);
}

// Qt sends ShortcutOverride before KeyPress. Accepting the first makes the key arrive as a plain
// press instead of firing a shortcut; the action itself waits for the press, so it runs once.
bool DialogAccelerator::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride) return false;
  if (!handler_) return false;
  QWidget* window = handler_->Window();
  auto* receiver = qobject_cast<QWidget*>(watched);
  // A key is delivered to the focused widget first and then climbs to its parents: only
  // that first delivery counts, so a key passed on is never taken on its way up.
  if (!window || !receiver || receiver != QApplication::focusWidget()) return false;
  if (receiver != window && !window->isAncestorOf(receiver)) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  const uint16_t code = DialogKeyCode(*key);
  const uint16_t id = code ? IdOfKey(code) : 0;
  if (!id) return false;
  if (type == QEvent::ShortcutOverride) {
    // The window's own keys: no menu key or shortcut of the frame takes them.
    if (!handler_->WouldHandle(id)) return false;
    key->accept();
    return true;
  }
  // A click run in here may deactivate the handler, so handler_ is not read again afterwards.
  switch (handler_->HandleKey(id, code)) {
    case DialogKeyHandler::KeyResult::kHandled:
      key->accept();
      return true;
    case DialogKeyHandler::KeyResult::kPassed:
    case DialogKeyHandler::KeyResult::kNotHandled:
      return false;
  }
  return false;
}

DialogAccelerator& GetSharedAccelerator() {
  std::unique_ptr<DialogAccelerator>& shared = SharedAccelerator();
  if (!shared) shared = std::make_unique<DialogAccelerator>();
  return *shared;
}

void DeleteSharedAccelerator() {
  SharedAccelerator().reset();
}

// ------------------------------------------------------------------ handler

DialogKeyHandler::DialogKeyHandler(QWidget* window) : window_(window) {}

DialogKeyHandler::~DialogKeyHandler() {
  if (std::unique_ptr<DialogAccelerator>& shared = SharedAccelerator()) shared->Remove(this);
}

// Call it before AddItem for the control it labels: "~Name" makes Alt+N lead there. AddItem does
// not clear the value, so later items without a text of their own get it too, until the next
// label.
void DialogKeyHandler::SetLabelText(std::string_view text) {
  pendingMnemonic_ = MnemonicOfText(text);
}

void DialogKeyHandler::AddItem(DialogItemKind kind, QWidget* control) {
  Item item;
  item.control = control;
  item.kind = kind;
  item.mnemonic = pendingMnemonic_;
  if (TakesOwnText(kind)) {
    auto* button = qobject_cast<QAbstractButton*>(control);
    item.mnemonic = button ? MnemonicOfText(FromQString(button->text()), '&') : -1;
  }
  items_.push_back(item);
}

void DialogKeyHandler::Activate() {
  // The keys are taken from items_ as it stands now; an item added later has no mnemonic until the
  // next Activate.
  InstallAccelerators();
  GetSharedAccelerator().Insert(this);
}

void DialogKeyHandler::Deactivate() {
  // Only its own insertion: the next window may have been activated first.
  if (std::unique_ptr<DialogAccelerator>& shared = SharedAccelerator()) shared->Remove(this);
}

bool DialogKeyHandler::IsActive() const {
  const std::unique_ptr<DialogAccelerator>& shared = SharedAccelerator();
  return shared && shared->InsertedFor() == this;
}

void DialogKeyHandler::InstallAccelerators() {
  DialogAccelerator& accelerator = GetSharedAccelerator();
  // Drops the keys of the handler that was active before; their ids would point at the wrong
  // entries of items_.
  accelerator.Clear();
  accelerator.Add(kDialogKeyTab, kKeyTab);
  accelerator.Add(kDialogKeyShiftTab, kKeyTab | kKeyShift);
  accelerator.Add(kDialogKeyCtrlTab, kKeyTab | kKeyCtrl);
  accelerator.Add(kDialogKeyCtrlShiftTab, kKeyTab | kKeyCtrl | kKeyShift);
  accelerator.Add(kDialogKeyReturn, kKeyReturn);
  accelerator.Add(kDialogKeyCtrlReturn, kKeyReturn | kKeyCtrl);
  accelerator.Add(kDialogKeyHelp, kKeyF1);
  accelerator.Add(kDialogKeyEscape, kKeyEscape);
  for (size_t n = 0; n < items_.size(); ++n) {
    const int32_t m = items_[n].mnemonic;
    if (m < 0) continue;
    // Item 0 gets kDialogKeyFirstMnemonic + 1 and item 2 gets + 3; WouldHandle and HandleKey
    // subtract the base and use n - 1 to get back, which relies on items_ keeping its order.
    const size_t id = kDialogKeyFirstMnemonic + n + 1;
    if (id > 0xFFFF) break;
    accelerator.Add(static_cast<uint16_t>(id), static_cast<uint16_t>(kKeyAlt | (kKeyLetterA + m)));
  }
}

bool DialogKeyHandler::IsEligible(const Item& item) {
  return item.control && item.control->isVisible() && item.control->isEnabled();
}

bool DialogKeyHandler::IsFocused(const Item& item) {
  if (!IsEligible(item)) return false;
  QWidget* focus = QApplication::focusWidget();
  // A composite control counts as focused when a child has the focus, such as the edit field
  // inside a combo box.
  return focus && (focus == item.control || item.control->isAncestorOf(focus));
}

std::optional<size_t> DialogKeyHandler::FirstFocused() const {
  for (size_t i = 0; i < items_.size(); ++i) {
    if (IsFocused(items_[i])) return i;
  }
  return std::nullopt;
}

std::optional<size_t> DialogKeyHandler::FirstEligibleOfKind(DialogItemKind kind) const {
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].kind == kind && IsEligible(items_[i])) return i;
  }
  return std::nullopt;
}

// Goes round the list at most once, past hidden and disabled items, and ends at the start item
// itself. Adding n before subtracting keeps the unsigned value from wrapping: with 4 items, one
// step back from 0 is (0 + 4 - 1) % 4 = 3.
void DialogKeyHandler::Step(size_t from, bool forward) {
  const size_t n = items_.size();
  for (size_t k = 1; k <= n; ++k) {
    const size_t i = forward ? (from + k) % n : (from + n - k) % n;
    if (IsEligible(items_[i])) {
      items_[i].control->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      return;
    }
  }
}

void DialogKeyHandler::Press(const Item& item) {
  // As a click would: the button's click handler runs.
  if (auto* button = qobject_cast<QAbstractButton*>(item.control.data())) button->click();
}

// Tells at the ShortcutOverride stage, without side effects, whether the window claims the key.
// Where HandleKey would answer kNotHandled this must be false, or the frame would lose a shortcut
// that the window does not use.
bool DialogKeyHandler::WouldHandle(uint16_t id) const {
  switch (id) {
    case kDialogKeyEscape:
      return FirstEligibleOfKind(DialogItemKind::kCancelButton).has_value();
    case kDialogKeyHelp:
      return FirstEligibleOfKind(DialogItemKind::kHelpButton).has_value();
    default:
      break;
  }
  if (id > kDialogKeyFirstMnemonic) {
    const size_t n = id - kDialogKeyFirstMnemonic;
    return n <= items_.size() && IsEligible(items_[n - 1]);
  }
  return true;
}

// kHandled swallows the key; kPassed and kNotHandled both let it travel on to the focused control.
DialogKeyHandler::KeyResult DialogKeyHandler::HandleKey(uint16_t id, uint16_t key) {
  (void)key;  // a key passed on reaches the control as it was pressed
  switch (id) {
    case kDialogKeyTab:
    case kDialogKeyShiftTab: {
      const std::optional<size_t> focused = FirstFocused();
      if (!focused) return KeyResult::kHandled;
      const DialogItemKind kind = items_[*focused].kind;
      // These kinds receive Tab themselves; Ctrl+Tab is the way out of them.
      if (kind == DialogItemKind::kSourceEdit || kind == DialogItemKind::kOwnTab) {
        return KeyResult::kPassed;
      }
      Step(*focused, id == kDialogKeyTab);
      return KeyResult::kHandled;
    }
    case kDialogKeyCtrlTab:
    case kDialogKeyCtrlShiftTab: {
      if (const std::optional<size_t> focused = FirstFocused()) {
        Step(*focused, id == kDialogKeyCtrlTab);
      }
      return KeyResult::kHandled;
    }
    case kDialogKeyReturn: {
      const std::optional<size_t> focused = FirstFocused();
      if (!focused) return KeyResult::kHandled;
      if (!IsPressedByReturn(items_[*focused].kind)) return KeyResult::kPassed;
      Press(items_[*focused]);
      return KeyResult::kHandled;
    }
    case kDialogKeyCtrlReturn: {
      const std::optional<size_t> focused = FirstFocused();
      if (!focused) return KeyResult::kHandled;
      if (items_[*focused].kind != DialogItemKind::kButton) return KeyResult::kPassed;
      Press(items_[*focused]);
      return KeyResult::kHandled;
    }
    case kDialogKeyEscape:
    case kDialogKeyHelp: {
      const std::optional<size_t> target = FirstEligibleOfKind(
          id == kDialogKeyEscape ? DialogItemKind::kCancelButton : DialogItemKind::kHelpButton);
      if (!target) return KeyResult::kNotHandled;
      // The focus moves first, so a field being left gets its focus-out event before the click
      // handler runs.
      items_[*target].control->setFocus(Qt::ShortcutFocusReason);
      Press(items_[*target]);
      return KeyResult::kHandled;
    }
    default:
      break;
  }
  if (id <= kDialogKeyFirstMnemonic) return KeyResult::kHandled;
  const size_t n = id - kDialogKeyFirstMnemonic;
  if (n > items_.size() || !IsEligible(items_[n - 1])) return KeyResult::kNotHandled;
  const Item& item = items_[n - 1];
  item.control->setFocus(Qt::ShortcutFocusReason);
  switch (item.kind) {
    case DialogItemKind::kCheckBox:
    case DialogItemKind::kRadioButton:
    case DialogItemKind::kButton:
      // A check box's click toggles it and runs its handler; a radio button's checks it.
      Press(item);
      break;
    // Other kinds only take the focus, as an edit field does after its label's letter.
    default:
      break;
  }
  return KeyResult::kHandled;
}

}  // namespace zuv

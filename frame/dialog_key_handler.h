#pragma once
// The keyboard of a dialog for a document window with controls: Tab and Shift+Tab walk
// its controls in the listed order, Return presses the focused button, Escape the cancel
// button, F1 the help button, and Alt with a letter reaches the control of that mnemonic.
//
// The window lists its controls once, each with a kind. While the window is active, the
// one accelerator that all such windows share carries the window's keys: it sees every
// key meant for a control of the window before the control does, so a key it handles
// never reaches the control, and a key it passes on reaches the control unchanged. Its
// ids (666 to 674, 680 and on) are its own and never reach the menu dispatcher.
#include <QObject>
#include <QPointer>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class QEvent;
class QKeyEvent;
class QWidget;

namespace zuv {

// Key codes as the accelerator names them: the key in the low 12 bits, the modifiers
// added to it.
inline constexpr uint16_t kKeyLetterA = 0x200;  // A to Z: 0x200 to 0x219
inline constexpr uint16_t kKeyF1 = 0x300;
inline constexpr uint16_t kKeyReturn = 0x500;
inline constexpr uint16_t kKeyEscape = 0x501;
inline constexpr uint16_t kKeyTab = 0x502;
inline constexpr uint16_t kKeyInsert = 0x505;
inline constexpr uint16_t kKeyDelete = 0x506;
inline constexpr uint16_t kKeyShift = 0x1000;
inline constexpr uint16_t kKeyCtrl = 0x2000;
inline constexpr uint16_t kKeyAlt = 0x4000;

// The ids of the accelerator's entries.
enum DialogKeyId : uint16_t {
  kDialogKeyTab = 666,
  kDialogKeyShiftTab = 667,
  kDialogKeyCtrlReturn = 668,
  kDialogKeyCtrlTab = 669,
  kDialogKeyCtrlShiftTab = 670,
  kDialogKeyReturn = 672,
  kDialogKeyHelp = 673,
  kDialogKeyEscape = 674,
  kDialogKeyFirstMnemonic = 680,  // 680 + n for the n-th item, counted from 1
};

// What a listed control is, and so which keys it keeps for itself.
enum class DialogItemKind : uint8_t {
  kButton = 0,         // push and OK buttons: Return presses
  kEdit = 1,           // one-line edits
  kSourceEdit = 2,     // the embedded source editor: Tab and Return are its own
  kSelectionList = 3,  // selection lists
  kListBox = 4,        // list boxes
  kComboBox = 5,       // combo boxes
  kOwnTab = 6,         // controls that take Tab themselves
  kCheckBox = 7,       // its mnemonic toggles it
  kRadioButton = 8,    // its mnemonic checks it
  kHelpButton = 9,     // the F1 target
  kCancelButton = 10,  // the Escape target
};

// The letter index (0 for a, 25 for z) after the first marker of a text, upper case
// folded to lower; -1 when there is no marker or no letter follows it. With '&' as the
// marker (a Qt text) "&&" is a literal ampersand and is passed over.
int32_t MnemonicOfText(std::string_view text, char marker = '~');

// The accelerator's code of a key event; 0 for keys it never names.
uint16_t DialogKeyCode(const QKeyEvent& event);

class DialogKeyHandler;

// The one accelerator of the windows with controls. Between a window's activation and
// its deactivation it is inserted into the application with that window's entries.
class DialogAccelerator : public QObject {
 public:
  struct Entry {
    uint16_t id = 0;
    uint16_t key = 0;
    friend bool operator==(const Entry&, const Entry&) = default;
  };

  DialogAccelerator() = default;
  ~DialogAccelerator() override;

  void Clear() { entries_.clear(); }
  void Add(uint16_t id, uint16_t key) { entries_.push_back({id, key}); }
  const std::vector<Entry>& Entries() const { return entries_; }
  // The id of the first entry with the key; 0 when none has it.
  uint16_t IdOfKey(uint16_t key) const;

  // Inserts the accelerator for the handler (the one it calls), or takes it out when it
  // is that handler's; another handler's insertion is left alone.
  void Insert(DialogKeyHandler* handler);
  void Remove(const DialogKeyHandler* handler);
  DialogKeyHandler* InsertedFor() const { return handler_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::vector<Entry> entries_;
  DialogKeyHandler* handler_ = nullptr;
};

// The shared accelerator, made on first use; deleted at program end.
DialogAccelerator& GetSharedAccelerator();
void DeleteSharedAccelerator();

class DialogKeyHandler {
 public:
  // How a key ended: handled, passed on to the focused control, or not the handler's
  // (it goes on to the window and the frame).
  enum class KeyResult { kHandled, kPassed, kNotHandled };

  // window: the controls' window; a key counts as the window's when its receiver is
  // the focused widget and lies in it.
  explicit DialogKeyHandler(QWidget* window);
  ~DialogKeyHandler();
  DialogKeyHandler(const DialogKeyHandler&) = delete;
  DialogKeyHandler& operator=(const DialogKeyHandler&) = delete;

  // The mnemonic of a label's text ("~" marks it) becomes pending: the next items of
  // kinds 1 to 6 take it. Adds no item.
  void SetLabelText(std::string_view text);
  // Appends a control. Buttons, check boxes and radio buttons (kinds 0 and 7 to 10) take
  // the mnemonic of their own text, the others the pending one.
  void AddItem(DialogItemKind kind, QWidget* control);

  // From the window's activation and deactivation.
  void Activate();
  void Deactivate();
  bool IsActive() const;
  // The shared accelerator's entries for this handler: the fixed keys, then one entry
  // per item with a mnemonic.
  void InstallAccelerators();

  // Acts on the key of an entry (its id and the key's code).
  KeyResult HandleKey(uint16_t id, uint16_t key);
  // Whether HandleKey would take the key: Escape, F1 and a mnemonic only when their
  // item is there to take them.
  bool WouldHandle(uint16_t id) const;

  QWidget* Window() const { return window_; }
  size_t ItemCount() const { return items_.size(); }
  int32_t ItemMnemonic(size_t index) const { return items_.at(index).mnemonic; }
  int32_t PendingMnemonic() const { return pendingMnemonic_; }

 private:
  struct Item {
    QPointer<QWidget> control;
    int32_t mnemonic = -1;
    DialogItemKind kind = DialogItemKind::kButton;
  };
  static bool IsEligible(const Item& item);
  static bool IsFocused(const Item& item);
  std::optional<size_t> FirstFocused() const;
  std::optional<size_t> FirstEligibleOfKind(DialogItemKind kind) const;
  void Step(size_t from, bool forward);
  static void Press(const Item& item);

  QPointer<QWidget> window_;
  int32_t pendingMnemonic_ = -1;
  std::vector<Item> items_;
};

}  // namespace zuv

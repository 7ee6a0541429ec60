/*
 * Embeds the source editor as an ordinary control in a dialog. Opening it looks for an editor
 * manager carried by the parent or one of its ancestors and otherwise uses one shared by the
 * process. The modified flag kept here is reset together with the engine's when text is set. Key
 * events are sorted between editor and dialog: plain Return and Tab stay with the editor, while
 * their Ctrl forms are passed to the parent as the plain keys.
 */
#include "editor/ui/source_edit_control.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QStyle>
#include <QVariant>

#include "editor/editor_manager.h"
#include "editor/source_editor.h"
#include "editor/ui/editor_menus.h"
#include "platform/ini_file.h"
#include "platform/qt/widget_services.h"

namespace zuv {

namespace {

// The text area a control asks for, and the least it takes, in characters and lines.
constexpr int kHintColumns = 40;
constexpr int kHintLines = 6;
constexpr int kLeastColumns = 20;
constexpr int kLeastLines = 3;

constexpr char kEditorManagerProperty[] = "zuvEditorManager";

}  // namespace

// Stores a bare pointer without taking ownership, so the manager must outlive its use by the
// controls below the owner. Null removes the property, and lookups then continue to the owner's
// ancestors.
void SetEmbeddedEditorManager(QWidget& owner, EditorManager* manager) {
  owner.setProperty(kEditorManagerProperty,
                    manager ? QVariant::fromValue(static_cast<void*>(manager)) : QVariant());
}

// Starts at the widget itself and climbs, so the nearest carrier wins.
EditorManager* CarriedEditorManager(const QWidget* widget) {
  for (; widget; widget = widget->parentWidget()) {
    const QVariant carried = widget->property(kEditorManagerProperty);
    if (carried.isValid()) return static_cast<EditorManager*>(carried.value<void*>());
  }
  return nullptr;
}

EditorManager& EmbeddedEditorManager(const QWidget* parent) {
  if (EditorManager* carried = CarriedEditorManager(parent)) return *carried;
  // Declared before the manager that refers to it, so it is destroyed after it.
  static IniFile settings;
  // Shared by every such control, so it asks no window: its editors take the fallback
  // services at each call.
  static EditorManager own(settings, []() -> Services& { return ServicesOfWidget(nullptr); });
  return own;
}

SourceEditControl::SourceEditControl(QWidget* parent) : EditorWidget(parent) {
  Open(0);
}

SourceEditControl::SourceEditControl(QWidget* parent, uint16_t style) : EditorWidget(parent) {
  Open(style);
}

SourceEditControl* SourceEditControl::ConstructWithStyle(QWidget* parent, uint16_t style) {
  return new SourceEditControl(parent, style);
}

QSize SourceEditControl::sizeHint() const {
  return TextArea(kHintColumns, kHintLines);
}

QSize SourceEditControl::minimumSizeHint() const {
  return TextArea(kLeastColumns, kLeastLines);
}

QSize SourceEditControl::TextArea(int columns, int lines) const {
  const QFontMetrics metrics(font());
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  return QSize(columns * metrics.horizontalAdvance(QLatin1Char('x')) + bar,
               lines * metrics.height() + bar + StatusBarHeight());
}

void SourceEditControl::Open(uint16_t style) {
  setObjectName(QStringLiteral("sourceEditControl"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // On failure the remaining setup is skipped, because it works on an opened editor.
  if (!OpenEmpty(EmbeddedEditorManager(parentWidget()), false)) return;
  Editor()->SetHostKind(EditorHostKind::EmbeddedControl);
  modified_ = false;
  if (style & kReadOnlyStyle) SetReadOnly(true);
  // Embedded controls start without colouring.
  SetSyntaxHighlighting(false);
}

SourceEditControl::~SourceEditControl() {
  // The engine's close hands a changed text to its closed Link.
  if (Editor() && !Editor()->OpenFailed()) Close();
}

// Newly set text counts as unmodified, so both flags are cleared after the base call, whatever it
// did to them.
void SourceEditControl::SetText(std::string_view text) {
  EditorWidget::SetText(text);
  modified_ = false;
  if (Editor()) Editor()->ClearModified();
}

// Setting true calls the modify link each time, even if the flag was already set; setting false
// clears the engine's flag and calls no link.
void SourceEditControl::SetModified(bool modified) {
  modified_ = modified;
  if (modified) {
    modifyLink_.Call(this);
  } else if (Editor()) {
    Editor()->ClearModified();
  }
}

// Prefers the nearest ancestor that is a platform window, so message boxes belong to the enclosing
// dialog; without one the control stands in itself.
PlatformWindow* SourceEditControl::GetDialogParent() {
  for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
    if (auto* window = dynamic_cast<PlatformWindow*>(w)) return window;
  }
  return this;
}

// Only unregisters the editor; the widget itself is not deleted here.
void SourceEditControl::DeleteHost() {
  if (Editor()) Editor()->Unregister();
}

std::unique_ptr<EditorMenuBar> SourceEditControl::CreateMenu() {
  return std::make_unique<EditorMenuBar>(true);
}

namespace {

bool IsReturnKey(int key) {
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

bool SourceEditControl::event(QEvent* event) {
  if (event->type() == QEvent::KeyPress && hasFocus()) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Keypad Enter carries the keypad modifier, which would make the exact comparison with Ctrl
    // fail.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    const bool ret = IsReturnKey(key->key());
    if (mods == Qt::ControlModifier && (ret || key->key() == Qt::Key_Tab)) {
      // The dialog's own keys: its default button, the next control.
      if (QWidget* parent = parentWidget()) {
        QKeyEvent plain(QEvent::KeyPress, ret ? Qt::Key_Return : Qt::Key_Tab, Qt::NoModifier,
                        ret ? QStringLiteral("\r") : QStringLiteral("\t"), key->isAutoRepeat(),
                        static_cast<quint16>(key->count()));
        // Delivered synchronously, so the event may live on the stack. Ctrl+Enter thus reaches the
        // parent as a plain Return.
        QCoreApplication::sendEvent(parent, &plain);
      }
      // Consumed even without a parent, so the editor never sees these combinations.
      return true;
    }
  }
  if (event->type() == QEvent::ShortcutOverride && hasFocus()) {
    auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    // Return, Enter, Tab and Alt with a navigation key belong to the editor, whatever
    // the dialog or a menu would make of them.
    const bool navigation = key->key() >= Qt::Key_Home && key->key() <= Qt::Key_PageDown;
    // Accepting the override makes Qt deliver the key as a normal press instead of firing a
    // shortcut. The range from Home to PageDown includes the arrow keys, so Alt+Left is kept for
    // the editor, while Ctrl+Tab is left out.
    if (((IsReturnKey(key->key()) || key->key() == Qt::Key_Tab) && !(mods & Qt::ControlModifier)) ||
        (navigation && (mods & Qt::AltModifier))) {
      event->accept();
      return true;
    }
  }
  return EditorWidget::event(event);
}

}  // namespace zuv

/*
 * Hosts a SourceEditor in a Qt widget: Qt events become engine calls, and the engine gets its
 * measuring device, scroll bars, status bar, caret, menu and dialogs from here. One of the Open
 * methods must create the engine first; without a usable one, input is left to Qt or dropped and
 * text calls do nothing. Handlers hold a HandlerScope while the engine runs, and DeleteHost puts
 * off the deletion while handlerDepth_ is above 0. The areas the engine and the caret invalidate
 * are collected in pending_, which Update repaints at once and paintEvent reduces by what it
 * paints.
 */
#include "editor/ui/editor_widget.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStyle>

#include "editor/editor_manager.h"
#include "editor/source_editor.h"
#include "editor/ui/confirm_replace_dialog.h"
#include "editor/ui/editor_accessible.h"
#include "editor/ui/editor_key_event.h"
#include "editor/ui/editor_menus.h"
#include "editor/ui/editor_open_dialog.h"
#include "editor/ui/editor_output_device.h"
#include "editor/ui/find_dialog.h"
#include "editor/ui/goto_line_dialog.h"
#include "editor/ui/replace_dialog.h"
#include "platform/qt/qt_output_device.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/qt_text.h"

namespace zuv {

namespace {

QRect ToQRect(const Rectangle& r) {
  return QRect(r.left, r.top, r.Width(), r.Height());
}

// Keys that make no input by themselves. They are kept from the engine, so pressing Ctrl on the
// way to the second key of a two-key command cannot end the pending prefix.
bool IsModifierKey(int key) {
  switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Mode_switch:
    case Qt::Key_unknown:
    case 0:
      return true;
    default:
      return false;
  }
}

// Room around a field's text, between fields and at the bar's ends.
constexpr int kFieldPadding = 8;
constexpr int kFieldSpacing = 2;
constexpr int kBarMargin = 2;

}  // namespace

// ---- status bar ----------------------------------------------------------------------

EditorStatusBar::EditorStatusBar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("editorStatusBar"));
  setAutoFillBackground(true);
}

void EditorStatusBar::AddField(EditorStatusField field, int32_t width) {
  // A field that is already there keeps its label and its first width.
  if (fields_.count(field)) return;
  auto* label = new QLabel(this);
  label->setObjectName(QStringLiteral("statusField%1").arg(static_cast<int>(field)));
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  label->setTextFormat(Qt::PlainText);
  // A width of 50 makes a label of 58 pixels; a negative width counts as 0.
  label->setFixedWidth(std::max(width, 0) + kFieldPadding);
  fields_[field] = label;
  // fields_ finds a label by its field, while order_ keeps the order of adding, which is the order
  // from left to right.
  order_.push_back(label);
  PlaceFields();
}

// Adds up margins, labels and spacing: two labels of 58 pixels give 2 + 60 + 60 + 2 = 124.
QSize EditorStatusBar::sizeHint() const {
  int width = kBarMargin;
  int height = fontMetrics().height() + 2;
  for (const QLabel* label : order_) {
    width += label->width() + kFieldSpacing;
    height = std::max(height, label->sizeHint().height());
  }
  return QSize(width + kBarMargin, height + 2);
}

// Width 0 lets the window become narrower than the fields need; PlaceFields then hides those that
// do not fit.
QSize EditorStatusBar::minimumSizeHint() const {
  return QSize(0, sizeHint().height());
}

void EditorStatusBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceFields();
}

void EditorStatusBar::PlaceFields() {
  int x = kBarMargin;
  const int h = std::max(0, height() - 2);
  for (QLabel* label : order_) {
    const int w = label->width();
    // In a bar 100 wide, a first label of 58 ends at 60 and is shown, and a second would end at
    // 120, past the limit of 98, and is hidden. x moves on for hidden labels too, so the fields
    // after one that does not fit are hidden as well.
    const bool fits = x + w <= width() - kBarMargin;
    label->setGeometry(x, 1, w, h);
    label->setVisible(fits);
    x += w + kFieldSpacing;
  }
}

void EditorStatusBar::SetField(EditorStatusField field, const QString& text) {
  auto it = fields_.find(field);
  if (it != fields_.end()) it->second->setText(text);
}

QString EditorStatusBar::Field(EditorStatusField field) const {
  auto it = fields_.find(field);
  return it == fields_.end() ? QString() : it->second->text();
}

// ---- widget --------------------------------------------------------------------------

EditorWidget::EditorWidget(QWidget* parent)
    : QWidget(parent), measureImage_(1, 1, QImage::Format_RGB32) {
  InstallEditorAccessibility();
  setObjectName(QStringLiteral("editorWidget"));
  setFocusPolicy(Qt::StrongFocus);
  // paintEvent fills each exposed rectangle itself, so Qt need not clear the background first,
  // which would flicker.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_InputMethodEnabled);
  statusBar_ = new EditorStatusBar(this);
  vertical_ = new QScrollBar(Qt::Vertical, this);
  vertical_->setObjectName(QStringLiteral("verticalScrollBar"));
  horizontal_ = new QScrollBar(Qt::Horizontal, this);
  horizontal_->setObjectName(QStringLiteral("horizontalScrollBar"));
  for (QScrollBar* bar : {vertical_, horizontal_}) {
    // A click on a scroll bar must not take the keyboard focus away from the text.
    bar->setFocusPolicy(Qt::NoFocus);
    bar->setSingleStep(1);
    bar->setRange(0, 0);
  }
  connect(vertical_, &QScrollBar::valueChanged, this,
          [this](int value) { Scrolled(EditorScrollBar::Vertical, value); });
  connect(horizontal_, &QScrollBar::valueChanged, this,
          [this](int value) { Scrolled(EditorScrollBar::Horizontal, value); });
  // The engine can ask for a device when no paint event is running, and a widget cannot be painted
  // on then. This painter on a one-pixel image stays open for the widget's life to give Device()
  // something to measure fonts with.
  measurePainter_.begin(&measureImage_);
  measureDevice_ = std::make_unique<EditorOutputDevice>(measurePainter_, Size{1, 1});
}

EditorWidget::~EditorWidget() {
  // The engine goes first: it leaves its manager and may still talk to this host.
  editor_.reset();
  menu_.reset();
  // The device uses the painter and the painter uses the image, so they are ended in that order.
  measureDevice_.reset();
  measurePainter_.end();
}

void EditorWidget::UseFixedPitchDefault(EditorManager& manager) {
  // A font the manager has already loaded is left alone; just the default is replaced by the
  // system's fixed-pitch font.
  if (manager.IsFontLoaded()) return;
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  EditorFont font = manager.DefaultFont();
  font.font.family = FromQString(fixed.family());
  // QFontInfo gives the pixel size of the font really used; QFont itself answers -1 when its size
  // was set in points.
  const int pixels = QFontInfo(fixed).pixelSize();
  if (pixels > 0) font.font.height = pixels;
  manager.SetDefaultFont(font);
}

bool EditorWidget::Attach(std::unique_ptr<SourceEditor> editor) {
  editor_ = std::move(editor);
  // The widget starts listening when the engine is complete, so what the constructor does to the
  // buffer does not arrive in BufferChanged.
  if (editor_) editor_->Buffer().AddListener(this);
  return !OpenFailed();
}

void EditorWidget::BufferChanged(const BufferChange& change) {
  if (change.wholeText) update();
  TellTextChanged(*this, toldText_);
}

bool EditorWidget::OpenEmpty(EditorManager& manager, bool hasFile) {
  UseFixedPitchDefault(manager);
  manager_ = &manager;
  // The old engine goes before the new one is built. Otherwise it would live until Attach replaced
  // it, and for that time two engines would share this host.
  editor_.reset();
  return Attach(std::make_unique<SourceEditor>(*this, *this, manager, hasFile));
}

bool EditorWidget::OpenText(EditorManager& manager, std::string_view text,
                            const std::string& title) {
  UseFixedPitchDefault(manager);
  manager_ = &manager;
  editor_.reset();
  return Attach(std::make_unique<SourceEditor>(*this, *this, manager, text, title));
}

bool EditorWidget::OpenFile(EditorManager& manager, const std::string& fileName,
                            const std::string& title, std::string_view defaultText) {
  UseFixedPitchDefault(manager);
  manager_ = &manager;
  editor_.reset();
  return Attach(
      std::make_unique<SourceEditor>(*this, *this, manager, fileName, title, defaultText));
}

// Also true before any text was opened, so callers outside need no separate test for a missing
// engine.
bool EditorWidget::OpenFailed() const {
  return !editor_ || editor_->OpenFailed();
}

// ---- what every host offers ---------------------------------------------------------

namespace {

// Offsets into the text with "\n" between lines.
int64_t NewlineOffset(const SourceBuffer& buffer, TextPosition position) {
  int64_t offset = 0;
  int32_t line = 0;
  for (SourceLineNode* node = buffer.Head(); node && line < position.line;
       node = node->Next(), ++line) {
    offset += node->Length() + 1;
  }
  return offset + std::max(position.column, 0);
}

TextPosition NewlinePosition(const SourceBuffer& buffer, int64_t offset) {
  offset = std::max<int64_t>(offset, 0);
  int32_t line = 0;
  for (SourceLineNode* node = buffer.Head(); node; node = node->Next(), ++line) {
    if (offset <= node->Length() || !node->Next()) {
      return {static_cast<int32_t>(std::min<int64_t>(offset, node->Length())), line};
    }
    offset -= node->Length() + 1;
  }
  // Reached when the buffer has no line at all, since the last line returns from inside the loop.
  return buffer.EndPosition();
}

}  // namespace

std::string EditorWidget::GetText() const {
  std::string text;
  if (!editor_) return text;
  const SourceBuffer& buffer = editor_->Buffer();
  size_t total = 0;
  for (SourceLineNode* node = buffer.Head(); node; node = node->Next())
    total += node->Text().size() + 1;
  // The first pass counts a newline for each line, one more than needed, so that the second can
  // append without growing the string.
  text.reserve(total);
  for (SourceLineNode* node = buffer.Head(); node; node = node->Next()) {
    text += node->Text();
    // Newlines stand between lines and none follows the last, which matches how the offset
    // functions above count.
    if (node->Next()) text += '\n';
  }
  return text;
}

void EditorWidget::SetText(std::string_view text) {
  if (!editor_ || editor_->OpenFailed()) return;
  HandlerScope scope(*this);
  editor_->SetText(text);
}

void EditorWidget::ReplaceTextAsUser(std::string_view text) {
  // An equal text returns before the engine is touched, so cursor, block and modified state stay
  // as they are.
  if (!editor_ || editor_->OpenFailed() || GetText() == text) return;
  HandlerScope scope(*this);
  // The program's own replacement (a "Default" button), so read-only does not stop it.
  const bool readOnly = editor_->IsReadOnly();
  editor_->SetReadOnly(false);
  // Marks everything and inserts over it, the way ReplaceSelection does, instead of using the
  // engine's SetText. The read-only state must be off by now and is put back afterwards.
  editor_->SelectRange({0, 0}, editor_->Buffer().EndPosition());
  editor_->InsertText(text);
  editor_->SetReadOnly(readOnly);
}

void EditorWidget::SetSyntaxHighlighting(bool on) {
  // The engine call is a toggle, so the states are compared first; without that, switching
  // highlighting on twice would switch it off.
  if (editor_ && editor_->IsColouring() != on) editor_->ToggleSyntaxHighlighting();
}

bool EditorWidget::IsSyntaxHighlighting() const {
  return editor_ && editor_->IsColouring();
}

void EditorWidget::ToggleSyntaxHighlighting() {
  if (editor_) editor_->ToggleSyntaxHighlighting();
}

void EditorWidget::SetReadOnly(bool on) {
  if (editor_) editor_->SetReadOnly(on);
}

bool EditorWidget::IsReadOnly() const {
  return editor_ && editor_->IsReadOnly();
}

Link EditorWidget::SetClosedLink(Link link) {
  // The old link is returned so that a caller can put it back. Without an engine the new link is
  // dropped and an empty one returned.
  Link previous = GetClosedLink();
  if (editor_) editor_->SetClosedLink(std::move(link));
  return previous;
}

Link EditorWidget::GetClosedLink() const {
  return editor_ ? editor_->GetClosedLink() : Link();
}

Link EditorWidget::SetQueryLink(Link link) {
  Link previous = GetQueryLink();
  if (editor_) editor_->SetQueryLink(std::move(link));
  return previous;
}

Link EditorWidget::GetQueryLink() const {
  return editor_ ? editor_->GetQueryLink() : Link();
}

bool EditorWidget::HasQueryLink() const {
  return editor_ && editor_->GetQueryLink().IsSet();
}

void EditorWidget::SetTypeHook(std::function<bool(std::string_view)> hook) {
  // The hook is kept in the engine's scanner, so it can be set only after a text was opened, and
  // opening another one replaces the scanner that holds it.
  if (!editor_) return;
  editor_->Scanner().SetTypeHook(std::move(hook));
  // Every line is coloured with the words the hook now knows, as it is shown.
  editor_->Scanner().ColourOnDemand();
  editor_->Display().InvalidateText();
}

std::function<bool(std::string_view)> EditorWidget::GetTypeHook() const {
  return editor_ ? editor_->Scanner().GetTypeHook() : nullptr;
}

EditorSelection EditorWidget::GetSelection() const {
  if (!editor_) return {};
  const SourceBuffer& buffer = editor_->Buffer();
  if (editor_->IsBlockMarked()) {
    return {NewlineOffset(buffer, editor_->BlockBegin()),
            NewlineOffset(buffer, editor_->BlockEnd())};
  }
  // Without a marked block, the selection is empty and both ends are the cursor.
  const int64_t at = NewlineOffset(buffer, editor_->Cursor().Position());
  return {at, at};
}

int64_t EditorWidget::GetCursorOffset() const {
  return editor_ ? NewlineOffset(editor_->Buffer(), editor_->Cursor().Position()) : 0;
}

EditorSelection EditorWidget::SelectRange(EditorSelection selection) {
  // Taken before the block changes, so that a caller can restore it with a second call.
  const EditorSelection previous = GetSelection();
  if (!editor_ || editor_->OpenFailed()) return previous;
  HandlerScope scope(*this);
  const SourceBuffer& buffer = editor_->Buffer();
  editor_->SelectRange(NewlinePosition(buffer, selection.begin),
                       NewlinePosition(buffer, selection.end));
  return previous;
}

void EditorWidget::ReplaceSelection(std::string_view text) {
  if (!editor_ || editor_->OpenFailed()) return;
  HandlerScope scope(*this);
  editor_->InsertText(text);
}

std::string EditorWidget::WordAtCursor() const {
  return editor_ ? editor_->WordAtCursor() : std::string();
}

bool EditorWidget::QueryClose() {
  // Without a usable engine there is no text to ask about, so the host's default decides.
  if (!editor_ || editor_->OpenFailed()) return DefaultCloseRequest();
  return editor_->QueryClose();
}

bool EditorWidget::Close() {
  if (!editor_ || editor_->OpenFailed()) return DefaultCloseRequest();
  return editor_->Close();
}

std::unique_ptr<EditorMenuBar> EditorWidget::CreateMenu() {
  return nullptr;
}

EditorMenuBar* EditorWidget::Menu() {
  // The menu is built at the first request. A host whose CreateMenu gives null is asked again at
  // each call, as nothing is kept for it.
  if (!menu_) {
    menu_ = CreateMenu();
    if (!menu_) return nullptr;
    // Kept in a member because MouseDown needs the answer to choose between showing the popup and
    // passing the click on.
    popupMenu_ = menu_->IsPopup();
    menu_->Bar().SetSelectHandler([this](uint16_t id) { ExecuteMenuItem(id); });
    // Item states are brought up to date when a popup of the bar is activated, so they need not
    // follow each edit.
    menu_->Bar().SetActivateHandler([this](uint16_t) {
      if (editor_ && !editor_->OpenFailed() && menu_) editor_->UpdateMenuState(*menu_);
    });
  }
  return menu_.get();
}

EditorMenu* EditorWidget::GetMenu() {
  return Menu();
}

void EditorWidget::DeleteMenu() {
  menu_.reset();
}

void EditorWidget::RefreshMenuStates() {
  if (menu_ && editor_ && !editor_->OpenFailed()) editor_->FillMenuState(*menu_);
}

bool EditorWidget::ExecuteMenuItem(uint16_t id) {
  if (!editor_ || editor_->OpenFailed()) return false;
  HandlerScope scope(*this);
  const bool handled = editor_->ExecuteMenuCommand(id);
  // The command may even have closed the editor. These members can still be used, because
  // DeleteHost does not delete the widget while a handler runs.
  RefreshMenuStates();
  return handled;
}

void EditorWidget::ShowPopupMenu(QPoint position) {
  EditorMenuBar* menu = Menu();
  if (!menu || !menu->PopupMenu()) return;
  RefreshMenuStates();
  // exec runs an event loop of its own until the menu closes, so the states have to be right
  // before it.
  menu->PopupMenu()->exec(mapToGlobal(position));
}

// ---- EditorHostWindow ----------------------------------------------------------------

OutputDevice& EditorWidget::Device() {
  return *measureDevice_;
}

void EditorWidget::SetTitle(const std::string& title) {
  title_ = title;
  setWindowTitle(ToQString(title));
}

void EditorWidget::SetTextPointer() {
  setCursor(Qt::IBeamCursor);
}

int32_t EditorWidget::StatusBarHeight() const {
  return statusBar_->sizeHint().height();
}

void EditorWidget::AddStatusField(EditorStatusField field, int32_t width) {
  statusBar_->AddField(field, width);
}

void EditorWidget::SetStatusField(EditorStatusField field, const std::string& text) {
  statusBar_->SetField(field, ToQString(text));
}

int32_t EditorWidget::ScrollBarExtent() const {
  return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

void EditorWidget::PlaceControls(const Rectangle& statusBar, const Rectangle& horizontalBar,
                                 const Rectangle& verticalBar) {
  statusBar_->setGeometry(ToQRect(statusBar));
  horizontal_->setGeometry(ToQRect(horizontalBar));
  vertical_->setGeometry(ToQRect(verticalBar));
  statusBar_->show();
  horizontal_->show();
  vertical_->show();
}

void EditorWidget::SetScrollRange(EditorScrollBar bar, int32_t minimum, int32_t maximum) {
  // setRange can move the thumb and emit valueChanged. The flag keeps Scrolled from taking that
  // for the user's scrolling and calling back into the engine.
  settingScrollBar_ = true;
  (bar == EditorScrollBar::Vertical ? vertical_ : horizontal_)->setRange(minimum, maximum);
  settingScrollBar_ = false;
}

void EditorWidget::SetScrollPage(EditorScrollBar bar, int32_t page) {
  (bar == EditorScrollBar::Vertical ? vertical_ : horizontal_)->setPageStep(std::max(page, 1));
}

void EditorWidget::SetScrollThumb(EditorScrollBar bar, int32_t position) {
  // Guarded like the range: the engine sets this position itself and must not be told of it as a
  // scroll.
  settingScrollBar_ = true;
  (bar == EditorScrollBar::Vertical ? vertical_ : horizontal_)->setValue(position);
  settingScrollBar_ = false;
}

void EditorWidget::Scrolled(EditorScrollBar bar, int value) {
  if (settingScrollBar_ || !editor_ || editor_->OpenFailed()) return;
  HandlerScope scope(*this);
  if (bar == EditorScrollBar::Vertical)
    editor_->VerticalScrolled(value);
  else
    editor_->HorizontalScrolled(value);
}

QRect EditorWidget::CaretRect() const {
  // Width 0 asks for the system's caret width.
  const int w = caretSize_.width > 0 ? caretSize_.width : 2;
  // At least one pixel high, so that a caret without a size still has an area to invalidate.
  return QRect(caret_.x, caret_.y, w, std::max(caretSize_.height, 1));
}

void EditorWidget::InvalidateCaret() {
  // Recorded as well as passed to update(), because Update repaints at once just what pending_
  // holds.
  pending_ += CaretRect();
  update(CaretRect());
}

void EditorWidget::SetCaretSize(Size size) {
  // Invalidated with the old size here and with the new one below, so a shrinking caret leaves no
  // pixels behind.
  if (caretShown_) InvalidateCaret();
  caretSize_ = size;
  if (caretShown_) InvalidateCaret();
}

void EditorWidget::MoveCaret(Point position) {
  // Without a move there is neither a repaint nor a message to the screen reader.
  if (position == caret_) return;
  // Both the old and the new place need painting: one to remove the caret, the other to draw it.
  if (caretShown_) InvalidateCaret();
  caret_ = position;
  if (caretShown_) InvalidateCaret();
  TellCursorMoved(*this, toldCursor_);
}

void EditorWidget::ShowCaret(bool visible) {
  if (visible == caretShown_) return;
  caretShown_ = visible;
  // Needed for showing and hiding alike: paintEvent draws the caret over the text or leaves it
  // out, depending on the flag.
  InvalidateCaret();
}

void EditorWidget::Invalidate(const Rectangle& rect) {
  if (rect.IsEmpty()) return;
  pending_ += ToQRect(rect);
  update(ToQRect(rect));
}

void EditorWidget::ScrollContents(const Rectangle& area, int32_t dx, int32_t dy) {
  if (area.IsEmpty()) return;
  const QRect r = ToQRect(area);
  // What waits for painting inside the area moves with it; the uncovered part joins it.
  const QRegion inside = pending_.intersected(r);
  pending_ = pending_.subtracted(r) + inside.translated(dx, dy).intersected(r) +
             (QRegion(r) - QRegion(r.translated(dx, dy)));
  scroll(dx, dy, r);
  // The caret's pixels moved with the text: paint both places again.
  if (caretShown_) {
    InvalidateCaret();
    pending_ += CaretRect().translated(dx, dy);
    update(CaretRect().translated(dx, dy));
  }
}

void EditorWidget::Update() {
  // Only what is invalid: repaint() alone would paint the whole window.
  if (isVisible() && !pending_.isEmpty()) repaint(pending_);
}

void EditorWidget::Beep() {
  ++beeps_;
  QApplication::beep();
}

// ---- EditorView ----------------------------------------------------------------------

void EditorWidget::DefaultKeyInput(int32_t keyCode, int32_t character) {
  (void)keyCode;
  (void)character;
  // The key goes on to the parent (menus, dialogs, the window).
  if (currentKey_) currentKey_->ignore();
}

void EditorWidget::DeleteHost() {
  hide();
  if (handlerDepth_ > 0) {
    // Inside one of the widget's own handlers: the engine still runs, so it leaves its
    // manager now and the widget goes from the event loop.
    if (editor_) editor_->Unregister();
    PostQObjectDeletion(this);
    return;
  }
  // No handler of the widget is running, so it can go at once. The caller must not use it after
  // this call.
  delete this;
}

void EditorWidget::OpenEditorWindow(EditorHostKind kind, bool askForFile) {
  (void)kind;
  (void)askForFile;
}

std::optional<EditorFont> EditorWidget::RunFontDialog(const EditorFont& initial) {
  // The manager works at ten times the font's pixel height.
  Font shown = initial.font;
  // A height of 130 is shown as 13 pixels, and one below 10 as 1; the chosen size is multiplied by
  // 10 again below.
  shown.height = std::max(initial.font.height / 10, 1);
  QFontDialog dialog(QtOutputDevice::ToQFont(shown), this);
  dialog.setObjectName(QStringLiteral("editorFontDialog"));
  dialog.setOption(QFontDialog::MonospacedFonts, true);
  dialog.setOption(QFontDialog::DontUseNativeDialog, true);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QFont chosen = dialog.selectedFont();
  // Starting from the initial font keeps the fields that are not set from the dialog.
  EditorFont result = initial;
  result.font.family = FromQString(chosen.family());
  result.font.height = QFontInfo(chosen).pixelSize() * 10;
  result.font.italic = chosen.italic();
  result.font.underline = chosen.underline();
  result.weight = static_cast<int32_t>(chosen.weight());
  // The drawing font knows two weights here: 700 becomes bold and 500 normal, while result.weight
  // keeps the exact number.
  result.font.weight = result.weight >= 600 ? FontWeight::Bold : FontWeight::Normal;
  return result;
}

int EditorWidget::RunFindDialog(SearchOptions& options, std::string& searchText) {
  FindDialog dialog(this, options, manager_->WindowServices());
  const int end = dialog.exec();
  // After any other end, the caller's search text stays as it was.
  if (end == kSearchOk) searchText = dialog.SearchText();
  return end;
}

int EditorWidget::RunReplaceDialog(SearchOptions& options, std::string& searchText,
                                   std::string& replacement) {
  ReplaceDialog dialog(this, options, manager_->WindowServices());
  const int end = dialog.exec();
  // Both ends that lead to a replacement bring the two texts back; otherwise the caller's strings
  // are left alone.
  if (end == kSearchOk || end == kSearchReplaceAll) {
    searchText = dialog.SearchText();
    replacement = dialog.Replacement();
  }
  return end;
}

int EditorWidget::RunConfirmReplaceDialog(const std::string& question, bool& confirm) {
  ConfirmReplaceDialog dialog(this, question, confirm);
  const int end = dialog.exec();
  // Yes and no carry the dialog's setting back; any other end leaves the caller's flag unchanged.
  if (end == kConfirmYes || end == kConfirmNo) confirm = dialog.Confirm();
  return end;
}

std::optional<EditorOpenChoice> EditorWidget::RunOpenDialog() {
  EditorOpenDialog dialog(this, manager_->WindowServices());
  return dialog.Run();
}

std::optional<int32_t> EditorWidget::RunGotoLineDialog(int32_t highestLine) {
  GotoLineDialog dialog(this, highestLine, manager_->WindowServices());
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.GetLine();
}

// ---- events --------------------------------------------------------------------------

bool EditorWidget::event(QEvent* event) {
  // Qt sends this before it looks for a matching shortcut. Once accepted, the key arrives as a
  // normal key press. The pending prefix is passed along so that the second key of a two-key
  // command is claimed too.
  if (event->type() == QEvent::ShortcutOverride && editor_ && !editor_->OpenFailed()) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (!IsModifierKey(key->key()) && EditorHandlesKey(*key, editor_->PendingPrefix())) {
      event->accept();
      return true;
    }
  }
  return QWidget::event(event);
}

void EditorWidget::paintEvent(QPaintEvent* event) {
  // Taken out before painting starts, so anything invalidated during the painting stays pending
  // for the next round.
  pending_ -= event->region();
  QPainter painter(this);
  const QRect area = rect();
  EditorOutputDevice device(painter, {area.width(), area.height()});
  for (const QRect& r : event->region()) {
    painter.fillRect(r, Qt::white);
    if (editor_ && !editor_->OpenFailed())
      editor_->Paint(device, Rectangle(r.left(), r.top(), r.right(), r.bottom()));
  }
  // A clip left by the engine's drawing could cut the caret off, so it is lifted first.
  painter.setClipping(false);
  // Drawn last, because the background and the text would cover it.
  if (caretShown_ && event->region().intersects(CaretRect()))
    painter.fillRect(CaretRect(), Qt::black);
}

void EditorWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (!editor_ || editor_->OpenFailed()) return;
  HandlerScope scope(*this);
  editor_->Display().Layout();
}

void EditorWidget::keyPressEvent(QKeyEvent* event) {
  if (!editor_ || editor_->OpenFailed() || IsModifierKey(event->key())) {
    QWidget::keyPressEvent(event);
    return;
  }
  HandlerScope scope(*this);
  const EditorKeyEvent key = ToEditorKeyEvent(*event);
  // Accepted in advance; when the engine has no use for the key, DefaultKeyInput reaches the event
  // through currentKey_ and ignores it again, so that it goes on to the parent.
  event->accept();
  // Saved and put back, not just cleared, so that a key press handled inside KeyInput leaves the
  // outer event in place. Afterwards currentKey_ no longer points to an event that is about to
  // end.
  QKeyEvent* outer = currentKey_;
  currentKey_ = event;
  editor_->KeyInput(key.code, key.character);
  currentKey_ = outer;
}

namespace {

EditorMouseEvent ToEditorMouse(const QMouseEvent& event, int32_t clicks) {
  EditorMouseEvent out;
  const QPoint p = event.position().toPoint();
  out.position = {p.x(), p.y()};
  switch (event.button()) {
    case Qt::RightButton:
      out.button = EditorMouseButton::Right;
      break;
    case Qt::MiddleButton:
      out.button = EditorMouseButton::Middle;
      break;
    // Qt reports no button for a mouse move, so a move comes out as Left; its click count of 0
    // tells it from a press.
    default:
      out.button = EditorMouseButton::Left;
      break;
  }
  out.clicks = clicks;
  out.shift = event.modifiers() & Qt::ShiftModifier;
  return out;
}

}  // namespace

void EditorWidget::MouseDown(QMouseEvent* event, int32_t clicks) {
  setFocus(Qt::MouseFocusReason);
  if (!editor_ || editor_->OpenFailed()) return;
  HandlerScope scope(*this);
  const EditorMouseEvent mouse = ToEditorMouse(*event, clicks);
  // A press in the corner box neither opens the menu nor reaches the engine.
  if (editor_->Display().IsInCornerBox(mouse.position)) return;
  // The menu decides on first use whether it is a popup.
  if (mouse.button == EditorMouseButton::Right) Menu();
  if (popupMenu_ && mouse.button == EditorMouseButton::Right) {
    ShowPopupMenu(event->position().toPoint());
    return;
  }
  // A right press arrives here as well when the menu is a bar or the host has none.
  editor_->MouseButtonDown(mouse);
}

void EditorWidget::mousePressEvent(QMouseEvent* event) {
  MouseDown(event, 1);
}

// Qt sends an ordinary press before the double click, so the engine sees a press with 1 click and
// then one with 2.
void EditorWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  MouseDown(event, 2);
}

void EditorWidget::mouseMoveEvent(QMouseEvent* event) {
  if (!editor_ || editor_->OpenFailed()) return;
  HandlerScope scope(*this);
  editor_->MouseMove(ToEditorMouse(*event, 0));
}

void EditorWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (!editor_ || editor_->OpenFailed()) return;
  HandlerScope scope(*this);
  editor_->MouseButtonUp(ToEditorMouse(*event, 1));
}

// Answering false keeps Tab and Shift+Tab in the editor: QWidget would otherwise move the focus,
// and the keys would not reach keyPressEvent.
bool EditorWidget::focusNextPrevChild(bool next) {
  (void)next;
  return false;
}

}  // namespace zuv

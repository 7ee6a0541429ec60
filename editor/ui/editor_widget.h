#pragma once
// The Qt host of one source editor: the text area painted through the engine, the two
// scroll bars, the status bar with its four fields and the caret, all placed where the
// engine's layout puts them. The editor windows and the embedded control build on it.
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/buffer_listener.h"
#include "editor/editor_host_window.h"
#include "editor/editor_view.h"
#include "platform/link.h"
#include "platform/services.h"

class QLabel;
class QKeyEvent;
class QScrollBar;

namespace zuv {

class EditorManager;
class EditorMenuBar;
class QtOutputDevice;
class SourceEditor;

// A marked block as two byte offsets, begin first, into the text with "\n" between lines;
// the cursor's offset twice when no block is marked.
struct EditorSelection {
  int64_t begin = 0;
  int64_t end = 0;
  friend bool operator==(const EditorSelection&, const EditorSelection&) = default;
};

// The status bar: fields added left to right with their widths.
class EditorStatusBar : public QWidget {
 public:
  explicit EditorStatusBar(QWidget* parent);
  void AddField(EditorStatusField field, int32_t width);
  void SetField(EditorStatusField field, const QString& text);
  QString Field(EditorStatusField field) const;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  // The fields stand side by side at their widths; one that does not fit whole is hidden,
  // so that no field draws over another.
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PlaceFields();

  std::map<EditorStatusField, QLabel*> fields_;
  std::vector<QLabel*> order_;
};

class EditorWidget : public QWidget,
                     public EditorHostWindow,
                     public EditorView,
                     public PlatformWindow,
                     private BufferListener {
 public:
  explicit EditorWidget(QWidget* parent = nullptr);
  ~EditorWidget() override;

  // The engine on an empty text, a given text or a file (see SourceEditor's constructors).
  // False when the engine could not open its text; the host is then to be deleted.
  bool OpenEmpty(EditorManager& manager, bool hasFile);
  bool OpenText(EditorManager& manager, std::string_view text, const std::string& title);
  bool OpenFile(EditorManager& manager, const std::string& fileName, const std::string& title,
                std::string_view defaultText);
  bool OpenFailed() const;
  SourceEditor* Editor() { return editor_.get(); }

  // What the widget shows, for its hosts and tests.
  QString StatusText(EditorStatusField field) const { return statusBar_->Field(field); }
  QScrollBar* VerticalScrollBar() const { return vertical_; }
  QScrollBar* HorizontalScrollBar() const { return horizontal_; }
  EditorStatusBar* StatusBar() const { return statusBar_; }
  bool IsCaretShown() const { return caretShown_; }
  QRect CaretRect() const;
  int BeepCount() const { return beeps_; }

  // The platform's fixed-pitch font as the manager's default, unless its font is loaded.
  static void UseFixedPitchDefault(EditorManager& manager);

  // ---- what every host offers of its editor
  // The whole text with "\n" between lines, byte for byte; a new text (the cursor at its
  // start, nothing marked).
  std::string GetText() const;
  void SetText(std::string_view text);
  // Replaces the text as an edit would (the text counts as changed), read-only or not.
  void ReplaceTextAsUser(std::string_view text);
  void SetSyntaxHighlighting(bool on);
  bool IsSyntaxHighlighting() const;
  void ToggleSyntaxHighlighting();
  // Every editing command does nothing; the text can still be read and selected.
  void SetReadOnly(bool on);
  bool IsReadOnly() const;
  // Called with a std::string* of the text when the editor closes (null when unchanged).
  Link SetClosedLink(Link link);
  Link GetClosedLink() const;
  // Called with a std::string* of the word at the cursor (F11, or the right button where
  // the host shows no popup); an empty Link resets it. Both answer the previous Link.
  Link SetQueryLink(Link link);
  Link GetQueryLink() const;
  bool HasQueryLink() const;
  // Whether a word is a user type, for the colouring.
  void SetTypeHook(std::function<bool(std::string_view)> hook);
  std::function<bool(std::string_view)> GetTypeHook() const;
  EditorSelection GetSelection() const;
  // The cursor's byte offset in that text.
  int64_t GetCursorOffset() const;
  // Marks the range (the cursor on its first offset); answers the previous selection.
  EditorSelection SelectRange(EditorSelection selection);
  // Deletes the marked block and inserts the text at the cursor.
  void ReplaceSelection(std::string_view text);
  // The word at the cursor, empty when none.
  std::string WordAtCursor() const;
  // The engine's close with its question (Yes, No, Cancel) and without it.
  bool QueryClose();
  bool Close();
  // The host's menu: a popup shown at the pointer on the right button, or a menu bar.
  EditorMenuBar* Menu();
  void SetPopupMenuFlag(bool popup) { popupMenu_ = popup; }
  bool IsPopupMenu() const { return popupMenu_; }
  void DeleteMenu();
  // Runs a menu item: what the host does itself, else the engine's command.
  virtual bool ExecuteMenuItem(uint16_t id);

  // ---- EditorHostWindow
  OutputDevice& Device() override;
  Size GetOutputSize() const override { return {width(), height()}; }
  PlatformWindow* AsPlatformWindow() override { return this; }
  void SetTitle(const std::string& title) override;
  std::string GetTitle() const override { return title_; }
  void SetTextPointer() override;
  int32_t StatusBarHeight() const override;
  void AddStatusField(EditorStatusField field, int32_t width) override;
  void SetStatusField(EditorStatusField field, const std::string& text) override;
  int32_t ScrollBarExtent() const override;
  void PlaceControls(const Rectangle& statusBar, const Rectangle& horizontalBar,
                     const Rectangle& verticalBar) override;
  void SetScrollRange(EditorScrollBar bar, int32_t minimum, int32_t maximum) override;
  void SetScrollPage(EditorScrollBar bar, int32_t page) override;
  void SetScrollThumb(EditorScrollBar bar, int32_t position) override;
  void SetCaretSize(Size size) override;
  void MoveCaret(Point position) override;
  void ShowCaret(bool visible) override;
  void Invalidate(const Rectangle& rect) override;
  void ScrollContents(const Rectangle& area, int32_t dx, int32_t dy) override;
  void Update() override;
  void Beep() override;
  void CaptureMouse(bool capture) override { (void)capture; }  // Qt grabs while a button is held

  // ---- EditorView: the defaults of a host without a menu
  EditorMenu* GetMenu() override;
  bool DefaultCloseRequest() override { return true; }
  void SetModified(bool modified) override { (void)modified; }
  void DefaultKeyInput(int32_t keyCode, int32_t character) override;
  void DefaultMouseMove(const EditorMouseEvent& event) override { (void)event; }
  PlatformWindow* GetDialogParent() override { return this; }
  void DeleteHost() override;
  void OpenEditorWindow(EditorHostKind kind, bool askForFile) override;
  void ExitApplication() override {}
  void ArrangeWindows(WindowArrangement arrangement) override { (void)arrangement; }
  void CloseAllWindows() override {}
  void ShowAboutBox(EditorManager& manager) override { (void)manager; }
  std::optional<EditorFont> RunFontDialog(const EditorFont& initial) override;
  int RunFindDialog(SearchOptions& options, std::string& searchText) override;
  int RunReplaceDialog(SearchOptions& options, std::string& searchText,
                       std::string& replacement) override;
  int RunConfirmReplaceDialog(const std::string& question, bool& confirm) override;
  std::optional<EditorOpenChoice> RunOpenDialog() override;
  std::optional<int32_t> RunGotoLineDialog(int32_t highestLine) override;

  // ---- PlatformWindow
  void EnableInput(bool enable) override { setEnabled(enable); }
  bool IsInputEnabled() const override { return isEnabled(); }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // Tab is the editor's key, not a move to the next control.
  bool focusNextPrevChild(bool next) override;

  // Attaches a new engine; false when it failed to open.
  bool Attach(std::unique_ptr<SourceEditor> editor);
  // The host's menu, made on first use; none by default.
  virtual std::unique_ptr<EditorMenuBar> CreateMenu();
  // The menu's items as the engine sets them, now (no popup is opening).
  void RefreshMenuStates();
  // Shows the popup menu at a point of the widget.
  void ShowPopupMenu(QPoint position);
  // Counts the widget's own handlers on the stack: a deletion asked inside one is posted.
  struct HandlerScope {
    explicit HandlerScope(EditorWidget& w) : widget(w) { ++widget.handlerDepth_; }
    ~HandlerScope() { --widget.handlerDepth_; }
    EditorWidget& widget;
  };

 private:
  // A whole new text repaints the widget; the engine repaints what edits change.
  void BufferChanged(const BufferChange& change) override;
  void MouseDown(QMouseEvent* event, int32_t clicks);
  void Scrolled(EditorScrollBar bar, int value);
  void InvalidateCaret();

  // The manager of the last open, whose services the widget's dialogs use.
  EditorManager* manager_ = nullptr;
  std::unique_ptr<SourceEditor> editor_;
  std::unique_ptr<EditorMenuBar> menu_;
  bool popupMenu_ = false;
  std::string title_;
  EditorStatusBar* statusBar_ = nullptr;
  QScrollBar* vertical_ = nullptr;
  QScrollBar* horizontal_ = nullptr;
  // Measuring outside painting goes through a device on a small image.
  QImage measureImage_;
  QPainter measurePainter_;
  std::unique_ptr<QtOutputDevice> measureDevice_;
  // The invalid parts not painted yet, so that Update paints only those.
  QRegion pending_;
  Point caret_;
  Size caretSize_{2, 16};
  bool caretShown_ = false;
  bool settingScrollBar_ = false;
  QKeyEvent* currentKey_ = nullptr;
  int handlerDepth_ = 0;
  int beeps_ = 0;
  // What a screen reader was last told of the text and the cursor.
  QString toldText_;
  int toldCursor_ = -1;
};

}  // namespace zuv

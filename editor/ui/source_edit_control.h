#pragma once
// The source editor embedded in dialogs and document windows: a whole editing engine in
// a control, with its modified flag and the Link called when the flag is set. Texts go in
// and out with "\n" between lines, byte for byte and without a length cap. Inside a dialog
// the control keeps Return, keypad Enter, Tab and Alt with the navigation keys for the
// editor; Ctrl+Return and Ctrl+Tab go to the dialog as Return and Tab.
#include <cstdint>
#include <string>
#include <string_view>

#include "editor/ui/editor_widget.h"
#include "platform/link.h"

namespace zuv {

class EditorManager;

class SourceEditControl : public EditorWidget {
  Q_OBJECT

 public:
  // Style bit that makes the text read-only.
  static constexpr uint16_t kReadOnlyStyle = 0x80;

  // The control of a dialog layout.
  explicit SourceEditControl(QWidget* parent = nullptr);
  // The control of a window, with a style (the class window passes 0x3081, the query
  // window 1).
  SourceEditControl(QWidget* parent, uint16_t style);
  static SourceEditControl* ConstructWithStyle(QWidget* parent, uint16_t style);
  ~SourceEditControl() override;

  // Replaces the whole text: the owner's new baseline, so the modified flag is cleared and
  // the modify Link is not called.
  void SetText(std::string_view text);
  using EditorWidget::GetText;

  bool IsModified() const { return modified_; }
  // True calls the modify Link (sender: this control); false clears the engine's change
  // state as well.
  void SetModified(bool modified) override;
  // Called when the text becomes modified; answers the previous Link.
  Link SetModifyLink(Link link) { return ChangeLink(modifyLink_, std::move(link)); }

  bool HasSyntaxHighlighting() const { return IsSyntaxHighlighting(); }

  // A control of a dialog grows with its dialog; it never gets less than a few lines of
  // some words with its status line and scroll bars.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // ---- EditorView
  bool IsEmbeddedControl() const override { return true; }
  bool DefaultCloseRequest() override { return true; }
  PlatformWindow* GetDialogParent() override;
  // The control belongs to its dialog or window: the manager's close only lets the
  // engine leave it.
  void DeleteHost() override;

 protected:
  std::unique_ptr<EditorMenuBar> CreateMenu() override;
  bool event(QEvent* event) override;

 private:
  void Open(uint16_t style);
  QSize TextArea(int columns, int lines) const;

  bool modified_ = false;
  Link modifyLink_;
};

// The manager of the embedded controls and editor buttons inside a widget (the main
// window, whose dialogs are its children): the application hands its own. Null takes it
// away.
void SetEmbeddedEditorManager(QWidget& owner, EditorManager* manager);
// The manager the widget or one it lies in carries, else null.
EditorManager* CarriedEditorManager(const QWidget* widget);
// The manager of a control or button made with the parent: the one carried, or one of
// their own where nothing carries one (dialogs shown on their own).
EditorManager& EmbeddedEditorManager(const QWidget* parent);

}  // namespace zuv

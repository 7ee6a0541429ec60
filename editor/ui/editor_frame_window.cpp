#include "editor/ui/editor_frame_window.h"

#include <QCloseEvent>

#include "editor/source_editor.h"
#include "editor/ui/editor_menus.h"

namespace zuv {

EditorFrameWindow::EditorFrameWindow(QWidget* parent, EditorManager& manager, uint16_t style)
    : EditorWidget(parent) {
  Opened(OpenEmpty(manager, false), style);
}

EditorFrameWindow::EditorFrameWindow(QWidget* parent, EditorManager& manager, std::string_view text,
                                     const std::string& title, uint16_t style)
    : EditorWidget(parent) {
  Opened(OpenText(manager, text, title), style);
}

EditorFrameWindow::EditorFrameWindow(QWidget* parent, EditorManager& manager,
                                     const std::string& fileName, const std::string& title,
                                     std::string_view defaultText, uint16_t style)
    : EditorWidget(parent) {
  Opened(OpenFile(manager, fileName, title, defaultText), style | kFileStyle);
}

EditorFrameWindow::~EditorFrameWindow() = default;

void EditorFrameWindow::Opened(bool ok, uint16_t style) {
  (void)style;  // the window system's frame decorations
  setObjectName(QStringLiteral("editorFrameWindow"));
  setWindowFlag(Qt::Window);
  setAttribute(Qt::WA_DeleteOnClose, false);
  if (ok) Editor()->SetHostKind(EditorHostKind::FrameWindow);
}

std::unique_ptr<EditorMenuBar> EditorFrameWindow::CreateMenu() {
  // Never the application's main window here: the popup menu.
  return std::make_unique<EditorMenuBar>(true);
}

void EditorFrameWindow::DeleteSelf() {
  if (deleting_) return;
  deleting_ = true;
  hide();
  // Gone from the manager now; the widget when control is back in the event loop.
  if (Editor()) Editor()->Unregister();
  deleteLater();
}

bool EditorFrameWindow::CloseRequest() {
  if (deleting_) return true;
  const bool agreed = QueryClose();
  if (agreed) DeleteSelf();
  return agreed;
}

bool EditorFrameWindow::Close() {
  if (deleting_) return true;
  const bool agreed = EditorWidget::Close();
  if (agreed) DeleteSelf();
  return agreed;
}

void EditorFrameWindow::DeleteHost() {
  DeleteSelf();
}

void EditorFrameWindow::closeEvent(QCloseEvent* event) {
  // The window deletes itself when granted; the close event itself changes nothing.
  event->ignore();
  CloseRequest();
}

}  // namespace zuv

/*
 * Opens one editor window from a button and brings its text back. A click hands the control's text
 * and settings to a new EditorFrameWindow, then disables the control and swaps the caption. The
 * window normally reports back through its closed Link, which reaches EditorClosed with the
 * changed text or null. If it is destroyed without that, its destroyed signal reaches WindowGone,
 * which restores caption and control but has no text to bring. Both ways clear window_, so the
 * next click opens a new window.
 */
#include "editor/ui/editor_button.h"

#include <QApplication>

#include "editor/ui/editor_frame_window.h"
#include "editor/ui/source_edit_control.h"

namespace zuv {

EditorButton::EditorButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent), manager_(&EmbeddedEditorManager(parent)) {
  setAutoDefault(false);
  connect(this, &QPushButton::clicked, this, [this] { Click(); });
}

EditorButton::~EditorButton() {
  // Disconnected before the delete, or the destroyed signal would run WindowGone on a button that
  // is itself being destroyed.
  if (EditorFrameWindow* window = window_.data()) {
    QObject::disconnect(window, nullptr, this, nullptr);
    window_ = nullptr;
    delete window;
  }
}

void EditorButton::Click() {
  if (EditorFrameWindow* window = window_.data()) {
    // Closes without asking; a changed text comes back through the closed Link.
    window->Close();
    return;
  }
  if (!control_) {
    ++beeps_;
    QApplication::beep();
    return;
  }
  SourceEditControl* control = control_.data();
  // The control's window is the parent: a modal dialog leaves its own windows usable.
  auto* window =
      new EditorFrameWindow(control->window(), *manager_, control->GetText(), title_, kWindowStyle);
  // Tested before the caption or the control changes, so a failed opening leaves both as they
  // were.
  if (window->OpenFailed()) {
    delete window;
    return;
  }
  window_ = window;
  window->SetClosedLink(Link([this](void* text) -> long {
    EditorClosed(static_cast<const std::string*>(text));
    return 0;
  }));
  connect(window, &QObject::destroyed, this, [this] { WindowGone(); });
  savedCaption_ = text();
  setText(QString::fromLatin1(kOpenCaption));
  control->setEnabled(false);
  // A window is not disabled with the control it belongs to.
  window->setEnabled(true);
  window->SetSyntaxHighlighting(control->IsSyntaxHighlighting());
  window->SetTypeHook(control->GetTypeHook());
  window->SetQueryLink(control->GetQueryLink());
  window->SetReadOnly(control->IsReadOnly());
  window->showMaximized();
}

void EditorButton::OpenEditor() {
  if (EditorFrameWindow* window = window_.data()) {
    window->raise();
    window->activateWindow();
    return;
  }
  Click();
}

bool EditorButton::CloseEditor() {
  EditorFrameWindow* window = window_.data();
  if (!window) return true;
  return window->CloseRequest();
}

void EditorButton::EditorClosed(const std::string* text) {
  // The closed window may be destroyed later than this call. Still connected, its destroyed signal
  // would make WindowGone forget a window opened in the meantime.
  if (EditorFrameWindow* window = window_.data())
    QObject::disconnect(window, nullptr, this, nullptr);
  window_ = nullptr;
  setText(savedCaption_);
  SourceEditControl* control = control_.data();
  if (!control) return;
  control->setEnabled(true);
  if (text) {
    control->SetText(*text);
    control->SetModified(true);
  }
}

void EditorButton::WindowGone() {
  window_ = nullptr;
  setText(savedCaption_);
  if (control_) control_->setEnabled(true);
}

}  // namespace zuv

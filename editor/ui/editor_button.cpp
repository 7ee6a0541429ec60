#include "editor/ui/editor_button.h"

#include <QCloseEvent>
#include <QDialog>
#include <QVBoxLayout>

#include "editor/ui/source_edit_control.h"
#include "platform/qt/qt_text.h"

namespace zuv {

class EditorButton::EditorWindow : public QDialog {
 public:
  EditorWindow(EditorButton& button, QWidget* parent) : QDialog(parent), button_(button) {
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    auto* layout = new QVBoxLayout(this);
    edit_ = new SourceEditControl(this);
    layout->addWidget(edit_);
  }
  SourceEditControl* Edit() const { return edit_; }
  // Puts the text back into the button's control.
  void TakeBack() {
    if (SourceEditControl* control = button_.GetControl()) {
      control->ReplaceTextAsUser(edit_->GetText());
    }
  }

 protected:
  void closeEvent(QCloseEvent* event) override {
    TakeBack();
    event->accept();
    deleteLater();
  }
  void reject() override { close(); }

 private:
  EditorButton& button_;
  SourceEditControl* edit_;
};

EditorButton::EditorButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
  setAutoDefault(false);
  connect(this, &QPushButton::clicked, this, [this] { OpenEditor(); });
}

EditorButton::~EditorButton() {
  delete window_.data();
}

void EditorButton::OpenEditor() {
  if (!control_) return;
  if (!window_) {
    auto* editorWindow = new EditorWindow(*this, window());
    window_ = editorWindow;
    window_->setWindowTitle(ToQString(title_));
    SourceEditControl* edit = editorWindow->Edit();
    edit->SetText(control_->GetText());
    edit->SetReadOnly(control_->IsReadOnly());
    edit->SetSyntaxHighlighting(control_->HasSyntaxHighlighting());
    // Edits show in the control at once, so the dialog sees the change.
    edit->SetModifyLink(Link([this, edit](void*) -> long {
      if (control_) control_->ReplaceTextAsUser(edit->GetText());
      return 0;
    }));
    window_->resize(800, 600);
  }
  window_->show();
  window_->raise();
}

SourceEditControl* EditorButton::EditorControl() const {
  return window_ ? static_cast<EditorWindow*>(window_.data())->Edit() : nullptr;
}

bool EditorButton::CloseEditor() {
  if (!window_) return true;
  auto* window = static_cast<EditorWindow*>(window_.data());
  window->TakeBack();
  window_ = nullptr;
  window->hide();
  window->deleteLater();
  return true;
}

}  // namespace zuv

#include "frame/application_help.h"

#include <QApplication>

#include "frame/help_window.h"

namespace zuv {

ApplicationHelp::ApplicationHelp(const std::string& directory) {
  topics_.Load(directory);
}

ApplicationHelp::~ApplicationHelp() {
  delete window_.data();
}

HelpWindow* ApplicationHelp::Window() const {
  return window_.data();
}

bool ApplicationHelp::HasTopic(int32_t helpId) const {
  if (helpId == kHelpIdIndex) return topics_.Index() != nullptr;
  return helpId != 0 && topics_.FindById(helpId) != nullptr;
}

void ApplicationHelp::ShowTopic(int32_t helpId) {
  if (!window_) window_ = new HelpWindow(topics_);
  // Asked from a modal dialog, the help window is modal above it: otherwise the dialog
  // would block it. Asked from anywhere else it stays beside the program's windows.
  QWidget* modal = QApplication::activeModalWidget();
  Qt::WindowModality modality = modal ? Qt::ApplicationModal : Qt::NonModal;
  if (modal == window_) modality = window_->windowModality();
  if (window_->windowModality() != modality) {
    window_->hide();
    window_->setWindowModality(modality);
  }
  window_->ShowTopic(helpId);
  window_->show();
  window_->raise();
  window_->activateWindow();
}

}  // namespace zuv

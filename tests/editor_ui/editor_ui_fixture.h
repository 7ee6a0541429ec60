#pragma once
// The editor widget's tests: the application on scripted services with the real resource
// texts, a fresh "zuv.ini" in a temporary folder, one manager, and helpers that answer
// modal dialogs from inside their event loop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

#include "editor/editor_manager.h"
#include "editor/source_editor.h"
#include "editor/ui/editor_widget.h"
#include "platform/paths.h"
#include "support/app_fixture.h"
#include "support/temp_dir.h"

namespace zuv::editor_ui_test {

class EditorUiTest : public ::testing::Test, public ScopedApplication {
 protected:
  EditorUiTest() {
    app_.LoadResourceLibraries(GetExecutableDirectory());
    app_.UserIni().SetPath(dir_.File("zuv.ini"));
    manager_ = std::make_unique<EditorManager>(app_.UserIni(), services_);
    // A dialog that no answer reached would block the test: it fails and is closed.
    QObject::connect(&watchdog_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal && modal == lastModal_) {
        ADD_FAILURE() << "unanswered dialog " << modal->objectName().toStdString();
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->done(0);
      }
      lastModal_ = modal;
    });
    watchdog_.start(3000);
  }
  ~EditorUiTest() override {
    widgets_.clear();
    manager_.reset();
  }

  // A shown widget of a fixed size on a text.
  EditorWidget& OpenText(const std::string& text, QSize size = {640, 400}) {
    auto widget = std::make_unique<EditorWidget>();
    EXPECT_TRUE(widget->OpenText(*manager_, text, "text"));
    return Show(std::move(widget), size);
  }
  EditorWidget& Show(std::unique_ptr<EditorWidget> widget, QSize size = {640, 400}) {
    widget->resize(size);
    widget->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
    widget->activateWindow();
    widget->setFocus();
    QCoreApplication::processEvents();
    widgets_.push_back(std::move(widget));
    return *widgets_.back();
  }
  // Gives up a widget the test no longer owns (one that deleted itself).
  void Release(EditorWidget* widget) {
    for (auto& owned : widgets_)
      if (owned.get() == widget) (void)owned.release();
  }

  // Runs `answer` on the modal dialog of that object name once it is up (from inside its
  // event loop).
  static void WhenModal(const QString& name, std::function<void(QWidget*)> answer,
                        int tries = 400) {
    QTimer::singleShot(5, [name, answer = std::move(answer), tries] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal && modal->isVisible() && modal->objectName() == name) {
        answer(modal);
      } else if (tries > 0) {
        WhenModal(name, answer, tries - 1);
      } else {
        ADD_FAILURE() << "no dialog " << name.toStdString();
      }
    });
  }
  template <typename T>
  static T* Child(QWidget* parent, const char* name) {
    T* child = parent->findChild<T*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  // The texts of the boxes shown since the last call.
  std::vector<std::string> TakeMessages() {
    std::vector<std::string> texts = services_.Texts();
    services_.ClearMessages();
    return texts;
  }

  QTimer watchdog_;
  QPointer<QWidget> lastModal_;
  TempDir dir_;
  std::unique_ptr<EditorManager> manager_;
  std::vector<std::unique_ptr<EditorWidget>> widgets_;
};

}  // namespace zuv::editor_ui_test

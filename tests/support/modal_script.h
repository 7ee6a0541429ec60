#pragma once
// Drives modal dialogs from a test: each step waits until a dialog of its class is the
// active modal widget, then acts on it with real key and mouse events. Steps may open
// further modal dialogs (their steps follow in the script). A script that does not end
// within its time rejects every modal dialog left, so a broken test fails instead of
// hanging.
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace zuv {

class ModalScript {
 public:
  ModalScript() = default;
  ModalScript(const ModalScript&) = delete;
  ModalScript& operator=(const ModalScript&) = delete;
  ~ModalScript() { *alive_ = false; }

  // A step on the next dialog of class D.
  template <class D>
  ModalScript& On(std::function<void(D&)> act, std::string name = {}) {
    steps_.push_back({[](QWidget* w) { return dynamic_cast<D*>(w) != nullptr; },
                      [act](QWidget* w) { act(*dynamic_cast<D*>(w)); }, std::move(name)});
    return *this;
  }
  // Starts watching; call before the code that runs the first dialog.
  void Start() { Schedule(); }
  bool Done() const { return steps_.empty(); }
  bool TimedOut() const { return timedOut_; }
  // The name of the step that waited in vain.
  const std::string& Stuck() const { return stuck_; }

 private:
  struct Step {
    std::function<bool(QWidget*)> matches;
    std::function<void(QWidget*)> act;
    std::string name;
  };

  void Schedule() {
    // A fresh timer each time, so a step that runs a nested modal loop does not stop the
    // script.
    QTimer::singleShot(2, qApp, [this, alive = alive_] {
      if (*alive) Tick();
    });
  }
  void Tick() {
    if (steps_.empty()) return;
    if (++ticks_ > kMaxTicks) {
      timedOut_ = true;
      stuck_ = steps_.front().name;
      steps_.clear();
      for (int i = 0; i < 20; ++i) {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!modal) break;
        modal->reject();
        QCoreApplication::processEvents();
      }
      return;
    }
    Schedule();
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || !steps_.front().matches(modal)) return;
    Step step = std::move(steps_.front());
    steps_.pop_front();
    step.act(modal);
  }

  static constexpr int kMaxTicks = 2500;
  std::deque<Step> steps_;
  int ticks_ = 0;
  bool timedOut_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::string stuck_;
};

}  // namespace zuv

#pragma once
// The program's main window: an MDI frame for the document windows, with a status bar.
#include <QMainWindow>

#include "platform/services.h"

class QMdiArea;

namespace zuv {

inline constexpr char kMainWindowTitle[] = "ZUV/C++ v1.3";

class MainWindow : public QMainWindow, public PlatformWindow {
 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  QMdiArea* MdiArea() const { return mdiArea_; }

  // PlatformWindow
  void EnableInput(bool enable) override { setEnabled(enable); }
  bool IsInputEnabled() const override { return isEnabled(); }

 private:
  QMdiArea* mdiArea_;
};

}  // namespace zuv

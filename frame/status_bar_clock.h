#pragma once
// The main window's status bar: the date and the time as two panes, refreshed by a
// timer (450 ms with seconds, 29 s without), and one message line for menus and the
// tool bar.
#include <QStatusBar>
#include <QTimer>

class QLabel;

namespace zuv {

class StatusBarClock : public QStatusBar {
 public:
  StatusBarClock(QWidget* parent, bool showSeconds);

  void UpdateClock();
  bool ShowsSeconds() const { return showSeconds_; }
  int ClockInterval() const { return clockTimer_.interval(); }
  QString DateText() const;
  QString TimeText() const;

 private:
  QTimer clockTimer_;
  bool showSeconds_;
  QLabel* date_;
  QLabel* time_;
};

}  // namespace zuv

#pragma once
// Tab walks a dialog's controls in the order of its template, whatever order its layout
// placed them in.
#include <QWidget>

#include <initializer_list>

namespace zuv {

// The controls in Tab order; null entries (controls a variant lacks) are skipped.
inline void SetTabChain(std::initializer_list<QWidget*> controls) {
  QWidget* previous = nullptr;
  for (QWidget* control : controls) {
    if (!control) continue;
    if (previous) QWidget::setTabOrder(previous, control);
    previous = control;
  }
}

}  // namespace zuv

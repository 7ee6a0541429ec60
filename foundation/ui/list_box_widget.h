#pragma once
// The window of a list box, multiple-selection list box: shows a ListControl (not
// owned; a ControlHolder owns it) through the Qt OutputDevice and passes the user's
// clicks and keys to it. When the control goes, the window hides and goes too.
#include <QAbstractScrollArea>
#include <QPointer>

#include "foundation/control_holder.h"
#include "foundation/list_control.h"

namespace zuv {

class ListBoxWidget : public QAbstractScrollArea, public ListControlView {
 public:
  ListBoxWidget(ListControl& control, QWidget* parent = nullptr);
  ~ListBoxWidget() override;

  ListControl* Control() const { return control_; }
  int RowHeight() const;
  int TopRow() const;

  // ListControlView
  void ListChanged() override;
  void ListDestroyed() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int, int) override { viewport()->update(); }

 private:
  int FullRows() const;
  int RowAt(int y) const;
  void UpdateScroll();
  void ShowCurrent();

  ListControl* control_;
};

// Makes the holder's control and the window that shows it; the parent owns the window,
// the holder the control.
ListBoxWidget* CreateListBox(ControlHolder& holder, QWidget* parent, uint32_t style = 0);
ListBoxWidget* CreateMultiListBox(ControlHolder& holder, QWidget* parent, uint32_t style = 0);

}  // namespace zuv

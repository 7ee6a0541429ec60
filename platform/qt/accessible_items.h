#pragma once
// What a screen reader reads of an owner-drawn widget that shows a row of items (the rows
// of a list, the boxes of a diagram): the widget's interface with one child interface per
// item, which asks the widget for the item's name, place and state each time, so that it
// never holds a stale copy.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

#include <map>

namespace zuv {

class AccessibleItems : public QAccessibleWidget {
 public:
  AccessibleItems(QWidget* widget, QAccessible::Role role, QAccessible::Role itemRole);
  // The items' interfaces go with it.
  ~AccessibleItems() override;

  // ---- what the widget tells of its items
  virtual int ItemCount() const = 0;
  virtual QString ItemName(int index) const = 0;
  // In the widget's coordinates.
  virtual QRect ItemRect(int index) const = 0;
  virtual bool IsItemSelected(int index) const = 0;
  // The item the keyboard acts on, -1 when none.
  virtual int CurrentItem() const { return -1; }
  // The item at a point of the widget, -1 when none.
  virtual int ItemAt(QPoint point) const;

  QAccessible::Role ItemRole() const { return itemRole_; }

  // ---- QAccessibleInterface
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* focusChild() const override;

 private:
  QAccessible::Role itemRole_;
  // The items' interfaces made so far, by index; Qt keeps them by their ids.
  mutable std::map<int, QAccessible::Id> items_;
};

}  // namespace zuv

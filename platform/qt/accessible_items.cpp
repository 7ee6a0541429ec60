/*
 * Presents the items of one widget to assistive tools as child interfaces that hold just an index
 * and a reference to their owner. Children are made on first request and registered with Qt, and
 * their ids are kept in a map so that the same index gives the same interface again. Each answer
 * is computed from the owner's virtual methods, so the entries must not outlive it; the owner's
 * destructor deletes them.
 */
#include "platform/qt/accessible_items.h"

#include <QWidget>

namespace zuv {
namespace {

// One item: its index in the widget's items, everything else asked of the widget.
class AccessibleItemEntry : public QAccessibleInterface {
 public:
  AccessibleItemEntry(const AccessibleItems& owner, int index) : owner_(owner), index_(index) {}

  // The widget may lose rows after this entry was handed out. The index is therefore checked on
  // each call, and an entry past the end reports itself invalid until the count grows again.
  bool isValid() const override {
    return owner_.isValid() && index_ >= 0 && index_ < owner_.ItemCount();
  }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return owner_.window(); }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override { return const_cast<AccessibleItems*>(&owner_); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name && isValid() ? owner_.ItemName(index_) : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!isValid()) return QRect();
    const auto* widget = static_cast<const QWidget*>(owner_.object());
    const QRect r = owner_.ItemRect(index_);
    return QRect(widget->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::Role role() const override { return owner_.ItemRole(); }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    s.selectable = true;
    s.selected = owner_.IsItemSelected(index_);
    s.focusable = true;
    // The current item counts as focused only while the widget itself has the keyboard focus.
    s.focused = owner_.CurrentItem() == index_ && owner_.state().focused;
    const auto* widget = static_cast<const QWidget*>(owner_.object());
    s.invisible = !widget->isVisible();
    // Tells an item scrolled out of the widget's area from one whose whole widget is hidden.
    s.offscreen = !widget->rect().intersects(owner_.ItemRect(index_));
    return s;
  }
  int Index() const { return index_; }

 private:
  const AccessibleItems& owner_;
  int index_;
};

}  // namespace

AccessibleItems::AccessibleItems(QWidget* widget, QAccessible::Role role,
                                 QAccessible::Role itemRole)
    : QAccessibleWidget(widget, role), itemRole_(itemRole) {}

AccessibleItems::~AccessibleItems() {
  for (const auto& [index, id] : items_) QAccessible::deleteAccessibleInterface(id);
}

int AccessibleItems::childCount() const {
  return isValid() ? ItemCount() : 0;
}

// Returns the registered interface for an index, or makes one. When Qt no longer knows the stored
// id, a new entry replaces it in the map.
QAccessibleInterface* AccessibleItems::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  auto found = items_.find(index);
  if (found != items_.end()) {
    if (QAccessibleInterface* known = QAccessible::accessibleInterface(found->second)) {
      return known;
    }
  }
  auto* item = new AccessibleItemEntry(*this, index);
  items_[index] = QAccessible::registerAccessibleInterface(item);
  return item;
}

// Searches just the entries made so far, by pointer. An entry whose index now lies past the last
// item gives -1, in step with child().
int AccessibleItems::indexOfChild(const QAccessibleInterface* child) const {
  for (const auto& [index, id] : items_) {
    if (QAccessible::accessibleInterface(id) == child) return index < childCount() ? index : -1;
  }
  return -1;
}

int AccessibleItems::ItemAt(QPoint point) const {
  for (int i = 0, n = childCount(); i < n; ++i) {
    if (ItemRect(i).contains(point)) return i;
  }
  return -1;
}

// Takes screen coordinates, as Qt passes them, and converts them to the widget's own before the
// hit test.
QAccessibleInterface* AccessibleItems::childAt(int x, int y) const {
  if (!isValid()) return nullptr;
  const auto* widget = static_cast<const QWidget*>(object());
  const int index = ItemAt(widget->mapFromGlobal(QPoint(x, y)));
  return index >= 0 ? child(index) : nullptr;
}

QAccessibleInterface* AccessibleItems::focusChild() const {
  if (!state().focused) return nullptr;
  const int index = CurrentItem();
  return index >= 0 ? child(index) : nullptr;
}

}  // namespace zuv

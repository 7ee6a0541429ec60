/*
 * Presents the selection list and the list box to Qt's accessibility layer as lists of rows. Qt
 * asks the installed factory for an interface, and the factory picks one of the two classes by the
 * type of the object. Neither class keeps list data of its own: a query goes through the widget to
 * its list, so the answer is the state at that moment.
 */
#include "foundation/ui/list_accessible.h"

#include "foundation/list_control.h"
#include "foundation/ui/list_box_widget.h"
#include "foundation/ui/selection_list_widget.h"
#include "platform/qt/accessible_items.h"
#include "platform/qt/qt_text.h"

namespace zuv {
namespace {

class SelectionListAccessible : public AccessibleItems {
 public:
  explicit SelectionListAccessible(SelectionListWidget* widget)
      : AccessibleItems(widget, QAccessible::List, QAccessible::ListItem) {}

  int ItemCount() const override { return List().GetRowCount(); }
  QString ItemName(int index) const override {
    return ToQString(List().GetRowText(static_cast<uint16_t>(index)));
  }
  // Rows scrolled out of sight have no place.
  QRect ItemRect(int index) const override {
    // The row's rectangle is shifted by the place of the viewport within the widget.
    const Rectangle r = List().RowRect(static_cast<uint16_t>(index));
    if (r.IsEmpty()) return QRect();
    const QPoint origin = Widget().viewport()->pos();
    return QRect(origin.x() + r.left, origin.y() + r.top, r.Width(), r.Height());
  }
  bool IsItemSelected(int index) const override {
    return List().IsRowSelected(static_cast<uint16_t>(index));
  }
  int CurrentItem() const override { return List().HasCurrentRow() ? List().GetCurrentRow() : -1; }
  QAccessible::State state() const override {
    QAccessible::State s = AccessibleItems::state();
    s.multiSelectable = true;
    return s;
  }

 private:
  SelectionListWidget& Widget() const { return *static_cast<SelectionListWidget*>(widget()); }
  const SelectionList& List() const { return Widget().List(); }
};

// The widget can outlive its control for a while, since its deletion is deferred. Queries that
// need the control therefore test it and answer as an empty list without one.
class ListBoxAccessible : public AccessibleItems {
 public:
  explicit ListBoxAccessible(ListBoxWidget* widget)
      : AccessibleItems(widget, QAccessible::List, QAccessible::ListItem) {}

  int ItemCount() const override { return Control() ? Control()->GetEntryCount() : 0; }
  QString ItemName(int index) const override {
    return Control() ? ToQString(Control()->GetEntry(static_cast<uint16_t>(index))) : QString();
  }
  // Rows scrolled out of sight have no place.
  QRect ItemRect(int index) const override {
    const int height = Widget().RowHeight();
    // With rows 16 pixels high and row 3 on top, row 5 starts at 32 and is visible, while row 2
    // starts at -16 and gets no rectangle. A row cut off by the lower edge still gets its full
    // height.
    const int y = (index - Widget().TopRow()) * height;
    const QWidget* port = Widget().viewport();
    if (y < 0 || y >= port->height()) return QRect();
    return QRect(port->x(), port->y() + y, port->width(), height);
  }
  bool IsItemSelected(int index) const override {
    return Control() && Control()->IsEntryPosSelected(static_cast<uint16_t>(index));
  }
  int CurrentItem() const override {
    // A position outside the entries counts as no current row.
    if (!Control() || Control()->GetCurrentPos() >= Control()->GetEntryCount()) return -1;
    return Control()->GetCurrentPos();
  }
  QAccessible::State state() const override {
    QAccessible::State s = AccessibleItems::state();
    s.multiSelectable = Control() && Control()->IsMultiple();
    return s;
  }

 private:
  ListBoxWidget& Widget() const { return *static_cast<ListBoxWidget*>(widget()); }
  const ListControl* Control() const { return Widget().Control(); }
};

// The type is tested by dynamic_cast because ListBoxWidget declares no Q_OBJECT, so the class name
// Qt passes is that of a base class. Null leaves the object to other factories.
QAccessibleInterface* ListFactory(const QString&, QObject* object) {
  if (auto* list = dynamic_cast<SelectionListWidget*>(object)) {
    return new SelectionListAccessible(list);
  }
  if (auto* box = dynamic_cast<ListBoxWidget*>(object)) return new ListBoxAccessible(box);
  return nullptr;
}

}  // namespace

void InstallListAccessibility() {
  // The static is initialised once, so the call in each list box constructor does not add the
  // factory again.
  static const bool installed = (QAccessible::installFactory(&ListFactory), true);
  (void)installed;
}

}  // namespace zuv

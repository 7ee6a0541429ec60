/*
 * Presents the rows of a SelectionListWidget to Qt's accessibility layer as the items of a list.
 * The factory wraps such a widget and answers null for other objects. The wrapper stores no rows
 * or selection but reads them from the widget's list at each query.
 */
#include "foundation/ui/selection_list_accessible.h"

#include "foundation/ui/selection_list_widget.h"
#include "platform/qt/accessible_items.h"
#include "platform/qt/qt_text.h"

namespace zuv {
namespace {

// The unnamed namespace keeps this class apart from the one of the same name in
// list_accessible.cpp.
class SelectionListAccessible : public AccessibleItems {
 public:
  explicit SelectionListAccessible(SelectionListWidget* widget)
      : AccessibleItems(widget, QAccessible::List, QAccessible::ListItem) {}

  int ItemCount() const override { return List().GetRowCount(); }
  QString ItemName(int index) const override {
    // The index is cut to 16 bits, so it has to lie within the row count.
    return ToQString(List().GetRowText(static_cast<uint16_t>(index)));
  }
  // Rows scrolled out of sight have no place.
  QRect ItemRect(int index) const override {
    const Rectangle r = List().RowRect(static_cast<uint16_t>(index));
    if (r.IsEmpty()) return QRect();
    // The viewport's offset turns the row's place into one relative to the widget.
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

QAccessibleInterface* SelectionListFactory(const QString&, QObject* object) {
  if (auto* list = dynamic_cast<SelectionListWidget*>(object)) {
    return new SelectionListAccessible(list);
  }
  return nullptr;
}

}  // namespace

void InstallSelectionListAccessibility() {
  // Initialised on the first call only, so further calls install nothing.
  static const bool installed = (QAccessible::installFactory(&SelectionListFactory), true);
  (void)installed;
}

}  // namespace zuv

#pragma once
// The working state of "Change order of items": a copy of a list's order with a selected
// flag per place, the moves of the dialog's buttons, and writing the order back.
#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/char_string.h"
#include "foundation/control_holder.h"
#include "foundation/object_list.h"

namespace zuv {

// A list to reorder: the list (not owned), the text shown for an item and the
// comparison that "Sort" uses (negative, 0 or positive).
struct OrderListDescription {
  ObjectList* list = nullptr;
  std::function<CharString(ListObject* item)> text;
  std::function<int(ListObject* a, ListObject* b)> compare;
};

class OrderEditor {
 public:
  // The list box (a multiple-selection, unsorted control) may be null for plain use.
  OrderEditor(ControlHolder* listBox, const OrderListDescription& description);

  int32_t Count() const { return static_cast<int32_t>(order_.size()); }
  ListObject* ItemAt(int32_t place) const;
  bool IsSelected(int32_t place) const;
  void SetSelected(int32_t place, bool selected);

  // Flags from the list box's selection.
  void SyncSelection();
  // Refills the list box in the working order, selecting the flagged places.
  void FillListBox();

  // Each first takes the list box's selection (SyncSelection), then moves.
  void MoveSelectedUp();
  void MoveSelectedDown();
  void MoveSelectedToTop();
  void MoveSelectedToBottom();
  void GatherSelected();
  void SortSelected();

  // Writes the working order into the list (its items are kept, not deleted).
  void ApplyOrder();
  // The place of an item by the list box's pairing, -1 when absent.
  int32_t PosOfObject(const ListObject* item) const;

 private:
  bool StepUp();
  bool StepDown();
  void Exchange(size_t a, size_t b);

  ControlHolder* listBox_;
  OrderListDescription description_;
  std::vector<ListObject*> order_;
  std::vector<int32_t> selected_;
};

// Runs the modal "Change order of items" dialog over a list and answers its end code
// (1 when the new order was applied, 0 when cancelled) through the runner it is handed
// (the model's changeOrder hook).
using ChangeOrderRunner = std::function<int(const OrderListDescription&)>;
int RunChangeOrderDialog(const ChangeOrderRunner& runner, const OrderListDescription& description);

}  // namespace zuv

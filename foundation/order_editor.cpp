/*
 * Reorders a private copy of a list and leaves the list itself alone until ApplyOrder. The
 * selection flags run parallel to the copy, so each step moves an item and its flag together. A
 * move first reads its flags from the list box, by position, and the box keeps the old order until
 * FillListBox. Call FillListBox after each move, or the next one reads flags for the wrong items.
 */
#include "foundation/order_editor.h"

#include <algorithm>
#include <utility>

#include "platform/hooks.h"

namespace zuv {

OrderEditor::OrderEditor(ControlHolder* listBox, const OrderListDescription& description)
    : listBox_(listBox), description_(description) {
  if (description_.list) {
    order_.reserve(static_cast<size_t>(description_.list->Count()));
    for (ObjectList::Node* n = description_.list->First(); n; n = n->next) {
      order_.push_back(n->item);
    }
  }
  selected_.assign(order_.size(), 0);
}

ListObject* OrderEditor::ItemAt(int32_t place) const {
  return place >= 0 && place < Count() ? order_[static_cast<size_t>(place)] : nullptr;
}

bool OrderEditor::IsSelected(int32_t place) const {
  return place >= 0 && place < Count() && selected_[static_cast<size_t>(place)] != 0;
}

void OrderEditor::SetSelected(int32_t place, bool selected) {
  if (place >= 0 && place < Count()) selected_[static_cast<size_t>(place)] = selected ? 1 : 0;
}

// Without a list box the flags stay as SetSelected left them. Places from 0xFFFF on count as
// unselected, since the cast to 16 bits would wrap them onto the first entries.
void OrderEditor::SyncSelection() {
  if (!listBox_) return;
  for (size_t i = 0; i < order_.size(); ++i) {
    selected_[i] = i < 0xFFFF && listBox_->IsEntryPosSelected(static_cast<uint16_t>(i)) ? 1 : 0;
  }
}

void OrderEditor::FillListBox() {
  if (!listBox_) return;
  listBox_->SetUpdateMode(false);
  listBox_->Clear();
  for (size_t i = 0; i < order_.size(); ++i) {
    CharString text = description_.text ? description_.text(order_[i]) : CharString();
    uint16_t pos = listBox_->InsertEntryWithObject(text.View(), order_[i], kListEnd);
    if (selected_[i] && pos != kListEnd) listBox_->SelectEntryPos(pos, true);
  }
  listBox_->SetUpdateMode(true);
}

void OrderEditor::Exchange(size_t a, size_t b) {
  std::swap(order_[a], order_[b]);
  std::swap(selected_[a], selected_[b]);
}

// Every selected item one place down, unless the lowest one is already last.
bool OrderEditor::StepDown() {
  size_t n = order_.size();
  if (n == 0 || selected_[n - 1]) return false;
  bool any = false;
  // Runs from the end so that an item just moved down is not met again. With A and B of A B C
  // selected, B swaps with C, then A with C, giving C A B.
  for (size_t i = n - 1; i-- > 0;) {
    if (selected_[i]) {
      Exchange(i, i + 1);
      any = true;
    }
  }
  return any;
}

bool OrderEditor::StepUp() {
  size_t n = order_.size();
  if (n == 0 || selected_[0]) return false;
  bool any = false;
  for (size_t i = 1; i < n; ++i) {
    if (selected_[i]) {
      Exchange(i, i - 1);
      any = true;
    }
  }
  return any;
}

void OrderEditor::MoveSelectedUp() {
  SyncSelection();
  StepUp();
}

void OrderEditor::MoveSelectedDown() {
  SyncSelection();
  StepDown();
}

// Repeats single steps until a selected item reaches place 0, so gaps between selected items
// remain. With nothing selected StepUp returns false and the loop ends at once.
void OrderEditor::MoveSelectedToTop() {
  SyncSelection();
  while (StepUp()) {
  }
}

void OrderEditor::MoveSelectedToBottom() {
  SyncSelection();
  while (StepDown()) {
  }
}

// Pulls each later selected item up to the end of the first selected run; the others keep their
// order. With A, C and E of A B C D E selected, the passes give A C B D E, then A C E B D.
void OrderEditor::GatherSelected() {
  SyncSelection();
  size_t n = order_.size();
  for (;;) {
    size_t p = 0;
    while (p < n && !selected_[p]) ++p;
    if (p == n) return;
    size_t q = p;  // first place after the run
    while (q < n && selected_[q]) ++q;
    size_t r = q;
    while (r < n && !selected_[r]) ++r;
    if (r == n) return;
    ListObject* item = order_[r];
    for (size_t i = r; i > q; --i) {
      order_[i] = order_[i - 1];
      selected_[i] = selected_[i - 1];
    }
    order_[q] = item;
    selected_[q] = 1;
  }
}

// Sorts the selected items among the places they already hold; unselected items do not move.
void OrderEditor::SortSelected() {
  SyncSelection();
  std::vector<ListObject*> items;
  for (size_t i = 0; i < order_.size(); ++i) {
    if (selected_[i]) items.push_back(order_[i]);
  }
  if (items.size() < 2 || !description_.compare) return;
  // A bottom-up merge sort: stable, and it stays in bounds even when the comparison
  // is not consistent.
  auto less = [this](ListObject* a, ListObject* b) { return description_.compare(a, b) < 0; };
  std::vector<ListObject*> buffer(items.size());
  for (size_t width = 1; width < items.size(); width *= 2) {
    for (size_t lo = 0; lo < items.size(); lo += 2 * width) {
      // Both bounds are clamped for a short tail: with 5 items, width 2 and lo 4, mid and hi are
      // both 5 and the last item is just copied.
      size_t mid = std::min(lo + width, items.size());
      size_t hi = std::min(lo + 2 * width, items.size());
      std::merge(items.begin() + lo, items.begin() + mid, items.begin() + mid, items.begin() + hi,
                 buffer.begin() + lo, less);
    }
    items.swap(buffer);
  }
  size_t k = 0;
  for (size_t i = 0; i < order_.size(); ++i) {
    if (selected_[i]) order_[i] = items[k++];
  }
}

// Puts back exactly the items copied at construction, so the list must not gain or lose items in
// between.
void OrderEditor::ApplyOrder() {
  if (!description_.list) return;
  description_.list->Clear();
  for (ListObject* item : order_) description_.list->Append(item);
}

int32_t OrderEditor::PosOfObject(const ListObject* item) const {
  if (!listBox_) {
    auto it = std::find(order_.begin(), order_.end(), item);
    return it == order_.end() ? -1 : static_cast<int32_t>(it - order_.begin());
  }
  uint16_t pos = listBox_->PosOfObject(item);
  return pos == kListEnd ? -1 : pos;
}

int RunChangeOrderDialog(const ChangeOrderRunner& runner, const OrderListDescription& description) {
  const ChangeOrderRunner& run = RequireHook(runner, "changeOrder");
  // An empty runner gives 0, the same answer as a cancelled dialog.
  return run ? run(description) : 0;
}

}  // namespace zuv

/*
 * Keeps the rows of a list in one vector, each with its own selection flag, beside a cursor row, a
 * top row and a combo's edit text. Changes to rows, selection, cursor or top row end in Changed(),
 * which tells the attached view unless update mode is off. The user actions ClickEntry,
 * MoveCurrent and ToggleCurrent also call the selection link, after the state and the view are up
 * to date; the selection setters do not call it. Positions are plain indexes, so inserting and
 * removing must shift the cursor with its row.
 */
#include "foundation/list_control.h"

#include <algorithm>

namespace zuv {

namespace {
// 0xFFFF stands for "none", so a control holds one entry less.
constexpr size_t kMaxEntries = 0xFFFE;

// Folds ASCII letters only, whatever the locale; bytes from 0x80 up stay as they are.
unsigned char Fold(unsigned char c) {
  return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
}
}  // namespace

// When one text is the beginning of the other, the shorter sorts first: "Ab" against "abc" gives
// -1. Bytes compare as unsigned, so those from 0x80 up sort after ASCII.
int CompareFolded(std::string_view a, std::string_view b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    unsigned char ca = Fold(static_cast<unsigned char>(a[i]));
    unsigned char cb = Fold(static_cast<unsigned char>(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

ListControl::ListControl(ListKind kind, bool sorted) : kind_(kind), sorted_(sorted) {}

ListControl::~ListControl() {
  // The view is not owned and may outlive the control, so it must hear that its pointer ends here.
  if (view_) view_->ListDestroyed();
}

void ListControl::Changed() {
  // With update mode off the notice is dropped, not queued; SetUpdateMode makes up for it with a
  // single one.
  if (view_ && updateMode_) view_->ListChanged();
}

uint16_t ListControl::SortedPos(std::string_view text) const {
  // Finds the first entry greater than the text, so an equal one goes behind those already there:
  // "B" into "a", "b", "c" answers 2. The search relies on the entries being in folded order
  // already.
  auto it = std::upper_bound(
      entries_.begin(), entries_.end(), text,
      [](std::string_view t, const Entry& e) { return CompareFolded(t, e.text) < 0; });
  return static_cast<uint16_t>(it - entries_.begin());
}

uint16_t ListControl::InsertEntry(std::string_view text, uint16_t pos) {
  // The limit keeps the count within 16 bits and kListEnd from ever being a real position.
  if (entries_.size() >= kMaxEntries) return kListEnd;
  uint16_t count = GetEntryCount();
  // A sorted control ignores pos. Otherwise a pos beyond the count is cut to it, which is how
  // kListEnd appends.
  uint16_t at = sorted_ ? SortedPos(text) : (pos > count ? count : pos);
  entries_.insert(entries_.begin() + at, Entry{std::string(text), false});
  // The cursor stays with its entry: inserting at 2 with the cursor on 2 moves it to 3.
  if (current_ != kListEnd && current_ >= at) ++current_;
  Changed();
  return at;
}

void ListControl::RemoveEntry(uint16_t pos) {
  if (pos >= entries_.size()) return;
  entries_.erase(entries_.begin() + pos);
  uint16_t count = GetEntryCount();
  // A cursor behind the removed row moves up with its entry. One on the removed row keeps its
  // index and so lands on the next entry, or on the new last one: removing row 2 of 3 takes the
  // cursor from 2 to 1. The selection does not pass to a neighbour.
  if (current_ != kListEnd) {
    if (count == 0) {
      current_ = kListEnd;
    } else if (current_ > pos || current_ >= count) {
      --current_;
    }
  }
  if (top_ >= count) top_ = count ? count - 1 : 0;
  Changed();
}

void ListControl::Clear() {
  entries_.clear();
  current_ = kListEnd;
  top_ = 0;
  Changed();
}

std::string ListControl::GetEntry(uint16_t pos) const {
  return pos < entries_.size() ? entries_[pos].text : std::string();
}

// The match is by exact bytes although sorting folds case, so "abc" does not find "Abc"; hence the
// walk from the start even in a sorted control.
uint16_t ListControl::GetEntryPos(std::string_view text) const {
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].text == text) return static_cast<uint16_t>(i);
  }
  return kListEnd;
}

bool ListControl::IsEntryPosSelected(uint16_t pos) const {
  return pos < entries_.size() && entries_[pos].selected;
}

uint16_t ListControl::GetSelectEntryCount() const {
  return static_cast<uint16_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.selected; }));
}

uint16_t ListControl::GetSelectEntryPos(uint16_t n) const {
  for (size_t i = 0; i < entries_.size(); ++i) {
    // n counts down on selected rows only. With rows 1, 4 and 6 selected and n = 1, row 1 brings n
    // to 0 and row 4 is the answer.
    if (entries_[i].selected && n-- == 0) return static_cast<uint16_t>(i);
  }
  return kListEnd;
}

std::string ListControl::GetSelectEntry(uint16_t n) const {
  // kListEnd is out of range for GetEntry, which then answers the empty text.
  return GetEntry(GetSelectEntryPos(n));
}

void ListControl::SelectEntryPos(uint16_t pos, bool select) {
  if (pos >= entries_.size()) return;
  // Selecting outside a multiple-selection control first clears the other rows and takes the
  // cursor along. Deselecting touches this row alone and leaves the cursor and the edit text.
  if (select && !IsMultiple()) {
    for (Entry& e : entries_) e.selected = false;
    current_ = pos;
  }
  entries_[pos].selected = select;
  if (kind_ == ListKind::Combo && select) editText_ = entries_[pos].text;
  Changed();
}

void ListControl::SelectEntry(std::string_view text, bool select) {
  uint16_t pos = GetEntryPos(text);
  if (pos != kListEnd) SelectEntryPos(pos, select);
}

void ListControl::SetNoSelection() {
  for (Entry& e : entries_) e.selected = false;
  Changed();
}

void ListControl::SetUpdateMode(bool on) {
  bool was = updateMode_;
  updateMode_ = on;
  // Only the step from off to on notifies. Calls do not nest: one "on" ends however many "off"
  // calls came before.
  if (on && !was) Changed();
}

void ListControl::SetCurrentPos(uint16_t pos) {
  // A position out of range means no cursor, while SetTopPos falls back to row 0.
  current_ = pos < entries_.size() ? pos : kListEnd;
  Changed();
}

void ListControl::SetTopPos(uint16_t pos) {
  top_ = pos < entries_.size() ? pos : 0;
  Changed();
}

void ListControl::SetEditText(std::string_view text) {
  editText_ = std::string(text);
}

void ListControl::ClickEntry(uint16_t pos) {
  if (entries_.empty()) return;
  // A click below the last row counts as one on the last row.
  if (pos >= entries_.size()) pos = GetEntryCount() - 1;
  current_ = pos;
  if (IsMultiple()) {
    // A click in a multiple-selection box toggles the row alone.
    entries_[pos].selected = !entries_[pos].selected;
  } else {
    for (Entry& e : entries_) e.selected = false;
    entries_[pos].selected = true;
    if (kind_ == ListKind::Combo) editText_ = entries_[pos].text;
  }
  Changed();
  // Called last, so a handler reads the new selection. It is also called when the clicked row was
  // already selected.
  CallSelectHandler();
}

void ListControl::MoveCurrent(int32_t delta) {
  if (entries_.empty()) return;
  // Signed 32-bit arithmetic lets the sum go below 0 before it is clamped: with 5 rows and the
  // cursor on 3, a delta of 10 gives 4 and one of -10 gives 0.
  int32_t count = GetEntryCount();
  // Without a current row the first move lands on the first row.
  int32_t to = current_ == kListEnd ? 0 : std::clamp(current_ + delta, 0, count - 1);
  current_ = static_cast<uint16_t>(to);
  if (IsMultiple()) {
    // Moving in a multiple-selection box only moves the cursor.
    Changed();
    return;
  }
  for (Entry& e : entries_) e.selected = false;
  entries_[current_].selected = true;
  if (kind_ == ListKind::Combo) editText_ = entries_[current_].text;
  Changed();
  CallSelectHandler();
}

void ListControl::ToggleCurrent() {
  if (current_ == kListEnd || current_ >= entries_.size()) return;
  if (IsMultiple()) {
    entries_[current_].selected = !entries_[current_].selected;
  } else {
    // Outside a multiple-selection control a selected row stays selected, without a notice or a
    // link call.
    if (entries_[current_].selected) return;
    for (Entry& e : entries_) e.selected = false;
    entries_[current_].selected = true;
  }
  Changed();
  CallSelectHandler();
}

}  // namespace zuv

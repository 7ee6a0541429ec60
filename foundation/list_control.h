#pragma once
// The entries of a list box, multiple-selection list box or combo box: texts, their
// selection and the control's event links. Plain code; a window shows it through a
// ListControlView. Positions are 16-bit; kListEnd means at the end when inserting and
// none when returned.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/link.h"

namespace zuv {

inline constexpr uint16_t kListEnd = 0xFFFF;

enum class ListKind { Single, Multiple, Combo };

// What a window showing a ListControl is told.
class ListControlView {
 public:
  virtual ~ListControlView() = default;
  // Entries or their selection changed.
  virtual void ListChanged() = 0;
  // The control goes away; the view must stop using it.
  virtual void ListDestroyed() = 0;
};

class ListControl {
 public:
  // A sorted control keeps its entries in case-folded order (equal texts in the order
  // in which they were inserted); an unsorted one inserts where asked.
  explicit ListControl(ListKind kind = ListKind::Single, bool sorted = false);
  virtual ~ListControl();
  ListControl(const ListControl&) = delete;
  ListControl& operator=(const ListControl&) = delete;

  ListKind Kind() const { return kind_; }
  bool IsMultiple() const { return kind_ == ListKind::Multiple; }
  bool IsSorted() const { return sorted_; }

  // Inserts a text and answers the position where it went (a sorted control decides),
  // kListEnd when the control is full.
  uint16_t InsertEntry(std::string_view text, uint16_t pos = kListEnd);
  void RemoveEntry(uint16_t pos);
  void Clear();

  uint16_t GetEntryCount() const { return static_cast<uint16_t>(entries_.size()); }
  // The text at a position, empty out of range.
  std::string GetEntry(uint16_t pos) const;
  // The first entry with exactly that text, kListEnd when none.
  uint16_t GetEntryPos(std::string_view text) const;

  bool IsEntryPosSelected(uint16_t pos) const;
  uint16_t GetSelectEntryCount() const;
  // Position of the n-th selected entry (0-based), kListEnd when none.
  uint16_t GetSelectEntryPos(uint16_t n = 0) const;
  // Text of the n-th selected entry, empty when none.
  std::string GetSelectEntry(uint16_t n = 0) const;
  // Selects or deselects by position; a single-selection control keeps one entry.
  void SelectEntryPos(uint16_t pos, bool select = true);
  // The same for the first entry with the text; nothing when there is none.
  void SelectEntry(std::string_view text, bool select = true);
  void SetNoSelection();

  // Switches redrawing of the view off while a caller fills the control; switching it
  // on again redraws once.
  void SetUpdateMode(bool on);
  bool IsUpdateMode() const { return updateMode_; }

  // The row with the keyboard focus (kListEnd when none).
  uint16_t GetCurrentPos() const { return current_; }
  void SetCurrentPos(uint16_t pos);
  // The first row shown by the view.
  uint16_t GetTopPos() const { return top_; }
  void SetTopPos(uint16_t pos);

  // A combo box's edit text.
  const std::string& GetEditText() const { return editText_; }
  void SetEditText(std::string_view text);

  // Links: the selection link is called after the user changed the selection, the
  // second link on a double click or Return. Each setter answers the link it replaced.
  Link SetSelectHandler(Link link) { return ChangeLink(selectLink_, std::move(link)); }
  const Link& GetSelectHandler() const { return selectLink_; }
  Link SetSecondHandler(Link link) { return ChangeLink(secondLink_, std::move(link)); }
  const Link& GetSecondHandler() const { return secondLink_; }
  long CallSelectHandler() { return selectLink_.Call(this); }
  long CallSecondHandler() { return secondLink_.Call(this); }

  // User actions of a view. A click selects the entry alone (a multiple-selection
  // control toggles it instead); a cursor move selects the new current entry (a
  // multiple-selection control only moves the cursor, Space toggles). Each calls the
  // selection link when it may have changed the selection.
  void ClickEntry(uint16_t pos);
  void MoveCurrent(int32_t delta);
  void ToggleCurrent();

  void SetView(ListControlView* view) { view_ = view; }
  ListControlView* GetView() const { return view_; }

 private:
  struct Entry {
    std::string text;
    bool selected = false;
  };
  void Changed();
  uint16_t SortedPos(std::string_view text) const;

  ListKind kind_;
  bool sorted_;
  std::vector<Entry> entries_;
  uint16_t current_ = kListEnd;
  uint16_t top_ = 0;
  bool updateMode_ = true;
  std::string editText_;
  Link selectLink_;
  Link secondLink_;
  ListControlView* view_ = nullptr;
};

// Case-folded byte order of display lists: each byte folded to lower case.
int CompareFolded(std::string_view a, std::string_view b);

}  // namespace zuv

#pragma once
// The owner-drawn list of rows with multiple selection by mouse and keyboard, one current
// row with a focus frame, and event links for the editing keys. This is the control's
// whole behaviour and painting, on an OutputDevice; a window (foundation/ui) hosts it
// through a SelectionListView and feeds it its mouse, key, focus and size events.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/object_list.h"
#include "platform/link.h"
#include "platform/output_device.h"

namespace zuv {

inline constexpr uint16_t kNoRow = 0xFFFF;

// A picture drawn before a row's text (not owned by the row).
class RowPicture {
 public:
  virtual ~RowPicture() = default;
  virtual Size GetSize() const = 0;
  virtual void Draw(OutputDevice& device, Point topLeft) const = 0;
};

// Where a row is painted.
struct RowGeometry {
  int32_t y = 0;  // top of the row band
  int32_t rowHeight = 1;
  int32_t textHeight = 0;
  int32_t indent = 20;  // units per level
  int32_t controlWidth = 0;
  int32_t originX = 0;  // horizontal scroll offset
};

class SelectionRow : public ListObject {
 public:
  static constexpr int32_t kWidth = 30000;

  SelectionRow(ListObject* object, std::string text, const RowPicture* picture = nullptr,
               uint16_t level = 0)
      : object_(object), text_(std::move(text)), picture_(picture), level_(level) {}

  // Width 30,000; height max(picture height, text height) + 2.
  virtual Size GetSize(int32_t textHeight) const;
  virtual void Draw(OutputDevice& device, const RowGeometry& g) const;
  // The inverting dotted frame around the text area; drawing it twice removes it.
  virtual void DrawFocus(OutputDevice& device, const RowGeometry& g) const;
  // The text area's frame as DrawFocus draws it.
  Rectangle FocusRect(const RowGeometry& g) const;

  ListObject* GetObject() const { return object_; }
  const RowPicture* GetPicture() const { return picture_; }
  void SetSelected(bool s) { selected_ = s; }
  bool IsSelected() const { return selected_; }
  void SetLevel(uint16_t level) { level_ = level; }
  uint16_t GetLevel() const { return level_; }
  void SetText(std::string text) { text_ = std::move(text); }
  const std::string& GetText() const { return text_; }

 private:
  int32_t TextX(const RowGeometry& g) const;
  int32_t TextY(const RowGeometry& g) const { return g.y + (g.rowHeight - g.textHeight) / 2; }

  ListObject* object_;
  std::string text_;
  const RowPicture* picture_;
  uint16_t level_;
  bool selected_ = false;
};

// What the control needs of the window that hosts it.
class SelectionListView {
 public:
  virtual ~SelectionListView() = default;
  virtual bool IsShown() const = 0;
  virtual bool HasFocus() const = 0;
  // Size of the area the rows are drawn in (without the scroll bars).
  virtual Size GetClientSize() const = 0;
  virtual int32_t GetTextHeight() const = 0;
  virtual void Invalidate(const Rectangle& rect) = 0;
  virtual void InvalidateAll() = 0;
  virtual void SetVerticalScroll(int32_t max, int32_t pos, int32_t page) = 0;
  virtual void SetHorizontalScroll(int32_t max, int32_t pos, int32_t page, int32_t line) = 0;
  // The control goes away.
  virtual void ListDestroyed() = 0;
};

// How a click selects, as the window system reports it with the click.
enum class ClickMode {
  Single,       // plain click: the row alone
  Range,        // Shift: the range from the current row, selected
  Toggle,       // Ctrl: the row alone toggles
  RangeToggle,  // Ctrl+Shift: the range set to the opposite of the clicked row's state
};

enum class ListKey {
  Down,
  Up,
  Home,
  End,
  PageUp,
  PageDown,
  Left,
  Right,
  Return,
  Insert,
  Delete,
  Cut,
  Copy,
  Paste,
  New,  // the standard key function for new
  Other,
};

struct KeyModifiers {
  bool shift = false;
  bool ctrl = false;
};

struct ClickRecord {
  Point position;
  ClickMode mode = ClickMode::Single;
  int32_t clicks = 0;
};

class SelectionList {
 public:
  using RowCompare = std::function<int(ListObject* newObject, ListObject* rowObject)>;

  SelectionList();
  virtual ~SelectionList();
  SelectionList(const SelectionList&) = delete;
  SelectionList& operator=(const SelectionList&) = delete;

  void SetView(SelectionListView* view);
  SelectionListView* GetView() const { return view_; }

  // Rows. Indices are 16-bit; kNoRow appends when inserting and means none when answered.
  void InsertRow(ListObject* object, std::string_view text, const RowPicture* picture,
                 uint16_t row = kNoRow, uint16_t level = 0);
  void InsertTextRow(ListObject* object, std::string_view text, uint16_t row = kNoRow) {
    InsertRow(object, text, nullptr, row);
  }
  // Before the first row whose comparison answers below 0, else at the end.
  void InsertRowSorted(ListObject* object, std::string_view text, const RowPicture* picture,
                       const RowCompare& compare);
  void InsertTextRowSorted(ListObject* object, std::string_view text, const RowCompare& compare) {
    InsertRowSorted(object, text, nullptr, compare);
  }
  // Inserts the rows in their order from the row on (at the end with kNoRow), as many
  // single insertions would, in one step.
  void InsertRows(uint16_t row, std::vector<std::unique_ptr<SelectionRow>> rows);
  void RemoveRow(uint16_t row);
  void RemoveObject(const ListObject* object) { RemoveRow(FindRowOfObject(object)); }
  void RemoveText(std::string_view text) { RemoveRow(FindRowOfText(text)); }
  void Clear();

  uint16_t GetRowCount() const { return static_cast<uint16_t>(rows_.size()); }
  ListObject* GetRowObject(uint16_t row) const;
  SelectionRow* GetRowEntry(uint16_t row) const;
  std::string GetRowText(uint16_t row) const;
  uint16_t FindRowOfObject(const ListObject* object) const;
  uint16_t FindRowOfText(std::string_view text) const;
  SelectionRow* FindEntryOfObject(const ListObject* object) const;
  SelectionRow* FindEntryOfText(std::string_view text) const;

  bool IsRowSelected(uint16_t row) const;
  void SetRowSelected(uint16_t row, bool selected);
  void SetObjectSelected(const ListObject* object, bool selected) {
    SetRowSelected(FindRowOfObject(object), selected);
  }
  void SetTextSelected(std::string_view text, bool selected) {
    SetRowSelected(FindRowOfText(text), selected);
  }
  bool IsObjectSelected(const ListObject* object) const {
    return IsRowSelected(FindRowOfObject(object));
  }
  bool IsTextSelected(std::string_view text) const { return IsRowSelected(FindRowOfText(text)); }
  void UnselectAll();
  uint16_t GetSelectedCount() const;
  uint16_t NextSelectedRow(uint16_t from) const;
  ListObject* NextSelectedObject(uint16_t from) const {
    return GetRowObject(NextSelectedRow(from));
  }
  std::string NextSelectedText(uint16_t from) const { return GetRowText(NextSelectedRow(from)); }

  void SetIndent(uint16_t indent);
  uint16_t GetIndent() const { return indent_; }
  uint16_t GetLastClickedRow() const { return lastClickedRow_; }
  SelectionRow* GetLastClickedEntry() const { return GetRowEntry(lastClickedRow_); }
  Point GetLastClickPosition() const { return lastClick_.position; }
  const ClickRecord& GetLastClick() const { return lastClick_; }

  // The current row (the one with the focus frame), separate from whether there is one.
  bool HasCurrentRow() const { return hasCurrent_; }
  uint16_t GetCurrentRow() const { return hasCurrent_ ? current_ : kNoRow; }
  uint16_t GetAnchor() const { return anchor_; }
  uint16_t GetTopRow() const { return top_; }
  uint16_t GetRowHeight() const { return rowHeight_; }
  uint16_t GetFullRows() const { return fullRows_; }
  uint16_t GetVisibleRows() const { return visibleRows_; }
  int32_t GetOriginX() const { return originX_; }

  // Links; each setter answers the link it replaced.
  Link SetLink7(Link l) { return ChangeLink(selectLink_, std::move(l)); }  // selection changed
  Link SetDoubleClickHandler(Link l) { return ChangeLink(doubleClickLink_, std::move(l)); }
  Link SetLink2(Link l) { return ChangeLink(returnLink_, std::move(l)); }  // Return
  Link SetLink6(Link l) { return ChangeLink(newLink_, std::move(l)); }     // Insert, new
  Link SetLink3(Link l) { return ChangeLink(deleteLink_, std::move(l)); }  // Delete
  Link SetLink4(Link l) { return ChangeLink(cutLink_, std::move(l)); }     // cut
  Link SetLink5(Link l) { return ChangeLink(copyLink_, std::move(l)); }    // copy
  Link SetLink1(Link l) { return ChangeLink(pasteLink_, std::move(l)); }   // paste

  // Events from the hosting window.
  // A left-button click at a point of the client area (clicks 2: double click).
  void MouseButtonDown(Point position, ClickMode mode, int32_t clicks);
  // Answers whether the key was handled and, in result, the handling's result.
  bool KeyInput(ListKey key, KeyModifiers modifiers, long* result = nullptr);
  void GetFocus();
  void LoseFocus();
  void Resize();
  // The host's scroll bars moved.
  void ScrollVertical(int32_t pos);
  void ScrollHorizontal(int32_t pos);
  // Recomputes the row metrics and scroll ranges (only sets a flag while not shown or
  // while updating is off).
  void Layout();
  // Off while a caller fills many rows: no layout and no redraw until it is on again,
  // which does both once.
  void SetUpdateMode(bool on);
  bool IsUpdateMode() const { return updateOn_; }
  bool IsLayoutPending() const { return layoutPending_; }

  // Paints the invalid part of the client area.
  void Paint(OutputDevice& device, const Rectangle& invalid);
  // The band of a row in client coordinates (empty when out of view).
  Rectangle RowRect(uint16_t row) const;
  // The focus frame as painted now (empty when none).
  Rectangle FocusFrame() const;

 private:
  RowGeometry Geometry(uint16_t row) const;
  void InvalidateRow(uint16_t row);
  void InvalidateFocus();
  void InvalidateAll();
  void SetRange(uint16_t from, uint16_t to, bool state);
  void MoveTo(uint16_t row, KeyModifiers modifiers);
  void ScrollIntoView();
  long CallKeyLink(const Link& link, bool* handled);

  std::vector<std::unique_ptr<SelectionRow>> rows_;
  SelectionListView* view_ = nullptr;
  uint16_t top_ = 0;
  uint16_t current_ = 0;
  bool hasCurrent_ = false;
  uint16_t anchor_ = 0;
  uint16_t visibleRows_ = 1;
  uint16_t fullRows_ = 1;
  uint16_t rowHeight_ = 1;
  int32_t textHeight_ = 0;
  uint16_t indent_ = 20;
  int32_t originX_ = 0;
  int32_t hLine_ = 1;
  bool layoutPending_ = false;
  bool updateOn_ = true;
  bool redrawPending_ = false;
  bool hasFocus_ = false;
  uint16_t lastClickedRow_ = kNoRow;
  ClickRecord lastClick_;
  Link selectLink_, doubleClickLink_, returnLink_, newLink_, deleteLink_, cutLink_, copyLink_,
      pasteLink_;
};

}  // namespace zuv

/*
 * Keeps a scrollable list of rows with multiple selection, paints it, and turns clicks and keys
 * into selection changes. Changes to the rows go through Layout, which derives the common row
 * height and the scroll ranges, and through the invalidate methods, which ask the view for a
 * repaint; Paint then draws from top_ downwards. Clicks and cursor keys move current_ and anchor_,
 * set the rows' selected flags and end by calling the selection link. While the view is not shown
 * or updating is off, Layout only marks itself as due, and Paint or SetUpdateMode catches up. The
 * list owns its rows, but a row merely points to its object and picture.
 */
#include "foundation/selection_list.h"

#include <algorithm>

namespace zuv {

namespace {
// With at most 0xFFFE rows the highest index is 0xFFFD, so kNoRow is never a real row and the
// count fits in 16 bits.
constexpr size_t kMaxRows = 0xFFFE;  // 0xFFFF stands for "none"
constexpr Color kSelectedBackground{0, 0, 128};

// Fills a rectangle with a colour and no outline, keeping the device's pen and brush.
void FillArea(OutputDevice& dev, const Rectangle& r, Color color) {
  Pen pen = dev.GetPen();
  Brush brush = dev.GetBrush();
  dev.SetPen(Pen{Color::Black(), 0, PenStyle::None});
  dev.SetBrush(Brush{color, BrushStyle::Solid});
  dev.DrawRect(r);
  dev.SetPen(pen);
  dev.SetBrush(brush);
}

// The inverting dotted frame; drawing it twice removes it.
void DrawInvertingFrame(OutputDevice& dev, const Rectangle& r) {
  Pen pen = dev.GetPen();
  Brush brush = dev.GetBrush();
  // The raster operation is not saved like the pen and brush: it is Copy afterwards, whatever it
  // was before.
  dev.SetRasterOp(RasterOp::Invert);
  dev.SetPen(Pen{Color::White(), 0, PenStyle::Dot});
  dev.SetBrush(Brush{Color::White(), BrushStyle::None});
  dev.DrawRect(r);
  dev.SetRasterOp(RasterOp::Copy);
  dev.SetPen(pen);
  dev.SetBrush(brush);
}
}  // namespace

// ---- SelectionRow -------------------------------------------------------------------

Size SelectionRow::GetSize(int32_t textHeight) const {
  // The 2 extra units leave one above and one below the text for the focus frame. With text height
  // 16 the row is 18 high, the text starts at 1 and the frame spans 0 to 17.
  int32_t h = textHeight;
  if (picture_) h = std::max(h, picture_->GetSize().height);
  return {kWidth, h + 2};
}

// With indent 20, level 2 and no scrolling, x0 is 43; a picture 16 wide moves the text to 43 + 16
// + 3 = 62.
int32_t SelectionRow::TextX(const RowGeometry& g) const {
  int32_t x0 = g.indent * level_ + 3 - g.originX;
  return picture_ ? x0 + picture_->GetSize().width + 3 : x0;
}

Rectangle SelectionRow::FocusRect(const RowGeometry& g) const {
  int32_t tx = TextX(g);
  int32_t ty = TextY(g);
  return Rectangle(tx - 1, ty - 1, kWidth + 1 - g.originX, ty + g.textHeight);
}

// The white band goes first, as the rest is painted over it. The selected background starts at the
// text, so a picture stays on white. It covers the same rectangle as FocusRect; change both
// together.
void SelectionRow::Draw(OutputDevice& dev, const RowGeometry& g) const {
  FillArea(dev, Rectangle(0, g.y, g.controlWidth - 1, g.y + g.rowHeight - 1), Color::White());
  int32_t tx = TextX(g);
  int32_t ty = TextY(g);
  if (selected_) {
    FillArea(dev, Rectangle(tx - 1, ty - 1, kWidth + 1 - g.originX, ty + g.textHeight),
             kSelectedBackground);
    dev.SetTextColor(Color::White());
  } else {
    dev.SetTextColor(Color::Black());
  }
  if (picture_) picture_->Draw(dev, Point{g.indent * level_ + 3 - g.originX, g.y + 1});
  dev.DrawText(Point{tx, ty}, text_);
}

void SelectionRow::DrawFocus(OutputDevice& dev, const RowGeometry& g) const {
  DrawInvertingFrame(dev, FocusRect(g));
}

// ---- SelectionList: rows ------------------------------------------------------------

SelectionList::SelectionList() = default;

// The view is called here, so a view that goes away before the list has to be detached with
// SetView(nullptr) first.
SelectionList::~SelectionList() {
  if (view_) view_->ListDestroyed();
}

void SelectionList::SetView(SelectionListView* view) {
  view_ = view;
  Layout();
}

void SelectionList::InsertRow(ListObject* object, std::string_view text, const RowPicture* picture,
                              uint16_t row, uint16_t level) {
  if (rows_.size() >= kMaxRows) return;
  uint16_t count = GetRowCount();
  // A place past the end appends, and kNoRow does so too, being larger than any possible count.
  uint16_t at = row > count ? count : row;
  rows_.insert(rows_.begin() + at,
               std::make_unique<SelectionRow>(object, std::string(text), picture, level));
  // Current and top are places: a row inserted there becomes the current or top row.
  // A focused list without current row makes its first row current, as on gaining focus.
  if (hasFocus_ && !hasCurrent_) {
    current_ = 0;
    anchor_ = 0;
    hasCurrent_ = true;
  }
  if (lastClickedRow_ != kNoRow && lastClickedRow_ >= at) ++lastClickedRow_;
  Layout();
  // A row inserted above the top also shifts what is on screen, so only a place below the visible
  // rows needs no repaint.
  if (at < top_ + visibleRows_) InvalidateAll();
}

// Lays out and repaints once for the whole batch, where repeated InsertRow calls would do so per
// row.
void SelectionList::InsertRows(uint16_t row, std::vector<std::unique_ptr<SelectionRow>> rows) {
  const size_t room = kMaxRows > rows_.size() ? kMaxRows - rows_.size() : 0;
  // Rows beyond the limit are cut from the end of the batch and destroyed.
  if (rows.size() > room) rows.resize(room);
  if (rows.empty()) return;
  uint16_t count = GetRowCount();
  uint16_t at = row > count ? count : row;
  const auto added = static_cast<uint16_t>(rows.size());
  rows_.insert(rows_.begin() + at, std::make_move_iterator(rows.begin()),
               std::make_move_iterator(rows.end()));
  if (hasFocus_ && !hasCurrent_) {
    current_ = 0;
    anchor_ = 0;
    hasCurrent_ = true;
  }
  // The last clicked row moves by the whole batch: with row 4 clicked last, three rows inserted at
  // 2 make it 7.
  if (lastClickedRow_ != kNoRow && lastClickedRow_ >= at) lastClickedRow_ += added;
  Layout();
  if (at < top_ + visibleRows_) InvalidateAll();
}

// Finds the place by a linear scan, so the rows should already be in the order of compare. Only a
// result below 0 stops it, which puts a new row behind its equals: 20 inserted into 10, 20, 20, 30
// lands at index 3.
void SelectionList::InsertRowSorted(ListObject* object, std::string_view text,
                                    const RowPicture* picture, const RowCompare& compare) {
  uint16_t at = kNoRow;
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (compare(object, rows_[i]->GetObject()) < 0) {
      at = static_cast<uint16_t>(i);
      break;
    }
  }
  InsertRow(object, text, picture, at);
}

void SelectionList::RemoveRow(uint16_t row) {
  // This also catches kNoRow, which RemoveObject and RemoveText pass on when their search finds
  // nothing.
  if (row >= rows_.size()) return;
  rows_.erase(rows_.begin() + row);
  uint16_t count = GetRowCount();
  // With five rows, removing row 2 turns an index of 4 into 3 and leaves 2 as it is; removing row
  // 4 turns 4 into 3, the new last row.
  auto follow = [&](uint16_t& index) {
    // A place after the removed row keeps its row; the removed row's place goes to
    // the row that took it, or to the last row.
    if (index > row) --index;
    if (count == 0)
      index = 0;
    else if (index >= count)
      index = count - 1;
  };
  if (hasCurrent_) {
    follow(current_);
    if (count == 0) hasCurrent_ = false;
  }
  follow(top_);
  follow(anchor_);
  // Unlike the current row, the last clicked row does not pass to a neighbour: once removed, it is
  // none. kNoRow is tested separately because it compares greater than every row and would
  // otherwise be decremented.
  if (lastClickedRow_ == row)
    lastClickedRow_ = kNoRow;
  else if (lastClickedRow_ != kNoRow && lastClickedRow_ > row)
    --lastClickedRow_;
  Layout();
  InvalidateAll();
}

// The focus flag is kept, so on a focused list the next inserted row becomes current at once.
void SelectionList::Clear() {
  rows_.clear();
  top_ = 0;
  current_ = 0;
  hasCurrent_ = false;
  anchor_ = 0;
  lastClickedRow_ = kNoRow;
  Layout();
  InvalidateAll();
}

// The bounds check that the other row lookups rely on: kNoRow or any index past the end gives
// null, so the result of a failed search can be passed straight in.
SelectionRow* SelectionList::GetRowEntry(uint16_t row) const {
  return row < rows_.size() ? rows_[row].get() : nullptr;
}

ListObject* SelectionList::GetRowObject(uint16_t row) const {
  SelectionRow* e = GetRowEntry(row);
  return e ? e->GetObject() : nullptr;
}

std::string SelectionList::GetRowText(uint16_t row) const {
  SelectionRow* e = GetRowEntry(row);
  return e ? e->GetText() : std::string();
}

// Compares addresses and gives the first match when an object is in several rows.
uint16_t SelectionList::FindRowOfObject(const ListObject* object) const {
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i]->GetObject() == object) return static_cast<uint16_t>(i);
  }
  return kNoRow;
}

uint16_t SelectionList::FindRowOfText(std::string_view text) const {
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i]->GetText() == text) return static_cast<uint16_t>(i);
  }
  return kNoRow;
}

SelectionRow* SelectionList::FindEntryOfObject(const ListObject* object) const {
  return GetRowEntry(FindRowOfObject(object));
}

SelectionRow* SelectionList::FindEntryOfText(std::string_view text) const {
  return GetRowEntry(FindRowOfText(text));
}

bool SelectionList::IsRowSelected(uint16_t row) const {
  SelectionRow* e = GetRowEntry(row);
  return e && e->IsSelected();
}

// Changes the flag without calling the selection link, which only clicks and cursor keys do, so a
// handler may call this without being entered again.
void SelectionList::SetRowSelected(uint16_t row, bool selected) {
  SelectionRow* e = GetRowEntry(row);
  if (!e) return;
  e->SetSelected(selected);
  InvalidateRow(row);
}

void SelectionList::UnselectAll() {
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i]->IsSelected()) {
      rows_[i]->SetSelected(false);
      InvalidateRow(static_cast<uint16_t>(i));
    }
  }
}

uint16_t SelectionList::GetSelectedCount() const {
  return static_cast<uint16_t>(
      std::count_if(rows_.begin(), rows_.end(), [](const auto& r) { return r->IsSelected(); }));
}

// The search includes from itself; to walk through the selection, continue with the result plus 1.
uint16_t SelectionList::NextSelectedRow(uint16_t from) const {
  for (size_t i = from; i < rows_.size(); ++i) {
    if (rows_[i]->IsSelected()) return static_cast<uint16_t>(i);
  }
  return kNoRow;
}

void SelectionList::SetIndent(uint16_t indent) {
  indent_ = indent;
  InvalidateAll();
}

// ---- geometry and painting ----------------------------------------------------------

RowGeometry SelectionList::Geometry(uint16_t row) const {
  RowGeometry g;
  // Signed arithmetic, as a row above the top gets a negative y: with top 3 and height 18, row 5
  // is at 36 and row 2 at -18.
  g.y = (static_cast<int32_t>(row) - top_) * rowHeight_;
  g.rowHeight = rowHeight_;
  g.textHeight = textHeight_;
  g.indent = indent_;
  g.controlWidth = view_ ? view_->GetClientSize().width : 0;
  g.originX = originX_;
  return g;
}

Rectangle SelectionList::RowRect(uint16_t row) const {
  // A partly visible last row counts as in view, because visibleRows_ is rounded up.
  if (row >= rows_.size() || row < top_ || row >= top_ + visibleRows_) return Rectangle();
  RowGeometry g = Geometry(row);
  return Rectangle(0, g.y, std::max(g.controlWidth, 1) - 1, g.y + rowHeight_ - 1);
}

Rectangle SelectionList::FocusFrame() const {
  if (!hasFocus_) return Rectangle();
  // An empty list has no row to frame, so a focused one shows its focus as a frame one text line
  // high at the top.
  if (rows_.empty()) {
    int32_t w = view_ ? view_->GetClientSize().width : 0;
    return Rectangle(2, 2, w - 3, 2 + textHeight_ - 1);
  }
  if (!hasCurrent_ || RowRect(current_).IsEmpty()) return Rectangle();
  return rows_[current_]->FocusRect(Geometry(current_));
}

void SelectionList::InvalidateRow(uint16_t row) {
  if (!view_ || !view_->IsShown()) return;
  Rectangle r = RowRect(row);
  if (!r.IsEmpty()) view_->Invalidate(r);
}

void SelectionList::InvalidateFocus() {
  if (!view_ || !view_->IsShown()) return;
  if (rows_.empty()) {
    // Reaches beyond the frame that FocusFrame gives for an empty list, so that the whole frame is
    // repainted.
    Rectangle r = Rectangle(0, 0, view_->GetClientSize().width - 1, textHeight_ + 4);
    view_->Invalidate(r);
  } else if (hasCurrent_) {
    InvalidateRow(current_);
  }
}

void SelectionList::InvalidateAll() {
  // With updating off the request is remembered for SetUpdateMode; with a view that is not shown
  // it is dropped.
  if (!updateOn_) {
    redrawPending_ = true;
    return;
  }
  if (view_ && view_->IsShown()) view_->InvalidateAll();
}

void SelectionList::SetUpdateMode(bool on) {
  if (on == updateOn_) return;
  // The flag has to be set before the calls below, since Layout and InvalidateAll would only
  // postpone themselves again.
  updateOn_ = on;
  if (!on) return;
  if (layoutPending_) Layout();
  if (redrawPending_) {
    redrawPending_ = false;
    InvalidateAll();
  }
}

// Every row gets the height of the tallest one, so positions follow from plain multiplication.
// Nothing is repainted here; callers that change what is visible also call InvalidateAll.
void SelectionList::Layout() {
  if (!view_ || !view_->IsShown() || !updateOn_) {
    layoutPending_ = true;
    return;
  }
  layoutPending_ = false;
  textHeight_ = std::max(view_->GetTextHeight(), 0);
  // At least 1, as the row height is a divisor below.
  int32_t rh = std::max(textHeight_, 1);
  for (const auto& r : rows_) rh = std::max(rh, r->GetSize(textHeight_).height);
  rowHeight_ = static_cast<uint16_t>(std::min(rh, 0xFFFF));
  Size client = view_->GetClientSize();
  int32_t h = std::max(client.height, 0);
  // Rounded up to count a cut-off last row, while fullRows_ is rounded down. A client height of
  // 100 with rows of 18 gives 6 visible and 5 full rows.
  visibleRows_ = static_cast<uint16_t>(std::min((h + rowHeight_ - 1) / rowHeight_, 0xFFFF));
  fullRows_ = static_cast<uint16_t>(std::min(h / rowHeight_, 0xFFFF));
  int32_t count = GetRowCount();
  // The extra 1 lets the last row come fully into view when the bottom row is cut off: with 20
  // rows, 6 visible and 5 full, the largest top is 15, and rows 15 to 19 fit.
  int32_t vmax = count >= visibleRows_ ? count - visibleRows_ + 1 : 0;
  vmax = std::clamp(vmax, 0, std::max(count - 1, 0));
  if (top_ > vmax) top_ = static_cast<uint16_t>(vmax);
  view_->SetVerticalScroll(vmax, top_, std::max(fullRows_ - 1, 1));
  int32_t w = std::max(client.width, 0);
  int32_t hmax = std::max(SelectionRow::kWidth - w, 0);
  // A wider window shortens the scroll range, so the offset is pulled back into it. At width 400
  // the range ends at 29600 and one step is 40.
  originX_ = std::clamp(originX_, 0, hmax);
  hLine_ = std::max(w / 10, 1);
  view_->SetHorizontalScroll(hmax, originX_, std::max(w, 1), hLine_);
}

void SelectionList::Resize() {
  Layout();
}

void SelectionList::ScrollVertical(int32_t pos) {
  int32_t count = GetRowCount();
  uint16_t t = static_cast<uint16_t>(std::clamp(pos, 0, std::max(count - 1, 0)));
  if (t == top_) return;
  top_ = t;
  InvalidateAll();
}

void SelectionList::ScrollHorizontal(int32_t pos) {
  int32_t w = view_ ? view_->GetClientSize().width : 0;
  // The Left and Right keys pass the offset plus or minus one step unchecked and rely on this
  // clamp.
  int32_t x = std::clamp(pos, 0, std::max(SelectionRow::kWidth - w, 0));
  if (x == originX_) return;
  originX_ = x;
  // The position is sent back to the view because a key may have caused the scrolling, not the
  // scroll bar.
  if (view_)
    view_->SetHorizontalScroll(std::max(SelectionRow::kWidth - w, 0), originX_, std::max(w, 1),
                               hLine_);
  InvalidateAll();
}

void SelectionList::Paint(OutputDevice& dev, const Rectangle& invalid) {
  // Catches up on a layout that was put off while the view was not shown; with updating off it
  // stays pending.
  if (layoutPending_) Layout();
  // Falls back on the device's font when no layout has given a text height yet.
  if (textHeight_ == 0) textHeight_ = dev.GetFontMetrics().Height();
  FillArea(dev, invalid, Color::White());
  int32_t clientH = view_ ? view_->GetClientSize().height : dev.GetOutputSize().height;
  int32_t y = 0;
  for (size_t i = top_; i < rows_.size() && y < clientH; ++i, y += rowHeight_) {
    RowGeometry g = Geometry(static_cast<uint16_t>(i));
    Rectangle band(0, y, std::max(g.controlWidth, 1) - 1, y + rowHeight_ - 1);
    if (band.Intersects(invalid)) rows_[i]->Draw(dev, g);
  }
  // The frame comes after the rows because it inverts what is already painted.
  if (!hasFocus_) return;
  if (rows_.empty()) {
    DrawInvertingFrame(dev, FocusFrame());
  } else if (hasCurrent_ && !RowRect(current_).IsEmpty()) {
    rows_[current_]->DrawFocus(dev, Geometry(current_));
  }
}

// ---- focus, mouse and keys ----------------------------------------------------------

void SelectionList::GetFocus() {
  hasFocus_ = true;
  // The first row becomes current; there is a current row from now on.
  if (!hasCurrent_ && !rows_.empty()) {
    current_ = 0;
    anchor_ = 0;
    hasCurrent_ = true;
  }
  InvalidateFocus();
}

void SelectionList::LoseFocus() {
  InvalidateFocus();
  hasFocus_ = false;
}

// Accepts the ends in either order and repaints only rows whose state changes.
void SelectionList::SetRange(uint16_t from, uint16_t to, bool state) {
  if (from > to) std::swap(from, to);
  // The counter is wider than the 16-bit bounds, so it can pass to even at 0xFFFF and the loop
  // ends.
  for (uint32_t i = from; i <= to && i < rows_.size(); ++i) {
    if (rows_[i]->IsSelected() != state) {
      rows_[i]->SetSelected(state);
      InvalidateRow(static_cast<uint16_t>(i));
    }
  }
}

void SelectionList::MouseButtonDown(Point position, ClickMode mode, int32_t clicks) {
  if (rows_.empty()) return;
  // A double click leaves selection, current row and click record as they were.
  if (clicks >= 2) {
    doubleClickLink_.Call(this);
    return;
  }
  // With rows of 18 and top 3, y = 40 gives 40 / 18 + 3 = row 5. A click below the last row is
  // taken as a click on the last row.
  int32_t row = std::max(position.y, 0) / std::max<int32_t>(rowHeight_, 1) + top_;
  uint16_t clicked = static_cast<uint16_t>(std::min<int32_t>(row, GetRowCount() - 1));
  // Has to happen before current_ changes, or the old row would keep its frame on screen.
  if (hasCurrent_ && clicked != current_) InvalidateFocus();
  uint16_t from = hasCurrent_ ? current_ : clicked;
  bool state = true;
  switch (mode) {
    // The range starts at the current row, not at the anchor. With row 2 current, a click on 5
    // selects 2 to 5 and makes 5 current; another on 7 then selects 5 to 7 only.
    case ClickMode::Range:
      UnselectAll();
      break;
    case ClickMode::Toggle:
      from = clicked;
      state = !rows_[clicked]->IsSelected();
      break;
    case ClickMode::RangeToggle:
      // The clicked row's state decides for the whole range, and rows outside it keep theirs. If
      // row 5 is selected and row 2 is current, rows 2 to 5 all become unselected.
      state = !rows_[clicked]->IsSelected();
      break;
    case ClickMode::Single:
      UnselectAll();
      from = clicked;
      break;
  }
  current_ = clicked;
  hasCurrent_ = true;
  anchor_ = from;
  SetRange(from, clicked, state);
  InvalidateFocus();
  // Recorded before the link is called, so that its handler can already ask for this click.
  lastClickedRow_ = clicked;
  lastClick_ = ClickRecord{position, mode, clicks};
  selectLink_.Call(this);
}

// A key counts as handled only if its link is set, so the host can otherwise use the key itself.
long SelectionList::CallKeyLink(const Link& link, bool* handled) {
  *handled = link.IsSet();
  return link.Call(this);
}

void SelectionList::ScrollIntoView() {
  uint16_t oldTop = top_;
  if (current_ < top_) {
    // Scrolls as little as needed: upwards the current row becomes the first one, downwards the
    // last full one. With 5 full rows and top 3, current row 12 gives top 8. When not even one row
    // fits, fullRows_ is 0 and the formula would put the top past the current row, hence the test.
    top_ = current_;
  } else if (fullRows_ > 0 && current_ >= top_ + fullRows_) {
    top_ = static_cast<uint16_t>(current_ - fullRows_ + 1);
  }
  if (top_ != oldTop) {
    // Layout passes the new top to the scroll bar.
    Layout();
    InvalidateAll();
  }
}

// Makes the selection exactly the rows between anchor and current. With anchor 3, Shift+Down from
// 5 to 6 selects 3 to 6; without Shift, or with Ctrl held as well, the anchor moves along and only
// row 6 is selected. The link is called even if the row stays the same, as with Up on the first
// row.
void SelectionList::MoveTo(uint16_t row, KeyModifiers modifiers) {
  bool onlyShift = modifiers.shift && !modifiers.ctrl;
  // Comes before both the move and the scrolling, as the old frame's place depends on current_ and
  // top_.
  InvalidateFocus();
  if (!onlyShift || !hasCurrent_) anchor_ = row;
  current_ = row;
  hasCurrent_ = true;
  ScrollIntoView();
  uint16_t lo = std::min(anchor_, current_);
  uint16_t hi = std::max(anchor_, current_);
  for (size_t i = 0; i < rows_.size(); ++i) {
    bool want = i >= lo && i <= hi;
    if (rows_[i]->IsSelected() != want) {
      rows_[i]->SetSelected(want);
      InvalidateRow(static_cast<uint16_t>(i));
    }
  }
  InvalidateFocus();
  selectLink_.Call(this);
}

bool SelectionList::KeyInput(ListKey key, KeyModifiers modifiers, long* result) {
  long dummy = 0;
  long& res = result ? *result : dummy;
  res = 0;
  bool handled = true;
  switch (key) {
    case ListKey::New:
    case ListKey::Insert:
      res = CallKeyLink(newLink_, &handled);
      return handled;
    case ListKey::Cut:
      res = CallKeyLink(cutLink_, &handled);
      return handled;
    case ListKey::Copy:
      res = CallKeyLink(copyLink_, &handled);
      return handled;
    case ListKey::Paste:
      res = CallKeyLink(pasteLink_, &handled);
      return handled;
    case ListKey::Return:
      res = CallKeyLink(returnLink_, &handled);
      return handled;
    case ListKey::Delete:
      res = CallKeyLink(deleteLink_, &handled);
      return handled;
    case ListKey::Left:
      ScrollHorizontal(originX_ - hLine_);
      return true;
    case ListKey::Right:
      ScrollHorizontal(originX_ + hLine_);
      return true;
    case ListKey::Other:
      return false;
    default:
      break;
  }
  // The cursor keys; on an empty list they do nothing.
  if (rows_.empty()) return true;
  int32_t count = GetRowCount();
  int32_t last = count - 1;
  // Signed 32-bit values, so that going up from row 0 gives -1 and is clamped instead of wrapping
  // round.
  int32_t cur = current_;
  int32_t full = std::max<int32_t>(fullRows_, 1);
  int32_t next = cur;
  switch (key) {
    case ListKey::Down:
      next = std::min(cur + 1, last);
      break;
    case ListKey::Up:
      next = std::max(cur - 1, 0);
      break;
    case ListKey::Home:
      next = 0;
      break;
    case ListKey::End:
      next = last;
      break;
    case ListKey::PageUp:
      // Steps one row less than a full page, so a row of the old page stays in view, but moves at
      // least one row.
      next = std::max(cur - std::max(full - 1, 1), 0);
      break;
    case ListKey::PageDown:
      // Jumps to the end once the target would lie within the last page: with 20 rows and 5 full,
      // row 9 goes to 14, but row 10 goes to 19.
      next = cur + full < count - full ? cur + full : last;
      break;
    default:
      return false;
  }
  // Without a current row a move starts on the first row (End on the last).
  if (!hasCurrent_) next = key == ListKey::End ? last : 0;
  MoveTo(static_cast<uint16_t>(next), modifiers);
  return true;
}

}  // namespace zuv

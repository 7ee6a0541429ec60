/*
 * Files rectangles into a uniform grid and answers which items meet a given rectangle. Build lays
 * out the cells as one counting-sorted array, with rectangles over many cells kept in a separate
 * list. Intersecting turns its question into a range of cells, tests the candidates found there
 * and the wide ones exactly, and leaves sorting and the removal of repeats to InAscendingOrder.
 * Both go through CellRange, so an entry and a question agree on the cells they share.
 */
#include "foundation/rect_index.h"

#include <algorithm>

namespace zuv {

namespace {
// An entry over more cells than this is one of the wide entries.
constexpr int64_t kRectIndexWideCells = 16;
}  // namespace

void RectIndex::Build(const std::vector<Entry>& entries, int64_t bucketWidth,
                      int64_t bucketHeight) {
  entries_.clear();
  starts_.clear();
  slots_.clear();
  wideEntries_.clear();
  // With no columns CellRange answers false, so an index built from nothing, or only from empty
  // rectangles, finds nothing.
  columns_ = rows_ = 0;
  area_ = {0, 0, -1, -1};
  for (const Entry& e : entries) {
    if (e.rect.IsEmpty()) continue;  // meets no rectangle
    if (entries_.empty()) {
      area_ = e.rect;
    } else {
      area_.left = std::min(area_.left, e.rect.left);
      area_.top = std::min(area_.top, e.rect.top);
      area_.right = std::max(area_.right, e.rect.right);
      area_.bottom = std::max(area_.bottom, e.rect.bottom);
    }
    entries_.push_back(e);
  }
  if (entries_.empty()) return;
  cellWidth_ = std::max<int64_t>(1, bucketWidth);
  cellHeight_ = std::max<int64_t>(1, bucketHeight);
  // Right and bottom edges are inclusive, hence the + 1: 0 to 9 spans 10. Widening first keeps the
  // difference from overflowing 32 bits.
  const int64_t spanX = int64_t{area_.right} - area_.left + 1;
  const int64_t spanY = int64_t{area_.bottom} - area_.top + 1;
  const int64_t maxCells = 4 * static_cast<int64_t>(entries_.size()) + 16;
  // Ten entries allow 56 cells: an area of 1000 by 1000 in buckets of 100 would need 100 cells, so
  // the buckets double to 200 and 25 cells remain. The limit is at least 20, so the loop ends at a
  // single cell at the latest.
  for (;;) {
    columns_ = (spanX + cellWidth_ - 1) / cellWidth_;
    rows_ = (spanY + cellHeight_ - 1) / cellHeight_;
    if (columns_ * rows_ <= maxCells) break;
    cellWidth_ *= 2;
    cellHeight_ *= 2;
  }
  starts_.assign(static_cast<size_t>(columns_ * rows_ + 1), 0);
  int64_t c0 = 0, r0 = 0, c1 = 0, r1 = 0;
  // A rectangle over many cells (a long line's) is kept apart and looked at by every
  // question: filed in each cell, lines across the whole area would fill the grid with
  // their length times their number.
  std::vector<bool> wide(entries_.size(), false);
  for (size_t i = 0; i < entries_.size(); ++i) {
    CellRange(entries_[i].rect, c0, r0, c1, r1);
    if ((c1 - c0 + 1) * (r1 - r0 + 1) > kRectIndexWideCells) {
      wide[i] = true;
      wideEntries_.push_back(static_cast<int32_t>(i));
      continue;
    }
    for (int64_t row = r0; row <= r1; ++row) {
      for (int64_t col = c0; col <= c1; ++col) {
        // Counted one place further on, so that the running sum below turns counts into first
        // slots: cells holding 2, 0 and 1 entries give starts 0, 2, 2, 3.
        ++starts_[static_cast<size_t>(row * columns_ + col + 1)];
      }
    }
  }
  for (size_t i = 1; i < starts_.size(); ++i) starts_[i] += starts_[i - 1];
  slots_.resize(static_cast<size_t>(starts_.back()));
  // The next free slot of each cell. It is a copy because starts_ must keep the cell bounds for
  // Intersecting.
  std::vector<int32_t> fill(starts_.begin(), starts_.end() - 1);
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (wide[i]) continue;
    CellRange(entries_[i].rect, c0, r0, c1, r1);
    for (int64_t row = r0; row <= r1; ++row) {
      for (int64_t col = c0; col <= c1; ++col) {
        slots_[static_cast<size_t>(fill[static_cast<size_t>(row * columns_ + col)]++)] =
            static_cast<int32_t>(i);
      }
    }
  }
}

bool RectIndex::CellRange(const Rectangle& rect, int64_t& c0, int64_t& r0, int64_t& c1,
                          int64_t& r1) const {
  if (columns_ == 0 || !rect.Intersects(area_)) return false;
  // A question may reach beyond the area; cutting it to the area keeps the columns and rows inside
  // the grid.
  const int64_t left = std::max(rect.left, area_.left);
  const int64_t top = std::max(rect.top, area_.top);
  const int64_t right = std::min(rect.right, area_.right);
  const int64_t bottom = std::min(rect.bottom, area_.bottom);
  c0 = (left - area_.left) / cellWidth_;
  c1 = (right - area_.left) / cellWidth_;
  r0 = (top - area_.top) / cellHeight_;
  r1 = (bottom - area_.top) / cellHeight_;
  return true;
}

std::vector<int32_t> RectIndex::Intersecting(const Rectangle& rect) const {
  std::vector<int32_t> items;
  int64_t c0 = 0, r0 = 0, c1 = 0, r1 = 0;
  if (!CellRange(rect, c0, r0, c1, r1)) return items;
  if (c0 == 0 && r0 == 0 && c1 == columns_ - 1 && r1 == rows_ - 1) {
    // The whole area (a paint of all of it): every entry once, without the cells.
    for (const Entry& e : entries_) {
      if (e.rect.Intersects(rect)) items.push_back(e.item);
    }
    return InAscendingOrder(std::move(items));
  }
  for (int32_t wide : wideEntries_) {
    const Entry& e = entries_[static_cast<size_t>(wide)];
    if (e.rect.Intersects(rect)) items.push_back(e.item);
  }
  for (int64_t row = r0; row <= r1; ++row) {
    for (int64_t col = c0; col <= c1; ++col) {
      const size_t cell = static_cast<size_t>(row * columns_ + col);
      for (int32_t s = starts_[cell]; s < starts_[cell + 1]; ++s) {
        const Entry& e = entries_[static_cast<size_t>(slots_[static_cast<size_t>(s)])];
        // Sharing a cell does not mean meeting, so the rectangles are compared. An entry filed in
        // several cells may be added several times here.
        if (e.rect.Intersects(rect)) items.push_back(e.item);
      }
    }
  }
  return InAscendingOrder(std::move(items));
}

std::vector<int32_t> RectIndex::InAscendingOrder(std::vector<int32_t> items) {
  // Many answers (a paint of the whole diagram) are put in order through a bit a number,
  // in a time that grows with them, not with them times their logarithm.
  constexpr size_t kManyAnswers = 64;
  if (items.size() > kManyAnswers) {
    const auto [lowest, highest] = std::minmax_element(items.begin(), items.end());
    const int64_t low = *lowest;
    const auto span = static_cast<size_t>(int64_t{*highest} - low + 1);
    // The bit set pays only while the numbers lie close together: 100 answers may span up to 1615
    // numbers, which takes 26 words. Sparser ones are sorted below.
    if (span / 16 <= items.size()) {
      std::vector<uint64_t> seen((span + 63) / 64, 0);
      for (int32_t item : items) {
        const auto bit = static_cast<size_t>(item - low);
        // An item found twice sets the same bit, which removes repeats.
        seen[bit / 64] |= uint64_t{1} << (bit % 64);
      }
      items.clear();
      for (size_t word = 0; word < seen.size(); ++word) {
        // Each round takes the lowest set bit and clears it, so numbers come out ascending.
        for (uint64_t bits = seen[word]; bits != 0; bits &= bits - 1) {
          items.push_back(
              static_cast<int32_t>(low + static_cast<int64_t>(word * 64) + __builtin_ctzll(bits)));
        }
      }
      return items;
    }
  }
  std::sort(items.begin(), items.end());
  items.erase(std::unique(items.begin(), items.end()), items.end());
  return items;
}

}  // namespace zuv

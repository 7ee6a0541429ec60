#pragma once
// A grid of buckets over the rectangles of numbered items (an item may have several), so
// that the items meeting a rectangle are found without visiting every item. Answers are
// item numbers in ascending order, as a plain walk of the items would meet them.
#include <cstdint>
#include <vector>

#include "platform/output_device.h"

namespace zuv {

class RectIndex {
 public:
  struct Entry {
    int32_t item;
    Rectangle rect;
  };
  // Buckets start at the given size and grow until there are no more than a few per entry.
  void Build(const std::vector<Entry>& entries, int64_t bucketWidth, int64_t bucketHeight);
  // The items with a rectangle meeting rect, ascending, each once.
  std::vector<int32_t> Intersecting(const Rectangle& rect) const;

 private:
  bool CellRange(const Rectangle& rect, int64_t& c0, int64_t& r0, int64_t& c1, int64_t& r1) const;
  // Items sorted, each once.
  static std::vector<int32_t> InAscendingOrder(std::vector<int32_t> items);

  std::vector<Entry> entries_;
  Rectangle area_{0, 0, -1, -1};
  int64_t cellWidth_ = 1;
  int64_t cellHeight_ = 1;
  int64_t columns_ = 0;
  int64_t rows_ = 0;
  std::vector<int32_t> starts_;  // per cell, into slots_; one more than cells
  std::vector<int32_t> slots_;   // positions in entries_, ascending within a cell
  // Positions in entries_ of the wide entries, which are in no cell.
  std::vector<int32_t> wideEntries_;
};

}  // namespace zuv

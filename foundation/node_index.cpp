#include "foundation/node_index.h"

#include <algorithm>

#include "foundation/graph.h"

namespace zuv {

void NodeIndex::Build(const ObjectListOf<GraphNode>& nodes) {
  order_.clear();
  starts_.clear();
  entries_.clear();
  columns_ = rows_ = 0;
  area_ = {0, 0, -1, -1};
  int64_t widths = 0;
  int64_t heights = 0;
  int64_t placed = 0;
  for (GraphNode* node : nodes) {
    order_.push_back(node);
    const Rectangle& r = node->Rect();
    if (r.IsEmpty()) continue;  // contains no point, meets no rectangle
    if (placed == 0) {
      area_ = r;
    } else {
      area_.left = std::min(area_.left, r.left);
      area_.top = std::min(area_.top, r.top);
      area_.right = std::max(area_.right, r.right);
      area_.bottom = std::max(area_.bottom, r.bottom);
    }
    widths += int64_t{r.right} - r.left + 1;
    heights += int64_t{r.bottom} - r.top + 1;
    ++placed;
  }
  if (placed == 0) return;
  // Cells about twice the average box, so that a box lies in few cells and a cell holds
  // few boxes; never more cells than a few per node.
  cellWidth_ = std::max<int64_t>(1, 2 * widths / placed);
  cellHeight_ = std::max<int64_t>(1, 2 * heights / placed);
  const int64_t spanX = int64_t{area_.right} - area_.left + 1;
  const int64_t spanY = int64_t{area_.bottom} - area_.top + 1;
  const int64_t maxCells = 4 * placed + 16;
  for (;;) {
    columns_ = (spanX + cellWidth_ - 1) / cellWidth_;
    rows_ = (spanY + cellHeight_ - 1) / cellHeight_;
    if (columns_ * rows_ <= maxCells) break;
    cellWidth_ *= 2;
    cellHeight_ *= 2;
  }
  starts_.assign(static_cast<size_t>(columns_ * rows_ + 1), 0);
  int64_t c0 = 0, r0 = 0, c1 = 0, r1 = 0;
  for (const GraphNode* node : order_) {
    if (node->Rect().IsEmpty() || !CellRange(node->Rect(), c0, r0, c1, r1)) continue;
    for (int64_t row = r0; row <= r1; ++row) {
      for (int64_t col = c0; col <= c1; ++col) ++starts_[static_cast<size_t>(row * columns_ + col + 1)];
    }
  }
  for (size_t i = 1; i < starts_.size(); ++i) starts_[i] += starts_[i - 1];
  entries_.resize(static_cast<size_t>(starts_.back()));
  std::vector<int32_t> fill(starts_.begin(), starts_.end() - 1);
  for (size_t i = 0; i < order_.size(); ++i) {
    const Rectangle& r = order_[i]->Rect();
    if (r.IsEmpty() || !CellRange(r, c0, r0, c1, r1)) continue;
    for (int64_t row = r0; row <= r1; ++row) {
      for (int64_t col = c0; col <= c1; ++col) {
        entries_[static_cast<size_t>(fill[static_cast<size_t>(row * columns_ + col)]++)] =
            static_cast<int32_t>(i);
      }
    }
  }
}

bool NodeIndex::CellRange(const Rectangle& rect, int64_t& c0, int64_t& r0, int64_t& c1,
                          int64_t& r1) const {
  if (columns_ == 0 || !rect.Intersects(area_)) return false;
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

GraphNode* NodeIndex::Find(Point p) const {
  if (columns_ == 0 || !area_.Contains(p)) return nullptr;
  const int64_t col = (int64_t{p.x} - area_.left) / cellWidth_;
  const int64_t row = (int64_t{p.y} - area_.top) / cellHeight_;
  const size_t cell = static_cast<size_t>(row * columns_ + col);
  for (int32_t e = starts_[cell]; e < starts_[cell + 1]; ++e) {
    GraphNode* node = order_[static_cast<size_t>(entries_[static_cast<size_t>(e)])];
    if (node->Contains(p)) return node;
  }
  return nullptr;
}

std::vector<GraphNode*> NodeIndex::Intersecting(const Rectangle& rect) const {
  std::vector<GraphNode*> found;
  int64_t c0 = 0, r0 = 0, c1 = 0, r1 = 0;
  if (!CellRange(rect, c0, r0, c1, r1)) return found;
  std::vector<int32_t> positions;
  for (int64_t row = r0; row <= r1; ++row) {
    for (int64_t col = c0; col <= c1; ++col) {
      const size_t cell = static_cast<size_t>(row * columns_ + col);
      for (int32_t e = starts_[cell]; e < starts_[cell + 1]; ++e) {
        const int32_t i = entries_[static_cast<size_t>(e)];
        if (order_[static_cast<size_t>(i)]->Rect().Intersects(rect)) positions.push_back(i);
      }
    }
  }
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  found.reserve(positions.size());
  for (int32_t i : positions) found.push_back(order_[static_cast<size_t>(i)]);
  return found;
}

}  // namespace zuv

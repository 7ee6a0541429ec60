#pragma once
// Places the boxes of an inheritance graph: roots at the left, each generation in a
// column right of its parents, siblings stacked downwards, every parent centred on the
// span of its children, separate trees one below the other, and a fixed clearance
// between boxes. Rearrange gives the same tree top-down.
#include <cstdint>
#include <vector>

#include "foundation/graph.h"
#include "windows/class_tree_paint_index.h"

namespace zuv {

// The occupied rectangles of one arrangement, with their bounding rectangle (all zero
// while empty). Rectangles are indexed by area, so a test looks only at its neighbours.
class BoxList {
 public:
  // Room for about this many rectangles without growing.
  explicit BoxList(int32_t expected = 0);
  // Empties the list for about this many rectangles, keeping its storage.
  void Reset(int32_t expected);
  void AddBox(const Rectangle& rect);
  // True when the rectangle intersects a rectangle of the list.
  bool Overlaps(const Rectangle& rect) const { return FindOverlap(rect) != nullptr; }
  // Of the rectangles that intersect the given one, the one reaching lowest; null when
  // none does.
  const Rectangle* FindOverlap(const Rectangle& rect) const;
  const Rectangle& GetBounds() const { return bounds_; }
  int32_t Count() const { return static_cast<int32_t>(boxes_.size()); }

 private:
  static constexpr int32_t kCellWidth = 256;
  static constexpr int32_t kCellHeight = 64;
  // One cell of the area index: the first of its rectangles in links_, -1 when unused.
  struct Slot {
    uint64_t key = 0;
    int32_t head = -1;
  };
  struct CellLink {
    int32_t box;
    int32_t next;
  };
  template <typename Visit>
  void ForCells(const Rectangle& rect, Visit visit) const;
  size_t FindSlot(uint64_t key) const;
  void Grow();

  std::vector<Rectangle> boxes_;
  Rectangle bounds_{0, 0, 0, 0};
  bool hasBounds_ = false;
  std::vector<Slot> slots_;  // open addressing, a power of two long
  size_t usedSlots_ = 0;
  std::vector<CellLink> links_;
};

class ClassTreeLayout : public Graph {
 public:
  ClassTreeLayout() = default;
  ~ClassTreeLayout() override = default;

  int32_t Margin() const { return margin_; }
  void SetMargin(int32_t margin) { margin_ = margin; }
  int32_t Spacing() const { return spacing_; }
  void SetSpacing(int32_t spacing) { spacing_ = spacing; }

  // Places every node at its intended box size, every edge handle, and the bounds.
  // Arranging again without changes gives the same result.
  void Arrange();
  // The same tree top-down: roots at the top, each generation a row below.
  void Rearrange();
  // Brought up to date with the layout when asked for.
  const ClassTreePaintIndex& PaintIndex() const {
    paintIndex_.Update(*this);
    return paintIndex_;
  }

 private:
  struct PlaceState;
  // Places the node and, first, its subtree.
  void Place(GraphNode* root, PlaceState& top);
  void Finish(GraphNode* node, const PlaceState& c, PlaceState& s);
  void Shift(GraphNode* node, int32_t dx, int32_t dy, int32_t level, BoxList& boxes);
  void PlaceEdgeHandles();
  void TransposeNodes();

  int32_t margin_ = 20;
  int32_t spacing_ = 50;
  // The occupied rectangles of the arrangement in progress; kept between arrangements
  // only so that its storage is reused.
  BoxList boxes_;
  mutable ClassTreePaintIndex paintIndex_;
};

}  // namespace zuv

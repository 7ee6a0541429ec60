#pragma once
// Places the boxes of an inheritance graph: roots at the left, each generation in a
// column right of its parents, siblings stacked downwards, every parent centred on the
// span of its children, separate trees one below the other, and a fixed clearance
// between boxes. Rearrange gives the same tree top-down.
#include <cstdint>
#include <utility>
#include <vector>

#include "foundation/graph.h"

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

 private:
  struct PlaceState;
  // What placing needs of one node, copied into one compact array so that the walk over
  // the tree stays in cache instead of chasing list nodes scattered over the heap.
  struct Item {
    Rectangle rect;
    Size size;
    int32_t level;
    int32_t mark;
    int32_t firstChild;  // the item's children are childItems_[firstChild, endChild)
    int32_t endChild;
  };
  void CollectItems();
  void Place(int32_t index, PlaceState& s);
  void Shift(int32_t index, int32_t dx, int32_t dy, int32_t level, BoxList& boxes);
  void PlaceEdgeHandles();
  void TransposeNodes();

  int32_t margin_ = 20;
  int32_t spacing_ = 50;
  // The working state of an arrangement; kept between arrangements only so that its
  // storage is reused.
  BoxList boxes_;
  // The nodes as Nodes() lists them, their items in that order and their children
  // (indexes into nodeList_, -1 for a stranger).
  std::vector<GraphNode*> nodeList_;
  std::vector<Item> listItems_;
  std::vector<GraphNode*> listChildNodes_;
  std::vector<int32_t> listChildren_;
  // The items again, numbered in the order in which the walk from the roots first
  // reaches them, so that placing reads them nearly in sequence.
  std::vector<int32_t> itemOf_;     // nodeList_ index -> item index
  std::vector<int32_t> walkOrder_;  // item index -> nodeList_ index
  std::vector<int32_t> walk_;
  std::vector<Item> items_;
  std::vector<int32_t> childItems_;  // item indexes, each node's children in child order
  std::vector<int32_t> rootItems_;
  std::vector<uint32_t> shiftSeen_;  // per item: the last Shift that moved it
  uint32_t shiftRound_ = 0;
  std::vector<std::pair<int32_t, int32_t>> shiftWork_;  // (item, level)
};

}  // namespace zuv

/*
 * Arranges a graph of boxes in columns from left to right, each parent centred beside its
 * children, and places a handle on each edge. The nodes are copied into flat arrays numbered
 * depth-first, with their marks as temporary indexes. A recursive pass then places children before
 * their parent and pushes a box down until it clears those already placed, which a hash grid of
 * cells looks up. Only afterwards are the rectangles written back, followed by the bounds and the
 * edge handles. The top-down variant runs the same pass on transposed nodes.
 */
#include "foundation/class_tree_layout.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace zuv {

namespace {

// "Nothing placed yet": beyond every coordinate, so that trees taller than 32,767 units
// are laid out like small ones.
constexpr int32_t kNoTop = INT32_MAX;
constexpr int32_t kNoBottom = INT32_MIN;

// Rounds towards minus infinity, so that cells keep one size across zero: -1 by 10 has quotient 0
// and a remainder with differing signs, hence cell -1.
int32_t FloorDiv(int32_t a, int32_t b) {
  int32_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

uint64_t CellKey(int32_t cx, int32_t cy) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(cx)) << 32) | static_cast<uint32_t>(cy);
}

// A box of size (w, h) at (x, y): right and bottom inclusive, empty for a zero size.
Rectangle BoxAt(int32_t x, int32_t y, Size size) {
  return Rectangle(x, y, x + size.width - 1, y + size.height - 1);
}

Rectangle Transposed(const Rectangle& r) {
  return Rectangle(r.top, r.left, r.bottom, r.right);
}

}  // namespace

// ---- BoxList -------------------------------------------------------------------------

BoxList::BoxList(int32_t expected) {
  Reset(expected);
}

void BoxList::Reset(int32_t expected) {
  const size_t n = static_cast<size_t>(std::max(0, expected));
  // The size stays a power of two, as FindSlot masks instead of dividing, and the loop gives at
  // least two slots for each expected box.
  size_t size = 64;
  while (size < n * 2) size *= 2;
  if (slots_.size() < size) {
    slots_.assign(size, Slot());
  } else {
    std::fill(slots_.begin(), slots_.end(), Slot());
  }
  usedSlots_ = 0;
  boxes_.clear();
  boxes_.reserve(n);
  links_.clear();
  links_.reserve(n * 3);
  bounds_ = Rectangle(0, 0, 0, 0);
  hasBounds_ = false;
}

// Answers the key's slot, or the empty one where it belongs. The probing ends because AddBox keeps
// at least half of the slots empty.
size_t BoxList::FindSlot(uint64_t key) const {
  const size_t mask = slots_.size() - 1;
  // Mix both halves of the key (column and row), then take the top bits.
  uint64_t h = (key ^ (key >> 29)) * 0x9E3779B97F4A7C15ull;
  size_t i = static_cast<size_t>(h >> 40) & mask;
  while (slots_[i].head >= 0 && slots_[i].key != key) i = (i + 1) & mask;
  return i;
}

void BoxList::Grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.size() * 2, Slot());
  for (const Slot& slot : old) {
    if (slot.head >= 0) slots_[FindSlot(slot.key)] = slot;
  }
}

template <typename Visit>
void BoxList::ForCells(const Rectangle& rect, Visit visit) const {
  int32_t x0 = FloorDiv(rect.left, kCellWidth), x1 = FloorDiv(rect.right, kCellWidth);
  int32_t y0 = FloorDiv(rect.top, kCellHeight), y1 = FloorDiv(rect.bottom, kCellHeight);
  for (int32_t cx = x0; cx <= x1; ++cx) {
    for (int32_t cy = y0; cy <= y1; ++cy) visit(CellKey(cx, cy));
  }
}

void BoxList::AddBox(const Rectangle& rect) {
  int32_t index = static_cast<int32_t>(boxes_.size());
  boxes_.push_back(rect);
  // An empty rectangle occupies nothing and does not widen the bounds.
  if (rect.IsEmpty()) return;
  if (!hasBounds_) {
    bounds_ = rect;
    hasBounds_ = true;
  } else {
    bounds_.left = std::min(bounds_.left, rect.left);
    bounds_.top = std::min(bounds_.top, rect.top);
    bounds_.right = std::max(bounds_.right, rect.right);
    bounds_.bottom = std::max(bounds_.bottom, rect.bottom);
  }
  ForCells(rect, [&](uint64_t key) {
    // Growing comes before the slot reference is taken, since it replaces the table. With 32 of 64
    // slots used, 33 * 2 exceeds 64 and the table doubles.
    if ((usedSlots_ + 1) * 2 > slots_.size()) Grow();
    Slot& slot = slots_[FindSlot(key)];
    if (slot.head < 0) {
      slot.key = key;
      ++usedSlots_;
    }
    links_.push_back({index, slot.head});
    slot.head = static_cast<int32_t>(links_.size() - 1);
  });
}

// Of all hits the one reaching furthest down is returned, which lets Place skip the most in one
// step. The pointer goes into boxes_ and is valid only until that changes.
const Rectangle* BoxList::FindOverlap(const Rectangle& rect) const {
  if (!hasBounds_ || !rect.Intersects(bounds_)) return nullptr;
  const Rectangle* found = nullptr;
  ForCells(rect, [&](uint64_t key) {
    for (int32_t l = slots_[FindSlot(key)].head; l >= 0; l = links_[static_cast<size_t>(l)].next) {
      const Rectangle& box = boxes_[static_cast<size_t>(links_[static_cast<size_t>(l)].box)];
      if (box.Intersects(rect) && (!found || box.bottom > found->bottom)) found = &box;
    }
  });
  return found;
}

// ---- ClassTreeLayout -----------------------------------------------------------------

struct ClassTreeLayout::PlaceState {
  BoxList* boxes = nullptr;
  int32_t x = 0;
  // Extent of the boxes placed with this state; the parent centres itself on it. kNoTop left
  // standing means that none was placed.
  int32_t minTop = kNoTop;
  int32_t maxBottom = kNoBottom;
  int32_t nextTop = 0;
  bool isRootLevel = false;
  int32_t depth = 0;
  int32_t placed = 0;
};

void ClassTreeLayout::Arrange() {
  if (Nodes().IsEmpty()) {
    SetBounds(Rectangle(0, 0, 0, 0));
    return;
  }
  CollectItems();
  BoxList& boxes = boxes_;
  boxes.Reset(Nodes().Count() + Nodes().Count() / 4);
  PlaceState root;
  root.boxes = &boxes;
  root.x = margin_;
  root.nextTop = margin_;
  root.isRootLevel = true;
  root.depth = 0;
  for (int32_t index : rootItems_) Place(index, root);
  // Every mark is written here, so the indexes they held are gone again.
  for (size_t i = 0; i < nodeList_.size(); ++i) {
    // A node that Place never took still has its former rectangle here and gets mark 0.
    const Item& item = items_[static_cast<size_t>(itemOf_[i])];
    nodeList_[i]->PlaceRect(item.rect);
    nodeList_[i]->SetMark(item.mark);
  }
  Rectangle bounds = boxes.GetBounds();
  bounds.left -= margin_;
  bounds.top -= margin_;
  bounds.right += margin_;
  bounds.bottom += margin_;
  SetBounds(bounds);
  PlaceEdgeHandles();
}

void ClassTreeLayout::CollectItems() {
  nodeList_.clear();
  listItems_.clear();
  listChildNodes_.clear();
  // Until the arrangement is written back, each node's mark holds its nodeList_ index.
  for (GraphNode* node : Nodes()) {
    node->SetMark(static_cast<int32_t>(nodeList_.size()));
    nodeList_.push_back(node);
    Item item{node->Rect(), node->BoxSize(), node->Level(), 0, 0, 0};
    item.firstChild = static_cast<int32_t>(listChildNodes_.size());
    for (GraphNode* child : node->Children()) listChildNodes_.push_back(child);
    item.endChild = static_cast<int32_t>(listChildNodes_.size());
    listItems_.push_back(item);
  }
  const size_t count = nodeList_.size();
  // A child or root outside Nodes() may carry any mark, so the entry at that index must be the
  // node itself; otherwise it counts as absent.
  auto indexOf = [&](const GraphNode* node) {
    const int32_t i = node->Mark();
    const size_t at = static_cast<size_t>(i);
    return i >= 0 && at < count && nodeList_[at] == node ? i : -1;
  };
  listChildren_.clear();
  for (const GraphNode* child : listChildNodes_) listChildren_.push_back(indexOf(child));
  rootItems_.clear();
  for (const GraphNode* node : Roots()) {
    const int32_t r = indexOf(node);
    if (r >= 0) rootItems_.push_back(r);
  }

  itemOf_.assign(count, -1);
  walkOrder_.clear();
  auto number = [&](int32_t start) {
    walk_.assign(1, start);
    while (!walk_.empty()) {
      const int32_t at = walk_.back();
      walk_.pop_back();
      if (itemOf_[static_cast<size_t>(at)] >= 0) continue;
      itemOf_[static_cast<size_t>(at)] = static_cast<int32_t>(walkOrder_.size());
      walkOrder_.push_back(at);
      const Item& item = listItems_[static_cast<size_t>(at)];
      // Pushed last to first, so that the first child is popped and numbered first.
      for (int32_t k = item.endChild - 1; k >= item.firstChild; --k) {
        const int32_t c = listChildren_[static_cast<size_t>(k)];
        if (c >= 0 && itemOf_[static_cast<size_t>(c)] < 0) walk_.push_back(c);
      }
    }
  };
  for (int32_t r : rootItems_) number(r);
  for (size_t i = 0; i < count; ++i) {
    if (itemOf_[i] < 0) number(static_cast<int32_t>(i));
  }

  items_.clear();
  childItems_.clear();
  for (int32_t at : walkOrder_) {
    Item item = listItems_[static_cast<size_t>(at)];
    const int32_t first = static_cast<int32_t>(childItems_.size());
    for (int32_t k = item.firstChild; k < item.endChild; ++k) {
      const int32_t c = listChildren_[static_cast<size_t>(k)];
      if (c >= 0) childItems_.push_back(itemOf_[static_cast<size_t>(c)]);
    }
    item.firstChild = first;
    item.endChild = static_cast<int32_t>(childItems_.size());
    items_.push_back(item);
  }
  for (int32_t& r : rootItems_) r = itemOf_[static_cast<size_t>(r)];
  shiftSeen_.assign(count, 0);
  shiftRound_ = 0;
}

// Places the children first, then the node beside them. The depth grows by one with each nested
// call and must equal the node's level, which also ends the recursion in a cycle.
void ClassTreeLayout::Place(int32_t index, PlaceState& s) {
  Item& item = items_[static_cast<size_t>(index)];
  // A node with several parents is placed from a parent one level above it only.
  if (item.level != s.depth) return;
  // Already placed at this column or further right.
  if (item.mark != 0 && s.x <= item.rect.left) return;
  s.placed += 1;
  const Size size = item.size;

  PlaceState c;
  c.boxes = s.boxes;
  c.x = s.x + size.width + spacing_;
  c.depth = s.depth + 1;
  // Below a root, children start under everything placed so far; deeper levels go on from the
  // parent's own start.
  c.nextTop = s.isRootLevel ? s.boxes->GetBounds().bottom + margin_ : s.nextTop;
  for (int32_t k = item.firstChild; k < item.endChild; ++k) {
    Place(childItems_[static_cast<size_t>(k)], c);
  }

  int32_t y;
  if (c.minTop == kNoTop) {
    y = s.nextTop;
  } else {
    // Children from 20 to 100 and a height of 40 give (20 + 100 - 40) / 2 = 40, so the box covers
    // 40 to 79. The sum is taken in 64 bits so that large coordinates cannot overflow it.
    y = static_cast<int32_t>((static_cast<int64_t>(c.minTop) + c.maxBottom - size.height) / 2);
    s.nextTop = c.maxBottom;
  }

  // The clearance: 5 units above and left of the box, 10 below and right.
  Rectangle test(s.x - 5, y - 5, s.x + size.width + 9, y + size.height + 9);
  int32_t moved = 0;
  // Repeated, since the new place may touch another box. A hit bottom of 49 with test.top 45 moves
  // the test by 5, to 50; a hit reaches at least test.top, so each pass advances.
  while (const Rectangle* hit = s.boxes->FindOverlap(test)) {
    // Every step down to the hit's bottom would still touch it.
    int32_t step = hit->bottom + 1 - test.top;
    test.Move(0, step);
    moved += step;
  }
  if (moved > 0) {
    y += moved;
    // The children were placed before this box was pushed; they follow by the same distance so
    // that it stays centred.
    if (c.placed > 0) Shift(index, 0, moved, item.level + 1, *s.boxes);
  }

  // A leaf leaves its own top here, and the overlap search brings the next one below it: after a
  // box at y 20 of height 30, a sibling leaf tests from 15, hits bottom 49 and lands at 55.
  s.nextTop = std::max(s.nextTop, y);
  s.minTop = std::min(s.minTop, y);
  s.maxBottom = std::max(s.maxBottom, y + size.height);

  item.rect = BoxAt(s.x, y, size);
  item.mark += 1;
  s.boxes->AddBox(item.rect);
}

// Moves the placed subtree below an item: each child one level further down, and so on.
// An item reached along several paths moves once.
void ClassTreeLayout::Shift(int32_t index, int32_t dx, int32_t dy, int32_t level, BoxList& boxes) {
  const uint32_t round = ++shiftRound_;
  shiftWork_.clear();
  const Item& start = items_[static_cast<size_t>(index)];
  for (int32_t k = start.firstChild; k < start.endChild; ++k) {
    shiftWork_.emplace_back(childItems_[static_cast<size_t>(k)], level);
  }
  for (size_t head = 0; head < shiftWork_.size(); ++head) {
    // Copied, not referenced: emplace_back below may move the elements of shiftWork_.
    const auto [n, lv] = shiftWork_[head];
    Item& item = items_[static_cast<size_t>(n)];
    if (item.level != lv) continue;
    if (shiftSeen_[static_cast<size_t>(n)] == round) continue;
    shiftSeen_[static_cast<size_t>(n)] = round;
    item.rect.Move(dx, dy);
    // The former rectangle stays in the list too, so the place just left remains occupied for
    // later boxes.
    boxes.AddBox(item.rect);
    for (int32_t k = item.firstChild; k < item.endChild; ++k) {
      shiftWork_.emplace_back(childItems_[static_cast<size_t>(k)], lv + 1);
    }
  }
}

void ClassTreeLayout::PlaceEdgeHandles() {
  const int32_t a = spacing_ / 2;
  for (GraphEdge* edge : Edges()) {
    const Rectangle& p = edge->From()->Rect();
    const Rectangle& q = edge->To()->Rect();
    // With spacing_ 80, a is 40: a right edge of 100 and a left edge of 181 give 140 - 5 = 135,
    // and the handle runs to 145.
    int32_t left = (p.right + q.left) / 2 - a / 8;
    int32_t top = ((q.top + (q.bottom - q.top) / 2) + (p.top + (p.bottom - p.top) / 2)) / 2 - a / 8;
    edge->PlaceRect(Rectangle(left, top, left + a / 4, top + a / 4));
  }
}

void ClassTreeLayout::TransposeNodes() {
  for (GraphNode* node : Nodes()) {
    node->PlaceRect(Transposed(node->Rect()));
    Size size = node->BoxSize();
    node->SetBoxSize({size.height, size.width});
  }
}

void ClassTreeLayout::Rearrange() {
  // Turning twice restores the box sizes. The bounds and handles that Arrange sets belong to the
  // turned state, so both are set again afterwards.
  TransposeNodes();
  Arrange();
  TransposeNodes();
  SetBounds(Transposed(Bounds()));
  PlaceEdgeHandles();
}

}  // namespace zuv

#include "windows/class_tree_layout.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <unordered_set>
#include <utility>

namespace zuv {

namespace {

// "Nothing placed yet": beyond every coordinate, so that trees taller than 32,767 units
// are laid out like small ones.
constexpr int32_t kNoTop = INT32_MAX;
constexpr int32_t kNoBottom = INT32_MIN;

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

const Rectangle* BoxList::FindOverlap(const Rectangle& rect) const {
  if (!hasBounds_ || !rect.Intersects(bounds_)) return nullptr;
  // Neither rect (it met the bounds) nor a listed box is empty. The tests are free of
  // branches: their outcome changes from box to box, so in a large arrangement a branch
  // per test would mostly be mispredicted.
  const Rectangle* found = nullptr;
  int64_t foundBottom = INT64_MIN;
  ForCells(rect, [&](uint64_t key) {
    for (int32_t l = slots_[FindSlot(key)].head; l >= 0; l = links_[static_cast<size_t>(l)].next) {
      const Rectangle& box = boxes_[static_cast<size_t>(links_[static_cast<size_t>(l)].box)];
      const bool hit = (box.left <= rect.right) & (rect.left <= box.right) &
                       (box.top <= rect.bottom) & (rect.top <= box.bottom) &
                       (box.bottom > foundBottom);
      found = hit ? &box : found;
      foundBottom = hit ? box.bottom : foundBottom;
    }
  });
  return found;
}

// ---- ClassTreeLayout -----------------------------------------------------------------

struct ClassTreeLayout::PlaceState {
  BoxList* boxes = nullptr;
  int32_t x = 0;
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
  BoxList& boxes = boxes_;
  boxes.Reset(Nodes().Count() + Nodes().Count() / 4);
  PlaceState root;
  root.boxes = &boxes;
  root.x = margin_;
  root.nextTop = margin_;
  root.isRootLevel = true;
  root.depth = 0;
  ClearMarks();
  for (GraphNode* node : Roots()) Place(node, root);
  Rectangle bounds = boxes.GetBounds();
  bounds.left -= margin_;
  bounds.top -= margin_;
  bounds.right += margin_;
  bounds.bottom += margin_;
  SetBounds(bounds);
  PlaceEdgeHandles();
}

// Depth first, parents after their children, with an explicit stack of the levels in
// progress: a hierarchy as deep as the file allows (32,767 classes in one chain) must
// not exhaust the call stack. Each frame is the call a recursive walk would make.
void ClassTreeLayout::Place(GraphNode* root, PlaceState& top) {
  struct Frame {
    GraphNode* node;
    PlaceState* parent;  // the state of the level above; stable while the frame lives
    PlaceState children;
    ObjectListOf<GraphNode>::Iterator next;
  };
  // A deque keeps every frame in place while frames are pushed and popped at its end.
  std::deque<Frame> stack;

  // The checks and the set-up before the children of a node are placed.
  auto enter = [&](GraphNode* node, PlaceState& s) {
    // A node with several parents is placed from a parent one level above it only.
    if (node->Level() != s.depth) return;
    // Already placed at this column or further right.
    if (node->Mark() != 0 && s.x <= node->Rect().left) return;
    s.placed += 1;
    const Size size = node->BoxSize();
    PlaceState c;
    c.boxes = s.boxes;
    c.x = s.x + size.width + spacing_;
    c.depth = s.depth + 1;
    c.nextTop = s.isRootLevel ? s.boxes->GetBounds().bottom + margin_ : s.nextTop;
    stack.push_back(Frame{node, &s, c, node->Children().begin()});
  };

  enter(root, top);
  while (!stack.empty()) {
    Frame& f = stack.back();
    if (f.next != f.node->Children().end()) {
      GraphNode* child = *f.next;
      ++f.next;
      enter(child, f.children);
      continue;
    }
    Finish(f.node, f.children, *f.parent);
    stack.pop_back();
  }
}

// The box of a node whose children are placed: centred on them, moved down clear of
// the boxes placed before.
void ClassTreeLayout::Finish(GraphNode* node, const PlaceState& c, PlaceState& s) {
  const Size size = node->BoxSize();
  int32_t y;
  if (c.minTop == kNoTop) {
    y = s.nextTop;
  } else {
    y = static_cast<int32_t>((static_cast<int64_t>(c.minTop) + c.maxBottom - size.height) / 2);
    s.nextTop = c.maxBottom;
  }

  // The clearance: 5 units above and left of the box, 10 below and right.
  Rectangle test(s.x - 5, y - 5, s.x + size.width + 9, y + size.height + 9);
  int32_t moved = 0;
  while (const Rectangle* hit = s.boxes->FindOverlap(test)) {
    // Every step down to the hit's bottom would still touch it.
    int32_t step = hit->bottom + 1 - test.top;
    test.Move(0, step);
    moved += step;
  }
  if (moved > 0) {
    y += moved;
    if (c.placed > 0) Shift(node, 0, moved, node->Level() + 1, *s.boxes);
  }

  s.nextTop = std::max(s.nextTop, y);
  s.minTop = std::min(s.minTop, y);
  s.maxBottom = std::max(s.maxBottom, y + size.height);

  Rectangle placed = BoxAt(s.x, y, size);
  node->PlaceRect(placed);
  node->SetMark(node->Mark() + 1);
  s.boxes->AddBox(placed);
}

// Moves the placed subtree below a node: each child one level further down, and so on.
// A node reached along several paths moves once.
void ClassTreeLayout::Shift(GraphNode* node, int32_t dx, int32_t dy, int32_t level,
                            BoxList& boxes) {
  std::unordered_set<GraphNode*> seen;
  std::deque<std::pair<GraphNode*, int32_t>> work;
  for (GraphNode* child : node->Children()) work.emplace_back(child, level);
  while (!work.empty()) {
    auto [n, lv] = work.front();
    work.pop_front();
    if (n->Level() != lv) continue;
    if (!seen.insert(n).second) continue;
    n->MoveRect(dx, dy);
    boxes.AddBox(n->Rect());
    for (GraphNode* child : n->Children()) work.emplace_back(child, lv + 1);
  }
}

void ClassTreeLayout::PlaceEdgeHandles() {
  const int32_t a = spacing_ / 2;
  for (GraphEdge* edge : Edges()) {
    const Rectangle& p = edge->From()->Rect();
    const Rectangle& q = edge->To()->Rect();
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
  TransposeNodes();
  Arrange();
  TransposeNodes();
  SetBounds(Transposed(Bounds()));
  PlaceEdgeHandles();
}

}  // namespace zuv

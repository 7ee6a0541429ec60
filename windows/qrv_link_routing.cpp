// Relation lines of the QRV diagram: which sides of the boxes a link uses, the order of
// the links on one side, the router that draws each link and its pen.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <list>
#include <map>
#include <unordered_set>
#include <vector>

#include "foundation/drawing_palette.h"
#include "model/relation.h"
#include "windows/qrv_diagram.h"
#include "windows/relation_end_marks.h"

namespace zuv {

namespace {

int Sign(int64_t v) {
  return (v > 0) - (v < 0);
}

int64_t GridX(const QrvNode& node) {
  return node.Rect().left;
}

int64_t GridY(const QrvNode& node) {
  return node.Rect().top;
}

void DrawSegment(OutputDevice& device, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  device.DrawLine({x1, y1}, {x2, y2});
}

int32_t EndCodeOf(EndMultiplicity m) {
  return static_cast<int32_t>(m);
}

}  // namespace

bool QrvDiagram::IsKindShown(const Relation* relation) const {
  if (!relation) return false;
  switch (relation->GetKindCode()) {
    case 0:
      return showDerivation_;
    case 1:
      return showContainment_;
    case 2:
      return showReference_;
    default:
      return true;  // drawn like a reference, never filtered
  }
}

void QrvDiagram::AssignLinkSides(QrvNode* from, QrvNode* to, QrvLink* link) {
  if (!from || !to || !link) return;
  for (QrvNode* node : {from, to}) node->RemoveFromSides(link);
  int fromSide = kSideRight;
  int toSide = kSideTop;
  ChooseLinkSides(*from, *to, fromSide, toSide);
  InsertIntoSide(*from, fromSide, link, true);
  InsertIntoSide(*to, toSide, link, false);
}

void QrvDiagram::ChooseLinkSides(const QrvNode& from, const QrvNode& to, int& fromSide,
                                 int& toSide) const {
  const int sx = Sign(GridX(from) - GridX(to));  // < 0: the to box is right
  const int sy = Sign(GridY(from) - GridY(to));  // > 0: the to box is above
  fromSide = kSideRight;
  toSide = kSideTop;
  if (sx == 0) {
    if (sy > 0) {
      fromSide = kSideTop;
      toSide = kSideBottom;
    } else if (sy < 0) {
      fromSide = kSideBottom;
      toSide = kSideTop;
    }
  } else {
    fromSide = sx < 0 ? kSideRight : kSideLeft;
    toSide = sy == 0 ? (sx < 0 ? kSideLeft : kSideRight) : (sy > 0 ? kSideBottom : kSideTop);
  }
}

namespace {

// Where CompareLinksAtSide puts a link at a side of node n, as a key: links of a smaller
// key stand before those of a larger one. The compare orders by the angle towards the other
// box, except between boxes on the same side of n's row (left and right sides) or column
// (top and bottom), which it orders by their column or row first. Those halves lie in
// angle ranges of their own, so the range, then that column or row, then the angle, gives
// the same order. Links of one key are placed by the compare's ties (SideGroup).
struct SideKey {
  int range = 0;      // the angle's range, in the compare's order
  int64_t along = 0;  // the column or row within a half, in the compare's order
  double angle = 0;   // larger first
  bool operator<(const SideKey& o) const {
    if (range != o.range) return range < o.range;
    if (along != o.along) return along < o.along;
    return angle > o.angle;
  }
};

// The bits of a double as an unsigned number in the order of the doubles (-0 as 0).
uint64_t OrderedBits(double value) {
  value += 0.0;
  const auto bits = std::bit_cast<uint64_t>(value);
  return bits >> 63 ? ~bits : bits | (uint64_t{1} << 63);
}

// Sorts (key, index) pairs by the low bytes of their keys, equal ones in their order: a
// counting pass per byte that is not the same in all of them, so linear in their number.
using KeyedIndex = std::pair<uint64_t, uint32_t>;
void SortByLowBytes(std::vector<KeyedIndex>& items, std::vector<KeyedIndex>& scratch, int bytes) {
  scratch.resize(items.size());
  for (int byte = 0; byte < bytes; ++byte) {
    const int shift = 8 * byte;
    std::array<size_t, 257> counts{};
    for (const KeyedIndex& item : items) ++counts[((item.first >> shift) & 0xff) + 1];
    if (std::find(counts.begin() + 1, counts.end(), items.size()) != counts.end()) continue;
    for (size_t d = 1; d < counts.size(); ++d) counts[d] += counts[d - 1];
    for (const KeyedIndex& item : items) scratch[counts[(item.first >> shift) & 0xff]++] = item;
    items.swap(scratch);
  }
}

int AngleRange(double a) {
  // The compare puts a larger angle first; atan2 gives pi, (0, pi), 0 and (-pi, 0) here.
  if (a >= 3.14159265358979323846) return 0;
  if (a > 0) return 1;
  if (a == 0) return 2;
  return 3;
}

// The links of one key at one side, in their order: a link's from end goes before the first
// link to a box of the same rectangle, else after them all; a to end goes after them all.
struct SideGroup {
  std::list<QrvLink*> links;
  std::map<std::array<int32_t, 4>, std::list<QrvLink*>::iterator> firstOfRect;
  void Add(QrvLink* link, const Rectangle& other, bool isFromEnd) {
    const std::array<int32_t, 4> rect{other.left, other.top, other.right, other.bottom};
    auto first = firstOfRect.find(rect);
    if (first == firstOfRect.end()) {
      firstOfRect.emplace(rect, links.insert(links.end(), link));
    } else if (isFromEnd) {
      first->second = links.insert(first->second, link);
    } else {
      links.push_back(link);
    }
  }
};

}  // namespace

void QrvDiagram::AssignAllLinkSides(const std::vector<QrvLink*>& links) {
  // A box with a line to itself keeps the compare's own order for it: those lists are
  // made link by link.
  std::unordered_set<const QrvNode*> selfLinked;
  for (QrvLink* link : links) {
    if (link->IsSelfLink()) selfLinked.insert(link->FromNode());
  }
  const double cw = cellWidth_;
  const double ch = cellHeight_;
  auto keyOf = [cw, ch](const QrvNode& n, const QrvNode& p, int side) {
    const int64_t nx = GridX(n);
    const int64_t ny = GridY(n);
    const int64_t px = GridX(p);
    const int64_t py = GridY(p);
    SideKey key;
    if (side == kSideLeft || side == kSideRight) {
      const int sp = Sign(ny - py);
      key.along = sp * px;
      key.angle =
          side == kSideLeft
              ? std::atan2(static_cast<double>(py - ny) * ch, static_cast<double>(nx - px) * cw)
              : std::atan2(static_cast<double>(ny - py) * ch, static_cast<double>(px - nx) * cw);
    } else {
      const int sp = Sign(nx - px);
      key.along = -(sp * py);
      key.angle =
          side == kSideTop
              ? std::atan2(static_cast<double>(nx - px) * cw, static_cast<double>(ny - py) * ch)
              : std::atan2(static_cast<double>(px - nx) * cw, static_cast<double>(py - ny) * ch);
    }
    key.range = AngleRange(key.angle);
    return key;
  };
  // Every end of a link at a box side, with its key, sorted at once: by box, side and key,
  // ties in the order they were placed in. No list or map per box or side is made.
  struct SideEntry {
    QrvNode* node;
    QrvLink* link;
    const QrvNode* other;
    int side;
    bool isFromEnd;
  };
  std::vector<SideEntry> entries;
  std::vector<SideKey> keys;
  // Each end's list: its box's number (in the order the boxes come) times four, plus its side.
  std::vector<int32_t> listOf;
  std::vector<QrvNode*> boxOf;
  entries.reserve(2 * links.size());
  keys.reserve(2 * links.size());
  listOf.reserve(2 * links.size());
  auto place = [&](QrvNode& n, int side, QrvLink* link, const QrvNode& other, bool isFromEnd) {
    if (selfLinked.count(&n)) {
      InsertIntoSide(n, side, link, isFromEnd);
      return;
    }
    entries.push_back({&n, link, &other, side, isFromEnd});
    keys.push_back(keyOf(n, other, side));
    int32_t number = n.PassNumber();
    if (number < 0 || static_cast<size_t>(number) >= boxOf.size() ||
        boxOf[static_cast<size_t>(number)] != &n) {
      number = static_cast<int32_t>(boxOf.size());
      n.SetPassNumber(number);
      boxOf.push_back(&n);
    }
    listOf.push_back(number * kSideCount + side);
  };
  for (QrvLink* link : links) {
    QrvNode* from = link->FromNode();
    QrvNode* to = link->ToNode();
    if (!from || !to) continue;
    link->Places() = {};
    if (link->IsSelfLink()) {
      AssignLinkSides(from, to, link);
      continue;
    }
    int fromSide = kSideRight;
    int toSide = kSideTop;
    ChooseLinkSides(*from, *to, fromSide, toSide);
    place(*from, fromSide, link, *to, true);
    place(*to, toSide, link, *from, false);
  }
  // Each box's sides are lists of their own, so the order of the boxes does not matter:
  // the ends are counted out by box and side in the order they were placed in, and only
  // the ends of one side are sorted by key (ties by place). What a sort moves and compares
  // lies in one small record per end, side by side, so that sorting a side of thousands of
  // lines reads no scattered memory.
  const auto boxes = static_cast<int32_t>(boxOf.size());
  std::vector<int32_t> starts(static_cast<size_t>(boxes) * kSideCount + 1, 0);
  for (int32_t list : listOf) ++starts[static_cast<size_t>(list) + 1];
  for (size_t i = 1; i < starts.size(); ++i) starts[i] += starts[i - 1];
  struct Placed {
    int64_t along;
    double angle;
    QrvLink* link;
    int32_t range;
    int32_t entry;  // its place in entries: the tie-break
    bool KeyBefore(const Placed& o) const {
      if (range != o.range) return range < o.range;
      if (along != o.along) return along < o.along;
      return angle > o.angle;
    }
  };
  std::vector<Placed> order(entries.size());
  {
    std::vector<int32_t> fill(starts.begin(), starts.end() - 1);
    for (size_t i = 0; i < entries.size(); ++i) {
      const SideKey& key = keys[i];
      order[static_cast<size_t>(fill[static_cast<size_t>(listOf[i])]++)] = {
          key.along, key.angle, entries[i].link, key.range, static_cast<int32_t>(i)};
    }
  }
  // A long side is ordered by the bytes of its keys, the angle's first and then the range's
  // and the column's or row's, each pass keeping the order of equal keys: the same order as
  // the sort, ties by place too (a side's ends lie in place order), in linear time.
  constexpr ptrdiff_t kCountedLength = 256;
  constexpr int64_t kAlongBias = int64_t{1} << 39;
  std::vector<KeyedIndex> items;
  std::vector<KeyedIndex> scratch;
  std::vector<Placed> sorted;
  for (size_t list = 0; list + 1 < starts.size(); ++list) {
    const auto first = order.begin() + starts[list];
    const auto last = order.begin() + starts[list + 1];
    if (last - first < 2) continue;
    const bool counted =
        last - first >= kCountedLength && std::all_of(first, last, [](const Placed& p) {
          return p.along > -kAlongBias && p.along < kAlongBias;
        });
    if (!counted) {
      std::sort(first, last, [](const Placed& a, const Placed& b) {
        if (a.KeyBefore(b)) return true;
        if (b.KeyBefore(a)) return false;
        return a.entry < b.entry;
      });
      continue;
    }
    const auto n = static_cast<size_t>(last - first);
    items.resize(n);
    for (size_t i = 0; i < n; ++i)
      items[i] = {~OrderedBits(first[i].angle), static_cast<uint32_t>(i)};
    SortByLowBytes(items, scratch, 8);
    for (KeyedIndex& item : items) {
      const Placed& p = first[item.second];
      item.first =
          static_cast<uint64_t>(p.range) << 40 | static_cast<uint64_t>(p.along + kAlongBias);
    }
    SortByLowBytes(items, scratch, 6);
    sorted.resize(n);
    for (size_t i = 0; i < n; ++i) sorted[i] = first[items[i].second];
    std::copy(sorted.begin(), sorted.end(), first);
  }
  // Each end's side and place are kept in its link as it is appended (see EndPlaces), with
  // an edition the boxes' sides take once they are made; a box whose sides held lines
  // already keeps none.
  const uint64_t edition = QrvNode::TakeSidesEdition();
  auto append = [edition](ObjectList& sideList, QrvLink* link, const QrvNode& node, int side,
                          bool kept) {
    QrvLink::EndPlaces& places = link->Places();
    uint32_t& end = link->From() == &node ? places.from : places.to;
    const int32_t at = sideList.Count();
    constexpr auto kFarthest =
        static_cast<int32_t>((QrvLink::EndPlaces::kUnsure - 1) / kSideCount - 1);
    end = kept && end == QrvLink::EndPlaces::kNoEnd && at <= kFarthest
              ? static_cast<uint32_t>(at) * kSideCount + static_cast<uint32_t>(side)
              : QrvLink::EndPlaces::kUnsure;
    places.edition = edition;
    sideList.Append(link);
  };
  for (int32_t box = 0; box < boxes; ++box) {
    QrvNode& node = *boxOf[static_cast<size_t>(box)];
    bool kept = true;
    for (int side = 0; side < kSideCount; ++side) {
      if (node.SideCount(static_cast<QrvNode::Side>(side))) kept = false;
    }
    for (int side = 0; side < kSideCount; ++side) {
      const size_t list = static_cast<size_t>(box) * kSideCount + static_cast<size_t>(side);
      const size_t last = static_cast<size_t>(starts[list + 1]);
      if (static_cast<size_t>(starts[list]) == last) continue;
      ObjectList& sideList = SideList(node, side);
      for (size_t i = static_cast<size_t>(starts[list]); i < last;) {
        const Placed& head = order[i];
        size_t end = i + 1;
        while (end < last && !head.KeyBefore(order[end])) ++end;
        if (end == i + 1) {
          append(sideList, head.link, node, side, kept);
        } else {
          // Links of one key: placed by the compare's ties.
          SideGroup group;
          for (size_t k = i; k < end; ++k) {
            const SideEntry& e = entries[static_cast<size_t>(order[k].entry)];
            group.Add(e.link, e.other->Rect(), e.isFromEnd);
          }
          for (QrvLink* link : group.links) append(sideList, link, node, side, kept);
        }
        i = end;
      }
    }
    node.GiveSidesEdition(edition);
  }
}

void QrvDiagram::InsertIntoSide(QrvNode& node, int side, QrvLink* link, bool isFromEnd) {
  ObjectList& list = SideList(node, side);
  int32_t position = 1;  // the list counts from 1
  for (ObjectList::Node* it = list.First(); it; it = it->next, ++position) {
    auto* listed = static_cast<QrvLink*>(it->item);
    if (listed && CompareLinksAtSide(*link, *listed, node, side, isFromEnd) < 0) {
      list.GoTo(position);
      list.InsertBeforeCursor(link);
      return;
    }
  }
  list.Append(link);
}

void QrvDiagram::RelinkNode(QrvNode* node) {
  if (!node) return;
  for (QrvLink* link : links_) {
    if (link->From() == node || link->To() == node) {
      AssignLinkSides(link->FromNode(), link->ToNode(), link);
    }
  }
}

int QrvDiagram::CompareLinksAtSide(const QrvLink& added, const QrvLink& listed, const QrvNode& n,
                                   int side, bool isFromEnd) const {
  // The node at the other end of each link, seen from n.
  const QrvNode* p = added.From() == &n ? added.ToNode() : added.FromNode();
  const QrvNode* q = listed.From() == &n ? listed.ToNode() : listed.FromNode();
  const int before = isFromEnd ? -1 : 1;
  if (p == q) return before;
  if (p->Rect() == q->Rect()) return before;
  const double cw = cellWidth_;
  const double ch = cellHeight_;
  const int64_t nx = GridX(n);
  const int64_t ny = GridY(n);
  const int64_t px = GridX(*p);
  const int64_t py = GridY(*p);
  const int64_t qx = GridX(*q);
  const int64_t qy = GridY(*q);
  double a = 0;
  double b = 0;
  if (side == kSideLeft || side == kSideRight) {
    if (&n == p || &n == q) return before;
    const int sp = Sign(ny - py);
    if (sp == Sign(ny - qy)) {
      if (sp * px < sp * qx) return -1;
      if (sp * px > sp * qx) return 1;
    }
    if (side == kSideLeft) {
      a = std::atan2(static_cast<double>(py - ny) * ch, static_cast<double>(nx - px) * cw);
      b = std::atan2(static_cast<double>(qy - ny) * ch, static_cast<double>(nx - qx) * cw);
    } else {
      a = std::atan2(static_cast<double>(ny - py) * ch, static_cast<double>(px - nx) * cw);
      b = std::atan2(static_cast<double>(ny - qy) * ch, static_cast<double>(qx - nx) * cw);
    }
  } else {
    if (side == kSideTop) {
      if (&n == p) return before;
      if (&n == q) return -before;
    } else if (&n == p || &n == q) {
      return before;
    }
    const int sp = Sign(nx - px);
    if (sp == Sign(nx - qx)) {
      if (sp * py < sp * qy) return 1;
      if (sp * py > sp * qy) return -1;
    }
    if (side == kSideTop) {
      a = std::atan2(static_cast<double>(nx - px) * cw, static_cast<double>(ny - py) * ch);
      b = std::atan2(static_cast<double>(nx - qx) * cw, static_cast<double>(ny - qy) * ch);
    } else {
      a = std::atan2(static_cast<double>(px - nx) * cw, static_cast<double>(py - ny) * ch);
      b = std::atan2(static_cast<double>(qx - nx) * cw, static_cast<double>(qy - ny) * ch);
    }
  }
  if (a > b) return -1;
  if (a < b) return 1;
  return 0;
}

void QrvDiagram::SelectRelationPen(OutputDevice& device, const Relation* relation,
                                   bool printStyle) {
  const DrawingPalette& palette = CurrentPalette();
  const int kind = relation ? relation->GetKindCode() : 2;
  int pen = 0;
  switch (kind) {
    case 0:
      pen = printStyle ? 12 : 9;
      break;
    case 1:
      pen = printStyle ? 11 : 8;
      break;
    default:
      pen = printStyle ? 13 : 10;
      break;
  }
  device.SetPen(palette.GetPen(pen));
}

void QrvDiagram::Route(Point from, Point to, int fromSide, int toSide, QrvLink& link,
                       OutputDevice& device, bool linesOnly, bool printStyle) {
  (void)toSide;
  const int64_t cw5 = cellWidth_ / 5;
  const int64_t ch5 = cellHeight_ / 5;
  const int64_t x1 = from.x;
  const int64_t y1 = from.y;
  const int64_t x2 = to.x;
  const int64_t y2 = to.y;
  if (link.IsSelfLink()) {
    RouteSelfLink(from, to, link, device, linesOnly, printStyle);
  } else if (std::llabs(x1 - x2) <= cw5) {
    RouteVertical(from, to, fromSide, link, device, linesOnly, printStyle);
  } else if (std::llabs(y1 - y2) <= ch5) {
    RouteHorizontal(from, to, fromSide, link, device, linesOnly, printStyle);
  } else if (x1 > x2 && y1 > y2) {
    RouteElbowUpLeft(from, to, link, device, linesOnly, printStyle);
  } else if (x1 > x2) {
    RouteElbowDownLeft(from, to, link, device, linesOnly, printStyle);
  } else if (y1 > y2) {
    RouteElbowUpRight(from, to, link, device, linesOnly, printStyle);
  } else {
    RouteElbowDownRight(from, to, link, device, linesOnly, printStyle);
  }
}

void QrvDiagram::DrawMarker(Toward way, Point tip, QrvLink& link, OutputDevice& device, bool labels,
                            bool horizontalLabels) {
  Rectangle rect;
  switch (way) {
    case Toward::Right:
      DrawArrowRight(*this, rect, device, tip);
      break;
    case Toward::Left:
      DrawArrowLeft(*this, rect, device, tip);
      break;
    case Toward::Up:
      DrawArrowUp(*this, rect, device, tip);
      break;
    case Toward::Down:
      DrawArrowDown(*this, rect, device, tip);
      break;
  }
  if (!labels) return;
  if (horizontalLabels) {
    DrawLabelsHorizontal(*this, device, tip, link, rect);
  } else {
    DrawLabelsVertical(*this, device, tip, link, rect);
  }
}

void QrvDiagram::DrawEnds(QrvLink& link, OutputDevice& device, Point from, Toward fromWay, Point to,
                          Toward toWay) {
  Relation* relation = link.GetRelation();
  if (!relation) return;
  auto square = [&](Toward way, Point p) {
    switch (way) {
      case Toward::Right:
        DrawEndSquareRight(*this, device, p.x, p.y);
        break;
      case Toward::Left:
        DrawEndSquareLeft(*this, device, p.x, p.y);
        break;
      case Toward::Up:
        DrawEndSquareAbove(*this, device, p.x, p.y);
        break;
      case Toward::Down:
        DrawEndSquareBelow(*this, device, p.x, p.y);
        break;
    }
  };
  auto symbol = [&](Toward way, int32_t code, Point p) {
    switch (way) {
      case Toward::Right:
        DrawEndSymbolRight(device, code, p.x, p.y, *this);
        break;
      case Toward::Left:
        DrawEndSymbolLeft(device, code, p.x, p.y, *this);
        break;
      case Toward::Up:
        DrawEndSymbolUp(device, code, p.x, p.y, *this);
        break;
      case Toward::Down:
        DrawEndSymbolDown(device, code, p.x, p.y, *this);
        break;
    }
  };
  if (relation->IsSelected()) {
    square(fromWay, from);
    square(toWay, to);
  } else {
    symbol(fromWay, EndCodeOf(relation->GetPartnerEndMultiplicity()), from);
    symbol(toWay, EndCodeOf(relation->GetEndMultiplicity()), to);
  }
}

namespace {

// a - (a - b) / 2, the middle of a leg as the routers halve it (64-bit: the ends may lie
// 2^31 apart).
int32_t HalfBack(int32_t a, int32_t b) {
  return static_cast<int32_t>(int64_t{a} - (int64_t{a} - b) / 2);
}

}  // namespace

void QrvDiagram::RouteElbow(Point from, Point to, QrvLink& link, OutputDevice& device,
                            bool linesOnly, bool printStyle, Toward horizontalWay,
                            Toward verticalWay, Toward fromOut, Toward toOut) {
  SelectRelationPen(device, link.GetRelation(), printStyle);
  const int64_t dxa = std::llabs(int64_t{from.x} - to.x);
  const int64_t dya = std::llabs(int64_t{from.y} - to.y);
  // The marker sits on the longer leg.
  const bool onHorizontal = dxa > dya;
  const Point m =
      onHorizontal ? Point{to.x > from.x ? HalfBack(to.x, from.x) : HalfBack(from.x, to.x), from.y}
                   : Point{to.x, HalfBack(to.y, from.y)};
  const Toward way = onHorizontal ? horizontalWay : verticalWay;
  if (!linesOnly) DrawMarker(way, m, link, device, true, onHorizontal);
  DrawSegment(device, from.x, from.y, to.x, from.y);
  DrawSegment(device, to.x, from.y, to.x, to.y);
  if (linesOnly) return;
  DrawMarker(way, m, link, device, false, onHorizontal);
  DrawEnds(link, device, from, fromOut, to, toOut);
}

void QrvDiagram::RouteElbowDownRight(Point from, Point to, QrvLink& link, OutputDevice& device,
                                     bool linesOnly, bool printStyle) {
  RouteElbow(from, to, link, device, linesOnly, printStyle, Toward::Right, Toward::Down,
             Toward::Right, Toward::Up);
}

void QrvDiagram::RouteElbowUpRight(Point from, Point to, QrvLink& link, OutputDevice& device,
                                   bool linesOnly, bool printStyle) {
  RouteElbow(from, to, link, device, linesOnly, printStyle, Toward::Right, Toward::Up,
             Toward::Right, Toward::Down);
}

void QrvDiagram::RouteElbowDownLeft(Point from, Point to, QrvLink& link, OutputDevice& device,
                                    bool linesOnly, bool printStyle) {
  RouteElbow(from, to, link, device, linesOnly, printStyle, Toward::Left, Toward::Down,
             Toward::Left, Toward::Up);
}

void QrvDiagram::RouteElbowUpLeft(Point from, Point to, QrvLink& link, OutputDevice& device,
                                  bool linesOnly, bool printStyle) {
  RouteElbow(from, to, link, device, linesOnly, printStyle, Toward::Left, Toward::Up, Toward::Left,
             Toward::Down);
}

void QrvDiagram::RouteHorizontal(Point from, Point to, int fromSide, QrvLink& link,
                                 OutputDevice& device, bool linesOnly, bool printStyle) {
  SelectRelationPen(device, link.GetRelation(), printStyle);
  const bool leftward = fromSide == kSideLeft;
  const Point m =
      leftward ? Point{HalfBack(from.x, to.x), from.y} : Point{HalfBack(to.x, from.x), from.y};
  const Toward way = leftward ? Toward::Left : Toward::Right;
  if (!linesOnly) DrawMarker(way, m, link, device, true, true);
  DrawSegment(device, from.x, from.y, to.x, from.y);
  if (linesOnly) return;
  DrawMarker(way, m, link, device, false, true);
  if (leftward) {
    DrawEnds(link, device, from, Toward::Left, to, Toward::Right);
  } else {
    DrawEnds(link, device, from, Toward::Right, to, Toward::Left);
  }
}

void QrvDiagram::RouteVertical(Point from, Point to, int fromSide, QrvLink& link,
                               OutputDevice& device, bool linesOnly, bool printStyle) {
  SelectRelationPen(device, link.GetRelation(), printStyle);
  const bool downward = fromSide == kSideBottom;
  const Point m{from.x, HalfBack(to.y, from.y)};
  const Toward way = downward ? Toward::Down : Toward::Up;
  if (!linesOnly) DrawMarker(way, m, link, device, true, false);
  DrawSegment(device, from.x, from.y, from.x, to.y);
  if (linesOnly) return;
  DrawMarker(way, m, link, device, false, false);
  if (downward) {
    DrawEnds(link, device, from, Toward::Down, to, Toward::Up);
  } else {
    DrawEnds(link, device, from, Toward::Up, to, Toward::Down);
  }
}

void QrvDiagram::RouteSelfLink(Point from, Point to, QrvLink& link, OutputDevice& device,
                               bool linesOnly, bool printStyle) {
  SelectRelationPen(device, link.GetRelation(), printStyle);
  const Rectangle box = BoxCell(*link.FromNode());
  // The lower the loop leaves the right side, the wider and higher it runs.
  const int32_t d = from.y - box.top;
  const Point a{from.x + d + cellHeight_, from.y};
  const Point b{a.x, box.top - cellHeight_ - d};
  const Point c{to.x, b.y};
  const Point m{HalfBack(b.x, c.x), b.y};
  if (!linesOnly) DrawMarker(Toward::Left, m, link, device, true, true);
  DrawSegment(device, from.x, from.y, a.x, a.y);
  DrawSegment(device, a.x, a.y, b.x, b.y);
  DrawSegment(device, b.x, b.y, c.x, c.y);
  DrawSegment(device, c.x, c.y, to.x, to.y);
  if (linesOnly) return;
  DrawMarker(Toward::Left, m, link, device, false, true);
  DrawEnds(link, device, from, Toward::Right, to, Toward::Up);
}

}  // namespace zuv

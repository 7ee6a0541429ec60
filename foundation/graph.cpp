/*
 * Keeps a directed graph without cycles, together with the geometry, levels and selection a
 * diagram needs. A connection is held as an edge and also in the children_ and parents_ lists of
 * its two nodes; Connect, Disconnect and RemoveNode keep these in step and have the levels
 * recomputed. Nodes must be added before they can be connected. The root list is cleaned late:
 * rootGone_ marks a node that has gained a parent, goneRoots_ counts the marks, and DropGoneRoots
 * takes the marked entries out. Searches by point or rectangle for nodes share an index rebuilt on
 * demand, and QrvNode tracks changes to its side lists by edition numbers.
 */
#include "foundation/graph.h"

#include <algorithm>
#include <deque>
#include <unordered_set>
#include <vector>

namespace zuv {

// ---- elements ------------------------------------------------------------------------

void GraphElement::SetRect(const Rectangle& rect) {
  rect_ = rect;
  NoteMoved();
  // A reversed rectangle gives a size of 0, not a negative one: left 10 and right 4 make width 0.
  // The rectangle itself is kept as given.
  boxSize_ = {std::max(0, rect.right - rect.left), std::max(0, rect.bottom - rect.top)};
}

void GraphElement::Draw(OutputDevice& device, bool selected, const Color& lineColor) const {
  // The device's tools are put back at the end, so that the next drawing finds the pen and brush
  // it had set.
  Pen oldPen = device.GetPen();
  Brush oldBrush = device.GetBrush();
  Pen pen;
  pen.color = selected ? Color::Black() : lineColor;
  pen.width = 0;
  pen.style = PenStyle::Solid;
  device.SetPen(pen);
  Brush hollow;
  hollow.style = BrushStyle::None;
  device.SetBrush(hollow);
  // The frame lies one unit outside the element: (10, 10, 50, 30) is framed at (9, 9, 51, 31).
  device.DrawRect(Rectangle(rect_.left - 1, rect_.top - 1, rect_.right + 1, rect_.bottom + 1));
  device.SetPen(oldPen);
  device.SetBrush(oldBrush);
}

GraphNode::~GraphNode() {
  // Deleting a node that is still in a graph detaches it first, so no list or edge keeps pointing
  // at it. The graph's own destructor clears graph_ beforehand, which makes this a no-op there.
  if (graph_) graph_->RemoveNode(this);
}

QrvNode::~QrvNode() = default;

namespace {

// The last edition given to a side list: every new list and every change seen takes the
// next one, so that an edition is never given twice (the diagrams live on one thread).
uint64_t lastSideEdition = 0;

}  // namespace

QrvNode::SideLinksOf::SideLinksOf() : edition(TakeSidesEdition()) {}

uint64_t QrvNode::TakeSidesEdition() {
  // Counting before answering makes 1 the first edition, which leaves 0 to mean that a node has no
  // side lists.
  return ++lastSideEdition;
}

// Stamps the existing side lists with the given edition and takes their present state as seen, so
// SidesEdition answers this number until a list changes again or a new one is made.
void QrvNode::GiveSidesEdition(uint64_t edition) {
  for (const std::unique_ptr<SideLinksOf>& side : sides_) {
    if (!side) continue;
    side->editionChanges = side->links.Changes();
    side->edition = edition;
  }
}

// Changes are noticed here, not when they happen: a list whose change counter differs from the one
// noted takes the next edition, and several changes between two calls share one. With sides at 4
// and 7 and the last edition given being 9, a change to the first makes it 10, and 10 is the
// answer. Although const, the call updates the notes in the side lists.
uint64_t QrvNode::SidesEdition() const {
  uint64_t newest = 0;
  for (const std::unique_ptr<SideLinksOf>& side : sides_) {
    if (!side) continue;
    if (side->links.Changes() != side->editionChanges) {
      side->editionChanges = side->links.Changes();
      side->edition = TakeSidesEdition();
    }
    newest = std::max(newest, side->edition);
  }
  return newest;
}

// The list is made on the first request and takes a new edition then, so merely asking for a side
// can raise SidesEdition.
ObjectList& QrvNode::SideLinks(Side side) {
  std::unique_ptr<SideLinksOf>& made = sides_[side];
  if (!made) made = std::make_unique<SideLinksOf>();
  return made->links;
}

void QrvNode::ClearSides() {
  for (std::unique_ptr<SideLinksOf>& side : sides_) {
    // The lists are emptied but not freed, so references handed out by SideLinks stay valid.
    if (side) side->links.Clear();
  }
}

// A link may be listed several times on a side, so removal is repeated until the list no longer
// has it.
bool QrvNode::RemoveFromSides(const ListObject* link) {
  bool removed = false;
  for (std::unique_ptr<SideLinksOf>& side : sides_) {
    if (!side) continue;
    while (side->links.Remove(const_cast<ListObject*>(link))) removed = true;
  }
  return removed;
}

// Counts from 0; -1 means that the link is not on that side. Up to 16 links the list is walked,
// from 17 on an index answers, and both must give the same place.
int32_t QrvNode::SidePosition(Side side, const ListObject* link) const {
  if (!sides_[side]) return -1;
  SideLinksOf& made = *sides_[side];
  const ObjectList& list = made.links;
  // A short list is walked: an index would cost more than it saves. The index holds no
  // null items, so a null one is walked for as well.
  constexpr int32_t kWalkedLength = 16;
  if (list.Count() <= kWalkedLength || !link) {
    int32_t k = 0;
    for (const ObjectList::Node* it = list.First(); it; it = it->next, ++k) {
      if (it->item == link) return k;
    }
    return -1;
  }
  std::unique_ptr<SideIndex>& index = made.index;
  if (!index) index = std::make_unique<SideIndex>();
  // The index is refilled only when the list has changed since it was built, so repeated questions
  // about an unchanged list cost one lookup each.
  if (index->changes != list.Changes()) {
    index->places.Clear();
    index->places.Reserve(static_cast<size_t>(list.Count()));
    int32_t k = 0;
    // The first place of a link listed twice, as a walk finds it.
    for (const ObjectList::Node* it = list.First(); it; it = it->next, ++k) {
      // An entry already there is left alone while k counts on: A, B, A, C gives A 0, B 1 and C 3.
      index->places.Insert(static_cast<const void*>(it->item), k);
    }
    index->changes = list.Changes();
  }
  const int32_t* place = index->places.Find(static_cast<const void*>(link));
  return place ? *place : -1;
}

// ---- graph ---------------------------------------------------------------------------

Graph::~Graph() {
  // The edges go first; then no node points at another any more.
  edges_.DeleteAll();
  roots_.Clear();
  // Each node is cut loose before any is deleted. With graph_ still set, the node's destructor
  // would call RemoveNode and change nodes_ while it is being deleted.
  for (GraphNode* node : nodes_) {
    node->parents_.Clear();
    node->children_.Clear();
    node->graph_ = nullptr;
  }
  nodes_.DeleteAll();
}

bool Graph::AddNode(GraphNode* node) {
  // A node belongs to one graph at a time. Once added, it is deleted with the graph unless
  // RemoveNode has released it.
  if (!node || node->graph_) return false;
  node->graph_ = this;
  node->level_ = 0;
  nodes_.Append(node);
  roots_.Append(node);
  return true;
}

// Detaches the node without deleting it, so it is the caller's again. Children that lose their
// last parent here become roots.
bool Graph::RemoveNode(GraphNode* node) {
  if (!node || node->graph_ != this) return false;
  while (GraphNode* child = node->children_.GoFirst()) {
    // Each round must shorten the list, or the loop would not end. When no edge is found, the
    // entry is therefore removed directly.
    if (!Disconnect(node, child)) node->children_.Remove(child);
  }
  while (GraphNode* parent = node->parents_.GoFirst()) {
    if (!Disconnect(parent, node)) node->parents_.Remove(parent);
  }
  nodes_.Remove(node);
  // Must follow the loops above, because losing its last parent puts the node back into roots_. A
  // mark still set here is taken off the count as well, since DropGoneRoots will not meet this
  // node again.
  if (node->rootGone_) {
    node->rootGone_ = false;
    --goneRoots_;
  }
  roots_.Remove(node);
  node->graph_ = nullptr;
  return true;
}

bool Graph::Connect(GraphNode* from, GraphNode* to) {
  if (!from || !to || from->graph_ != this || to->graph_ != this) return false;
  // An edge back up the hierarchy would make a cycle.
  if (from == to || IsReachable(to, from)) return false;
  edges_.Append(new GraphEdge(from, to, 0, nullptr));
  from->children_.Append(to);
  // Only a node without parents stands in the root list.
  if (to->parents_.IsEmpty() && !to->rootGone_) {
    // Taking the node out at once would mean searching the root list for each new edge. The mark
    // puts this off, and one pass later removes all the marked entries together.
    to->rootGone_ = true;
    ++goneRoots_;
  }
  to->parents_.Append(from);
  // Has to come after parents_ is extended, since the level is computed from that list.
  UpdateLevels(to);
  return true;
}

void Graph::DropGoneRoots() const {
  if (goneRoots_ == 0) return;
  for (ObjectList::Node* n = roots_.First(); n;) {
    // Read before the entry is removed, because its next pointer cannot be used afterwards.
    ObjectList::Node* next = n->next;
    auto* node = static_cast<GraphNode*>(n->item);
    if (node && node->rootGone_) {
      node->rootGone_ = false;
      roots_.RemoveNode(n);
    }
    n = next;
  }
  goneRoots_ = 0;
}

bool Graph::Disconnect(GraphNode* from, GraphNode* to) {
  if (!from || !to) return false;
  GraphEdge* edge = FindEdge(from, to);
  if (!edge) return false;
  edges_.RemoveAndDelete(edge);
  from->children_.Remove(to);
  to->parents_.Remove(from);
  // Without parents the node is a root again. If its old entry is still waiting to be dropped,
  // that has to happen first, or the node would be listed twice with its mark still set.
  if (to->parents_.IsEmpty() && to->graph_ == this) {
    // It takes its place at the end, as when it had left the list at once.
    if (to->rootGone_) DropGoneRoots();
    roots_.Append(to);
  }
  UpdateLevels(to);
  return true;
}

// A node's level is one more than the highest level among its parents, and 0 without parents:
// parents at levels 0 and 2 give 3. A change is passed on to the children, and a node may be
// computed several times until it settles. This ends only because Connect refuses cycles.
void Graph::UpdateLevels(GraphNode* start) {
  // A queue in a vector: a leaf, the common case while a tree is built, costs no allocation.
  std::vector<GraphNode*> work;
  GraphNode* node = start;
  for (size_t next = 0; node; node = next < work.size() ? work[next++] : nullptr) {
    int32_t level = 0;
    for (GraphNode* parent : node->parents_) level = std::max(level, parent->level_ + 1);
    // With an unchanged level nothing below can change through this node, so its children are not
    // queued.
    if (level == node->level_) continue;
    node->level_ = level;
    for (GraphNode* child : node->children_) work.push_back(child);
  }
}

GraphNode* Graph::FindNodeOfObject(const ListObject* object) const {
  for (GraphNode* node : nodes_) {
    if (node->Object() == object) return node;
  }
  return nullptr;
}

GraphNode* Graph::FindNodeById(int32_t id) const {
  for (GraphNode* node : nodes_) {
    if (node->Id() == id) return node;
  }
  return nullptr;
}

GraphEdge* Graph::FindEdgeById(int32_t id) const {
  for (GraphEdge* edge : edges_) {
    if (edge->Id() == id) return edge;
  }
  return nullptr;
}

// The direction counts: an edge from B to A is not found when asking for A to B. Of several edges
// between the two, the first in the list is answered.
GraphEdge* Graph::FindEdge(const GraphNode* from, const GraphNode* to) const {
  for (GraphEdge* edge : edges_) {
    if (edge->From() == from && edge->To() == to) return edge;
  }
  return nullptr;
}

const NodeIndex& Graph::CurrentIndex() const {
  const uint64_t geometry = GraphElement::GeometryChanges();
  // Either a change of geometry or a change of the node list makes the index stale. The geometry
  // counter is not kept per graph, so changes elsewhere can cause a rebuild too.
  if (geometry != indexedGeometry_ || nodes_.Changes() != indexedList_) {
    index_.Build(nodes_);
    indexedGeometry_ = geometry;
    indexedList_ = nodes_.Changes();
  }
  return index_;
}

GraphNode* Graph::FindNodeAt(Point p) const {
  return CurrentIndex().Find(p);
}

std::vector<GraphNode*> Graph::NodesIntersecting(const Rectangle& rect) const {
  return CurrentIndex().Intersecting(rect);
}

GraphEdge* Graph::FindEdgeAt(Point p) const {
  // Edges have no index and are tested one by one; where two overlap, the earlier one in the list
  // wins.
  for (GraphEdge* edge : edges_) {
    if (edge->Contains(p)) return edge;
  }
  return nullptr;
}

// The search begins with the children, so a node does not count as reachable from itself. That is
// why Connect compares its two nodes separately.
bool Graph::IsReachable(const GraphNode* from, const GraphNode* to) const {
  if (!from || !to) return false;
  std::unordered_set<const GraphNode*> seen;
  std::vector<const GraphNode*> stack;
  for (const GraphNode* child : from->children_) stack.push_back(child);
  while (!stack.empty()) {
    const GraphNode* node = stack.back();
    stack.pop_back();
    if (node == to) return true;
    // A node with several parents can be stacked more than once before its first visit, so it is
    // checked again when taken off.
    if (!seen.insert(node).second) continue;
    for (const GraphNode* child : node->children_) {
      if (!seen.count(child)) stack.push_back(child);
    }
  }
  return false;
}

namespace {

// Nodes with a negative top are passed over, and on a tie the first in the list wins: tops -1, 40
// and 20 give the node at 20. With no candidate the fallback is answered, so FollowChildren and
// FollowParents stay on the node they started from.
GraphNode* SmallestTop(const ObjectListOf<GraphNode>& list, GraphNode* fallback) {
  GraphNode* best = nullptr;
  for (GraphNode* node : list) {
    if (node->Rect().top < 0) continue;
    if (!best || node->Rect().top < best->Rect().top) best = node;
  }
  return best ? best : fallback;
}

}  // namespace

GraphNode* Graph::FollowChildren(GraphNode* node) const {
  return node ? SmallestTop(node->children_, node) : nullptr;
}

GraphNode* Graph::FollowParents(GraphNode* node) const {
  return node ? SmallestTop(node->parents_, node) : nullptr;
}

// Picks the nearest sibling strictly above or below by its top edge, among the children of all
// parents or, for a node without parents, among the roots. With tops 10, 30, 50 and 70, the node
// at 50 gets 30 above and 70 below. The node itself is answered when there is none.
GraphNode* Graph::SiblingNear(GraphNode* node, bool above) const {
  if (!node) return nullptr;
  const int32_t top = node->Rect().top;
  GraphNode* best = nullptr;
  auto consider = [&](GraphNode* sibling) {
    int32_t t = sibling->Rect().top;
    // Equal tops are rejected in both directions, which also rules out the node itself.
    if (above ? t > top - 1 : t < top + 1) return;
    if (!best || (above ? t > best->Rect().top : t < best->Rect().top)) best = sibling;
  };
  if (node->parents_.IsEmpty()) {
    for (GraphNode* root : Roots()) consider(root);
  } else {
    for (GraphNode* parent : node->parents_) {
      for (GraphNode* sibling : parent->children_) consider(sibling);
    }
  }
  return best ? best : node;
}

GraphNode* Graph::SiblingAbove(GraphNode* node) const {
  return SiblingNear(node, true);
}
GraphNode* Graph::SiblingBelow(GraphNode* node) const {
  return SiblingNear(node, false);
}

template <typename Visit>
void Graph::VisitSubtree(GraphNode* node, bool withSubtree, Visit visit) {
  if (!withSubtree) {
    visit(node);
    return;
  }
  // Nodes are noted when queued, so one reached through several parents is visited once. Toggle
  // depends on this, as a second visit would flip the selection back.
  std::unordered_set<GraphNode*> seen{node};
  std::deque<GraphNode*> work{node};
  while (!work.empty()) {
    GraphNode* n = work.front();
    work.pop_front();
    visit(n);
    for (GraphNode* child : n->children_) {
      if (seen.insert(child).second) work.push_back(child);
    }
  }
}

void Graph::SelectAll(bool value, const SelectNotify& notify) {
  for (GraphNode* node : nodes_) {
    node->SetSelectedFlag(value);
    // Called for each node, even when its flag already had that value.
    if (notify) notify(node);
  }
}

bool Graph::SetSelected(GraphNode* node, bool value, const SelectNotify& notify, bool withSubtree) {
  if (!node) return false;
  VisitSubtree(node, withSubtree, [&](GraphNode* n) {
    n->SetSelectedFlag(value);
    if (notify) notify(n);
  });
  return true;
}

bool Graph::ToggleSelection(GraphNode* node, const SelectNotify& notify) {
  if (!node) return false;
  // The whole subtree takes the opposite of this node's state, whereas Toggle flips every node by
  // itself. With the node selected and its child not, this leaves both unselected, while Toggle
  // with the subtree would select the child.
  return SetSelected(node, !node->IsSelected(), notify, true);
}

bool Graph::Toggle(GraphNode* node, const SelectNotify& notify, bool withSubtree) {
  if (!node) return false;
  VisitSubtree(node, withSubtree, [&](GraphNode* n) {
    n->SetSelectedFlag(!n->IsSelected());
    if (notify) notify(n);
  });
  return true;
}

int32_t Graph::CountSelected(int32_t kind) const {
  int32_t count = 0;
  for (GraphNode* node : nodes_) {
    // Kind -1 counts the selected nodes of every kind.
    if (node->IsSelected() && (kind == -1 || node->Kind() == kind)) ++count;
  }
  return count;
}

void Graph::ClearMarks() {
  for (GraphNode* node : nodes_) node->SetMark(0);
}

void Graph::ComputeBounds() {
  bool any = false;
  Rectangle bounds(0, 0, 0, 0);
  for (GraphNode* node : nodes_) {
    const Rectangle& r = node->Rect();
    // Nodes with an empty rectangle do not stretch the bounds; if no other node exists, the result
    // is (0, 0, 0, 0).
    if (r.IsEmpty()) continue;
    if (!any) {
      // The first rectangle is taken over whole. Joining it to the initial zeros would pull the
      // origin in: a single node at (100, 100, 150, 130) would give (0, 0, 150, 130).
      bounds = r;
      any = true;
    } else {
      bounds.left = std::min(bounds.left, r.left);
      bounds.top = std::min(bounds.top, r.top);
      bounds.right = std::max(bounds.right, r.right);
      bounds.bottom = std::max(bounds.bottom, r.bottom);
    }
  }
  bounds_ = bounds;
}

}  // namespace zuv

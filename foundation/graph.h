#pragma once
// A directed acyclic graph of rectangular elements on a drawing surface: nodes with
// their parents, children and level (the longest path from a root), and the edges
// between them. The class tree and the relationship diagram build on it. Elements
// point at the model objects they show without owning them.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "foundation/flat_map.h"
#include "foundation/node_index.h"
#include "foundation/object_list.h"
#include "foundation/prefetching_walk.h"
#include "foundation/small_object_storage.h"
#include "platform/output_device.h"

namespace zuv {

class Graph;

class GraphElement : public ListObject {
 public:
  GraphElement(int32_t id, ListObject* object, int32_t kind)
      : id_(id), kind_(kind), object_(object) {}
  ~GraphElement() override = default;
  GraphElement(const GraphElement&) = delete;
  GraphElement& operator=(const GraphElement&) = delete;

  // Draws the element's frame: one unit outside its rect, black when selected, else in
  // the line colour (the application's, handed by the caller); pen and brush of the
  // device are restored.
  virtual void Draw(OutputDevice& device, bool selected, const Color& lineColor) const;

  bool Contains(Point p) const { return rect_.Contains(p); }

  int32_t Id() const { return id_; }
  void SetId(int32_t id) { id_ = id; }
  int32_t Kind() const { return kind_; }
  void SetKind(int32_t kind) { kind_ = kind; }
  const Rectangle& Rect() const { return rect_; }
  // Sets the rectangle and, from it, the size the box is meant to have (right - left by
  // bottom - top, as the owner sizes a box before the layout places it).
  void SetRect(const Rectangle& rect);
  // Places the box without changing its intended size (the layout, moves).
  void PlaceRect(const Rectangle& rect) {
    rect_ = rect;
    NoteMoved();
  }
  void MoveRect(int32_t dx, int32_t dy) {
    rect_.Move(dx, dy);
    NoteMoved();
  }
  // Grows whenever an element's rectangle changes: node indexes built before are stale.
  static uint64_t GeometryChanges() { return geometryChanges_.load(std::memory_order_relaxed); }
  // The intended size, kept apart from the placed rectangle so that arranging again
  // gives the same boxes.
  Size BoxSize() const { return boxSize_; }
  void SetBoxSize(Size size) { boxSize_ = size; }
  int32_t Mark() const { return mark_; }
  void SetMark(int32_t mark) { mark_ = mark; }
  ListObject* Object() const { return object_; }
  void SetObject(ListObject* object) { object_ = object; }
  bool IsSelected() const { return selected_; }
  void SetSelectedFlag(bool selected) { selected_ = selected; }

 protected:
  // Sets the rectangle of a mark that no index holds (a link's label marker, placed as it
  // is painted), so that painting leaves the indexes standing.
  void PlaceMarkRect(const Rectangle& rect) { rect_ = rect; }

 private:
  int32_t id_;
  int32_t kind_;
  Rectangle rect_;  // empty until placed
  Size boxSize_;
  int32_t mark_ = 0;
  ListObject* object_;
  bool selected_ = false;

  static void NoteMoved() { geometryChanges_.fetch_add(1, std::memory_order_relaxed); }
  static inline std::atomic<uint64_t> geometryChanges_{0};
};

class GraphNode : public GraphElement {
 public:
  GraphNode(int32_t id, ListObject* object, int32_t kind) : GraphElement(id, object, kind) {}
  // Takes the node out of its graph first when it is still in one.
  ~GraphNode() override;

  ObjectListOf<GraphNode>& Parents() { return parents_; }
  const ObjectListOf<GraphNode>& Parents() const { return parents_; }
  ObjectListOf<GraphNode>& Children() { return children_; }
  const ObjectListOf<GraphNode>& Children() const { return children_; }
  int32_t Level() const { return level_; }
  Graph* OwnerGraph() const { return graph_; }

 private:
  friend class Graph;
  ObjectListOf<GraphNode> parents_{Ownership::Shares};
  ObjectListOf<GraphNode> children_{Ownership::Shares};
  int32_t level_ = 0;
  Graph* graph_ = nullptr;
  // Still in the graph's root list though it has a parent now: taken out at the next look.
  bool rootGone_ = false;
};

class GraphEdge : public GraphElement {
 public:
  GraphEdge(GraphNode* from, GraphNode* to, int32_t id, ListObject* object)
      : GraphElement(id, object, 0), from_(from), to_(to) {}

  GraphNode* From() const { return from_; }
  GraphNode* To() const { return to_; }

 private:
  GraphNode* from_;
  GraphNode* to_;
};

// A node of the relationship diagram: the links attached at each side of its box
// (not owned) and whether the last frame selection took it. A diagram makes one a class,
// so they live in the small-object storage, side by side.
class QrvNode : public GraphNode, public InSmallObjectStorage {
 public:
  enum Side { Left = 0, Top = 1, Right = 2, Bottom = 3 };
  QrvNode(int32_t id, ListObject* object, int32_t kind) : GraphNode(id, object, kind) {}
  ~QrvNode() override;

  // The side's list, made when it is first asked for.
  ObjectList& SideLinks(Side side);
  // The side's list, or null while none was made (the side holds no link).
  const ObjectList* FindSideLinks(Side side) const {
    return sides_[side] ? &sides_[side]->links : nullptr;
  }
  int32_t SideCount(Side side) const { return sides_[side] ? sides_[side]->links.Count() : 0; }
  // Every side emptied; the links stay.
  void ClearSides();
  // Every entry of the link taken off every side; whether there was one.
  bool RemoveFromSides(const ListObject* link);
  // The 0-based place of a link in a side's list, -1 when it is not there. A long list is
  // indexed once for all its links until it changes: a box with thousands of lines draws
  // each end without a walk of its side.
  int32_t SidePosition(Side side, const ListObject* link) const;
  // A number that stays while no side of the node gets its list and no side list changes,
  // and is larger than every number it gave before once one does (never 0 then; 0 while
  // the node has no side): a place found in the sides may be kept with it, and is current
  // while it is the same.
  uint64_t SidesEdition() const;
  // Asks for a side's list ahead of a look at it; only a hint.
  void FetchSide(Side side) const {
    if (const SideLinksOf* made = sides_[side].get()) FetchAhead(made, sizeof(void*));
  }
  // Asks for the box's rectangle and its sides' pointers ahead of a look at a line's end.
  void FetchBoxAhead() const {
    FetchSpan(&Rect(), sizeof(Rectangle));
    FetchSpan(sides_, sizeof(sides_));
  }
  // An edition never given before, for GiveSidesEdition.
  static uint64_t TakeSidesEdition();
  // The sides as they are now take an edition of TakeSidesEdition's, which a pass that
  // made the sides of many nodes gives to them alone: it keeps places found in them with
  // that edition without asking each node for its own once it is done.
  void GiveSidesEdition(uint64_t edition);
  bool IsInFrame() const { return inFrame_; }
  void SetInFrame(bool on) { inFrame_ = on; }
  // A number a pass over many nodes gives each one instead of keeping a map from nodes to
  // numbers; the pass checks it against a table of its own, so an old one means nothing.
  int32_t PassNumber() const { return passNumber_; }
  void SetPassNumber(int32_t number) { passNumber_ = number; }

 private:
  // In one flat array: built without an allocation per link, and a look-up reads one
  // place of it instead of chasing a node-based map's pointers into the heap.
  struct SideIndex {
    uint64_t changes = ~uint64_t{0};
    FlatMap<const void*, int32_t, AddressKeyTraits> places;
  };
  // A side made when it gets its first link: most boxes have lines on one side or two,
  // so a node stays a few cache lines long, and a diagram of many boxes is built and
  // drawn through less memory.
  struct SideLinksOf : InSmallObjectStorage {
    SideLinksOf();
    ObjectList links{Ownership::Shares};
    std::unique_ptr<SideIndex> index;
    // The list's change count when its edition was last given, and that edition.
    uint64_t editionChanges = 0;
    uint64_t edition;
  };
  std::unique_ptr<SideLinksOf> sides_[4];
  bool inFrame_ = false;
  int32_t passNumber_ = -1;
};

class Graph {
 public:
  // Called for each node whose selection was set.
  using SelectNotify = std::function<void(GraphNode* node)>;

  Graph() = default;
  // Deletes every node and edge.
  virtual ~Graph();
  Graph(const Graph&) = delete;
  Graph& operator=(const Graph&) = delete;

  // Takes ownership of the node; it starts as a root. False for null or a node that is
  // already in a graph.
  virtual bool AddNode(GraphNode* node);
  // Disconnects the node from its children and parents and takes it out of the graph;
  // the node is not deleted (the caller owns it again). False for null or a stranger.
  virtual bool RemoveNode(GraphNode* node);
  // Adds an edge from one node of the graph to another. Refused (false) for null or
  // foreign nodes and for an edge that would close a cycle (a node to itself included).
  virtual bool Connect(GraphNode* from, GraphNode* to);
  // Removes one edge from from to to; false when there is none.
  virtual bool Disconnect(GraphNode* from, GraphNode* to);

  ObjectListOf<GraphNode>& Nodes() { return nodes_; }
  const ObjectListOf<GraphNode>& Nodes() const { return nodes_; }
  ObjectListOf<GraphEdge>& Edges() { return edges_; }
  const ObjectListOf<GraphEdge>& Edges() const { return edges_; }
  ObjectListOf<GraphNode>& Roots() {
    DropGoneRoots();
    return roots_;
  }
  const ObjectListOf<GraphNode>& Roots() const {
    DropGoneRoots();
    return roots_;
  }
  const Rectangle& Bounds() const { return bounds_; }
  void SetBounds(const Rectangle& bounds) { bounds_ = bounds; }

  GraphNode* FindNodeOfObject(const ListObject* object) const;
  GraphNode* FindNodeById(int32_t id) const;
  GraphEdge* FindEdgeById(int32_t id) const;
  GraphEdge* FindEdge(const GraphNode* from, const GraphNode* to) const;
  // The first node in list order whose box contains the point (the one drawn on top
  // where boxes overlap). Answered through an index rebuilt after any change.
  GraphNode* FindNodeAt(Point p) const;
  // The nodes whose boxes intersect the rectangle, in list order.
  std::vector<GraphNode*> NodesIntersecting(const Rectangle& rect) const;
  GraphEdge* FindEdgeAt(Point p) const;

  // True when a chain of edges leads from from to to (a node reaches itself only
  // through a cycle, which the graph never has).
  bool IsReachable(const GraphNode* from, const GraphNode* to) const;

  // Vertical navigation: the child (parent) with the smallest top, passing over negative
  // tops; the node itself when there is none. Null for null.
  GraphNode* FollowChildren(GraphNode* node) const;
  GraphNode* FollowParents(GraphNode* node) const;
  // Among the siblings (the children of all the node's parents, or the roots), the next
  // one above (below) the node; the node itself when there is none.
  GraphNode* SiblingAbove(GraphNode* node) const;
  GraphNode* SiblingBelow(GraphNode* node) const;

  // Selection. Subtree walks visit every descendant once, however many paths lead to it.
  void SelectAll(bool value, const SelectNotify& notify = nullptr);
  bool IsSelected(const GraphNode* node) const { return node && node->IsSelected(); }
  bool SetSelected(GraphNode* node, bool value, const SelectNotify& notify, bool withSubtree);
  bool SetSelectedDeep(GraphNode* node, bool value, const SelectNotify& notify = nullptr) {
    return SetSelected(node, value, notify, true);
  }
  bool SetSelectedFlat(GraphNode* node, bool value, const SelectNotify& notify = nullptr) {
    return SetSelected(node, value, notify, false);
  }
  // Sets the node and its subtree to the negation of the node's current selection.
  bool ToggleSelection(GraphNode* node, const SelectNotify& notify = nullptr);
  // Flips each node's own selection (the node, and with the flag its descendants).
  bool Toggle(GraphNode* node, const SelectNotify& notify, bool withSubtree);
  bool SetSelectionWith(GraphNode* node, const SelectNotify& notify = nullptr) {
    return Toggle(node, notify, false);
  }
  // Selected nodes of a kind; -1 counts every selected node.
  int32_t CountSelected(int32_t kind) const;

  void ClearMarks();
  // Bounds := the union of the node rects; all zero without nodes.
  void ComputeBounds();

 protected:
  // Level of a node and, where it changed, of its descendants.
  void UpdateLevels(GraphNode* node);

 private:
  // The node and (with the flag) every descendant, each once, parents before children.
  template <typename Visit>
  void VisitSubtree(GraphNode* node, bool withSubtree, Visit visit);
  GraphNode* SiblingNear(GraphNode* node, bool above) const;
  const NodeIndex& CurrentIndex() const;
  // Takes the nodes that got a parent out of the root list, in one walk.
  void DropGoneRoots() const;

  ObjectListOf<GraphNode> nodes_{Ownership::Owns};
  ObjectListOf<GraphEdge> edges_{Ownership::Owns};
  // A node that gets a parent leaves it lazily (rootGone_): building a tree of many
  // nodes would otherwise search the list for each.
  mutable ObjectListOf<GraphNode> roots_{Ownership::Shares};
  mutable int32_t goneRoots_ = 0;
  Rectangle bounds_{0, 0, 0, 0};
  // Built on demand; valid while neither the node list nor any rectangle changed.
  mutable NodeIndex index_;
  mutable uint64_t indexedGeometry_ = ~uint64_t{0};
  mutable uint64_t indexedList_ = ~uint64_t{0};
};

}  // namespace zuv

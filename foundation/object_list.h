#pragma once
// The system's one general container: a doubly linked list of object pointers with a
// built-in cursor. Whether a list owns its items is fixed when it is made: an owning
// list deletes its items (DeleteAll, the remove-and-delete operations, its destructor);
// a sharing list never deletes them.
#include <cstdint>
#include <functional>

namespace zuv {

// Base of everything an ObjectList holds.
class ListObject {
 public:
  virtual ~ListObject() = default;
};

enum class Ownership : uint8_t { Owns, Shares };

class ObjectList {
 public:
  struct Node {
    Node* next = nullptr;
    Node* prev = nullptr;
    ListObject* item = nullptr;
  };

  // Callbacks answer non-zero to stop a walk.
  using Visitor = std::function<long(ListObject* item)>;
  // Comparison: above 0 when a belongs after b.
  using Compare = std::function<int(ListObject* a, ListObject* b)>;

  // Inline: models make lists by the hundred thousand (a load), each a few stores.
  explicit ObjectList(Ownership ownership = Ownership::Owns) : ownership_(ownership) {}
  virtual ~ObjectList();
  ObjectList(const ObjectList&) = delete;
  ObjectList& operator=(const ObjectList&) = delete;

  bool OwnsItems() const { return ownership_ == Ownership::Owns; }
  int32_t Count() const { return count_; }
  // Where the count lies, for a pass that asks ahead for it alone (FetchListCount).
  const int32_t* CountField() const { return &count_; }
  bool IsEmpty() const { return count_ == 0; }

  // A new sharing list with the same items in the same order; the cursor of this list
  // is restored, the new one stands on its last node.
  ObjectList* CopyList() const;
  // Fills this list with the items of another (shared); this list must not own them.
  void CopyFrom(const ObjectList& other);

  int Append(ListObject* item);
  int InsertBeforeCursor(ListObject* item);
  int Prepend(ListObject* item);

  // Unlinks the cursor node and answers its item; the cursor moves to the following node.
  ListObject* RemoveAtCursor();
  // As RemoveAtCursor, and deletes the item when the list owns it.
  void RemoveAndDeleteAtCursor();
  // 1 when the item was in the list (removed, and deleted when owned).
  int RemoveAndDelete(ListObject* item);
  // Unlinks an item without deleting it: 1 when it was in the list.
  int Remove(ListObject* item);
  // As Remove for a node of this list that an index kept, without walking to it.
  void RemoveNode(Node* node) { Unlink(node); }
  // As Remove and Append of the item, keeping its node: 1 when it was in the list.
  int MoveToEnd(ListObject* item);
  void MoveNodeToEnd(Node* node);
  void DeleteAll();
  void Clear();

  // 1-based; n <= 1 gives the first node, beyond the end gives null.
  Node* GoTo(int32_t n);
  ListObject* ItemAt(int32_t n);  // GoTo and the item
  int Find(const ListObject* item);
  int32_t IndexOf(const ListObject* item);
  // Grows with every insertion, removal and sort, so that an index built over the
  // list can tell it is out of date.
  uint64_t Changes() const { return changes_; }

  // Walks from the first node; the successor is read before the callback runs, and a
  // removal of the current or any other node during the walk is safe.
  long FirstThat(const Visitor& visit);
  long ForEachUntil(const Visitor& visit) { return FirstThat(visit); }
  long ForEach(const Visitor& visit) { return FirstThat(visit); }

  void Sort(const Compare& compare);
  // 0 when inserted before an existing item, 1 when appended.
  int InsertSorted(ListObject* item, const Compare& compare);

  // Cursor.
  Node* First() const { return first_; }
  Node* Last() const { return last_; }
  Node* Cursor() const { return cursor_; }
  ListObject* CursorItem() const { return cursor_ ? cursor_->item : nullptr; }
  void SetCursor(Node* node) { cursor_ = node; }
  ListObject* GoFirst();  // cursor to the first node; its item
  ListObject* GoLast();
  ListObject* GoNext();  // cursor to the next node; its item (null at the end)
  ListObject* GoPrev();

 private:
  struct Block;
  void Unlink(Node* node);
  Node* NewNode(ListObject* item);
  Node* TakeNode(ListObject* item);
  // Out of line, so that the usual insertion saves no registers for the call.
  [[gnu::noinline]] Node* NodeOfNewBlock(ListObject* item);
  [[gnu::noinline]] int AppendToNewBlock(ListObject* item);
  void LinkLast(Node* node);
  void FreeNode(Node* node);
  void FreeBlocks();

  Node* first_ = nullptr;
  Node* last_ = nullptr;
  Node* cursor_ = nullptr;
  int32_t count_ = 0;
  Ownership ownership_;  // beside the count, so that they share a word
  bool inlineInUse_ = false;
  uint64_t changes_ = 0;
  // Walks in progress see removals through this, so they never step on a freed node.
  struct WalkGuard* walks_ = nullptr;
  // The first item takes the node kept inside the list, so that a list of one item
  // costs no allocation. Further nodes come from blocks the list owns, so that the nodes
  // of one list lie together and a walk steps through memory in order; the newest block
  // keeps the freed nodes, which wait for the next insertion. The blocks go when the
  // list is empty.
  Block* blocks_ = nullptr;
  Node inline_;
  friend struct WalkGuard;
};

// A typed view of an ObjectList for items of one class.
template <typename T>
class ObjectListOf : public ObjectList {
 public:
  using ObjectList::ObjectList;
  T* ItemAt(int32_t n) { return static_cast<T*>(ObjectList::ItemAt(n)); }
  T* CursorItem() const { return static_cast<T*>(ObjectList::CursorItem()); }
  T* GoFirst() { return static_cast<T*>(ObjectList::GoFirst()); }
  T* GoLast() { return static_cast<T*>(ObjectList::GoLast()); }
  T* GoNext() { return static_cast<T*>(ObjectList::GoNext()); }
  T* GoPrev() { return static_cast<T*>(ObjectList::GoPrev()); }
  T* RemoveAtCursor() { return static_cast<T*>(ObjectList::RemoveAtCursor()); }

  // Range-for over the items (not over null items); do not change the list inside it.
  class Iterator {
   public:
    explicit Iterator(Node* n) : node_(n) { Skip(); }
    T* operator*() const { return static_cast<T*>(node_->item); }
    Iterator& operator++() {
      node_ = node_->next;
      Skip();
      return *this;
    }
    bool operator!=(const Iterator& o) const { return node_ != o.node_; }

   private:
    void Skip() {
      while (node_ && !node_->item) node_ = node_->next;
    }
    Node* node_;
  };
  Iterator begin() const { return Iterator(First()); }
  Iterator end() const { return Iterator(nullptr); }
};

}  // namespace zuv

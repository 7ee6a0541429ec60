#include "foundation/object_list.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <vector>

#include "foundation/small_object_storage.h"

#if defined(__SANITIZE_ADDRESS__)
#define ZUV_LIST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZUV_LIST_ASAN 1
#endif
#endif
#ifndef ZUV_LIST_ASAN
#define ZUV_LIST_ASAN 0
#endif
#if ZUV_LIST_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace zuv {

// One walk in progress: the node it steps to next. Unlinking that node moves it on.
struct WalkGuard {
  ObjectList* list;
  ObjectList::Node* next;
  WalkGuard* outer;

// g++ takes the list keeping a local guard's address for a dangling pointer; the guard
// takes itself off again in its destructor, before it leaves its scope.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
  WalkGuard(ObjectList* l, ObjectList::Node* n) : list(l), next(n), outer(l->walks_) {
    list->walks_ = this;
  }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
  ~WalkGuard() {
    // Guards nest: the innermost is always at the head.
    list->walks_ = outer;
  }
  WalkGuard(const WalkGuard&) = delete;
  WalkGuard& operator=(const WalkGuard&) = delete;
};

namespace {

// After the list's own node, so that a list of up to five items costs one allocation.
constexpr int32_t kFirstBlockNodes = 4;
constexpr int32_t kLargestBlockNodes = 512;

// A freed node stays the list's; the address sanitizer is told so that a use of it after
// its removal is still caught.
void MarkFree(ObjectList::Node* node) {
#if ZUV_LIST_ASAN
  ASAN_POISON_MEMORY_REGION(node, sizeof(*node));
#endif
  (void)node;
}

void MarkInUse(ObjectList::Node* node) {
#if ZUV_LIST_ASAN
  ASAN_UNPOISON_MEMORY_REGION(node, sizeof(*node));
#endif
  (void)node;
}

}  // namespace

// A block of nodes; its nodes follow it in the same allocation.
struct ObjectList::Block {
  Block* previous;
  Node* freeNodes;  // linked through next; only the newest block keeps any
  Node* uncut;      // the first node not handed out yet
  Node* end;        // past its last node
  Node* NodeAt(int32_t i) { return reinterpret_cast<Node*>(this + 1) + i; }
  int32_t Size() { return static_cast<int32_t>(end - NodeAt(0)); }
  static size_t Bytes(int32_t nodes) {
    return sizeof(Block) + static_cast<size_t>(nodes) * sizeof(Node);
  }
};

ObjectList::~ObjectList() {
  if (OwnsItems()) {
    DeleteAll();
  } else {
    Clear();
  }
  FreeBlocks();
  // The list's own memory goes back unpoisoned, for whatever is made there next.
  MarkInUse(&inline_);
}

// Inline in the insertions, which then call nothing unless a block is needed: most
// lists are short and made by the hundred thousand (a load). Null when the newest block
// is used up; the node's links are the caller's to set.
inline ObjectList::Node* ObjectList::TakeNode(ListObject* item) {
  Node* node;
  Block* block = blocks_;
  if (!inlineInUse_) {
    node = &inline_;
    MarkInUse(node);
    inlineInUse_ = true;
  } else if (block && block->freeNodes) {
    node = block->freeNodes;
    MarkInUse(node);
    block->freeNodes = node->next;
  } else if (block && block->uncut != block->end) {
    node = block->uncut++;
  } else {
    return nullptr;
  }
  node->item = item;
  ++changes_;
  return node;
}

ObjectList::Node* ObjectList::NodeOfNewBlock(ListObject* item) {
  static_assert(sizeof(Block) % alignof(Node) == 0, "a block's nodes follow it aligned");
  // Only a block without free nodes is ever followed by a new one.
  const int32_t size =
      blocks_ ? std::min(blocks_->Size() * 2, kLargestBlockNodes) : kFirstBlockNodes;
  // The small blocks of most lists come from the small-object storage; the first one's
  // size is known here, which picks its slot size when compiled.
  void* raw;
  try {
    raw = blocks_ ? SmallObjectStorage::Allocate(Block::Bytes(size))
                  : SmallObjectStorage::Allocate(Block::Bytes(kFirstBlockNodes));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  auto* block = new (raw) Block{blocks_, nullptr, nullptr, nullptr};
  block->uncut = block->NodeAt(1);
  block->end = block->NodeAt(size);
  blocks_ = block;
  Node* node = block->NodeAt(0);
  node->item = item;
  ++changes_;
  return node;
}

inline ObjectList::Node* ObjectList::NewNode(ListObject* item) {
  Node* node = TakeNode(item);
  return node ? node : NodeOfNewBlock(item);
}

void ObjectList::FreeNode(Node* node) {
  if (node == &inline_) {
    inlineInUse_ = false;
    *node = Node{};
    MarkFree(node);
  } else if (count_ != 0) {
    node->item = nullptr;
    node->prev = nullptr;
    node->next = blocks_->freeNodes;
    blocks_->freeNodes = node;
    MarkFree(node);
  }
  // Nothing points into the blocks any more: give them back.
  if (count_ == 0) FreeBlocks();
}

void ObjectList::FreeBlocks() {
  while (Block* block = blocks_) {
    blocks_ = block->previous;
    SmallObjectStorage::Free(block, Block::Bytes(block->Size()));
  }
}

ObjectList* ObjectList::CopyList() const {
  auto* copy = new ObjectList(Ownership::Shares);
  for (Node* n = first_; n; n = n->next) copy->Append(n->item);
  return copy;
}

void ObjectList::CopyFrom(const ObjectList& other) {
  // An owning list must never take items that another list holds.
  if (OwnsItems() || &other == this) return;
  for (Node* n = other.first_; n; n = n->next) Append(n->item);
}

inline void ObjectList::LinkLast(Node* node) {
  node->next = nullptr;
  node->prev = last_;
  if (last_) {
    last_->next = node;
  } else {
    first_ = node;
  }
  last_ = node;
  ++count_;
  cursor_ = node;
}

int ObjectList::Append(ListObject* item) {
  Node* node = TakeNode(item);
  // A new block is the rare case; apart, so that the usual one keeps no stack frame.
  if (!node) return AppendToNewBlock(item);
  LinkLast(node);
  return 1;
}

int ObjectList::AppendToNewBlock(ListObject* item) {
  Node* node = NodeOfNewBlock(item);
  if (!node) return 0;
  LinkLast(node);
  return 1;
}

int ObjectList::InsertBeforeCursor(ListObject* item) {
  if (!cursor_) return Append(item);
  Node* node = NewNode(item);
  if (!node) return 0;
  Node* at = cursor_;
  node->next = at;
  node->prev = at->prev;
  if (at->prev) {
    at->prev->next = node;
  } else {
    first_ = node;
  }
  at->prev = node;
  ++count_;
  cursor_ = node;
  return 1;
}

int ObjectList::Prepend(ListObject* item) {
  cursor_ = first_;
  return InsertBeforeCursor(item);
}

void ObjectList::Unlink(Node* node) {
  ++changes_;
  Node* next = node->next;
  Node* prev = node->prev;
  if (prev) {
    prev->next = next;
  } else {
    first_ = next;
  }
  if (next) {
    next->prev = prev;
  } else {
    last_ = prev;
  }
  --count_;
  if (cursor_ == node) cursor_ = next;
  for (WalkGuard* g = walks_; g; g = g->outer) {
    if (g->next == node) g->next = next;
  }
  FreeNode(node);
}

ListObject* ObjectList::RemoveAtCursor() {
  Node* node = cursor_;
  if (!node) return nullptr;
  ListObject* item = node->item;
  Unlink(node);
  return item;
}

void ObjectList::RemoveAndDeleteAtCursor() {
  ListObject* item = RemoveAtCursor();
  // The node is gone before the item's destructor runs, which may touch this list.
  if (OwnsItems()) delete item;
}

int ObjectList::Remove(ListObject* item) {
  for (Node* n = first_; n; n = n->next) {
    if (n->item == item) {
      Unlink(n);
      return 1;
    }
  }
  return 0;
}

int ObjectList::MoveToEnd(ListObject* item) {
  for (Node* n = first_; n; n = n->next) {
    if (n->item == item) {
      MoveNodeToEnd(n);
      return 1;
    }
  }
  return 0;
}

void ObjectList::MoveNodeToEnd(Node* node) {
  // Counted as the removal and the insertion it stands for.
  changes_ += 2;
  Node* next = node->next;
  // A walk that was to visit the node next goes on past it, as past a removed one.
  for (WalkGuard* g = walks_; g; g = g->outer) {
    if (g->next == node) g->next = next;
  }
  if (next) {
    Node* prev = node->prev;
    if (prev) {
      prev->next = next;
    } else {
      first_ = next;
    }
    next->prev = prev;
    node->prev = last_;
    node->next = nullptr;
    last_->next = node;
    last_ = node;
  }
  cursor_ = node;
}

int ObjectList::RemoveAndDelete(ListObject* item) {
  if (!Remove(item)) {
    cursor_ = nullptr;
    return 0;
  }
  if (OwnsItems()) delete item;
  return 1;
}

void ObjectList::DeleteAll() {
  if (!OwnsItems()) {
    Clear();
    return;
  }
  while (first_) {
    ListObject* item = first_->item;
    Unlink(first_);
    delete item;
  }
  cursor_ = nullptr;
}

void ObjectList::Clear() {
  while (first_) Unlink(first_);
  cursor_ = nullptr;
}

ObjectList::Node* ObjectList::GoTo(int32_t n) {
  Node* node = first_;
  for (int32_t i = 1; node && i < n; ++i) node = node->next;
  cursor_ = node;
  return node;
}

ListObject* ObjectList::ItemAt(int32_t n) {
  Node* node = GoTo(n);
  return node ? node->item : nullptr;
}

int ObjectList::Find(const ListObject* item) {
  return IndexOf(item) > 0 ? 1 : 0;
}

int32_t ObjectList::IndexOf(const ListObject* item) {
  int32_t index = 1;
  for (Node* n = first_; n; n = n->next, ++index) {
    if (n->item == item) {
      cursor_ = n;
      return index;
    }
  }
  cursor_ = nullptr;
  return 0;
}

long ObjectList::FirstThat(const Visitor& visit) {
  cursor_ = first_;
  WalkGuard guard(this, nullptr);
  while (cursor_) {
    Node* node = cursor_;
    guard.next = node->next;
    if (node->item) {
      long result = visit(node->item);
      if (result != 0) {
        // The cursor stays on the node that answered, unless the callback moved it.
        return result;
      }
    }
    cursor_ = guard.next;
  }
  return 0;
}

namespace {

void ShellSortRange(std::vector<ListObject*>& a, int32_t low, int32_t high,
                    const ObjectList::Compare& compare) {
  int32_t c = high - low + 1;
  while (c > 1) {
    int32_t g = c > 4 ? (5 * c - 1) / 11 : 1;
    for (int32_t i = high - g; i >= low; --i) {
      ListObject* x = a[i];
      int32_t j = i + g;
      while (j <= high && compare(x, a[j]) > 0) {
        a[j - g] = a[j];
        j += g;
      }
      a[j - g] = x;
    }
    c = g;
  }
}

}  // namespace

void ObjectList::Sort(const Compare& compare) {
  ++changes_;
  if (count_ > 1) {
    std::vector<ListObject*> items;
    items.reserve(static_cast<size_t>(count_));
    for (Node* n = first_; n; n = n->next) items.push_back(n->item);
    ShellSortRange(items, 0, count_ - 1, compare);
    // The nodes are reused in place; only their items move.
    size_t i = 0;
    for (Node* n = first_; n; n = n->next) n->item = items[i++];
  }
  cursor_ = last_;
}

int ObjectList::InsertSorted(ListObject* item, const Compare& compare) {
  for (Node* n = first_; n; n = n->next) {
    if (n->item && compare(item, n->item) < 0) {
      cursor_ = n;
      InsertBeforeCursor(item);
      return 0;
    }
  }
  Append(item);
  return 1;
}

ListObject* ObjectList::GoFirst() {
  cursor_ = first_;
  return CursorItem();
}

ListObject* ObjectList::GoLast() {
  cursor_ = last_;
  return CursorItem();
}

ListObject* ObjectList::GoNext() {
  if (cursor_) cursor_ = cursor_->next;
  return CursorItem();
}

ListObject* ObjectList::GoPrev() {
  if (cursor_) cursor_ = cursor_->prev;
  return CursorItem();
}

}  // namespace zuv

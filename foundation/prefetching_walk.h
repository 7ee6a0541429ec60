#pragma once
// A walk over the items of a list for long passes over the whole model, such as a save
// makes: the items lie scattered in memory, so while one item is handled the next item
// and the node after it are asked for ahead, and the walk waits for memory less often.
// It visits what a range-for over the list visits, in the same order. A pass that reads
// only a few fields of each item names them with a fetch of its own: asking for a large
// item whole would keep the memory busy with lines the pass never reads.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "foundation/object_list.h"

namespace zuv {

// Asks for the first bytes of an object to be brought into the caches; only a hint.
inline void FetchAhead(const void* object, size_t bytes) {
  if (!object) return;
  const char* p = static_cast<const char*>(object);
  constexpr size_t kLine = 64;
  for (size_t at = 0; at < bytes; at += kLine) __builtin_prefetch(p + at);
}

// Asks for every cache line that the bytes from a field on touch; only a hint.
inline void FetchSpan(const void* field, size_t bytes) {
  constexpr uintptr_t kLine = 64;
  const uintptr_t from = reinterpret_cast<uintptr_t>(field) & ~(kLine - 1);
  const uintptr_t to = reinterpret_cast<uintptr_t>(field) + (bytes ? bytes - 1 : 0);
  for (uintptr_t at = from; at <= to; at += kLine) {
    __builtin_prefetch(reinterpret_cast<const void*>(at));
  }
}

// The head of a list, as a walk ahead asks for it: its first node and its count.
inline void FetchListHead(const ObjectList& list) {
  FetchSpan(&list, 4 * sizeof(void*) + sizeof(int32_t));
}

// The line of a list's count alone, for a pass that only asks whether it is empty.
inline void FetchListCount(const ObjectList& list) {
  FetchSpan(list.CountField(), sizeof(int32_t));
}

// Asks for an item ahead from its start, up to 1024 bytes of it.
template <typename T>
struct WholeItemFetch {
  static constexpr size_t kItemBytes = std::min<size_t>(sizeof(T), 1024);
  void operator()(const T* item) const { FetchAhead(item, kItemBytes); }
};

template <typename T, typename Fetch = WholeItemFetch<T>>
class PrefetchingWalk {
 public:
  // fetch(item) asks for the parts of an item ahead that the pass reads.
  explicit PrefetchingWalk(const ObjectListOf<T>& list, Fetch fetch = {})
      : first_(list.First()), fetch_(fetch) {}

  class Iterator {
   public:
    Iterator(ObjectList::Node* n, Fetch fetch) : node_(n), fetch_(fetch) { Settle(); }
    T* operator*() const { return static_cast<T*>(node_->item); }
    Iterator& operator++() {
      node_ = node_->next;
      Settle();
      return *this;
    }
    bool operator!=(const Iterator& o) const { return node_ != o.node_; }

   private:
    void Settle() {
      while (node_ && !node_->item) node_ = node_->next;
      if (!node_ || !node_->next) return;
      // The next node was asked for one step ago; the one after it is asked for now.
      const ObjectList::Node* next = node_->next;
      __builtin_prefetch(next->next);
      if (next->item) fetch_(static_cast<const T*>(next->item));
    }
    ObjectList::Node* node_;
    [[no_unique_address]] Fetch fetch_;
  };
  Iterator begin() const { return Iterator(first_, fetch_); }
  Iterator end() const { return Iterator(nullptr, fetch_); }

 private:
  ObjectList::Node* first_;
  [[no_unique_address]] Fetch fetch_;
};

template <typename T>
PrefetchingWalk(const ObjectListOf<T>&) -> PrefetchingWalk<T>;
template <typename T, typename Fetch>
PrefetchingWalk(const ObjectListOf<T>&, Fetch) -> PrefetchingWalk<T, Fetch>;

}  // namespace zuv

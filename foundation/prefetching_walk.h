#pragma once
// A walk over the items of a list for long passes over the whole model, such as a save
// makes: the items lie scattered in memory, so while one item is handled the next item
// and the node after it are asked for ahead, and the walk waits for memory less often.
// It visits what a range-for over the list visits, in the same order.
#include <algorithm>
#include <cstddef>

#include "foundation/object_list.h"

namespace zuv {

// Asks for the first bytes of an object to be brought into the caches; only a hint.
inline void FetchAhead(const void* object, size_t bytes) {
  if (!object) return;
  const char* p = static_cast<const char*>(object);
  constexpr size_t kLine = 64;
  for (size_t at = 0; at < bytes; at += kLine) __builtin_prefetch(p + at);
}

template <typename T>
class PrefetchingWalk {
 public:
  // Of each item ahead, this many bytes from its start are asked for.
  static constexpr size_t kItemBytes = std::min<size_t>(sizeof(T), 1024);

  explicit PrefetchingWalk(const ObjectListOf<T>& list) : first_(list.First()) {}

  class Iterator {
   public:
    explicit Iterator(ObjectList::Node* n) : node_(n) { Settle(); }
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
      if (next->item) FetchAhead(static_cast<const T*>(next->item), kItemBytes);
    }
    ObjectList::Node* node_;
  };
  Iterator begin() const { return Iterator(first_); }
  Iterator end() const { return Iterator(nullptr); }

 private:
  ObjectList::Node* first_;
};

}  // namespace zuv

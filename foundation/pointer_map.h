#pragma once
// A hash map from object addresses to small values, kept in one flat array (open
// addressing, linear probing, deletion by shifting back), so that a lookup touches one
// place of memory instead of a chain of nodes. Inserting or erasing moves values: a
// pointer to a value holds only until the next insertion or erasure.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace zuv {

template <typename Value>
class PointerMap {
 public:
  size_t Size() const { return size_; }
  bool Empty() const { return size_ == 0; }

  Value* Find(const void* key) {
    if (!key || slots_.empty()) return nullptr;
    for (size_t i = Home(key);; i = (i + 1) & mask_) {
      if (slots_[i].key == key) return &slots_[i].value;
      if (!slots_[i].key) return nullptr;
    }
  }
  const Value* Find(const void* key) const { return const_cast<PointerMap*>(this)->Find(key); }
  bool Contains(const void* key) const { return Find(key) != nullptr; }

  // The value under the key, made from the given one when the key is new; whether it is new.
  // A null key is never stored.
  std::pair<Value*, bool> Insert(const void* key, Value value) {
    if (!key) return {nullptr, false};
    if (Value* found = Find(key)) return {found, false};
    if ((size_ + 1) * 4 > slots_.size() * 3) Grow();
    size_t i = Home(key);
    while (slots_[i].key) i = (i + 1) & mask_;
    slots_[i].key = key;
    slots_[i].value = std::move(value);
    ++size_;
    return {&slots_[i].value, true};
  }

  bool Erase(const void* key) {
    if (!key || slots_.empty()) return false;
    size_t i = Home(key);
    while (slots_[i].key != key) {
      if (!slots_[i].key) return false;
      i = (i + 1) & mask_;
    }
    // Later entries of the run move back into the gap when their home allows it.
    for (size_t j = (i + 1) & mask_; slots_[j].key; j = (j + 1) & mask_) {
      const size_t home = Home(slots_[j].key);
      if (((j - home) & mask_) >= ((j - i) & mask_)) {
        slots_[i] = std::move(slots_[j]);
        i = j;
      }
    }
    slots_[i] = Slot{};
    --size_;
    return true;
  }

  void Clear() {
    slots_.clear();
    mask_ = 0;
    size_ = 0;
  }
  void Reserve(size_t count) {
    while (count * 4 > slots_.size() * 3) Grow();
  }

  // Calls visit(key, value) for every entry; the map must not change meanwhile.
  template <typename Visit>
  void ForEach(Visit visit) const {
    for (const Slot& slot : slots_) {
      if (slot.key) visit(slot.key, slot.value);
    }
  }

 private:
  struct Slot {
    const void* key = nullptr;
    Value value{};
  };

  size_t Home(const void* key) const {
    // Fibonacci hashing of the address; the low bits of an address carry little.
    const uint64_t bits = reinterpret_cast<uintptr_t>(key) >> 3;
    return static_cast<size_t>((bits * 0x9e3779b97f4a7c15ULL) >> 20) & mask_;
  }
  void Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 4 : old.size() * 2, Slot{});
    mask_ = slots_.size() - 1;
    for (Slot& slot : old) {
      if (!slot.key) continue;
      size_t i = Home(slot.key);
      while (slots_[i].key) i = (i + 1) & mask_;
      slots_[i] = std::move(slot);
    }
  }

  std::vector<Slot> slots_;
  size_t mask_ = 0;
  size_t size_ = 0;
};

}  // namespace zuv

#pragma once
// A hash map kept in one flat array (open addressing, linear probing, deletion by shifting
// back), so that a lookup touches one place of memory instead of a bucket and a chain of
// nodes, and growing copies one array instead of relinking every node. The key's traits
// say how a key is hashed, which stored key is the empty place, and how a probe (a key or a
// lighter stand-in for one, such as a string_view) matches a stored key. Inserting or
// erasing moves entries: a pointer to a value holds only until the next insertion or
// erasure.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/text_hash.h"

namespace zuv {

// The value of a map that is only a set of keys: it takes no room in a place.
struct NoValue {};

template <typename Key, typename Value, typename Traits>
class FlatMap {
 public:
  size_t Size() const { return size_; }
  bool Empty() const { return size_ == 0; }

  template <typename Probe>
  Value* Find(const Probe& probe) {
    if (slots_.empty() || !Traits::Storable(probe)) return nullptr;
    const uint64_t hash = Traits::Hash(probe);
    for (size_t i = Home(hash);; i = (i + 1) & mask_) {
      if (Traits::IsEmpty(slots_[i].key)) return nullptr;
      if (Traits::Matches(slots_[i].key, hash, probe)) return &slots_[i].value;
    }
  }
  template <typename Probe>
  const Value* Find(const Probe& probe) const {
    return const_cast<FlatMap*>(this)->Find(probe);
  }
  template <typename Probe>
  bool Contains(const Probe& probe) const {
    return Find(probe) != nullptr;
  }

  // The value under the key, made from the given one when the key is new; whether it is
  // new. A probe the traits cannot store (a null address) is never stored.
  template <typename Probe>
  std::pair<Value*, bool> Insert(const Probe& probe, Value value) {
    if (!Traits::Storable(probe)) return {nullptr, false};
    return InsertHashed(Traits::Hash(probe), probe, std::move(value));
  }
  // The same for a caller that has the probe's hash (Traits::Hash) already.
  template <typename Probe>
  std::pair<Value*, bool> InsertHashed(uint64_t hash, const Probe& probe, Value value) {
    if (!Traits::Storable(probe)) return {nullptr, false};
    size_t i = 0;
    if (!slots_.empty()) {
      for (i = Home(hash); !Traits::IsEmpty(slots_[i].key); i = (i + 1) & mask_) {
        if (Traits::Matches(slots_[i].key, hash, probe)) return {&slots_[i].value, false};
      }
    }
    // The place the search ended at is free, unless the table grows first.
    if ((size_ + 1) * 4 > slots_.size() * 3) {
      Grow(slots_.empty() ? 4 : slots_.size() * 2);
      i = Home(hash);
      while (!Traits::IsEmpty(slots_[i].key)) i = (i + 1) & mask_;
    }
    slots_[i].key = Traits::MakeKey(probe, hash);
    slots_[i].value = std::move(value);
    ++size_;
    return {&slots_[i].value, true};
  }

  template <typename Probe>
  bool Erase(const Probe& probe) {
    if (slots_.empty() || !Traits::Storable(probe)) return false;
    const uint64_t hash = Traits::Hash(probe);
    size_t i = Home(hash);
    while (!Traits::Matches(slots_[i].key, hash, probe)) {
      if (Traits::IsEmpty(slots_[i].key)) return false;
      i = (i + 1) & mask_;
    }
    EraseAt(i);
    return true;
  }

  // For keys that carry their hash: the entry of that hash whose key and value pass the
  // test, found without the key itself (which its owner need not keep).
  template <typename Test>
  Value* FindHashed(uint64_t hash, Test test) {
    if (slots_.empty()) return nullptr;
    for (size_t i = Home(hash); !Traits::IsEmpty(slots_[i].key); i = (i + 1) & mask_) {
      if (Traits::Hash(slots_[i].key) == hash &&
          test(Traits::Visible(slots_[i].key), slots_[i].value)) {
        return &slots_[i].value;
      }
    }
    return nullptr;
  }
  template <typename Test>
  bool EraseHashed(uint64_t hash, Test test) {
    if (slots_.empty()) return false;
    for (size_t i = Home(hash); !Traits::IsEmpty(slots_[i].key); i = (i + 1) & mask_) {
      if (Traits::Hash(slots_[i].key) == hash &&
          test(Traits::Visible(slots_[i].key), slots_[i].value)) {
        EraseAt(i);
        return true;
      }
    }
    return false;
  }

  // Asks for the place where a key of that hash is looked for first, so that a batch of
  // insertions into a large table need not wait for each place in turn; only a hint.
  void FetchHome(uint64_t hash) const {
    if (!slots_.empty()) __builtin_prefetch(&slots_[Home(hash)]);
  }

  void Clear() {
    slots_.clear();
    mask_ = 0;
    size_ = 0;
  }
  void Reserve(size_t count) {
    if (count * 4 <= slots_.size() * 3) return;
    // The table is made once at the size the count needs, not doubled up to it.
    size_t places = slots_.empty() ? 4 : slots_.size() * 2;
    while (count * 4 > places * 3) places *= 2;
    Grow(places);
  }

  // Calls visit(key, value) for every entry; the map must not change meanwhile.
  template <typename Visit>
  void ForEach(Visit visit) const {
    for (const Slot& slot : slots_) {
      if (!Traits::IsEmpty(slot.key)) visit(Traits::Visible(slot.key), slot.value);
    }
  }

 private:
  struct Slot {
    Key key = Traits::EmptyKey();
    [[no_unique_address]] Value value{};
  };

  void EraseAt(size_t i) {
    // Later entries of the run move back into the gap when their home allows it.
    for (size_t j = (i + 1) & mask_; !Traits::IsEmpty(slots_[j].key); j = (j + 1) & mask_) {
      const size_t home = Home(Traits::Hash(slots_[j].key));
      if (((j - home) & mask_) >= ((j - i) & mask_)) {
        slots_[i] = std::move(slots_[j]);
        i = j;
      }
    }
    slots_[i] = Slot{};
    --size_;
  }

  size_t Home(uint64_t hash) const {
    // Fibonacci hashing spreads keys whose low bits carry little (addresses, small sums).
    return static_cast<size_t>((hash * 0x9e3779b97f4a7c15ULL) >> 20) & mask_;
  }
  // Rebuilds the table with that many places (a power of two above the entries).
  void Grow(size_t places) {
    std::vector<Slot> old = std::move(slots_);
    slots_ = std::vector<Slot>(places);
    mask_ = slots_.size() - 1;
    for (Slot& slot : old) {
      if (Traits::IsEmpty(slot.key)) continue;
      size_t i = Home(Traits::Hash(slot.key));
      while (!Traits::IsEmpty(slots_[i].key)) i = (i + 1) & mask_;
      slots_[i] = std::move(slot);
    }
  }

  std::vector<Slot> slots_;
  size_t mask_ = 0;
  size_t size_ = 0;
};

// Keys that are object addresses; the null address marks an empty place.
struct AddressKeyTraits {
  static const void* EmptyKey() { return nullptr; }
  static bool IsEmpty(const void* key) { return key == nullptr; }
  static bool Storable(const void* key) { return key != nullptr; }
  // The low bits of an address carry little.
  static uint64_t Hash(const void* key) { return reinterpret_cast<uintptr_t>(key) >> 3; }
  static bool Matches(const void* stored, uint64_t, const void* probe) { return stored == probe; }
  static const void* MakeKey(const void* probe, uint64_t) { return probe; }
  static const void* Visible(const void* key) { return key; }
};

// Keys that carry their hash, never 0, so that 0 marks an empty place and a probe
// compares the hash before the key itself.
template <typename Payload>
struct HashedKey {
  uint64_t hash = 0;
  Payload payload{};
};

// Texts; a probe is a string_view.
struct TextKeyTraits {
  using Key = HashedKey<std::string>;
  static Key EmptyKey() { return {}; }
  static bool IsEmpty(const Key& key) { return key.hash == 0; }
  static bool Storable(std::string_view) { return true; }
  static uint64_t Hash(std::string_view text) { return HashText(text) | 1U; }
  static uint64_t Hash(const Key& key) { return key.hash; }
  static bool Matches(const Key& stored, uint64_t hash, std::string_view probe) {
    return stored.hash == hash && stored.payload == probe;
  }
  static bool Matches(const Key& stored, uint64_t hash, const Key& probe) {
    return stored.hash == hash && stored.payload == probe.payload;
  }
  static Key MakeKey(std::string_view text, uint64_t hash) { return {hash, std::string(text)}; }
  static std::string_view Visible(const Key& key) { return key.payload; }
};

// Ordered pairs of addresses (either may be null).
struct AddressPairKeyTraits {
  using Pair = std::pair<const void*, const void*>;
  using Key = HashedKey<Pair>;
  static Key EmptyKey() { return {}; }
  static bool IsEmpty(const Key& key) { return key.hash == 0; }
  static bool Storable(const Pair&) { return true; }
  static uint64_t Hash(const Pair& pair) {
    const uint64_t a = reinterpret_cast<uintptr_t>(pair.first) >> 3;
    const uint64_t b = reinterpret_cast<uintptr_t>(pair.second) >> 3;
    return (a * 0xff51afd7ed558ccdULL ^ (b + (a << 6) + (a >> 2))) | 1U;
  }
  static uint64_t Hash(const Key& key) { return key.hash; }
  static bool Matches(const Key& stored, uint64_t hash, const Pair& probe) {
    return stored.hash == hash && stored.payload == probe;
  }
  static bool Matches(const Key& stored, uint64_t hash, const Key& probe) {
    return stored.hash == hash && stored.payload == probe.payload;
  }
  static Key MakeKey(const Pair& pair, uint64_t hash) { return {hash, pair}; }
  static const Pair& Visible(const Key& key) { return key.payload; }
};

}  // namespace zuv

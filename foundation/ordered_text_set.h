#pragma once
// Texts in the order they were first added, each once (exact comparison). The texts are
// kept once, in their list; the lookup table holds only a hash and a place in that list
// for each (sixteen bytes a place, in one array), not a second copy of the text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/flat_map.h"

namespace zuv {

class OrderedTextSet {
 public:
  const std::vector<std::string>& Texts() const { return texts_; }
  size_t Size() const { return texts_.size(); }
  bool Empty() const { return texts_.empty(); }
  bool Contains(std::string_view text) const;

  // Appends the text unless it is listed already; whether it was appended.
  bool Append(std::string_view text);
  // Takes the text at that place out; the later ones move up. The table is made again
  // when next asked, so that taking out many texts in turn costs one rebuild.
  void RemoveAt(size_t pos);
  void Clear();

 private:
  struct Probe {
    std::string_view text;
    const std::vector<std::string>* texts;
    uint32_t place;
  };
  struct Traits {
    using Key = HashedKey<uint32_t>;
    static Key EmptyKey() { return {}; }
    static bool IsEmpty(const Key& key) { return key.hash == 0; }
    static bool Storable(const Probe&) { return true; }
    static uint64_t Hash(const Probe& probe) { return TextKeyTraits::Hash(probe.text); }
    static uint64_t Hash(const Key& key) { return key.hash; }
    static bool Matches(const Key& stored, uint64_t hash, const Probe& probe) {
      return stored.hash == hash && (*probe.texts)[stored.payload] == probe.text;
    }
    static Key MakeKey(const Probe& probe, uint64_t hash) { return {hash, probe.place}; }
    static uint32_t Visible(const Key& key) { return key.payload; }
  };
  void Reindex() const;

  std::vector<std::string> texts_;
  mutable FlatMap<Traits::Key, NoValue, Traits> places_;
  mutable bool stale_ = false;
};

}  // namespace zuv

#pragma once
// The modules of a module list by one of their names (the name or the file name): for each
// text the first module in list order that has it and how many do. The table is flat and
// keeps no copy of the texts: an entry holds the text's hash and its first module, and a
// hit is confirmed against that module's own text. The owner keeps it in step with the
// list and rebuilds it when it cannot tell which module is first.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "foundation/flat_map.h"

namespace zuv {

class Module;

enum class ModuleNameField : uint8_t { kName, kFileName };

class ModuleNameIndex {
 public:
  explicit ModuleNameIndex(ModuleNameField field) : field_(field) {}

  struct Found {
    Module* first = nullptr;
    int32_t count = 0;
  };
  Found Find(std::string_view text) const;
  // How many different texts the modules have.
  size_t Size() const { return table_.Size(); }

  void Clear() { table_.Clear(); }
  void Reserve(size_t count) { table_.Reserve(count); }
  // Files the module, which now has the text, after every module filed under it.
  void Append(std::string_view text, Module* module);
  // The same with the text's hash, taken first to fetch the place it is filed at (a
  // pass over many modules asks for places ahead).
  static uint64_t HashOf(std::string_view text) { return Traits::Hash(text); }
  void FetchPlace(uint64_t hash) const { table_.FetchHome(hash); }
  void AppendHashed(uint64_t hash, std::string_view text, Module* module);
  // Takes the module from under the text, which it may have left already (a rename).
  // False when the index no longer tells the first module of the text: the module was
  // the first of several, or was not filed under the text at all.
  bool Remove(std::string_view text, const Module* module);

 private:
  // A probe names the field, so that a stored module's text can be compared with it.
  struct Probe {
    std::string_view text;
    ModuleNameField field;
    Module* module = nullptr;
  };
  struct Traits {
    using Key = HashedKey<Module*>;
    static Key EmptyKey() { return {}; }
    static bool IsEmpty(const Key& key) { return key.hash == 0; }
    static bool Storable(const Probe&) { return true; }
    static uint64_t Hash(std::string_view text) { return std::hash<std::string_view>{}(text) | 1U; }
    static uint64_t Hash(const Probe& probe) { return Hash(probe.text); }
    static uint64_t Hash(const Key& key) { return key.hash; }
    static bool Matches(const Key& stored, uint64_t hash, const Probe& probe);
    static Key MakeKey(const Probe& probe, uint64_t hash) { return {hash, probe.module}; }
    static Module* Visible(const Key& key) { return key.payload; }
  };
  static std::string_view TextOf(const Module& module, ModuleNameField field);

  ModuleNameField field_;
  // The value is the count of modules that have the text.
  FlatMap<Traits::Key, int32_t, Traits> table_;
};

}  // namespace zuv

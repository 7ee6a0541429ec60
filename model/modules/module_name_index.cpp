#include "model/modules/module_name_index.h"

#include "model/modules/module.h"

namespace zuv {

std::string_view ModuleNameIndex::TextOf(const Module& module, ModuleNameField field) {
  return field == ModuleNameField::kName ? module.GetName().View() : module.GetFileName().View();
}

bool ModuleNameIndex::Traits::Matches(const Key& stored, uint64_t hash, const Probe& probe) {
  return stored.hash == hash && TextOf(*stored.payload, probe.field) == probe.text;
}

ModuleNameIndex::Found ModuleNameIndex::Find(std::string_view text) const {
  Found found;
  // The first module's own text confirms the hit.
  const uint64_t hash = Traits::Hash(text);
  const_cast<FlatMap<Traits::Key, int32_t, Traits>&>(table_).FindHashed(
      hash, [&](Module* first, int32_t count) {
        if (TextOf(*first, field_) != text) return false;
        found = {first, count};
        return true;
      });
  return found;
}

void ModuleNameIndex::Append(std::string_view text, Module* module) {
  AppendHashed(Traits::Hash(text), text, module);
}

void ModuleNameIndex::AppendHashed(uint64_t hash, std::string_view text, Module* module) {
  ++*table_.InsertHashed(hash, Probe{text, field_, module}, 0).first;
}

bool ModuleNameIndex::Remove(std::string_view text, const Module* module) {
  const uint64_t hash = Traits::Hash(text);
  // A module that was renamed no longer has the text: its entry is the one it is first of.
  auto filedUnder = [&](Module* first, int32_t) {
    return first == module || TextOf(*first, field_) == text;
  };
  Module* first = nullptr;
  int32_t* count = table_.FindHashed(hash, [&](Module* stored, int32_t n) {
    if (!filedUnder(stored, n)) return false;
    first = stored;
    return true;
  });
  if (!count) return false;
  if (*count > 1) {
    if (first == module) return false;  // which module is now first takes a walk of the list
    --*count;
    return true;
  }
  if (first != module) return false;
  table_.EraseHashed(hash, filedUnder);
  return true;
}

}  // namespace zuv

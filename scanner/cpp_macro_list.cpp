#include "scanner/cpp_macro_list.h"

#include <charconv>

#include "platform/ini_file.h"
#include "scanner/framework_texts.h"

namespace zuv {

namespace {

// Built-in entries after the user's: framework text ids, or 0 for a fixed name.
struct BuiltIn {
  int32_t id;
  const char* name;
};
constexpr BuiltIn kBuiltIns[] = {
    {kDeclareDyncreateId, nullptr},
    {kDeclareDynamicId, nullptr},
    {kDeclareSerialId, nullptr},
    {0, "_IMPLEMENT_RUNTIMECLASS"},
    {0, "_CLASSDEF"},
    {kDeclareMessageMapId, nullptr},
    {kDeclareResponseTableId, nullptr},
    {kDeclareStreamerId, nullptr},
    {kDeclareAbstractStreamerId, nullptr},
    {kDeclareStreamerFromBaseId, nullptr},
    {kDeclareStreamableOpsId, nullptr},
    {kDeclareStreamableCtorId, nullptr},
    {kDeclareStreamableId, nullptr},
    {kDeclareStreamableFromBaseId, nullptr},
    {kDeclareAbstractStreamableId, nullptr},
};

}  // namespace

void CppMacroList::Clear() {
  entries_.clear();
  firstIndex_.clear();
}

void CppMacroList::Add(std::string name) {
  firstIndex_.try_emplace(name, entries_.size());
  entries_.push_back(CppMacro{std::move(name), 0});
}

void CppMacroList::Load(IniFile& systemIni, const TextSource& resourceText) {
  Clear();
  IniFile& ini = systemIni;
  std::string oldGroup = ini.GetGroup();
  ini.SetGroup("C++ Macros");
  std::string countText = ini.ReadKey("Count");
  long long count = 0;
  std::from_chars(countText.data(), countText.data() + countText.size(), count);
  // The count comes from a file: never more entries than the group has keys.
  long long keys = static_cast<long long>(ini.GetKeyCount());
  if (count > keys) count = keys;
  for (long long i = 1; i <= count; ++i) Add(ini.ReadKey("Macro" + std::to_string(i)));
  ini.SetGroup(oldGroup);
  for (const BuiltIn& b : kBuiltIns) {
    // The framework names come from their code table, so they match what the generator
    // writes; the text source serves ids the table does not hold.
    std::string name;
    if (b.name) {
      name = b.name;
    } else if (!FrameworkText(b.id).empty()) {
      name = FrameworkText(b.id);
    } else if (resourceText) {
      name = resourceText(b.id);
    }
    Add(std::move(name));
  }
}

const CppMacro* CppMacroList::Find(std::string_view name) const {
  auto it = firstIndex_.find(name);
  return it == firstIndex_.end() ? nullptr : &entries_[it->second];
}

}  // namespace zuv

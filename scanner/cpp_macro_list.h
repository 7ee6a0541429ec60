#pragma once
// The C++ macros that the parsers skip: the user's list from the group "C++ Macros" of
// "zuvsys.ini", then the framework macros the system knows itself. The application loads
// it and hands each objectbase its own copy; an import run reads its objectbase's.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zuv {

class IniFile;

struct CppMacro {
  std::string name;
  uint8_t flag = 0;  // always 0
};

class CppMacroList {
 public:
  // Resource text of an id (the built-in framework macro names).
  using TextSource = std::function<std::string(int32_t id)>;

  // Fills the list: "Count" and "Macro1".."MacroN" of the group "C++ Macros", then the
  // built-in macros. Replaces what the list held.
  void Load(IniFile& systemIni, const TextSource& resourceText);
  void Clear();
  // The first macro of that name, or null.
  const CppMacro* Find(std::string_view name) const;
  const std::vector<CppMacro>& Entries() const { return entries_; }

 private:
  void Add(std::string name);
  std::vector<CppMacro> entries_;
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, size_t, NameHash, std::equal_to<>> firstIndex_;
};

}  // namespace zuv

#pragma once
// The list of names that "Import from objectbase" carries between its passes: the
// first reading fills it, the choice dialog shows and refills it, the second reading
// asks it whether a name of a kind was chosen. Each objectbase holds its own, so two
// imports into two objectbases never see each other's names.
#include <cstdint>
#include <string_view>
#include <vector>

#include "foundation/char_string.h"

namespace zuv {

class ControlHolder;

// Kinds 0 to 5 are item kinds; 6 is a heading entry.
inline constexpr int32_t kImportNameHeading = 6;

struct ImportName {
  CharString name;
  int32_t kind = 0;
};

class ImportNameList {
 public:
  // After the first entry, names of one kind stand in ascending byte order, new equal
  // names behind the existing ones; headings keep the order in which they are added.
  void Add(const char* name, int32_t kind);
  void Add(std::string_view name, int32_t kind);
  void Clear() { names_.clear(); }
  // True when an entry of exactly that kind has exactly that name.
  bool IsOfKind(std::string_view name, int32_t kind) const;
  // The entries in list order (the list-box filler walks them).
  const std::vector<ImportName>& Entries() const { return names_; }
  // Appends every entry's name to the list box, redrawing off while it fills, and
  // answers the entries' kinds, one for each added row in order (the list box's entry
  // objects are model objects, which a kind is not).
  std::vector<int32_t> FillListBox(ControlHolder& listBox) const;

 private:
  std::vector<ImportName> names_;
};

}  // namespace zuv

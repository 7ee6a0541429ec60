#pragma once
// The one list of names that "Import from objectbase" carries between its passes: the
// first reading fills it, the choice dialog shows and refills it, the second reading
// asks it whether a name of a kind was chosen.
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

// After the first entry, names of one kind stand in ascending byte order, new equal
// names behind the existing ones; headings keep the order in which they are added.
void AddImportName(const char* name, int32_t kind);
void AddImportName(std::string_view name, int32_t kind);
void ClearImportNames();
// True when an entry of exactly that kind has exactly that name.
bool IsImportNameOfKind(std::string_view name, int32_t kind);
inline bool IsImportNameOfKind0(std::string_view name) {
  return IsImportNameOfKind(name, 0);
}
inline bool IsImportNameOfKind1(std::string_view name) {
  return IsImportNameOfKind(name, 1);
}
inline bool IsImportNameOfKind2(std::string_view name) {
  return IsImportNameOfKind(name, 2);
}
inline bool IsImportNameOfKind3(std::string_view name) {
  return IsImportNameOfKind(name, 3);
}
inline bool IsImportNameOfKind4(std::string_view name) {
  return IsImportNameOfKind(name, 4);
}
inline bool IsImportNameOfKind5(std::string_view name) {
  return IsImportNameOfKind(name, 5);
}
// The entries in list order (the list-box filler walks them).
const std::vector<ImportName>& GetImportNames();
// Appends every entry's name to the list box, redrawing off while it fills, and
// answers the entries' kinds, one for each added row in order (the list box's entry
// objects are model objects, which a kind is not).
std::vector<int32_t> FillImportNameListBox(ControlHolder& listBox);

}  // namespace zuv

#include "foundation/import_name_list.h"

#include "foundation/control_holder.h"

namespace zuv {

namespace {
std::vector<ImportName>& Names() {
  static std::vector<ImportName> names;
  return names;
}
}  // namespace

void AddImportName(const char* name, int32_t kind) {
  AddImportName(name ? std::string_view(name) : std::string_view(), kind);
}

void AddImportName(std::string_view name, int32_t kind) {
  std::vector<ImportName>& names = Names();
  ImportName entry{CharString(name), kind};
  // The first entry is never looked at; after it, the new name goes before the first
  // entry of its kind whose name compares greater.
  size_t at = names.size();
  if (kind != kImportNameHeading) {
    for (size_t i = 1; i < names.size(); ++i) {
      if (names[i].kind == kind && names[i].name.View() > entry.name.View()) {
        at = i;
        break;
      }
    }
  }
  names.insert(names.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
}

void ClearImportNames() {
  Names().clear();
}

bool IsImportNameOfKind(std::string_view name, int32_t kind) {
  for (const ImportName& entry : Names()) {
    if (entry.kind == kind && entry.name.View() == name) return true;
  }
  return false;
}

const std::vector<ImportName>& GetImportNames() {
  return Names();
}

std::vector<int32_t> FillImportNameListBox(ControlHolder& listBox) {
  std::vector<int32_t> kinds;
  if (!listBox.GetControl()) return kinds;
  listBox.SetUpdateMode(false);
  for (const ImportName& entry : Names()) {
    if (listBox.InsertEntry(entry.name.View()) == kListEnd) break;  // the control is full
    kinds.push_back(entry.kind);
  }
  listBox.SetUpdateMode(true);
  return kinds;
}

}  // namespace zuv

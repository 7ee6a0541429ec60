#include "foundation/import_name_list.h"

#include "foundation/control_holder.h"

namespace zuv {

void ImportNameList::Add(const char* name, int32_t kind) {
  Add(name ? std::string_view(name) : std::string_view(), kind);
}

void ImportNameList::Add(std::string_view name, int32_t kind) {
  ImportName entry{CharString(name), kind};
  // The first entry is never looked at; after it, the new name goes before the first
  // entry of its kind whose name compares greater.
  size_t at = names_.size();
  if (kind != kImportNameHeading) {
    for (size_t i = 1; i < names_.size(); ++i) {
      if (names_[i].kind == kind && names_[i].name.View() > entry.name.View()) {
        at = i;
        break;
      }
    }
  }
  names_.insert(names_.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
}

bool ImportNameList::IsOfKind(std::string_view name, int32_t kind) const {
  for (const ImportName& entry : names_) {
    if (entry.kind == kind && entry.name.View() == name) return true;
  }
  return false;
}

std::vector<int32_t> ImportNameList::FillListBox(ControlHolder& listBox) const {
  std::vector<int32_t> kinds;
  if (!listBox.GetControl()) return kinds;
  listBox.SetUpdateMode(false);
  for (const ImportName& entry : names_) {
    if (listBox.InsertEntry(entry.name.View()) == kListEnd) break;  // the control is full
    kinds.push_back(entry.kind);
  }
  listBox.SetUpdateMode(true);
  return kinds;
}

}  // namespace zuv

#include "model/class_name_table.h"

#include "model/model_class.h"

namespace zuv {

ClassNameTable::ClassNameTable(ObjectListOf<ModelClass>& classes) {
  byName_.Reserve(static_cast<size_t>(classes.Count()));
  // Insert keeps the value of a name already filed: the first class of a name stays.
  for (ModelClass* cls : classes) byName_.Insert(cls->GetQualifiedName().View(), cls);
}

ModelClass* ClassNameTable::Find(std::string_view qualifiedName) const {
  ModelClass* const* found = byName_.Find(qualifiedName);
  return found ? *found : nullptr;
}

}  // namespace zuv

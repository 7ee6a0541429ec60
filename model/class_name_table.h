#pragma once
// The classes of a list by qualified name, the first of each name in list order, as a
// walk of the list would find it: built in one pass for a reader that asks many names,
// in one flat table, with no text made for a lookup.
#include <string_view>

#include "foundation/flat_map.h"
#include "foundation/object_list.h"

namespace zuv {

class ModelClass;

class ClassNameTable {
 public:
  // The names the classes have now; a later rename is not seen.
  explicit ClassNameTable(ObjectListOf<ModelClass>& classes);
  ModelClass* Find(std::string_view qualifiedName) const;

 private:
  FlatMap<TextKeyTraits::Key, ModelClass*, TextKeyTraits> byName_;
};

}  // namespace zuv

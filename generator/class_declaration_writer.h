#pragma once
// The declaration of one class: template prefix, head with base list, class comment,
// body with access labels and one declaration per slot, the ObjectStore back pointer and
// the closing keyword. Nested classes come back here from the member writer.
#include "foundation/char_string.h"
#include "foundation/object_list.h"

namespace zuv {

class InheritanceLink;
class ModelClass;
class Module;

// Nothing for a library class. Level 0 for a top-level class; writing is the module
// being generated (include entries of the body look at it), null when there is none.
bool WriteClassDeclaration(CharString& out, ModelClass& cls, int level,
                           const Module* writing = nullptr);
// One entry of the base list of cls.
void WriteBaseSpecifier(CharString& out, const ModelClass& cls, const InheritanceLink& link);
// Appends the modules the declaration needs that are not in the list yet: the modules of
// the bases, of member classes, of referenced classes (with the option), of user types
// and of the container classes named by cardinalities.
void CollectClassIncludes(ModelClass& cls, ObjectListOf<Module>& modules);

}  // namespace zuv

#pragma once
// Builds small models by hand: classes, nested classes, slots, datatypes and both halves
// of an inheritance, in any model context (a stand-in or a real objectbase).
#include <string_view>

#include "model/slot_kind.h"

namespace zuv {

class Datatype;
class ModelClass;
class ModelContext;
class Slot;

// Whether the first naming of a class makes its "<Name> header" module, as in the program.
enum class HeaderModule { kMade, kNone };

// A top-level class, named, at the end of the context's class list.
ModelClass* AddClass(ModelContext& context, std::string_view name,
                     HeaderModule module = HeaderModule::kMade);
// A class nested in outer through a new class slot of that name.
ModelClass* AddNested(ModelContext& context, ModelClass* outer, std::string_view name);
// A slot of the kind at the end of the class's slot list.
Slot* AddSlot(ModelClass* cls, std::string_view name, SlotKind kind);
// A global datatype at the end of the context's datatype list.
Datatype* AddDatatype(ModelContext& context, std::string_view name);
// Both halves of an inheritance: sub inherits from super.
void Inherit(ModelClass* sub, ModelClass* super);

}  // namespace zuv

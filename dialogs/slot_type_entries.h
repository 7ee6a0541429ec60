#pragma once
// The entries of the slot-type choices: built-in kinds (each entry carrying its kind),
// datatypes (carrying the Datatype), the objectbase's slot types (kind 18), and the text a
// slot's type is shown by.
#include <string>

#include "frame/objectbase_list_fillers.h"

namespace zuv {

class ModelContext;
class ObjectListBox;
class Slot;

// The tag of a built-in kind 0-25.
const SlotKindTag* KindTag(int kind);
// Kinds 0 to 25 but 7 and 18, under their names.
void AppendSlotKindEntries(ObjectListBox& list);
// The objectbase's datatypes, then the own datatypes of every kind-17 slot.
void AppendDatatypeEntries(ObjectListBox& list, ModelContext& objectbase);
// The kind an entry carries: its kind for a kind tag, -1 for a datatype or no object.
int EntryKind(const ObjectListBox& list, uint16_t pos);
// The type text of a slot: the Datatype text for kind 7, the slot type's name for 18,
// else the kind's name. Never cut.
std::string SlotTypeText(const Slot& slot);

}  // namespace zuv

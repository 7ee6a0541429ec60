/*
 * Fills list boxes with the types a slot can have and turns a chosen entry back into its kind. A
 * kind entry points to a tag in one static table, a datatype entry to the datatype itself, and
 * EntryKind tells them apart by the object's class.
 */
#include "dialogs/slot_type_entries.h"

#include <array>

#include "foundation/class_type.h"
#include "foundation/control_holder.h"
#include "model/datatype.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "model/slot.h"

namespace zuv {

const SlotKindTag* KindTag(int kind) {
  // Built once, on the first call. The position equals the kind, so KindTag(17) gives the address
  // of tags[17].
  static const std::array<SlotKindTag, kSlotKindCount> tags = [] {
    return std::array<SlotKindTag, kSlotKindCount>{
        SlotKindTag(0),  SlotKindTag(1),  SlotKindTag(2),  SlotKindTag(3),  SlotKindTag(4),
        SlotKindTag(5),  SlotKindTag(6),  SlotKindTag(7),  SlotKindTag(8),  SlotKindTag(9),
        SlotKindTag(10), SlotKindTag(11), SlotKindTag(12), SlotKindTag(13), SlotKindTag(14),
        SlotKindTag(15), SlotKindTag(16), SlotKindTag(17), SlotKindTag(18), SlotKindTag(19),
        SlotKindTag(20), SlotKindTag(21), SlotKindTag(22), SlotKindTag(23), SlotKindTag(24),
        SlotKindTag(25)};
  }();
  // The check must come before the cast, which would turn -1 into a huge index.
  return IsValidSlotKind(kind) ? &tags[static_cast<size_t>(kind)] : nullptr;
}

void AppendSlotKindEntries(ObjectListBox& list) {
  for (int kind = 0; kind < kSlotKindCount; ++kind) {
    // These two kinds take their text from the slot itself, as in SlotTypeText, so a fixed kind
    // name would not describe them.
    if (kind == KindCode(SlotKind::kUserDefined) || kind == KindCode(SlotKind::kSlotType)) {
      continue;
    }
    list.InsertEntryWithObject(SlotKindDisplayName(kind), const_cast<SlotKindTag*>(KindTag(kind)));
  }
}

void AppendDatatypeEntries(ObjectListBox& list, ModelContext& objectbase) {
  for (Datatype* datatype : objectbase.GetDatatypeList()) {
    list.InsertEntryWithObject(datatype->GetName().View(), datatype);
  }
  for (ModelClass* cls : objectbase.GetClassList()) {
    for (Slot* slot : cls->Slots()) {
      if (slot->GetKindCode() != KindCode(SlotKind::kDatatype)) continue;
      // A slot of this kind may be without its own datatype and then adds no entry.
      if (Datatype* own = slot->GetOwnDatatype()) {
        list.InsertEntryWithObject(own->GetName().View(), own);
      }
    }
  }
}

int EntryKind(const ObjectListBox& list, uint16_t pos) {
  if (auto* tag = dynamic_cast<const SlotKindTag*>(list.GetObjectAt(pos))) return tag->kind;
  return -1;
}

std::string SlotTypeText(const Slot& slot) {
  const int kind = slot.GetKindCode();
  if (kind == KindCode(SlotKind::kUserDefined)) return slot.GetDatatypeName().Str();
  if (kind == KindCode(SlotKind::kSlotType)) {
    // Without a slot type the datatype name kept in the slot is shown instead.
    if (SlotType* type = slot.GetSlotType()) return type->GetName().Str();
    return slot.GetDatatypeName().Str();
  }
  return SlotKindDisplayName(kind);
}

}  // namespace zuv

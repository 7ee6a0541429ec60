#pragma once
// The list controls of the dialogs and windows filled with an objectbase's items, each
// entry with its object. Restricted: leave out what the current user may not change.
#include <cstdint>

#include "foundation/object_list.h"

namespace zuv {

class ControlHolder;
class ObjectListBox;
class Objectbase;

// The object of every entry that FillSlotTypeList adds: the effective slot kind of a slot
// of a user-defined type (18).
struct SlotKindTag : ListObject {
  explicit SlotKindTag(int32_t k) : kind(k) {}
  int32_t kind;
};
const SlotKindTag& UserSlotTypeTag();

void FillModuleList(Objectbase& objectbase, ControlHolder& control, bool restricted);
void FillModuleList(Objectbase& objectbase, ObjectListBox& control, bool restricted);
void FillViewList(Objectbase& objectbase, ControlHolder& control);
void FillViewList(Objectbase& objectbase, ObjectListBox& control);
void FillClassNameList(Objectbase& objectbase, ControlHolder& control);
void FillClassNameList(Objectbase& objectbase, ObjectListBox& control);
void FillClassListBox(Objectbase& objectbase, ControlHolder& control, bool restricted);
void FillClassChoice(Objectbase& objectbase, ObjectListBox& control, bool restricted);
void FillDatatypeListBox(Objectbase& objectbase, ControlHolder& control, bool restricted);
void FillDatatypeChoice(Objectbase& objectbase, ObjectListBox& control, bool restricted);
void FillInstanceList(Objectbase& objectbase, ControlHolder& control, bool restricted);
void FillInstanceList(Objectbase& objectbase, ObjectListBox& control, bool restricted);
void FillContainerClassList(Objectbase& objectbase, ControlHolder& control);
void FillContainerClassList(Objectbase& objectbase, ObjectListBox& control);
void FillClassTypeList(Objectbase& objectbase, ControlHolder& control);
void FillClassTypeList(Objectbase& objectbase, ObjectListBox& control);
void FillSlotTypeList(Objectbase& objectbase, ControlHolder& control);
void FillSlotTypeList(Objectbase& objectbase, ObjectListBox& control);
// The own datatypes of every datatype slot, at the end, each with its datatype.
void ForAllSlots(Objectbase& objectbase, ObjectListBox& control);

}  // namespace zuv

#pragma once
// The list controls of the dialogs and windows filled with the model store's items, each
// entry with its object. Restricted: leave out what the current user may not change.
#include <cstdint>

#include "foundation/object_list.h"

namespace zuv {

class ControlHolder;
class ObjectListBox;
class ModelStore;

// The object of every entry that FillSlotTypeList adds: the effective slot kind of a slot
// of a user-defined type (18).
struct SlotKindTag : ListObject {
  explicit SlotKindTag(int32_t k) : kind(k) {}
  int32_t kind;
};
const SlotKindTag& UserSlotTypeTag();

void FillModuleList(ModelStore& store, ControlHolder& control, bool restricted);
void FillModuleList(ModelStore& store, ObjectListBox& control, bool restricted);
void FillViewList(ModelStore& store, ControlHolder& control);
void FillViewList(ModelStore& store, ObjectListBox& control);
void FillClassNameList(ModelStore& store, ControlHolder& control);
void FillClassNameList(ModelStore& store, ObjectListBox& control);
void FillClassListBox(ModelStore& store, ControlHolder& control, bool restricted);
void FillClassChoice(ModelStore& store, ObjectListBox& control, bool restricted);
void FillDatatypeListBox(ModelStore& store, ControlHolder& control, bool restricted);
void FillDatatypeChoice(ModelStore& store, ObjectListBox& control, bool restricted);
void FillInstanceList(ModelStore& store, ControlHolder& control, bool restricted);
void FillInstanceList(ModelStore& store, ObjectListBox& control, bool restricted);
void FillContainerClassList(ModelStore& store, ControlHolder& control);
void FillContainerClassList(ModelStore& store, ObjectListBox& control);
void FillClassTypeList(ModelStore& store, ControlHolder& control);
void FillClassTypeList(ModelStore& store, ObjectListBox& control);
void FillSlotTypeList(ModelStore& store, ControlHolder& control);
void FillSlotTypeList(ModelStore& store, ObjectListBox& control);
// The own datatypes of every datatype slot, at the end, each with its datatype.
void ForAllSlots(ModelStore& store, ObjectListBox& control);

}  // namespace zuv

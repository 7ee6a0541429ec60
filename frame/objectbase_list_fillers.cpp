// The list controls of the dialogs filled with the objectbase's items and their objects.
#include "frame/objectbase_list_fillers.h"

#include "foundation/class_type.h"
#include "foundation/control_holder.h"
#include "model/container_class.h"
#include "model/datatype.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/modules/module.h"
#include "model/slot.h"
#include "model/slot_kind.h"
#include "model/view.h"
#include "objectbase/objectbase.h"

namespace zuv {

namespace {

// Switches the control's redrawing off while it is filled; on again repaints once.
void SetUpdate(ControlHolder& control, bool on) {
  control.SetUpdateMode(on);
}
void SetUpdate(ObjectListBox& control, bool on) {
  control.SetUpdateMode(on);
}

bool Allowed(const ModelObject& object, bool restricted) {
  return !restricted || object.MayCurrentUserChange();
}

template <typename Control>
void FillModules(Objectbase& objectbase, Control& control, bool restricted) {
  control.Clear();
  Module* defaultModule = objectbase.GetModuleLists()->FindDefaultModule();
  for (Module* module : objectbase.GetModuleLists()->Modules()) {
    if (module == defaultModule || module->IsDefault()) continue;
    if (!Allowed(*module, restricted)) continue;
    control.InsertEntryWithObject(module->GetDisplayName().View(), module, kListEnd);
  }
}

template <typename Control>
void FillViews(Objectbase& objectbase, Control& control) {
  control.Clear();
  for (View* view : objectbase.GetViewList()) {
    // The entry goes where the control puts it, with its view.
    control.InsertEntryWithObject(view->GetName().View(), view, kListEnd);
  }
}

template <typename Control>
void FillClassNames(Objectbase& objectbase, Control& control, bool restricted) {
  for (ModelClass* cls : objectbase.GetClassList()) {
    if (!Allowed(*cls, restricted)) continue;
    control.InsertEntryWithObject(cls->GetQualifiedName().View(), cls, kListEnd);
  }
}

template <typename Control>
void FillDatatypes(Objectbase& objectbase, Control& control, bool restricted) {
  for (Datatype* datatype : objectbase.GetDatatypeList()) {
    if (!Allowed(*datatype, restricted)) continue;
    control.InsertEntryWithObject(datatype->GetName().View(), datatype, kListEnd);
  }
}

template <typename Control>
void FillInstances(Objectbase& objectbase, Control& control, bool restricted) {
  for (ModelClass* cls : objectbase.GetClassList()) {
    for (Instance* instance : cls->Instances()) {
      if (!Allowed(*instance, restricted)) continue;
      control.InsertEntryWithObject(instance->GetName().View(), instance, kListEnd);
    }
  }
}

template <typename Control>
void FillContainerClasses(Objectbase& objectbase, Control& control) {
  control.Clear();
  control.InsertEntry("1", kListEnd);
  for (ContainerClass* container : objectbase.GetModelStore().ContainerClasses()) {
    control.InsertEntry(container->GetName().View(), kListEnd);
  }
}

template <typename Control>
void FillClassTypes(Objectbase& objectbase, Control& control) {
  for (ClassType* type : objectbase.GetClassTypes())
    control.InsertEntry(type->GetName().View(), kListEnd);
}

template <typename Control>
void FillSlotTypes(Objectbase& objectbase, Control& control) {
  auto* tag = const_cast<SlotKindTag*>(&UserSlotTypeTag());
  for (SlotType* type : objectbase.GetSlotTypes()) {
    control.InsertEntryWithObject(type->GetName().View(), tag, kListEnd);
  }
}

// Fills with redrawing off, then repaints once.
template <typename Control, typename Fill>
void Filled(Control& control, Fill fill) {
  SetUpdate(control, false);
  fill();
  SetUpdate(control, true);
}

}  // namespace

const SlotKindTag& UserSlotTypeTag() {
  static const SlotKindTag tag(18);
  return tag;
}

void ForAllSlots(Objectbase& objectbase, ObjectListBox& control) {
  for (ModelClass* cls : objectbase.GetClassList()) {
    for (Slot* slot : cls->Slots()) {
      if (slot->GetKind() != static_cast<int>(SlotKind::kDatatype)) continue;
      Datatype* datatype = slot->GetOwnDatatype();
      if (!datatype) continue;
      control.InsertEntryWithObject(datatype->GetName().View(), datatype, kListEnd);
    }
  }
}

void FillModuleList(Objectbase& objectbase, ControlHolder& control, bool restricted) {
  FillModules(objectbase, control, restricted);
}
void FillModuleList(Objectbase& objectbase, ObjectListBox& control, bool restricted) {
  FillModules(objectbase, control, restricted);
}
void FillViewList(Objectbase& objectbase, ControlHolder& control) {
  FillViews(objectbase, control);
}
void FillViewList(Objectbase& objectbase, ObjectListBox& control) {
  FillViews(objectbase, control);
}
void FillClassNameList(Objectbase& objectbase, ControlHolder& control) {
  FillClassNames(objectbase, control, false);
}
void FillClassNameList(Objectbase& objectbase, ObjectListBox& control) {
  FillClassNames(objectbase, control, false);
}
void FillClassListBox(Objectbase& objectbase, ControlHolder& control, bool restricted) {
  Filled(control, [&] { FillClassNames(objectbase, control, restricted); });
}
void FillClassChoice(Objectbase& objectbase, ObjectListBox& control, bool restricted) {
  Filled(control, [&] { FillClassNames(objectbase, control, restricted); });
}
void FillDatatypeListBox(Objectbase& objectbase, ControlHolder& control, bool restricted) {
  Filled(control, [&] { FillDatatypes(objectbase, control, restricted); });
}
void FillDatatypeChoice(Objectbase& objectbase, ObjectListBox& control, bool restricted) {
  Filled(control, [&] { FillDatatypes(objectbase, control, restricted); });
}
void FillInstanceList(Objectbase& objectbase, ControlHolder& control, bool restricted) {
  Filled(control, [&] { FillInstances(objectbase, control, restricted); });
}
void FillInstanceList(Objectbase& objectbase, ObjectListBox& control, bool restricted) {
  Filled(control, [&] { FillInstances(objectbase, control, restricted); });
}
void FillContainerClassList(Objectbase& objectbase, ControlHolder& control) {
  FillContainerClasses(objectbase, control);
}
void FillContainerClassList(Objectbase& objectbase, ObjectListBox& control) {
  FillContainerClasses(objectbase, control);
}
void FillClassTypeList(Objectbase& objectbase, ControlHolder& control) {
  FillClassTypes(objectbase, control);
}
void FillClassTypeList(Objectbase& objectbase, ObjectListBox& control) {
  FillClassTypes(objectbase, control);
}
void FillSlotTypeList(Objectbase& objectbase, ControlHolder& control) {
  FillSlotTypes(objectbase, control);
}
void FillSlotTypeList(Objectbase& objectbase, ObjectListBox& control) {
  FillSlotTypes(objectbase, control);
}

}  // namespace zuv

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
#include "objectbase/model_store.h"

namespace zuv {

namespace {

// Switches the control's redrawing off while it is filled; on again repaints once.
void SetUpdate(ControlHolder& control, bool on) {
  control.SetUpdateMode(on);
}
void SetUpdate(ObjectListBox& control, bool on) {
  control.SetUpdateMode(on);
}

// Unrestricted lists accept the object without asking for its permission.
bool Allowed(const ModelObject& object, bool restricted) {
  return !restricted || object.MayCurrentUserChange();
}

// Clears the control first, so a caller's own fixed entries must be inserted after this call. The
// default module is left out.
template <typename Control>
void FillModules(ModelStore& store, Control& control, bool restricted) {
  control.Clear();
  Module* defaultModule = store.Modules().FindDefaultModule();
  for (Module* module : store.Modules().Modules()) {
    // Without a default module in the store the first test matches nothing, and the module's own
    // flag decides alone.
    if (module == defaultModule || module->IsDefault()) continue;
    if (!Allowed(*module, restricted)) continue;
    control.InsertEntryWithObject(module->GetDisplayName().View(), module, kListEnd);
  }
}

template <typename Control>
void FillViews(ModelStore& store, Control& control) {
  control.Clear();
  for (View* view : store.Views()) {
    // The entry goes where the control puts it, with its view.
    control.InsertEntryWithObject(view->GetName().View(), view, kListEnd);
  }
}

// Does not clear: the classes join whatever the control holds, so a caller can put fixed entries
// in first, and must clear the control itself before a refill.
template <typename Control>
void FillClassNames(ModelStore& store, Control& control, bool restricted) {
  for (ModelClass* cls : store.Classes()) {
    if (!Allowed(*cls, restricted)) continue;
    control.InsertEntryWithObject(cls->GetQualifiedName().View(), cls, kListEnd);
  }
}

// Adds to the present entries without clearing, as FillClassNames does.
template <typename Control>
void FillDatatypes(ModelStore& store, Control& control, bool restricted) {
  for (Datatype* datatype : store.Datatypes()) {
    if (!Allowed(*datatype, restricted)) continue;
    control.InsertEntryWithObject(datatype->GetName().View(), datatype, kListEnd);
  }
}

// Hands the instances over class by class, without clearing. The permission is asked of the
// instance and not of its class, so an instance the user may change is listed even when its class
// is not changeable.
template <typename Control>
void FillInstances(ModelStore& store, Control& control, bool restricted) {
  for (ModelClass* cls : store.Classes()) {
    for (Instance* instance : cls->Instances()) {
      if (!Allowed(*instance, restricted)) continue;
      control.InsertEntryWithObject(instance->GetName().View(), instance, kListEnd);
    }
  }
}

template <typename Control>
void FillContainerClasses(ModelStore& store, Control& control) {
  control.Clear();
  // The text 1 goes in ahead of the containers: with containers A and B the control is given 1, A,
  // B. These entries carry no object, so a choice can be told only by its text.
  control.InsertEntry("1", kListEnd);
  for (ContainerClass* container : store.ContainerClasses()) {
    control.InsertEntry(container->GetName().View(), kListEnd);
  }
}

// Neither clears the control nor attaches objects; the name alone identifies the entry.
template <typename Control>
void FillClassTypes(ModelStore& store, Control& control) {
  for (ClassType* type : store.ClassTypes()) control.InsertEntry(type->GetName().View(), kListEnd);
}

template <typename Control>
void FillSlotTypes(ModelStore& store, Control& control) {
  // All entries share this one static tag, so the control must neither delete nor change it. The
  // tag says only that the type is user-defined; which type was picked has to be read from the
  // entry's text.
  auto* tag = const_cast<SlotKindTag*>(&UserSlotTypeTag());
  for (SlotType* type : store.SlotTypes()) {
    control.InsertEntryWithObject(type->GetName().View(), tag, kListEnd);
  }
}

// Fills with redrawing off, then repaints once.
template <typename Control, typename Fill>
void Filled(Control& control, Fill fill) {
  // Redrawing is on afterwards whatever it was before, so a caller that had switched it off must
  // do so again. The fill has to return normally, or the control stays without redrawing.
  SetUpdate(control, false);
  fill();
  SetUpdate(control, true);
}

}  // namespace

const SlotKindTag& UserSlotTypeTag() {
  // Made on the first call and kept at the same address, so entries can hold its pointer for as
  // long as the program runs.
  static const SlotKindTag tag(18);
  return tag;
}

void ForAllSlots(ModelStore& store, ObjectListBox& control) {
  // For a class with an integer slot, a datatype slot with its own datatype and a datatype slot
  // without one, only the second slot yields an entry. The control is not cleared first.
  for (ModelClass* cls : store.Classes()) {
    for (Slot* slot : cls->Slots()) {
      if (slot->GetKind() != static_cast<int>(SlotKind::kDatatype)) continue;
      Datatype* datatype = slot->GetOwnDatatype();
      if (!datatype) continue;
      control.InsertEntryWithObject(datatype->GetName().View(), datatype, kListEnd);
    }
  }
}

// Both overloads of each filler run the same template, so a change to the template reaches both
// kinds of control.
void FillModuleList(ModelStore& store, ControlHolder& control, bool restricted) {
  FillModules(store, control, restricted);
}
void FillModuleList(ModelStore& store, ObjectListBox& control, bool restricted) {
  FillModules(store, control, restricted);
}
void FillViewList(ModelStore& store, ControlHolder& control) {
  FillViews(store, control);
}
void FillViewList(ModelStore& store, ObjectListBox& control) {
  FillViews(store, control);
}
// Passes false for restricted, so classes the current user may not change are listed too.
void FillClassNameList(ModelStore& store, ControlHolder& control) {
  FillClassNames(store, control, false);
}
void FillClassNameList(ModelStore& store, ObjectListBox& control) {
  FillClassNames(store, control, false);
}
// Adds the same entries as FillClassNameList, but with the filter open to the caller and redrawing
// off meanwhile; old entries stay.
void FillClassListBox(ModelStore& store, ControlHolder& control, bool restricted) {
  Filled(control, [&] { FillClassNames(store, control, restricted); });
}
void FillClassChoice(ModelStore& store, ObjectListBox& control, bool restricted) {
  Filled(control, [&] { FillClassNames(store, control, restricted); });
}
void FillDatatypeListBox(ModelStore& store, ControlHolder& control, bool restricted) {
  Filled(control, [&] { FillDatatypes(store, control, restricted); });
}
void FillDatatypeChoice(ModelStore& store, ObjectListBox& control, bool restricted) {
  Filled(control, [&] { FillDatatypes(store, control, restricted); });
}
void FillInstanceList(ModelStore& store, ControlHolder& control, bool restricted) {
  Filled(control, [&] { FillInstances(store, control, restricted); });
}
void FillInstanceList(ModelStore& store, ObjectListBox& control, bool restricted) {
  Filled(control, [&] { FillInstances(store, control, restricted); });
}
void FillContainerClassList(ModelStore& store, ControlHolder& control) {
  FillContainerClasses(store, control);
}
void FillContainerClassList(ModelStore& store, ObjectListBox& control) {
  FillContainerClasses(store, control);
}
void FillClassTypeList(ModelStore& store, ControlHolder& control) {
  FillClassTypes(store, control);
}
void FillClassTypeList(ModelStore& store, ObjectListBox& control) {
  FillClassTypes(store, control);
}
void FillSlotTypeList(ModelStore& store, ControlHolder& control) {
  FillSlotTypes(store, control);
}
void FillSlotTypeList(ModelStore& store, ObjectListBox& control) {
  FillSlotTypes(store, control);
}

}  // namespace zuv

// The list controls of the dialogs filled with the objectbase's items and their objects.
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

// An unrestricted list takes every object without asking for the user's rights; a restricted one
// keeps only those the current user may change.
bool Allowed(const ModelObject& object, bool restricted) {
  return !restricted || object.MayCurrentUserChange();
}

template <typename Control>
void FillModules(Objectbase& objectbase, Control& control, bool restricted) {
  // Old entries go first, so a repeated fill does not double the modules.
  control.Clear();
  Module* defaultModule = objectbase.GetModuleLists()->FindDefaultModule();
  for (Module* module : objectbase.GetModuleLists()->Modules()) {
    // Both tests are needed: the first leaves out the module the lists name as default, the second
    // any other that calls itself default. If FindDefaultModule answers null, the second still
    // works alone.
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
  // Nothing is cleared here, so the classes are added to what the control already holds. A caller
  // that wants only classes must empty it first.
  for (ModelClass* cls : objectbase.GetClassList()) {
    if (!Allowed(*cls, restricted)) continue;
    control.InsertEntryWithObject(cls->GetQualifiedName().View(), cls, kListEnd);
  }
}

template <typename Control>
void FillDatatypes(Objectbase& objectbase, Control& control, bool restricted) {
  // Datatypes too are added to the existing entries, which lets one control take classes and
  // datatypes from two calls.
  for (Datatype* datatype : objectbase.GetDatatypeList()) {
    if (!Allowed(*datatype, restricted)) continue;
    control.InsertEntryWithObject(datatype->GetName().View(), datatype, kListEnd);
  }
}

template <typename Control>
void FillInstances(Objectbase& objectbase, Control& control, bool restricted) {
  // Instances are reached through their classes, so they are offered class by class. The right is
  // asked of the instance itself; a class the user may not change can still contribute instances.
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
  // The fixed entry "1" is offered ahead of the container names, also when there are no container
  // classes. With containers "m" and "b" the control is given "1", "m", "b". These entries carry
  // no object, so a choice can only be read back by its text.
  control.InsertEntry("1", kListEnd);
  for (ContainerClass* container : objectbase.GetContainerClasses()) {
    control.InsertEntry(container->GetName().View(), kListEnd);
  }
}

template <typename Control>
void FillClassTypes(Objectbase& objectbase, Control& control) {
  // Only names are added, without an object and without clearing first.
  for (ClassType* type : objectbase.GetClassTypes())
    control.InsertEntry(type->GetName().View(), kListEnd);
}

template <typename Control>
void FillSlotTypes(Objectbase& objectbase, Control& control) {
  // Every slot type entry carries this same tag instead of its own object, so the entries differ
  // by text alone. The cast is there because the control takes a non-const pointer; nothing here
  // writes through it.
  auto* tag = const_cast<SlotKindTag*>(&UserSlotTypeTag());
  for (SlotType* type : objectbase.GetSlotTypes()) {
    control.InsertEntryWithObject(type->GetName().View(), tag, kListEnd);
  }
}

// Fills with redrawing off, then repaints once.
template <typename Control, typename Fill>
void Filled(Control& control, Fill fill) {
  SetUpdate(control, false);
  // The fill runs to its end inside this call, so the callers' lambdas may capture their
  // parameters by reference.
  fill();
  SetUpdate(control, true);
}

}  // namespace

const SlotKindTag& UserSlotTypeTag() {
  // One tag for the whole program run, made on the first call. Its address stays valid and the
  // same, so list entries can hold it and be compared with it.
  static const SlotKindTag tag(18);
  return tag;
}

// Adds the datatype of each slot of the datatype kind, not the slots themselves. Slots of other
// kinds, or without an own datatype, are passed over. A datatype used by two slots is entered
// twice, and the control is not cleared first.
void Objectbase::ForAllSlots(ObjectListBox& control) {
  for (ModelClass* cls : GetClassList()) {
    for (Slot* slot : cls->Slots()) {
      if (slot->GetKind() != static_cast<int>(SlotKind::kDatatype)) continue;
      Datatype* datatype = slot->GetOwnDatatype();
      if (!datatype) continue;
      control.InsertEntryWithObject(datatype->GetName().View(), datatype, kListEnd);
    }
  }
}

// The two overloads of each filler share one template, so a change to the selection reaches both
// kinds of control.
void Objectbase::FillModuleList(ControlHolder& control, bool restricted) {
  FillModules(*this, control, restricted);
}
void Objectbase::FillModuleList(ObjectListBox& control, bool restricted) {
  FillModules(*this, control, restricted);
}
void Objectbase::FillViewList(ControlHolder& control) {
  FillViews(*this, control);
}
void Objectbase::FillViewList(ObjectListBox& control) {
  FillViews(*this, control);
}
// Passes false, so every class is listed whatever the user's rights; redrawing is left as the
// caller set it.
void Objectbase::FillClassNameList(ControlHolder& control) {
  FillClassNames(*this, control, false);
}
void Objectbase::FillClassNameList(ObjectListBox& control) {
  FillClassNames(*this, control, false);
}
// Offers the same classes as FillClassNameList when restricted is false, but suspends redrawing
// meanwhile. Use this one for a visible control with many classes.
void Objectbase::FillClassListBox(ControlHolder& control, bool restricted) {
  Filled(control, [&] { FillClassNames(*this, control, restricted); });
}
void Objectbase::FillClassChoice(ObjectListBox& control, bool restricted) {
  Filled(control, [&] { FillClassNames(*this, control, restricted); });
}
void Objectbase::FillDatatypeListBox(ControlHolder& control, bool restricted) {
  Filled(control, [&] { FillDatatypes(*this, control, restricted); });
}
void Objectbase::FillDatatypeChoice(ObjectListBox& control, bool restricted) {
  Filled(control, [&] { FillDatatypes(*this, control, restricted); });
}
// Adds to the control without clearing it, as the class and datatype fills do.
void Objectbase::FillInstanceList(ControlHolder& control, bool restricted) {
  Filled(control, [&] { FillInstances(*this, control, restricted); });
}
void Objectbase::FillInstanceList(ObjectListBox& control, bool restricted) {
  Filled(control, [&] { FillInstances(*this, control, restricted); });
}
// Replaces the control's contents, so it cannot be combined with an earlier fill.
void Objectbase::FillContainerClassList(ControlHolder& control) {
  FillContainerClasses(*this, control);
}
void Objectbase::FillContainerClassList(ObjectListBox& control) {
  FillContainerClasses(*this, control);
}
void Objectbase::FillClassTypeList(ControlHolder& control) {
  FillClassTypes(*this, control);
}
void Objectbase::FillClassTypeList(ObjectListBox& control) {
  FillClassTypes(*this, control);
}
// Appends, so calling it twice on one control enters each slot type twice.
void Objectbase::FillSlotTypeList(ControlHolder& control) {
  FillSlotTypes(*this, control);
}
void Objectbase::FillSlotTypeList(ObjectListBox& control) {
  FillSlotTypes(*this, control);
}

}  // namespace zuv

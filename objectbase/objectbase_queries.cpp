// Lookups by name, walks over the model lists, plain list operations and the default
// module of an objectbase.
#include <vector>

#include "foundation/class_type.h"
#include "model/container_class.h"
#include "model/datatype.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/modules/module.h"
#include "model/modules/module_element.h"
#include "model/slot.h"
#include "model/slot_kind.h"
#include "model/view.h"
#include "objectbase/objectbase.h"

namespace zuv {

// The first match in list order wins; a later datatype of the same name is not reached.
Datatype* Objectbase::FindDatatype(std::string_view wanted) {
  for (Datatype* datatype : GetDatatypeList()) {
    if (datatype->GetName() == wanted) return datatype;
  }
  return nullptr;
}

// LoadClassTypes appends the ini file's types before the built-in ones, so an ini entry named
// "class" is found ahead of the built-in "class".
ClassType* Objectbase::FindClassType(std::string_view wanted) {
  for (ClassType* type : GetClassTypes()) {
    if (type->GetName() == wanted) return type;
  }
  return nullptr;
}

SlotType* Objectbase::FindSlotType(std::string_view wanted) {
  for (SlotType* type : GetSlotTypes()) {
    if (type->GetName() == wanted) return type;
  }
  return nullptr;
}

long Objectbase::ForEachModule(const ModuleCallback& callback, void* userData) {
  // The cast holds only as long as the list contains nothing but modules.
  return GetModuleLists()->Modules().FirstThat(
      [&](ListObject* item) { return callback(static_cast<Module*>(item), userData); });
}

void Objectbase::AddMarkerItem(uint8_t kind) {
  // Kinds 0 to 3 are accepted; a higher one, or a call while no module is being imported, adds
  // nothing.
  if (!GetModuleBeingImported() || kind > 3) return;
  new MetaCommand(GetModuleBeingImported(), static_cast<MetaCommandType>(kind));
}

// Clears what the objectbase, the module lists and the import session still hold of the module.
// The module itself is neither deleted here nor taken out of the list.
void Objectbase::DetachModule(Module* module) {
  if (!module) return;
  ForgetCommentBuffer(module->GetComment());
  if (GetModuleLists()->FindGlobalTypesModule() == module)
    GetModuleLists()->SetGlobalTypesModule(nullptr);
  if (ImportSession* session = GetImportSession(); session && session->GetModule() == module)
    session->SetModule(nullptr);
  // The classes and slots that name it are on its own chain: only they are visited.
  module->ClearReferences();
}

void Objectbase::DetachModules(const std::vector<Module*>& modules) {
  // No walk of the classes: the lists have each module clear the classes and slots that
  // name it, most of them none.
  ImportSession* session = GetImportSession();
  for (Module* module : modules) {
    if (!module) continue;
    // Comment buffers are forgotten here only while an import session exists; DetachModule does it
    // without that test.
    if (session) ForgetCommentBuffer(module->GetComment());
    if (GetModuleLists()->FindGlobalTypesModule() == module)
      GetModuleLists()->SetGlobalTypesModule(nullptr);
    if (session && session->GetModule() == module) session->SetModule(nullptr);
  }
}

void Objectbase::AddSlotCounts(const ModelClass& cls, int32_t& slots, int32_t& instances,
                               int32_t& subclassLinks) {
  // The counts are added to what the caller passes in, so totals must start at zero: classes with
  // 3 and 5 slots bring slots to 8.
  slots += cls.Slots().Count();
  instances += cls.Instances().Count();
  subclassLinks += cls.SubclassLinks().Count();
}

void Objectbase::CollectIncludeModules(ModelClass& cls, ObjectList& modules) {
  auto add = [&](ModelClass* other) {
    if (!other) return;
    Module* module = other->GetModule();
    // Find keeps each module single, also against entries the caller had already put in the list.
    // The module being imported is left out.
    if (!module || module == GetModuleBeingImported() || modules.Find(module)) return;
    modules.Append(module);
  };
  for (InheritanceLink* link : cls.SuperclassLinks()) add(link->GetClass());
  for (Slot* slot : cls.Slots()) {
    int kind = slot->GetKind();
    // Member classes count in every case, references only when the setting asks for them; the
    // constructor turns it off.
    if (kind == static_cast<int>(SlotKind::kMemberClass) ||
        (kind == static_cast<int>(SlotKind::kReference) &&
         settings_.generateIncludeForReferences)) {
      add(slot->GetValueClass());
    }
  }
}

}  // namespace zuv

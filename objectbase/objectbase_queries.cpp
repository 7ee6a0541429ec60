// Lookups by name, walks over the model lists, plain list operations and the default
// module of an objectbase.
#include <cctype>
#include <filesystem>
#include <vector>

#include "foundation/class_type.h"
#include "foundation/pointer_map.h"
#include "foundation/prefetching_walk.h"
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

namespace {

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// The class list a move works on: an exclusive view's, else the objectbase's.
ObjectListOf<ModelClass>& MoveList(Objectbase& objectbase, View* view) {
  if (view && view->IsExclusive()) return view->GetClassList();
  return objectbase.GetClassList();
}

}  // namespace

Datatype* Objectbase::FindDatatype(std::string_view wanted) {
  for (Datatype* datatype : GetDatatypeList()) {
    if (datatype->GetName() == wanted) return datatype;
  }
  return nullptr;
}

Module* Objectbase::FindModuleByFileName(std::string_view wantedFile) const {
  for (Module* module : GetModuleLists()->Modules()) {
    if (EqualIgnoringCase(module->GetFileName().View(), wantedFile)) return module;
  }
  return nullptr;
}

ContainerClass* Objectbase::FindContainerClassByClassName(std::string_view className) {
  for (ContainerClass* container : GetModelStore().ContainerClasses()) {
    if (container->GetClassName() == className) return container;
  }
  return nullptr;
}

ContainerClass* Objectbase::FindContainerClassByNames(std::string_view wanted,
                                                      std::string_view className) {
  for (ContainerClass* container : GetModelStore().ContainerClasses()) {
    if (container->GetName() == wanted && container->GetClassName() == className) {
      return container;
    }
  }
  return nullptr;
}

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

Instance* Objectbase::FindInstance(std::string_view wanted) {
  // Instance names are compared whole.
  for (ModelClass* cls : GetClassList()) {
    for (Instance* instance : cls->Instances()) {
      if (instance->GetName() == wanted) return instance;
    }
  }
  return nullptr;
}

ModelClass* Objectbase::FindClassIf(const ClassCallback& callback, void* userData) {
  for (ModelClass* cls : GetClassList()) {
    if (callback(cls, userData) != 0) return cls;
  }
  return nullptr;
}

long Objectbase::ForEachClass(const ClassCallback& callback, void* userData) {
  // The walk survives a callback that removes classes.
  return GetClassList().FirstThat(
      [&](ListObject* item) { return callback(static_cast<ModelClass*>(item), userData); });
}

long Objectbase::ForEachModule(const ModuleCallback& callback, void* userData) {
  return GetModuleLists()->Modules().FirstThat(
      [&](ListObject* item) { return callback(static_cast<Module*>(item), userData); });
}

std::string Objectbase::EnterDirectory() const {
  std::error_code error;
  std::filesystem::path path = std::filesystem::absolute(directory_.Str(), error);
  return error ? directory_.Str() : path.string();
}

void Objectbase::AppendToTextList(std::string_view text) {
  std::unique_ptr<ObjectbaseTextEntry>* slot = &textList_;
  while (*slot) slot = &(*slot)->next;
  *slot = std::make_unique<ObjectbaseTextEntry>();
  (*slot)->text = std::string(text);
}

void Objectbase::AddMarkerItem(uint8_t kind) {
  if (!GetModuleBeingImported() || kind > 3) return;
  new MetaCommand(GetModuleBeingImported(), static_cast<MetaCommandType>(kind));
}

void Objectbase::DetachModule(Module* module) {
  if (!module) return;
  ForgetCommentBuffer(module->GetComment());
  if (GetModuleLists()->FindGlobalTypesModule() == module)
    GetModuleLists()->SetGlobalTypesModule(nullptr);
  if (ImportSession* session = GetImportSession(); session && session->GetModule() == module)
    session->SetModule(nullptr);
  for (ModelClass* cls : GetClassList()) {
    if (cls->GetSourceModule(false) == module) cls->SetImplementationModule(nullptr);
    cls->DetachModule(module);
  }
}

void Objectbase::DetachModules(const std::vector<Module*>& modules) {
  // One flat table for the lookups of the class walk: no allocation per module.
  PointerSet going;
  going.Reserve(modules.size());
  // Without an import the modules themselves are not read here: the deletion reads them.
  ImportSession* session = GetImportSession();
  for (Module* module : modules) {
    if (!module) continue;
    going.Insert(module, {});
    if (session) ForgetCommentBuffer(module->GetComment());
    if (GetModuleLists()->FindGlobalTypesModule() == module)
      GetModuleLists()->SetGlobalTypesModule(nullptr);
    if (session && session->GetModule() == module) session->SetModule(nullptr);
  }
  if (going.Size() == 0) return;
  auto fetch = [](const ModelClass* cls) { cls->FetchModuleLinksAhead(); };
  for (ModelClass* cls : PrefetchingWalk(GetClassList(), fetch)) cls->DetachModules(going);
}

void Objectbase::MoveClassBefore(ModelClass* cls, ModelClass* other, View* view) {
  ObjectListOf<ModelClass>& list = MoveList(*this, view);
  if (!cls || cls == other || !list.Remove(cls)) return;
  if (other && list.Find(other)) {
    list.InsertBeforeCursor(cls);
  } else {
    list.Append(cls);
  }
}

void Objectbase::MoveClassAfter(ModelClass* cls, ModelClass* other, View* view) {
  ObjectListOf<ModelClass>& list = MoveList(*this, view);
  if (!cls || cls == other || !list.Remove(cls)) return;
  if (other && list.Find(other)) {
    if (list.GoNext()) {
      list.InsertBeforeCursor(cls);
    } else {
      list.Append(cls);
    }
  } else {
    list.Append(cls);
  }
}

void Objectbase::AddSlotCounts(const ModelClass& cls, int32_t& slots, int32_t& instances,
                               int32_t& subclassLinks) {
  slots += cls.Slots().Count();
  instances += cls.Instances().Count();
  subclassLinks += cls.SubclassLinks().Count();
}

void Objectbase::CollectIncludeModules(ModelClass& cls, ObjectList& modules) {
  auto add = [&](ModelClass* other) {
    if (!other) return;
    Module* module = other->GetModule();
    if (!module || module == GetModuleBeingImported() || modules.Find(module)) return;
    modules.Append(module);
  };
  for (InheritanceLink* link : cls.SuperclassLinks()) add(link->GetClass());
  for (Slot* slot : cls.Slots()) {
    int kind = slot->GetKind();
    if (kind == static_cast<int>(SlotKind::kMemberClass) ||
        (kind == static_cast<int>(SlotKind::kReference) &&
         settings_.generateIncludeForReferences)) {
      add(slot->GetValueClass());
    }
  }
}

}  // namespace zuv

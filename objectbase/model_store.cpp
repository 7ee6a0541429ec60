#include "objectbase/model_store.h"

#include <cctype>

#include "foundation/progress_window.h"
#include "model/container_class.h"
#include "model/datatype.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "model/modules/module.h"
#include "model/view.h"

namespace zuv {

namespace {

bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// The class list a move works on: an exclusive view's, else the store's.
ObjectListOf<ModelClass>& ClassListToMoveIn(ObjectListOf<ModelClass>& classes, View* view) {
  if (view && view->IsExclusive()) return view->GetClassList();
  return classes;
}

}  // namespace

Module* ModelStore::FindModuleByFileName(std::string_view wantedFile) const {
  for (Module* module : moduleLists_.Modules()) {
    if (SameTextIgnoringCase(module->GetFileName().View(), wantedFile)) return module;
  }
  return nullptr;
}

ContainerClass* ModelStore::FindContainerClassByClassName(std::string_view className) const {
  for (ContainerClass* container : containerClasses_) {
    if (container->GetClassName() == className) return container;
  }
  return nullptr;
}

ContainerClass* ModelStore::FindContainerClassByNames(std::string_view wanted,
                                                      std::string_view className) const {
  for (ContainerClass* container : containerClasses_) {
    if (container->GetName() == wanted && container->GetClassName() == className) {
      return container;
    }
  }
  return nullptr;
}

Instance* ModelStore::FindInstance(std::string_view wanted) const {
  // Instance names are compared whole.
  for (ModelClass* cls : classes_) {
    for (Instance* instance : cls->Instances()) {
      if (instance->GetName() == wanted) return instance;
    }
  }
  return nullptr;
}

ModelClass* ModelStore::FindClassIf(const ClassCallback& callback, void* userData) {
  for (ModelClass* cls : classes_) {
    if (callback(cls, userData) != 0) return cls;
  }
  return nullptr;
}

long ModelStore::ForEachClass(const ClassCallback& callback, void* userData) {
  return classes_.FirstThat(
      [&](ListObject* item) { return callback(static_cast<ModelClass*>(item), userData); });
}

void ModelStore::MoveClassBefore(ModelClass* cls, ModelClass* other, View* view) {
  ObjectListOf<ModelClass>& list = ClassListToMoveIn(classes_, view);
  if (!cls || cls == other || !list.Remove(cls)) return;
  if (other && list.Find(other)) {
    list.InsertBeforeCursor(cls);
  } else {
    list.Append(cls);
  }
}

void ModelStore::MoveClassAfter(ModelClass* cls, ModelClass* other, View* view) {
  ObjectListOf<ModelClass>& list = ClassListToMoveIn(classes_, view);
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

void ModelStore::DeleteAll() {
  if (!classes_.IsEmpty()) {
    ShowWaitPointer();
    // Every class goes: their inheritance links go first, in one pass, so that no class
    // walks a common root's long list of subclasses to take itself out of it.
    for (ModelClass* cls : classes_) {
      cls->SuperclassLinks().DeleteAll();
      cls->SubclassLinks().DeleteAll();
    }
    // A class leaves this list in its destructor (through the index); deleting the first
    // while it is still linked makes that removal find it at once instead of scanning.
    while (ModelClass* cls = classes_.GoFirst()) {
      ModelContext* owner = cls->GetObjectbase();
      if (!owner || &owner->GetClassList() != &classes_) classIndex_.Remove(cls);
      delete cls;
    }
  }
  if (!datatypes_.IsEmpty()) {
    ShowWaitPointer();
    datatypes_.DeleteAll();
  }
  if (!views_.IsEmpty()) {
    ShowWaitPointer();
    views_.DeleteAll();
  }
  if (!moduleLists_.Modules().IsEmpty()) {
    ShowWaitPointer();
    moduleLists_.DeleteAllModules();
  }
  containerClasses_.DeleteAll();
  slotTypes_.DeleteAll();
  classTypes_.DeleteAll();
}

}  // namespace zuv

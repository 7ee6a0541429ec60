#include "objectbase/model_store.h"

#include "foundation/progress_window.h"
#include "model/container_class.h"
#include "model/datatype.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "model/view.h"

namespace zuv {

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

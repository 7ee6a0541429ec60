#include "objectbase/model_store.h"

#include "foundation/progress_window.h"
#include "model/container_class.h"
#include "model/datatype.h"
#include "model/model_class.h"
#include "model/view.h"

namespace zuv {

void ModelStore::DeleteAll() {
  if (!classes_.IsEmpty()) {
    ShowWaitPointer();
    // Each class leaves through the index first, so that no removal walks the list.
    while (ModelClass* cls = classes_.GoFirst()) {
      classIndex_.Remove(cls);
      delete cls;
    }
    classes_.DeleteAll();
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

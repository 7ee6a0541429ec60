// The model's relation hooks, passed to the relation lists; quiet while the objectbase
// goes.
#include "model/model_class.h"
#include "model/relation_lists.h"
#include "model/slot.h"
#include "model/view.h"
#include "objectbase/objectbase.h"

namespace zuv {

bool Objectbase::AddInheritance(ModelClass* superclass, ModelClass* subclass, bool isVirtual,
                                int32_t access, const char* templateText) {
  if (!superclass || !subclass || superclass == subclass) return false;
  return relationLists_.AddInheritance(superclass, subclass, isVirtual, access, templateText);
}

void Objectbase::RemoveInheritance(ModelClass* superclass, ModelClass* subclass, bool applyRules) {
  if (!superclass || !subclass) return;
  relationLists_.RemoveInheritance(superclass, subclass, applyRules);
}

void Objectbase::RemoveRelationsOfClass(ModelClass& cls) {
  // While the objectbase goes the relations are deleted after the classes, at once.
  if (destroying_) return;
  relationLists_.RemoveRelationsOfClass(cls);
}

void Objectbase::SlotDeleted(ModelClass& cls, Slot& slot) {
  if (destroying_) return;
  relationLists_.SlotDeleted(cls, slot);
}

void Objectbase::ClassChanged(ModelClass& cls) {
  if (destroying_) return;
  relationLists_.ClassChanged(cls);
}

void Objectbase::ApplySlotRelationRules(ModelClass& cls, Slot& slot) {
  if (destroying_) return;
  relationLists_.ApplySlotRelationRules(cls, slot);
}

void Objectbase::RepaintViewsForClass(ModelClass& cls) {
  if (destroying_) return;
  relationLists_.RepaintViewsForClass(cls);
}

void Objectbase::SlotDestroyed(Slot& slot) {
  ForgetCommentBuffer(slot.GetComment());
  ForgetCommentBuffer(slot.GetImplementationComment());
  // Even while the objectbase goes: no relation may keep pointing at a freed slot.
  relationLists_.SlotDestroyed(slot);
}

}  // namespace zuv

// The relations layer: the relation lists of an objectbase and the model's relation
// hooks, which stay quiet while the objectbase goes.
#include "model/model_class.h"
#include "model/slot.h"
#include "model/relation_lists.h"
#include "model/view.h"
#include "objectbase/objectbase.h"

namespace zuv {

ObjectbaseRelations::ObjectbaseRelations() = default;

ObjectbaseRelations::~ObjectbaseRelations() {
  DeleteRelations();
}

void ObjectbaseRelations::DeleteRelations() {
  relationLists.DeleteAllRelations();
}

bool ObjectbaseRelations::AddInheritance(ModelClass* superclass, ModelClass* subclass,
                                         uint8_t isVirtual, int32_t access,
                                         const char* templateText) {
  if (!superclass || !subclass || superclass == subclass) return false;
  return relationLists.AddInheritance(superclass, subclass, isVirtual, access, templateText);
}

void ObjectbaseRelations::RemoveInheritance(ModelClass* superclass, ModelClass* subclass,
                                            bool applyRules) {
  if (!superclass || !subclass) return;
  relationLists.RemoveInheritance(superclass, subclass, applyRules);
}

void ObjectbaseRelations::ApplyRelationRuleA(ModelClass& cls) {
  // While the objectbase goes the relations are deleted after the classes, at once.
  if (destroying_) return;
  relationLists.ApplyRelationRuleA(cls);
}

void ObjectbaseRelations::SlotDeleted(ModelClass& cls, Slot& slot) {
  if (destroying_) return;
  relationLists.SlotDeleted(cls, slot);
}

void ObjectbaseRelations::ClassChanged(ModelClass& cls) {
  if (destroying_) return;
  relationLists.ClassChanged(cls);
}

void ObjectbaseRelations::ApplySlotRelationRules(ModelClass& cls, Slot& slot) {
  if (destroying_) return;
  relationLists.ApplySlotRelationRules(cls, slot);
}

void ObjectbaseRelations::RepaintViewsForClass(ModelClass& cls) {
  if (destroying_) return;
  relationLists.RepaintViewsForClass(cls);
}

void ObjectbaseRelations::SlotDestroyed(Slot& slot) {
  ForgetCommentBuffer(slot.GetComment());
  ForgetCommentBuffer(slot.GetImplementationComment());
  // Even while the objectbase goes: no relation may keep pointing at a freed slot.
  relationLists.SlotDestroyed(slot);
}

}  // namespace zuv

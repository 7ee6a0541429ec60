#pragma once
// The relationship dialogs that relations and the objectbase open (the model's
// relationDialogs hook), handed over with the editor factory.
#include "model/model_hooks.h"
#include "model/relation.h"

namespace zuv {

class RelationDialogs : public RelationDialogFactory {
 public:
  std::unique_ptr<ModelEditor> CreateRelationEditor(Relation& relation, PlatformWindow* parent,
                                                    bool newRelation) override;
  ModelClass* RunCreateRelationshipDialog(PlatformWindow* parent, ModelClass& from) override;
};

void AddRelationDialogs(ModelHooks& model);

}  // namespace zuv

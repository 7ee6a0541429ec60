#pragma once
// The relationship dialogs that relations and the objectbase open, installed with the
// editor factory.
#include "model/relation.h"

namespace zuv {

class RelationDialogs : public RelationDialogFactory {
 public:
  std::unique_ptr<ModelEditor> CreateRelationEditor(Relation& relation, PlatformWindow* parent,
                                                    bool newRelation) override;
  ModelClass* RunCreateRelationshipDialog(PlatformWindow* parent, ModelClass& from) override;
};

void InstallRelationDialogs();
void UninstallRelationDialogs();

}  // namespace zuv

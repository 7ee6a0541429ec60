/*
 * Lets the model open both relationship dialogs without knowing a widget class: AddRelationDialogs
 * stores one shared object in the hooks, and calls made through that pointer end here.
 */
#include "dialogs/relation_dialog_factory.h"

#include <QWidget>

#include "dialogs/create_relationship_dialog.h"
#include "dialogs/edit_relationship_dialog.h"
#include "platform/services.h"

namespace zuv {

std::unique_ptr<ModelEditor> RelationDialogs::CreateRelationEditor(Relation& relation,
                                                                   PlatformWindow*,
                                                                   bool newRelation) {
  // Every modeless editor is a child of the application window, whoever opens it.
  return std::make_unique<EditRelationshipDialog>(relation, newRelation);
}

ModelClass* RelationDialogs::RunCreateRelationshipDialog(PlatformWindow* parent, ModelClass& from) {
  // The cast gives null when the window is null or not a QWidget.
  return zuv::RunCreateRelationshipDialog(dynamic_cast<QWidget*>(parent), from);
}

void AddRelationDialogs(ModelHooks& model) {
  // Static because the hooks keep only its address.
  static RelationDialogs dialogs;
  model.relationDialogs = &dialogs;
}

}  // namespace zuv

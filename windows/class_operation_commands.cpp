/*
 * Carries out the class commands as a fixed sequence: check that the command can run, run the
 * dialog, then pass its answers to the objectbase. The dialogs are fetched anew for each command
 * and may be absent, which ends it like a cancel. Local variables hold the answers until the
 * dialog is accepted, so the objectbase's adding calls are reached only after that.
 */
#include "windows/class_operation_commands.h"

#include "foundation/graph.h"
#include "model/model_class.h"
#include "objectbase/class_operation_dialogs.h"
#include "objectbase/objectbase.h"

namespace zuv {

namespace {

constexpr int32_t kClassNode = 0;

ModelClass* ClassOfNode(const GraphNode* node) {
  // The kind test is what justifies the unchecked cast: a node of kind 0 must hold a ModelClass or
  // null.
  if (!node || node->Kind() != kClassNode) return nullptr;
  return static_cast<ModelClass*>(node->Object());
}

}  // namespace

std::optional<std::string> AskNewClassNames(const Objectbase* objectbase, DocumentWindow* window) {
  ClassOperationDialogs* dialogs = GetClassOperationDialogs(objectbase);
  std::string names;
  if (!dialogs || !dialogs->RunAddNewClass(window, names)) return std::nullopt;
  return names;
}

void RunNewClassCommand(Objectbase& objectbase, DocumentWindow& window) {
  // Tests for an answer, not for text: an accepted dialog with an empty string still reaches
  // AddClassesByNames.
  if (std::optional<std::string> names = AskNewClassNames(&objectbase, &window)) {
    objectbase.AddClassesByNames(&window, *names);
  }
}

bool RunAddNewLinkedClassesCommand(Objectbase& objectbase, DocumentWindow& window, ModelClass* cls,
                                   InheritanceDirection direction) {
  ClassOperationDialogs* dialogs = GetClassOperationDialogs(&objectbase);
  if (!cls || !window.GetGraphLayout() || !dialogs) return false;
  // A refusal is told before the dialog asks anything.
  const bool superclasses = direction == InheritanceDirection::kSuperclasses;
  // Only the superclass direction has this early check; subclasses go straight to the dialog.
  if (superclasses && !objectbase.MayAddNewSuperclasses(*cls)) return false;
  NewSubclassChoice choice;
  if (!dialogs->RunAddNewSubclass(&window, direction, choice)) return false;
  return superclasses ? objectbase.AddNewSuperclasses(cls, choice)
                      : objectbase.AddNewSubclasses(cls, choice);
}

bool RunAddExistingLinkedClassesCommand(Objectbase& objectbase, DocumentWindow& window,
                                        GraphNode* node, InheritanceDirection direction) {
  ClassOperationDialogs* dialogs = GetClassOperationDialogs(&objectbase);
  ModelClass* cls = ClassOfNode(node);
  if (!window.GetGraphLayout() || !dialogs || !cls) return false;
  std::vector<std::string> names;
  NewSubclassChoice choice;
  if (!dialogs->RunAddExistingSubclass(&window, direction, names, choice)) return false;
  return direction == InheritanceDirection::kSuperclasses
             ? objectbase.AddExistingSuperclasses(cls, names, choice)
             : objectbase.AddExistingSubclasses(cls, names, choice);
}

std::vector<Instance*> RunAddInstanceCommand(Objectbase& objectbase, DocumentWindow& window,
                                             GraphNode* node) {
  ClassOperationDialogs* dialogs = GetClassOperationDialogs(&objectbase);
  ModelClass* cls = ClassOfNode(node);
  // Unlike the commands above, cls has no null test of its own here: a node that is not a class
  // passes null to MayAddInstances, whose answer decides.
  if (!window.GetGraphLayout() || !dialogs || !Objectbase::MayAddInstances(cls)) return {};
  std::string names;
  if (!dialogs->RunAddInstance(&window, names)) return {};
  return objectbase.AddInstances(cls, names);
}

}  // namespace zuv

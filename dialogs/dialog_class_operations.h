#pragma once
// The dialogs the objectbase's class operations run (new classes, new and existing sub-
// and superclasses, clashing names on paste), as real dialogs over the window's widget.
// The objectbase's classOperations hook.
#include "objectbase/class_operation_dialogs.h"
#include "objectbase/objectbase_hooks.h"

namespace zuv {

class Objectbase;

class DialogClassOperations : public ClassOperationDialogs {
 public:
  bool RunAddNewClass(DocumentWindow* window, std::string& names) override;
  bool RunAddNewSubclass(DocumentWindow* window, InheritanceDirection direction,
                         NewSubclassChoice& choice) override;
  bool RunAddExistingSubclass(DocumentWindow* window, InheritanceDirection direction,
                              std::vector<std::string>& names, NewSubclassChoice& choice) override;
  DuplicateNameAnswer RunDuplicateClassNames(DocumentWindow* window, const std::string& oldName,
                                             std::string& newName) override;
  bool RunAddInstance(DocumentWindow* window, std::string& names) override;
};

// The objectbase whose window list holds the window; else the current objectbase.
Objectbase* ObjectbaseOfWindow(const DocumentWindow* window);

// Puts the program's one instance into the hooks.
void AddClassOperationDialogs(ObjectbaseHooks& hooks);

}  // namespace zuv

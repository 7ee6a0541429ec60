#pragma once
// The dialogs the objectbase's class operations run (new classes, new and existing sub-
// and superclasses, clashing names on paste), as real dialogs over the window's widget.
// The objectbase's classOperations hook.
#include "objectbase/class_operation_dialogs.h"
#include "objectbase/objectbase_hooks.h"

namespace zuv {

class MainApplication;
class Objectbase;

class DialogClassOperations : public ClassOperationDialogs {
 public:
  // app: whose objectbases hold the windows the dialogs run over.
  explicit DialogClassOperations(MainApplication& app) : app_(app) {}

  bool RunAddNewClass(DocumentWindow* window, std::string& names) override;
  bool RunAddNewSubclass(DocumentWindow* window, InheritanceDirection direction,
                         NewSubclassChoice& choice) override;
  bool RunAddExistingSubclass(DocumentWindow* window, InheritanceDirection direction,
                              std::vector<std::string>& names, NewSubclassChoice& choice) override;
  DuplicateNameAnswer RunDuplicateClassNames(DocumentWindow* window, const std::string& oldName,
                                             std::string& newName) override;
  bool RunAddInstance(DocumentWindow* window, std::string& names) override;

 private:
  MainApplication& app_;
};

// The objectbase of the application whose window list holds the window; else the
// current objectbase.
Objectbase* ObjectbaseOfWindow(MainApplication& app, const DocumentWindow* window);

// Puts the dialogs (their owner keeps them while the hooks are in use) into the hooks.
void AddClassOperationDialogs(ObjectbaseHooks& hooks, DialogClassOperations& dialogs);

}  // namespace zuv

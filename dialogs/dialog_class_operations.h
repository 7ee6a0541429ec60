#pragma once
// The dialogs the objectbase's class operations run (new classes, new and existing sub-
// and superclasses, clashing names on paste), as real dialogs over the window's widget.
// The program installs them at start.
#include "objectbase/class_operation_dialogs.h"

namespace zuv {

class Objectbase;

class DialogClassOperations : public ClassOperationDialogs {
 public:
  bool RunAddNewClass(DocumentWindow* window, std::string& names) override;
  bool RunAddNewSubclass(DocumentWindow* window, int32_t direction,
                         NewSubclassChoice& choice) override;
  bool RunAddExistingSubclass(DocumentWindow* window, int32_t direction,
                              std::vector<std::string>& names, NewSubclassChoice& choice) override;
  int32_t RunDuplicateClassNames(DocumentWindow* window, const std::string& oldName,
                                 std::string& newName) override;
};

// The objectbase whose window list holds the window; else the current objectbase.
Objectbase* ObjectbaseOfWindow(const DocumentWindow* window);

// Installs the one instance of the program (and uninstalls it).
void InstallClassOperationDialogs();
void UninstallClassOperationDialogs();

}  // namespace zuv

#pragma once
// The dialogs of the class commands: the window commands run them and hand what they
// gave to the objectbase's operations; a paste asks the duplicate names dialog itself.
// The GUI installs the implementation, tests install a scripted one. Without one
// installed every dialog counts as cancelled.
#include <cstdint>
#include <string>
#include <vector>

#include "objectbase/new_subclass_choice.h"

namespace zuv {

class DocumentWindow;
class Objectbase;

// The answers of the duplicate class names dialog; the values are its end codes.
enum class DuplicateNameAnswer : int32_t {
  kCancelled = 0,
  kRename = 2,      // this class under the typed name
  kMerge = 3,       // this class into the existing one
  kRenameAll = 50,  // every further clash renamed
  kMergeAll = 51,   // every further clash merged
};

class ClassOperationDialogs {
 public:
  virtual ~ClassOperationDialogs() = default;
  // "Add new class": true on OK, with the comma-separated names typed.
  virtual bool RunAddNewClass(DocumentWindow* window, std::string& names) = 0;
  // "Add new subclass" or "Add new superclass": true on OK.
  virtual bool RunAddNewSubclass(DocumentWindow* window, InheritanceDirection direction,
                                 NewSubclassChoice& choice) {
    (void)window;
    (void)direction;
    (void)choice;
    return false;
  }
  // "Add existing subclass" or superclass: true on OK, with the chosen class names and
  // the inheritance options (choice.names is not used).
  virtual bool RunAddExistingSubclass(DocumentWindow* window, InheritanceDirection direction,
                                      std::vector<std::string>& names, NewSubclassChoice& choice) {
    (void)window;
    (void)direction;
    (void)names;
    (void)choice;
    return false;
  }
  // "Add instance": true on OK, with the comma-separated names typed.
  virtual bool RunAddInstance(DocumentWindow* window, std::string& names) {
    (void)window;
    (void)names;
    return false;
  }
  // The duplicate class names dialog over the window: the old name and the proposed new
  // name (which the user may edit in place).
  virtual DuplicateNameAnswer RunDuplicateClassNames(DocumentWindow* window,
                                                     const std::string& oldName,
                                                     std::string& newName) = 0;
};

// The classOperations hook of the objectbase (those in use for none); a debug build ends
// when it is missing.
ClassOperationDialogs* GetClassOperationDialogs(const Objectbase* objectbase);

}  // namespace zuv

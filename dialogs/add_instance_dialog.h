#pragma once
// "Add instance": the names of the new instances of a class, typed as a comma-separated
// list. OK refuses a name that is no identifier (its own message; the other names
// stand) and a list without any name.
#include <string>

#include "dialogs/instance_dialog_layouts.h"

namespace zuv {

class DocumentWindow;

class AddInstanceDialog : public AddInstanceDialogLayout {
 public:
  explicit AddInstanceDialog(QWidget* parent);

  // After an OK run: the names that passed, joined by ", ".
  const std::string& GetNames() const { return names_; }

 private:
  void OnOk();

  std::string names_;
};

// Runs the dialog over the window; true on OK, with the names.
bool RunAddInstanceDialog(QWidget* parent, std::string& names);
bool RunAddInstanceDialog(DocumentWindow* window, std::string& names);

}  // namespace zuv

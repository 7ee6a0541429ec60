#pragma once
// The modal dialogs over the project's settings. Each is built over a parent with the
// objectbase, run once and deleted by its command; OK starts disabled and the first
// change enables it ("Editor options" aside). Texts for settings of a fixed width are
// refused at OK when longer, never cut.
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/project_option_dialog_layouts.h"

namespace zuv {

class Objectbase;

// Widths of the fixed settings, the terminating NUL counted.
inline constexpr size_t kObjectbaseNameWidth = 100;
inline constexpr size_t kMakeOptionWidth = 200;

// Resource texts of "Execute...".
inline constexpr int32_t kTextUnclosedQuote = 2044;
inline constexpr int32_t kTextEnterCommandLine = 2045;

// Runs a program given as an argument vector in a directory and shows its output (the
// application's external-command runner, or a test's).
using ExternalCommandRunner =
    std::function<void(std::vector<std::string> arguments, const std::string& directory)>;

// "Objectbase information...": the name, the description and the comment.
class ObjectbaseInformationDialog : public ObjectbaseInformationDialogLayout {
 public:
  ObjectbaseInformationDialog(QWidget* parent, Objectbase& objectbase);

 private:
  void OnOk();
  Objectbase* objectbase_;
};

// "Edit makefile options": the compiler, the linker and the file names of the makefile.
class MakefileOptionsDialog : public MakefileOptionsDialogLayout {
 public:
  MakefileOptionsDialog(QWidget* parent, Objectbase& objectbase);

 private:
  void OnOk();
  Objectbase* objectbase_;
};

// "Execute...": "~Execute" runs the command line in the directory and leaves the dialog
// open; only Cancel ends it (with 0).
class ExecuteDialog : public ExecuteDialogLayout {
 public:
  ExecuteDialog(QWidget* parent, std::string directory, ExternalCommandRunner run);

 private:
  void OnExecute();
  std::string directory_;
  ExternalCommandRunner run_;
};

// "Code generator options": the comment level and the three generator flags.
class CodeGeneratorOptionsDialog : public CodeGeneratorOptionsDialogLayout {
 public:
  CodeGeneratorOptionsDialog(QWidget* parent, Objectbase& objectbase);

 private:
  void OnOk();
  Objectbase* objectbase_;
};

// "Edit default comments": the six program-wide comments new items start with, edited
// in working copies one kind at a time; OK stores all six.
class EditDefaultCommentsDialog : public EditDefaultCommentsDialogLayout {
 public:
  EditDefaultCommentsDialog(QWidget* parent, Objectbase& objectbase);

  int CurrentKind() const { return current_; }

 private:
  void ShowKind(int index);
  void OnOk();
  Objectbase* objectbase_;
  std::array<std::string, 6> working_;
  int current_ = 0;
};

// "ObjectStore options": the six file names; "~Default" fills the names a new
// objectbase starts with, stored only by OK. The command marks the objectbase modified.
class ObjectStoreOptionsDialog : public ObjectStoreOptionsDialogLayout {
 public:
  ObjectStoreOptionsDialog(QWidget* parent, Objectbase& objectbase);

 private:
  void OnDefault();
  void OnOk();
  Objectbase* objectbase_;
};

// "Editor options": the built-in editor is the one there is; the external editor's
// controls are disabled and both buttons end the dialog with 0.
class EditorOptionsDialog : public EditorOptionsDialogLayout {
 public:
  EditorOptionsDialog(QWidget* parent, Objectbase& objectbase);
};

}  // namespace zuv

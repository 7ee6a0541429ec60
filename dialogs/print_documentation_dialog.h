#pragma once
// "Print documentation": chooses the sections, the style and the classes of an
// objectbase's documentation. It opens with the scope the issuing window suggests (its
// selected classes, else its view, else all classes) and writes the options only on OK;
// Cancel, Escape and the close box change nothing.
#include "dialogs/print_documentation_dialog_layout.h"
#include "print/print_hooks.h"

namespace zuv {

class DocumentWindow;
class Objectbase;
struct DocumentationOptions;

class PrintDocumentationDialog : public PrintDocumentationDialogLayout {
 public:
  // window: the window that issued the print command (null: none).
  PrintDocumentationDialog(QWidget* parent, DocumentWindow* window, Objectbase& objectbase,
                           DocumentationOptions& options);

  int Execute();
  Objectbase& GetObjectbase() const { return objectbase_; }

 private:
  void Fill();
  void OnOk();

  DocumentWindow* window_;
  Objectbase& objectbase_;
  DocumentationOptions& options_;
};

// Makes the dialog the one the documentation runs for its options.
void AddPrintDocumentationDialog(PrintHooks& print);

}  // namespace zuv

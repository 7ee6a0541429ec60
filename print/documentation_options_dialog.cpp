#include "print/documentation_options_dialog.h"

namespace zuv {

namespace {

DocumentationOptionsDialog& Installed() {
  static DocumentationOptionsDialog dialog;
  return dialog;
}

}  // namespace

void InstallDocumentationOptionsDialog(DocumentationOptionsDialog dialog) {
  Installed() = std::move(dialog);
}

bool HasDocumentationOptionsDialog() {
  return static_cast<bool>(Installed());
}

bool RunDocumentationOptionsDialog(DocumentWindow* window, Objectbase& objectbase,
                                   DocumentationOptions& options) {
  if (!Installed()) return false;
  return Installed()(window, objectbase, options);
}

}  // namespace zuv

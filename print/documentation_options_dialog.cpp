/*
 * Reaches the documentation options dialog through the print hooks, so callers can test for the
 * hook first and then run it; an empty hook answers false, like a cancelled dialog.
 */
#include "print/documentation_options_dialog.h"

#include "print/print_hooks.h"

namespace zuv {

bool HasDocumentationOptionsDialog() {
  return static_cast<bool>(GetPrintHooks().documentationOptions);
}

bool RunDocumentationOptionsDialog(DocumentWindow* window, Objectbase& objectbase,
                                   DocumentationOptions& options) {
  const DocumentationOptionsDialog& dialog =
      RequireHook(GetPrintHooks().documentationOptions, "documentationOptions");
  return dialog && dialog(window, objectbase, options);
}

}  // namespace zuv

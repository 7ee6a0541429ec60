#pragma once
// "Print documentation": the dialog that edits an objectbase's documentation options
// over the window that issued the print command. The GUI installs it; without it the
// options cannot be changed.
#include <functional>

namespace zuv {

class DocumentWindow;
class Objectbase;
struct DocumentationOptions;

// Runs the dialog modally; true when it ended with OK (only then are the options
// written).
using DocumentationOptionsDialog = std::function<bool(
    DocumentWindow* window, Objectbase& objectbase, DocumentationOptions& options)>;

void InstallDocumentationOptionsDialog(DocumentationOptionsDialog dialog);
bool HasDocumentationOptionsDialog();
// False without an installed dialog.
bool RunDocumentationOptionsDialog(DocumentWindow* window, Objectbase& objectbase,
                                   DocumentationOptions& options);

}  // namespace zuv

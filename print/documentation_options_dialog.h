#pragma once
// "Print documentation": the dialog that edits an objectbase's documentation options
// over the window that issued the print command (the documentationOptions hook).
#include <functional>

namespace zuv {

class DocumentWindow;
class Objectbase;
struct DocumentationOptions;

// Runs the dialog modally; true when it ended with OK (only then are the options
// written).
using DocumentationOptionsDialog = std::function<bool(
    DocumentWindow* window, Objectbase& objectbase, DocumentationOptions& options)>;

bool HasDocumentationOptionsDialog();
// False when the dialog was cancelled.
bool RunDocumentationOptionsDialog(DocumentWindow* window, Objectbase& objectbase,
                                   DocumentationOptions& options);

}  // namespace zuv

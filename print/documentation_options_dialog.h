#pragma once
// "Print documentation": the dialog that edits an objectbase's documentation options
// over the window that issued the print command (the documentationOptions hook, handed to
// the documentation document by its printing).
#include <functional>

namespace zuv {

class DocumentWindow;
class Objectbase;
struct DocumentationOptions;

// Runs the dialog modally; true when it ended with OK (only then are the options
// written), false when it was cancelled.
using DocumentationOptionsDialog = std::function<bool(
    DocumentWindow* window, Objectbase& objectbase, DocumentationOptions& options)>;

}  // namespace zuv

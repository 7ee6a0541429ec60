#pragma once
// The commands of the main window and the diagram windows that concern the whole
// objectbase: each runs one dialog and leaves the dialog to apply its result, opens the
// editor on the make files, looks a name up, or opens the editor of what a class tree
// shows. A dialog or editor that is not installed makes its command do nothing.
#include <cstdint>
#include <string>
#include <string_view>

#include "objectbase/objectbase_dialogs.h"

namespace zuv {

class DocumentWindow;
class GraphEdge;
class GraphNode;
class Objectbase;
class PlatformWindow;

// Resource texts of the commands.
inline constexpr int32_t kTextMakefileTitle = 1021;
inline constexpr int32_t kTextLinkFileTitle = 1578;
inline constexpr int32_t kTextNoDefinitionQuestion = 1580;
// The editor could not be set up.
inline constexpr const char* kEditorOpenError = "Error opening the editor!";

// Runs the modal dialog of the kind over the parent; true when it ended with OK (false
// when it is not installed).
bool RunObjectbaseDialog(Objectbase& objectbase, ObjectbaseDialogKind kind, PlatformWindow* parent);

// The modal dialog commands. Only these add something of their own to the dialog's OK:
// SelectView gives the window the chosen view, EditObjectStoreOptions marks the
// objectbase modified, QuerySlotListOptions answers whether it ended with OK.
void EditGlobalFileNames(Objectbase& objectbase, PlatformWindow* parent);
void EditContainerClasses(Objectbase& objectbase, PlatformWindow* parent);
void ShowInformation(Objectbase& objectbase, PlatformWindow* parent);
void EditViews(Objectbase& objectbase, PlatformWindow* parent);
void SelectView(Objectbase& objectbase, DocumentWindow& window, PlatformWindow* parent);
void EditSlotListOptions(Objectbase& objectbase, PlatformWindow* parent);
bool QuerySlotListOptions(Objectbase& objectbase, PlatformWindow* parent);
void EditObjectStoreOptions(Objectbase& objectbase, PlatformWindow* parent);
void EditDefaultComments(Objectbase& objectbase, PlatformWindow* parent);
void EditCodeGeneratorOptions(Objectbase& objectbase, PlatformWindow* parent);
void EditEditorOptions(Objectbase& objectbase, PlatformWindow* parent);
void EditDefaultInheritanceMode(Objectbase& objectbase, PlatformWindow* parent);
void Execute(Objectbase& objectbase, PlatformWindow* parent);
void EditAccess(Objectbase& objectbase, PlatformWindow* parent);
void EditMultipleClasses(Objectbase& objectbase, PlatformWindow* parent);
void EditMakefileOptions(Objectbase& objectbase, PlatformWindow* parent);

// What a look-up found.
enum class LookUpOutcome { kDone, kNoDefinition };
// Looks the name up through the query window (made minimized when it does not exist):
// one definition opens its editor, several are offered in the query-result dialog. For
// none it answers kNoDefinition: the command then asks kTextNoDefinitionQuestion (Yes/No
// over the application window) and on Yes calls ShowNameInQueryWindow.
LookUpOutcome LookUpName(Objectbase& objectbase, std::string_view name);
// The query window shown with the name in its field (when the objectbase still has one).
void ShowNameInQueryWindow(Objectbase& objectbase, std::string_view name);

// Opens the editor on the file in the objectbase's directory with the title and the
// default text; an error box over the parent when it could not be opened. True when it
// opened. A name that is a directory or cannot be read is not opened.
bool OpenObjectbaseFileEditor(Objectbase& objectbase, std::string_view fileName,
                              const std::string& title, const std::string& defaultText,
                              PlatformWindow* parent);
// The link file (the makefile name with the extension "lnk") and the makefile; neither
// needs to exist yet.
bool EditLinkFile(Objectbase& objectbase, PlatformWindow* parent);
bool EditMakefile(Objectbase& objectbase, PlatformWindow* parent);

// A double click on a class-tree edge: the editor of the inheritance link from the end
// class to the start class (nothing for an edge to an instance). On an instance node:
// the instance's editor.
void EditLink(Objectbase& objectbase, DocumentWindow& window, GraphEdge& edge);
void EditNodeInstance(Objectbase& objectbase, DocumentWindow& window, GraphNode& node);

}  // namespace zuv

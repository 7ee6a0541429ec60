/*
 * Carries out user commands on an objectbase by passing them to dialogs and windows supplied from
 * outside. Many commands go through one function that looks up a runner by dialog kind in the
 * objectbase's hooks; without a runner the command does nothing. Name look-up keeps one query
 * window in the window registry, creates it on first need and uses it again later. File commands
 * build a path from the objectbase's directory and the settings and open an editor on it. Edges
 * and nodes of a graph are traced back to their model objects, whose own edit windows are then
 * opened.
 */
#include "objectbase/objectbase_commands.h"

#include "foundation/file_helpers.h"
#include "foundation/graph.h"
#include "foundation/main_application.h"
#include "foundation/resource_text.h"
#include "model/inheritance_link.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "objectbase/document_state.h"
#include "objectbase/editor_window_opener.h"
#include "objectbase/objectbase_hooks.h"
#include "objectbase/objectbase_of.h"
#include "objectbase/objectbase_open_save.h"
#include "objectbase/stored_settings.h"
#include "objectbase/window_registry.h"
#include "platform/paths.h"
#include "platform/services.h"

namespace zuv {
namespace {

// Serves as parent for what LookUpName opens, since that function gets no parent from its caller.
PlatformWindow* ApplicationWindow(const Objectbase& ob) {
  return GetObjectbaseFrame(&ob).GetApplicationWindow();
}

}  // namespace

// False means either that no runner is registered for the kind or that the runner itself returned
// false; callers cannot tell the two apart.
bool RunObjectbaseDialog(Objectbase& ob, ObjectbaseDialogKind kind, PlatformWindow* parent) {
  const ModalDialogRunner* run = HooksOf(&ob).dialogs.Find(kind);
  return run && (*run)(ob, parent);
}

void EditGlobalFileNames(Objectbase& ob, PlatformWindow* parent) {
  RunObjectbaseDialog(ob, ObjectbaseDialogKind::kGlobalFilenames, parent);
}

void EditContainerClasses(Objectbase& ob, PlatformWindow* parent) {
  RunObjectbaseDialog(ob, ObjectbaseDialogKind::kContainerClasses, parent);
}

void ShowInformation(Objectbase& ob, PlatformWindow* parent) {
  RunObjectbaseDialog(ob, ObjectbaseDialogKind::kInformation, parent);
}

void EditViews(Objectbase& ob, PlatformWindow* parent) {
  RunObjectbaseDialog(ob, ObjectbaseDialogKind::kViews, parent);
}

// The window's view changes only if the runner returns true; chosen starts as null and is passed
// on as the runner left it.
void SelectView(Objectbase& ob, DocumentWindow& window, PlatformWindow* parent) {
  const SelectViewRunner& run = HooksOf(&ob).dialogs.selectView;
  if (!run) return;
  View* chosen = nullptr;
  if (run(ob, parent, chosen)) window.SetView(chosen);
}

void EditSlotListOptions(Objectbase& ob, PlatformWindow* parent) {
  RunObjectbaseDialog(ob, ObjectbaseDialogKind::kSlotListOptions, parent);
}

// Opens the same dialog as EditSlotListOptions but hands its result back, for callers that must
// know how it ended.
bool QuerySlotListOptions(Objectbase& ob, PlatformWindow* parent) {
  return RunObjectbaseDialog(ob, ObjectbaseDialogKind::kSlotListOptions, parent);
}

// The objectbase is marked as modified only when the dialog returns true, so a dialog that was
// cancelled or is not registered does not mark it.
void EditObjectStoreOptions(Objectbase& ob, PlatformWindow* parent) {
  if (RunObjectbaseDialog(ob, ObjectbaseDialogKind::kObjectStoreOptions, parent))
    ContextOf(ob).SetModified();
}

void EditDefaultComments(Objectbase& ob, PlatformWindow* parent) {
  RunObjectbaseDialog(ob, ObjectbaseDialogKind::kDefaultComments, parent);
}

void EditCodeGeneratorOptions(Objectbase& ob, PlatformWindow* parent) {
  RunObjectbaseDialog(ob, ObjectbaseDialogKind::kCodeGeneratorOptions, parent);
}

void EditEditorOptions(Objectbase& ob, PlatformWindow* parent) {
  RunObjectbaseDialog(ob, ObjectbaseDialogKind::kEditorOptions, parent);
}

void EditDefaultInheritanceMode(Objectbase& ob, PlatformWindow* parent) {
  RunObjectbaseDialog(ob, ObjectbaseDialogKind::kDefaultInheritanceMode, parent);
}

void Execute(Objectbase& ob, PlatformWindow* parent) {
  RunObjectbaseDialog(ob, ObjectbaseDialogKind::kExecute, parent);
}

void EditAccess(Objectbase& ob, PlatformWindow* parent) {
  RunObjectbaseDialog(ob, ObjectbaseDialogKind::kAccess, parent);
}

void EditMultipleClasses(Objectbase& ob, PlatformWindow* parent) {
  RunObjectbaseDialog(ob, ObjectbaseDialogKind::kMultipleClasses, parent);
}

void EditMakefileOptions(Objectbase& ob, PlatformWindow* parent) {
  RunObjectbaseDialog(ob, ObjectbaseDialogKind::kMakefileOptions, parent);
}

// kNoDefinition is returned only after a search without results. kDone also covers the case that
// no query window could be made, so it does not prove that something was found.
LookUpOutcome LookUpName(Objectbase& ob, std::string_view name) {
  const ObjectbaseDialogs& dialogs = HooksOf(&ob).dialogs;
  WindowRegistry& windows = WindowRegistryOf(ob);
  if (!windows.GetQueryWindow()) {
    if (!dialogs.queryWindow) return LookUpOutcome::kDone;
    windows.SetQueryWindow(dialogs.queryWindow(ob, false));
    // The registry is asked again after the window is stored, and a runner that produced none ends
    // the look-up here.
    if (!windows.GetQueryWindow()) return LookUpOutcome::kDone;
  }
  const std::string text(name);
  PlatformWindow* parent = ApplicationWindow(ob);
  QueryResults results;
  windows.GetQueryWindow()->Search(text, true, results);
  // A single result opens its editor at once; several go to the result dialog, if one is
  // registered, for the user to choose from.
  if (results.size() == 1) {
    results.front()->Edit(parent);
  } else if (results.size() > 1) {
    if (dialogs.queryResult) dialogs.queryResult(parent, results);
  } else {
    return LookUpOutcome::kNoDefinition;
  }
  return LookUpOutcome::kDone;
}

// Unlike LookUpName, this makes no query window: if none is open, nothing happens.
void ShowNameInQueryWindow(Objectbase& ob, std::string_view name) {
  // The question before may have closed the objectbase's windows; the field says.
  if (QueryWindowView* window = WindowRegistryOf(ob).GetQueryWindow()) {
    window->ShowRestoreRaise();
    window->SetQueryText(std::string(name));
  }
}

bool OpenObjectbaseFileEditor(Objectbase& ob, std::string_view fileName, const std::string& title,
                              const std::string& defaultText, PlatformWindow* parent) {
  const std::string path = JoinPath(DocumentOf(ob).GetDirectory().View(), fileName);
  const std::string used = ResolveFileName(path);
  EditorWindowOpener* opener = RequireHook(HooksOf(&ob).editorWindows, "editorWindows");
  // A missing file is no error (the editor starts with the default text); a directory
  // or a file that cannot be read is.
  const bool unreadable = PathExists(used) && (!IsRegularFile(used) || !FileExists(used));
  // The order matters: the opener is tested for null before it is used, and opening comes last, so
  // it is not tried on an unreadable path. All three failures show the same error.
  if (!opener || unreadable || !opener->OpenEditorWindow(used, title, defaultText)) {
    ContextOf(ob).WindowServices().ShowError(kEditorOpenError, 0, parent);
    return false;
  }
  return true;
}

bool EditLinkFile(Objectbase& ob, PlatformWindow* parent) {
  // The link file shares the makefile's name apart from the extension: app.mak leads to app.lnk.
  return OpenObjectbaseFileEditor(ob, ReplaceExtension(SettingsOf(ob).makefile.View(), "lnk"),
                                  LoadResourceString(kTextLinkFileTitle), "", parent);
}

bool EditMakefile(Objectbase& ob, PlatformWindow* parent) {
  return OpenObjectbaseFileEditor(ob, SettingsOf(ob).makefile.View(),
                                  LoadResourceString(kTextMakefileTitle), "", parent);
}

// An edge runs from superclass to subclass. The matching link is searched among the subclass's
// superclass links by comparing class pointers; if none matches, no window opens.
void EditLink(Objectbase& ob, DocumentWindow& window, GraphEdge& edge) {
  (void)ob;
  GraphNode* from = edge.From();
  GraphNode* to = edge.To();
  if (!from || !to) return;
  auto* superclass = dynamic_cast<ModelClass*>(from->Object());
  auto* subclass = dynamic_cast<ModelClass*>(to->Object());
  if (!superclass || !subclass) return;  // an edge to an instance
  for (InheritanceLink* link : subclass->SuperclassLinks()) {
    if (link->GetClass() == superclass) {
      // The subclass is the context: the link is one of its superclass links.
      link->GetEditWindow(window.GetPlatformWindow(), subclass);
      return;
    }
  }
}

void EditNodeInstance(Objectbase& ob, DocumentWindow& window, GraphNode& node) {
  (void)ob;
  // For a node that holds a class or nothing, the cast gives null and the command has no effect.
  if (auto* instance = dynamic_cast<Instance*>(node.Object())) {
    instance->GetEditWindow(window.GetPlatformWindow());
  }
}

}  // namespace zuv

#pragma once
// The dialogs and windows that the objectbase commands run or keep, as the core sees
// them: part of the objectbase hooks. An entry left empty is a command not offered (the
// frame shows it disabled).
//
// A modal entry builds its dialog over the parent with the objectbase, runs it and
// deletes it; the dialog applies its own changes on OK. It answers whether the dialog
// ended with OK.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "objectbase/document_window.h"
#include "objectbase/import_progress_view.h"

namespace zuv {

class Module;
class Objectbase;
class PlatformWindow;
class View;

// The modal dialogs of the objectbase commands, by their resource ids.
enum class ObjectbaseDialogKind : uint16_t {
  kGlobalFilenames = 288,         // "Edit global filenames"
  kContainerClasses = 276,        // "Edit container classes"
  kInformation = 290,             // "Objectbase information..."
  kViews = 317,                   // "Edit views"
  kSlotListOptions = 263,         // "Edit slotlist options"
  kObjectStoreOptions = 306,      // "ObjectStore options"
  kDefaultComments = 305,         // "Edit default comments"
  kCodeGeneratorOptions = 304,    // "Code generator options"
  kEditorOptions = 264,           // "Editor options"
  kDefaultInheritanceMode = 300,  // "Default inheritance mode"
  kExecute = 289,                 // "Execute..."
  kAccess = 303,                  // "Edit access"
  kMultipleClasses = 262,         // "Edit multiple classes"
  kMakefileOptions = 292,         // "Edit makefile options"
  kImportSource = 312,            // "Import source...": sets the import-as-library flag
};

// Every kind, for whoever installs or stands in for them all; a new kind goes here too, and
// the test of the program's wiring then asks for its runner.
inline constexpr ObjectbaseDialogKind kObjectbaseDialogKinds[] = {
    ObjectbaseDialogKind::kGlobalFilenames, ObjectbaseDialogKind::kContainerClasses,
    ObjectbaseDialogKind::kInformation,     ObjectbaseDialogKind::kViews,
    ObjectbaseDialogKind::kSlotListOptions, ObjectbaseDialogKind::kObjectStoreOptions,
    ObjectbaseDialogKind::kDefaultComments, ObjectbaseDialogKind::kCodeGeneratorOptions,
    ObjectbaseDialogKind::kEditorOptions,   ObjectbaseDialogKind::kDefaultInheritanceMode,
    ObjectbaseDialogKind::kExecute,         ObjectbaseDialogKind::kAccess,
    ObjectbaseDialogKind::kMultipleClasses, ObjectbaseDialogKind::kMakefileOptions,
    ObjectbaseDialogKind::kImportSource,
};

using ModalDialogRunner = std::function<bool(Objectbase& objectbase, PlatformWindow* parent)>;
// "Select view" (316): on OK, chosen is the view picked (null: no view).
using SelectViewRunner =
    std::function<bool(Objectbase& objectbase, PlatformWindow* parent, View*& chosen)>;
// "Select files to import" (7890): on OK, chosen holds the paths picked. modules, when
// given, are the modules whose files the dialog offers first.
using SelectImportFilesRunner =
    std::function<bool(Objectbase& objectbase, PlatformWindow* parent,
                       const std::vector<Module*>* modules, std::vector<std::string>& chosen)>;

using ImportProgressFactory = std::function<std::unique_ptr<ImportProgressView>(
    Objectbase& objectbase, PlatformWindow* parent)>;

// The modeless "Edit modules" (293) and "Edit datatypes" (257) windows. The objectbase
// keeps each from first use; the window calls the objectbase's Forget operation when it
// goes.
class ObjectbaseListWindow {
 public:
  virtual ~ObjectbaseListWindow() = default;
  // Shows the window and brings it to the top.
  virtual void Show() = 0;
  // Refills its list from the objectbase.
  virtual void Refill() = 0;
};
using ListWindowFactory = std::function<std::unique_ptr<ObjectbaseListWindow>(
    Objectbase& objectbase, PlatformWindow* parent)>;

// The quick-reference window: a document window of the objectbase (it adds itself to the
// window list when made, hidden).
class QuickRefWindowView : public DocumentWindow {
 public:
  // Shows the window and brings it to the top.
  virtual void ShowAndRaise() = 0;
};
using QuickRefWindowFactory = std::function<QuickRefWindowView*(Objectbase& objectbase)>;

// One definition that the query window found; its editor opens over a parent.
class QueryResult {
 public:
  virtual ~QueryResult() = default;
  virtual std::string GetText() const = 0;
  // The bitmap id of its row's picture; 0 for none.
  virtual int32_t GetIconId() const { return 0; }
  virtual void Edit(PlatformWindow* parent) = 0;
};
using QueryResults = std::vector<std::unique_ptr<QueryResult>>;

// The query window: a document window of the objectbase that closing only hides.
class QueryWindowView : public DocumentWindow {
 public:
  // Appends the definitions of the name to results; true when one was found.
  virtual bool Search(const std::string& name, bool exact, QueryResults& results) = 0;
  // Puts the name into the query field.
  virtual void SetQueryText(const std::string& name) = 0;
  // Shows the window, restores it when minimized and brings it to the top.
  virtual void ShowRestoreRaise() = 0;
};
// Builds the query window (shown when show is set, else minimized).
using QueryWindowFactory = std::function<QueryWindowView*(Objectbase& objectbase, bool show)>;
// "Query result" (8844): lets the user pick one of several definitions, whose editor it
// opens over the parent.
using QueryResultRunner = std::function<void(PlatformWindow* parent, QueryResults& results)>;

struct ObjectbaseDialogs {
  std::map<ObjectbaseDialogKind, ModalDialogRunner> modal;
  SelectViewRunner selectView;
  SelectImportFilesRunner selectImportFiles;
  ImportProgressFactory importProgress;
  ListWindowFactory modulesWindow;
  ListWindowFactory datatypesWindow;
  QuickRefWindowFactory quickRefWindow;
  QueryWindowFactory queryWindow;
  QueryResultRunner queryResult;

  // The modal entry of a kind, or null when it is not installed.
  const ModalDialogRunner* Find(ObjectbaseDialogKind kind) const;
  bool Has(ObjectbaseDialogKind kind) const { return Find(kind) != nullptr; }
};

// The entries of the objectbase's hooks (those in use for none).
const ObjectbaseDialogs& GetObjectbaseDialogs(const Objectbase* ob);

}  // namespace zuv

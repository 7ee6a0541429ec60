#pragma once
// What the layers above do for an objectbase: the frame, the editor, the importer and
// the GUI's import and find windows. The application object hands them over in one
// structure and hands them to each objectbase it makes (Objectbase::Hooks).
#include <functional>
#include <memory>
#include <string>

#include "objectbase/objectbase_dialogs.h"
#include "platform/hooks.h"

namespace zuv {

class EditorWindowOpener;
class FindReplaceUi;
class ClassOperationDialogs;
class KeywordMatcher;
class ImportFromObjectbaseDialog;
class MainApplication;
struct MethodDeclaration;
struct ModelHooks;
class Objectbase;
class ObjectbaseFrame;
class Services;
class Slot;
class SourceFileImporter;

struct ObjectbaseHooks {
  // File dialog, recent files, window layout (a do-nothing frame when missing: the
  // objectbase then works without a main window).
  ObjectbaseFrame* frame = nullptr;
  // Opens the built-in editor on a file (the makefile, link and template commands).
  EditorWindowOpener* editorWindows = nullptr;
  // "Import from ObjectBase": the dialog that chooses what to take.
  std::function<std::unique_ptr<ImportFromObjectbaseDialog>()> importFromObjectbaseDialog;
  // The C++ importer: a file the user chose, an include, a project's entries.
  SourceFileImporter* sourceFileImporter = nullptr;
  // Reads one C++ file into the module of its name.
  std::function<void(Objectbase&, const std::string& path, bool isExplicit)> sourceFileImport;
  // Enters an imported member function into its class.
  std::function<Slot*(Objectbase&, const MethodDeclaration&)> methodUpdate;
  // The Find/Replace windows.
  FindReplaceUi* findReplaceUi = nullptr;
  // The dialogs of the class operations (new classes, sub- and superclasses, paste).
  ClassOperationDialogs* classOperations = nullptr;
  // The dialogs and kept windows of the objectbase commands; an entry left empty is a
  // command not offered.
  ObjectbaseDialogs dialogs;
};

// The objectbase's hooks, or those in use where there is none (a command run without one).
const ObjectbaseHooks& HooksOf(const Objectbase* ob);

// What an objectbase is handed when it is made: its own hooks, the model's and the window
// system's services. One left null is taken from those a test or tool put in use.
struct ObjectbaseWiring {
  const ObjectbaseHooks* objectbase = nullptr;
  const ModelHooks* model = nullptr;
  Services* services = nullptr;
  // The user's keyword spellings the importer reads by; none: a token stands for itself.
  const KeywordMatcher* keywords = nullptr;
  // The application the objectbase is open in: its ini files, its current user, its busy
  // state and its list of open objectbases, which the objectbase leaves when it goes.
  // None (a tool or a test without one): the empty ini files and the built-in user.
  MainApplication* application = nullptr;
};

}  // namespace zuv

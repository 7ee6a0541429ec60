#pragma once
// The source import commands: the files are chosen, the import options asked, and the
// importer runs over a queue of files (which an import may extend) with the import
// progress window showing them and the windows' repainting off.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "objectbase/objectbase_questions.h"

namespace zuv {

class Module;
class Objectbase;
class PlatformWindow;

// "Select files to import" (for the modules, when given), then ImportChosenFiles with
// the wait pointer shown. True when files were imported.
bool ImportSourceFiles(Objectbase& objectbase, PlatformWindow* parent,
                       const std::vector<Module*>* modules = nullptr,
                       ObjectbaseQuestions& questions = NoUserAnswers());
// Imports the chosen paths after "Import source..." ended with OK (false when it did
// not): the include path becomes its own directories followed by the chosen files'
// directories, each once and each followed by ";". The last chosen file is imported
// first.
bool ImportChosenFiles(Objectbase& objectbase, const std::vector<std::string>& chosen,
                       PlatformWindow* parent, ObjectbaseQuestions& questions = NoUserAnswers());

// What "Import source..." chooses.
struct SourceImportChoices {
  int32_t mode = 625;       // kImportAll, kImportExecuteInclude or kImportSelectedOnly
  std::string includePath;  // ";"-separated
  bool importAsLibrary = false;
  bool assignComments = false;
};
// The import itself, with the choices made: they are stored in the import state, the
// chosen files are queued and imported under the busy guard with the progress window
// shown, and the modules left empty are removed (asking the answers first).
void ImportFiles(Objectbase& objectbase, const std::vector<std::string>& chosen,
                 const SourceImportChoices& choices, PlatformWindow* parent,
                 ObjectbaseQuestions& questions = NoUserAnswers());
// The same for a directory and a text of file names separated by blanks (several blanks
// in a row count as one): the directory becomes the core's current directory and the
// include path stays as it is. A text without a blank is imported as one name.
bool RunImportDialogs(Objectbase& objectbase, std::string_view directory, std::string_view fileList,
                      ObjectbaseQuestions& questions = NoUserAnswers());

}  // namespace zuv

#pragma once
// After an objectbase file has been loaded: the modules whose file on disk is newer
// than when the generator last wrote it are offered for import.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace zuv {

class Module;
class ModuleLists;
class ObjectbaseQuestions;
class PlatformWindow;

// The modules, in list order, whose file on disk (paths relative to the objectbase's
// directory) is newer than the time stored at their last generation. Times are 64-bit;
// a missing file is never newer.
std::vector<Module*> CollectChangedModules(const ModuleLists& lists, std::string_view directory);

// Imports the files of the given modules (the "Select files to import" dialog and the
// import itself).
using ImportModuleFiles = std::function<void(PlatformWindow* parent, std::vector<Module*>&)>;

// The check: nothing when warnings is off or a check is already running; otherwise,
// when modules changed, a Yes/No question (resource text 1421) over the main window put
// to the answers, and on Yes the import. The question begins with title and ": " when a
// title is given (the objectbase's name as its windows show it). Answers whether it
// asked.
bool CheckChangedModules(const ModuleLists& lists, std::string_view directory, bool warnings,
                         PlatformWindow* mainWindow, const ImportModuleFiles& importFiles,
                         ObjectbaseQuestions& questions, std::string_view title = {});

}  // namespace zuv

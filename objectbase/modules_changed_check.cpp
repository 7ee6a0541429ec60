#include "objectbase/modules_changed_check.h"

#include <algorithm>
#include <limits>

#include "foundation/main_application.h"
#include "foundation/resource_text.h"
#include "model/modules/module.h"
#include "model/modules/module_lists.h"
#include "platform/file_handle.h"
#include "platform/file_time_reader.h"
#include "platform/paths.h"
#include "platform/services.h"

namespace zuv {
namespace {

constexpr int32_t kTextModulesChanged = 1421;

// Keeps the check from running inside itself (the import may load again).
bool checkRunning = false;

}  // namespace

std::vector<Module*> CollectChangedModules(const ModuleLists& lists, std::string_view directory) {
  std::vector<Module*> changed;
  // The modules' files mostly lie in one or two directories.
  FileTimeReader times;
  for (Module* module : lists.Modules()) {
    if (module->GetFileName().IsEmpty()) continue;
    const int64_t onDisk = times.Get(ResolvePath(module->GetFullPath().View(), directory));
    if (onDisk <= 0) continue;
    // The stored time has 32 bits; a later time on disk is compared as the most it holds.
    const int64_t stored = module->GetFileTime();
    const int64_t comparable = std::min<int64_t>(onDisk, std::numeric_limits<int32_t>::max());
    if (stored < comparable) changed.push_back(module);
  }
  return changed;
}

bool CheckChangedModules(const ModuleLists& lists, std::string_view directory, bool warnings,
                         PlatformWindow* mainWindow, const ImportModuleFiles& importFiles) {
  if (checkRunning || !warnings) return false;
  checkRunning = true;
  struct Reset {
    ~Reset() { checkRunning = false; }
  } reset;
  std::vector<Module*> changed = CollectChangedModules(lists, directory);
  if (changed.empty()) return false;
  const Answer answer =
      CurrentServices().AskYesNo(LoadResourceString(kTextModulesChanged), 0, mainWindow);
  if (answer == Answer::Yes && importFiles) importFiles(mainWindow, changed);
  return true;
}

}  // namespace zuv

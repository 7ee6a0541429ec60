#include "objectbase/modules_changed_check.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/resource_text.h"
#include "model/modules/module.h"
#include "model/modules/module_lists.h"
#include "objectbase/objectbase_questions.h"
#include "platform/file_handle.h"
#include "platform/file_time_reader.h"
#include "platform/paths.h"
#include "platform/services.h"

namespace zuv {
namespace {

constexpr int32_t kTextModulesChanged = 1421;

// Keeps the check from running inside itself (the import may load again).
bool checkRunning = false;

// The modules' paths resolved against the objectbase's directory, each directory part
// resolved once: a path whose last element is a plain name resolves to its directory
// part's resolution followed by that name, whatever the name.
class ModulePathResolver {
 public:
  explicit ModulePathResolver(std::string_view directory) : directory_(directory) {}

  // Into out, which it replaces.
  void Resolve(std::string_view path, std::string& out) {
    size_t leafStart = path.size();
    while (leafStart > 0 && path[leafStart - 1] != '/') --leafStart;
    const std::string_view leaf = path.substr(leafStart);
    if (leaf.empty() || leaf == "." || leaf == "..") {
      out = ResolvePath(path, directory_);
      return;
    }
    const std::string& resolved = Folder(path.substr(0, leafStart));
    if (resolved.empty()) {
      out = ResolvePath(path, directory_);
      return;
    }
    out.assign(resolved);
    out.append(leaf);
  }

  // What a directory part (its separator included) resolves to, ending in "/"; empty when
  // a path of it is resolved whole. Valid until the next call.
  const std::string& Folder(std::string_view stored) {
    const std::string* resolved = nullptr;
    for (const Resolved& seen : seen_) {
      if (seen.stored == stored) {
        resolved = &seen.resolved;
        break;
      }
    }
    if (!resolved) {
      if (seen_.size() >= kKept) seen_.erase(seen_.begin());
      // Resolved with a stand-in name, which is then cut off again.
      std::string probe = ResolvePath(std::string(stored) + std::string(kStandIn), directory_);
      const size_t keep = probe.size() - std::min(probe.size(), kStandIn.size());
      const bool cuts = keep > 0 && probe[keep - 1] == '/' && probe.substr(keep) == kStandIn;
      probe.resize(cuts ? keep : 0);
      seen_.push_back({std::string(stored), std::move(probe)});
      resolved = &seen_.back().resolved;
    }
    return *resolved;
  }

 private:
  static constexpr std::string_view kStandIn = "x";
  static constexpr size_t kKept = 8;
  struct Resolved {
    std::string stored;    // the directory part as the path gives it, its separator included
    std::string resolved;  // ending in "/"; empty when the stand-in did not come out last
  };
  std::string directory_;
  std::vector<Resolved> seen_;
};

}  // namespace

std::vector<Module*> CollectChangedModules(const ModuleLists& lists, std::string_view directory) {
  std::vector<Module*> changed;
  // The modules' files mostly lie in one or two directories.
  FileTimeReader times;
  ModulePathResolver paths(directory);
  // Both paths are built in buffers kept from one module to the next.
  std::string fullPath;
  std::string resolved;
  // A file name without separators lies in the folder of every header module, or of
  // every source module: each is resolved once and no path is built. In POET mode the
  // extension hangs on the module's classes, so each path is built whole.
  const ModuleHost* host = lists.GetHost();
  const bool sharedFolders = !host || !host->IsPoetMode();
  struct Folder {
    bool known = false;
    std::string resolved;  // empty: the paths in it are resolved whole
  } folders[2];
  for (Module* module : lists.Modules()) {
    const std::string_view fileName = module->GetFileName().View();
    if (fileName.empty()) continue;
    std::optional<int64_t> onDisk;
    if (sharedFolders && module->GetLists() == &lists) {
      Folder& folder = folders[module->IsHeader() ? 1 : 0];
      if (!folder.known) {
        module->GetPathFolder(fullPath);
        folder.resolved = paths.Folder(fullPath);
        folder.known = true;
      }
      // Answers only for a file name that is a path element of its own.
      if (!folder.resolved.empty()) onDisk = times.GetInFolder(folder.resolved, fileName);
    }
    if (!onDisk) {
      module->GetFullPath(fullPath);
      paths.Resolve(fullPath, resolved);
      onDisk = times.Get(resolved);
    }
    if (*onDisk <= 0) continue;
    // The stored time has 32 bits; a later time on disk is compared as the most it holds.
    const int64_t stored = module->GetFileTime();
    const int64_t comparable = std::min<int64_t>(*onDisk, std::numeric_limits<int32_t>::max());
    if (stored < comparable) changed.push_back(module);
  }
  return changed;
}

bool CheckChangedModules(const ModuleLists& lists, std::string_view directory, bool warnings,
                         PlatformWindow* mainWindow, const ImportModuleFiles& importFiles,
                         ObjectbaseQuestions& questions, std::string_view title) {
  if (checkRunning || !warnings) return false;
  checkRunning = true;
  struct Reset {
    ~Reset() { checkRunning = false; }
  } reset;
  std::vector<Module*> changed = CollectChangedModules(lists, directory);
  if (changed.empty()) return false;
  Question question;
  question.text = LoadResourceString(kTextModulesChanged);
  if (!title.empty()) question.text = std::string(title) + ": " + question.text;
  question.parent = mainWindow;
  const Answer answer = questions.Decide(question);
  if (answer == Answer::Yes && importFiles) importFiles(mainWindow, changed);
  return true;
}

}  // namespace zuv

/*
 * Redirects what a source holds for a named module into another module and settles the final names
 * at the end. Divert records a name once, in redirects_ and, in order of arrival, in diverted_.
 * Finish walks diverted_, renames each module, builds one message line for it and empties both.
 */
#include "objectbase/module_diversion.h"

#include "model/modules/module.h"

namespace zuv {

void ModuleDiversion::Divert(std::string_view name, Module* own) {
  if (!own || IsDiverted(name)) return;
  redirects_.emplace(std::string(name), own);
  diverted_.emplace_back(own, std::string(name));
}

std::vector<std::string> ModuleDiversion::Finish(std::string_view source) {
  Stop();
  std::vector<std::string> told;
  for (const auto& [module, oldName] : diverted_) {
    // Emptied first so that the name the module holds now does not count as taken.
    module->SetName("");
    module->SetName(lists_.MakeUniqueModuleName(oldName).View());
    // Nor may it write the other module's file.
    const std::string fileName = module->GetFileName().Str();
    if (!fileName.empty() && lists_.IsFileNameTaken(fileName, module)) {
      const size_t dot = fileName.rfind('.');
      const std::string stem = fileName.substr(0, dot);
      const std::string extension = dot == std::string::npos ? "" : fileName.substr(dot);
      std::string candidate;
      // With shapes.h and shapes_1.h taken, this settles on shapes_2.h; without a dot the number
      // ends the name.
      for (int32_t n = 1;; ++n) {
        candidate = stem + "_" + std::to_string(n) + extension;
        if (!lists_.IsFileNameTaken(candidate, module)) break;
      }
      module->SetFileName(candidate);
    }
    std::string line = "Module \"" + oldName +
                       "\" belongs to a group whose objects you may not change: what " +
                       std::string(source) + " holds for it went into the new module \"" +
                       module->GetName().Str() + "\"";
    if (!module->GetFileName().IsEmpty()) line += " (" + module->GetFileName().Str() + ")";
    told.push_back(line + ".");
  }
  diverted_.clear();
  redirects_.clear();
  return told;
}

}  // namespace zuv

#pragma once
// The modules an objectbase drops when it is saved, loaded, imported into or generated:
// those with nothing to generate (no elements, or only the default module's), neither
// library nor default modules, that the current user may change.
// Objectbase::RemoveEmptyModules deletes them; when the Warnings option is on it first
// puts the question (Yes/No/Cancel) to the caller's answers. The generation driver calls
// the same operation.
#include <cstdint>
#include <vector>

namespace zuv {

class Module;
class ModuleLists;

// The question whether to delete them, and its help id.
inline constexpr int32_t kTextDeleteEmptyModules = 1575;
inline constexpr int32_t kHelpDeleteEmptyModules = 9000;

// The empty modules of the lists, in module-list order. When mayEmptyOthers is given, it
// tells whether deleting them can take elements out of other modules (include elements
// elsewhere name one of them, or an element of theirs stands for a model object): only
// then can another module be empty after them.
std::vector<Module*> CollectEmptyModules(const ModuleLists& lists, bool* mayEmptyOthers = nullptr);

}  // namespace zuv

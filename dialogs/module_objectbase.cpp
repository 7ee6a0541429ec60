/*
 * Follows one chain from the module lists to their host, and from the host's model context to the
 * objectbase; a missing link ends it with null or without action.
 */
#include "dialogs/module_objectbase.h"

#include "model/modules/module.h"
#include "model/modules/module_lists.h"
#include "objectbase/objectbase_of.h"

namespace zuv {

Objectbase* ObjectbaseOfLists(const ModuleLists* lists) {
  ModuleHost* host = lists ? lists->GetHost() : nullptr;
  return host ? ObjectbaseOfContext(host->GetModelContext()) : nullptr;
}

Objectbase* ObjectbaseOfModule(const Module& module) {
  return ObjectbaseOfLists(module.GetLists());
}

Objectbase* ObjectbaseOfElement(const ModuleElement& element) {
  return ObjectbaseOfLists(element.GetLists());
}

void SetModuleObjectbaseModified(const Module* module) {
  ModuleHost* host = module && module->GetLists() ? module->GetLists()->GetHost() : nullptr;
  // The host takes the flag itself, so no objectbase is looked up.
  if (host) host->SetModified();
}

}  // namespace zuv

/*
 * Gathers what the writers read from the objectbase: a module leads to its model context through
 * its module lists, and the context leads to modes and stored settings. A null context yields the
 * defaults.
 */
#include "generator/generator_options.h"

#include "model/model_context.h"
#include "model/modules/module.h"
#include "model/modules/module_lists.h"
#include "objectbase/objectbase_of.h"
#include "objectbase/stored_settings.h"

namespace zuv {

ModelContext* ContextOf(const Module* module) {
  if (!module || !module->GetLists() || !module->GetLists()->GetHost()) return nullptr;
  return module->GetLists()->GetHost()->GetModelContext();
}

const StoredSettings* SettingsOf(ModelContext* context) {
  return StoredSettingsOf(context);
}

GeneratorOptions OptionsOf(ModelContext* context) {
  GeneratorOptions options;
  if (!context) return options;
  options.poet = context->IsPoetMode();
  options.objectStore = context->IsObjectStoreMode();
  options.mfc = context->GetMfcSupport();
  options.owl = context->GetOwlSupport();
  // A context without stored settings still reports the four modes above; only the three options
  // read here then stay false.
  if (const StoredSettings* settings = SettingsOf(context)) {
    options.smartIncludes = settings->generateIfdefBeforeInclude.IsSet();
    options.includeForReferences = settings->generateIncludeForReferences.IsSet();
    options.objectStoreGeneration = settings->generateObjectStoreFiles.IsSet();
  }
  return options;
}

}  // namespace zuv

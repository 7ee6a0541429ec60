#include "generator/generator_options.h"

#include "model/model_context.h"
#include "model/modules/module.h"
#include "model/modules/module_lists.h"
#include "objectbase/objectbase.h"

namespace zuv {

ModelContext* ContextOf(const Module* module) {
  if (!module || !module->GetLists() || !module->GetLists()->GetHost()) return nullptr;
  return module->GetLists()->GetHost()->GetModelContext();
}

Objectbase* SettingsOf(ModelContext* context) {
  return dynamic_cast<Objectbase*>(context);
}

GeneratorOptions OptionsOf(ModelContext* context) {
  GeneratorOptions options;
  if (!context) return options;
  options.poet = context->IsPoetMode();
  options.objectStore = context->IsObjectStoreMode();
  options.mfc = context->GetMfcSupport();
  options.owl = context->GetOwlSupport();
  if (Objectbase* settings = SettingsOf(context)) {
    options.smartIncludes = settings->Settings().generateIfdefBeforeInclude.IsSet();
    options.includeForReferences = settings->Settings().generateIncludeForReferences.IsSet();
    options.objectStoreGeneration = settings->Settings().generateObjectStoreFiles.IsSet();
  }
  return options;
}

}  // namespace zuv

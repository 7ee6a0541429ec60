#pragma once
// What the writers read of the objectbase a model object or a module belongs to. Every
// answer has a neutral default for a model without an objectbase.
#include <string_view>

#include "foundation/char_string.h"
#include "model/modules/pre_processor_definitions.h"

namespace zuv {

class ModelContext;
class Module;
struct StoredSettings;

// The objectbase of a module (through its module lists), or null.
ModelContext* ContextOf(const Module* module);
// The objectbase's settings layer, or null for another model context.
const StoredSettings* SettingsOf(ModelContext* context);

struct GeneratorOptions {
  bool poet = false;
  bool objectStore = false;
  bool mfc = false;
  bool owl = false;
  bool smartIncludes = false;          // "generate #ifdef before #include"
  bool includeForReferences = false;   // "generate #include for references"
  bool objectStoreGeneration = false;  // write the ObjectStore support files
};
GeneratorOptions OptionsOf(ModelContext* context);

// The current spelling of a keyword role.
inline const char* Spelling(PreProcessorRole role) {
  return GetPreProcessorDefinitions().GetSpelling(role);
}

}  // namespace zuv

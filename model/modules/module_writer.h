#pragma once
// The module file writer as the modules see it. The writers lie in the generator, above
// the modules; the generator installs its writer at start-up (tests install it too), and
// Module::Generate and ModuleElement::Write reach it through this interface.
#include "foundation/char_string.h"

namespace zuv {

class ModelContext;
class Module;
class ModuleElement;

class ModuleWriter {
 public:
  virtual ~ModuleWriter() = default;
  // Appends the element's text; false when the element cannot be written.
  virtual bool WriteElement(ModuleElement& element, CharString& out) = 0;
  // Writes the module's file; false stops the whole command.
  virtual bool GenerateModule(Module& module, bool updateMode) = 0;
};

// The moduleWriter hook of the context; a debug build ends when it is missing.
ModuleWriter* GetModuleWriter(const ModelContext* context);

}  // namespace zuv

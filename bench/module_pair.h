#pragma once
// A header module and a source module that includes it, as the benchmarks' models have them.
#include <string>

#include "model/modules/module.h"
#include "model/modules/module_element.h"

namespace zuv {

struct ModulePair {
  Module* header = nullptr;
  Module* source = nullptr;
};

// "stem header" (stem.h) and "stem source" (stem.cpp), made from the default module.
inline ModulePair MakeModulePair(Module& defaults, const std::string& stem) {
  ModulePair pair;
  pair.header = Module::ConstructFromTemplate(defaults, stem + " header");
  pair.header->SetHeader(true);
  pair.header->SetFileName(stem + ".h");
  pair.source = Module::ConstructFromTemplate(defaults, stem + " source");
  pair.source->SetFileName(stem + ".cpp");
  (new IncludeModuleElement(pair.source))->SetModule(pair.header);
  return pair;
}

}  // namespace zuv

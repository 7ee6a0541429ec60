#pragma once
// The section switches of an objectbase's printed documentation. Kept in memory only:
// every objectbase starts from these defaults.
#include <cstdint>

namespace zuv {

struct DocumentationOptions {
  bool framesAroundTables = true;
  bool objectbaseInformation = true;
  bool listOfClasses = true;
  bool dataSlots = true;
  bool methods = true;
  bool instances = true;
  bool datatypes = true;
  bool sourceCodes = true;
  bool views = true;
  bool modules = true;
  bool containerClasses = true;
  bool relationships = false;
  int32_t firstPageNumber = 1;
  uint8_t style = 0;       // 0 analysis, 1 design, 2 implementation
  uint8_t classScope = 0;  // 0 all classes, 1 classes in the view, 2 selected classes
};

}  // namespace zuv

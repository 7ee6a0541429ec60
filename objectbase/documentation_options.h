#pragma once
// The section switches of an objectbase's printed documentation. Kept in memory only:
// every objectbase starts from these defaults.
#include <cstdint>

namespace zuv {

struct DocumentationOptions {
  uint8_t framesAroundTables = 1;
  uint8_t objectbaseInformation = 1;
  uint8_t listOfClasses = 1;
  uint8_t dataSlots = 1;
  uint8_t methods = 1;
  uint8_t instances = 1;
  uint8_t datatypes = 1;
  uint8_t sourceCodes = 1;
  uint8_t views = 1;
  uint8_t modules = 1;
  uint8_t containerClasses = 1;
  uint8_t relationships = 0;
  int32_t firstPageNumber = 1;
  uint8_t style = 0;       // 0 analysis, 1 design, 2 implementation
  uint8_t classScope = 0;  // 0 all classes, 1 classes in the view, 2 selected classes
};

}  // namespace zuv

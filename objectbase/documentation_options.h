#pragma once
// The section switches of an objectbase's printed documentation. Kept in memory only:
// every objectbase starts from these defaults.
#include <cstdint>

namespace zuv {

enum class DocumentationStyle : uint8_t { kAnalysis = 0, kDesign = 1, kImplementation = 2 };
// Which classes the documentation lists.
enum class DocumentationScope : uint8_t {
  kAllClasses = 0,
  kClassesInView = 1,
  kSelectedClasses = 2
};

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
  DocumentationStyle style = DocumentationStyle::kAnalysis;
  DocumentationScope classScope = DocumentationScope::kAllClasses;
};

}  // namespace zuv

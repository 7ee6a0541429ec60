#pragma once
// The corpus model: every slot kind, nested classes two deep, a template, enums and
// typedefs at file and class scope, instances, user entries, both comment styles,
// includes, the four class-type kinds. Built into a fixture's objectbase.
#include <string>
#include <vector>

#include "generator_fixture.h"

namespace zuv::generator_test {

struct Corpus {
  Module* types = nullptr;
  Module* list = nullptr;
  Module* point = nullptr;
  Module* shapes = nullptr;
  Module* source = nullptr;
  std::vector<Module*> Headers() const { return {types, list, point, shapes}; }
  std::vector<Module*> All() const { return {types, list, point, shapes, source}; }
};

// The file-scope user entry: blank lines, leading and trailing blanks, tabs and bytes
// that are not UTF-8.
extern const std::string kFileScopeEntry;
extern const std::string kClassScopeEntry;

class CorpusFixture : public GeneratorFixture {
 protected:
  Corpus BuildCorpus();
};

}  // namespace zuv::generator_test

#pragma once
// A generated project as its user builds it: every written header and source compiled
// on its own by g++ with warnings as errors, the generated makefile run by make, the
// program run. Compilers and make run as argument vectors through the program starter,
// two compilations at a time.
#include <map>
#include <string>
#include <vector>

#include "generator/generation_driver.h"
#include "generator/generator_fixture.h"

namespace zuv::project_test {

using generator_test::GeneratorFixture;

// File name -> bytes of every module file generation wrote or kept.
using Files = std::map<std::string, std::string>;

inline const std::vector<std::string> kStrictFlags = {"-std=c++17", "-Wall", "-Wextra", "-Werror"};

class ProjectBuild : public GeneratorFixture {
 protected:
  ProjectBuild();

  // The objectbase's modules generated in the mode; no message shown. The files of the
  // modules with something to generate.
  Files Generate(Objectbase& ob, GenerationMode mode);
  Files Generate(GenerationMode mode) { return Generate(ob_, mode); }
  // The compiler's complaints about each file that does not compile on its own, empty
  // when all do.
  std::string CompileEach(const Files& files) const;
  // The makefile written without a scheme and make run on it; what make said when it
  // failed, else empty.
  std::string Make(Objectbase& ob);
  std::string Make() { return Make(ob_); }
  // The program the makefile linked, run in the directory; its exit status and output.
  generator_test::RunResult RunTheProgram() const;
  // The files of a module removed, as a user cleans up what no module writes any more.
  void RemoveFile(const std::string& name) const;
};

}  // namespace zuv::project_test

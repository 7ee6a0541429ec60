#pragma once
// A generated project as its user builds it: every written header and source compiled
// on its own by g++ with warnings as errors, the generated makefile run by make, the
// program run. Compilers and make run as argument vectors through the program starter,
// two compilations at a time.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "generator/generation_driver.h"
#include "generator/generator_fixture.h"
#include "importer/import_fixture.h"
#include "objectbase/objectbase_hooks.h"
#include "platform/hooks.h"

namespace zuv::project_test {

using generator_test::GeneratorFixture;

// File name -> bytes of every module file generation wrote or kept.
using Files = std::map<std::string, std::string>;

inline const std::vector<std::string> kStrictFlags = {"-std=c++17", "-Wall", "-Wextra", "-Werror"};

class ProjectBuild : public GeneratorFixture {
 protected:
  ProjectBuild();
  ~ProjectBuild() override;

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
  // Every module file of the objectbase dated just after the model's last change, and
  // the clock moved on: what changes next is newer than its file, the rest older.
  void DateFilesBeforeTheNextChange(Objectbase& ob);
  // A file removed, as a user cleans up what no module writes any more.
  void RemoveFile(const std::string& name) const;
  // The files imported into a new objectbase of the same settings, slot types, container
  // classes and library modules, in the objectbase's directory: the global types first,
  // then the headers, then the sources. With typesModuleMade the new objectbase has made
  // its global types module before the import; without containers it starts with no
  // container classes and no library modules, as a new objectbase does.
  Objectbase& ReadBack(const Files& files, bool typesModuleMade = true, bool withContainers = true);
  // Generate, each file compiled, make, the program run with the status and output.
  void ExpectBuildAndRun(GenerationMode mode, int exitStatus, const std::string& output);

  // A read-back may show messages (a real header the importer does not read whole).
  bool importMessagesAllowed_ = false;
  // Given to the compiler after the strict flags (the header folder, say).
  std::vector<std::string> compileFlags_;
  // The importer's hooks, for the read-backs.
  HooksInUse<ObjectbaseHooks> importerHooks_{import_test::WithImporter()};
  std::unique_ptr<Objectbase> fresh_;
};

}  // namespace zuv::project_test

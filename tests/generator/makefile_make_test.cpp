// The makefile proven by make and g++: Generate all over the corpus, then the makefile
// from a scheme, then make through the program starter in the objectbase's directory;
// touching a header rebuilds exactly the objects that include it, and what make wrote
// and its exit status reach the output window.
#include <algorithm>
#include <set>
#include <string>

#include "generator/generation_driver.h"
#include "generator/makefile_writer.h"
#include "generator_corpus.h"
#include "platform/paths.h"

namespace zuv::generator_test {
namespace {

class MakefileMake : public CorpusFixture {
 protected:
  // The objects that make's output shows compiled.
  static std::set<std::string> Compiled(const std::string& output) {
    std::set<std::string> objects;
    for (const char* object : {"shapes.obj", "point.obj"}) {
      if (output.find(std::string("-o") + object) != std::string::npos) objects.insert(object);
    }
    return objects;
  }
  // Every file of the directory made old, then one made new.
  void Touch(const std::string& name) {
    for (const std::string& file : dir_.Names()) SetFileTime(dir_.File(file), 1600000000);
    SetFileTime(dir_.File(name), 1600000100);
  }
};

TEST_F(MakefileMake, MakeBuildsTheObjectsAndRebuildsWhatIncludesATouchedHeader) {
  const Corpus corpus = BuildCorpus();
  Module* point = AddModule("point source", "point.cpp", false);
  (new IncludeModuleElement(point))->SetModule(corpus.point);
  ASSERT_EQ(GenerateSources(ob_, nullptr, GenerationMode::kGenerateAll),
            GenerationResult::kCompleted);
  for (const std::string& shown : services_.Texts()) ADD_FAILURE() << shown;

  ob_.compilerName = "g++";
  ob_.compilerOptions = "-c";
  ob_.makefile = "makefile";
  ob_.makefileScheme = "gnu.mtp";
  ob_.linkerName = "g++";
  WriteFile(dir_.File("gnu.mtp"), "objects: shapes.obj point.obj\n\n@@CompileRules\n@@LinkRules\n");
  ASSERT_TRUE(GenerateMakefile(ob_, nullptr));
  const std::string makefile = ReadFile(dir_.File("makefile"));
  EXPECT_NE(makefile.find("shapes.obj : types.h point.h list.h shapes.h shapes.cpp\n"),
            std::string::npos)
      << makefile;
  EXPECT_NE(makefile.find("point.obj : types.h point.h point.cpp\n"), std::string::npos)
      << makefile;

  ProgramResult made = MakeProgram(ob_);
  ASSERT_TRUE(made.Succeeded()) << made.error << made.output;
  EXPECT_TRUE(IsRegularFile(dir_.File("shapes.obj")));
  EXPECT_TRUE(IsRegularFile(dir_.File("point.obj")));
  ASSERT_FALSE(services_.CommandOutputs().empty());
  const CommandOutput& shown = services_.CommandOutputs().back();
  EXPECT_EQ(shown.command, "make -f makefile");
  EXPECT_EQ(shown.directory, dir_.Path());
  EXPECT_EQ(shown.exitStatus, 0);
  EXPECT_EQ(shown.output, made.output);
  EXPECT_EQ(Compiled(shown.output), (std::set<std::string>{"shapes.obj", "point.obj"}));
  EXPECT_NE(shown.output.find("g++ -c -oshapes.obj shapes.cpp"), std::string::npos);

  struct Case {
    const char* header;
    std::set<std::string> rebuilt;
  };
  const Case cases[] = {{"list.h", {"shapes.obj"}},
                        {"shapes.h", {"shapes.obj"}},
                        {"point.h", {"shapes.obj", "point.obj"}},
                        {"types.h", {"shapes.obj", "point.obj"}},
                        {"makefile.lnk", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    Touch(c.header);
    made = MakeProgram(ob_);
    ASSERT_TRUE(made.Succeeded()) << made.output;
    EXPECT_EQ(Compiled(made.output), c.rebuilt) << made.output;
  }

  // A source that does not compile: make fails, and its status is shown.
  WriteFile(dir_.File("point.cpp"), "this is not C++\n");
  Touch("point.cpp");
  made = MakeProgram(ob_);
  EXPECT_TRUE(made.started);
  EXPECT_NE(made.exitStatus, 0);
  EXPECT_EQ(services_.CommandOutputs().back().exitStatus, made.exitStatus);
  EXPECT_NE(services_.CommandOutputs().back().output.find("point.cpp"), std::string::npos);
}

}  // namespace
}  // namespace zuv::generator_test

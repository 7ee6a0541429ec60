// The makefile proven by make and g++: Generate all over the corpus, then the makefile
// from a scheme, then make through the program starter in the objectbase's directory;
// touching a header rebuilds exactly the objects that include it, and what make wrote
// and its exit status reach the output window. Without a scheme the makefile builds,
// links and the program runs; a failed build is shown as failed.
#include <algorithm>
#include <set>
#include <string>

#include "generator/generation_driver.h"
#include "generator/makefile_writer.h"
#include "generator_corpus.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "support/stored_settings_setup.h"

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

  SetUpSettings(ob_, [&](StoredSettings& s) {
    s.compilerName = "g++";
    s.compilerOptions = "-c";
    s.makefile = "makefile";
    s.makefileScheme = "gnu.mtp";
    s.linkerName = "g++";
  });
  WriteFile(dir_.File("gnu.mtp"), "objects: shapes.obj point.obj\n\n@@CompileRules\n@@LinkRules\n");
  ASSERT_TRUE(GenerateMakefile(GeneratorContextOf(ob_), nullptr));
  const std::string makefile = ReadFile(dir_.File("makefile"));
  EXPECT_NE(makefile.find("shapes.obj : types.h point.h list.h shapes.h shapes.cpp\n"),
            std::string::npos)
      << makefile;
  EXPECT_NE(makefile.find("point.obj : types.h point.h point.cpp\n"), std::string::npos)
      << makefile;

  ProgramResult made = MakeProgram(GeneratorContextOf(ob_), app_);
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
    made = MakeProgram(GeneratorContextOf(ob_), app_);
    ASSERT_TRUE(made.Succeeded()) << made.output;
    EXPECT_EQ(Compiled(made.output), c.rebuilt) << made.output;
  }

  // A source that does not compile: make fails, and its status is shown.
  WriteFile(dir_.File("point.cpp"), "this is not C++\n");
  Touch("point.cpp");
  made = MakeProgram(GeneratorContextOf(ob_), app_);
  EXPECT_TRUE(made.started);
  EXPECT_NE(made.exitStatus, 0);
  EXPECT_EQ(services_.CommandOutputs().back().exitStatus, made.exitStatus);
  EXPECT_NE(services_.CommandOutputs().back().output.find("point.cpp"), std::string::npos);
}

TEST_F(MakefileMake, TheDefaultMakefileLinksTheProgramAndAFailedBuildIsShownAsFailed) {
  Module* header = AddModule("counter header", "counter.h", true);
  Module* source = AddModule("counter source", "counter.cpp", false);
  Module* program = AddModule("main", "main.cpp", false);
  ModelClass* counter = AddClass("Counter", header);
  Slot* next = AddSlot(counter, "next", SlotKind::kMethod);
  next->SetReturnType("int");
  next->SetBody("return 41 + 1;");
  (new IncludeModuleElement(source))->SetModule(header);
  next->MoveDefinitionToModule(source);
  (new IncludeModuleElement(program))->SetModule(header);
  (new UserEntry(program))->SetText("int main() { Counter c; return c.next() == 42 ? 7 : 1; }");
  ASSERT_EQ(GenerateSources(ob_, nullptr, GenerationMode::kGenerateAll),
            GenerationResult::kCompleted);
  SetUpSettings(ob_, [&](StoredSettings& s) {
    s.makefile = "makefile";
    s.makefileScheme = "missing.mtp";
    s.compilerName = "";
    s.compilerOptions = "-std=c++17 -Wall -Wextra -Werror";
    s.linkerName = "";
    s.executableFileName = "counter";
  });
  ASSERT_TRUE(GenerateMakefile(GeneratorContextOf(ob_), nullptr));
  for (const std::string& shown : services_.Texts()) ADD_FAILURE() << shown;

  ProgramResult made = MakeProgram(GeneratorContextOf(ob_), app_);
  ASSERT_TRUE(made.Succeeded()) << made.error << made.output;
  ASSERT_FALSE(services_.CommandOutputs().empty());
  EXPECT_EQ(DescribeOutcome(services_.CommandOutputs().back()),
            "The build succeeded: exit status 0.");
  EXPECT_TRUE(IsRegularFile(dir_.File("counter.o")));
  EXPECT_TRUE(IsRegularFile(dir_.File("main.o")));
  const ProgramResult ran = zuv::RunProgram(ProgramRequest{{dir_.File("counter")}, dir_.Path()});
  EXPECT_EQ(ran.exitStatus, 7) << ran.output;

  // A source that does not compile: make's own status, and the build said to fail.
  WriteFile(dir_.File("counter.cpp"), "this is not C++\n");
  Touch("counter.cpp");
  made = MakeProgram(GeneratorContextOf(ob_), app_);
  EXPECT_TRUE(made.started);
  EXPECT_EQ(made.exitStatus, 2) << made.output;
  const CommandOutput& shown = services_.CommandOutputs().back();
  EXPECT_EQ(shown.exitStatus, 2);
  EXPECT_EQ(DescribeOutcome(shown), "The build failed: exit status 2.");
  EXPECT_NE(shown.output.find("counter.cpp"), std::string::npos);
}

}  // namespace
}  // namespace zuv::generator_test

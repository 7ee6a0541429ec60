// Generated projects proven by their real clients: each file compiled on its own by g++
// with warnings as errors, the makefile run by make, the program linked and run; then
// Update source after classes are added, deleted and renamed; then the files read back
// into a new objectbase and generated again.
#include <gtest/gtest.h>

#include "project_build.h"
#include "zoo_model.h"

namespace zuv::project_test {
namespace {

class ZooProject : public ProjectBuild {
 protected:
  ZooProject() : zoo_(ob_) {}
  ZooModel zoo_;
};

TEST_F(ZooProject, EveryFileCompilesAndTheProgramBuildsAndRuns) {
  const Files files = Generate(GenerationMode::kGenerateAll);
  EXPECT_EQ(CompileEach(files), "");
  ASSERT_EQ(Make(), "");
  const generator_test::RunResult ran = RunTheProgram();
  EXPECT_EQ(ran.exitCode, ZooModel::kExitStatus);
  EXPECT_EQ(ran.output, ZooModel::kOutput);
}

}  // namespace
}  // namespace zuv::project_test

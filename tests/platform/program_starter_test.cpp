/*
 * Runs real programs and checks what comes back from RunProgram: whether the program started, its
 * exit status and its output. A program that cannot start is kept apart from one that ran and
 * failed.
 */
#include "platform/program_starter.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zuv {
namespace {

TEST(ProgramStarter, ReportsExitStatusOutputAndFailureToStart) {
  int waits = 0;
  // The callback runs at least once even for a program that ends at once; how often is left open.
  ProgramResult ok = RunProgram({{"true"}, ""}, [&] { ++waits; });
  EXPECT_TRUE(ok.started);
  EXPECT_EQ(ok.exitStatus, 0);
  EXPECT_TRUE(ok.Succeeded());
  EXPECT_GT(waits, 0);

  ProgramResult failed = RunProgram({{"false"}, ""});
  EXPECT_TRUE(failed.started);
  EXPECT_EQ(failed.exitStatus, 1);
  EXPECT_FALSE(failed.Succeeded());

  ProgramResult missing = RunProgram({{"zuv-no-such-program-here"}, ""});
  EXPECT_FALSE(missing.started);
  EXPECT_NE(missing.error.find("zuv-no-such-program-here"), std::string::npos);
  EXPECT_FALSE(missing.Succeeded());

  // An empty argument list names no program, so nothing starts.
  EXPECT_FALSE(RunProgram({{}, ""}).started);
}

TEST(ProgramStarter, ArgumentsReachTheProgramUnchangedWithoutAShell) {
  // Blanks, quotes and shell signs stay inside one argument each.
  ProgramResult r = RunProgram({{"printf", "%s|%s|%s", "a b", "$(echo no)", "x;y"}, ""});
  ASSERT_TRUE(r.started);
  EXPECT_EQ(r.output, "a b|$(echo no)|x;y");
  // Both output streams end up in one text; their order is not checked.
  ProgramResult both = RunProgram({{"sh", "-c", "echo out; echo err >&2; exit 3"}, ""});
  EXPECT_EQ(both.exitStatus, 3);
  EXPECT_NE(both.output.find("out"), std::string::npos);
  EXPECT_NE(both.output.find("err"), std::string::npos);
}

TEST(ProgramStarter, RunsInTheWorkingDirectory) {
  const std::string dir = std::filesystem::temp_directory_path().string();
  ProgramResult r = RunProgram({{"pwd"}, dir});
  ASSERT_TRUE(r.started);
  // The line break printed by pwd is cut off, and canonical resolves links in the temporary path.
  EXPECT_EQ(std::filesystem::path(r.output.substr(0, r.output.find('\n'))),
            std::filesystem::canonical(dir));
  ProgramResult gone = RunProgram({{"pwd"}, "/zuv/no/such/dir"});
  EXPECT_FALSE(gone.started);
}

TEST(ProgramStarter, DescribesArgumentsForMessages) {
  // Only the argument with a blank needs quotes.
  EXPECT_EQ(DescribeArguments({"make", "-f", "my file.mak"}), "make -f \"my file.mak\"");
}

}  // namespace
}  // namespace zuv

// The outcome line of a command's output: success only for exit status 0, a failure
// said as one whatever ended the program, and the task named when there is one.
#include <gtest/gtest.h>

#include "platform/services.h"

namespace zuv {
namespace {

TEST(DescribeOutcome, SaysPlainlyWhetherTheCommandFailed) {
  struct Case {
    const char* task;
    bool started;
    int exitStatus;
    int signal;
    const char* text;
  };
  const Case cases[] = {
      {"", true, 0, 0, "The command succeeded: exit status 0."},
      {"", true, 1, 0, "The command failed: exit status 1."},
      {"The build", true, 0, 0, "The build succeeded: exit status 0."},
      {"The build", true, 2, 0, "The build failed: exit status 2."},
      {"The build", true, -1, 9, "The build failed: ended by signal 9."},
      {"The build", false, -1, 0, "The build could not be started: make: No such file"},
  };
  for (const Case& c : cases) {
    CommandOutput output;
    output.task = c.task;
    output.started = c.started;
    output.exitStatus = c.exitStatus;
    output.signal = c.signal;
    if (!c.started) output.error = "make: No such file";
    EXPECT_EQ(DescribeOutcome(output), c.text);
    EXPECT_EQ(output.Succeeded(), c.started && c.exitStatus == 0 && c.signal == 0) << c.text;
  }
}

}  // namespace
}  // namespace zuv

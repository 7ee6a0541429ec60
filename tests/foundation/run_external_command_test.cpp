/*
 * Runs real programs through the application and checks the returned result, the output handed to
 * the services, and that the busy state lasts just as long as the run.
 */
#include <gtest/gtest.h>

#include "foundation/main_application.h"
#include "platform/testing/test_services.h"

namespace zuv {
namespace {

TEST(RunExternalCommand, RunsBusyAndShowsCommandOutputAndStatus) {
  TestServices services;
  MainApplication app(services);
  bool busyWhileRunning = false;
  // The hook runs on each yield, and the flag stays set once a yield has seen the application
  // busy.
  services.SetYieldHook([&] { busyWhileRunning = busyWhileRunning || app.IsBusy(); });

  struct Case {
    std::vector<std::string> arguments;
    bool started;
    int exitStatus;
  };
  // A program that cannot be started reports -1, which keeps it apart from one that ran and failed
  // with 1.
  const Case cases[] = {
      {{"true"}, true, 0}, {{"false"}, true, 1}, {{"zuv-missing-program"}, false, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments[0]);
    ProgramResult result = app.RunExternalCommand(c.arguments, "/");
    EXPECT_EQ(result.started, c.started);
    EXPECT_EQ(result.exitStatus, c.exitStatus);
    ASSERT_FALSE(services.CommandOutputs().empty());
    const CommandOutput& shown = services.CommandOutputs().back();
    EXPECT_EQ(shown.command, c.arguments[0]);
    EXPECT_EQ(shown.started, c.started);
    EXPECT_EQ(shown.exitStatus, c.exitStatus);
    if (!c.started) {
      EXPECT_FALSE(shown.error.empty());
    }
    EXPECT_FALSE(app.IsBusy());
  }
  EXPECT_TRUE(busyWhileRunning);
  EXPECT_GT(services.YieldCount(), 0);
}

TEST(RunExternalCommand, MakePifIsMake) {
  TestServices services;
  MainApplication app(services);
  ProgramResult result = app.RunExternalCommand({"make.pif", "--version"}, "/");
  ASSERT_FALSE(services.CommandOutputs().empty());
  EXPECT_EQ(services.CommandOutputs().back().command, "make --version");
  // The output is checked just where make could be started; the command rewriting above is checked
  // either way.
  if (result.started) {
    EXPECT_NE(result.output.find("Make"), std::string::npos);
  }
}

}  // namespace
}  // namespace zuv

#pragma once
// Tests that need a real window manager (the activation it hands back after a dialog, the
// keys it takes): run in the offscreen test program, such a test starts the same program
// again for itself alone on a screen of its own under Xvfb and Openbox
// (under_window_manager.sh), and passes when that run passes. Where Xvfb or Openbox is
// not installed it is skipped with a message. Needs ZUV_SOURCE_DIR.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QGuiApplication>

#include <string>

namespace zuv {

// True inside the run under the window manager.
inline bool UnderWindowManager() {
  return std::getenv("ZUV_UNDER_WINDOW_MANAGER") != nullptr &&
         QGuiApplication::platformName() == QLatin1String("xcb");
}

inline bool ProgramOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string list = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(':', start);
    if (end == std::string::npos) end = list.size();
    const std::string file = list.substr(start, end - start) + "/" + name;
    if (end > start && access(file.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// The current test run again under the window manager: its output, and whether it passed.
// Empty reason and false when it failed; a reason when it could not run.
struct WindowManagerRun {
  bool passed = false;
  std::string output;
  std::string notRun;
};

inline WindowManagerRun RunCurrentTestUnderWindowManager() {
  WindowManagerRun run;
  for (const char* tool : {"Xvfb", "openbox"}) {
    if (!ProgramOnPath(tool)) {
      run.notRun = std::string(tool) + " is not installed";
      return run;
    }
  }
  char exe[4096];
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) {
    run.notRun = "the test program is not found";
    return run;
  }
  exe[n] = '\0';
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string filter = std::string(info->test_suite_name()) + "." + info->name();
  const std::string command = "'" ZUV_SOURCE_DIR "/tests/support/under_window_manager.sh' '" +
                              std::string(exe) + "' '--gtest_filter=" + filter + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    run.notRun = "the run could not be started";
    return run;
  }
  char buffer[4096];
  size_t got = 0;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, got);
  const int status = pclose(pipe);
  run.passed = WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
               run.output.find("[  PASSED  ] 1 test") != std::string::npos;
  return run;
}

}  // namespace zuv

// At the top of such a test: outside the window manager, runs it there and ends.
#define ZUV_RUN_UNDER_WINDOW_MANAGER()                                               \
  do {                                                                               \
    if (!::zuv::UnderWindowManager()) {                                              \
      const ::zuv::WindowManagerRun run = ::zuv::RunCurrentTestUnderWindowManager(); \
      if (!run.notRun.empty()) GTEST_SKIP() << run.notRun;                           \
      EXPECT_TRUE(run.passed) << run.output;                                         \
      return;                                                                        \
    }                                                                                \
  } while (false)

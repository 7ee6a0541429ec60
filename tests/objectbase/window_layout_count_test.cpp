// The window-layout file's count of diagram windows: no window, one and several come
// back as they were written, through the file on disk, while a file without the count
// still gives the default class tree.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "objectbase/window_layout_file.h"
#include "platform/ini_file.h"

namespace zuv {
namespace {

DiagramWindowLayout Window(int32_t type, int32_t left) {
  DiagramWindowLayout window;
  window.type = type;
  window.geometry = {left, 30, 400, 300, false, false, left == 0};
  window.classFont = {"Helv", 2, 0, 12, 5, false, 0};
  if (type != 0) window.relationFont = {"Courier", 1, 6, 10, 7, true, 1};
  return window;
}

class WindowLayoutCount : public ::testing::Test {
 protected:
  WindowLayoutCount() {
    path_ = (std::filesystem::temp_directory_path() /
             ("zuv_layout_count_" + std::to_string(::getpid()) + ".odt"))
                .string();
  }
  ~WindowLayoutCount() override {
    std::error_code ec;
    std::filesystem::remove(path_, ec);
  }
  // Written into a fresh file, saved, loaded and read back.
  WindowLayout RoundTrip(const WindowLayout& written) {
    std::filesystem::remove(path_);
    IniFile ini(path_);
    WriteWindowLayout(ini, "ann", written, 20);
    EXPECT_TRUE(ini.Save());
    IniFile again(path_);
    EXPECT_TRUE(again.Load());
    WindowLayout read;
    ReadWindowLayout(again, "ann", read, 20);
    return read;
  }
  std::string path_;
};

TEST_F(WindowLayoutCount, NoneOneAndSeveralDiagramWindowsComeBack) {
  const std::vector<std::vector<DiagramWindowLayout>> cases = {
      {},
      {Window(0, 0)},
      {Window(0, 0), Window(1, 50), Window(0, 100)},
  };
  for (const std::vector<DiagramWindowLayout>& diagrams : cases) {
    SCOPED_TRACE(diagrams.size());
    WindowLayout written;
    written.diagrams = diagrams;
    const WindowLayout read = RoundTrip(written);
    EXPECT_EQ(read.diagrams, diagrams);
    // Only a layout without diagram windows says that none is to be made.
    EXPECT_EQ(read.noDiagramWindows, diagrams.empty());
  }
}

TEST_F(WindowLayoutCount, ALayoutWithoutWindowsStaysWithoutThemWhenWrittenAgain) {
  WindowLayout none;
  const WindowLayout once = RoundTrip(none);
  ASSERT_TRUE(once.noDiagramWindows);
  const WindowLayout twice = RoundTrip(once);
  EXPECT_TRUE(twice.noDiagramWindows);
  EXPECT_TRUE(twice.diagrams.empty());

  // Another user's file, or none at all, still means the default class tree.
  IniFile again(path_);
  ASSERT_TRUE(again.Load());
  WindowLayout other;
  ReadWindowLayout(again, "bob", other, 20);
  EXPECT_TRUE(other.diagrams.empty());
  EXPECT_FALSE(other.noDiagramWindows);
}

}  // namespace
}  // namespace zuv

/*
 * Lets tests save and load objectbases in real files without a screen. FileFixture makes its
 * application the current one, loads the texts, installs a ScriptedFrame as the objectbase frame
 * and creates an empty scratch directory; its destructor takes the frame and the application out
 * again and then removes the directory. A test sets the answers in frame_ first, runs the
 * objectbase, then checks the calls frame_ recorded, the bytes on disk and the error texts kept by
 * services_.
 */
#pragma once
// Objectbase files on disk: an application with headless services, a fixed clock, the
// texts of the file code, a scratch directory per test and a scriptable frame.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "foundation/main_application.h"
#include "objectbase/objectbase.h"
#include "objectbase/objectbase_open_save.h"
#include "objectbase/window_layout_file.h"
#include "platform/file_handle.h"
#include "platform/paths.h"
#include "platform/testing/settable_clock.h"
#include "platform/testing/test_services.h"

namespace zuv::obase2_test {

inline const char* kTexts =
    "964\tNot an objectbase file.\n"
    "1003\tClasses\n1004\tInstances\n1005\tDatatypes\n"
    "1006\tSave the changes?\n"
    "1107\tThe file %s cannot be opened.\n"
    "1111\tLoading\n1112\tSettings\n1113\tInheritance\n1114\tSlots of %s\n"
    "1115\tSaving\n1116\tImporting\n"
    "1117\tThe file is damaged; nothing was loaded.\n"
    "1118\tCannot be stored:\n"
    "1132\tUntitled\n1027\tClass tree: \n"
    "1173\tObjectbases (*.zuv)|*.zuv|\n"
    "1211\tRelations\n1212\tNames\n1213\tDone\n"
    "1307\trelates to\n1308\tcontains\n1309\tinherits\n1310\tis related to\n1311\tis part of\n"
    "1409\tThe file cannot be written.\n"
    "1421\tModules changed. Import?\n"
    "1422\tNo backup.\n";

// A frame whose file dialog and windows a test scripts.
class ScriptedFrame : public ObjectbaseFrame {
 public:
  // savePath starts without a value, so a test that sets nothing gets nullopt back. dialogs goes
  // up either way, which tells an unanswered dialog from one that was not opened.
  std::optional<std::string> AskSavePath(PlatformWindow*, const std::string& filters,
                                         const std::string& extension) override {
    ++dialogs;
    lastFilters = filters;
    lastExtension = extension;
    return savePath;
  }
  void AddToHistory(const std::string& path) override { history.push_back(path); }
  void ObjectbaseClosed(Objectbase&) override { ++closedObjectbases; }
  void DescribeWindows(Objectbase&, WindowLayout& layout) override { layout = describe; }
  void RestoreWindows(Objectbase&, const WindowLayout& layout) override {
    restored.push_back(layout);
  }
  void ImportSourceFiles(Objectbase&, PlatformWindow*, std::vector<Module*>& modules) override {
    // Copies the pointers only; the modules must still exist when a test looks into them.
    imported.push_back(modules);
  }
  int32_t GetStatusBarHeight() override { return statusBar; }

  std::optional<std::string> savePath;
  int dialogs = 0;
  std::string lastFilters;
  std::string lastExtension;
  std::vector<std::string> history;
  int closedObjectbases = 0;
  WindowLayout describe;
  std::vector<WindowLayout> restored;
  std::vector<std::vector<Module*>> imported;
  int32_t statusBar = 0;
};

class FileFixture : public ::testing::Test {
 protected:
  FileFixture() : scopedServices_(services_), scopedClock_(clock_), app_(services_) {
    SetApplication(&app_);
    app_.MainResources().LoadFromText(kTexts);
    app_.SecondResources().LoadFromText("1533\tSaving layout\n1534\tLoading layout\n");
    InstallObjectbaseFrame(&frame_);
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Suite, test name and process number keep tests that run at the same time apart. A process
    // number can come round again, so leftovers are removed first.
    dir_ = (std::filesystem::temp_directory_path() /
            ("zuv_obase2_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
             std::to_string(::getpid())))
               .string();
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  ~FileFixture() override {
    InstallObjectbaseFrame(nullptr);
    SetApplication(nullptr);
    std::error_code ec;
    // Gives the owner back rights a test may have taken away, without which the removal could
    // fail. With ec, filesystem errors do not throw out of the destructor.
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(dir_, ec);
  }

  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  static std::string ReadBytes(const std::string& path) {
    std::string bytes;
    ReadWholeFile(path, bytes);
    return bytes;
  }
  static void WriteBytes(const std::string& path, const std::string& bytes) {
    // A failed ASSERT leaves only this helper, so the test itself runs on.
    ASSERT_TRUE(WriteWholeFile(path, bytes));
  }
  std::vector<std::string> Errors() const {
    std::vector<std::string> texts;
    for (const ShownMessage& m : services_.MessagesOf(MessageKind::Error)) texts.push_back(m.text);
    return texts;
  }

  // Order matters here: services and clock are put in use before app_ is built, and app_ is
  // destroyed while both still are.
  TestServices services_;
  ScopedServices scopedServices_;
  SettableClock clock_;
  ScopedClock scopedClock_;
  MainApplication app_;
  ScriptedFrame frame_;
  std::string dir_;
};

}  // namespace zuv::obase2_test

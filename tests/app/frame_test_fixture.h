#pragma once
// A started application frame on scripted services, in a folder of its own (ZUV_HOME),
// which is also the working folder: what an untitled objectbase writes lands there.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/gui_application.h"
#include "app/program_wiring.h"
#include "app/startup.h"
#include "frame/main_window.h"
#include "frame/menu_bar.h"
#include "model/model_hooks.h"
#include "objectbase/objectbase.h"
#include "platform/ini_file.h"
#include "platform/testing/test_services.h"
#include "support/scoped_hooks.h"
#include "support/temp_dir.h"
#include "support/working_folder.h"

namespace zuv::frame_test {

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("ZUV_HOME", home_.c_str(), 1); }
  void TearDown() override {
    app_.reset();
    unsetenv("ZUV_HOME");
  }

  // The program directory is the test program's unless one is given.
  GuiApplication& Start(std::vector<std::string> arguments = {"zuv"},
                        std::string programDirectory = {}) {
    if (programDirectory.empty()) programDirectory = FindProgramDirectory();
    app_ = std::make_unique<GuiApplication>(services_, programDirectory);
    app_->Start(arguments);
    // New takes the dialog's first choices unless a test drives "New ObjectBase" itself.
    app_->SetNewObjectbaseRunner([](Objectbase&, QWidget*, NewObjectbaseWindows& windows) {
      windows.classTree = true;
      return true;
    });
    return *app_;
  }
  // Started with its posted events run and the main window shown at that size.
  GuiApplication& StartShown(int width = 1000, int height = 800) {
    GuiApplication& app = Start();
    RunPosted();
    Window().resize(width, height);
    Window().show();
    return app;
  }
  // The hooks the running application hands its objectbases, for a test to change
  // (ScopedHooks).
  ObjectbaseHooks* HandedObjectbaseHooks() { return &app_->Hooks().objectbase.Get(); }
  ModelHooks* HandedModelHooks() { return &app_->Hooks().model.Get(); }
  // Takes from the model hooks the editors and dialogs that other parts bring.
  static void WithoutModelEditors(ModelHooks& model) {
    model.modelEditors = nullptr;
    model.moduleEditors = nullptr;
    model.relationDialogs = nullptr;
  }
  // Lets the posted start events run.
  void RunPosted() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }
  MainWindow& Window() { return *app_->GetMainWindow(); }
  QAction* Item(uint16_t id) { return app_->InstalledMenuBar()->Item(id); }
  std::string File(const std::string& name) const { return home_ + "/" + name; }
  static void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  IniFile UserIni() const {
    IniFile ini(home_ + "/zuv.ini");
    ini.Load();
    return ini;
  }
  // Saves a new objectbase under the path through New and Save as, then closes it.
  void MakeObjectbaseFile(const std::string& path) {
    services_.QueueFilePath(path);
    ASSERT_TRUE(Window().ExecuteCommand(8609));
    ASSERT_TRUE(Window().ExecuteCommand(671));
    ASSERT_TRUE(std::filesystem::exists(path));
    ASSERT_TRUE(Window().ExecuteCommand(7900));
    ASSERT_TRUE(app_->Core().Objectbases().empty());
  }
  void ActivateWindow() {
    Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
  }

  TempDir homeDir_;
  const std::string home_ = homeDir_.Path();
  WorkingFolder working_{home_};
  TestServices services_;
  ScopedServices scoped_{services_};
  std::unique_ptr<GuiApplication> app_;
};

}  // namespace zuv::frame_test

#pragma once
// Objectbase tests: an application with the texts a new objectbase names itself with,
// ini files held in memory and a recording document window; and (FileFixture) objectbase
// files on disk, with the texts of the file code, a scratch directory per test and a
// scriptable frame.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "objectbase/document_window.h"
#include "objectbase/objectbase.h"
#include "objectbase/objectbase_hooks.h"
#include "objectbase/objectbase_open_save.h"
#include "objectbase/objectbase_questions.h"
#include "objectbase/window_layout_file.h"
#include "platform/file_handle.h"
#include "platform/paths.h"
#include "support/app_fixture.h"
#include "support/temp_dir.h"

namespace zuv {

// The wiring of an objectbase open in the test's application, as the program hands it.
inline ObjectbaseWiring WiringIn(MainApplication& app) {
  ObjectbaseWiring wiring;
  wiring.application = &app;
  return wiring;
}

class ObjectbaseFixture : public AppFixture {
 protected:
  ObjectbaseFixture() { LoadMainTexts("1132\tUntitled\n1027\tClass tree: \n"); }

  IniFile& UserIni() { return app_.UserIni(); }
  IniFile& SystemIni() { return app_.SystemIni(); }
  static void WriteIni(IniFile& ini, const std::string& group, const std::string& key,
                       const std::string& value);
};

// A window that records what the objectbase asks of it. Close takes it out of the
// objectbase's list, as a real window does; it is not deleted (the test owns it).
class RecordingWindow : public DocumentWindow {
 public:
  explicit RecordingWindow(Objectbase* objectbase, std::vector<std::string>* log = nullptr,
                           std::string name = "window");
  ~RecordingWindow() override;
  int32_t GetWindowType() const override { return type; }
  void RequestRedraw(RedrawKind value) override { redraws.push_back(static_cast<int32_t>(value)); }
  void Close() override;
  void SetObjectbase(Objectbase* objectbase) override { objectbase_ = objectbase; }
  View* GetView() const override { return view; }
  void SetView(View* shown) override { view = shown; }
  bool IsViewExclusive() const override { return exclusive; }
  PlatformWindow* GetPlatformWindow() override { return platformWindow; }
  void ForgetObject(const ListObject* object) override { forgotten.push_back(object); }

  Objectbase* objectbase() const { return objectbase_; }

  int32_t type = kClassTree;
  View* view = nullptr;
  bool exclusive = false;
  PlatformWindow* platformWindow = nullptr;
  int closed = 0;
  std::vector<int32_t> redraws;
  std::vector<const ListObject*> forgotten;

 private:
  Objectbase* objectbase_;
  std::vector<std::string>* log_;
  std::string name_;
};

// A frame whose windows a test scripts, which also answers as the program's commands do:
// questions through the services in use (the answers the test queued), the file dialog
// with savePath.
class ScriptedFrame : public ObjectbaseFrame, public ObjectbaseQuestions {
 public:
  Answer Decide(const Question& question) override;
  std::optional<std::string> ChooseSavePath(const FileDialogRequest& request) override;
  void AddToHistory(const std::string& path) override { history.push_back(path); }
  void ObjectbaseClosed(Objectbase&) override { ++closedObjectbases; }
  void DescribeWindows(Objectbase&, WindowLayout& layout) override { layout = describe; }
  void RestoreWindows(Objectbase&, const WindowLayout& layout) override {
    restored.push_back(layout);
  }
  void ImportSourceFiles(Objectbase&, PlatformWindow*, std::vector<Module*>& modules,
                         ObjectbaseQuestions&) override {
    imported.push_back(modules);
  }
  int32_t GetStatusBarHeight() override { return statusBar; }
  PlatformWindow* GetApplicationWindow() override { return applicationWindow; }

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
  PlatformWindow* applicationWindow = nullptr;
};

class FileFixture : public ObjectbaseFixture {
 protected:
  FileFixture();
  ~FileFixture() override;

  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  static std::string ReadBytes(const std::string& path);
  static void WriteBytes(const std::string& path, const std::string& bytes);
  std::vector<std::string> Errors() const;

  ScriptedFrame frame_;
  HooksInUse<ObjectbaseHooks> frameHook_{WithHook(&ObjectbaseHooks::frame, &frame_)};
  TempDir tempDir_;
  std::string dir_ = tempDir_.Path();
};

}  // namespace zuv

#pragma once
// A core application with headless services, a fixed clock, the default objectbase name
// and ini files held in memory, and a recording document window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/main_application.h"
#include "objectbase/document_window.h"
#include "objectbase/objectbase.h"
#include "platform/testing/settable_clock.h"
#include "platform/testing/test_services.h"

namespace zuv::obase_test {

class ObjectbaseFixture : public ::testing::Test {
 protected:
  ObjectbaseFixture() : scopedServices_(services_), scopedClock_(clock_), app_(services_) {
    SetApplication(&app_);
    app_.MainResources().LoadFromText("1132\tUntitled\n1027\tClass tree: \n");
  }
  ~ObjectbaseFixture() override { SetApplication(nullptr); }

  IniFile& UserIni() { return app_.UserIni(); }
  IniFile& SystemIni() { return app_.SystemIni(); }
  void WriteIni(IniFile& ini, const std::string& group, const std::string& key,
                const std::string& value) {
    ini.SetGroup(group);
    ini.WriteKey(key, value);
  }

  TestServices services_;
  ScopedServices scopedServices_;
  SettableClock clock_;
  ScopedClock scopedClock_;
  MainApplication app_;
};

// A window that records what the objectbase asks of it. Close takes it out of the
// objectbase's list, as a real window does; it is not deleted (the test owns it).
class RecordingWindow : public DocumentWindow {
 public:
  explicit RecordingWindow(Objectbase* objectbase, std::vector<std::string>* log = nullptr,
                           std::string name = "window")
      : objectbase_(objectbase), log_(log), name_(std::move(name)) {
    if (objectbase_) objectbase_->AddWindow(this);
  }
  ~RecordingWindow() override {
    if (objectbase_) objectbase_->RemoveWindow(this);
  }
  int32_t GetWindowType() const override { return type; }
  void RequestRedraw(int32_t value) override { redraws.push_back(value); }
  void Close() override {
    ++closed;
    if (log_) log_->push_back(name_ + " closed");
    if (objectbase_) objectbase_->RemoveWindow(this);
  }
  void SetObjectbase(Objectbase* objectbase) override { objectbase_ = objectbase; }
  View* GetView() const override { return view; }
  bool IsViewExclusive() const override { return exclusive; }
  void ForgetObject(const ListObject* object) override { forgotten.push_back(object); }

  Objectbase* objectbase() const { return objectbase_; }

  int32_t type = kClassTree;
  View* view = nullptr;
  bool exclusive = false;
  int closed = 0;
  std::vector<int32_t> redraws;
  std::vector<const ListObject*> forgotten;

 private:
  Objectbase* objectbase_;
  std::vector<std::string>* log_;
  std::string name_;
};

}  // namespace zuv::obase_test

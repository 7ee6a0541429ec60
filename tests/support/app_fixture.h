#pragma once
// The core application of a test: headless services that record what is shown and take
// queued answers, a settable clock, fast password hashes, and the application installed while
// it lives.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "foundation/main_application.h"
#include "platform/testing/settable_clock.h"
#include "platform/testing/test_services.h"
#include "support/fast_password_hashes.h"

namespace zuv {

class ScopedApplication {
 public:
  ScopedApplication();
  ~ScopedApplication();
  ScopedApplication(const ScopedApplication&) = delete;
  ScopedApplication& operator=(const ScopedApplication&) = delete;

  // Lines "id<tab>text" added to the main or the second resource library.
  void LoadMainTexts(const std::string& lines) { app_.MainResources().LoadFromText(lines); }
  void LoadSecondTexts(const std::string& lines) { app_.SecondResources().LoadFromText(lines); }
  // A group and a user added to the application's lists (owned there).
  GroupRecord* AddGroup(const char* name, int32_t level);
  UserRecord* AddUser(const char* name, const char* initials, const char* group,
                      bool supervisor = false);

  FastPasswordHashes fastHashes_;
  TestServices services_;
  ScopedServices scopedServices_;
  SettableClock clock_;
  ScopedClock scopedClock_;
  MainApplication app_;
};

class AppFixture : public ::testing::Test, public ScopedApplication {};

}  // namespace zuv

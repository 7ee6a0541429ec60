/*
 * Sets up an application on test services and a clock the test can set, and registers it with
 * SetApplication while a test runs. The texts are loaded in the constructor, so the body of a test
 * can rely on them, and AddGroup and AddUser then fill the application's lists.
 */
#pragma once
// A core application with headless services, a settable clock and the resource texts
// the model-object stamps and the busy message use.
#include <gtest/gtest.h>

#include <memory>

#include "foundation/main_application.h"
#include "platform/testing/settable_clock.h"
#include "platform/testing/test_services.h"

namespace zuv::found2_test {

class AppFixture : public ::testing::Test {
 protected:
  AppFixture() : scopedServices_(services_), scopedClock_(clock_), app_(services_) {
    SetApplication(&app_);
    app_.MainResources().LoadFromText(
        "938\tCreated by %s (group %s) on %s\n"
        "939\tChanged by %s on %s\n"
        "940\tCreated by %s (group %s) on %s\\n\n"
        "941\tChanged by %s on %s\n"
        "1048\tCreated: \n"
        "1049\tChanged: \n"
        "1294\tGroup: \n");
    app_.SecondResources().LoadFromText("1990\tBusy.\n");
  }
  // The body runs before the members are destroyed, so the registered pointer is cleared while
  // app_ still exists.
  ~AppFixture() override { SetApplication(nullptr); }

  GroupRecord* AddGroup(const char* name, int32_t level) {
    auto* group = new GroupRecord;
    group->Name = name;
    group->Level = level;
    app_.Groups().Append(group);
    return group;
  }
  // The group is given by name and is not looked up here, so a user may name a group that was not
  // added.
  UserRecord* AddUser(const char* name, const char* initials, const char* group,
                      bool supervisor = false) {
    auto* user = new UserRecord;
    user->Username = name;
    user->Initials = initials;
    user->Group = group;
    user->Supervisor = supervisor ? 1 : 0;
    app_.Users().Append(user);
    return user;
  }

  TestServices services_;
  ScopedServices scopedServices_;
  SettableClock clock_;
  ScopedClock scopedClock_;
  MainApplication app_;
};

}  // namespace zuv::found2_test

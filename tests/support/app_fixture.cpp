/*
 * Builds an application over headless services and a settable clock, makes it the current one for
 * as long as the object lives, and fills its group and user lists on request.
 */
#include "support/app_fixture.h"

namespace zuv {

ScopedApplication::ScopedApplication()
    : scopedServices_(services_), scopedClock_(clock_), app_(services_) {
  SetApplication(&app_);
}

ScopedApplication::~ScopedApplication() {
  // Done first, while the application and its user list still exist.
  app_.SetCurrentUser(nullptr, nullptr);
  SetApplication(nullptr);
}

GroupRecord* ScopedApplication::AddGroup(const char* name, int32_t level) {
  auto* group = new GroupRecord;
  group->Name = name;
  group->Level = level;
  app_.Groups().Append(group);
  return group;
}

UserRecord* ScopedApplication::AddUser(const char* name, const char* initials, const char* group,
                                       bool supervisor) {
  auto* user = new UserRecord;
  user->Username = name;
  user->Initials = initials;
  user->Group = group;
  user->Supervisor = supervisor ? 1 : 0;
  app_.Users().Append(user);
  return user;
}

}  // namespace zuv

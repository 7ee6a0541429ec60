#include "foundation/main_application.h"

#include <cstdio>
#include <cstdlib>

namespace zuv {

namespace {
MainApplication* theApplication = nullptr;
}  // namespace

MainApplication::MainApplication(Services& services) : services_(services) {
  defaultUser_ = std::make_unique<UserRecord>();
  defaultUser_->Username = "ZUV";
  defaultUser_->Initials = "ZUV";
  defaultUser_->Group = "ZUV";
  defaultUser_->Supervisor = 1;
  defaultGroup_ = std::make_unique<GroupRecord>();
  defaultGroup_->Name = "ZUV";
  defaultGroup_->Level = 0;
  currentUser_ = defaultUser_.get();
  currentGroup_ = defaultGroup_.get();
  if (!theApplication) theApplication = this;
}

MainApplication::~MainApplication() {
  if (theApplication == this) theApplication = nullptr;
  // The lists delete the records; the current pointers may point into them.
  currentUser_ = defaultUser_.get();
  currentGroup_ = defaultGroup_.get();
}

void MainApplication::SetCurrentUser(UserRecord* user, GroupRecord* group) {
  if (!user) {
    ResetToDefaultUser();
    return;
  }
  currentUser_ = user;
  currentGroup_ = group;
}

void MainApplication::ResetToDefaultUser() {
  currentUser_ = defaultUser_.get();
  currentGroup_ = defaultGroup_.get();
}

GroupRecord* MainApplication::FindGroupByName(std::string_view name) {
  for (GroupRecord* group : groups_) {
    if (group->Name.View() == name) return group;
  }
  return nullptr;
}

bool MainApplication::LoadResourceLibraries(const std::string& directory) {
  std::string dir = directory;
  if (!dir.empty() && dir.back() != '/') dir += '/';
  bool mainOk = mainResources_.Load(dir + "zuvres.txt");
  bool secondOk = secondResources_.Load(dir + "dezuze1.txt");
  return mainOk && secondOk;
}

MainApplication& GetApplication() {
  if (!theApplication) {
    std::fprintf(stderr, "Internal error: no application object (%s, line %d)\n", __FILE__,
                 __LINE__);
    std::abort();
  }
  return *theApplication;
}

MainApplication* GetApplicationOrNull() {
  return theApplication;
}

void SetApplication(MainApplication* app) {
  theApplication = app;
}

}  // namespace zuv

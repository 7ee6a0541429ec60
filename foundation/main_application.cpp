/*
 * Holds the state shared across the program and gives access to it through one process-wide
 * pointer. The current user always points at a record, a built-in one when no other is set, so
 * CurrentUser() can dereference it without a check. The current objectbase is always set through
 * SetCurrentObjectbase, which accepts only listed ones or null and tells the listener.
 */
#include "foundation/main_application.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace zuv {

namespace {
// Not owned: the first application constructed enters itself and its destructor clears the
// pointer.
MainApplication* theApplication = nullptr;
}  // namespace

MainApplication::MainApplication(Services& services) : services_(services) {
  defaultUser_ = std::make_unique<UserRecord>();
  defaultUser_->Username = "ZUV";
  defaultUser_->Initials = kBuiltInUserInitials;
  defaultUser_->Group = "ZUV";
  defaultUser_->Supervisor = true;
  defaultGroup_ = std::make_unique<GroupRecord>();
  defaultGroup_->Name = "ZUV";
  defaultGroup_->Level = 0;
  currentUser_ = defaultUser_.get();
  currentGroup_ = defaultGroup_.get();
  // A further application leaves the first one registered; SetApplication can replace it.
  if (!theApplication) theApplication = this;
}

// The default records are declared before the lists and so are destroyed after them, which keeps
// the current pointers valid while the lists delete their records.
MainApplication::~MainApplication() {
  if (theApplication == this) theApplication = nullptr;
  // The lists delete the records; the current pointers may point into them.
  currentUser_ = defaultUser_.get();
  currentGroup_ = defaultGroup_.get();
}

void MainApplication::SetCurrentUser(UserRecord* user, GroupRecord* group) {
  // Without a user the group argument is ignored and both defaults return; with a user a null
  // group is kept.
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
  // An empty directory stays empty, so the names are then relative to the working directory; "res"
  // becomes "res/".
  if (!dir.empty() && dir.back() != '/') dir += '/';
  bool mainOk = mainResources_.Load(dir + kMainResourceFileName);
  // Loaded even when the first library failed, so one missing file does not cost the other.
  bool secondOk = secondResources_.Load(dir + kSecondResourceFileName);
  return mainOk && secondOk;
}

void MainApplication::AddObjectbase(Objectbase* objectbase) {
  if (objectbase && !HasObjectbase(objectbase)) objectbases_.push_back(objectbase);
}

void MainApplication::RemoveObjectbase(Objectbase* objectbase) {
  // Taken out before the current one is forgotten, so the listener already sees the list without
  // it.
  std::erase(objectbases_, objectbase);
  ForgetCurrentObjectbase(objectbase);
}

bool MainApplication::HasObjectbase(const Objectbase* objectbase) const {
  return std::find(objectbases_.begin(), objectbases_.end(), objectbase) != objectbases_.end();
}

void MainApplication::SetCurrentObjectbase(Objectbase* objectbase) {
  if (objectbase && !HasObjectbase(objectbase)) return;
  currentObjectbase_ = objectbase;
  // Also called when the same objectbase is set again.
  if (currentListener_) currentListener_(objectbase);
}

void MainApplication::ForgetCurrentObjectbase(Objectbase* objectbase) {
  // The null test keeps a call with null from notifying the listener when nothing is current.
  if (currentObjectbase_ == objectbase && objectbase) SetCurrentObjectbase(nullptr);
}

ProgramResult MainApplication::RunExternalCommand(std::vector<std::string> arguments,
                                                  const std::string& directory, std::string task) {
  if (!arguments.empty() && arguments[0] == "make.pif") arguments[0] = "make";
  ProgramResult result;
  {
    // The callback yields to the event loop during the run, so other commands can arrive and must
    // find the application busy. The scope ends before the output is shown, which releases this
    // hold first.
    BusyGuard busy(*this);
    result = RunProgram({arguments, directory}, [this] { services_.Yield(); });
  }
  CommandOutput shown;
  shown.command = DescribeArguments(arguments);
  shown.directory = directory;
  shown.started = result.started;
  shown.error = result.error;
  shown.exitStatus = result.exitStatus;
  shown.signal = result.signal;
  shown.output = result.output;
  shown.task = std::move(task);
  services_.ShowCommandOutput(shown);
  return result;
}

// Never answers null: without an application it ends the program. Callers that can do without one
// use GetApplicationOrNull.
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

Services& CurrentServices() {
  MainApplication* app = GetApplicationOrNull();
  return app ? app->GetServices() : GetServices();
}

// The application replaced is not deleted; null leaves none registered.
void SetApplication(MainApplication* app) {
  theApplication = app;
}

}  // namespace zuv

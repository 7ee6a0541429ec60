/*
 * Decides what the current user may do with user and group records, checks typed field values and
 * writes both lists to the users file. The permission functions combine the current user's flags
 * with the record or group in question. Records that the merge drops on writing, and those handed
 * to RetireUser or RetireGroup, move to one static list that owns them until ReleaseRetiredRecords
 * deletes them.
 */
#include "dialogs/user_administration.h"

#include <charconv>

#include "foundation/main_application.h"
#include "foundation/object_list.h"
#include "foundation/users_file.h"
#include "foundation/users_file_merge.h"
#include "platform/paths.h"
#include "platform/services.h"

namespace zuv {

namespace {

// The list owns what is appended, so a record must have no other owner when it is retired, or it
// would be deleted twice.
ObjectList& Retired() {
  static ObjectList retired(Ownership::Owns);
  return retired;
}

bool IsOwnRecord(const MainApplication& app, const UserRecord& user) {
  // Compared by address: a copy of the current user's record does not count as his own.
  return &app.CurrentUser() == &user;
}

}  // namespace

bool IsSupervisor(const MainApplication& app) {
  return app.CurrentUser().Supervisor;
}

bool MayAddUsers(const MainApplication& app) {
  return IsSupervisor(app) || app.CurrentUser().CanAddUsers;
}

bool MayEditUser(const MainApplication& app, const UserRecord& user) {
  return IsSupervisor(app) || IsOwnRecord(app, user);
}

bool MayDeleteUser(const MainApplication& app, const UserRecord& user) {
  return MayEditUser(app, user);
}

bool MayChangeRights(const MainApplication& app) {
  return IsSupervisor(app);
}

bool MayChooseGroup(const MainApplication& app, bool newUser) {
  return IsSupervisor(app) || (newUser && MayAddUsers(app));
}

bool MayAssignGroup(const MainApplication& app, const GroupRecord& group) {
  if (IsSupervisor(app)) return true;
  // The access-rights rule: his own group and the groups below his level.
  const GroupRecord* own = app.CurrentGroup();
  // With an own level of 5, a group of level 4 is allowed but another group of level 5 is not.
  // Without a current group the answer is false.
  return own && (group.Name.View() == own->Name.View() || group.Level < own->Level);
}

bool RemovesLastSupervisor(const MainApplication& app, const UserRecord& user, bool supervisorAfter,
                           bool lockedAfter) {
  auto administers = [](const UserRecord& u) { return u.Supervisor && !u.Locked; };
  // Nothing is lost when the record does not administer now, or still will afterwards.
  if (!administers(user) || (supervisorAfter && !lockedAfter)) return false;
  for (const UserRecord* other : app.Users()) {
    // One other unlocked supervisor is enough.
    if (other != &user && administers(*other)) return false;
  }
  return true;
}

bool MayChangePassword(const MainApplication& app, const UserRecord& user, bool newUser) {
  if (IsSupervisor(app)) return true;
  if (newUser) return MayAddUsers(app);
  return IsOwnRecord(app, user) && app.CurrentUser().CanChangePassword;
}

bool MayAdministerGroups(const MainApplication& app) {
  return IsSupervisor(app);
}

size_t TextLength(std::string_view text) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); ++count) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the expected width; a stray continuation byte (0x80 to 0xBF) counts as
    // one character.
    size_t width = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    bool valid = i + width <= text.size();
    for (size_t k = 1; valid && k < width; ++k) {
      valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
    }
    // A broken or cut-off sequence advances by one byte, so the loop always ends: C3 A4 counts as
    // 1, C3 41 as 2.
    i += valid ? width : 1;
  }
  return count;
}

std::optional<std::string> CheckFieldText(std::string_view fieldName, std::string_view text,
                                          size_t maxLength, bool mayBeEmpty) {
  if (text.empty() && !mayBeEmpty) return "The " + std::string(fieldName) + " must not be empty.";
  if (TextLength(text) > maxLength) {
    return "The " + std::string(fieldName) + " may have at most " + std::to_string(maxLength) +
           " characters.";
  }
  return std::nullopt;
}

std::optional<int32_t> ParseWholeNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // std::from_chars takes a minus sign but no plus, so the plus is removed first: "+12" gives 12.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  int32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must use up the whole text: "12a" stops at the a and gives nothing, as does a value
  // outside int32_t.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string UsersFileWritePath(const MainApplication& app) {
  return GetUsersFilePath(app.ProgramDirectory(), kUsersFileName);
}

bool WriteUsersFileReporting(MainApplication& app, PlatformWindow* parent) {
  // Merged into the file as it is now, so that other instances' changes stay.
  std::string message;
  std::string refused;
  DroppedRecords dropped;
  // The writer's rights are checked against the file as it is now; a current user who is
  // no longer in the lists has none.
  UsersFileWriter writer;
  // The writer is identified by serial, with the built-in default user flagged separately.
  writer.builtIn = app.IsDefaultUserCurrent();
  writer.serial = app.CurrentUser().Serial;
  const bool ok = WriteUsersFileMerged(UsersFileWritePath(app), app.Groups(), app.Users(),
                                       app.UsersFileBaseline(), writer, dropped, message, refused);
  if (!ok) app.GetServices().ShowError(message, 0, parent);
  if (!refused.empty()) app.GetServices().ShowError(refused, 0, parent);
  // This also runs after a failed write, for whatever records the merge has put into dropped.
  for (GroupRecord* group : dropped.groups) RetireGroup(group);
  for (UserRecord* user : dropped.users) RetireUser(user);
  return ok;
}

void RetireUser(UserRecord* user) {
  if (user) Retired().Append(user);
}

void RetireGroup(GroupRecord* group) {
  if (group) Retired().Append(group);
}

void ReleaseRetiredRecords() {
  // Pointers to retired records dangle after this, so the current user and group must no longer be
  // among them.
  Retired().DeleteAll();
}

size_t RetiredRecordCount() {
  return static_cast<size_t>(Retired().Count());
}

}  // namespace zuv

#pragma once
// The rules of the login and of the user and group administration, as plain code that
// every handler asks (button states only mirror them), the checks of the typed fields,
// the writing of the users file with its message, and the records taken out of the
// lists that must outlive the session of the user who may still be current.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/user_record.h"

namespace zuv {

class MainApplication;
class PlatformWindow;

// Resource texts of the administration.
inline constexpr int32_t kTextGroupsTitle = 959;
inline constexpr int32_t kTextConfirmDeleteGroup = 961;
inline constexpr int32_t kTextNameTaken = 962;
inline constexpr int32_t kTextLevelOutOfRange = 963;
inline constexpr int32_t kTextUsersTitle = 994;
inline constexpr int32_t kTextConfirmDeleteUser = 996;
inline constexpr int32_t kTextInitialsTaken = 997;
inline constexpr int32_t kTextNoGroupChosen = 998;
inline constexpr int32_t kTextGroupInUse = 1532;

// Field limits of the user and group records.
inline constexpr size_t kMaxUserNameLength = 19;
inline constexpr size_t kMaxInitialsLength = 3;
inline constexpr size_t kMaxPasswordLength = 9;
inline constexpr size_t kMaxGroupNameLength = 19;
inline constexpr int32_t kMinGroupLevel = -999;
inline constexpr int32_t kMaxGroupLevel = 999;

// What the current user may do.
bool IsSupervisor(const MainApplication& app);
bool MayAddUsers(const MainApplication& app);
// Edit and delete: a supervisor any record, everybody else the own record only.
bool MayEditUser(const MainApplication& app, const UserRecord& user);
bool MayDeleteUser(const MainApplication& app, const UserRecord& user);
// The four rights boxes and the group of a record: supervisors only, but a user who may
// add users chooses the group of the user he registers.
bool MayChangeRights(const MainApplication& app);
bool MayChooseGroup(const MainApplication& app, bool newUser);
// A group offered to the current user for a record: a supervisor any group, everybody
// else only a group whose objects he may change (his own, or one of a lower level).
bool MayAssignGroup(const MainApplication& app, const GroupRecord& group);
// True when the record is the list's last supervisor who can log in and would stop being
// one (deleted: both flags false and true); then nobody could administer users.
bool RemovesLastSupervisor(const MainApplication& app, const UserRecord& user, bool supervisorAfter,
                           bool lockedAfter);
inline constexpr char kLastSupervisorText[] =
    "This is the last supervisor who can log in: without one nobody can administer the users. "
    "Make another user a supervisor first.";
inline constexpr char kReservedInitialsText[] =
    "These initials belong to the built-in supervisor. Choose other initials.";
// The password of a record: a supervisor and the registrar of a new user always; in the
// own record only with "User can change password".
bool MayChangePassword(const MainApplication& app, const UserRecord& user, bool newUser);
// The group list's "~new", "~edit" and "~delete" and "Edit group".
bool MayAdministerGroups(const MainApplication& app);

// Characters of a typed text (UTF-8 characters, bytes where it is not UTF-8).
size_t TextLength(std::string_view text);
// The message for a field that is empty (when it must not be) or longer than its
// limit; nothing when the text passes.
std::optional<std::string> CheckFieldText(std::string_view fieldName, std::string_view text,
                                          size_t maxLength, bool mayBeEmpty);
// A whole decimal number (blanks around it allowed), nothing otherwise.
std::optional<int32_t> ParseWholeNumber(std::string_view text);

// The users file that the administration writes.
std::string UsersFileWritePath(const MainApplication& app);
// Writes both lists, merged into the file as it is now; a failure shows the path and the
// reason over the parent and answers false (the lists keep their changes). Changes the
// merge refused are shown too; the lists then hold the file as written.
bool WriteUsersFileReporting(MainApplication& app, PlatformWindow* parent);

// Records deleted from the lists are kept alive here (the current user or group may be
// one of them) and freed at the next login.
void RetireUser(UserRecord* user);
void RetireGroup(GroupRecord* group);
void ReleaseRetiredRecords();
size_t RetiredRecordCount();

}  // namespace zuv

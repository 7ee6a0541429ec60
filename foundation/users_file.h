#pragma once
// The users file "users.zuv": the groups and the users, little-endian records:
//   int16 group count, then per group: text name, int16 level;
//   int16 user count, then per user: texts name, initials, password, group, and the
//   int16 flags supervisor, can add users, can change password, locked.
// A text is an int32 length counting the NUL, the bytes and the NUL. The password text
// holds a libsodium hash (the empty text: no password). Nothing follows the last user.
#include <string>
#include <string_view>

#include "foundation/object_list.h"
#include "foundation/user_record.h"

namespace zuv {

inline constexpr char kUsersFileName[] = "users.zuv";

enum class UsersFileStatus {
  Missing,  // no file: both lists stay empty
  Read,     // the lists hold the file's records
  Damaged,  // unreadable or damaged: the lists stay as they were, message says why
};

struct UsersFileResult {
  UsersFileStatus status = UsersFileStatus::Missing;
  std::string message;  // with the path, for Damaged
};

// Reads the file at path into the two lists (appended); a damaged file adds nothing.
UsersFileResult ReadUsersFile(const std::string& path, ObjectListOf<GroupRecord>& groups,
                              ObjectListOf<UserRecord>& users);
// Writes both lists through a temporary file beside the target (an existing file keeps
// its mode, a new one is made owner-only); on failure the old file is kept and message
// says why (with the path).
bool WriteUsersFile(const std::string& path, const ObjectListOf<GroupRecord>& groups,
                    const ObjectListOf<UserRecord>& users, std::string& message);

// The initials proposed for a new user: the first character of each of the first
// three words, as typed.
std::string ProposeInitials(std::string_view userName);
// True when some user names the group.
bool IsGroupInUse(const GroupRecord& group, const ObjectListOf<UserRecord>& users);

}  // namespace zuv

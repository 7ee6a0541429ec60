#pragma once
// Several instances share one users file. Each writes it by reading it again and applying
// only what it changed itself since it last read or wrote the file (its baseline), user
// by user and group by group, so that what the others added, changed or deleted stays,
// and what is written is always a file that the reader takes and the users' rules allow.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/object_list.h"
#include "foundation/user_record.h"

namespace zuv {

// The records as values; serial is the record's own in this program (Serial of
// GroupRecord and UserRecord), 0 for a record only the file holds.
struct UsersFileGroup {
  std::string name;
  int32_t level = 0;
  uint64_t serial = 0;
  bool operator==(const UsersFileGroup&) const = default;
};

struct UsersFileUser {
  std::string username;
  std::string initials;
  std::string password;
  std::string group;
  bool supervisor = false;
  bool canAddUsers = false;
  bool canChangePassword = false;
  bool locked = false;
  uint64_t serial = 0;
  bool operator==(const UsersFileUser&) const = default;
};

// The groups and users as values, in list order.
struct UsersFileEntries {
  std::vector<UsersFileGroup> groups;
  std::vector<UsersFileUser> users;
};

UsersFileEntries EntriesOf(const ObjectListOf<GroupRecord>& groups,
                           const ObjectListOf<UserRecord>& users);

// Who writes: the current user's record, or the built-in supervisor who is current while
// the file names no user. His rights are those the file gives him now, not those he
// logged in with.
struct UsersFileWriter {
  bool builtIn = false;
  uint64_t serial = 0;  // of the current user's record
};

struct UsersFileMerge {
  UsersFileEntries merged;
  // One line for each change of this instance that was not taken, naming the user or
  // group and why.
  std::vector<std::string> refused;
};

// The three-way merge. Theirs (the file now) is the starting point, in its order; the
// baseline and ours are paired by the records' serials, so a rename is a change, not a
// deletion and an addition. A record ours changed takes the fields ours changed and keeps
// the others from theirs; one ours added is appended; one ours deleted goes, even when
// they changed it meanwhile, and one they deleted stays deleted, even when ours changed
// it. A change is refused, and theirs kept, when the writer lacks the right to it (by the
// file as it is now) or when it would break a rule of the file: unique names and
// initials, no user with the built-in supervisor's initials or without a name, a
// supervisor who can log in, no user in a group that does not exist, unique group names.
UsersFileMerge MergeUsersFileEntries(const UsersFileEntries& baseline, const UsersFileEntries& ours,
                                     const UsersFileEntries& theirs, const UsersFileWriter& writer);

// Records that the merge took out of the lists (deleted by another instance); the caller
// keeps them alive as long as something may still point at them.
struct DroppedRecords {
  std::vector<GroupRecord*> groups;
  std::vector<UserRecord*> users;
};

// Under the users file's lock against other instances: reads the file at path again,
// merges the lists into it against the baseline, writes the result (a new file
// owner-only) and brings the lists and the baseline to it. The records that stay keep
// their identity. refused gets the changes that were not taken, with the path, or
// stays empty. On failure (a damaged file is not replaced) nothing changes and message
// says why, with the path.
bool WriteUsersFileMerged(const std::string& path, ObjectListOf<GroupRecord>& groups,
                          ObjectListOf<UserRecord>& users, UsersFileEntries& baseline,
                          const UsersFileWriter& writer, DroppedRecords& dropped,
                          std::string& message, std::string& refused);

}  // namespace zuv

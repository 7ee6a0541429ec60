#pragma once
// Several instances share one users file. Each writes it by reading it again and applying
// only what it changed itself since it last read or wrote the file (its baseline), user
// by user and group by group, so that what the others added, changed or deleted stays.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/object_list.h"
#include "foundation/user_record.h"

namespace zuv {

struct UsersFileGroup {
  std::string name;
  int32_t level = 0;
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
  bool operator==(const UsersFileUser&) const = default;
};

// The groups and users as values, in list order.
struct UsersFileEntries {
  std::vector<UsersFileGroup> groups;
  std::vector<UsersFileUser> users;
};

UsersFileEntries EntriesOf(const ObjectListOf<GroupRecord>& groups,
                           const ObjectListOf<UserRecord>& users);

// The three-way merge by name. Theirs (the file now) is the starting point, in its order.
// A record ours changed against the baseline takes the fields ours changed and keeps the
// others from theirs; one ours added replaces theirs of that name or is appended; one
// ours deleted goes, even when they changed it meanwhile. What ours left as it was
// follows theirs, their deletions included.
UsersFileEntries MergeUsersFileEntries(const UsersFileEntries& baseline,
                                       const UsersFileEntries& ours,
                                       const UsersFileEntries& theirs);

// Records that the merge took out of the lists (deleted by another instance); the caller
// keeps them alive as long as something may still point at them.
struct DroppedRecords {
  std::vector<GroupRecord*> groups;
  std::vector<UserRecord*> users;
};

// Reads the file at path again, merges the lists into it against the baseline, writes
// the result (a new file owner-only) and brings the lists and the baseline to it. The
// records that stay keep their identity. On failure (a damaged file is not replaced)
// nothing changes and message says why, with the path.
bool WriteUsersFileMerged(const std::string& path, ObjectListOf<GroupRecord>& groups,
                          ObjectListOf<UserRecord>& users, UsersFileEntries& baseline,
                          DroppedRecords& dropped, std::string& message);

}  // namespace zuv

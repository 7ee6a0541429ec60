/*
 * Reads and writes groups and users as one binary file, and holds two small helpers for editing
 * them. Reading goes forward through the file into local lists, keeps the first complaint in why,
 * and hands the records to the caller once the whole file has passed. Writing checks that counts
 * and levels fit, fills a temporary file and then puts it in the target's place. The read and
 * write loops must agree on the order and width of every field, so a change to one needs the same
 * change in the other.
 */
#include "foundation/users_file.h"

#include <limits>
#include <memory>
#include <unordered_map>

#include "foundation/records.h"
#include "platform/file_handle.h"
#include "platform/paths.h"

namespace zuv {
namespace {

// Least bytes of a record: an empty text is its length and the NUL.
constexpr int64_t kTextBytes = 5;
// A name and a 16-bit level: 5 + 2 = 7 bytes.
constexpr int64_t kGroupBytes = kTextBytes + 2;
// Four texts and four 16-bit flags: 20 + 8 = 28 bytes. A least size must not exceed what a real
// record can take, or CheckCount could turn down a good file.
constexpr int64_t kUserBytes = 4 * kTextBytes + 4 * 2;

std::string Damaged(const std::string& path, const std::string& why) {
  return path + ": the users file is damaged (" + why + ").";
}

bool ReadFlagValue(FileHandle& file, bool& target) {
  int32_t value = ReadInt16(file);
  // On any other number target keeps its value, and the two bytes have still been read.
  if (value != 0 && value != 1) return false;
  target = value == 1;
  return true;
}

// Names and initials the login and the stamps tell apart; "" when all are in order.
std::string CheckUniqueness(const ObjectListOf<GroupRecord>& groups,
                            const ObjectListOf<UserRecord>& users) {
  // The keys are views into the records' own texts, so the lists must not change while these maps
  // are in use. The values are positions counted from 1, for the messages.
  std::unordered_map<std::string_view, int32_t> groupNames;
  int32_t index = 0;
  for (const GroupRecord* group : groups) {
    ++index;
    // On a duplicate emplace keeps the first entry and at points to it: with the names A, B, A the
    // message speaks of groups 1 and 3.
    auto [at, fresh] = groupNames.emplace(group->Name.View(), index);
    if (!fresh) {
      return "groups " + std::to_string(at->second) + " and " + std::to_string(index) +
             " have the same name";
    }
  }
  std::unordered_map<std::string_view, int32_t> names;
  std::unordered_map<std::string_view, int32_t> initials;
  index = 0;
  for (const UserRecord* user : users) {
    const std::string which = "user " + std::to_string(++index);
    if (user->Username.View().empty()) return which + " has no name";
    if (IsReservedInitials(user->Initials.View())) {
      return which + " has the initials of the built-in supervisor";
    }
    auto [name, freshName] = names.emplace(user->Username.View(), index);
    if (!freshName) {
      return "users " + std::to_string(name->second) + " and " + std::to_string(index) +
             " have the same name";
    }
    // Empty initials count like any others: one user may have none, but a second is reported as
    // having the same.
    auto [initial, freshInitials] = initials.emplace(user->Initials.View(), index);
    if (!freshInitials) {
      return "users " + std::to_string(initial->second) + " and " + std::to_string(index) +
             " have the same initials";
    }
  }
  return std::string();
}

}  // namespace

UsersFileResult ReadUsersFile(const std::string& path, ObjectListOf<GroupRecord>& groups,
                              ObjectListOf<UserRecord>& users) {
  UsersFileResult result;
  // The default result already says Missing, with no message: having no file is not an error.
  if (!PathExists(path)) return result;
  // Set in advance for all the early returns below; Read replaces it at the very end.
  result.status = UsersFileStatus::Damaged;
  FileHandle file = OpenFileForReading(path, FileAccess::Read, FileShare::DenyWrite);
  if (!file.IsOpen()) {
    result.message = path + ": the users file cannot be read (" + LastOpenError() + ").";
    return result;
  }
  // Everything is read into local lists first, so a damaged file adds nothing.
  ObjectListOf<GroupRecord> newGroups{Ownership::Owns};
  ObjectListOf<UserRecord> newUsers{Ownership::Owns};
  std::string why;

  int32_t groupCount = ReadInt16(file);
  // The count is signed, so a damaged file can give a negative one.
  if (file.IsDamaged() || groupCount < 0 || !CheckCount(file, groupCount, kGroupBytes)) {
    why = "bad group count";
  }
  // Every later stage tests why as well, so reading stops at the first fault and that fault is the
  // one reported.
  for (int32_t i = 0; why.empty() && i < groupCount; ++i) {
    auto group = std::make_unique<GroupRecord>();
    group->Name = ReadCharString(file);
    group->Level = ReadInt16(file);
    if (file.IsDamaged()) why = "group " + std::to_string(i + 1) + " is cut short";
    // A record cut short is appended too: the list owns it and frees it when the function returns.
    newGroups.Append(group.release());
  }
  int32_t userCount = 0;
  if (why.empty()) {
    userCount = ReadInt16(file);
    if (file.IsDamaged() || userCount < 0 || !CheckCount(file, userCount, kUserBytes)) {
      why = "bad user count";
    }
  }
  for (int32_t i = 0; why.empty() && i < userCount; ++i) {
    auto user = std::make_unique<UserRecord>();
    user->Username = ReadCharString(file);
    user->Initials = ReadCharString(file);
    user->Password = ReadCharString(file);
    user->Group = ReadCharString(file);
    bool flagsOk = ReadFlagValue(file, user->Supervisor);
    // The read stands before the && so that it happens even after a bad flag; the other way round,
    // the remaining flags would be skipped and the next user read from the wrong place.
    flagsOk = ReadFlagValue(file, user->CanAddUsers) && flagsOk;
    flagsOk = ReadFlagValue(file, user->CanChangePassword) && flagsOk;
    flagsOk = ReadFlagValue(file, user->Locked) && flagsOk;
    const std::string which = "user " + std::to_string(i + 1);
    // This goes before the flag test, since a flag that could not be read says nothing about what
    // the file holds.
    if (file.IsDamaged()) {
      why = which + " is cut short";
    } else if (!flagsOk) {
      why = which + " has a flag that is neither 0 nor 1";
    } else if (!user->Password.View().empty()) {
      // An empty password does not get here: it means that there is none, and CheckStoredHash
      // would call it NotAHash.
      switch (CheckStoredHash(user->Password.View())) {
        case StoredHashCheck::Valid:
          break;
        case StoredHashCheck::NotAHash:
          why = which + " has a password that is not a stored hash";
          break;
        case StoredHashCheck::TooCostly:
          why = which + " has a password hash that costs more to check than this program allows";
          break;
      }
    }
    newUsers.Append(user.release());
  }
  // Bytes left over mean that counts and content disagree, so the file is refused even if each
  // record read well. Names and initials are compared last, on complete lists.
  if (why.empty() && file.Remaining() != 0) why = "data after the last user";
  if (why.empty()) why = CheckUniqueness(newGroups, newUsers);
  file.Close();
  if (!why.empty()) {
    result.message = Damaged(path, why);
    return result;
  }
  while (newGroups.GoFirst()) groups.Append(newGroups.RemoveAtCursor());
  while (newUsers.GoFirst()) users.Append(newUsers.RemoveAtCursor());
  // The loops above take records from the front, so the caller gets them in file order, behind
  // those it already had.
  result.status = UsersFileStatus::Read;
  return result;
}

bool WriteUsersFile(const std::string& path, const ObjectListOf<GroupRecord>& groups,
                    const ObjectListOf<UserRecord>& users, std::string& message) {
  // Counts are stored as int16, so 32767 is the most. This and the level check come before
  // anything is made on disk.
  constexpr int64_t kMaxCount = std::numeric_limits<int16_t>::max();
  if (static_cast<int64_t>(groups.Count()) > kMaxCount ||
      static_cast<int64_t>(users.Count()) > kMaxCount) {
    message = path + ": too many groups or users for the users file.";
    return false;
  }
  for (const GroupRecord* group : groups) {
    // Level has 32 bits in memory and 16 in the file: 40000 cut to 16 bits would come back as
    // -25536.
    if (group->Level < std::numeric_limits<int16_t>::min() ||
        group->Level > std::numeric_limits<int16_t>::max()) {
      message = path + ": the level of group " + group->Name.Str() + " does not fit the file.";
      return false;
    }
  }
  std::string error;
  if (!EnsureParentDirectory(path, &error)) {
    message = path + ": the users file cannot be written (" + error + ").";
    return false;
  }
  // The file holds the password hashes: a new one is for its owner alone.
  std::string temporary;
  // temporary receives the new file's name, which the clean-up and the commit below both need.
  FileHandle file = CreateTemporaryFileFor(path, temporary, NewFileMode::OwnerOnly);
  if (!file.IsOpen()) {
    message = path + ": the users file cannot be written (" + LastOpenError() + ").";
    return false;
  }
  StreamWriteInt16(file, static_cast<int32_t>(groups.Count()));
  for (const GroupRecord* group : groups) {
    StreamWriteCharString(file, group->Name);
    StreamWriteInt16(file, group->Level);
  }
  StreamWriteInt16(file, static_cast<int32_t>(users.Count()));
  for (const UserRecord* user : users) {
    StreamWriteCharString(file, user->Username);
    StreamWriteCharString(file, user->Initials);
    StreamWriteCharString(file, user->Password);
    StreamWriteCharString(file, user->Group);
    // The flags go out in the order ReadUsersFile takes them, as 0 or 1, the two values
    // ReadFlagValue accepts.
    StreamWriteInt16(file, user->Supervisor ? 1 : 0);
    StreamWriteInt16(file, user->CanAddUsers ? 1 : 0);
    StreamWriteInt16(file, user->CanChangePassword ? 1 : 0);
    StreamWriteInt16(file, user->Locked ? 1 : 0);
  }
  const bool written = !file.HasWriteError();
  // Kept in its own variable so that the file is closed even after a write error. A failed close
  // counts as a failed write, because the last data may be refused only then.
  const bool closed = file.Close();
  if (!written || !closed) {
    error = file.ErrorText();
    RemoveFile(temporary);
    message = path + ": the users file cannot be written (" + error + ").";
    return false;
  }
  // Until this call the target has not been touched.
  if (!CommitTemporaryFile(temporary, path, &error)) {
    message = path + ": the users file cannot be written (" + error + ").";
    return false;
  }
  return true;
}

std::string ProposeInitials(std::string_view userName) {
  std::string initials;
  bool wordStart = true;
  for (char c : userName) {
    // Only a space ends a word, and several in a row count as one: "one two three four" gives
    // "ott", "back-up  admin" gives "ba". A name of spaces gives the empty text. The proposal is
    // not compared with initials already in use.
    if (initials.size() == 3) break;
    if (c == ' ') {
      wordStart = true;
    } else if (wordStart) {
      initials += c;
      wordStart = false;
    }
  }
  return initials;
}

bool IsGroupInUse(const GroupRecord& group, const ObjectListOf<UserRecord>& users) {
  for (const UserRecord* user : users) {
    // Users are tied to a group by name alone, so a group with an empty name is in use as soon as
    // one user has no group.
    if (user->Group.View() == group.Name.View()) return true;
  }
  return false;
}

}  // namespace zuv

#include "foundation/users_file_merge.h"

#include <map>
#include <memory>
#include <set>

#include "foundation/users_file.h"
#include "platform/file_lock.h"
#include "platform/paths.h"

namespace zuv {
namespace {

enum class ChangeKind { Added, Deleted, Changed };

// One change of this instance against its baseline; base is null for an addition, our
// for a deletion.
template <class Entry>
struct Change {
  ChangeKind kind;
  const Entry* base;
  const Entry* our;
  bool refused = false;
};

template <class Entry>
std::vector<Change<Entry>> ChangesOf(const std::vector<Entry>& baseline,
                                     const std::vector<Entry>& ours) {
  std::map<uint64_t, const Entry*> oursBySerial;
  for (const Entry& our : ours) oursBySerial.emplace(our.serial, &our);
  std::set<uint64_t> known;
  std::vector<Change<Entry>> changes;
  for (const Entry& base : baseline) {
    known.insert(base.serial);
    auto our = oursBySerial.find(base.serial);
    if (our == oursBySerial.end()) {
      changes.push_back({ChangeKind::Deleted, &base, nullptr});
    } else if (!(*our->second == base)) {
      changes.push_back({ChangeKind::Changed, &base, our->second});
    }
  }
  for (const Entry& our : ours) {
    if (known.count(our.serial) == 0) changes.push_back({ChangeKind::Added, nullptr, &our});
  }
  return changes;
}

const std::string& NameOf(const UsersFileGroup& entry) {
  return entry.name;
}

const std::string& NameOf(const UsersFileUser& entry) {
  return entry.username;
}

// A field that this instance changed is its own; the others are the file's.
template <class T>
void TakeChanged(T& merged, const T& base, const T& our) {
  if (our != base) merged = our;
}

void MergeFields(UsersFileGroup& merged, const UsersFileGroup& base, const UsersFileGroup& our) {
  TakeChanged(merged.name, base.name, our.name);
  TakeChanged(merged.level, base.level, our.level);
}

void MergeFields(UsersFileUser& merged, const UsersFileUser& base, const UsersFileUser& our) {
  TakeChanged(merged.username, base.username, our.username);
  TakeChanged(merged.initials, base.initials, our.initials);
  TakeChanged(merged.password, base.password, our.password);
  TakeChanged(merged.group, base.group, our.group);
  TakeChanged(merged.supervisor, base.supervisor, our.supervisor);
  TakeChanged(merged.canAddUsers, base.canAddUsers, our.canAddUsers);
  TakeChanged(merged.canChangePassword, base.canChangePassword, our.canChangePassword);
  TakeChanged(merged.locked, base.locked, our.locked);
}

template <class Entry>
const Entry* FindByName(const std::vector<Entry>& entries, const std::string& name) {
  for (const Entry& entry : entries) {
    if (NameOf(entry) == name) return &entry;
  }
  return nullptr;
}

template <class Entry>
std::string Label(const Entry& entry);
template <>
std::string Label(const UsersFileGroup& entry) {
  return "Group " + entry.name;
}
template <>
std::string Label(const UsersFileUser& entry) {
  return "User " + entry.username;
}

// The change a refusal names: by the name the file knows, or the name of a new one.
template <class Entry>
std::string LabelOf(const Change<Entry>& change) {
  return Label(change.base ? *change.base : *change.our);
}

template <class Entry>
void Refuse(Change<Entry>& change, const std::string& why, std::vector<std::string>& refused) {
  change.refused = true;
  refused.push_back(LabelOf(change) + ": " + why);
}

// Theirs with the changes that are not refused. An entry that stands for a record of
// this instance's lists carries its serial; one only the file holds carries 0. A change
// of a record that another instance deleted meanwhile is refused: the deletion stands.
template <class Entry>
std::vector<Entry> Apply(const std::vector<Entry>& baseline, const std::vector<Entry>& theirs,
                         std::vector<Change<Entry>>& changes, std::vector<std::string>& refused) {
  std::vector<Entry> merged = theirs;
  for (Entry& entry : merged) entry.serial = 0;
  std::map<std::string, size_t> at;
  for (size_t i = 0; i < merged.size(); ++i) at.emplace(NameOf(merged[i]), i);
  std::map<uint64_t, Change<Entry>*> changeOf;
  for (Change<Entry>& change : changes) {
    if (change.base) changeOf.emplace(change.base->serial, &change);
  }
  std::vector<bool> gone(merged.size(), false);
  for (const Entry& base : baseline) {
    auto found = at.find(NameOf(base));
    auto change = changeOf.find(base.serial);
    Change<Entry>* c = change == changeOf.end() ? nullptr : change->second;
    if (found == at.end()) {
      if (c && c->kind == ChangeKind::Changed && !c->refused) {
        Refuse(*c, "deleted by another user meanwhile; the change is not kept.", refused);
      }
      continue;
    }
    Entry& entry = merged[found->second];
    if (c && c->kind == ChangeKind::Deleted) {
      if (!c->refused) gone[found->second] = true;
      continue;
    }
    entry.serial = base.serial;
    if (c && !c->refused) MergeFields(entry, base, *c->our);
  }
  std::vector<Entry> result;
  for (size_t i = 0; i < merged.size(); ++i) {
    if (!gone[i]) result.push_back(merged[i]);
  }
  for (const Change<Entry>& change : changes) {
    if (change.kind == ChangeKind::Added && !change.refused) result.push_back(*change.our);
  }
  return result;
}

bool Administers(const UsersFileUser& user) {
  return user.supervisor && !user.locked;
}

// What the writer may do, by the file as it is now.
struct WriterRights {
  bool registered = false;  // still a user of the file who can log in
  bool supervisor = false;
  bool canAddUsers = false;
  bool canChangePassword = false;
  std::string group;
  bool hasGroup = false;
  int32_t level = 0;
  uint64_t serial = 0;
};

WriterRights RightsOf(const UsersFileWriter& writer, const UsersFileEntries& baseline,
                      const UsersFileEntries& ours, const UsersFileEntries& theirs) {
  WriterRights rights;
  if (writer.builtIn) {
    rights.registered = true;
    rights.supervisor = true;
    return rights;
  }
  rights.serial = writer.serial;
  auto bySerial = [&](const std::vector<UsersFileUser>& users) -> const UsersFileUser* {
    for (const UsersFileUser& user : users) {
      if (user.serial == writer.serial) return &user;
    }
    return nullptr;
  };
  // The file's record of the writer as it is now. A writer the baseline does not know
  // (his record made in this instance, never read from the file) has the rights his
  // record here gives him; one that is in neither has none.
  const UsersFileUser* base = bySerial(baseline.users);
  const UsersFileUser* now = base ? FindByName(theirs.users, base->username) : bySerial(ours.users);
  if (!now || now->locked) return rights;
  rights.registered = true;
  rights.supervisor = now->supervisor;
  rights.canAddUsers = now->canAddUsers;
  rights.canChangePassword = now->canChangePassword;
  rights.group = now->group;
  if (const UsersFileGroup* group = FindByName(theirs.groups, now->group)) {
    rights.hasGroup = true;
    rights.level = group->level;
  }
  return rights;
}

bool SameRights(const UsersFileUser& a, const UsersFileUser& b) {
  return a.supervisor == b.supervisor && a.canAddUsers == b.canAddUsers &&
         a.canChangePassword == b.canChangePassword && a.locked == b.locked;
}

// The writer's rights over each change, as the user dialogs grant them.
void CheckRights(const WriterRights& rights, const UsersFileEntries& theirs,
                 std::vector<Change<UsersFileGroup>>& groups,
                 std::vector<Change<UsersFileUser>>& users, std::vector<std::string>& refused) {
  const char* gone = "you are no longer a user who can log in; the change is not kept.";
  for (auto& change : groups) {
    if (!rights.registered) {
      Refuse(change, gone, refused);
    } else if (!rights.supervisor) {
      Refuse(change, "only a supervisor administers the groups.", refused);
    }
  }
  for (auto& change : users) {
    if (!rights.registered) {
      Refuse(change, gone, refused);
      continue;
    }
    if (rights.supervisor) continue;
    const bool own = change.base && change.base->serial == rights.serial;
    switch (change.kind) {
      case ChangeKind::Added: {
        const UsersFileUser& our = *change.our;
        const UsersFileGroup* group = FindByName(theirs.groups, our.group);
        if (!rights.canAddUsers) {
          Refuse(change, "you may not add users any more.", refused);
        } else if (our.supervisor || our.canAddUsers) {
          Refuse(change, "only a supervisor gives these rights.", refused);
        } else if (group && our.group != rights.group &&
                   !(rights.hasGroup && group->level < rights.level)) {
          Refuse(change, "group " + our.group + " is not yours to give.", refused);
        }
        break;
      }
      case ChangeKind::Deleted:
        if (!own) Refuse(change, "only a supervisor deletes other users.", refused);
        break;
      case ChangeKind::Changed: {
        const UsersFileUser& base = *change.base;
        const UsersFileUser& our = *change.our;
        if (!own) {
          Refuse(change, "only a supervisor changes other users.", refused);
        } else if (!SameRights(base, our) || base.group != our.group) {
          Refuse(change, "only a supervisor changes rights and groups.", refused);
        } else if (base.password != our.password && !rights.canChangePassword) {
          Refuse(change, "you may not change your password any more.", refused);
        }
        break;
      }
    }
  }
}

// The change of ours that made a merged entry, when it is one; field tells whether that
// change set the field (an addition sets them all).
template <class Entry>
Change<Entry>* ChangeMaking(const Entry& entry, std::vector<Change<Entry>>& changes) {
  if (entry.serial == 0) return nullptr;
  for (Change<Entry>& change : changes) {
    if (change.refused || change.kind == ChangeKind::Deleted) continue;
    const uint64_t serial = change.base ? change.base->serial : change.our->serial;
    if (serial == entry.serial) return &change;
  }
  return nullptr;
}

template <class Entry, class Field>
bool Sets(const Change<Entry>* change, Field Entry::*field) {
  if (!change) return false;
  return change->kind == ChangeKind::Added || change->base->*field != change->our->*field;
}

// Finds the first broken rule that one of ours made and refuses that change; false when
// the merged entries keep every rule that theirs kept.
bool RefuseOneBreakingChange(const UsersFileEntries& merged, const UsersFileEntries& theirs,
                             std::vector<Change<UsersFileGroup>>& groups,
                             std::vector<Change<UsersFileUser>>& users,
                             std::vector<std::string>& refused) {
  // Group names.
  std::map<std::string, const UsersFileGroup*> groupNamed;
  for (const UsersFileGroup& group : merged.groups) {
    auto [at, fresh] = groupNamed.emplace(group.name, &group);
    if (fresh) continue;
    for (const UsersFileGroup* one : {&group, at->second}) {
      Change<UsersFileGroup>* change = ChangeMaking(*one, groups);
      if (Sets(change, &UsersFileGroup::name)) {
        Refuse(*change, "another group is named " + group.name + " already.", refused);
        return true;
      }
    }
  }
  // Users' names and initials.
  std::map<std::string, const UsersFileUser*> named;
  std::map<std::string, const UsersFileUser*> initialed;
  for (const UsersFileUser& user : merged.users) {
    Change<UsersFileUser>* change = ChangeMaking(user, users);
    if (user.username.empty() && Sets(change, &UsersFileUser::username)) {
      Refuse(*change, "a user needs a name.", refused);
      return true;
    }
    if (IsReservedInitials(user.initials) && Sets(change, &UsersFileUser::initials)) {
      Refuse(*change, "the initials " + user.initials + " belong to the built-in supervisor.",
             refused);
      return true;
    }
    auto [name, freshName] = named.emplace(user.username, &user);
    if (!freshName) {
      for (const UsersFileUser* one : {&user, name->second}) {
        Change<UsersFileUser>* made = ChangeMaking(*one, users);
        if (Sets(made, &UsersFileUser::username)) {
          Refuse(*made, "another user is named " + user.username + " already.", refused);
          return true;
        }
      }
    }
    auto [initials, freshInitials] = initialed.emplace(user.initials, &user);
    if (!freshInitials) {
      for (const UsersFileUser* one : {&user, initials->second}) {
        Change<UsersFileUser>* made = ChangeMaking(*one, users);
        if (Sets(made, &UsersFileUser::initials)) {
          const UsersFileUser* other = one == &user ? initials->second : &user;
          Refuse(*made,
                 "user " + other->username + " has the initials " + user.initials + " already.",
                 refused);
          return true;
        }
      }
    }
  }
  // Every user's group exists.
  for (const UsersFileUser& user : merged.users) {
    if (groupNamed.count(user.group) != 0) continue;
    Change<UsersFileUser>* change = ChangeMaking(user, users);
    if (Sets(change, &UsersFileUser::group)) {
      Refuse(*change, "group " + user.group + " does not exist any more.", refused);
      return true;
    }
    for (Change<UsersFileGroup>& group : groups) {
      if (group.refused || !group.base || group.base->name != user.group) continue;
      if (group.kind == ChangeKind::Deleted || group.our->name != group.base->name) {
        Refuse(group, "user " + user.username + " belongs to it.", refused);
        return true;
      }
    }
  }
  // A supervisor who can log in, when the file had one.
  bool hadOne = false;
  for (const UsersFileUser& user : theirs.users) hadOne = hadOne || Administers(user);
  bool hasOne = false;
  for (const UsersFileUser& user : merged.users) hasOne = hasOne || Administers(user);
  if (hadOne && !hasOne && !merged.users.empty()) {
    for (Change<UsersFileUser>& change : users) {
      if (change.refused || change.kind == ChangeKind::Added) continue;
      const UsersFileUser* now = FindByName(theirs.users, change.base->username);
      const bool removes = change.kind == ChangeKind::Deleted
                               ? now && Administers(*now)
                               : Administers(*change.base) && !Administers(*change.our);
      if (removes) {
        Refuse(change, "the last supervisor who can log in would be gone.", refused);
        return true;
      }
    }
  }
  return false;
}

void CopyInto(const UsersFileGroup& entry, GroupRecord& record) {
  record.Name = entry.name;
  record.Level = entry.level;
}

void CopyInto(const UsersFileUser& entry, UserRecord& record) {
  record.Username = entry.username;
  record.Initials = entry.initials;
  record.Password = entry.password;
  record.Group = entry.group;
  record.Supervisor = entry.supervisor;
  record.CanAddUsers = entry.canAddUsers;
  record.CanChangePassword = entry.canChangePassword;
  record.Locked = entry.locked;
}

// Brings the list to the entries: a record an entry stands for (by serial) is updated
// in place, the others leave the list (to dropped), and entries only the file held are
// appended as new records.
template <class Record, class Entry>
void ApplyEntries(ObjectListOf<Record>& list, const std::vector<Entry>& entries,
                  std::vector<Record*>& dropped) {
  std::map<uint64_t, const Entry*> wanted;
  for (const Entry& entry : entries) {
    if (entry.serial != 0) wanted.emplace(entry.serial, &entry);
  }
  std::vector<Record*> records;
  for (Record* record : list) records.push_back(record);
  for (Record* record : records) {
    auto found = wanted.find(record->Serial);
    if (found == wanted.end()) {
      list.Remove(record);
      dropped.push_back(record);
      continue;
    }
    CopyInto(*found->second, *record);
    wanted.erase(found);
  }
  for (const Entry& entry : entries) {
    if (entry.serial != 0 && wanted.count(entry.serial) == 0) continue;  // updated above
    auto record = std::make_unique<Record>();
    CopyInto(entry, *record);
    list.Append(record.release());
  }
}

std::string RefusedText(const std::string& path, const std::vector<std::string>& refused) {
  if (refused.empty()) return std::string();
  std::string text = path + ": these changes were not saved to the users file:";
  for (const std::string& line : refused) text += "\n" + line;
  return text;
}

}  // namespace

UsersFileEntries EntriesOf(const ObjectListOf<GroupRecord>& groups,
                           const ObjectListOf<UserRecord>& users) {
  UsersFileEntries entries;
  for (const GroupRecord* group : groups) {
    entries.groups.push_back(UsersFileGroup{group->Name.Str(), group->Level, group->Serial});
  }
  for (const UserRecord* user : users) {
    entries.users.push_back(UsersFileUser{
        user->Username.Str(), user->Initials.Str(), user->Password.Str(), user->Group.Str(),
        user->Supervisor, user->CanAddUsers, user->CanChangePassword, user->Locked, user->Serial});
  }
  return entries;
}

UsersFileMerge MergeUsersFileEntries(const UsersFileEntries& baseline, const UsersFileEntries& ours,
                                     const UsersFileEntries& theirs,
                                     const UsersFileWriter& writer) {
  UsersFileMerge result;
  std::vector<Change<UsersFileGroup>> groups = ChangesOf(baseline.groups, ours.groups);
  std::vector<Change<UsersFileUser>> users = ChangesOf(baseline.users, ours.users);
  CheckRights(RightsOf(writer, baseline, ours, theirs), theirs, groups, users, result.refused);
  // Each round refuses one more change, so this ends.
  for (;;) {
    result.merged.groups = Apply(baseline.groups, theirs.groups, groups, result.refused);
    result.merged.users = Apply(baseline.users, theirs.users, users, result.refused);
    if (!RefuseOneBreakingChange(result.merged, theirs, groups, users, result.refused)) break;
  }
  return result;
}

bool WriteUsersFileMerged(const std::string& path, ObjectListOf<GroupRecord>& groups,
                          ObjectListOf<UserRecord>& users, UsersFileEntries& baseline,
                          const UsersFileWriter& writer, DroppedRecords& dropped,
                          std::string& message, std::string& refused) {
  refused.clear();
  std::string error;
  if (!EnsureParentDirectory(path, &error)) {
    message = path + ": the users file cannot be written (" + error + ").";
    return false;
  }
  // From the read to the rename no other instance writes: each merges into what the one
  // before it wrote.
  const FileLock lock = FileLock::Acquire(path);
  ObjectListOf<GroupRecord> theirGroups{Ownership::Owns};
  ObjectListOf<UserRecord> theirUsers{Ownership::Owns};
  const UsersFileResult read = ReadUsersFile(path, theirGroups, theirUsers);
  if (read.status == UsersFileStatus::Damaged) {
    // What cannot be read cannot be merged, and is not written over either.
    message = read.message + " It is not written over.";
    return false;
  }
  // The first file, where none was read and none is: no file gives rights, and the
  // lists, which the dialogs checked, are all there is to write.
  const bool first =
      read.status == UsersFileStatus::Missing && baseline.groups.empty() && baseline.users.empty();
  const UsersFileMerge merge =
      MergeUsersFileEntries(baseline, EntriesOf(groups, users), EntriesOf(theirGroups, theirUsers),
                            first ? UsersFileWriter{true, 0} : writer);
  // Nothing of this instance taken and no file: none is made, for nothing.
  const bool nothing = merge.merged.groups.empty() && merge.merged.users.empty();
  if (read.status == UsersFileStatus::Missing && nothing) {
    ApplyEntries(groups, merge.merged.groups, dropped.groups);
    ApplyEntries(users, merge.merged.users, dropped.users);
    baseline = EntriesOf(groups, users);
    refused = RefusedText(path, merge.refused);
    return true;
  }

  ObjectListOf<GroupRecord> mergedGroups{Ownership::Owns};
  ObjectListOf<UserRecord> mergedUsers{Ownership::Owns};
  for (const UsersFileGroup& entry : merge.merged.groups) {
    auto record = std::make_unique<GroupRecord>();
    CopyInto(entry, *record);
    mergedGroups.Append(record.release());
  }
  for (const UsersFileUser& entry : merge.merged.users) {
    auto record = std::make_unique<UserRecord>();
    CopyInto(entry, *record);
    mergedUsers.Append(record.release());
  }
  if (!WriteUsersFile(path, mergedGroups, mergedUsers, message)) return false;

  ApplyEntries(groups, merge.merged.groups, dropped.groups);
  ApplyEntries(users, merge.merged.users, dropped.users);
  baseline = EntriesOf(groups, users);
  refused = RefusedText(path, merge.refused);
  return true;
}

}  // namespace zuv

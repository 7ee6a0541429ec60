#include "foundation/users_file_merge.h"

#include <map>
#include <memory>
#include <set>

#include "foundation/users_file.h"

namespace zuv {
namespace {

const std::string& KeyOf(const UsersFileGroup& entry) {
  return entry.name;
}

const std::string& KeyOf(const UsersFileUser& entry) {
  return entry.username;
}

// A field that this instance changed is its own; the others are the file's.
template <class T>
void TakeChanged(T& merged, const T& base, const T& our) {
  if (our != base) merged = our;
}

// The record both changed since the baseline: field by field.
UsersFileGroup MergeFields(const UsersFileGroup& base, const UsersFileGroup& our,
                           const UsersFileGroup& their) {
  UsersFileGroup merged = their;
  TakeChanged(merged.level, base.level, our.level);
  return merged;
}

UsersFileUser MergeFields(const UsersFileUser& base, const UsersFileUser& our,
                          const UsersFileUser& their) {
  UsersFileUser merged = their;
  TakeChanged(merged.initials, base.initials, our.initials);
  TakeChanged(merged.password, base.password, our.password);
  TakeChanged(merged.group, base.group, our.group);
  TakeChanged(merged.supervisor, base.supervisor, our.supervisor);
  TakeChanged(merged.canAddUsers, base.canAddUsers, our.canAddUsers);
  TakeChanged(merged.canChangePassword, base.canChangePassword, our.canChangePassword);
  TakeChanged(merged.locked, base.locked, our.locked);
  return merged;
}

template <class Entry>
std::map<std::string, const Entry*> ByKey(const std::vector<Entry>& entries) {
  std::map<std::string, const Entry*> byKey;
  for (const Entry& entry : entries) byKey.emplace(KeyOf(entry), &entry);  // the first counts
  return byKey;
}

template <class Entry>
std::vector<Entry> MergeByKey(const std::vector<Entry>& baseline, const std::vector<Entry>& ours,
                              const std::vector<Entry>& theirs) {
  const auto baseBy = ByKey(baseline);
  const auto oursBy = ByKey(ours);
  const auto theirsBy = ByKey(theirs);
  auto unchangedByUs = [&](const std::string& key, const Entry& entry) {
    auto base = baseBy.find(key);
    return base != baseBy.end() && *base->second == entry;
  };
  std::vector<Entry> merged;
  std::set<std::string> placed;
  for (const Entry& their : theirs) {
    const std::string& key = KeyOf(their);
    if (!placed.insert(key).second) {
      merged.push_back(their);
      continue;
    }
    auto our = oursBy.find(key);
    if (our == oursBy.end()) {
      // Deleted here: it goes. Never known here: another instance added it.
      if (baseBy.count(key) == 0) merged.push_back(their);
      continue;
    }
    auto base = baseBy.find(key);
    if (base == baseBy.end()) {
      merged.push_back(*our->second);  // added here and elsewhere: this one counts
    } else {
      merged.push_back(MergeFields(*base->second, *our->second, their));
    }
  }
  std::set<std::string> oursPlaced;
  for (const Entry& our : ours) {
    const std::string& key = KeyOf(our);
    const bool repeated = !oursPlaced.insert(key).second;
    if (!repeated && theirsBy.count(key) != 0) continue;  // merged above
    // Not in the file any more: deleted elsewhere, unless it was added or changed here.
    if (!repeated && unchangedByUs(key, our)) continue;
    merged.push_back(our);
  }
  return merged;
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

std::string KeyOfRecord(const GroupRecord& record) {
  return record.Name.Str();
}

std::string KeyOfRecord(const UserRecord& record) {
  return record.Username.Str();
}

// Brings the list to the entries: records of a name that stays are updated in place,
// the others leave the list (to dropped), new names are appended.
template <class Record, class Entry>
void ApplyEntries(ObjectListOf<Record>& list, const std::vector<Entry>& entries,
                  std::vector<Record*>& dropped) {
  std::map<std::string, std::vector<const Entry*>> wanted;
  for (const Entry& entry : entries) wanted[KeyOf(entry)].push_back(&entry);
  std::vector<Record*> records;
  for (Record* record : list) records.push_back(record);
  for (Record* record : records) {
    auto found = wanted.find(KeyOfRecord(*record));
    if (found == wanted.end() || found->second.empty()) {
      list.Remove(record);
      dropped.push_back(record);
      continue;
    }
    CopyInto(*found->second.front(), *record);
    found->second.erase(found->second.begin());
  }
  for (const Entry& entry : entries) {
    auto& left = wanted[KeyOf(entry)];
    if (left.empty() || left.front() != &entry) continue;
    left.erase(left.begin());
    auto record = std::make_unique<Record>();
    CopyInto(entry, *record);
    list.Append(record.release());
  }
}

}  // namespace

UsersFileEntries EntriesOf(const ObjectListOf<GroupRecord>& groups,
                           const ObjectListOf<UserRecord>& users) {
  UsersFileEntries entries;
  for (const GroupRecord* group : groups) {
    entries.groups.push_back(UsersFileGroup{group->Name.Str(), group->Level});
  }
  for (const UserRecord* user : users) {
    entries.users.push_back(UsersFileUser{
        user->Username.Str(), user->Initials.Str(), user->Password.Str(), user->Group.Str(),
        user->Supervisor, user->CanAddUsers, user->CanChangePassword, user->Locked});
  }
  return entries;
}

UsersFileEntries MergeUsersFileEntries(const UsersFileEntries& baseline,
                                       const UsersFileEntries& ours,
                                       const UsersFileEntries& theirs) {
  UsersFileEntries merged;
  merged.groups = MergeByKey(baseline.groups, ours.groups, theirs.groups);
  merged.users = MergeByKey(baseline.users, ours.users, theirs.users);
  return merged;
}

bool WriteUsersFileMerged(const std::string& path, ObjectListOf<GroupRecord>& groups,
                          ObjectListOf<UserRecord>& users, UsersFileEntries& baseline,
                          DroppedRecords& dropped, std::string& message) {
  ObjectListOf<GroupRecord> theirGroups{Ownership::Owns};
  ObjectListOf<UserRecord> theirUsers{Ownership::Owns};
  const UsersFileResult read = ReadUsersFile(path, theirGroups, theirUsers);
  if (read.status == UsersFileStatus::Damaged) {
    // What cannot be read cannot be merged, and is not written over either.
    message = read.message + " It is not written over.";
    return false;
  }
  const UsersFileEntries merged =
      MergeUsersFileEntries(baseline, EntriesOf(groups, users), EntriesOf(theirGroups, theirUsers));

  ObjectListOf<GroupRecord> mergedGroups{Ownership::Owns};
  ObjectListOf<UserRecord> mergedUsers{Ownership::Owns};
  std::vector<GroupRecord*> noGroups;
  std::vector<UserRecord*> noUsers;
  ApplyEntries(mergedGroups, merged.groups, noGroups);
  ApplyEntries(mergedUsers, merged.users, noUsers);
  if (!WriteUsersFile(path, mergedGroups, mergedUsers, message)) return false;

  ApplyEntries(groups, merged.groups, dropped.groups);
  ApplyEntries(users, merged.users, dropped.users);
  baseline = merged;
  return true;
}

}  // namespace zuv

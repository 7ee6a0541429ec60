// Two instances writing one users file: each write reads the file again and applies only
// its own changes, so that neither loses what the other added, changed or deleted.
#include "foundation/users_file_merge.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/users_file.h"
#include "platform/file_lock.h"
#include "platform/paths.h"
#include "support/fast_password_hashes.h"
#include "support/simultaneous_children.h"
#include "support/temp_dir.h"

namespace zuv {
namespace {

// One program's users and groups with what it last read or wrote of the file.
struct Instance {
  ObjectListOf<GroupRecord> groups{Ownership::Owns};
  ObjectListOf<UserRecord> users{Ownership::Owns};
  // What the next write compares the lists with. A difference from it counts as this instance's
  // own change; where there is none, what the file says by then is taken over.
  UsersFileEntries baseline;
  // Records taken out of the lists end up here and live as long as the Instance. They are freed in
  // the end, and a pointer to one stays good until then.
  ObjectList retired{Ownership::Owns};
  // The built-in supervisor unless a user of the list is made current.
  UsersFileWriter writer{true, 0};
  std::string refused;  // what the last write did not take

  // Only a damaged file fails here; a missing one is accepted. The baseline has to be taken
  // straight after reading: once a test has changed a record, the change would pass for something
  // the file already said and would not be written.
  void Read(const std::string& path) {
    ASSERT_NE(ReadUsersFile(path, groups, users).status, UsersFileStatus::Damaged);
    baseline = EntriesOf(groups, users);
  }
  // Returns whether the file was written. That can be true while refused holds a text about
  // changes that were left out, so a caller who needs everything saved has to look at both.
  bool Write(const std::string& path, std::string* why = nullptr) {
    DroppedRecords dropped;
    std::string message;
    const bool ok =
        WriteUsersFileMerged(path, groups, users, baseline, writer, dropped, message, refused);
    // The merge hands back the records it took out of the lists. They must be in neither list any
    // more, because groups, users and retired all own what they hold and a record in two of them
    // would be freed twice.
    for (GroupRecord* group : dropped.groups) retired.Append(group);
    for (UserRecord* user : dropped.users) retired.Append(user);
    if (why) *why = message;
    return ok;
  }
  // The initials come from the name, "ann" giving "a", which keeps ann, bob, eve, carol and dave
  // apart. The supervisor right is cleared, so a user has it only where a test sets it.
  UserRecord* Add(const char* name, const char* group = "Staff") {
    auto* user = new UserRecord;
    user->Username = name;
    user->Initials = ProposeInitials(name);
    user->Group = group;
    user->Supervisor = 0;
    users.Append(user);
    return user;
  }
  UserRecord* Find(const char* name) {
    for (UserRecord* user : users) {
      if (user->Username.View() == name) return user;
    }
    return nullptr;
  }
  // Remove takes the record out of the list without freeing it, so it has to be given to retired
  // or nobody would own it.
  void Delete(const char* name) {
    UserRecord* user = Find(name);
    ASSERT_NE(user, nullptr) << name;
    users.Remove(user);
    retired.Append(user);
  }
  // Names the writer by the Serial of the record, not by its user name, so that a user who renames
  // himself before writing is still known as the same one. The list must have been read before, as
  // the user is looked up in it.
  void LogIn(const char* name) {
    UserRecord* user = Find(name);
    ASSERT_NE(user, nullptr) << name;
    writer = UsersFileWriter{false, user->Serial};
  }
  GroupRecord* FindGroup(const char* name) {
    for (GroupRecord* group : groups) {
      if (group->Name.View() == name) return group;
    }
    return nullptr;
  }
  void DeleteGroup(const char* name) {
    GroupRecord* group = FindGroup(name);
    ASSERT_NE(group, nullptr) << name;
    groups.Remove(group);
    retired.Append(group);
  }
  GroupRecord* AddGroup(const char* name, int32_t level) {
    auto* group = new GroupRecord;
    group->Name = name;
    group->Level = level;
    groups.Append(group);
    return group;
  }
};

std::vector<std::string> UserNames(const ObjectListOf<UserRecord>& users) {
  std::vector<std::string> names;
  for (const UserRecord* user : users) names.push_back(user->Username.Str());
  return names;
}

// Reads the file into lists of its own, so the answer is what stands on disk and not what an
// instance believes.
std::vector<std::string> NamesInFile(const std::string& path) {
  ObjectListOf<GroupRecord> groups{Ownership::Owns};
  ObjectListOf<UserRecord> users{Ownership::Owns};
  EXPECT_EQ(ReadUsersFile(path, groups, users).status, UsersFileStatus::Read);
  return UserNames(users);
}

// Both instances read the same file before either writes. They start from equal baselines, and
// whichever writes second finds a file that has changed since it was read.
class UsersFileMergeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteStart();
    a_.Read(path_);
    b_.Read(path_);
  }
  // Uses the plain write and not the merge, so the file is replaced as a whole. That lets the
  // loops below go back to the same three users in every round.
  void WriteStart() {
    Instance first;
    first.AddGroup("Staff", 10);
    first.Add("ann");
    first.Add("bob");
    first.Add("eve");
    std::string message;
    ASSERT_TRUE(WriteUsersFile(path_, first.groups, first.users, message)) << message;
  }

  FastPasswordHashes fastHashes_;
  // Has to stand above path_, which is made from it: members are initialised in the order they are
  // declared.
  TempDir dir_;
  std::string path_ = dir_.File("users.zuv");
  Instance a_;
  Instance b_;
};

TEST_F(UsersFileMergeTest, EachInstancesAddedChangedAndDeletedUsersSurvive) {
  a_.Add("carol");
  a_.Find("bob")->Initials = "BB";
  a_.Find("ann")->Locked = 1;
  ASSERT_TRUE(a_.Write(path_));

  // B still holds the list as first read, without carol and with the old initials of bob. Its
  // write may carry over nothing but dave, the deletion of eve and the new password.
  b_.Add("dave");
  b_.Delete("eve");
  ASSERT_TRUE(b_.Find("bob")->SetPassword("b's new one"));
  ASSERT_TRUE(b_.Write(path_));

  // The file keeps its own order and takes the writer's new user at the end, so dave follows
  // carol. B's list keeps its order as well and takes carol at its end, which is why the two
  // expected lists differ.
  EXPECT_EQ(NamesInFile(path_), (std::vector<std::string>{"ann", "bob", "carol", "dave"}));
  // B's lists now hold the file as written, A's changes included, in the same records.
  EXPECT_EQ(UserNames(b_.users), (std::vector<std::string>{"ann", "bob", "dave", "carol"}));
  UserRecord* bob = b_.Find("bob");
  // Both instances changed bob, A the initials and B the password. The records are merged field by
  // field, so neither change pushes out the other.
  EXPECT_EQ(bob->Initials.Str(), "BB");
  EXPECT_TRUE(bob->PasswordEquals("b's new one"));
  EXPECT_EQ(b_.Find("ann")->Locked, 1);

  // A's next write keeps B's work although A never read the file again.
  a_.Find("carol")->Initials = "CC";
  ASSERT_TRUE(a_.Write(path_));
  EXPECT_EQ(NamesInFile(path_), (std::vector<std::string>{"ann", "bob", "carol", "dave"}));
  EXPECT_TRUE(a_.Find("bob")->PasswordEquals("b's new one"));
  // A neither deleted eve nor read the file again; her record left A's list during its own write.
  EXPECT_EQ(a_.Find("eve"), nullptr);
  EXPECT_EQ(a_.Find("carol")->Initials.Str(), "CC");
}

TEST_F(UsersFileMergeTest, WhatBothChangedFollowsTheLaterWriterButADeletionStands) {
  struct Case {
    const char* label;
    // Plain function pointers are enough, as the lambdas in the table capture nothing and work on
    // the instance they are given.
    void (*a)(Instance&);  // written first
    void (*b)(Instance&);  // written second
    std::vector<std::string> names;
    const char* checked;   // a user whose initials are checked
    const char* initials;  // "" when that user is gone
    const char* refused;   // what B is told it did not save, "" nothing
  };
  const Case cases[] = {
      {"both change bob",
       [](Instance& i) { i.Find("bob")->Initials = "A"; },
       [](Instance& i) { i.Find("bob")->Initials = "B"; },
       {"ann", "bob", "eve"},
       "bob",
       "B",
       ""},
      {"A changes bob's initials, B his lock",
       [](Instance& i) { i.Find("bob")->Initials = "A"; },
       [](Instance& i) { i.Find("bob")->Locked = 1; },
       {"ann", "bob", "eve"},
       "bob",
       "A",
       ""},
      {"A changes bob, B another",
       [](Instance& i) { i.Find("bob")->Initials = "A"; },
       [](Instance& i) { i.Find("ann")->Initials = "X"; },
       {"ann", "bob", "eve"},
       "bob",
       "A",
       ""},
      // A user removed to take his access away stays removed.
      {"A deletes bob, B changes him",
       [](Instance& i) { i.Delete("bob"); },
       [](Instance& i) { i.Find("bob")->Initials = "B"; },
       {"ann", "eve"},
       "bob",
       "",
       "User bob: deleted by another user meanwhile"},
      {"A changes bob, B deletes him",
       [](Instance& i) { i.Find("bob")->Initials = "A"; },
       [](Instance& i) { i.Delete("bob"); },
       {"ann", "eve"},
       "bob",
       "",
       ""},
      // Names are unique: the one who registered carol first keeps her.
      {"both add carol",
       [](Instance& i) { i.Add("carol")->Initials = "A"; },
       [](Instance& i) { i.Add("carol")->Initials = "B"; },
       {"ann", "bob", "eve", "carol"},
       "carol",
       "A",
       "User carol: another user is named carol already."},
  };
  // The order of the steps makes the conflict: b reads before a writes, and b changes its lists
  // after that. With b reading later, its baseline would already hold a's change and there would
  // be nothing to merge.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    WriteStart();
    Instance a;
    Instance b;
    a.Read(path_);
    b.Read(path_);
    c.a(a);
    ASSERT_TRUE(a.Write(path_));
    c.b(b);
    // The write succeeds even where one change is refused. The rest goes into the file, and the
    // refused part is reported in b.refused.
    ASSERT_TRUE(b.Write(path_));
    EXPECT_EQ(NamesInFile(path_), c.names);
    if (*c.refused == '\0') {
      EXPECT_EQ(b.refused, "");
    } else {
      // Searched for and not compared as a whole, since the text also has to name the file.
      EXPECT_NE(b.refused.find(c.refused), std::string::npos) << b.refused;
      EXPECT_NE(b.refused.find(path_), std::string::npos) << b.refused;
    }
    // Sorted copies are compared because the order in B's list may differ from that in the file;
    // what counts here is that both hold the same users.
    std::vector<std::string> held = UserNames(b.users);
    std::vector<std::string> expected = c.names;
    std::sort(held.begin(), held.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(held, expected);
    UserRecord* user = b.Find(c.checked);
    if (*c.initials == '\0') {
      EXPECT_EQ(user, nullptr);
    } else {
      ASSERT_NE(user, nullptr);
      EXPECT_EQ(user->Initials.Str(), c.initials);
    }
  }
}

TEST_F(UsersFileMergeTest, GroupsMergeByName) {
  a_.AddGroup("Admins", 900);
  ASSERT_TRUE(a_.Write(path_));
  b_.AddGroup("Guests", 1);
  // Lists count from 1, so this is the first group.
  b_.groups.ItemAt(1)->Level = 20;  // Staff
  ASSERT_TRUE(b_.Write(path_));

  ObjectListOf<GroupRecord> groups{Ownership::Owns};
  ObjectListOf<UserRecord> users{Ownership::Owns};
  ASSERT_EQ(ReadUsersFile(path_, groups, users).status, UsersFileStatus::Read);
  std::vector<std::pair<std::string, int32_t>> found;
  for (const GroupRecord* group : groups) found.emplace_back(group->Name.Str(), group->Level);
  // Staff has the level B gave it, Admins comes from A's earlier write, and Guests stands last as
  // the addition of the later writer.
  EXPECT_EQ(found, (std::vector<std::pair<std::string, int32_t>>{
                       {"Staff", 20}, {"Admins", 900}, {"Guests", 1}}));
}

TEST_F(UsersFileMergeTest, ADamagedFileIsNeitherMergedNorWrittenOver) {
  // The size is given because the second byte is a NUL, at which a string made from the bare
  // literal would end: 2 bytes and the 7 letters make 9.
  const std::string damaged("\x01\x00garbage", 9);
  dir_.Write("users.zuv", damaged);
  a_.Add("carol");
  std::string why;
  // A has a good baseline and a change to save, yet the write reads the file first and stops at
  // the damage. The bytes on disk stay as they were, and the message gives both the path and the
  // cause.
  EXPECT_FALSE(a_.Write(path_, &why));
  EXPECT_NE(why.find(path_), std::string::npos) << why;
  EXPECT_NE(why.find("damaged"), std::string::npos) << why;
  EXPECT_EQ(TempDir::Read(path_), damaged);
  EXPECT_NE(a_.Find("carol"), nullptr);  // the lists keep what was typed
}

TEST_F(UsersFileMergeTest, ANewFileIsOwnerOnlyAndAnOldOneKeepsItsMode) {
  const std::string fresh = dir_.File("new/users.zuv");
  Instance one;
  one.AddGroup("Staff", 10);
  one.Add("ann");
  ASSERT_TRUE(one.Write(fresh));
  struct stat st {};
  ASSERT_EQ(::stat(fresh.c_str(), &st), 0);
  // The mask drops the file type from st_mode and leaves the permission bits. The file holds
  // password hashes, so a new one is closed to the group and to others.
  EXPECT_EQ(st.st_mode & 07777, 0600u);

  // 0600 alone could not tell a kept mode from the one a new file gets. 0640 can.
  for (mode_t mode : {0600, 0640}) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(::chmod(path_.c_str(), mode), 0);
    // A different name in each round gives the write something new to add without a clash.
    a_.Add(mode == 0600 ? "first" : "second");
    ASSERT_TRUE(a_.Write(path_));
    ASSERT_EQ(::stat(path_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode);
  }
}

// The users and groups of a file as one line, by name: "ann AN S Staff" per user ("-" for
// no supervisor, "L" locked), then the groups.
std::string Summary(const ObjectListOf<GroupRecord>& groups,
                    const ObjectListOf<UserRecord>& users) {
  std::vector<std::string> lines;
  for (const UserRecord* user : users) {
    lines.push_back(user->Username.Str() + " " + user->Initials.Str() + " " +
                    (user->Supervisor ? "S" : "-") + (user->Locked ? "L" : "") + " " +
                    user->Group.Str());
  }
  // Sorting makes the text independent of the order of the records, so that a file and the lists
  // of an instance can be checked against one expected text.
  std::sort(lines.begin(), lines.end());
  std::vector<std::string> names;
  for (const GroupRecord* group : groups) names.push_back(group->Name.Str());
  std::sort(names.begin(), names.end());
  // Each item is followed by its separator, the last one too, so the expected texts in the tests
  // end with a space.
  std::string summary;
  for (const std::string& line : lines) summary += line + ", ";
  for (const std::string& name : names) summary += name + " ";
  return summary;
}

std::string SummaryOfFile(const std::string& path) {
  ObjectListOf<GroupRecord> groups{Ownership::Owns};
  ObjectListOf<UserRecord> users{Ownership::Owns};
  const UsersFileResult read = ReadUsersFile(path, groups, users);
  EXPECT_EQ(read.status, UsersFileStatus::Read) << read.message;
  return Summary(groups, users);
}

// Two supervisors and a user of group Staff, and an empty group Testers.
void WriteTeam(const std::string& path) {
  Instance team;
  team.AddGroup("Staff", 10);
  team.AddGroup("Testers", 5);
  team.Add("ann")->Initials = "AN";
  team.Add("bob")->Initials = "BO";
  team.Add("eve")->Initials = "E";
  // With two supervisors, one may give up the right and the other remains. The rule about the last
  // one comes into play when both do it.
  team.Find("ann")->Supervisor = 1;
  team.Find("bob")->Supervisor = 1;
  std::string message;
  ASSERT_TRUE(WriteUsersFile(path, team.groups, team.users, message)) << message;
}

TEST_F(UsersFileMergeTest, AChangeThatWouldBreakARuleIsRefusedAndTheFileStaysValid) {
  struct Case {
    const char* label;
    const char* aUser;  // logged in at A, which writes first
    void (*a)(Instance&);
    const char* bUser;  // logged in at B, which read the file before A wrote
    void (*b)(Instance&);
    const char* refused;  // what B is told
    const char* file;     // the file afterwards
  };
  const Case cases[] = {
      {"two users take one set of initials", "ann",
       [](Instance& i) { i.Add("u5")->Initials = "EV"; }, "eve",
       [](Instance& i) { i.Find("eve")->Initials = "EV"; },
       "User eve: user u5 has the initials EV already.",
       "ann AN S Staff, bob BO S Staff, eve E - Staff, u5 EV - Staff, Staff Testers "},
      {"a rename to the name of a new supervisor", "ann",
       [](Instance& i) {
         // Were the rename let through, two users would be named u5, one of them a supervisor, and
         // a look-up by name could no longer tell them apart.
         UserRecord* u5 = i.Add("u5");
         u5->Initials = "U5";
         u5->Supervisor = 1;
       },
       "eve", [](Instance& i) { i.Find("eve")->Username = "u5"; },
       "User eve: another user is named u5 already.",
       "ann AN S Staff, bob BO S Staff, eve E - Staff, u5 U5 S Staff, Staff Testers "},
      {"both supervisors give up the right", "ann",
       [](Instance& i) { i.Find("ann")->Supervisor = 0; }, "bob",
       [](Instance& i) { i.Find("bob")->Supervisor = 0; },
       "User bob: the last supervisor who can log in would be gone.",
       "ann AN - Staff, bob BO S Staff, eve E - Staff, Staff Testers "},
      {"a group deleted while a user moves into it", "ann",
       [](Instance& i) { i.Find("eve")->Group = "Testers"; }, "bob",
       [](Instance& i) { i.DeleteGroup("Testers"); }, "Group Testers: user eve belongs to it.",
       "ann AN S Staff, bob BO S Staff, eve E - Testers, Staff Testers "},
      {"a move into a group deleted meanwhile", "ann",
       [](Instance& i) { i.DeleteGroup("Testers"); }, "bob",
       [](Instance& i) { i.Find("eve")->Group = "Testers"; },
       "User eve: group Testers does not exist any more.",
       "ann AN S Staff, bob BO S Staff, eve E - Staff, Staff "},
      {"the initials of the built-in supervisor", "ann", [](Instance&) {}, "bob",
       [](Instance& i) { i.Find("eve")->Initials = kBuiltInUserInitials; },
       "User eve: the initials ZUV belong to the built-in supervisor.",
       "ann AN S Staff, bob BO S Staff, eve E - Staff, Staff Testers "},
      {"a right taken away meanwhile", "ann",
       [](Instance& i) { i.Find("eve")->CanChangePassword = 0; }, "eve",
       [](Instance& i) { ASSERT_TRUE(i.Find("eve")->SetPassword("secret")); },
       "User eve: you may not change your password any more.",
       "ann AN S Staff, bob BO S Staff, eve E - Staff, Staff Testers "},
      {"a supervisor demoted meanwhile", "ann", [](Instance& i) { i.Find("bob")->Supervisor = 0; },
       "bob", [](Instance& i) { i.Delete("eve"); },
       "User eve: only a supervisor deletes other users.",
       "ann AN S Staff, bob BO - Staff, eve E - Staff, Staff Testers "},
      {"a user deleted meanwhile", "ann", [](Instance& i) { i.Delete("eve"); }, "eve",
       [](Instance& i) { i.Find("eve")->Initials = "EE"; },
       "User eve: you are no longer a user who can log in",
       "ann AN S Staff, bob BO S Staff, Staff Testers "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    WriteTeam(path_);
    Instance a;
    Instance b;
    a.Read(path_);
    b.Read(path_);
    // Comes after Read, which fills the list LogIn searches. From here on a change is judged by
    // what the writer may do according to the file as it stands at the write: bob, a supervisor
    // when B read, is refused as soon as A has demoted him.
    a.LogIn(c.aUser);
    b.LogIn(c.bUser);
    c.a(a);
    ASSERT_TRUE(a.Write(path_));
    EXPECT_EQ(a.refused, "");
    c.b(b);
    ASSERT_TRUE(b.Write(path_));
    EXPECT_NE(b.refused.find(c.refused), std::string::npos) << b.refused;
    // The first writer's change stands and the second one's is left out. When both supervisors
    // give up the right, ann has lost hers by the time B writes, so bob keeps his "S" and one
    // supervisor remains.
    EXPECT_EQ(SummaryOfFile(path_), c.file);
    // B now holds the file as written: the refused change is undone there too.
    EXPECT_EQ(Summary(b.groups, b.users), c.file);
  }
}

TEST_F(UsersFileMergeTest, UsersAddedAtOneMomentAreAllKept) {
  // Two instances add a user each at the same moment, again and again.
  constexpr int kTrials = 5;
  int lost = 0;
  // Several rounds, since in a single one the two writes may happen to run one after the other and
  // show nothing.
  for (int trial = 0; trial < kTrials; ++trial) {
    WriteStart();
    // The name is captured by value. The inner function runs after this one has returned, when a
    // reference to the parameter would no longer be good.
    auto adder = [this](const char* name) {
      return [this, name] {
        // The instance is made and filled inside the job, so both jobs may hold the same old list
        // when they come to write. The later one must then merge, or it would wipe out the user of
        // the other.
        Instance one;
        one.Read(path_);
        one.Add(name);
        return one.Write(path_) ? 0 : 1;
      };
    };
    const std::vector<int> codes = RunAtOneMoment({adder("carol"), adder("dave")});
    ASSERT_EQ(codes, (std::vector<int>{0, 0}));
    const std::vector<std::string> names = NamesInFile(path_);
    // Losses are counted from the file once both jobs are done, and added up over the rounds, so
    // the final message tells how often it happened.
    for (const char* name : {"carol", "dave"}) {
      if (std::find(names.begin(), names.end(), name) == names.end()) ++lost;
    }
  }
  EXPECT_EQ(lost, 0) << "users lost in " << kTrials << " trials";
  EXPECT_FALSE(PathExists(LockPathFor(path_)));  // no lock file stays behind
}

}  // namespace
}  // namespace zuv

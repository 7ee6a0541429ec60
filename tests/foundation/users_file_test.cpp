/*
 * Checks that groups and users come back from the users file as they were written, and that a file
 * with damaged or forbidden contents is turned down as a whole. The file holds a 16-bit count of
 * groups with the groups, then the same for the users; a text has a four-byte length that includes
 * its closing NUL. The damage tests write bytes by hand or spoil records before WriteUsersFile,
 * which lets through what ReadUsersFile then refuses. Reading gives a status and a message, and
 * the lists stay empty unless the whole file is good. The last tests need no file and look at
 * proposed initials, groups in use and list texts.
 */
#include "foundation/users_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "foundation/user_list.h"
#include "support/fast_password_hashes.h"

namespace zuv {
namespace {

class UsersFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X in place, so it needs a writable string, which afterwards holds
    // the name of the new directory.
    std::string pattern = (std::filesystem::temp_directory_path() / "zuv_users_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    path_ = dir_ + "/users.zuv";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  static std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Truncates first, so that a short text leaves no tail of a longer one written before. The
  // stream closes at the end of the function, which puts the bytes in the file before a test reads
  // it.
  static void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  // The returned record belongs to the list. Callers use the pointer to set further fields and
  // must not delete it.
  static UserRecord* AddUser(ObjectListOf<UserRecord>& users, const char* name, const char* group,
                             const char* password) {
    auto* user = new UserRecord;
    user->Username = name;
    user->Initials = ProposeInitials(name);
    user->Group = group;
    EXPECT_TRUE(user->SetPassword(password));
    users.Append(user);
    return user;
  }

  // The tests below count on the cheap cost in place while this lives: they look for m=8,t=1,p=1
  // in the hashes that SetPassword makes.
  FastPasswordHashes fastHashes_;
  std::string dir_;
  std::string path_;
};

TEST_F(UsersFileTest, RoundTripKeepsRecordsAndNeverStoresThePlainPassword) {
  ObjectListOf<GroupRecord> groups{Ownership::Owns};
  ObjectListOf<UserRecord> users{Ownership::Owns};
  auto* group = new GroupRecord;
  group->Name = "Developers";
  group->Level = 3;
  groups.Append(group);
  UserRecord* anna = AddUser(users, "Anna Maria Berg", "Developers", "Secret-Pass9");
  // This flag and the next get different values, so that two fields swapped between writing and
  // reading would show.
  anna->CanAddUsers = 1;
  anna->Supervisor = 0;
  // No group Testers is in the list. The file still reads well, so the reader does not demand that
  // a user's group exists.
  UserRecord* bert = AddUser(users, "Bert", "Testers", "");
  bert->Locked = 1;
  bert->CanChangePassword = 0;

  std::string message;
  ASSERT_TRUE(WriteUsersFile(path_, groups, users, message)) << message;
  const std::string bytes = Bytes(path_);
  EXPECT_EQ(bytes.find("Secret-Pass9"), std::string::npos);
  // Shows that a hash was stored. The check above would also pass if the password had simply been
  // left out.
  EXPECT_NE(bytes.find("$argon2"), std::string::npos);

  ObjectListOf<GroupRecord> readGroups{Ownership::Owns};
  ObjectListOf<UserRecord> readUsers{Ownership::Owns};
  UsersFileResult result = ReadUsersFile(path_, readGroups, readUsers);
  ASSERT_EQ(result.status, UsersFileStatus::Read) << result.message;
  ASSERT_EQ(readGroups.Count(), 1);
  EXPECT_EQ(readGroups.ItemAt(1)->Name.Str(), "Developers");
  EXPECT_EQ(readGroups.ItemAt(1)->Level, 3);
  ASSERT_EQ(readUsers.Count(), 2);
  UserRecord* a = readUsers.ItemAt(1);
  EXPECT_EQ(a->Username.Str(), "Anna Maria Berg");
  EXPECT_EQ(a->Initials.Str(), "AMB");
  EXPECT_TRUE(a->PasswordEquals("Secret-Pass9"));
  EXPECT_FALSE(a->PasswordEquals("secret-pass9"));
  EXPECT_FALSE(a->PasswordEquals(""));
  EXPECT_EQ(a->Supervisor, 0);
  EXPECT_EQ(a->CanAddUsers, 1);
  UserRecord* b = readUsers.ItemAt(2);
  // The empty password is stored as the empty text and matches only the empty text.
  EXPECT_TRUE(b->Password.View().empty());
  EXPECT_TRUE(b->PasswordEquals(""));
  EXPECT_FALSE(b->PasswordEquals("x"));
  EXPECT_EQ(b->Locked, 1);
  EXPECT_EQ(b->CanChangePassword, 0);

  // Writing it again gives the same bytes: the hash is kept, not made anew.
  ASSERT_TRUE(WriteUsersFile(path_, readGroups, readUsers, message)) << message;
  // Hashing again would take a new salt and so change the bytes. Equal bytes also show that no
  // field is lost or altered on the way through the reader.
  EXPECT_EQ(Bytes(path_), bytes);
}

TEST_F(UsersFileTest, EmptyListsWriteFourBytes) {
  ObjectListOf<GroupRecord> groups{Ownership::Owns};
  ObjectListOf<UserRecord> users{Ownership::Owns};
  std::string message;
  ASSERT_TRUE(WriteUsersFile(path_, groups, users, message));
  // The two counts, of 16 bits each, both zero.
  EXPECT_EQ(Bytes(path_), std::string(4, '\0'));
  UsersFileResult result = ReadUsersFile(path_, groups, users);
  EXPECT_EQ(result.status, UsersFileStatus::Read);
  EXPECT_TRUE(groups.IsEmpty());
  EXPECT_TRUE(users.IsEmpty());
}

TEST_F(UsersFileTest, MissingFileIsNoError) {
  ObjectListOf<GroupRecord> groups{Ownership::Owns};
  ObjectListOf<UserRecord> users{Ownership::Owns};
  // A status of its own, apart from Damaged, so that a caller can begin with empty lists when
  // there is no file yet and still stop at a broken one.
  EXPECT_EQ(ReadUsersFile(path_, groups, users).status, UsersFileStatus::Missing);
}

TEST_F(UsersFileTest, FileCutAtEveryByteIsDamagedAndAddsNothing) {
  ObjectListOf<GroupRecord> groups{Ownership::Owns};
  ObjectListOf<UserRecord> users{Ownership::Owns};
  auto* group = new GroupRecord;
  group->Name = "G";
  groups.Append(group);
  AddUser(users, "Carla", "G", "pw");
  std::string message;
  ASSERT_TRUE(WriteUsersFile(path_, groups, users, message));
  const std::string whole = Bytes(path_);
  const std::string cut = dir_ + "/cut.zuv";
  // Begins with the empty file, which is damage too, as even empty lists take four bytes. The full
  // size is left out because that file would read well.
  for (size_t size = 0; size < whole.size(); ++size) {
    SCOPED_TRACE(size);
    WriteBytes(cut, whole.substr(0, size));
    ObjectListOf<GroupRecord> g{Ownership::Owns};
    ObjectListOf<UserRecord> u{Ownership::Owns};
    UsersFileResult result = ReadUsersFile(cut, g, u);
    EXPECT_EQ(result.status, UsersFileStatus::Damaged);
    EXPECT_NE(result.message.find(cut), std::string::npos);
    // Holds also for cuts that lie behind the complete group: what was read before the damage is
    // thrown away and not handed over.
    EXPECT_TRUE(g.IsEmpty());
    EXPECT_TRUE(u.IsEmpty());
  }
}

TEST_F(UsersFileTest, DamagedContentsAreReported) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The sizes are given because a string made from a bare literal would end at its first NUL. An
  // empty text takes five bytes, the length 1 and the NUL it counts.
  const std::string emptyText("\x01\x00\x00\x00\x00", 5);
  const std::string zero16("\x00\x00", 2);
  const std::string one16("\x01\x00", 2);
  // The four texts of a user, of which the password is the third. Four 16-bit flags have to follow
  // to complete the record.
  const std::string user = emptyText + emptyText + emptyText + emptyText;
  // Counts are signed: FF FF is -1, and FF 7F is 32767, more groups than the bytes after it could
  // hold. The plain password is well formed as a text, its length 4 counting the NUL, so no length
  // check would stop it.
  const Case cases[] = {
      {"negative group count", std::string("\xff\xff", 2) + zero16},
      {"huge group count", std::string("\xff\x7f", 2) + zero16},
      {"text length past the end", one16 + std::string("\xff\xff\xff\x7f", 4) + zero16 + zero16},
      {"flag neither 0 nor 1",
       zero16 + one16 + user + std::string("\x02\x00", 2) + zero16 + zero16 + zero16},
      {"plain password", zero16 + one16 + emptyText + emptyText +
                             std::string("\x04\x00\x00\x00"
                                         "abc\0",
                                         8) +
                             emptyText + zero16 + zero16 + zero16 + zero16},
      {"bytes after the last user", zero16 + zero16 + "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(path_, c.bytes);
    ObjectListOf<GroupRecord> groups{Ownership::Owns};
    ObjectListOf<UserRecord> users{Ownership::Owns};
    EXPECT_EQ(ReadUsersFile(path_, groups, users).status, UsersFileStatus::Damaged);
    EXPECT_TRUE(users.IsEmpty());
  }
}

// Records the login and the stamps could not tell apart, and password texts that are no
// hash of this program or would cost a login more than the program's own hashes: the
// file is damaged and adds nothing.
TEST_F(UsersFileTest, RecordsThatCannotStandTogetherAndCostlyHashesAreDamage) {
  // A genuine hash that the cases below alter in one place at a time. The probe that made it is
  // gone after the block.
  std::string real;
  {
    UserRecord probe;
    ASSERT_TRUE(probe.SetPassword("pw"));
    real = probe.Password.Str();
  }
  const std::string cost = "m=8,t=1,p=1";
  // Has to hold before withCost is used: with the text missing, find would give npos and replace
  // would throw.
  ASSERT_NE(real.find(cost), std::string::npos) << real;
  // Swaps the cost and leaves salt and hash alone. The result no longer fits the password "pw",
  // which does not matter here, since reading the file looks at the form and the cost and has no
  // password to try.
  auto withCost = [&](const std::string& other) {
    std::string text = real;
    return text.replace(text.find(cost), cost.size(), other);
  };
  struct Case {
    const char* what;
    // A std::function, because some of the cases capture the real hash or withCost, which a plain
    // function pointer could not hold.
    std::function<void(ObjectListOf<GroupRecord>&, ObjectListOf<UserRecord>&)> change;
    const char* reason;  // null: the file reads
  };
  // The bounds are twice the program's own m=65536,t=2, both for the memory and for memory times
  // passes, where twice 131072 is 262144. So m=131072,t=2 just fits with 262144, m=65536,t=5 comes
  // to 327680 and is refused, and m=131073,t=1 fails by its memory alone. A pass count too long
  // for a number is reported as a malformed hash and not as a costly one.
  const Case cases[] = {
      {"as written", [](auto&, auto&) {}, nullptr},
      {"two groups of one name",
       [](auto& g, auto&) {
         auto* twin = new GroupRecord;
         twin->Name = "G";
         g.Append(twin);
       },
       "groups 1 and 2 have the same name"},
      {"two users of one name", [](auto&, auto& u) { u.ItemAt(2)->Username = "Carla"; },
       "users 1 and 2 have the same name"},
      {"shared initials", [](auto&, auto& u) { u.ItemAt(2)->Initials = "C"; },
       "users 1 and 2 have the same initials"},
      {"empty user name", [](auto&, auto& u) { u.ItemAt(2)->Username = ""; }, "user 2 has no name"},
      {"the built-in supervisor's initials", [](auto&, auto& u) { u.ItemAt(2)->Initials = "ZUV"; },
       "user 2 has the initials of the built-in supervisor"},
      {"only the prefix", [](auto&, auto& u) { u.ItemAt(1)->Password = "$argon2"; },
       "user 1 has a password that is not a stored hash"},
      {"unknown version",
       [&](auto&, auto& u) {
         // The position found in the real hash is good for the copy as well. Old and new text are
         // both four characters long, so nothing but the version differs.
         u.ItemAt(1)->Password = std::string(real).replace(real.find("v=19"), 4, "v=16");
       },
       "user 1 has a password that is not a stored hash"},
      {"two lanes", [&](auto&, auto& u) { u.ItemAt(1)->Password = withCost("m=8,t=1,p=2"); },
       "user 1 has a password that is not a stored hash"},
      {"no passes", [&](auto&, auto& u) { u.ItemAt(1)->Password = withCost("m=8,t=0,p=1"); },
       "user 1 has a password that is not a stored hash"},
      {"number with a sign",
       [&](auto&, auto& u) { u.ItemAt(1)->Password = withCost("m=+8,t=1,p=1"); },
       "user 1 has a password that is not a stored hash"},
      {"hash cut short",
       [&](auto&, auto& u) { u.ItemAt(1)->Password = real.substr(0, real.size() - 1); },
       "user 1 has a password that is not a stored hash"},
      {"bad character in the hash",
       [&](auto&, auto& u) { u.ItemAt(1)->Password = real.substr(0, real.size() - 1) + "*"; },
       "user 1 has a password that is not a stored hash"},
      {"the program's own strength",
       [&](auto&, auto& u) { u.ItemAt(1)->Password = withCost("m=65536,t=2,p=1"); }, nullptr},
      {"twice the memory",
       [&](auto&, auto& u) { u.ItemAt(1)->Password = withCost("m=131072,t=2,p=1"); }, nullptr},
      {"1 GiB and 64 passes",
       [&](auto&, auto& u) { u.ItemAt(2)->Password = withCost("m=1048576,t=64,p=1"); },
       "user 2 has a password hash that costs more to check than this program allows"},
      {"more than twice the memory",
       [&](auto&, auto& u) { u.ItemAt(1)->Password = withCost("m=131073,t=1,p=1"); },
       "user 1 has a password hash that costs more to check than this program allows"},
      {"more than twice the work",
       [&](auto&, auto& u) { u.ItemAt(1)->Password = withCost("m=65536,t=5,p=1"); },
       "user 1 has a password hash that costs more to check than this program allows"},
      {"passes beyond any number",
       [&](auto&, auto& u) { u.ItemAt(1)->Password = withCost("m=8,t=99999999999999999999,p=1"); },
       "user 1 has a password that is not a stored hash"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ObjectListOf<GroupRecord> groups{Ownership::Owns};
    ObjectListOf<UserRecord> users{Ownership::Owns};
    auto* group = new GroupRecord;
    group->Name = "G";
    groups.Append(group);
    AddUser(users, "Carla", "G", "pw");
    // Dora starts with an empty password. The case that gives her a costly hash shows that users
    // after the first are checked too.
    AddUser(users, "Dora", "G", "");
    c.change(groups, users);
    std::string message;
    // Spoiled records are written without complaint, so the refusal below comes from the reader
    // alone.
    ASSERT_TRUE(WriteUsersFile(path_, groups, users, message)) << message;
    ObjectListOf<GroupRecord> g{Ownership::Owns};
    ObjectListOf<UserRecord> u{Ownership::Owns};
    const UsersFileResult result = ReadUsersFile(path_, g, u);
    if (!c.reason) {
      EXPECT_EQ(result.status, UsersFileStatus::Read) << result.message;
      EXPECT_EQ(u.Count(), 2);
      continue;
    }
    EXPECT_EQ(result.status, UsersFileStatus::Damaged);
    EXPECT_NE(result.message.find(c.reason), std::string::npos) << result.message;
    EXPECT_NE(result.message.find(path_), std::string::npos) << result.message;
    // One bad record costs the whole file: the good group and the good user are not handed over
    // either.
    EXPECT_TRUE(g.IsEmpty());
    EXPECT_TRUE(u.IsEmpty());
  }
}

// A costly hash that reached a record some other way is refused at once, not checked.
TEST_F(UsersFileTest, ACostlyHashNeverLogsIn) {
  UserRecord user;
  ASSERT_TRUE(user.SetPassword("pw"));
  std::string text = user.Password.Str();
  // Replaces the seven characters of memory and passes and leaves the lanes as they are. The
  // memory is given in KiB, so 1048576 means 1 GiB.
  text.replace(text.find("m=8,t=1"), 7, "m=1048576,t=64");
  user.Password = text;
  EXPECT_EQ(CheckStoredHash(user.Password.View()), StoredHashCheck::TooCostly);
  const auto start = std::chrono::steady_clock::now();
  // False although the password was right when the hash was made: the cost is judged before any
  // hashing starts. Working through 1 GiB 64 times would take far longer than the second allowed
  // below.
  EXPECT_FALSE(user.PasswordEquals("pw"));
  // Measured with the steady clock, which a change of the system time does not move.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST_F(UsersFileTest, FailedWriteKeepsTheOldFile) {
  ObjectListOf<GroupRecord> groups{Ownership::Owns};
  ObjectListOf<UserRecord> users{Ownership::Owns};
  std::string message;
  ASSERT_TRUE(WriteUsersFile(path_, groups, users, message));
  const std::string before = Bytes(path_);
  // A level that does not fit the file's 16 bits is refused, not cut.
  auto* group = new GroupRecord;
  group->Name = "Wide";
  // Cut to 16 bits, 70000 would become 70000 - 65536 = 4464, a different level that nobody chose.
  group->Level = 70000;
  groups.Append(group);
  EXPECT_FALSE(WriteUsersFile(path_, groups, users, message));
  EXPECT_NE(message.find(path_), std::string::npos);
  // The refusal has to come without harm to the existing file, so a write may not empty it before
  // the new contents are known to be good.
  EXPECT_EQ(Bytes(path_), before);
  // A directory that cannot be written.
  EXPECT_FALSE(WriteUsersFile("/proc/zuv-no-such/users.zuv", groups, users, message));
}

// Leading spaces are skipped and a run of spaces parts two words like a single one. The letters
// keep their case, words after the third add nothing, and an empty name gives empty initials.
TEST(ProposeInitials, TakesTheFirstLetterOfTheFirstThreeWords) {
  struct Case {
    const char* name;
    const char* initials;
  };
  const Case cases[] = {{"Anna Maria Berg Dorn", "AMB"},
                        {"   single", "s"},
                        {"a  b", "ab"},
                        {"", ""},
                        {"lower case", "lc"}};
  for (const Case& c : cases) EXPECT_EQ(ProposeInitials(c.name), c.initials) << c.name;
}

TEST(UserGroupQueries, GroupInUseAndListTexts) {
  ObjectListOf<UserRecord> users{Ownership::Owns};
  auto* user = new UserRecord;
  user->Username = "Dora";
  user->Group = "Ops";
  users.Append(user);
  GroupRecord ops;
  ops.Name = "Ops";
  ops.Level = 2;
  GroupRecord dev;
  // Differs from the user's group in case alone and so counts as not in use: group names are
  // compared exactly.
  dev.Name = "ops";
  EXPECT_TRUE(IsGroupInUse(ops, users));
  EXPECT_FALSE(IsGroupInUse(dev, users));
  // A group shows its level in round brackets, a user his group in square ones.
  EXPECT_EQ(GroupListText(ops), "Ops (2)");
  EXPECT_EQ(UserListText(*user), "Dora [Ops]");
}

}  // namespace
}  // namespace zuv

// The model-object stamps and the rule on who may change an object.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/model_object.h"
#include "foundation/transfer_buffer.h"
#include "foundation_fixture.h"
#include "platform/file_handle.h"
#include "support/temp_dir.h"

namespace zuv::found2_test {
namespace {

// Until a test sets a current user, new objects are stamped with creator and group ZUV at the
// clock's default time.
class ModelObjectTest : public FoundationFixture {};

// The access rule over supervisor, own group, group levels and missing groups. Groups:
// G level 2 (the user's), H level 1, K level 2, U level 3, "g" level 5, N level -1.
TEST_F(ModelObjectTest, AccessRuleTable) {
  struct Case {
    const char* what;
    bool supervisor;
    const char* userGroup;  // null: the user's group is missing
    const char* owner;
    bool allowed;
  };
  // A supervisor may change anything. Others need their own group to be found, and then either the
  // same group name, compared with case, or an owner group that exists and has a strictly lower
  // level. With G at level 2, H at 1 passes while K at 2 and U at 3 do not.
  const Case cases[] = {
      {"supervisor, object of a missing group", true, "G", "Nowhere", true},
      {"supervisor whose own group is missing", true, nullptr, "U", true},
      {"owner group of a lower level", false, "G", "H", true},
      {"owner group of the same level", false, "G", "K", false},
      {"owner group of a higher level", false, "G", "U", false},
      {"own group", false, "G", "G", true},
      {"owner group missing", false, "G", "Nowhere", false},
      {"names differ in case only", false, "G", "g", false},
      {"negative level is lower than 0", false, "Zero", "N", true},
      {"user's group missing, owner of a lower level", false, nullptr, "H", false},
      {"user's group missing, owner of its name", false, nullptr, "G", false},
      {"empty owner name", false, "G", "", false},
  };
  AddGroup("G", 2);
  AddGroup("H", 1);
  AddGroup("K", 2);
  AddGroup("U", 3);
  AddGroup("g", 5);
  AddGroup("N", -1);
  AddGroup("Zero", 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // With a null userGroup the user record still names G, but no group record is passed on. That
    // makes the row with owner G show that a matching name is not enough when the group itself is
    // missing.
    UserRecord* user = AddUser(c.what, "XY", c.userGroup ? c.userGroup : "G", c.supervisor);
    GroupRecord* group = c.userGroup ? app_.FindGroupByName(c.userGroup) : nullptr;
    app_.SetCurrentUser(user, group);
    ModelObject object;
    // Replaces the owner group that construction took from the current user.
    object.SetOwnerGroupName(c.owner);
    EXPECT_EQ(object.MayCurrentUserChange(), c.allowed);
  }
}

TEST_F(ModelObjectTest, DefaultSupervisorMayChangeAndNoApplicationMayNot) {
  ModelObject object;
  object.SetOwnerGroupName("Nowhere");
  EXPECT_TRUE(object.MayCurrentUserChange());
  // The application is global state, so it is put back at the end of the test.
  SetApplication(nullptr);
  EXPECT_FALSE(object.MayCurrentUserChange());
  ModelObject orphan;  // made without an application: empty names, still stamped
  EXPECT_TRUE(orphan.Creator().IsEmpty());
  EXPECT_EQ(orphan.Created(), SettableClock::kDefaultTime);
  SetApplication(&app_);
}

TEST_F(ModelObjectTest, StampsAndChangeCounter) {
  GroupRecord* group = AddGroup("Dev", 1);
  UserRecord* user = AddUser("Ann", "AB", "Dev");
  app_.SetCurrentUser(user, group);
  ModelObject object;
  EXPECT_EQ(object.Creator(), "AB");
  EXPECT_EQ(object.LastChanger(), "AB");
  EXPECT_EQ(object.OwnerGroup(), "Dev");
  EXPECT_EQ(object.Created(), SettableClock::kDefaultTime);
  EXPECT_EQ(object.Changed(), object.Created());

  UserRecord* other = AddUser("Bob", "CD", "Dev");
  // Another user and a later time make the change stamps differ from the creation stamps, so that
  // Touch can be seen to leave the creator alone.
  app_.SetCurrentUser(other, group);
  clock_.Advance(30);
  uint64_t before = object.ChangeCount();
  EXPECT_EQ(object.Touch(), SettableClock::kDefaultTime + 30);
  EXPECT_EQ(object.Changed(), SettableClock::kDefaultTime + 30);
  EXPECT_EQ(object.LastChanger(), "CD");
  EXPECT_EQ(object.Creator(), "AB");
  // A second change within the same second still moves the counter.
  uint64_t afterFirst = object.ChangeCount();
  object.Touch();
  EXPECT_NE(afterFirst, before);
  EXPECT_NE(object.ChangeCount(), afterFirst);
  // The clock was not advanced between the two calls, so the time cannot tell the changes apart
  // and only the counter does.
  EXPECT_EQ(object.Changed(), SettableClock::kDefaultTime + 30);

  GroupRecord* qa = AddGroup("QA", 0);
  object.SetOwnerGroup(*qa);
  EXPECT_TRUE(object.HasOwnerGroup(*qa));
  EXPECT_FALSE(object.HasOwnerGroup(*group));
}

TEST_F(ModelObjectTest, UserWithMissingGroupStampsTheGroupItNames) {
  // No group called Renamed is added. The owner name therefore comes from the user's record, and
  // the user may not change even an object just made, since the group cannot be found.
  UserRecord* user = AddUser("Ann", "AB", "Renamed");
  app_.SetCurrentUser(user, nullptr);
  ModelObject object;
  EXPECT_EQ(object.OwnerGroup(), "Renamed");
  EXPECT_FALSE(object.MayCurrentUserChange());
}

TEST_F(ModelObjectTest, FileRecordOrdersOwnerBeforeLastChanger) {
  TempDir dir;
  std::string path = dir.File("stamp.bin");
  ModelObject object;
  object.SetCreator("AB");
  // Four different bytes make the byte order visible: the file holds 4, 3, 2, 1. The -2 below does
  // the same for the sign and is stored as FE FF FF FF.
  object.SetCreated(0x01020304);
  object.SetOwnerGroupName("G");
  object.SetLastChanger("CD");
  object.SetChanged(-2);
  {
    FileHandle file = CreateFileForWriting(path);
    ASSERT_TRUE(file.IsOpen());
    object.WriteRecord(file);
    ASSERT_TRUE(file.Close());
  }
  // Each string is a 32-bit length that counts the closing NUL, then the characters and the NUL,
  // so "AB" has length 3. The order is creator, created, owner group, last changer, changed; the
  // clipboard record puts the owner group last instead.
  const std::vector<uint8_t> expected = {3, 0,   0,   0, 'A',  'B',  0,    4,   3, 2,
                                         1, 2,   0,   0, 0,    'G',  0,    3,   0, 0,
                                         0, 'C', 'D', 0, 0xFE, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(ReadBytes(path), expected);

  ModelObject back;
  uint64_t count = back.ChangeCount();
  FileHandle in = OpenFileForReading(path);
  back.ReadRecord(in);
  EXPECT_FALSE(in.IsDamaged());
  EXPECT_EQ(back.Creator(), "AB");
  EXPECT_EQ(back.Created(), 0x01020304);
  EXPECT_EQ(back.OwnerGroup(), "G");
  EXPECT_EQ(back.LastChanger(), "CD");
  EXPECT_EQ(back.Changed(), -2);
  // Reading a record counts as a change, so whoever compares counters notices the new contents.
  EXPECT_NE(back.ChangeCount(), count);
}

TEST_F(ModelObjectTest, ClipboardRecordRoundTripAndAbsentOrDamagedStamps) {
  ModelObject object;
  object.SetCreator("AB");
  object.SetCreated(100);
  object.SetLastChanger("CD");
  object.SetChanged(200);
  object.SetOwnerGroupName("G");
  TransferBuffer out(services_);
  out.Reset();
  object.WriteClipboardRecord(out);
  // Starts with a four-byte length word, which the comparison below steps over.
  std::vector<uint8_t> block = out.Bytes();
  // Length word, marker 4, "AB" without NUL, 100, "CD", 200, "G".
  const std::vector<uint8_t> data = {4, 0, 0, 0,   2,   0,   0, 0, 'A', 'B', 100, 0, 0, 0,  2,
                                     0, 0, 0, 'C', 'D', 200, 0, 0, 0,   1,   0,   0, 0, 'G'};
  ASSERT_EQ(block.size(), data.size() + 4);
  EXPECT_EQ(std::vector<uint8_t>(block.begin() + 4, block.end()), data);

  TransferBuffer in(services_);
  ASSERT_TRUE(in.LoadFromBytes(block));
  ModelObject back;
  back.ReadClipboardRecord(in);
  EXPECT_EQ(back.Creator(), "AB");
  EXPECT_EQ(back.Created(), 100);
  EXPECT_EQ(back.LastChanger(), "CD");
  EXPECT_EQ(back.Changed(), 200);
  EXPECT_EQ(back.OwnerGroup(), "G");

  // No marker: nothing is read and the construction stamps stay.
  TransferBuffer other(services_);
  other.Reset();
  other.AppendInt32(7);
  other.AppendInt32(8);
  TransferBuffer otherIn(services_);
  ASSERT_TRUE(otherIn.LoadFromBytes(other.Bytes()));
  ModelObject fresh;
  fresh.ReadClipboardRecord(otherIn);
  EXPECT_EQ(fresh.Creator(), "ZUV");
  // The first value is still there to be read, so a block without stamps loses nothing to the
  // attempt.
  EXPECT_EQ(otherIn.PeekInt32(), 7);

  // A block that ends inside the stamps leaves them as they were.
  std::vector<uint8_t> cut(block.begin(), block.begin() + 4 + 14);
  // The length word must match the 14 bytes kept. They hold the marker, "AB" and the creation time
  // 100 in full, and end before the last changer.
  cut[0] = 14;
  TransferBuffer cutIn(services_);
  ASSERT_TRUE(cutIn.LoadFromBytes(cut));
  ModelObject kept;
  kept.ReadClipboardRecord(cutIn);
  // The creator was complete in the block and is still not taken over: the stamps are read as a
  // whole or not at all.
  EXPECT_EQ(kept.Creator(), "ZUV");
  EXPECT_EQ(kept.Created(), SettableClock::kDefaultTime);
}

TEST_F(ModelObjectTest, FileDateIsDateTwoBlanksAndTime) {
  // The exact form is left open; only a length above 10 and the two blanks are checked.
  std::string full = FormatFileDate(SettableClock::kDefaultTime);
  ASSERT_GT(full.size(), 10u);
  EXPECT_NE(full.find("  "), std::string::npos);
}

TEST_F(ModelObjectTest, CreationLinesAndStampText) {
  ModelObject object;
  std::string created, changed;
  object.FormatCreationInfo(created, changed);
  // Taken from the same formatter, so the expected lines do not depend on how a date is written.
  std::string date = FormatFileDate(SettableClock::kDefaultTime);
  EXPECT_EQ(created, "Created by ZUV (group ZUV) on " + date);
  EXPECT_EQ(changed, "Changed by ZUV on " + date);

  // A long creator name is cut so the line stays within 99 characters.
  object.SetCreator(std::string(150, 'A'));
  object.FormatCreationInfo(created, changed);
  EXPECT_EQ(created.size(), 99u);

  // A new object, since the first one now carries the long creator name.
  ModelObject plain;
  EXPECT_EQ(plain.BuildStampText().Str(),
            "Created: ZUV " + date + "\nChanged: ZUV " + date + "\nGroup: ZUV");
}

TEST_F(ModelObjectTest, WriteCreationInfo) {
  TempDir dir;
  std::string path = dir.File("info.txt");
  ModelObject object;
  {
    FileHandle file = CreateFileForWriting(path);
    object.WriteCreationInfo(file);
    // Closed before the file is read back, so that what was written has reached it.
    ASSERT_TRUE(file.Close());
  }
  std::string date = FormatFileDate(SettableClock::kDefaultTime);
  std::vector<uint8_t> bytes = ReadBytes(path);
  // Two line ends come before the first line, and the last line is ended too.
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
            "\n\nCreated by ZUV (group ZUV) on " + date + "\nChanged by ZUV on " + date + "\n");
}

}  // namespace
}  // namespace zuv::found2_test

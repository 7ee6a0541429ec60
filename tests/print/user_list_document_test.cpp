// The user list: the groups by name, the users by initials, the four flags, and never a
// password.
#include "print/user_list_document.h"

#include <gtest/gtest.h>

#include "print/rtf_reader.h"
#include "support/print_fixture.h"

namespace zuv {
namespace {

using Cells = std::vector<std::vector<std::string>>;

// Each test fills the users and groups of app_ first and makes the document afterwards.
class UserListTest : public PrintFixture {
 protected:
  // The document has no window here. PrepareDevice is called before it is handed out, so the tests
  // can print at once.
  std::unique_ptr<UserListDocument> Make() {
    auto document = std::make_unique<UserListDocument>(nullptr, printer_, GetServices(), app_);
    document->PrepareDevice();
    return document;
  }
  // Keeps just the tables, in file order, and skips the paragraphs around them. RTF that can't be
  // read makes value() throw.
  std::vector<Cells> Tables(const std::string& rtf) {
    std::vector<Cells> tables;
    for (const RtfItem& item : ReadRtfContent(ReadRtf(rtf).value()).items) {
      if (item.IsTable()) tables.push_back(item.rows);
    }
    return tables;
  }
};

// Groups and users are added out of order, so the expected tables show the sorting: "lead" before
// "staff", and Carl (AA) first although he was added last. Zoe has all four flags set and Bob
// none, while Carl keeps what AddUser gives him.
TEST_F(UserListTest, GroupsByNameUsersByInitialsAndNoPassword) {
  AddGroup("staff", 20);
  AddGroup("lead", 0);
  UserRecord* zoe = AddUser("Zoe", "ZZ", "staff");
  UserRecord* adam = AddUser("Adam", "MM", "lead", true);
  UserRecord* bob = AddUser("Bob", "MM", "staff");
  AddUser("Carl", "AA", "staff");
  ASSERT_TRUE(zoe->SetPassword("secret-zoe"));
  ASSERT_TRUE(adam->SetPassword("secret-adam"));
  zoe->CanAddUsers = 1;
  zoe->Locked = 1;
  zoe->Supervisor = 1;
  zoe->CanChangePassword = 1;
  bob->CanChangePassword = 0;
  bob->Supervisor = 0;

  auto document = Make();
  EXPECT_EQ(document->GetDocumentName(), "User list");
  EXPECT_FALSE(document->HasOptions());
  const std::string rtfPath = home_.File("users.rtf");
  const std::string textPath = home_.File("users.txt");
  ASSERT_TRUE(document->PrintToRtfFile(rtfPath));
  ASSERT_TRUE(document->PrintToTextFile(textPath));
  const std::string rtf = TempDir::Read(rtfPath);

  const std::vector<Cells> tables = Tables(rtf);
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_EQ(tables[0], (Cells{{"Group", "Level"}, {"lead", "0"}, {"staff", "20"}}));
  // The flags stand as "x" or an empty cell, in the order of the last four headings.
  EXPECT_EQ(tables[1], (Cells{{"User name", "Initials", "Group", "May change password",
                               "May add users", "Supervisor", "Locked"},
                              {"Carl", "AA", "staff", "x", "", "", ""},
                              {"Adam", "MM", "lead", "x", "", "x", ""},
                              {"Bob", "MM", "staff", "", "", "", ""},
                              {"Zoe", "ZZ", "staff", "x", "x", "x", "x"}}));

  // Both outputs are searched for the stored password, for the plain text and for "$argon2", the
  // start of an encoded Argon2 hash. Bob and Carl were given no password, so they are not in the
  // loop.
  for (const std::string& output : {rtf, TempDir::Read(textPath)}) {
    for (const UserRecord* user : {zoe, adam}) {
      ASSERT_FALSE(user->Password.IsEmpty());
      EXPECT_EQ(output.find(user->Password.Str()), std::string::npos);
    }
    EXPECT_EQ(output.find("secret"), std::string::npos);
    EXPECT_EQ(output.find("$argon2"), std::string::npos);
  }
}

// An empty list still produces both tables, each with its heading row alone, so a reader can count
// on two tables.
TEST_F(UserListTest, WithoutUsersBothTablesHoldTheirHeadingRows) {
  app_.Users().DeleteAll();
  app_.Groups().DeleteAll();
  auto document = Make();
  ASSERT_TRUE(document->PrintToRtfFile(home_.File("users.rtf")));
  const std::vector<Cells> tables = Tables(TempDir::Read(home_.File("users.rtf")));
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_EQ(tables[0].size(), 1u);
  EXPECT_EQ(tables[1].size(), 1u);
}

}  // namespace
}  // namespace zuv

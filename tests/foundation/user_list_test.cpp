// Look-ups on the user list and the filling of list controls with its users.
#include <gtest/gtest.h>

#include "foundation/control_holder.h"
#include "foundation/user_list.h"
#include "foundation_fixture.h"

namespace zuv::found2_test {
namespace {

class UserListTest : public FoundationFixture {};

TEST_F(UserListTest, FindByNameAndInitialsExactly) {
  const ObjectListOf<UserRecord>& users = app_.Users();
  EXPECT_EQ(FindUserByName(users, "Ann"), nullptr);  // empty list
  UserRecord* ann = AddUser("Ann", "AB", "Dev");
  UserRecord* bob = AddUser("Bob", "AB", "QA");
  UserRecord* cy = AddUser("Cy", "CY", "Dev");
  // Both look-ups compare the whole text with its case, so "bob", "Bo" and "cy" find nothing.
  EXPECT_EQ(FindUserByName(users, "Bob"), bob);
  EXPECT_EQ(FindUserByName(users, "bob"), nullptr);
  EXPECT_EQ(FindUserByName(users, "Bo"), nullptr);
  EXPECT_EQ(FindUserByInitials(users, "AB"), ann);  // shared initials: the first in list order
  EXPECT_EQ(FindUserByInitials(users, "CY"), cy);
  EXPECT_EQ(FindUserByInitials(users, "cy"), nullptr);
}

TEST_F(UserListTest, FillListControls) {
  UserRecord* ann = AddUser("Ann", "AB", "Dev");
  UserRecord* bob = AddUser("Bob", "BC", "");
  ControlHolder holder;
  holder.CreateListBox();
  // A row shows the name and the group in square brackets, which stay, empty, for a user without a
  // group. It also carries the user's record, so that a selected row leads back to the user.
  FillUserListBox(holder, app_.Users());
  ASSERT_EQ(holder.GetEntryCount(), 2);
  EXPECT_EQ(holder.GetEntryText(0), "Ann [Dev]");
  EXPECT_EQ(holder.GetEntryText(1), "Bob []");
  EXPECT_EQ(holder.GetObjectAt(0), ann);
  EXPECT_EQ(holder.GetObjectAt(1), bob);

  ObjectListBox combo;
  // Writes the bare name where FillUserListBox adds the group. The rows follow the list order here
  // too.
  ForEachUserInList(combo, app_.Users());
  ASSERT_EQ(combo.GetEntryCount(), 2);
  EXPECT_EQ(combo.GetEntry(0), "Ann");
  EXPECT_EQ(combo.GetObjectAt(1), bob);
}

TEST_F(UserListTest, DeleteAllUsersNeverLeavesTheCurrentUserDangling) {
  GroupRecord* dev = AddGroup("Dev", 1);
  UserRecord* ann = AddUser("Ann", "AB", "Dev");
  AddUser("Bob", "BC", "Dev");
  // The current user is one of the records about to be deleted, so a reference kept to it would
  // point at freed memory. Deleting the users must therefore move the current user to the one
  // named ZUV as well.
  app_.SetCurrentUser(ann, dev);
  DeleteAllUsers(app_);
  EXPECT_TRUE(app_.Users().IsEmpty());
  EXPECT_EQ(app_.CurrentUser().Username, "ZUV");
  EXPECT_TRUE(DefaultGroupRecord().Name.IsEmpty());
  EXPECT_EQ(DefaultGroupRecord().Level, 0);
}

}  // namespace
}  // namespace zuv::found2_test

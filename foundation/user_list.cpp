/*
 * Looks users up by the exact text of one field and fills list controls from user and group lists.
 * Each entry is given a pointer to the record itself, so it must not be used after that record is
 * deleted. DeleteAllUsers changes the application's list, and moves the application off a current
 * user in that list before the records go.
 */
#include "foundation/user_list.h"

#include <string>

#include "foundation/control_holder.h"
#include "foundation/main_application.h"

namespace zuv {

namespace {

// The member pointer lets both public lookups share this loop. Case counts, and an empty text
// finds the first user whose field is empty.
UserRecord* FindUser(const ObjectListOf<UserRecord>& users, std::string_view text,
                     CharString UserRecord::*field) {
  for (UserRecord* user : users) {
    if ((user->*field).View() == text) return user;
  }
  return nullptr;
}

}  // namespace

UserRecord* FindUserByName(const ObjectListOf<UserRecord>& users, std::string_view name) {
  return FindUser(users, name, &UserRecord::Username);
}

UserRecord* FindUserByInitials(const ObjectListOf<UserRecord>& users, std::string_view initials) {
  return FindUser(users, initials, &UserRecord::Initials);
}

void FillUserListBox(ControlHolder& listBox, const ObjectListOf<UserRecord>& users) {
  for (UserRecord* user : users) {
    listBox.InsertEntryWithObject(UserListText(*user), user);
  }
}

std::string GroupListText(const GroupRecord& group) {
  return group.Name.Str() + " (" + std::to_string(group.Level) + ")";
}

std::string UserListText(const UserRecord& user) {
  return user.Username.Str() + " [" + user.Group.Str() + "]";
}

void FillGroupListBox(ControlHolder& listBox, const ObjectListOf<GroupRecord>& groups) {
  for (GroupRecord* group : groups) listBox.InsertEntryWithObject(GroupListText(*group), group);
}

void ForEachUserInList(ObjectListBox& listBox, const ObjectListOf<UserRecord>& users) {
  for (UserRecord* user : users) listBox.InsertEntryWithObject(user->Username.View(), user);
}

void DeleteAllUsers(MainApplication& app) {
  // The current user must not be left pointing at a deleted record.
  if (app.Users().Find(&app.CurrentUser())) app.ResetToDefaultUser();
  app.Users().DeleteAll();
}

GroupRecord& DefaultGroupRecord() {
  // Made on the first call and shared from then on, so a change through the reference is seen by
  // every caller.
  static GroupRecord group;
  return group;
}

}  // namespace zuv

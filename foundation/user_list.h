#pragma once
// Queries on the application's user list (MainApplication::Users) and the filling of
// list controls with its users.
#include <string>
#include <string_view>

#include "foundation/object_list.h"
#include "foundation/user_record.h"

namespace zuv {

class ControlHolder;
class ObjectListBox;

// The first user whose user name (initials) equals the text exactly, or null.
UserRecord* FindUserByName(std::string_view name);
UserRecord* FindUserByInitials(std::string_view initials);
UserRecord* FindUserByName(const ObjectListOf<UserRecord>& users, std::string_view name);
UserRecord* FindUserByInitials(const ObjectListOf<UserRecord>& users, std::string_view initials);

// Adds each user in list order as "name [group]" with the user as the entry's object.
void FillUserListBox(ControlHolder& listBox);
// Adds each user's name in list order with the user as the entry's object.
void ForEachUserInList(ObjectListBox& listBox);

// The list-box texts: "name (level)" of a group, "name [group]" of a user.
std::string GroupListText(const GroupRecord& group);
std::string UserListText(const UserRecord& user);
// Adds each group in list order as GroupListText with the group as the entry's object.
void FillGroupListBox(ControlHolder& listBox);

// Removes and deletes every user of the list.
void DeleteAllUsers();

// The group record made with the user list: empty name, level 0.
GroupRecord& DefaultGroupRecord();

}  // namespace zuv

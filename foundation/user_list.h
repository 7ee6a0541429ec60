#pragma once
// Queries on a user list (the application's, MainApplication::Users, as its caller hands
// it) and the filling of list controls with its users.
#include <string>
#include <string_view>

#include "foundation/object_list.h"
#include "foundation/user_record.h"

namespace zuv {

class ControlHolder;
class MainApplication;
class ObjectListBox;

// The first user whose user name (initials) equals the text exactly, or null.
UserRecord* FindUserByName(const ObjectListOf<UserRecord>& users, std::string_view name);
UserRecord* FindUserByInitials(const ObjectListOf<UserRecord>& users, std::string_view initials);

// Adds each user in list order as "name [group]" with the user as the entry's object.
void FillUserListBox(ControlHolder& listBox, const ObjectListOf<UserRecord>& users);
// Adds each user's name in list order with the user as the entry's object.
void ForEachUserInList(ObjectListBox& listBox, const ObjectListOf<UserRecord>& users);

// The list-box texts: "name (level)" of a group, "name [group]" of a user.
std::string GroupListText(const GroupRecord& group);
std::string UserListText(const UserRecord& user);
// Adds each group in list order as GroupListText with the group as the entry's object.
void FillGroupListBox(ControlHolder& listBox, const ObjectListOf<GroupRecord>& groups);

// Removes and deletes every user of the application's list.
void DeleteAllUsers(MainApplication& app);

// The group record made with the user list: empty name, level 0.
GroupRecord& DefaultGroupRecord();

}  // namespace zuv

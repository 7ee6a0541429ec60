#pragma once
// Users and groups as the core keeps them. The users file code lives with the
// application frame; these are the records and their fields.
#include <cstdint>

#include "foundation/char_string.h"
#include "foundation/object_list.h"

namespace zuv {

class GroupRecord : public ListObject {
 public:
  CharString Name;
  int32_t Level = 0;
};

class UserRecord : public ListObject {
 public:
  uint8_t Supervisor = 1;
  CharString Password;  // in memory in the form the users file code keeps it
  uint8_t CanAddUsers = 0;
  CharString Username;
  uint8_t Locked = 0;
  CharString Initials;
  CharString Group;  // the name of the user's group
  uint8_t CanChangePassword = 1;
};

}  // namespace zuv

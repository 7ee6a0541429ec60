#pragma once
// Users and groups as the core keeps them. The users file code lives with the
// application frame; these are the records and their fields.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/char_string.h"
#include "foundation/object_list.h"

namespace zuv {

// The initials of the built-in supervisor, current until a login: no user of the list may
// take them, or his changes would carry that supervisor's stamp.
inline constexpr char kBuiltInUserInitials[] = "ZUV";
bool IsReservedInitials(std::string_view initials);

// Tells this program's records apart across renames, so that a merge of the users file
// knows a renamed record from a deleted one and a new one. Never stored.
uint64_t NextRecordSerial();

class GroupRecord : public ListObject {
 public:
  CharString Name;
  int32_t Level = 0;
  uint64_t Serial = NextRecordSerial();
};

class UserRecord : public ListObject {
 public:
  bool Supervisor = true;
  // The stored password: a libsodium password hash, or the empty text for none. The
  // plain password is never kept.
  CharString Password;
  bool CanAddUsers = false;
  CharString Username;
  bool Locked = false;
  CharString Initials;
  CharString Group;  // the name of the user's group
  bool CanChangePassword = true;
  uint64_t Serial = NextRecordSerial();

  // True when the typed text is the user's password (an empty stored password matches
  // only the empty text).
  bool PasswordEquals(std::string_view text) const;
  // Stores the hash of a new password (the empty text: no password); false when the
  // hash could not be made (the old password stays).
  bool SetPassword(std::string_view plain);
};

// What making one password hash costs, in libsodium's terms. A hash records its own cost, so
// a stored hash checks whatever the cost in force.
struct PasswordHashCost {
  unsigned long long Operations = 0;
  size_t MemoryBytes = 0;

  // The program's strength, in force unless SetPasswordHashCost changes it.
  static PasswordHashCost Interactive();
  // The least libsodium accepts: only for tests, which hash many passwords.
  static PasswordHashCost Minimum();
};
// The cost of the hashes made from now on; returns the one before. Set it from one thread,
// while nothing hashes.
PasswordHashCost SetPasswordHashCost(PasswordHashCost cost);

// The stored form of a password: a salted libsodium hash, "" for the empty password,
// and "" with ok false when hashing failed.
std::string HashPassword(std::string_view plain, bool* ok = nullptr);
// What a stored password text is: a libsodium argon2 hash of the form this program makes,
// text of another form, or a hash that asks more work or memory to check than the program
// spends on its own hashes, within a small margin (checking it would stall the login).
enum class StoredHashCheck { Valid, NotAHash, TooCostly };
StoredHashCheck CheckStoredHash(std::string_view stored);
// True when a stored text is a hash that PasswordEquals checks (CheckStoredHash says Valid).
bool IsPasswordHash(std::string_view stored);

}  // namespace zuv

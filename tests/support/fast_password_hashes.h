#pragma once
// Password hashes at the least cost while it lives, so that tests that make many run fast;
// the cost before comes back after.
#include "foundation/user_record.h"

namespace zuv {

class FastPasswordHashes {
 public:
  FastPasswordHashes() : before_(SetPasswordHashCost(PasswordHashCost::Minimum())) {}
  ~FastPasswordHashes() { SetPasswordHashCost(before_); }
  FastPasswordHashes(const FastPasswordHashes&) = delete;
  FastPasswordHashes& operator=(const FastPasswordHashes&) = delete;

 private:
  PasswordHashCost before_;
};

}  // namespace zuv

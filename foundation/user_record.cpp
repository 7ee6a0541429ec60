#include "foundation/user_record.h"

#include <sodium.h>

#include <string>

namespace zuv {
namespace {

constinit PasswordHashCost g_hashCost{crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                      crypto_pwhash_MEMLIMIT_INTERACTIVE};

bool SodiumReady() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

}  // namespace

PasswordHashCost PasswordHashCost::Interactive() {
  return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

PasswordHashCost PasswordHashCost::Minimum() {
  return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

PasswordHashCost SetPasswordHashCost(PasswordHashCost cost) {
  const PasswordHashCost before = g_hashCost;
  g_hashCost = cost;
  return before;
}

std::string HashPassword(std::string_view plain, bool* ok) {
  if (ok) *ok = true;
  if (plain.empty()) return std::string();
  char hash[crypto_pwhash_STRBYTES];
  if (!SodiumReady() || crypto_pwhash_str(hash, plain.data(), plain.size(), g_hashCost.Operations,
                                          g_hashCost.MemoryBytes) != 0) {
    if (ok) *ok = false;
    return std::string();
  }
  return std::string(hash);
}

bool IsPasswordHash(std::string_view stored) {
  if (stored.empty() || stored.size() >= crypto_pwhash_STRBYTES) return false;
  return stored.starts_with("$argon2");
}

bool UserRecord::PasswordEquals(std::string_view text) const {
  std::string_view stored = Password.View();
  if (stored.empty()) return text.empty();
  if (!IsPasswordHash(stored) || !SodiumReady()) return false;
  std::string hash(stored);
  return crypto_pwhash_str_verify(hash.c_str(), text.data(), text.size()) == 0;
}

bool UserRecord::SetPassword(std::string_view plain) {
  bool ok = false;
  std::string hash = HashPassword(plain, &ok);
  if (!ok) return false;
  Password = hash;
  return true;
}

}  // namespace zuv

#include "foundation/user_record.h"

#include <sodium.h>

#include <string>

namespace zuv {
namespace {

bool SodiumReady() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

}  // namespace

std::string HashPassword(std::string_view plain, bool* ok) {
  if (ok) *ok = true;
  if (plain.empty()) return std::string();
  char hash[crypto_pwhash_STRBYTES];
  if (!SodiumReady() ||
      crypto_pwhash_str(hash, plain.data(), plain.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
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

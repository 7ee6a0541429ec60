/*
 * Makes and checks password hashes with libsodium and hands out the serials that tell records
 * apart. SetPassword goes through HashPassword, which works at the cost in g_hashCost;
 * PasswordEquals lets CheckStoredHash judge the form and cost of the stored text before it spends
 * the work of verifying. That cost is one plain variable for the whole program, without a lock,
 * whereas the serials come from an atomic counter.
 */
#include "foundation/user_record.h"

#include <sodium.h>

#include <algorithm>
#include <atomic>
#include <string>

namespace zuv {
namespace {

// constinit has the value in place before any code runs, so a hash made during static
// initialisation elsewhere does not meet a cost of zero.
constinit PasswordHashCost g_hashCost{crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                      crypto_pwhash_MEMLIMIT_INTERACTIVE};

bool SodiumReady() {
  // sodium_init gives 0 the first time, 1 when it was done already and -1 on failure. The static
  // keeps the answer, so a failure is not tried again.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

}  // namespace

uint64_t NextRecordSerial() {
  static std::atomic<uint64_t> next{0};
  // The first serial is 1, which leaves 0 free for entries that stand for no record here.
  return ++next;
}

bool IsReservedInitials(std::string_view initials) {
  return initials == kBuiltInUserInitials;
}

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
  // libsodium draws a random salt for each call, so the same password gives a different text every
  // time. The call can fail when the memory it asks for is not to be had.
  if (!SodiumReady() || crypto_pwhash_str(hash, plain.data(), plain.size(), g_hashCost.Operations,
                                          g_hashCost.MemoryBytes) != 0) {
    if (ok) *ok = false;
    return std::string();
  }
  return std::string(hash);
}

namespace {

// A stored hash may cost up to this many times the program's own strength.
constexpr unsigned long long kHashCostMargin = 2;
// libsodium's salt and hash lengths, in unpadded base64 characters.
constexpr size_t kSaltCharacters = 22;  // 16 bytes
// Six bits to a character, rounded up: 256 bits need 42.7, so 43, and 128 bits need 21.3, so 22.
constexpr size_t kHashCharacters = 43;  // 32 bytes

// A failed match leaves text as it was, so another prefix can be tried on it, as with the two
// algorithm names.
bool TakePrefix(std::string_view& text, std::string_view prefix) {
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

// A decimal number without sign or leading zero, up to a bound.
bool TakeNumber(std::string_view& text, unsigned long long& value) {
  // Tested after each digit, so value stops long before it could overflow 64 bits, however many
  // digits follow.
  constexpr unsigned long long kBound = 1ULL << 40;
  size_t n = 0;
  value = 0;
  while (n < text.size() && text[n] >= '0' && text[n] <= '9') {
    value = value * 10 + static_cast<unsigned long long>(text[n] - '0');
    if (value > kBound) return false;
    ++n;
  }
  // "0" passes here and is refused by the caller's own zero checks; "07" fails.
  if (n == 0 || (n > 1 && text[0] == '0')) return false;
  text.remove_prefix(n);
  return true;
}

bool IsBase64Run(std::string_view text) {
  for (char c : text) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    c == '+' || c == '/';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

StoredHashCheck CheckStoredHash(std::string_view stored) {
  // "$argon2id$v=19$m=<KiB>,t=<passes>,p=1$<salt>$<hash>" (or "$argon2i$...").
  std::string_view rest = stored;
  // crypto_pwhash_STRBYTES counts the closing NUL, so a real hash text is at least one shorter.
  if (stored.size() >= crypto_pwhash_STRBYTES) return StoredHashCheck::NotAHash;
  if (!TakePrefix(rest, "$argon2id$") && !TakePrefix(rest, "$argon2i$")) {
    return StoredHashCheck::NotAHash;
  }
  unsigned long long kib = 0, passes = 0, lanes = 0;
  // Each call eats its part of rest and the first failure ends the chain, so the order of the
  // calls is the format.
  if (!TakePrefix(rest, "v=19$m=") || !TakeNumber(rest, kib) || !TakePrefix(rest, ",t=") ||
      !TakeNumber(rest, passes) || !TakePrefix(rest, ",p=") || !TakeNumber(rest, lanes) ||
      !TakePrefix(rest, "$")) {
    return StoredHashCheck::NotAHash;
  }
  // The length, 22 + 1 + 43 = 66, is tested first and keeps the index and both substr calls in
  // range.
  if (rest.size() != kSaltCharacters + 1 + kHashCharacters || rest[kSaltCharacters] != '$' ||
      !IsBase64Run(rest.substr(0, kSaltCharacters)) ||
      !IsBase64Run(rest.substr(kSaltCharacters + 1))) {
    return StoredHashCheck::NotAHash;
  }
  if (lanes != 1 || passes == 0 || kib == 0) return StoredHashCheck::NotAHash;
  // The program's own strength, or the cost in force when a test set more.
  const PasswordHashCost own = PasswordHashCost::Interactive();
  const unsigned long long ownPasses = std::max(own.Operations, g_hashCost.Operations);
  const unsigned long long ownKib = std::max(own.MemoryBytes, g_hashCost.MemoryBytes) / 1024;
  // With own costs of 2 passes and 65536 KiB, memory may reach 131072 KiB and the product 262144:
  // 4 passes at 65536 KiB are still valid, 5 are too costly. Testing the memory first also bounds
  // kib before it is multiplied.
  if (kib > kHashCostMargin * ownKib || passes * kib > kHashCostMargin * ownPasses * ownKib) {
    return StoredHashCheck::TooCostly;
  }
  return StoredHashCheck::Valid;
}

bool IsPasswordHash(std::string_view stored) {
  return CheckStoredHash(stored) == StoredHashCheck::Valid;
}

bool UserRecord::PasswordEquals(std::string_view text) const {
  std::string_view stored = Password.View();
  if (stored.empty()) return text.empty();
  if (!IsPasswordHash(stored) || !SodiumReady()) return false;
  // The verify call needs a NUL at the end, which a view does not promise; the copy supplies it.
  std::string hash(stored);
  return crypto_pwhash_str_verify(hash.c_str(), text.data(), text.size()) == 0;
}

bool UserRecord::SetPassword(std::string_view plain) {
  bool ok = false;
  std::string hash = HashPassword(plain, &ok);
  // The empty text alone cannot tell failure from an empty password, and storing it after a
  // failure would remove the user's password.
  if (!ok) return false;
  Password = hash;
  return true;
}

}  // namespace zuv

// The program's password hashes: made at libsodium's interactive strength unless a test lowers
// the cost, and every stored hash checks whatever the cost in force.
#include <gtest/gtest.h>
#include <sodium.h>

#include <string>

#include "foundation/user_record.h"
#include "support/fast_password_hashes.h"

namespace zuv {
namespace {

bool MadeAt(const std::string& hash, unsigned long long operations, size_t memory) {
  return crypto_pwhash_str_needs_rehash(hash.c_str(), operations, memory) == 0;
}

// The one test that hashes at full strength.
TEST(PasswordHashTest, TheProgramHashesAtInteractiveStrengthAndChecksCheaperHashes) {
  const PasswordHashCost interactive = PasswordHashCost::Interactive();
  EXPECT_EQ(interactive.Operations, crypto_pwhash_OPSLIMIT_INTERACTIVE);
  EXPECT_EQ(interactive.MemoryBytes, crypto_pwhash_MEMLIMIT_INTERACTIVE);

  // Nothing set: the cost the program hashes at.
  bool ok = false;
  const std::string strong = HashPassword("Secret-Pass9", &ok);
  ASSERT_TRUE(ok);
  EXPECT_TRUE(strong.starts_with("$argon2id$")) << strong;
  EXPECT_TRUE(MadeAt(strong, interactive.Operations, interactive.MemoryBytes)) << strong;

  std::string cheap;
  {
    FastPasswordHashes fast;
    cheap = HashPassword("Secret-Pass9", &ok);
    ASSERT_TRUE(ok);
  }
  const PasswordHashCost minimum = PasswordHashCost::Minimum();
  EXPECT_TRUE(MadeAt(cheap, minimum.Operations, minimum.MemoryBytes)) << cheap;
  EXPECT_FALSE(MadeAt(cheap, interactive.Operations, interactive.MemoryBytes)) << cheap;

  // Back at full strength, both kinds check, and only with the right text.
  EXPECT_TRUE(MadeAt(HashPassword("again"), interactive.Operations, interactive.MemoryBytes));
  for (const std::string& stored : {strong, cheap}) {
    UserRecord user;
    user.Password = stored;
    EXPECT_TRUE(IsPasswordHash(user.Password.View())) << stored;
    EXPECT_TRUE(user.PasswordEquals("Secret-Pass9")) << stored;
    EXPECT_FALSE(user.PasswordEquals("secret-pass9")) << stored;
    EXPECT_FALSE(user.PasswordEquals("")) << stored;
  }
}

TEST(PasswordHashTest, ACostLibsodiumRefusesMakesNoHashAndKeepsThePassword) {
  UserRecord user;
  {
    FastPasswordHashes fast;
    ASSERT_TRUE(user.SetPassword("kept"));
  }
  const PasswordHashCost before = SetPasswordHashCost({0, 0});
  bool ok = true;
  EXPECT_EQ(HashPassword("new", &ok), "");
  EXPECT_FALSE(ok);
  EXPECT_FALSE(user.SetPassword("new"));
  SetPasswordHashCost(before);
  EXPECT_TRUE(user.PasswordEquals("kept"));
}

}  // namespace
}  // namespace zuv

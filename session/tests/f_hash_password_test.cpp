// The password hash pair: stored forms verify only their own text, salts differ per call,
// and null, empty or malformed stored forms match nothing.
#include "session/f_hash_password.h"

#include <gtest/gtest.h>

namespace {

using session::f_check_password;
using session::f_hash_password;

TEST(f_hash_password, RightTextVerifiesWrongTextDoesNot) {
  auto stored = f_hash_password(std::string("密码 123"));
  ASSERT_TRUE(stored);
  EXPECT_LE(stored->size(), 127u);
  EXPECT_TRUE(f_check_password(std::string("密码 123"), stored));
  struct Case {
    const char* typed;
    const char* why;
  } cases[] = {{"密码 12", "shorter"},
               {"密码 1234", "longer"},
               {" 密码 123", "leading blank is not trimmed"},
               {"密码 123 ", "trailing blank is not trimmed"},
               {"", "empty text"}};
  for (const Case& c : cases) EXPECT_FALSE(f_check_password(std::string(c.typed), stored)) << c.why;
  EXPECT_FALSE(f_check_password(std::nullopt, stored)) << "null typed password";
}

TEST(f_hash_password, CaseIsKept) {
  auto stored = f_hash_password(std::string("Secret"));
  EXPECT_FALSE(f_check_password(std::string("secret"), stored));
}

TEST(f_hash_password, EmptyPasswordIsHashedLikeAnyOther) {
  auto stored = f_hash_password(std::string());
  ASSERT_TRUE(stored);
  EXPECT_TRUE(f_check_password(std::string(), stored));
  EXPECT_FALSE(f_check_password(std::nullopt, stored));
  EXPECT_FALSE(f_check_password(std::string(" "), stored));
}

TEST(f_hash_password, SameTextTwiceGivesDifferentStoredForms) {
  auto a = f_hash_password(std::string("abc"));
  auto b = f_hash_password(std::string("abc"));
  ASSERT_TRUE(a && b);
  EXPECT_NE(*a, *b);
  EXPECT_TRUE(f_check_password(std::string("abc"), a));
  EXPECT_TRUE(f_check_password(std::string("abc"), b));
}

TEST(f_hash_password, NullPasswordHashesToNull) {
  EXPECT_EQ(f_hash_password(std::nullopt), std::nullopt);
}

TEST(f_check_password, NullEmptyAndMalformedStoredFormsMatchNothing) {
  auto good = f_hash_password(std::string("x"));
  ASSERT_TRUE(good);
  std::string cut = good->substr(0, good->size() - 5);
  std::string flipped = *good;
  flipped.back() = flipped.back() == 'A' ? 'B' : 'A';
  std::string with_nul = *good;
  with_nul.insert(12, 1, '\0');
  struct Case {
    std::optional<std::string> stored;
    const char* why;
  } cases[] = {{std::nullopt, "null"},
               {std::string(), "empty"},
               {std::string("x"), "clear text equal to the password"},
               {std::string("$argon2id$"), "prefix only"},
               {cut, "cut short"},
               {flipped, "hash changed"},
               {with_nul, "embedded NUL"},
               {std::string(300, 'a'), "too long"}};
  for (const Case& c : cases) EXPECT_FALSE(f_check_password(std::string("x"), c.stored)) << c.why;
}

TEST(f_check_password, ShapeOfStoredForm) {
  EXPECT_TRUE(session::is_password_hash(*f_hash_password(std::string("p"))));
  EXPECT_FALSE(session::is_password_hash("p"));
  EXPECT_FALSE(session::is_password_hash(""));
}

}  // namespace

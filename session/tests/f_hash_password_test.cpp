// The password hash pair: stored forms verify only their own text, salts differ per call,
// and null, empty or malformed stored forms match nothing.
#include "session/f_hash_password.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <string>
#include <vector>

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

// A stored form made by another program with its own hash length, `length` bytes long: real
// Argon2id of `password`, so that only its length decides whether it verifies. Built from
// the parameters (memory in KiB with more or fewer digits) and a hash of as many bytes as
// the length takes.
std::string stored_form_of_length(const std::string& password, std::size_t length) {
  if (sodium_init() < 0) return {};
  unsigned char salt[crypto_pwhash_SALTBYTES];
  randombytes_buf(salt, sizeof salt);
  auto base64 = [](const unsigned char* bytes, std::size_t n) {
    std::vector<char> out(sodium_base64_ENCODED_LEN(n, sodium_base64_VARIANT_ORIGINAL_NO_PADDING));
    sodium_bin2base64(out.data(), out.size(), bytes, n, sodium_base64_VARIANT_ORIGINAL_NO_PADDING);
    return std::string(out.data());
  };
  for (const unsigned long long kib : {8ULL, 16ULL, 128ULL, 1024ULL}) {
    const std::string head =
        "$argon2id$v=19$m=" + std::to_string(kib) + ",t=1,p=1$" + base64(salt, sizeof salt) + "$";
    for (std::size_t n = crypto_pwhash_BYTES_MIN; n < 128; ++n) {
      if (head.size() + sodium_base64_ENCODED_LEN(n, sodium_base64_VARIANT_ORIGINAL_NO_PADDING) -
              1 !=
          length)
        continue;
      std::vector<unsigned char> hash(n);
      if (crypto_pwhash(hash.data(), n, password.data(), password.size(), salt, 1, kib * 1024,
                        crypto_pwhash_ALG_ARGON2ID13) != 0)
        return {};
      return head + base64(hash.data(), n);
    }
  }
  return {};
}

// The verifier takes a terminated text in a buffer of crypto_pwhash_STRBYTES (128) bytes. A
// stored form of 127 bytes fills it with its terminator and verifies; one of 128 or 129
// bytes (a genuine hash all the same) has no room for its terminator and matches nothing,
// never read past the buffer (the asan build finds such a read).
TEST(f_check_password, AStoredFormAtTheVerifiersBufferLength) {
  static_assert(crypto_pwhash_STRBYTES == 128);
  struct Case {
    std::size_t length;
    bool matches;
  } cases[] = {{126, true}, {127, true}, {128, false}, {129, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    const std::string stored = stored_form_of_length("密码 123", c.length);
    ASSERT_EQ(stored.size(), c.length) << stored;
    EXPECT_EQ(session::is_password_hash(stored), c.matches);
    EXPECT_EQ(f_check_password(std::string("密码 123"), stored), c.matches);
    EXPECT_FALSE(f_check_password(std::string("密码 12"), stored));
  }
}

TEST(f_check_password, ShapeOfStoredForm) {
  EXPECT_TRUE(session::is_password_hash(*f_hash_password(std::string("p"))));
  EXPECT_FALSE(session::is_password_hash("p"));
  EXPECT_FALSE(session::is_password_hash(""));
}

}  // namespace

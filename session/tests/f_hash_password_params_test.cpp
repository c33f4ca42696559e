// The cost of the stored form is pinned at no less than 19 MiB and 2 passes of Argon2id, and
// hashes made by another program (python3-nacl) verify with f_check_password.
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <regex>
#include <string>

#include "session/f_hash_password.h"

namespace {

TEST(f_hash_password, Argon2idWithAtLeast19MiBAndTwoPasses) {
  const auto stored = session::f_hash_password(std::string("demo123"));
  ASSERT_TRUE(stored);
  std::smatch m;
  ASSERT_TRUE(std::regex_match(
      *stored, m, std::regex(R"(\$argon2id\$v=19\$m=(\d+),t=(\d+),p=(\d+)\$[^$]+\$[^$]+)")))
      << *stored;
  EXPECT_GE(std::stol(m[1]), 19 * 1024) << "memory in KiB";
  EXPECT_GE(std::stol(m[2]), 2) << "passes";
  EXPECT_GE(std::stol(m[3]), 1) << "lanes";
}

TEST(f_hash_password, AHashMadeByPythonNaclVerifies) {
  // Made once with nacl.pwhash.argon2id.str(..., opslimit=3, memlimit=19 MiB).
  const std::string kept =
      "$argon2id$v=19$m=19456,t=3,p=1$R3LIItTylrJseaz6MeoZDg$"
      "IBZy5zjPK15vfN5XKH9cvMPx13vhgo4IGzhkjVtHfwA";
  EXPECT_TRUE(session::f_check_password(std::string("口令 demo123"), kept));
  EXPECT_FALSE(session::f_check_password(std::string("口令 demo12"), kept));

  // And one made now, with other limits.
  std::FILE* p = popen(
      "/usr/bin/python3 -c \"import nacl.pwhash as p; "
      "print(p.argon2id.str('收银 pw'.encode(), opslimit=2, memlimit=24*1024*1024).decode())\"",
      "r");
  ASSERT_NE(p, nullptr);
  std::string made;
  std::array<char, 256> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), p)) made += buffer.data();
  const int status = pclose(p);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "python3-nacl is missing";
  while (!made.empty() && (made.back() == '\n' || made.back() == '\r')) made.pop_back();
  ASSERT_EQ(made.rfind("$argon2id$v=19$m=24576,t=2,p=1$", 0), 0u) << made;
  EXPECT_TRUE(session::f_check_password(std::string("收银 pw"), made));
  EXPECT_FALSE(session::f_check_password(std::string("收银 PW"), made));
  EXPECT_TRUE(session::is_password_hash(made));
}

}  // namespace

// The stored form of a password in 用户.密码: an Argon2id hash string (libsodium's
// crypto_pwhash_str, interactive limits) that holds its parameters, a fresh random salt
// and the hash in one ASCII text of at most 127 bytes.
#pragma once

#include <optional>
#include <string>

namespace session {

// The stored form of `as_password`, hashed exactly as given (no trimming); a new salt each
// call. Null for a null password or when hashing fails.
std::optional<std::string> f_hash_password(const std::optional<std::string>& as_password);

// True exactly when `as_stored` is a well-formed stored form of `as_password`. A null
// password, or a null, empty or malformed stored form, matches nothing.
bool f_check_password(const std::optional<std::string>& as_password,
                      const std::optional<std::string>& as_stored);

// True when `as_stored` has the shape of a stored form (used to find clear-text values).
bool is_password_hash(const std::string& as_stored);

}  // namespace session

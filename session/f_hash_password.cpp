// Password hash pair on libsodium's Argon2id string form.
#include "session/f_hash_password.h"

#include <sodium.h>

#include <cstring>

namespace session {

namespace {

bool sodium_ready() {
  // The static initialiser runs sodium_init once, even when first calls overlap. It returns 1 if
  // the library was already initialised, so only a negative result is failure, and that result is
  // kept for the whole run.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

constexpr std::string_view kPrefix = "$argon2id$";

}  // namespace

std::optional<std::string> f_hash_password(const std::optional<std::string>& as_password) {
  if (!as_password || !sodium_ready()) return {};
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, as_password->data(), as_password->size(),
                        crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    return {};
  return std::string(out);
}

bool is_password_hash(const std::string& as_stored) {
  // The upper bound leaves one byte for the terminator: with STRBYTES at 128, a text of 127 bytes
  // passes and one of 128 does not. The memcpy in f_check_password depends on this bound.
  if (as_stored.size() <= kPrefix.size() || as_stored.size() >= crypto_pwhash_STRBYTES)
    return false;
  if (as_stored.compare(0, kPrefix.size(), kPrefix) != 0) return false;
  return as_stored.find('\0') == std::string::npos;
}

bool f_check_password(const std::optional<std::string>& as_password,
                      const std::optional<std::string>& as_stored) {
  if (!as_password || !as_stored || !is_password_hash(*as_stored) || !sodium_ready()) return false;
  // The verifier reads a terminated string of at most crypto_pwhash_STRBYTES bytes.
  char stored[crypto_pwhash_STRBYTES] = {};
  // The zero-filled buffer supplies the terminator after the copied bytes.
  std::memcpy(stored, as_stored->data(), as_stored->size());
  return crypto_pwhash_str_verify(stored, as_password->data(), as_password->size()) == 0;
}

}  // namespace session

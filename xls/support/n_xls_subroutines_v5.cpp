// Record field packing: integers little-endian in 1, 2 or 4 bytes, doubles as IEEE 754.
#include "xls/support/n_xls_subroutines_v5.h"

#include <bit>
#include <cstring>

#include "runtime/message/message_sink.h"

namespace {

// Width in bytes of an integer field letter, 0 for a letter that is not one.
int integer_width(char letter) {
  switch (letter) {
    case 'v':
      return 2;
    case 'V':
      return 4;
    case 'C':
    case 'c':
      return 1;
    default:
      return 0;
  }
}

std::string letter_text(char letter) {
  return letter == '\0' ? std::string() : std::string(1, letter);
}

int hex_nibble(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;  // lower-case and any other character count 0
}

}  // namespace

rt::blob n_xls_subroutines_v5::pack_ulong(char ac_conv_type, std::uint32_t al_val) const {
  rt::blob out;
  append_ulong(out, ac_conv_type, al_val);
  return out;
}

void n_xls_subroutines_v5::append_ulong(rt::blob& record, char ac_conv_type,
                                        std::uint32_t al_val) const {
  const int width = integer_width(ac_conv_type);
  if (width == 0) {
    rt::show_message(
        "Error", "Invalid argument type in of_pack('" + letter_text(ac_conv_type) + "', ulong)");
    return;
  }
  const std::uint8_t bytes[4] = {
      static_cast<std::uint8_t>(al_val), static_cast<std::uint8_t>(al_val >> 8),
      static_cast<std::uint8_t>(al_val >> 16), static_cast<std::uint8_t>(al_val >> 24)};
  record.append(bytes, static_cast<std::size_t>(width));
}

rt::blob n_xls_subroutines_v5::of_pack(char ac_conv_type, double ad_val) const {
  if (ac_conv_type != 'd') {
    rt::show_message(
        "Error", "Invalid argument type in of_pack('" + letter_text(ac_conv_type) + "', double)");
    return rt::blob(8, 0);
  }
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(ad_val);
  rt::blob out;
  out.reserve(8);
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
  return out;
}

std::optional<rt::blob> n_xls_subroutines_v5::of_pack_hex(std::string_view as_val) const {
  if (as_val.empty()) return std::nullopt;
  rt::blob out;
  out.reserve((as_val.size() + 1) / 2);
  std::size_t i = 0;
  for (; i + 1 < as_val.size(); i += 2) {
    out.push_back(
        static_cast<std::uint8_t>(hex_nibble(as_val[i]) * 16 + hex_nibble(as_val[i + 1])));
  }
  if (i < as_val.size()) out.push_back(static_cast<std::uint8_t>(hex_nibble(as_val[i])));
  return out;
}

std::string n_xls_subroutines_v5::of_str2xls(std::string_view as_str) const {
  // One left-to-right pass gives what repeated search-and-replace from the start gives:
  // a run of CRs before an LF collapses with it into one LF (CR CR LF -> LF), since each
  // replacement of CR LF by LF makes a new CR LF with the CR before it.
  std::string out;
  out.reserve(as_str.size());
  for (std::size_t i = 0; i < as_str.size(); ++i) {
    if (as_str[i] != '\r') {
      out.push_back(as_str[i]);
      continue;
    }
    std::size_t run_end = i;
    while (run_end < as_str.size() && as_str[run_end] == '\r') ++run_end;
    if (run_end < as_str.size() && as_str[run_end] == '\n') {
      out.push_back('\n');  // the whole run of CRs and the LF become one LF
      i = run_end;
    } else {
      out.append(run_end - i, '\n');  // lone CRs become LFs one for one
      i = run_end - 1;
    }
  }
  return out;
}

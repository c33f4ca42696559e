// Record field packer shared by every writer class of both file versions: little-endian
// integers of 1, 2 or 4 bytes ("C"/"c", "v", "V") and IEEE doubles ("d"), hex text to bytes,
// and the line-break normalising of cell text. Stateless.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "runtime/text/blob.h"

class n_xls_subroutines_v5 {
 public:
  virtual ~n_xls_subroutines_v5() = default;

  // Integer fields: any integer type is taken as its 32-bit two's-complement pattern (a
  // 16-bit -1 packs as FF FF with "v"); bits above the width are dropped. A letter other than
  // v, V, C, c shows "Invalid argument type in of_pack('x', ulong)" and gives an empty blob.
  template <std::integral T>
  rt::blob of_pack(char ac_conv_type, T al_val) const {
    return pack_ulong(ac_conv_type, static_cast<std::uint32_t>(al_val));
  }
  // Enumerations pack as their underlying integer (never as a double).
  template <class T>
  requires std::is_enum_v<T> rt::blob of_pack(char ac_conv_type, T al_val)
  const { return of_pack(ac_conv_type, static_cast<std::underlying_type_t<T>>(al_val)); }
  // Double fields: only "d"; any other letter shows the message ending in "', double)" and
  // gives 8 zero bytes.
  rt::blob of_pack(char ac_conv_type, double ad_val) const;

  // One byte per pair of hex digits (upper-case only; other characters count 0), a lone last
  // digit as the low nibble; null for empty text.
  std::optional<rt::blob> of_pack_hex(std::string_view as_val) const;

  // Every CR LF, then every remaining CR, becomes LF.
  std::string of_str2xls(std::string_view as_str) const;

  // Appends a field to a record without a temporary blob: the same bytes as of_pack.
  template <std::integral T>
  void append(rt::blob& record, char ac_conv_type, T al_val) const {
    append_ulong(record, ac_conv_type, static_cast<std::uint32_t>(al_val));
  }
  void append(rt::blob& record, char ac_conv_type, double ad_val) const {
    record += of_pack(ac_conv_type, ad_val);
  }

 private:
  rt::blob pack_ulong(char ac_conv_type, std::uint32_t al_val) const;
  void append_ulong(rt::blob& record, char ac_conv_type, std::uint32_t al_val) const;
};

// The BIFF8 packer: the packer of both versions plus text conversion through the converter
// it owns.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/text/utf16le.h"
#include "xls/support/n_cst_unicode.h"
#include "xls/support/n_xls_subroutines_v5.h"

class n_xls_subroutines_v97 : public n_xls_subroutines_v5 {
 public:
  rt::utf16le to_unicode(std::string_view as_value) const;
  rt::utf16le to_unicode(std::string_view as_value, std::uint16_t ai_codepage) const;
  std::string to_ansi(const rt::utf16le& ab_value, std::uint16_t ai_codepage) const;
  std::string to_ansi(const rt::utf16le& ab_value) const;
  std::string to_ansi(const rt::utf16le& ab_value, std::uint16_t ai_codepage,
                      char ac_defaultchar) const;

 private:
  n_cst_unicode invo_uc;
};

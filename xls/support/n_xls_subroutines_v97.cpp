// The BIFF8 packer's text conversions: forwards to its converter.
#include "xls/support/n_xls_subroutines_v97.h"

rt::utf16le n_xls_subroutines_v97::to_unicode(std::string_view as_value) const {
  return invo_uc.of_ansi2unicode(as_value);
}

rt::utf16le n_xls_subroutines_v97::to_unicode(std::string_view as_value,
                                              std::uint16_t ai_codepage) const {
  return invo_uc.of_ansi2unicode(as_value, ai_codepage);
}

std::string n_xls_subroutines_v97::to_ansi(const rt::utf16le& ab_value,
                                           std::uint16_t ai_codepage) const {
  return invo_uc.of_unicode2ansi(ab_value, ai_codepage);
}

std::string n_xls_subroutines_v97::to_ansi(const rt::utf16le& ab_value) const {
  return invo_uc.of_unicode2ansi(ab_value);
}

std::string n_xls_subroutines_v97::to_ansi(const rt::utf16le& ab_value, std::uint16_t ai_codepage,
                                           char ac_defaultchar) const {
  return invo_uc.of_unicode2ansi(ab_value, ai_codepage, ac_defaultchar);
}

// The shared string table of a BIFF8 workbook: each distinct text once, in order of first
// appearance, with the count of all uses; at close it gives the SST record (continued in
// CONTINUE records, none over 8224 bytes with its header, a text split only between
// characters) and the EXTSST index that follows it. Duplicates are found through the hash
// map, never by a scan.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "runtime/text/blob.h"
#include "runtime/text/utf16le.h"
#include "xls/support/n_cst_unicode.h"
#include "xls/support/n_xls_subroutines_v97.h"
#include "xls/support/sst_texts.h"

// One EXTSST bucket: where its first text's character count lies.
struct st_extsst_item {
  std::uint32_t il_absolute_pos = 0;  // stream offset
  std::uint16_t ii_relative_pos = 0;  // offset from the header of the record holding it
};

class n_cst_sst {
 public:
  // Code-page text, converted with the ANSI code page.
  std::uint32_t of_add_string(std::string_view as_value);
  // One more use of the text; its 0-based index in order of first appearance. Texts longer
  // than 32767 code units are cut to that length (never inside a surrogate pair).
  std::uint32_t of_add_string(const rt::utf16le& ab_value);

  // The SST and CONTINUE records, headers included, for a record starting at stream offset
  // al_offset; rebuilds the EXTSST buckets.
  rt::blob of_get_sst(std::uint32_t al_offset);
  // Receives the records one by one; false when they could not be taken.
  using record_sink = std::function<bool(const std::uint8_t* data, std::size_t size)>;
  // The same records as of_get_sst, handed to `sink` record by record (an empty sink only
  // counts); their total size. `ok` is false when the sink refused a record (the
  // following records are still made and counted).
  std::uint32_t of_write_sst(std::uint32_t al_offset, const record_sink& sink, bool& ok);
  // Frees the lookup of duplicates (for when no more texts are expected); a later
  // of_add_string rebuilds it, so the results stay the same.
  void of_release_lookup() { invo_texts.release_index(); }
  // The EXTSST record of the buckets of the last of_get_sst.
  rt::blob of_get_extsst() const;

  std::uint32_t total_in_doc() const { return il_total_in_doc; }
  std::uint32_t total_unique() const { return il_total_unique; }
  std::uint16_t string_per_extsst() const { return ii_string_per_extsst; }
  const std::vector<st_extsst_item>& extsst_items() const { return i_extsst_items; }

 private:
  xls::sst_texts invo_texts;  // each distinct text once, as its SST entry
  n_cst_unicode invo_unicode;
  n_xls_subroutines_v97 invo_sub;
  std::uint32_t il_total_in_doc = 0;
  std::uint32_t il_total_unique = 0;
  static constexpr std::uint32_t il_limit = 8224;
  std::uint16_t ii_string_per_extsst = 8;
  std::vector<st_extsst_item> i_extsst_items;
};

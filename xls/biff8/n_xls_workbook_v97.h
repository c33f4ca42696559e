// The BIFF8 workbook: opens the compound document file, names and creates the BIFF8
// sheets, keeps the palette and the shared strings, and on of_close writes the stream
// "Workbook": the globals substream, then every sheet's substream in sheet order.
//
// Record sizes are counted before records are written: every sheet's BOF offset is known
// before its BOUNDSHEET record, so each size function agrees byte for byte with the
// writer after it. One object writes one file; of_close stores once and releases the
// file (and its lock) whatever happens. On close the shared string table is counted in
// the globals but its records go from the table straight into the stream, and every
// buffer is written out as it stands, so no second copy of the file is made in memory.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/text/blob.h"
#include "runtime/text/utf16le.h"
#include "xls/biff8/n_xls_format_v97.h"
#include "xls/support/n_cst_sst.h"
#include "xls/support/n_xls_data.h"
#include "xls/support/n_xls_subroutines_v97.h"
#include "xls/workbook_file.h"

class n_xls_worksheet_v97;

class n_xls_workbook_v97 : public xls::workbook_file {
 public:
  n_xls_workbook_v97();
  ~n_xls_workbook_v97() override;

  using xls::workbook_file::of_add_worksheet;

  std::uint32_t ue_add_string(const std::string& as_value) override;
  std::uint32_t ue_add_unicode(const rt::utf16le& ab_string) override;

  // The shared flow; the file's name is kept once it is open.
  std::int16_t of_create(const std::optional<std::string>& as_filename) override;
  n_xls_worksheet* of_add_worksheet(const rt::utf16le& ab_worksheetname) override;
  n_xls_worksheet* of_add_worksheet(const std::string& as_worksheetname) override;
  format_ref of_add_format() override;

  // Globals assembly.
  std::int16_t of_store_workbook() override;
  std::int16_t of_calc_sheet_offsets();
  std::int16_t of_store_sst(std::uint32_t al_offset);
  std::int16_t of_store_extsst();

  // Bytes that of_append adds for a record of al_length bytes, CONTINUE headers included.
  std::uint32_t of_appended_size(std::uint32_t al_length) const;

  // Globals records.
  std::int16_t of_store_bof(std::uint16_t ai_type);
  std::int16_t of_store_codepage();
  std::int16_t of_store_num_format(const rt::utf16le& ab_format, std::uint16_t ai_index);
  std::int16_t of_store_boundsheet(const rt::utf16le& ab_sheetname, std::uint32_t al_offset);

  // External sheet references and defined names (print areas and titles).
  std::int16_t of_store_externs();
  std::int16_t of_store_supbook();
  std::int16_t of_store_externsheet();
  std::uint32_t of_get_externs_size() const;
  std::int16_t of_store_name_short(std::uint16_t ai_index, std::int16_t ai_type,
                                   std::uint16_t ai_rowmin, std::uint16_t ai_rowmax,
                                   std::int16_t ai_colmin, std::int16_t ai_colmax) override;
  std::int16_t of_store_name_long(std::uint16_t ai_index, std::uint16_t ai_type,
                                  std::uint16_t ai_rowmin, std::uint16_t ai_rowmax,
                                  std::uint16_t ai_colmin, std::uint16_t ai_colmax) override;
  std::uint32_t of_get_names_size() const;

  // The sheet at 0-based position i (every sheet of this workbook is a BIFF8 sheet).
  n_xls_worksheet_v97& of_sheet(std::size_t i) const;

  std::vector<rt::utf16le> ib_sheetnames;  // UTF-16LE name of each sheet, in sheet order
  std::unique_ptr<n_cst_sst> invo_sst;     // shared strings

 protected:
  std::int16_t of_close_sheet(std::size_t i) override;
  std::string of_num_format_text(const n_xls_format& anvo_format) const override;
  std::int16_t of_store_num_format_text(const std::string& as_text,
                                        std::uint16_t ai_index) override;
  // The globals before the shared strings, the strings from their table, the rest.
  std::int16_t of_write_globals(rt::storagestream& astr_book) override;

 private:
  // Counts the SST at al_offset into il_datasize and leaves a gap for it: the globals so far
  // move to invo_data_head, the SST is written from the table between the two buffers.
  void of_defer_sst(std::uint32_t al_offset);

  std::unique_ptr<n_xls_data> invo_data_head;  // globals before a deferred SST
  std::optional<std::uint32_t> il_sst_offset;  // stream offset of the deferred SST
};

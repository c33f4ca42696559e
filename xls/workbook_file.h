// The part of the workbook that both file versions run alike: the compound document file
// opened by of_create, the record stream of the globals with its CONTINUE split, the two
// built-in formats (XF 15 and 16), the globals records of one layout (WINDOW1, 1904, STYLE,
// PALETTE, EOF), the numbering of the FONT, FORMAT and XF lists, the loop over the built-in
// names of print areas and titles, and the close that stores once and writes the stream.
//
// Each version supplies its record limit (2080 or 8224 bytes), its stream name, the last
// row of a whole-column name and its first code page, and overrides the hooks: the order of
// its globals records (of_store_workbook), the layouts of its FORMAT and NAME records, how a
// sheet is closed and written. One object writes one file; of_close releases the file (and
// its lock) whatever happens.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "runtime/storage/storagefile.h"
#include "runtime/text/blob.h"
#include "xls/n_xls_workbook.h"
#include "xls/support/n_xls_data.h"

namespace xls {
class sheet_base;
}

namespace rt {
class storagestream;
}

namespace xls {

class workbook_file : public n_xls_workbook {
 public:
  ~workbook_file() override;

  using n_xls_workbook::of_add_worksheet;

  // Registers the built-in formats, then opens the file: 1, or -1 after an "Error"
  // message (null or empty name, workbook already open, file cannot be opened).
  std::int16_t of_create(const std::optional<std::string>& as_filename) override;
  // Stores once: 1 when no file was opened, else the store's result, repeated later.
  std::int16_t of_close() override;
  // The cause of a failed store: the storage's write error, or that the stream could not
  // be opened.
  std::string write_error() const override { return is_write_error; }
  // A sheet with the next default name.
  n_xls_worksheet* of_add_worksheet() override;
  // Keeps the code page: 1.
  std::int16_t of_set_codepage(std::uint16_t aui_codepage) override;

  // The globals in the version's record order, then the file: 1, or -1.
  virtual std::int16_t of_store_workbook() = 0;
  // Writes the globals and every sheet into the stream and closes the file: 1, or -1.
  std::int16_t of_store_ole_file();

  // Record stream: appends one complete record, continued in CONTINUE records when the
  // whole record is longer than iui_limit; counts its bytes into il_datasize.
  std::int16_t of_append(const rt::blob& ablb_data);
  std::int16_t of_append(const rt::blob& ablb_header, const rt::blob& ablb_data);
  std::int16_t of_append(const rt::blob& ablb_header, const rt::blob& ablb_data,
                         const rt::blob& ablb_add_data);
  rt::blob of_add_continue(const rt::blob& ablb_data) const;

  // Globals records of the same layout in both versions.
  std::int16_t of_store_window1();
  std::int16_t of_store_1904();
  // The FONT list; sets the font index of every registered format.
  std::int16_t of_store_all_fonts();
  // The FORMAT list: each distinct number-format text of the registered formats, in order
  // of first appearance, gets the next index from 164, which its formats take.
  std::int16_t of_store_all_num_formats();
  // 15 style XFs of the default format, then one cell XF per registered format.
  std::int16_t of_store_all_xfs();
  std::int16_t of_store_all_styles();
  std::int16_t of_store_style();
  std::int16_t of_store_palette();
  std::int16_t of_store_eof();
  // Digits only, blanks around them ignored; the zero-started form has two digits or
  // more and begins with 0.
  static bool of_is_zero_started_number(const std::string& as_str);
  static bool of_is_number(const std::string& as_str);
  // The print areas of all sheets, then their print titles: rows and columns in one long
  // name, rows alone or columns alone in a short one.
  std::int16_t of_store_names();
  virtual std::int16_t of_store_name_short(std::uint16_t ai_index, std::int16_t ai_type,
                                           std::uint16_t ai_rowmin, std::uint16_t ai_rowmax,
                                           std::int16_t ai_colmin, std::int16_t ai_colmax) = 0;
  virtual std::int16_t of_store_name_long(std::uint16_t ai_index, std::uint16_t ai_type,
                                          std::uint16_t ai_rowmin, std::uint16_t ai_rowmax,
                                          std::uint16_t ai_colmin, std::uint16_t ai_colmax) = 0;

  std::unique_ptr<rt::storagefile> istg_doc;
  bool ib_fileclosed = true;           // no file was opened yet
  std::string is_sheetname = "Sheet";  // stem of default sheet names
  std::int16_t ii_selected = 0;        // selected sheets, counted by the store
  std::uint32_t il_datasize = 0;       // globals bytes so far
  std::uint32_t il_biffsize = 0;       // length of the whole stream
  std::uint16_t iui_limit;             // CONTINUE limit, header included
  bool ib_1904 = false;
  format_ref invo_tmp_format;             // default format, XF 15
  format_ref invo_url_format;             // hyperlink format, XF 16
  std::unique_ptr<n_xls_data> invo_data;  // globals buffer
  // The code page of the texts: BIFF5 names it in CODEPAGE; BIFF8 only keeps it, its
  // CODEPAGE always says 1200.
  std::uint16_t iui_codepage;

 protected:
  // aui_limit: the CONTINUE limit; as_stream: the name of the workbook stream;
  // aui_last_row: the last row, the end of a name that repeats whole columns;
  // aui_codepage: the code page to start with.
  workbook_file(std::uint16_t aui_limit, std::string as_stream, std::uint16_t aui_last_row,
                std::uint16_t aui_codepage);

  // The sheet at 0-based position i (every sheet of a version's workbook is one).
  xls::sheet_base& of_sheet_base(std::size_t i) const;
  // Adds the made sheet under the checked name: owned by the workbook, numbered from 1.
  n_xls_worksheet* of_adopt_sheet(std::unique_ptr<xls::sheet_base> anvo_sheet,
                                  const std::string& as_name);
  // Places the sheets one after the other from stream offset al_offset (the end of the
  // globals): each sheet's il_offset; il_biffsize becomes the length of the stream.
  void of_place_sheets(std::uint32_t al_offset);
  // Makes a sheet when there is none, selects the first when no sheet is active, counts
  // the selected ones and closes every sheet, so their sizes are final.
  void of_close_sheets();

  // Hooks of the store. Closes sheet i (its records complete).
  virtual std::int16_t of_close_sheet(std::size_t i) = 0;
  // Writes sheet i's records: 1, or -1.
  virtual std::int16_t of_write_sheet(std::size_t i, rt::storagestream& astr_book);
  // The number-format text the format's FORMAT record carries, as the bytes of the
  // version's text form; empty for a built-in number format.
  virtual std::string of_num_format_text(const n_xls_format& anvo_format) const = 0;
  // Appends the FORMAT record of a text given as of_num_format_text gives it.
  virtual std::int16_t of_store_num_format_text(const std::string& as_text,
                                                std::uint16_t ai_index) = 0;
  // Writes the globals: 1, or -1 (the globals buffer unless a version keeps more).
  virtual std::int16_t of_write_globals(rt::storagestream& astr_book);

 private:
  std::string is_stream;
  std::uint16_t iui_last_row;
  // 0 until the store ran, then its result (a second of_close repeats it).
  std::int16_t ii_store_result = 0;
  std::string is_write_error;  // why the store failed, once it has
};

}  // namespace xls

// The abstract workbook of the workbook writer and its format registry.
//
// The export creates a file version's workbook and then uses only this type: create
// the file, add sheets and formats, set custom colours, close. The registry turns every
// distinct cell format into one XF index: 0-14 are the style XFs, the first registration
// gets 15, and entry i of invo_formats (0-based) holds XF 15 + i. Registration is by
// exact identity of the format (n_xls_format::of_get_format_identity), so two formats
// share an XF record only when their records would be equal.
//
// The registry, the aliases of_addworksheet / of_addformat, the UTF-16LE forwarder and
// the shared rules of both file versions (custom colour checks, default palette, sheet
// name checks) carry their code here; the rest is overridden by each version.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/result_codes.h"
#include "runtime/text/utf16le.h"
#include "xls/n_xls_format.h"
#include "xls/n_xls_worksheet.h"
#include "xls/support/n_xls_subroutines_v97.h"
#include "xls/support/record_numbers.h"

class n_xls_workbook {
 public:
  using format_ref = std::shared_ptr<n_xls_format>;
  // Palette row k holds (red, green, blue, 0) of colour index k + 8.
  using palette = std::array<std::array<std::int16_t, 4>, 56>;

  n_xls_workbook();
  virtual ~n_xls_workbook();
  n_xls_workbook(const n_xls_workbook&) = delete;
  n_xls_workbook& operator=(const n_xls_workbook&) = delete;

  // Shared-string entries (BIFF8): the 0-based index of the text in the table.
  virtual std::uint32_t ue_add_string(const std::string& as_value);
  virtual std::uint32_t ue_add_unicode(const rt::utf16le& ab_string);

  // Opens the file: 1, or -1 after an "Error" message (null or empty name, workbook
  // already open, file cannot be opened).
  virtual std::int16_t of_create(const std::optional<std::string>& as_filename);
  // Writes the globals and every sheet into the file's stream and closes it: 1, or -1
  // when the stream cannot be opened or written.
  virtual std::int16_t of_close();
  // Why the failed of_close could not write the file, for the operator: the system's error
  // text ("No space left on device"...); empty when nothing failed or no cause is known.
  virtual std::string write_error() const { return {}; }

  // Aliases of of_add_worksheet.
  n_xls_worksheet* of_addworksheet();
  n_xls_worksheet* of_addworksheet(const rt::utf16le& ab_worksheetname);
  n_xls_worksheet* of_addworksheet(const std::string& as_worksheetname);
  n_xls_worksheet* of_addworksheet(int) = delete;  // a number is no sheet name
  // Sheet factory: the new sheet, owned by the workbook, or nullptr for a refused name.
  virtual n_xls_worksheet* of_add_worksheet();
  // Converts the name to code-page text and calls the text form.
  virtual n_xls_worksheet* of_add_worksheet(const rt::utf16le& ab_worksheetname);
  virtual n_xls_worksheet* of_add_worksheet(const std::string& as_worksheetname);
  n_xls_worksheet* of_add_worksheet(int) = delete;

  // Alias of of_add_format.
  format_ref of_addformat();
  // A new format of the file version with its defaults, not registered.
  virtual format_ref of_add_format();

  // Palette entry ai_index (8 to 63) = (red, green, blue): ai_index, or -1 after an
  // "Error" message.
  virtual std::int16_t of_set_custom_color(std::int16_t ai_index, std::int16_t ai_red,
                                           std::int16_t ai_green, std::int16_t ai_blue);
  // Accepted and ignored: 0.
  std::int16_t of_set_temp_dir(const std::string& as_tempdir);
  virtual std::int16_t of_set_codepage(std::uint16_t aui_codepage);
  // Loads the 56-colour default palette: 1.
  virtual std::int16_t of_set_palette_xl97();

  // Registry: the format's XF index, registering it when its identity is new. The index
  // is kept on the format (ii_xf_index), whether new or equal to a registered one: from
  // then on the format answers with it, unchanged by later property changes. A null
  // format gives 15 (the default cell format) and registers nothing.
  std::int32_t of_reg_format(const format_ref& anvo_format);
  // Lookup without registering: the format's own XF index, else the one registered for
  // an equal format, else 15.
  std::int32_t of_get_xf(const format_ref& anvo_format) const;

  std::string is_filename;
  // of_create's file name is the file system's name, taken as it is. With ib_whole_file the
  // workbook is written beside that name and takes its place only when of_close has written
  // it whole and synced it (the export's all-or-nothing); until then a file that stood there
  // stays as it was, and a workbook never closed leaves nothing.
  bool ib_whole_file = false;
  std::int32_t il_formatindex = 0;     // number of registered formats
  std::int32_t il_worksheetindex = 0;  // number of sheets
  std::int16_t ii_activesheet = 0;     // 1-based position of the active sheet; 0 = not set
  std::int16_t ii_firstsheet = 0;      // 1-based position of the first visible tab; 0 = not set
  std::uint16_t ii_biff_version = xls::bof::kBiff5;
  std::uint16_t ii_xf_index = 14;                                 // last XF index handed out
  std::vector<std::unique_ptr<n_xls_worksheet>> invo_worksheets;  // creation order
  std::vector<format_ref> invo_formats;                           // registration order
  std::unordered_map<std::string, std::int32_t> invo_xfs;         // identity -> XF index
  palette ii_palette{};

  // The default palette of colour indexes 8 to 63.
  static const palette& of_default_palette();

 protected:
  n_xls_subroutines_v97 invo_sub;  // packing and text conversion

  // Shared sheet-name rules of both versions; each shows its "Error" message and
  // returns -1 when it refuses, else 1.
  static std::int16_t of_check_sheet_name_length(std::size_t al_units);
  static std::int16_t of_check_sheet_name_chars(const rt::utf16le& ab_name);
  static std::int16_t of_check_sheet_name_chars(const std::string& as_name);
  // Refuses a name that one of the sheets has already (in the version's own text form).
  template <typename Name>
  static std::int16_t of_check_sheet_name_unique(const std::vector<Name>& av_names,
                                                 const Name& a_name) {
    if (std::find(av_names.begin(), av_names.end(), a_name) == av_names.end())
      return rt::result::done;
    of_show_duplicate_sheet_name();
    return rt::result::failed;
  }
  static void of_show_duplicate_sheet_name();
  // The default name of the next sheet: "Sheet" followed by its 1-based position.
  std::string of_default_sheet_name(const std::string& as_stem) const;
};

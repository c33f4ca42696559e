// The export entry points: a shown report into a workbook file.
//
// The path of an export, top down:
//   definition   data/reports/*.rpt, read by the report engine (runtime/report);
//   engine       retrieves the rows and answers properties and evaluations;
//   contract     reportcontrol (export/reportcontrol.h): property strings, evaluation
//                requests (runtime/report/report_paths.h), typed items (rc_value);
//                reportcontrol_engine adapts the engine, tests use reportcontrol_fake;
//   driver       n_dwr_service: refusals, the band set, column widths, the row loop
//                (under the progress window of export/progress when shown);
//   band         n_dwr_band: one band's fields placed on the shared column grid;
//   field        n_dwr_field: position, visibility, value and cell format of one object;
//   sheet        n_xls_worksheet: the given of_write forms forward to one write_cell;
//   workbook     n_xls_workbook (BIFF8 n_xls_workbook_v97, BIFF5 n_xls_workbook_v5):
//                shared strings, formats, fonts and the globals;
//   compound     the workbook stream in a compound document file (runtime/storage).
//
// The file name is the file system's name (the program's names are UTF-8), taken as it is
// from the caller to the open and named as it is in the messages; only the workbook's own
// texts are in a code page. The workbook is written into a file without a name in the
// target's folder, synced to the disk and put in the target's place only when the whole
// export has succeeded; a refused, failed, cancelled or killed export leaves no file of its
// own and never touches a file that stood at the target before.
// Results: 1 written; -1 otherwise, always after an "Error" message except for a cancel. A
// file that cannot be opened or written is named in the message, on a line of its own after
// the given text, with its cause ("<file>: No space left on device", "Permission denied",
// "No such file or directory"...).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class reportcontrol;
class n_dwr_service_parm;
class n_xls_workbook;

// Exports with the default options.
std::int16_t uf_save_dw_as_xls(reportcontrol* adw_dw,
                               const std::optional<std::string>& as_filename);
// Exports with the given options (null: the defaults); the file version picks the writer.
std::int16_t uf_save_dw_as_xls_parm(reportcontrol* adw_dw,
                                    const std::optional<std::string>& as_filename,
                                    n_dwr_service_parm* anvo_parm);
namespace dwr_export {

// Exports through the given writer (tests hand in their own).
std::int16_t save_with_writer(reportcontrol* adw_dw, const std::optional<std::string>& as_filename,
                              n_dwr_service_parm* anvo_parm,
                              std::unique_ptr<n_xls_workbook> anvo_writer);
// The writer of a file version: "97" BIFF8, any other value BIFF5; null when that
// version's writer is not part of the program.
std::unique_ptr<n_xls_workbook> new_writer(const std::optional<std::string>& as_version);

}  // namespace dwr_export

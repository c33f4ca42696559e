// The export entry points: a shown report into a workbook file. The workbook is written
// into a new temporary file in the target's folder, which replaces the target only when
// the whole export has succeeded; a refused, failed or cancelled export leaves no file of
// its own and never touches a file that stood at the target before. Results: 1 written;
// -1 otherwise, always after an "Error" message except for a cancel.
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
// Exports through the given writer (tests hand in their own).
std::int16_t uf_save_dw_as_xls_writer(reportcontrol* adw_dw,
                                      const std::optional<std::string>& as_filename,
                                      n_dwr_service_parm* anvo_parm,
                                      std::unique_ptr<n_xls_workbook> anvo_writer);
// The writer of a file version: "97" BIFF8, any other value BIFF5; null when that
// version's writer is not part of the program.
std::unique_ptr<n_xls_workbook> uf_new_writer(const std::optional<std::string>& as_version);

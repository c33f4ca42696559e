// The export entry points; see uf_save_dw_as_xls.h.
#include "export/uf_save_dw_as_xls.h"

#include <string>

#include "export/n_dwr_service.h"
#include "export/n_dwr_service_parm.h"
#include "runtime/message/message_sink.h"
#include "runtime/result_codes.h"
#include "xls/n_xls_workbook.h"

#if __has_include("xls/biff8/n_xls_workbook_v97.h")
#include "xls/biff8/n_xls_workbook_v97.h"
// Set only when the header is found at build time, so the program also builds without this writer;
// new_writer then returns null for that version.
#define CASHBOOK_HAS_BIFF8 1
#endif
#if __has_include("xls/biff5/n_xls_workbook_v5.h")
#include "xls/biff5/n_xls_workbook_v5.h"
#include "xls/sheet_limits.h"
#define CASHBOOK_HAS_BIFF5 1
#endif

namespace {

constexpr const char* kNotWritten = "The file could not be written";

}  // namespace

std::int16_t uf_save_dw_as_xls(reportcontrol* adw_dw,
                               const std::optional<std::string>& as_filename) {
  n_dwr_service_parm lnvo_parm;
  return uf_save_dw_as_xls_parm(adw_dw, as_filename, &lnvo_parm);
}

std::int16_t uf_save_dw_as_xls_parm(reportcontrol* adw_dw,
                                    const std::optional<std::string>& as_filename,
                                    n_dwr_service_parm* anvo_parm) {
  n_dwr_service_parm defaults;
  if (anvo_parm == nullptr) anvo_parm = &defaults;
  std::unique_ptr<n_xls_workbook> writer = dwr_export::new_writer(anvo_parm->is_version);
  // Checked before the report or the target is touched, so an unsupported version ends here with
  // its own message.
  if (!writer) {
    rt::show_error("This file version is not supported");
    return rt::result::failed;
  }
  return dwr_export::save_with_writer(adw_dw, as_filename, anvo_parm, std::move(writer));
}

std::unique_ptr<n_xls_workbook> dwr_export::new_writer(
    const std::optional<std::string>& as_version) {
  // The #ifdef sits inside each branch: a version whose writer is not built in falls through to
  // the null return and is never swapped for the other format.
  if (xls::version_of(as_version) == xls::file_version::biff8) {
#ifdef CASHBOOK_HAS_BIFF8
    return std::make_unique<n_xls_workbook_v97>();
#endif
  } else {
#ifdef CASHBOOK_HAS_BIFF5
    return std::make_unique<n_xls_workbook_v5>();
#endif
  }
  return nullptr;
}

// Owns the writer; the service only gets a raw pointer to it.
std::int16_t dwr_export::save_with_writer(reportcontrol* adw_dw,
                                          const std::optional<std::string>& as_filename,
                                          n_dwr_service_parm* anvo_parm,
                                          std::unique_ptr<n_xls_workbook> anvo_writer) {
  n_dwr_service_parm defaults;
  if (anvo_parm == nullptr) anvo_parm = &defaults;
  auto lnvo_dwr = std::make_unique<n_dwr_service>();

  // The writer writes the workbook whole or not at all: a refused, failed or cancelled export
  // leaves the target as it was and no file of its own.
  anvo_writer->ib_whole_file = true;
  std::int16_t li_ret = lnvo_dwr->of_create(adw_dw, anvo_writer.get(), as_filename, anvo_parm);
  // Each step runs only after the one before returned done. Any other result skips of_close and is
  // returned unchanged, with no message added here.
  if (li_ret == rt::result::done) li_ret = lnvo_dwr->of_process();
  if (li_ret == rt::result::done && lnvo_dwr->of_close() != rt::result::done) {
    // The given text, then the file and why it could not be written.
    const std::string cause = anvo_writer->write_error();
    // With "a.xls" and the cause "Permission denied", the second line reads "a.xls: Permission
    // denied"; without a cause there is no second line.
    rt::show_error(cause.empty() ? std::string(kNotWritten)
                                 : std::string(kNotWritten) + "\r\n" + as_filename.value_or("") +
                                       ": " + cause);
    li_ret = rt::result::failed;
  }
  // The writer goes first, so the service's destructor must not use the pointer of_create
  // received.
  anvo_writer.reset();
  lnvo_dwr.reset();
  return li_ret;
}

// The export entry points; see uf_save_dw_as_xls.h.
#include "export/uf_save_dw_as_xls.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "export/n_dwr_service.h"
#include "export/n_dwr_service_parm.h"
#include "runtime/message/message_sink.h"
#include "runtime/result_codes.h"
#include "runtime/text/codepage.h"
#include "xls/n_xls_workbook.h"

#if __has_include("xls/biff8/n_xls_workbook_v97.h")
#include "xls/biff8/n_xls_workbook_v97.h"
#define CASHBOOK_HAS_BIFF8 1
#endif
#if __has_include("xls/biff5/n_xls_workbook_v5.h")
#include "xls/biff5/n_xls_workbook_v5.h"
#include "xls/sheet_limits.h"
#define CASHBOOK_HAS_BIFF5 1
#endif

namespace {

constexpr const char* kNotWritten = "The file could not be written";

// The given text, then the file (code-page text) on a line of its own with the cause.
std::string not_written(const std::string& codepage_path, const std::string& cause) {
  return std::string(kNotWritten) + "\r\n" + rt::codepage_to_utf8(codepage_path) + ": " + cause;
}

std::filesystem::path fs_path(const std::string& codepage_path) {
  return std::filesystem::path(rt::codepage_to_utf8(codepage_path));
}

// A new, empty file beside the target that nobody else uses, as code-page text; the
// writer replaces it. When none can be made: a missing target itself, which the writer then
// fails to create for the same reason and names in its message; for an existing target, a
// name in the same folder that the writer will fail to create (its message names the target).
std::string reserve_temp_beside(const std::string& target) {
  const std::size_t slash = target.find_last_of('/');
  const std::string folder =
      slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  const std::string stem = ".~export-";
  std::string pattern = rt::codepage_to_utf8(folder) + stem + "XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  const int fd = mkstemp(buffer.data());
  if (fd < 0) {
    if (access(fs_path(target).c_str(), F_OK) != 0) return target;
    return folder + stem + std::to_string(getpid());
  }
  // The workbook keeps the mode of the file it replaces (a private file stays private);
  // a new one gets the mode of any new file, not mkstemp's owner-only one.
  const mode_t mask = umask(0);
  umask(mask);
  mode_t mode = static_cast<mode_t>(0666 & ~mask);
  struct stat existing {};
  if (stat(fs_path(target).c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
    mode = existing.st_mode & 07777;
  }
  fchmod(fd, mode);
  close(fd);
  return folder + stem + std::string(buffer.end() - 7, buffer.end() - 1);
}

// Whether the target could be opened for writing, as the writer opens its file: missing,
// or an existing file that is writable and not locked by another writer. Nothing is changed.
bool target_openable(const std::string& codepage_path) {
  const std::filesystem::path path = fs_path(codepage_path);
  if (access(path.c_str(), F_OK) != 0) return true;
  const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  const bool unlocked = flock(fd, LOCK_EX | LOCK_NB) == 0;
  close(fd);
  return unlocked;
}

// Where the workbook goes: the target itself, or for a link to an existing file the file it
// names, so that the link stays a link and its file receives the workbook.
std::string resolved_target(const std::string& codepage_path) {
  std::error_code error;
  const std::filesystem::path path = fs_path(codepage_path);
  if (!std::filesystem::is_symlink(path, error)) return codepage_path;
  const std::filesystem::path real = std::filesystem::canonical(path, error);
  if (error) return codepage_path;
  const std::string real_codepage = rt::utf8_to_codepage(real.string());
  return rt::codepage_to_utf8(real_codepage) == real.string() ? real_codepage : codepage_path;
}

void remove_file(const std::string& codepage_path) {
  std::error_code ignored;
  std::filesystem::remove(fs_path(codepage_path), ignored);
}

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
  if (!writer) {
    rt::show_error("This file version is not supported");
    return rt::result::failed;
  }
  return dwr_export::save_with_writer(adw_dw, as_filename, anvo_parm, std::move(writer));
}

std::unique_ptr<n_xls_workbook> dwr_export::new_writer(
    const std::optional<std::string>& as_version) {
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

std::int16_t dwr_export::save_with_writer(reportcontrol* adw_dw,
                                          const std::optional<std::string>& as_filename,
                                          n_dwr_service_parm* anvo_parm,
                                          std::unique_ptr<n_xls_workbook> anvo_writer) {
  n_dwr_service_parm defaults;
  if (anvo_parm == nullptr) anvo_parm = &defaults;
  auto lnvo_dwr = std::make_unique<n_dwr_service>();

  // A missing name goes to the writer as it is, which refuses it with its message. So does a
  // target that exists but cannot be opened (a folder, a read-only or locked file): the
  // writer's open neither creates nor truncates a file it cannot open and lock, so it
  // refuses the target untouched and names the reason.
  const bool named = as_filename && !as_filename->empty() && target_openable(*as_filename);
  const std::string destination = named ? resolved_target(*as_filename) : std::string();
  const std::optional<std::string> temp =
      named ? std::optional<std::string>(reserve_temp_beside(destination)) : as_filename;

  // The writer names the file the operator chose, not the temporary one it writes.
  if (named) anvo_writer->shown_name = destination;
  std::int16_t li_ret = lnvo_dwr->of_create(adw_dw, anvo_writer.get(), temp, anvo_parm);
  if (li_ret == rt::result::done) li_ret = lnvo_dwr->of_process();
  if (li_ret == rt::result::done && lnvo_dwr->of_close() != rt::result::done) {
    // The given text, then the file the operator chose and why it could not be written.
    const std::string cause = anvo_writer->write_error();
    const std::string path = named ? destination : as_filename.value_or("");
    rt::show_error(cause.empty() ? std::string(kNotWritten) : not_written(path, cause));
    li_ret = rt::result::failed;
  }
  anvo_writer.reset();
  lnvo_dwr.reset();

  if (!named) return li_ret;
  if (li_ret == rt::result::done) {
    std::error_code error;
    std::filesystem::rename(fs_path(*temp), fs_path(destination), error);
    if (!error) return rt::result::done;
    rt::show_error(not_written(destination, std::strerror(error.value())));
    li_ret = rt::result::failed;
  }
  remove_file(*temp);
  return li_ret;
}

// The open state of a storagefile, shared with storagestream (not part of the interface).
#pragma once

#include <gsf/gsf.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "runtime/storage/storagefile.h"

namespace rt {

struct storagefile::state {
  std::filesystem::path path;
  std::FILE* file = nullptr;        // on the locked descriptor
  GsfOutput* sink = nullptr;        // libgsf writer on `file`
  GsfOutfile* ole = nullptr;        // the OLE2 structure on `sink`
  GsfOutput* child = nullptr;       // the open stream, if any
  storagestream* stream = nullptr;  // the object that has `child` open
  std::set<std::string> names;      // streams created so far (UTF-8)
  // open_replacing: the name the file takes at close (empty: written in place), the file
  // that stood there (held locked; -1 none), and the file's temporary name where the file
  // system makes no unnamed files (empty: it has none).
  std::filesystem::path target;
  int old_fd = -1;
  std::filesystem::path temp_name;
};

}  // namespace rt

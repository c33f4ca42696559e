// The SQL the setup tool runs: the schema of wlbj.db and the demo data, compiled in.
#pragma once

#include <string_view>

namespace tools {

std::string_view schema_sql();
std::string_view demo_sql();

}  // namespace tools

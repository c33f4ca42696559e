// Abstract chained hash table keyed by code-page text; keys compare exactly (case counts).
// It makes no entries itself: value maps derive from it and override of_create_entry.
#pragma once

#include <string_view>

#include "xls/support/hash_chain_table.h"
#include "xls/support/n_cst_hash_entry.h"

class n_cst_hash : public hash_chain_table<n_cst_hash_entry, std::string_view> {};

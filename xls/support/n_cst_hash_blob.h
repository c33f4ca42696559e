// Abstract chained hash table keyed by byte strings; keys are equal when length and bytes
// are. It makes no entries itself: value maps derive from it and override of_create_entry.
#pragma once

#include "runtime/text/blob.h"
#include "xls/support/hash_chain_table.h"
#include "xls/support/n_cst_hash_blob_entry.h"

class n_cst_hash_blob : public hash_chain_table<n_cst_hash_blob_entry, const rt::blob&> {
 public:
  // The family's names of find-or-create and entry creation.
  n_cst_hash_blob_entry* ue_get_hash_entry(const rt::blob& key) { return of_get_hash_entry(key); }
};

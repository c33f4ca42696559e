// The date range a journal list is narrowed to: both ends included.
#pragma once

#include "runtime/text/rt_functions.h"

struct str_rq {
  rt::date ks;  // start
  rt::date js;  // end
};

#pragma once
// How the totals window's procedures report a fault: under their own names
// ("procedure--- frm_total_sh"), in the client's fault window, and the
// procedure ends with what it already drew or set kept.

#include "kelet_fault.h"

#include <utility>

namespace veltra {

template <class Handler>
void totals_reported(const char* procedure, Handler&& handler) {
    reported_with<true>(procedure, std::forward<Handler>(handler));
}

} // namespace veltra

#pragma once
// The tab list: which tab belongs to a window.

#include <QString>
#include <cstdint>

namespace veltra {

// The number (from 1) of the first tab whose window name equals the
// 20-character name exactly; 0 when none.
int16_t get_win_name_tab(const QString& win_name);

} // namespace veltra

#pragma once
// The sort dialog library's module: its name and error box, its one window,
// and the results of the last OK or Cancel. The results belong to the
// library, not to an object: every sort object of the run reads what the
// last one left; each showing clears the OK flag, so that only its own OK
// makes an answer.

#include "dialog_library/dialog_library.h"

#include <array>

namespace veltra::order_picker {

class frm_sort;

namespace mdl_sort {

const dialog_library::Library& library();
dialog_library::DefaultForm<frm_sort>& form();

// The three levels: the first key and the two further keys.
constexpr int kLevels = 3;

struct SortResults {
    bool okCancel = false;
    std::array<bool, kLevels> ascending{};
    // -1 when nothing was chosen at that level.
    std::array<int, kLevels> listIndex{};
    // The caller's field index of the chosen item.
    std::array<int, kLevels> itemData{};
};
SortResults& results();

} // namespace mdl_sort
} // namespace veltra::order_picker

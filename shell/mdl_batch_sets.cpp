#include "mdl_batch_sets.h"

#include "shell_state.h"

namespace veltra {

QString sets_window_header() {
    return QStringLiteral("סטים").leftJustified(20) + QStringLiteral("gcg05").leftJustified(20) +
           QStringLiteral("1").leftJustified(8) + QStringLiteral("rahav").leftJustified(10);
}

void FillSetBatchSteps(const QString& first, const QString& second) {
    auto& steps = shellState().arr_batch_steps;
    steps[0] = {QStringLiteral("AFTER"), QStringLiteral("user_name"), QStringLiteral("1"), first, sets_window_header()};
    steps[1] = {QStringLiteral("AFTER"), QStringLiteral("set_no"), QStringLiteral("5"), second, sets_window_header()};
}

} // namespace veltra

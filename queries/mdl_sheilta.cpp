#include "mdl_sheilta.h"

namespace veltra {

bool is_parm_sheilta_win(const QString& win_name) {
    return win_name.trimmed() == QStringLiteral("SH פרמטרים לשאילתא");
}

} // namespace veltra

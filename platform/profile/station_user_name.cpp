/*
 * Searches a user name for path and section characters, then for control codes, Unicode's
 * included; "a.b" passes, "a..b" does not.
 */
#include "profile/station_user_name.h"

namespace veltra::profile {

bool is_station_user_name(const QString& user) {
    if (user.contains(QLatin1Char('/')) || user.contains(QLatin1Char('\\')) || user.contains(QLatin1String("..")) ||
        user.contains(QLatin1Char(']')))
        return false;
    for (QChar c : user) {
        if (c.unicode() < 32 || c.unicode() == 127 || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

} // namespace veltra::profile

/*
 * Joins a base path and its parts with single slashes.
 */
#include "shell/designer_paths.h"

namespace veltra::qry {

QString underCurrPath(const QString& currPath, const QStringList& parts) {
    QString path = currPath;
    // A base of "/" becomes empty here, and the slash added before the first part restores the
    // root: "/" with "a" gives "/a".
    while (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\')))
        path.chop(1);
    for (QString part : parts) {
        while (part.startsWith(QLatin1Char('/')) || part.startsWith(QLatin1Char('\\')))
            part.remove(0, 1);
        while (part.endsWith(QLatin1Char('/')) || part.endsWith(QLatin1Char('\\')))
            part.chop(1);
        path += QLatin1Char('/') + part;
    }
    return path;
}

} // namespace veltra::qry

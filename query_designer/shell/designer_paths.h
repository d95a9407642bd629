#pragma once
// Files under the base path the host gives: the base path and the parts
// joined with exactly one separator each, whatever separators they bring.

#include <QString>
#include <QStringList>

namespace veltra::qry {

QString underCurrPath(const QString& currPath, const QStringList& parts);

} // namespace veltra::qry

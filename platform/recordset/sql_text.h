#pragma once
// The pieces that statements for the web service are joined from: a value
// placed between single quotes has each single quote in it written twice,
// and a table or column name spliced in as it stands must be a plain
// identifier (letters, digits, "_" and ".", not starting with a digit or a
// point), so that no value can change what a statement does.

#include <QString>
#include <QStringView>

namespace veltra::sql_text {

// The value with each single quote doubled (for use between quotes).
QString quoted(QStringView value);

// [A-Za-z_][A-Za-z0-9_.]*
bool isPlainIdentifier(QStringView name);

} // namespace veltra::sql_text

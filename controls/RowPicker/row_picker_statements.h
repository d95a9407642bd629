#pragma once
// The statements of the web-service list, joined from fixed fragments and
// values exactly as the host database expects them; a value between single
// quotes has its quotes doubled. The checks travel as their codes: 0 when the
// check is on, 100 when it is off.

#include <QString>

namespace veltra::row_picker {

// A code table's rows of one company and group: code, teur, eteur. Key and
// Tavla are spliced in as they stand (the caller checks them); no value is
// trimmed.
QString codeTableStatement(const QString& Conc, const QString& Hevra, const QString& Tavla, const QString& Key);

// The lookup definitions of a format's fields (values trimmed).
QString fieldsIturitStatement(const QString& conc, const QString& hevra, const QString& format, bool withIturitSql,
                              int sagurCode, int harshaotCode);

// The lookup definitions of a query's parameters (values trimmed).
QString shFieldsIturitStatement(const QString& conc, const QString& hevra, const QString& user, const QString& knisa,
                                const QString& misSheilta, bool withIturitSql, int sagurCode, int harshaotCode);

} // namespace veltra::row_picker

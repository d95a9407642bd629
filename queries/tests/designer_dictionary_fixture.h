#pragma once
// The catalogue files the host lays into the program folder's duv_files
// for the designer, small, in code page 1255: the general dictionary (its
// Hebrew titles in the host's visual order) with a text, a number and a
// date field of the orders table, the functions, one query generator and
// the spreadsheet formulas.

#include "testing/test_support.h"

#include "codepage/codepage.h"

#include <QDir>
#include <QString>

namespace veltra::testing {

inline void layDesignerCatalogueFiles(const QString& folder) {
    QDir().mkpath(folder);
    // Group title, table, table title, field, field title, type code.
    const auto dictionaryLine = [](const char* table, const char* title, const char* field, const char* fieldTitle,
                                   const char* type) {
        return QString::fromUtf8("תוריכמ").leftJustified(20) + QString::fromLatin1(table).leftJustified(20) +
               QString::fromUtf8(title).leftJustified(20) + QString::fromLatin1(field).leftJustified(20) +
               QString::fromUtf8(fieldTitle).leftJustified(18) + QString::fromLatin1(type).leftJustified(5);
    };
    QByteArray dictionary;
    for (const QString& l : {dictionaryLine("orders", "תונמזה", "ord_no", "הנמזה 'סמ", "1"),
                             dictionaryLine("orders", "תונמזה", "cust_name", "חוקל םש", "128"),
                             dictionaryLine("orders", "תונמזה", "ord_date", "הנמזה ךיראת", "7"),
                             dictionaryLine("customers", "תוחוקל", "cust_no", "חוקל 'סמ", "1")})
        dictionary += codepage::encode(l) + "\r\n";
    writeFileBytes(folder + QStringLiteral("veltra_dic.rec"), dictionary);

    // Kind, parent, name.
    const auto functionLine = [](const char* kind, const char* parent, const char* name) {
        return QString::fromLatin1(kind).leftJustified(2) + QString::fromLatin1(parent).leftJustified(20) +
               QString::fromLatin1(name).leftJustified(20);
    };
    QByteArray functions;
    for (const QString& l : {functionLine("f", "NULL", "SQL"), functionLine("s", "SQL", "COUNT(*)")})
        functions += codepage::encode(l) + "\r\n";
    writeFileBytes(folder + QStringLiteral("func.z2u"), functions);

    // Group code and name, generator name, its shown number, its file number.
    const QString generator = QStringLiteral("1").leftJustified(3) + QString::fromUtf8("כספים").leftJustified(27) +
                              QLatin1Char(' ') + QString::fromUtf8("חשבונות").leftJustified(23) + QString(3, ' ') +
                              QStringLiteral("5").leftJustified(5) + QString(5, ' ') + QStringLiteral("5");
    writeFileBytes(folder + QStringLiteral("duv_names.rec"), codepage::encode(generator) + "\r\n");

    writeFileBytes(folder + QStringLiteral("excel_func.z2u"), "SUM=SUM()\r\n");
}

} // namespace veltra::testing

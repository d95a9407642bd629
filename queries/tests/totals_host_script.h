#pragma once
// Shared by the totals window's tests against the stand-in host: the
// query's definition records as the host sends them while no designer is
// open (its output options, output columns and parameters).

#include "kelet_test_support.h"

#include "vb/vb_values.h"

#include <QString>

namespace veltra::testing {

inline QString sheiltaRecord(const QString& obj, const QString& data) {
    QString escaped = data;
    escaped.replace(QLatin1Char(' '), QStringLiteral("\\s"));
    return QStringLiteral("record SHEILTA|%1||%2\n").arg(obj, escaped);
}

// The general options of a report-generator query: a grand total,
// subtotal rows below their groups, and what the test adds.
struct TotalsOptions {
    QString mainHead;
    QString viewOrPrint;
    QString copies;
    QString pageNumbers;
    QString gridLines;
};

inline QString generalOptions(const TotalsOptions& o = {}) {
    return sheiltaRecord(QStringLiteral("READ_KLALI"), FixedLine(216)
                                                           .at(1, o.mainHead)
                                                           .at(2, QStringLiteral("כ"))
                                                           .at(3, QStringLiteral("0"))
                                                           .at(23, QStringLiteral("למטה"))
                                                           .at(35, o.viewOrPrint)
                                                           .at(45, o.copies)
                                                           .at(49, o.pageNumbers)
                                                           .at(50, o.gridLines)
                                                           .at(95, QStringLiteral("מחולל דוחות"))
                                                           .text());
}

// Texts the host keeps in visual order go reversed.
inline QString outputColumn(int n, const QString& type, const QString& operation, const QString& leading,
                            const QString& calc) {
    return sheiltaRecord(QStringLiteral("READ_SADE"), FixedLine(469)
                                                          .at(1, QStringLiteral("column %1").arg(n))
                                                          .at(55, type)
                                                          .at(133, QString::number(n))
                                                          .at(137, vb::StrReverse(operation))
                                                          .at(147, leading)
                                                          .at(192, vb::StrReverse(calc))
                                                          .text());
}

inline QString parameter(int row, const QString& name) {
    return sheiltaRecord(QStringLiteral("READ_PARM"), FixedLine(747)
                                                          .at(1, name)
                                                          .at(742, QString::number(row))
                                                          .at(746, QStringLiteral("1"))
                                                          .at(747, QString::number(row))
                                                          .text());
}

// The region/branch/kind/amount query of the tests: sorted and totalled by
// region, the amount summed.
inline QString regionQueryDefinition(const TotalsOptions& o = {}) {
    QString script = generalOptions(o);
    script += outputColumn(1, QStringLiteral("0"), QStringLiteral("מיון"), QStringLiteral("כ"), QString());
    script += outputColumn(2, QStringLiteral("0"), QString(), QString(), QString());
    script += outputColumn(3, QStringLiteral("0"), QString(), QString(), QString());
    script += outputColumn(4, QStringLiteral("1"), QStringLiteral("מחושב"), QString(), QStringLiteral("סיכום"));
    return script;
}

} // namespace veltra::testing

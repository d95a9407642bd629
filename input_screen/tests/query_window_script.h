#pragma once
// Shared by the tests of the query windows against the stand-in host: a
// query window's fields with their pivot codes, and the host's script that
// opens the window in a mode, sends its 24 rows, holds until the test goes
// on, then holds the focus on an object and answers CONTINUE.

#include "host_screen_test_support.h"

namespace veltra::testing {

// A field of the query window with its pivot code at the caption's end.
inline FieldDef queryField(const QString& caption, const QString& code, const QString& type = QStringLiteral("0")) {
    FieldDef f;
    f.teur = (caption + QString(50, QLatin1Char(' '))).left(48) + (code.isEmpty() ? QStringLiteral("  ") : code);
    f.type = type;
    return f;
}

inline QList<FieldDef> sixQueryFields(const QStringList& codes) {
    return {queryField(QStringLiteral("region"), codes[0]),
              queryField(QStringLiteral("branch"), codes[1]),
              queryField(QStringLiteral("kind"), codes[2]),
              queryField(QStringLiteral("amount"), codes[3], QStringLiteral("1")),
              queryField(QStringLiteral("price"), codes[4], QStringLiteral("1")),
              queryField(QStringLiteral("units"), codes[5], QStringLiteral("1"))};
}

// The host's script: the window opened in that mode, its 24 rows sent, a
// hold in which the test does what the user does (sim.proceed() ends it),
// then the focus held on the object and CONTINUE, as often as asked, the
// focus's OK taken each time. Between two of them the host holds until the
// test, once the client has done what the CONTINUE asked, lets it go on
// (HostScreenTest::proceedWhenIdleToTheEnd); a lenient host answers the row
// dialogue meanwhile. What follows the last one is the caller's.
inline QString pivotScript(const QString& window, const QString& mode, const QList<FieldDef>& fields, const QString& obj,
                    int continues) {
    QString s = testing::hostDefinesScreen(window, QStringLiteral("QUERIES"), fields);
    s.replace(QStringLiteral("zar  לכללל"), QStringLiteral("zar  לכלל") + mode);
    // A query's result takes no new records: no blank row after the last.
    const QString program = QStringLiteral("QUERIES").leftJustified(20);
    s.replace(program + QStringLiteral("כ"), program + QStringLiteral("ל"));
    const char* regions[] = {"north", "south", "east"};
    for (int r = 0; r < 24; ++r) {
        const QStringList values = {QString::fromLatin1(regions[r % 3]), QStringLiteral("b%1").arg(r % 4),
                                    QStringLiteral("k%1").arg(r % 2), QString::number(100 + r),
                                    QString::number(r * 1.5), QString::number(r % 5)};
        for (int n = 0; n < values.size(); ++n)
            s += QStringLiteral("record SHOW||%1|%2%3\n").arg(n + 1).arg(QStringLiteral("\\s").repeated(18), values[n]);
        s += QStringLiteral("record SHOW|EOL\n");
    }
    // The end of the data, acknowledged, and control back.
    s += QStringLiteral("record SHOW|EOB||%1\nrecord SHOW|EOF\nrecord LOOP_EOF\nrecord CONTINUE\nsend\nack\nhold\n")
             .arg(QStringLiteral("\\s").repeated(30));
    for (int i = 0; i < continues; ++i)
        s += (i > 0 ? QStringLiteral("hold\n") : QString()) +
             QStringLiteral("record FOCUS_FLD|%1|1\nrecord CONTINUE\nsend\nack\n").arg(obj);
    return s;
}

// The host's answers to the row dialogue the grid starts on its first
// record, which these tests do not look at: the row's start and end are
// answered with CONTINUE, anything else taken silently.
inline QString rowDialogueAnswers() {
    return QStringLiteral("on BEFORE_ROW|*|*|*|*|*|*|*|*\nrecord CONTINUE\nsend\nend\n"
                          "on END_ACCEPT|*|*|*|*|*|*|*|*\nrecord CONTINUE\nsend\nend\n"
                          "on *|*|*|*|*|*|*|*|*\nend\n");
}

} // namespace veltra::testing

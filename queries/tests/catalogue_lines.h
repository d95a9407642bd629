#pragma once
// Catalogue records of the stand-in host: one stored query as the host lays
// it out (number 1-6, name 7-26, enabled letter 27, owner 28-47, generator
// 48-51, automatic letter 52, kind word 53-72, long name 73-122), written
// for a host script.

#include <QString>

namespace veltra::testing {

struct CatalogueQuery {
    QString number;
    QString name;
    QString enabled = QStringLiteral("כ");
    QString owner = QStringLiteral("dana");
    QString generator = QStringLiteral("7");
    QString automatic = QStringLiteral("כ");
    QString kind;
    QString longName;

    QString line() const {
        return number.leftJustified(6, QLatin1Char(' '), true) + name.leftJustified(20, QLatin1Char(' '), true) +
               enabled.leftJustified(1, QLatin1Char(' '), true) + owner.leftJustified(20, QLatin1Char(' '), true) +
               generator.leftJustified(4, QLatin1Char(' '), true) + automatic.leftJustified(1, QLatin1Char(' '), true) +
               kind.leftJustified(20, QLatin1Char(' '), true) + longName.leftJustified(50, QLatin1Char(' '), true);
    }
};

// A script line of the host: the blanks written so that none is lost at
// the line's end.
inline QString scriptField(const QString& text) {
    QString s = text;
    return s.replace(QLatin1Char(' '), QStringLiteral("\\s"));
}

inline QString acceptRecord(int objectNumber, const CatalogueQuery& q) {
    return QStringLiteral("record SHEILTA|ACCEPT|%1|%2\n").arg(objectNumber).arg(scriptField(q.line()));
}

inline QString deleteRecord(int objectNumber, const QString& number, const QString& owner) {
    return QStringLiteral("record SHEILTA|DELETE|%1|%2\n")
        .arg(objectNumber)
        .arg(scriptField(number.leftJustified(6) + owner.leftJustified(20)));
}

inline QString catalogueEnd() { return QStringLiteral("record SHEILTA|ACCEPT||EOF\n"); }

// The records sent as one packet, the client's acknowledgement of each
// one, and control handed back.
inline QString sentAndAcknowledged(const QString& records) {
    return records + QStringLiteral("send\n") +
           QStringLiteral("ack\n").repeated(records.count(QStringLiteral("record SHEILTA|"))) +
           QStringLiteral("record CONTINUE\nsend\n");
}

} // namespace veltra::testing

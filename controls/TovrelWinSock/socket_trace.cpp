/*
 * Appends socket traffic to a text file, one quoted line per entry. A time stamp with the
 * direction precedes a sent record or an arrival, and the record text follows with a bar at its
 * end. Each line is written by append, which opens the file anew and quietly drops the line if
 * that fails.
 */
#include "socket_trace.h"

#include "codepage/codepage.h"
#include "folders/folders.h"

#include <QFile>
#include <QTime>

namespace veltra::tovrel_winsock {

void SocketTrace::recordSent(QStringView line) {
    timeStamp(u" - VB");
    append(line.toString() + u'|');
}

void SocketTrace::arrivalStarted(qint64) { timeStamp(u" - 4GL"); }

void SocketTrace::recordReceived(QStringView piece, const host_record*) { append(piece.toString() + u'|'); }

bool SocketTrace::recordsWanted() const { return WriteToFile && !FileName.isEmpty(); }

void SocketTrace::timeStamp(QStringView direction) {
    if (!WriteToFile)
        return;
    // Milliseconds are not padded: 9:05:03 and 7 ms gives "09:05:03:7".
    const QTime now = QTime::currentTime();
    append(QStringLiteral("%1:%2:%3:%4")
               .arg(now.hour(), 2, 10, QLatin1Char('0'))
               .arg(now.minute(), 2, 10, QLatin1Char('0'))
               .arg(now.second(), 2, 10, QLatin1Char('0'))
               .arg(now.msec()) +
           direction.toString());
}

void SocketTrace::append(QStringView text) {
    if (!WriteToFile || FileName.isEmpty())
        return;
    QFile file(folders::toNativePath(FileName));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    QString quoted = text.toString();
    // Inner quotes are doubled within the quoted line: a"b is written as "a""b".
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    file.write('"' + codepage::encode(quoted) + "\"\r\n");
}

} // namespace veltra::tovrel_winsock

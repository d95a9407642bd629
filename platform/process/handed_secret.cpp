/*
 * Takes one line from standard input under a single deadline and decodes it into text. Poll comes
 * before each read, with the time still left, so a starter that sends its bytes slowly cannot
 * stretch the wait.
 */
#include "process/handed_secret.h"

#include "codepage/codepage.h"

#include <QByteArray>
#include <QDeadlineTimer>

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace veltra::process {

bool standardInputIsTerminal() { return ::isatty(STDIN_FILENO) == 1; }

std::optional<QString> readHandedSecret(int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    QByteArray line;
    for (;;) {
        const qint64 left = deadline.remainingTime();
        if (left == 0)
            return std::nullopt;
        pollfd in{STDIN_FILENO, POLLIN, 0};
        const int ready = ::poll(&in, 1, int(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return std::nullopt;
        char chunk[64];
        const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break; // the starter closed the pipe
        line.append(chunk, n);
        // The line feed is looked for before the size check below, so bytes that arrived after it
        // do not count against the limit; they are dropped.
        if (const qsizetype end = line.indexOf('\n'); end >= 0) {
            line.truncate(end);
            break;
        }
        if (line.size() > kMaxHandedSecret)
            return std::nullopt;
    }
    if (line.endsWith('\r'))
        line.chop(1);
    // Checked again because a line feed leaves the loop early: 256 bytes held, then 40 more and a
    // line feed, give 296.
    if (line.size() > kMaxHandedSecret)
        return std::nullopt;
    const QString secret = codepage::decode(line);
    line.fill('\0');
    return secret;
}

} // namespace veltra::process

#pragma once
// Script lines of the stand-in host that the tests of several folders share.

#include <QString>

namespace veltra::testing {

// Script lines that end a check that the client sends nothing more: a
// message of the host's that the client acknowledges at once, and that
// acknowledgement alone. Whatever the client sent before it, another
// acknowledgement included, fails the script; no time is waited. A text of
// its own tells one such check from another in the host's report.
inline QString nothingMoreThenAnAcknowledgedMessage(const QString& text = QStringLiteral("נשמר")) {
    return QStringLiteral("record HODAA|||%1\nsend\nack-alone\n").arg(text);
}

} // namespace veltra::testing

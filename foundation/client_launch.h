#pragma once
// A start of another client: its program file, its arguments (one value a
// switch), and the password handed over on its standard input (none:
// nothing is written).

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace veltra {

struct ClientLaunch {
    QString program;
    QStringList arguments;
    std::optional<QString> password;
};

// What starts another client; true when it started.
using ClientStarter = std::function<bool(const ClientLaunch&)>;

// A yes-or-no value of the command line, as the client reads it back.
inline QString commandLineTruth(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

} // namespace veltra

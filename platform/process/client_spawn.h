#pragma once
// Starting another program of the client: the program file with an argument
// list (each argument handed over as it is, never through a shell), and,
// when given, a text written once to the new process's standard input, which
// is then closed. The new process is detached: it belongs to no one once it
// runs, keeps running when the starter ends, and leaves no zombie behind.
//
// The standard input is the one way a secret reaches the new process that no
// other user of the machine can read: a command line is visible to anyone
// who lists the processes. QProcess cannot feed a detached process's input,
// so the start is made here with fork and exec.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace veltra::process {

struct SpawnResult {
    bool started = false;
    // The new process's id when it was started.
    qint64 pid = 0;
    // The system's error text when it was not.
    QString error;
};

// Starts program with arguments (argv[1..]); with input, the bytes are the
// whole of the new process's standard input; without, its standard input is
// empty (at end at once). Standard output and error are the starter's.
// Returns only once the program runs or has failed to start.
SpawnResult spawnDetached(const QString& program, const QStringList& arguments,
                          const std::optional<QByteArray>& input = std::nullopt);

} // namespace veltra::process

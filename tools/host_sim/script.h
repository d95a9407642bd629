#pragma once
// A stand-in host's script: plain text, one step a line (README.md). The
// packets to send are built here, once, so a run only writes bytes and
// compares.

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace host_sim {

struct Step {
    enum Kind {
        Accept,      // wait for the client to connect
        Write,       // send bytes: a packet, raw bytes or a keep-alive
        Expect,      // the next client record, field by field
        ExpectRaw,   // the next client record, byte for byte
        Ack,         // the next client record is "OK"
        AckAlone,    // "OK", and nothing else untaken before or with it
        Quiet,       // nothing from the client for a while
        Pause,       // wait
        Hold,        // wait for the program that runs the host to go on
        Close,       // the host closes the connection
        ExpectClose, // the client closes the connection
        Timeout,     // the time-out of the waits that follow
    };
    Kind kind = Pause;
    int line = 0;      // in the script, for messages
    QString text;      // the line as written
    QList<QByteArray> writes; // Write: the pieces, written apart
    int gap = 0;              // Write: milliseconds between pieces
    // Expect: per client field the bytes it must hold, nullopt for any
    QList<std::optional<QByteArray>> fields;
    QByteArray bytes; // ExpectRaw
    int ms = 0;       // Quiet, Pause, Timeout
};

struct Script {
    QList<Step> steps;
};

// A lenient host's answer: a client record that matches `pattern` (as an
// Expect step's fields) and comes where the script does not expect it is
// answered with `writes`, all at once; an answer with no writes takes the
// record silently.
struct Answer {
    int line = 0;
    QString text; // the "on" line as written
    QList<std::optional<QByteArray>> pattern;
    QList<QByteArray> writes;
};

// The script, or the first line it cannot read ("line 7: ...").
bool parseScript(const QString& text, Script& script, QString* error);
// The answers of a lenient host: "on PATTERN" blocks of record and send
// lines closed by "end".
bool parseAnswers(const QString& text, QList<Answer>& answers, QString* error);

} // namespace host_sim

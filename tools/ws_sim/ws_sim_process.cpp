/*
 * Runs the service as a child process and gathers what it writes. start() blocks until the "port
 * N" line supplies the port that url() uses. errorOutput() appends to a growing text, and
 * takeStatements() reads on in it from where its previous call ended.
 */
#include "ws_sim_process.h"

#include <QCoreApplication>

namespace ws_sim {

WsSimProcess::~WsSimProcess() { stop(); }

QString WsSimProcess::demoSql() { return QStringLiteral(WS_SIM_SOURCE_DIR "/demo_db.sql"); }

bool WsSimProcess::start(QStringList sqlFiles, int maxRows) {
    if (sqlFiles.isEmpty())
        sqlFiles.append(demoSql());
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/ws_sim");
    // The options come first because ws_sim stops reading them at the first file name.
    process_.start(program, QStringList{QStringLiteral("--trace"), QStringLiteral("--max-rows"), QString::number(maxRows)} + sqlFiles);
    if (!process_.waitForStarted()) {
        error_ = program + QStringLiteral(": ") + process_.errorString();
        return false;
    }
    QByteArray line;
    // The line may arrive in pieces. The wait also fails if the program ends, and its 30 seconds
    // apply to each read.
    while (!line.endsWith('\n')) {
        if (!process_.waitForReadyRead(30000)) {
            error_ = QStringLiteral("ws_sim did not start: ") + errorOutput();
            stop();
            return false;
        }
        line += process_.readAllStandardOutput();
    }
    const QByteArray text = line.trimmed();
    if (!text.startsWith("port ")) {
        error_ = QString::fromUtf8(text);
        stop();
        return false;
    }
    port_ = quint16(text.mid(5).toUInt());
    return port_ != 0;
}

void WsSimProcess::stop() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished();
    }
}

QString WsSimProcess::url() const { return QStringLiteral("http://127.0.0.1:%1/ws").arg(port_); }

QString WsSimProcess::errorOutput() {
    // The service writes its trace before it answers, so what it wrote for
    // the answers had so far is already in the pipe.
    if (process_.state() == QProcess::Running) {
        // waitForReadyRead() watches only the current read channel; a wait of 0 takes what is
        // pending without blocking.
        process_.setReadChannel(QProcess::StandardError);
        while (process_.waitForReadyRead(0)) {
        }
    }
    stderr_ += QString::fromUtf8(process_.readAllStandardError());
    return stderr_;
}

} // namespace ws_sim

namespace ws_sim {

QStringList WsSimProcess::takeStatements() {
    const QString all = errorOutput();
    QStringList out;
    for (const QString& line : all.mid(statements_seen_).split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("query: ")))
            out.append(line.mid(7));
    // stderr_ only grows, so its length marks where the next call starts.
    statements_seen_ = all.size();
    return out;
}

} // namespace ws_sim

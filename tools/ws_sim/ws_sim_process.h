#pragma once
// The stand-in web service started as its own program for a test: on a
// free loopback port, with the given SQL files (the demo database when none
// are given), ended when this object goes.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace ws_sim {

class WsSimProcess {
public:
    WsSimProcess() = default;
    ~WsSimProcess();
    WsSimProcess(const WsSimProcess&) = delete;
    WsSimProcess& operator=(const WsSimProcess&) = delete;

    // Starts the program and waits until it listens; false with the reason
    // in error().
    // With the service's trace of statements on its standard error.
    bool start(QStringList sqlFiles = {}, int maxRows = 500);
    // Ends the program; its address then refuses connections.
    void stop();

    // http://127.0.0.1:PORT/ws
    QString url() const;
    quint16 port() const { return port_; }
    QString error() const { return error_; }
    // What the program wrote to its standard error so far.
    QString errorOutput();
    // The statements the service ran since the last call (from its trace).
    QStringList takeStatements();

    // The demo database's SQL file.
    static QString demoSql();

private:
    QProcess process_;
    quint16 port_ = 0;
    QString error_;
    QString stderr_;
    qsizetype statements_seen_ = 0;
};

} // namespace ws_sim

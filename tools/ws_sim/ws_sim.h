#pragma once
// The stand-in web service: answers the web-service data client's requests
// (README.md beside this file) from an in-memory SQLite database built from
// SQL files. Once built, the database is read-only: a statement sent by a
// client can read it but never change it.

#include <QHttpServer>
#include <QJsonObject>
#include <QObject>
#include <QSqlDatabase>
#include <QStringList>

namespace ws_sim {

class WsSim : public QObject {
    Q_OBJECT
public:
    // maxRows: the most rows one statement returns, 0 for no limit.
    // trace: each statement run is written to the standard error as
    // "query: " and its text (connection details never are).
    explicit WsSim(int maxRows, bool trace = false, QObject* parent = nullptr);
    ~WsSim() override;

    // Builds the database from the files' statements (each ends with a ";"
    // at the end of its line); false with the fault in error.
    bool load(const QStringList& sqlFiles, QString& error);
    // Listens on 127.0.0.1 (a free port for 0); the port, or 0 on failure.
    quint16 listen(quint16 port);

    // One request's answer; status receives the HTTP status.
    QJsonObject answer(const QJsonObject& request, int& status);

private:
    bool credentialsValid(const QJsonObject& request);
    QJsonObject query(const QJsonObject& request, int& status);
    QJsonObject whereString(const QJsonObject& request, int& status);
    QJsonObject statusAnswer() const;

    int max_rows_;
    bool trace_;
    QString connection_;
    QSqlDatabase db_;
    QHttpServer server_;
};

} // namespace ws_sim

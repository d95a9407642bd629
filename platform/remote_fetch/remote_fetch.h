#pragma once
// The web-service data client over HTTP. Every operation posts one JSON
// request to the service's address and waits (in a local event loop, with
// user input held back) for its JSON answer, at most the time-out; the
// protocol is written down in tools/ws_sim/README.md. The answer is read as
// it arrives: one past kMaxAnswerBytes, or with more rows than the row
// limit the service reported, is refused as soon as that shows, and the
// rest of it is never read.
//
// The connection details given to SetConnect are kept and sent with every
// later statement. Faults are run-time errors with the numbers below; their
// texts name the service's address (without any user part) and never carry
// the user name or the password.

#include "remote_fetch_client.h"

#include <QJsonObject>
#include <QNetworkAccessManager>

namespace veltra {

// The calls waiting for their answers, across the program. A call blocks
// its caller as any call does, so work that would run under the caller's
// feet meanwhile (the host's records) asks active() and waits for ended(),
// raised when the last waiting call has its answer.
class RemoteFetchWaits : public QObject {
    Q_OBJECT
public:
    static RemoteFetchWaits& instance();
    bool active() const { return count_ > 0; }

signals:
    void ended();

private:
    friend class RemoteFetch;
    int count_ = 0;
};

class RemoteFetch : public RemoteFetchClient {
    Q_OBJECT
public:
    // The client's run-time errors, numbered above the components' base.
    enum ErrorNumber : int {
        NoAddress = -2147221504 + 1001,  // no usable http or https address
        NoAnswer = -2147221504 + 1002,   // unreachable, refused, or timed out
        BadAnswer = -2147221504 + 1003,  // not the protocol's answer
        ServiceError = -2147221504 + 1004, // the service refused the request
    };
    static constexpr int kDefaultTimeoutMs = 30000;
    // The most bytes one answer may hold: far above a page of lookup rows,
    // and small enough that reading it holds the program's memory down.
    static constexpr qsizetype kMaxAnswerBytes = 8 * 1024 * 1024;

    explicit RemoteFetch(QObject* parent = nullptr);
    ~RemoteFetch() override;

    void SetUrl(const QString& url) override;
    void setToCheckSagur(bool check) override { check_sagur_ = check; }
    void setToCheckHarshot(bool check) override { check_harshot_ = check; }
    bool SetConnect(QString& dbase, QString& user, QString& pwd) override;
    int GetMaxRecToReturn() override { return max_rec_; }
    QString GetSecondaryDb() override;
    void BuildIturitSqlNoTheard(QString& conc, QString& hevra, QString& shana, QString& format,
                                QString& tavla_sade) override;
    QString SqlCmd() const override { return sql_cmd_; }
    RecordsetPtr GetAdoFromAnySql(QString& sql) override;
    QString GetSqlWhereString(QString& functionName) override;
    QString TestWsConnect() override;

    // The longest wait for one answer.
    int timeoutMs() const { return timeout_ms_; }
    void setTimeoutMs(int ms) { timeout_ms_ = ms; }

private:
    // Posts the operation with the body and returns the answer's object;
    // maxRows bounds its rows (0: no bound).
    QJsonObject call(const QString& op, QJsonObject body, int maxRows = 0);
    // The body's connection details and check flags.
    QJsonObject withConnection(QJsonObject body) const;
    QString where() const;

    QNetworkAccessManager network_;
    QString url_;
    bool check_sagur_ = true;
    bool check_harshot_ = false;
    QString dbase_;
    QString user_;
    QString pwd_;
    int max_rec_ = 0;
    QString sql_cmd_;
    int timeout_ms_ = kDefaultTimeoutMs;
};

} // namespace veltra

#pragma once
// What the lookup controls ask of the web-service data client: the narrow
// interface they call, by the client's own member names. The controls make
// the client by its programmatic identifier "RemoteFetch.RemoteFetch" and
// never reach the database themselves.

#include "recordset/recordset.h"

#include <QObject>
#include <QString>

namespace veltra {

class RemoteFetchClient : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~RemoteFetchClient() override;

    // The service's address (http or https), as given.
    virtual void SetUrl(const QString& url) = 0;
    virtual void setToCheckSagur(bool check) = 0;
    virtual void setToCheckHarshot(bool check) = 0;
    // Connects with the database, user and password; true when connected,
    // false when refused or when the service cannot be reached. Later
    // statements go over this connection.
    virtual bool SetConnect(QString& dbase, QString& user, QString& pwd) = 0;
    // The most rows the service returns for one statement.
    virtual int GetMaxRecToReturn() = 0;
    virtual QString GetSecondaryDb() = 0;
    // Builds the lookup statement of one field of a format into SqlCmd.
    virtual void BuildIturitSqlNoTheard(QString& conc, QString& hevra, QString& shana, QString& format,
                                        QString& tavla_sade) = 0;
    virtual QString SqlCmd() const = 0;
    // The statement's rows; at most the row limit of them.
    virtual RecordsetPtr GetAdoFromAnySql(QString& sql) = 0;
    // A where-clause for the named function.
    virtual QString GetSqlWhereString(QString& functionName) = 0;
    // A text that describes the state of the connection.
    virtual QString TestWsConnect() = 0;
};

} // namespace veltra

// The data side of the web-service list: the client, the connection, the
// statements, the global recordset and the background fill.

#include "RowPickerWs.h"
#include "row_picker_statements.h"

#include "error_document/error_document.h"
#include "message_box/message_box.h"
#include "object_factory/object_factory.h"
#include "recordset/sql_text.h"
#include "remote_fetch/remote_fetch_client.h"
#include "vb/vb_values.h"

#include <QListWidget>

namespace veltra {

namespace {

const QString kClientId = QStringLiteral("RemoteFetch.RemoteFetch");

// Stands in for a null pointer where callers expect a recordset they can dereference.
RecordsetPtr unopened() { return std::make_shared<Recordset>(); }

// The result of a refused code-table statement: its fields, and no rows.
RecordsetPtr emptyResult() {
    // The order matters: FillListFromGlobalAdo takes the key from position 0 and the shown text
    // from position 1 or 2.
    return std::make_shared<Recordset>(QStringList{QStringLiteral("kod"), QStringLiteral("teur"), QStringLiteral("eteur")},
                                       QList<QVariantList>());
}

[[noreturn]] void invalidUseOfNull() { throw vb::VbError(vb::InvalidUseOfNull); }

// Field name (when given) or position of row recNum (from 1).
QString fieldOf(const RecordsetPtr& rs, qint32 recNum, qint16 colNum, const QString& colName) {
    // A missing recordset, as after InitGloblRsToNull, is a different error from one that is
    // unopened or has no rows.
    if (!rs)
        throw vb::VbError(vb::ObjectNotSet);
    if (!rs->isOpen() || rs->RecordCount() == 0)
        invalidUseOfNull();
    // Going to the first row makes the move absolute whatever row was current before: recNum 3
    // moves 2 rows on from the first. The recordset is shared, so its current row changes for its
    // other users too.
    rs->MoveFirst();
    rs->Move(recNum - 1);
    const QVariant value = colName.isEmpty() ? rs->Value(int(colNum)) : rs->Value(colName);
    if (value.isNull())
        invalidUseOfNull();
    return value.toString();
}

} // namespace

// Every use of the client goes through here, so a call made before SetWsUrl raises ObjectNotSet
// instead of following a null pointer.
RemoteFetchClient& RowPickerWs::client() const {
    if (!client_)
        throw vb::VbError(vb::ObjectNotSet);
    return *client_;
}

void RowPickerWs::SetWsUrl(QString& WsUrl, bool& toCheckSagur, bool& toCheckHarshot) {
    // The new client is made before the old one is deleted, so a failed creation leaves the
    // control with the client it had.
    RemoteFetchClient* made = ObjectFactory::createAs<RemoteFetchClient>(kClientId);
    if (!made)
        throw vb::VbError(vb::CannotCreateObject);
    delete client_;
    client_ = made;
    // As a child of the control, the client is deleted along with it.
    client_->setParent(this);
    client_->SetUrl(WsUrl);
    client_->setToCheckSagur(toCheckSagur);
    client_->setToCheckHarshot(toCheckHarshot);
    // The control keeps its own codes for these checks because the GetFieldsIturitSql family
    // passes them to the statement builders. Both setters also emit PropertyChanged. The row limit
    // is not touched here; it keeps its value until the next successful SetConnect.
    setCheckHarshaot(toCheckHarshot);
    setCheckSagur(toCheckSagur);
}

void RowPickerWs::SetWsUrl(QString& WsUrl) {
    bool sagur = true;
    bool harshot = false;
    SetWsUrl(WsUrl, sagur, harshot);
}

bool RowPickerWs::SetConnect(QString& DbaseName, QString& UserName, QString& Pwd) {
    if (!client().SetConnect(DbaseName, UserName, Pwd)) {
        // The message goes after the rows already present. In FillListFromSql the list has just
        // been cleared, so there it becomes row 0.
        addLine(list_->count(), QStringLiteral("ERROR CONNECTED TO DATABASE"));
        return false;
    }
    row_limit_ = vb::CInt(double(client().GetMaxRecToReturn()));
    return true;
}

QString RowPickerWs::GetSecondaryDb() { return client().GetSecondaryDb(); }

QString RowPickerWs::BuildSqlFromFormat(const QString& LConc, const QString& LHevra, const QString& LShana,
                                        const QString& LFormat, const QString& LTavla_sade) {
    // The client takes its arguments as non-const references, so it gets copies. It keeps the
    // built statement, which is read back right afterwards.
    QString conc = LConc, hevra = LHevra, shana = LShana, format = LFormat, tavlaSade = LTavla_sade;
    client().BuildIturitSqlNoTheard(conc, hevra, shana, format, tavlaSade);
    return client().SqlCmd();
}

QString RowPickerWs::GetWhereString(QString& stFunctionToRun) {
    // The catch also covers client() throwing when no client has been set.
    try {
        return client().GetSqlWhereString(stFunctionToRun);
    } catch (...) {
        return QString();
    }
}

void RowPickerWs::TestWs() { msgbox::show(this, client().TestWsConnect(), msgbox::OkOnly); }

QString RowPickerWs::codeTableStatement(const QString& Conc, const QString& Hevra, const QString& Tavla,
                                        const QString& Key) {
    // The first name that fails ends the check, so one refusal writes one record. No exception is
    // thrown: callers recognise a refusal by the empty statement.
    for (const QString* name : {&Tavla, &Key}) {
        if (!sql_text::isPlainIdentifier(*name)) {
            error_document::write(vb::InvalidProcedureCall,
                                  QStringLiteral("\"%1\" is not a table or column name; no statement is built "
                                                 "-->at RowPickerWs:BuildSqlCmd")
                                      .arg(*name));
            return QString();
        }
    }
    return row_picker::codeTableStatement(Conc, Hevra, Tavla, Key);
}

QString RowPickerWs::BuildSqlCmd(const QString& Conc, const QString& Hevra, const QString& Tavla, const QString& Key) {
    return codeTableStatement(Conc, Hevra, Tavla, Key);
}

// Never returns null, so FillListFromSql can ask the result for its row count without a check.
// Errors thrown by the client pass through to the caller.
RecordsetPtr RowPickerWs::fetch(const QString& sql) {
    QString statement = sql;
    RecordsetPtr rs = client().GetAdoFromAnySql(statement);
    return rs ? rs : unopened();
}

void RowPickerWs::FillGloblAdoFromSql(const QString& SqlCmd, QString& DbaseName, QString& UserName, QString& Pwd) {
    // An empty UserName means the present connection is used. When connecting fails, the old
    // global recordset stays and no error is raised; the sign of it is the line SetConnect adds to
    // the list.
    if (!UserName.isEmpty() && !SetConnect(DbaseName, UserName, Pwd))
        return;
    global_rs_ = fetch(SqlCmd);
}

void RowPickerWs::FillGloblAdoFromSql(const QString& SqlCmd) {
    QString none;
    FillGloblAdoFromSql(SqlCmd, none, none, none);
}

void RowPickerWs::FillGlobalAdoWteurEteurFromParms(const QString& Conc, const QString& Hevra, const QString& Tavla,
                                                   const QString& Key, QString& DbaseName, QString& UserName,
                                                   QString& Pwd) {
    const QString statement = codeTableStatement(Conc, Hevra, Tavla, Key);
    // A refused statement still connects as an accepted one would, then replaces the global
    // recordset with an empty one. A list filled from it afterwards shows no data instead of the
    // rows of an earlier table.
    if (statement.isEmpty()) {
        if (UserName.isEmpty() || SetConnect(DbaseName, UserName, Pwd))
            global_rs_ = emptyResult();
        return;
    }
    FillGloblAdoFromSql(statement, DbaseName, UserName, Pwd);
}

void RowPickerWs::FillGlobalAdoWteurEteurFromParms(const QString& Conc, const QString& Hevra, const QString& Tavla,
                                                   const QString& Key) {
    QString none;
    FillGlobalAdoWteurEteurFromParms(Conc, Hevra, Tavla, Key, none, none, none);
}

void RowPickerWs::FillGlobalAdoAtBkroundWteurEteurFromParms(const QString& Conc, const QString& Hevra,
                                                            const QString& Tavla, const QString& Key,
                                                            QString& DbaseName, QString& UserName, QString& Pwd) {
    // The connection is made during the call, so a failure shows at once and nothing is scheduled;
    // only the statement waits for the tick.
    if (!UserName.isEmpty() && !SetConnect(DbaseName, UserName, Pwd))
        return;
    bkground_sql_ = codeTableStatement(Conc, Hevra, Tavla, Key);
    // The tick comes from the event loop, so a caller that reads the global recordset before
    // returning to the loop still finds the earlier one.
    BkrundRun.start();
}

void RowPickerWs::FillGlobalAdoAtBkroundWteurEteurFromParms(const QString& Conc, const QString& Hevra,
                                                            const QString& Tavla, const QString& Key) {
    QString none;
    FillGlobalAdoAtBkroundWteurEteurFromParms(Conc, Hevra, Tavla, Key, none, none, none);
}

void RowPickerWs::BkrundRun_Timer() {
    // QTimer repeats until stopped. Stopping it before the work gives one fill per request, even
    // when that fill fails. The fetch runs on the control's own thread, not on a separate one.
    BkrundRun.stop();
    // No caller waits for the tick: what fails is left in the error
    // document, and the global recordset stays as it was.
    try {
        // A refused code-table statement is stored empty and gives no rows.
        if (bkground_sql_.isEmpty())
            global_rs_ = emptyResult();
        else
            FillGloblAdoFromSql(bkground_sql_);
    } catch (const vb::VbError& e) {
        error_document::write(e.number(), e.description() + QStringLiteral(" -->at RowPickerWs:BkrundRun_Timer"));
    }
}

RecordsetPtr RowPickerWs::GetFieldsIturitSql(const QString& stConc, const QString& stHevra, const QString& stFormat,
                                             bool& WithIturitSql) {
    // The stored codes go into the statement: 0 for a check that is on, 100 for one that is off. A
    // client that was never set also ends in the catch and gives the unopened recordset.
    try {
        return fetch(row_picker::fieldsIturitStatement(stConc, stHevra, stFormat, WithIturitSql, sagur_code_,
                                                       harshaot_code_));
    } catch (...) {
        return unopened();
    }
}

RecordsetPtr RowPickerWs::GetFieldsIturitSql(const QString& stConc, const QString& stHevra, const QString& stFormat) {
    bool with = false;
    return GetFieldsIturitSql(stConc, stHevra, stFormat, with);
}

RecordsetPtr RowPickerWs::GetShFieldsIturitSql(const QString& stConc, const QString& stHevra, const QString& stUser,
                                               const QString& stKnisa, const QString& stMisSheilta,
                                               bool& WithIturitSql) {
    // Handles failure as GetFieldsIturitSql does, so callers can test the result without a try
    // block of their own.
    try {
        return fetch(row_picker::shFieldsIturitStatement(stConc, stHevra, stUser, stKnisa, stMisSheilta,
                                                         WithIturitSql, sagur_code_, harshaot_code_));
    } catch (...) {
        return unopened();
    }
}

RecordsetPtr RowPickerWs::GetShFieldsIturitSql(const QString& stConc, const QString& stHevra, const QString& stUser,
                                               const QString& stKnisa, const QString& stMisSheilta) {
    bool with = false;
    return GetShFieldsIturitSql(stConc, stHevra, stUser, stKnisa, stMisSheilta, with);
}

QString RowPickerWs::GetFieldFromGlobalRs(qint32& RecNum, qint16& ColNum, QString& ColName) {
    return fieldOf(global_rs_, RecNum, ColNum, ColName);
}

QString RowPickerWs::GetFieldFromGlobalRs(qint32& RecNum, qint16& ColNum) {
    QString none;
    return GetFieldFromGlobalRs(RecNum, ColNum, none);
}

QString RowPickerWs::GetFieldFromGlobalRs(const QString& field, int row, int kind) const {
    Q_UNUSED(row);
    Q_UNUSED(kind);
    // The row is fixed at 1; position 0 counts only when field is empty, since a given name wins
    // over a position.
    return fieldOf(global_rs_, 1, 0, field);
}

// From here until the next fill, reading a field or filling the list from the global recordset
// raises ObjectNotSet.
void RowPickerWs::InitGloblRsToNull() { global_rs_.reset(); }

} // namespace veltra

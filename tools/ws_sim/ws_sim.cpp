/*
 * Answers posted JSON requests from an in-memory SQLite database. load() must succeed first: it
 * opens the database, registers the SQL functions and runs the files' statements, after which
 * listen() opens the port. The HTTP handler passes each parsed body to answer(), which picks a
 * method by the request's "op". No session is kept, so query() and whereString() check the
 * credentials carried by each request. The HTTP status travels by reference beside the returned
 * JSON object.
 */
#include "ws_sim.h"

#include "host_functions.h"

#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>
#include <QUuid>
#include <sqlite3.h>

namespace ws_sim {

namespace {

// Sets the status and builds the error body in one expression, so that a caller can leave with
// "return failure(...)".
QJsonObject failure(int& status, int code, const QString& text) {
    status = code;
    return QJsonObject{{QStringLiteral("error"), text}};
}

QJsonValue toJson(const QVariant& v) {
    // Tested before the type, since toString() on a null would give an empty string and the client
    // could not tell NULL from ''.
    if (v.isNull())
        return QJsonValue::Null;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QJsonValue(v.toLongLong());
    case QMetaType::Double:
        return QJsonValue(v.toDouble());
    case QMetaType::QByteArray:
        return QJsonValue(QString::fromUtf8(v.toByteArray()));
    default:
        return QJsonValue(v.toString());
    }
}

// The file's statements: each ends with a ";" that ends its line.
QStringList statementsOf(const QString& text) {
    QStringList out;
    QString current;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString bare = line.trimmed();
        // A comment line is dropped only between statements; within one it stays in the text,
        // where SQLite skips it.
        if (bare.startsWith(QStringLiteral("--")) && current.trimmed().isEmpty())
            continue;
        current += line + QLatin1Char('\n');
        // Only the end of the line counts, so a line such as "INSERT INTO t VALUES ('a;b');" stays
        // one statement.
        if (bare.endsWith(QLatin1Char(';'))) {
            out.append(current.trimmed());
            current.clear();
        }
    }
    // A last statement without its ";" is still returned.
    if (!current.trimmed().isEmpty())
        out.append(current.trimmed());
    return out;
}

// The host database's row-number limit, "AND ROWNUM <= N" (or "< N"),
// becomes SQLite's LIMIT at the statement's end: the rows are limited after
// they are ordered.
QString withRowLimit(const QString& sql) {
    // The limit is recognised only after an AND, and the whole match goes, with the blanks before
    // it: "WHERE b = 1 AND ROWNUM < 10 ORDER BY a" becomes "WHERE b = 1 ORDER BY a LIMIT 9".
    static const QRegularExpression rownum(QStringLiteral("\\s+AND\\s+ROWNUM\\s*(<=|<)\\s*(\\d+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = rownum.match(sql);
    if (!m.hasMatch())
        return sql;
    const qint64 most = m.captured(2).toLongLong() - (m.captured(1) == QLatin1String("<") ? 1 : 0);
    QString out = sql;
    out.remove(m.capturedStart(), m.capturedLength());
    // "ROWNUM < 0" gives -1, which is raised to 0 because SQLite takes a negative LIMIT as no
    // limit at all.
    return out + QStringLiteral(" LIMIT ") + QString::number(qMax<qint64>(0, most));
}

// A statement's fault as the host database names it: its error code
// first, then SQLite's own text.
QString databaseError(const QString& text) {
    // The code for a fault that neither test below recognises. The tests search within the text
    // because Qt may join the driver's words to SQLite's.
    QString code = QStringLiteral("ORA-00900");
    if (text.contains(QLatin1String("no such column")))
        code = QStringLiteral("ORA-00904");
    else if (text.contains(QLatin1String("no such table")))
        code = QStringLiteral("ORA-00942");
    return code + QStringLiteral(": ") + text;
}

} // namespace

WsSim::WsSim(int maxRows, bool trace, QObject* parent)
    : QObject(parent), max_rows_(maxRows), trace_(trace), connection_(QUuid::createUuid().toString()) {
    // Qt keeps connections by name and replaces one whose name is used again; the random name
    // keeps several WsSim objects in one process apart.
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db_.setDatabaseName(QStringLiteral(":memory:"));
    // No routes are set, so requests for every path arrive here.
    server_.setMissingHandler([this](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
        int status = 200;
        QJsonObject reply;
        const QJsonDocument doc = QJsonDocument::fromJson(request.body());
        // A body that does not parse gives a null document, so isObject() refuses it along with
        // arrays.
        if (request.method() != QHttpServerRequest::Method::Post || !doc.isObject())
            reply = failure(status, 400, QStringLiteral("A request is one JSON object, posted"));
        else
            reply = answer(doc.object(), status);
        responder.write(QJsonDocument(reply).toJson(QJsonDocument::Compact), QByteArrayLiteral("application/json"),
                        QHttpServerResponder::StatusCode(status));
    });
}

WsSim::~WsSim() {
    db_.close();
    // db_ must let go of the connection before removeDatabase(), which otherwise warns that it is
    // still in use.
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connection_);
}

bool WsSim::load(const QStringList& sqlFiles, QString& error) {
    if (!db_.open()) {
        error = db_.lastError().text();
        return false;
    }
    const QVariant handle = db_.driver()->handle();
    // The variant holds a sqlite3*, so constData() points to that pointer and is dereferenced once
    // to get it.
    sqlite3* sqlite = handle.isValid() ? *static_cast<sqlite3* const*>(handle.constData()) : nullptr;
    if (!sqlite || !registerHostFunctions(sqlite)) {
        error = QStringLiteral("the host functions cannot be registered");
        return false;
    }
    // Loading stops at the first fault; what earlier statements built stays in the database.
    for (const QString& path : sqlFiles) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            error = path + QStringLiteral(": ") + file.errorString();
            return false;
        }
        for (const QString& statement : statementsOf(QString::fromUtf8(file.readAll()))) {
            QSqlQuery q(db_);
            if (!q.exec(statement)) {
                error = path + QStringLiteral(": ") + q.lastError().text() + QStringLiteral(" in: ") + statement.left(200);
                return false;
            }
        }
    }
    // Set last, because the files' own statements have to write.
    QSqlQuery(db_).exec(QStringLiteral("PRAGMA query_only = ON"));
    return true;
}

quint16 WsSim::listen(quint16 port) { return server_.listen(QHostAddress::LocalHost, port); }

QJsonObject WsSim::statusAnswer() const {
    QJsonObject out{{QStringLiteral("service"), QStringLiteral("ws_sim")}, {QStringLiteral("maxRows"), max_rows_}};
    QSqlQuery q(db_);
    // The ws_service table is optional: if the SELECT fails, the defaults above stand. A
    // service_name row replaces the default "service", as insert() overwrites an existing key.
    if (q.exec(QStringLiteral("SELECT name, value FROM ws_service"))) {
        while (q.next()) {
            if (q.value(0).toString() == QLatin1String("secondary_db"))
                out.insert(QStringLiteral("secondaryDb"), q.value(1).toString());
            else if (q.value(0).toString() == QLatin1String("service_name"))
                out.insert(QStringLiteral("service"), q.value(1).toString());
        }
    }
    return out;
}

bool WsSim::credentialsValid(const QJsonObject& request) {
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("SELECT 1 FROM ws_users WHERE dbase = ? AND user_name = ? AND password = ?"));
    q.addBindValue(request.value(QStringLiteral("database")).toString());
    q.addBindValue(request.value(QStringLiteral("user")).toString());
    q.addBindValue(request.value(QStringLiteral("password")).toString());
    // A failing SELECT, for example when there is no ws_users table, counts as invalid
    // credentials.
    return q.exec() && q.next();
}

QJsonObject WsSim::query(const QJsonObject& request, int& status) {
    if (!credentialsValid(request))
        return failure(status, 401, QStringLiteral("Not connected to a database"));
    const QString sql = request.value(QStringLiteral("sql")).toString();
    // Traces the statement as it was sent, before withRowLimit() rewrites it.
    // WsSimProcess::takeStatements() looks for this "query: " prefix.
    if (trace_)
        QTextStream(stderr) << "query: " << sql << "\n";
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    if (!q.exec(withRowLimit(sql))) {
        const QString error = databaseError(q.lastError().text());
        QTextStream(stderr) << "ws_sim: statement failed: " << error << "\n";
        return failure(status, 400, QStringLiteral("The statement failed: ") + error);
    }
    // Taken before the first next(), so the field names are sent even when there are no rows.
    const QSqlRecord record = q.record();
    QJsonArray fields;
    for (int i = 0; i < record.count(); ++i)
        fields.append(record.fieldName(i));
    QJsonArray rows;
    bool cut = false;
    while (q.next()) {
        // Tested once a further row has been fetched, so cut means that rows were really left out:
        // with a limit of 2, two rows give false, while three give true and two rows sent.
        if (max_rows_ > 0 && rows.size() >= max_rows_) {
            cut = true;
            break;
        }
        // Rows are arrays in the order of fields, so two columns with the same name both keep
        // their values.
        QJsonArray row;
        for (int i = 0; i < record.count(); ++i)
            row.append(toJson(q.value(i)));
        rows.append(row);
    }
    return QJsonObject{{QStringLiteral("fields"), fields}, {QStringLiteral("rows"), rows}, {QStringLiteral("cut"), cut}};
}

QJsonObject WsSim::whereString(const QJsonObject& request, int& status) {
    if (!credentialsValid(request))
        return failure(status, 401, QStringLiteral("Not connected to a database"));
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("SELECT where_str FROM ws_where WHERE function_name = ?"));
    q.addBindValue(request.value(QStringLiteral("function")).toString());
    if (!q.exec())
        return failure(status, 400, q.lastError().text());
    // A function without a row in ws_where is no error: it gets an empty "where" with status 200.
    return QJsonObject{{QStringLiteral("where"), q.next() ? q.value(0).toString() : QString()}};
}

QJsonObject WsSim::answer(const QJsonObject& request, int& status) {
    status = 200;
    const QString op = request.value(QStringLiteral("op")).toString();
    if (op == QLatin1String("status"))
        return statusAnswer();
    if (op == QLatin1String("connect")) {
        // Wrong credentials are a normal answer here, status 200 with connected false, whereas
        // "query" and "where" answer them with 401.
        const bool connected = credentialsValid(request);
        QJsonObject out{{QStringLiteral("connected"), connected}};
        if (connected)
            out.insert(QStringLiteral("maxRows"), max_rows_);
        return out;
    }
    if (op == QLatin1String("query"))
        return query(request, status);
    if (op == QLatin1String("where"))
        return whereString(request, status);
    return failure(status, 400, QStringLiteral("Unknown operation \"%1\"").arg(op));
}

} // namespace ws_sim

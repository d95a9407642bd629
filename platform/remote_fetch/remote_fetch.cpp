/*
 * Sends lookups to a web service as JSON posts and turns query answers into recordsets. Requests
 * go through call, which checks the address, waits in a local event loop and throws a vb::VbError
 * on failure. SetConnect comes first: it keeps the database, user and password that withConnection
 * adds to the query and where requests, and the row limit that GetAdoFromAnySql applies. Status
 * requests carry none of these.
 */
#include "remote_fetch.h"

#include "answer_reader.h"

#include "recordset/sql_text.h"
#include "vb/vb_values.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <limits>

namespace veltra {

namespace {

const QString kSource = QStringLiteral("RemoteFetch.RemoteFetch");

[[noreturn]] void fail(int number, const QString& text) { throw vb::VbError(number, text, kSource); }

QVariant fromJson(const QJsonValue& v) {
    switch (v.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return QVariant();
    case QJsonValue::Bool:
        return v.toBool();
    case QJsonValue::Double: {
        const double d = v.toDouble();
        // A JSON number does not say whether it is whole, so 5.0 becomes the integer 5 and 2.5
        // stays a double.
        if (d == double(qint64(d)))
            return qint64(d);
        return d;
    }
    default:
        return v.toVariant().toString();
    }
}

// What the reply may hold between two reads of it.
constexpr qint64 kReadBufferBytes = 256 * 1024;

QString checkCode(bool check) { return check ? QStringLiteral("0") : QStringLiteral("100"); }

} // namespace

// One count serves every client, since a wait can begin while another is still running.
RemoteFetchWaits& RemoteFetchWaits::instance() {
    static RemoteFetchWaits waits;
    return waits;
}

RemoteFetch::RemoteFetch(QObject* parent) : RemoteFetchClient(parent) {}

RemoteFetch::~RemoteFetch() = default;

void RemoteFetch::SetUrl(const QString& url) { url_ = url; }

// The address as the messages show it, with a user name or password written into it left out.
QString RemoteFetch::where() const { return QUrl(url_).toString(QUrl::RemoveUserInfo); }

QJsonObject RemoteFetch::withConnection(QJsonObject body) const {
    body.insert(QStringLiteral("database"), dbase_);
    body.insert(QStringLiteral("user"), user_);
    body.insert(QStringLiteral("password"), pwd_);
    body.insert(QStringLiteral("checkSagur"), check_sagur_);
    body.insert(QStringLiteral("checkHarshot"), check_harshot_);
    return body;
}

// Posts one operation and returns the answer object, blocking its caller but not the event loop.
// It throws NoAddress before anything is sent, NoAnswer when no usable reply came, BadAnswer for a
// reply past a limit or not a JSON object, and ServiceError for a refusal by the service.
QJsonObject RemoteFetch::call(const QString& op, QJsonObject body, int maxRows) {
    const QUrl url(vb::Trim(url_));
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        fail(NoAddress, QStringLiteral("The web-service address \"%1\" is not an http or https address").arg(where()));
    body.insert(QStringLiteral("op"), op);

    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply* reply = network_.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
    // The reply holds no more than this of what it has not handed on.
    reply->setReadBufferSize(kReadBufferBytes);
    QEventLoop loop;
    AnswerReader answerBytes(kMaxAnswerBytes, maxRows);
    // Runs on each arrival and once more after the wait, when the reply may already have finished;
    // hence the test before aborting.
    auto readArrived = [&] {
        if (answerBytes.take(reply->readAll()) != AnswerReader::State::Reading && reply->isRunning())
            reply->abort();
    };
    // With the loop as context object the connection ends with it, so the lambda cannot run after
    // the locals it refers to are gone.
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, readArrived);
    QTimer limit;
    limit.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Aborting makes the reply finish, which ends the loop. The limit covers the whole call, not
    // the pause between two pieces.
    QObject::connect(&limit, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    limit.start(timeout_ms_);
    // A reply that has already finished will not signal again, and the loop would have nothing to
    // end it.
    if (!reply->isFinished()) {
        RemoteFetchWaits& waits = RemoteFetchWaits::instance();
        ++waits.count_;
        // Keys and mouse clicks are held back, but timers and network events still run and may
        // start another call inside this one.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        // With nested waits only the outermost brings the count to zero, so ended is signalled
        // once, when no call is waiting any more.
        if (--waits.count_ == 0)
            emit waits.ended();
    }
    limit.stop();
    // Takes what arrived after the last readyRead was handled; without it the end of an answer
    // could be lost.
    if (reply->isOpen() && answerBytes.state() == AnswerReader::State::Reading)
        readArrived();
    const QByteArray& data = answerBytes.bytes();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();
    const QString errorText = reply->errorString();
    // Scheduled once here, after the status and error are copied, so none of the throws below
    // leaves the reply behind.
    reply->deleteLater();

    // The limits and the timeout are tested before the network error, because the abort they cause
    // sets an error too and would hide the true reason.
    if (answerBytes.state() == AnswerReader::State::TooLarge)
        fail(BadAnswer, QStringLiteral("The web service at %1 sent an answer of more than %2 bytes")
                            .arg(where())
                            .arg(kMaxAnswerBytes));
    if (answerBytes.state() == AnswerReader::State::TooManyRows)
        fail(BadAnswer, QStringLiteral("The web service at %1 sent more than its limit of %2 rows").arg(where()).arg(maxRows));
    if (timedOut)
        fail(NoAnswer, QStringLiteral("The web service at %1 did not answer within %2 ms").arg(where()).arg(timeout_ms_));
    QJsonParseError parse{};
    const QJsonDocument doc = QJsonDocument::fromJson(data, &parse);
    // Status 0 means no HTTP answer came. An HTTP error status also counts as a network error, but
    // a JSON object sent with it passes here so that the service's own words can be reported
    // below.
    if (status == 0 || (error != QNetworkReply::NoError && !doc.isObject()))
        fail(NoAnswer, QStringLiteral("The web service at %1 does not answer: %2").arg(where(), errorText));
    if (!doc.isObject())
        fail(BadAnswer, QStringLiteral("The web service at %1 gave no answer of its protocol").arg(where()));
    const QJsonObject answer = doc.object();
    // Status 500 with {"error":"no table"} reports "no table"; without an error text it reports
    // "HTTP status 500".
    if (answer.contains(QStringLiteral("error")) || status != 200)
        fail(ServiceError, answer.value(QStringLiteral("error")).toString(QStringLiteral("HTTP status %1").arg(status)));
    return answer;
}

bool RemoteFetch::SetConnect(QString& dbase, QString& user, QString& pwd) {
    // The client keeps the user name and the password in fixed-width
    // fields; the database knows them without the blanks that fill those.
    const QString database = vb::RTrim(dbase), userName = vb::RTrim(user), password = vb::RTrim(pwd);
    QJsonObject body;
    body.insert(QStringLiteral("database"), database);
    body.insert(QStringLiteral("user"), userName);
    body.insert(QStringLiteral("password"), password);
    // A service that cannot be reached connects no one: the answer is no,
    // as for a refused user.
    QJsonObject answer;
    // Every VbError from call ends here, a refusal by the service as well as a timeout or a bad
    // address.
    try {
        answer = call(QStringLiteral("connect"), body);
    } catch (const vb::VbError&) {
        return false;
    }
    if (!answer.value(QStringLiteral("connected")).toBool())
        return false;
    // Kept only once the service has agreed, so a failed attempt leaves the earlier connection in
    // use.
    dbase_ = database;
    user_ = userName;
    pwd_ = password;
    const qint64 rows = answer.value(QStringLiteral("maxRows")).toInteger();
    // An answer of 40000 becomes 32767; a missing or negative one becomes 0, which AnswerReader
    // takes as no limit.
    max_rec_ = int(std::clamp<qint64>(rows, 0, std::numeric_limits<qint16>::max()));
    return true;
}

QString RemoteFetch::GetSecondaryDb() {
    return call(QStringLiteral("status"), QJsonObject()).value(QStringLiteral("secondaryDb")).toString();
}

void RemoteFetch::BuildIturitSqlNoTheard(QString& conc, QString& hevra, QString& shana, QString& format,
                                         QString& tavla_sade) {
    Q_UNUSED(shana);
    // The host database builds the field's lookup statement itself, with
    // the same function the lookup definitions call.
    QString sql = QStringLiteral("SELECT get_iturit_sql_statement('") + sql_text::quoted(conc) + QStringLiteral("','") +
                  sql_text::quoted(hevra) + QStringLiteral("','") + sql_text::quoted(format) + QStringLiteral("','") +
                  sql_text::quoted(tavla_sade) + QStringLiteral("',NULL,NULL,") + checkCode(check_sagur_) +
                  QLatin1Char(',') + checkCode(check_harshot_) + QStringLiteral(") ituritSql");
    // The text is passed by non-const reference, so it needs a named variable. The first cell of
    // the first row is the built statement; no row gives an empty one.
    RecordsetPtr rs = GetAdoFromAnySql(sql);
    sql_cmd_ = rs->Eof() ? QString() : rs->Value(0).toString();
}

RecordsetPtr RemoteFetch::GetAdoFromAnySql(QString& sql) {
    QJsonObject body;
    body.insert(QStringLiteral("sql"), sql);
    const QJsonObject answer = call(QStringLiteral("query"), withConnection(body), max_rec_);
    QStringList fields;
    for (const QJsonValue& f : answer.value(QStringLiteral("fields")).toArray())
        fields.append(f.toString());
    QList<QVariantList> rows;
    const QJsonArray jsonRows = answer.value(QStringLiteral("rows")).toArray();
    rows.reserve(jsonRows.size());
    for (const QJsonValue& r : jsonRows) {
        const QJsonArray cells = r.toArray();
        // Cells are found by their field's position, so one row of another length refuses the
        // whole answer.
        if (cells.size() != fields.size())
            fail(BadAnswer, QStringLiteral("The web service at %1 sent a row of %2 fields for %3 names")
                                .arg(where())
                                .arg(cells.size())
                                .arg(fields.size()));
        QVariantList row;
        row.reserve(cells.size());
        for (const QJsonValue& c : cells)
            row.append(fromJson(c));
        rows.append(std::move(row));
    }
    return std::make_shared<Recordset>(std::move(fields), std::move(rows));
}

QString RemoteFetch::GetSqlWhereString(QString& functionName) {
    QJsonObject body;
    body.insert(QStringLiteral("function"), functionName);
    return call(QStringLiteral("where"), withConnection(body)).value(QStringLiteral("where")).toString();
}

// Throws as call does when the service fails, instead of returning a text. The row figure is the
// service's own, not the clamped max_rec_.
QString RemoteFetch::TestWsConnect() {
    const QJsonObject answer = call(QStringLiteral("status"), QJsonObject());
    return QStringLiteral("Web service %1 answers: %2, secondary database %3, up to %4 rows a statement")
        .arg(where(), answer.value(QStringLiteral("service")).toString(),
             answer.value(QStringLiteral("secondaryDb")).toString())
        .arg(answer.value(QStringLiteral("maxRows")).toInteger());
}

} // namespace veltra

// Filling the list from statements: the row limit, the second statement,
// the message lines, the row keys, and a service that refuses or is gone.

#include "row_picker_test_support.h"

#include "object_factory/object_factory.h"
#include "remote_fetch/remote_fetch.h"
#include "vb/vb_values.h"

#include <QListWidget>
#include <QTcpServer>
#include <QTcpSocket>

using namespace veltra;
using namespace veltra::testing;

namespace {

// Column 0 is the key, 1 the teur and 2 the eteur; %1 takes the table name. The defaults of
// Fill::run, shown 1 and key 0, rely on this order.
const QString kCodes = QStringLiteral("select kod, FixTeur(teur) as teur, eteur From %1");

// Holds the arguments of one FillListFromSql call as variables, because the call writes back:
// second is empty after a fill that went through. A test that reuses a Fill must set second again.
// With concat at -1 a line shows just the one column.
struct Fill {
    qint16 concat = -1;
    QString space = QStringLiteral(" ");
    QString dbase, user, pwd;
    QString second;

    void run(RowPickerWs& list, const QString& sql, qint16 shown = 1, qint16 key = 0) {
        list.FillListFromSql(sql, shown, key, concat, space, dbase, user, pwd, second);
    }
};

// Moves the list's current row as a side effect, so a GetSelected that follows reads this same
// row.
QString keyOfRow(RowPickerWs& list, int row) {
    list.listData()->setCurrentRow(row);
    return list.GetSelectedKey();
}

} // namespace

// The service cuts at 30 rows and the connected list has taken over that number as its limit. A
// first statement that reaches the limit ends with the closing line; one that stays below it lets
// the second statement run.
TEST(RowPickerFill, TheRowLimitDecidesTheSecondStatementAndTheClosingLine) {
    auto service = startService(30);
    auto list = connectedList(service->url());
    ASSERT_EQ(list->rowLimit(), 30);

    // lines counts every line of the list box, message lines included, and so does Count().
    struct Case {
        QString first, second;
        int lines;
        QString last;
    };
    // Against the limit of 30, t30 gives 30 rows and the closing line, 31 in all, and t5 is not
    // run. t10 followed by t5 gives 10 + 5 = 15. An empty first statement shows its message only
    // if no second one brings rows.
    const Case cases[] = {
        // A full first statement may have been cut: no second one, and " ...".
        {kCodes.arg("t30"), kCodes.arg("t5"), 31, " ..."},
        // Room is left: the second statement's rows follow, nothing closes.
        {kCodes.arg("t10"), kCodes.arg("t5"), 15, "שני 5"},
        {kCodes.arg("t10"), QString(), 10, "שורה 10"},
        {kCodes.arg("t_empty"), QString(), 1, "No Data Found ..."},
        {kCodes.arg("t_empty"), kCodes.arg("t5"), 5, "שני 5"},
    };
    for (const Case& c : cases) {
        Fill fill;
        fill.second = c.second;
        fill.run(*list, c.first);
        const QStringList shown = lines(*list);
        // Has to stop the test on a mismatch, as last() may not be called on an empty list.
        ASSERT_EQ(shown.size(), c.lines) << c.first.toStdString();
        EXPECT_EQ(shown.last(), c.last);
        EXPECT_EQ(list->Count(), c.lines);
        EXPECT_EQ(fill.second, QString()); // the caller's second statement is used up
    }

    // Rows of the second statement continue the numbering of the first: list row 10 is S1, and row
    // 14, the last, carries 14 as its user data.
    Fill fill;
    fill.second = kCodes.arg("t5");
    fill.run(*list, kCodes.arg("t10"));
    EXPECT_EQ(keyOfRow(*list, 0), QStringLiteral("K01"));
    EXPECT_EQ(keyOfRow(*list, 9), QStringLiteral("K10"));
    EXPECT_EQ(keyOfRow(*list, 10), QStringLiteral("S1"));
    EXPECT_EQ(keyOfRow(*list, 14), QStringLiteral("S5"));
    EXPECT_EQ(list->GetSelected(), QStringLiteral("שני 5"));
    EXPECT_EQ(list->listData()->item(14)->data(Qt::UserRole).toInt(), 14);
}

TEST(RowPickerFill, MessageLinesHaveNoKeyOfTheirOwn) {
    auto service = startService(30);
    auto list = connectedList(service->url());
    Fill fill;
    fill.run(*list, kCodes.arg("t_empty"));
    EXPECT_EQ(lines(*list), QStringList{"No Data Found ..."});
    EXPECT_EQ(keyOfRow(*list, 0), QString());
    fill.run(*list, kCodes.arg("t30"));
    // Rows count from 0, so the 30 fetched rows are 0 to 29 and the closing line is row 30.
    EXPECT_EQ(keyOfRow(*list, 30), QString()); // the " ..." line
}

// A list that was never connected has the limit 0, which any fetched row reaches. The fill has to
// connect and take over the service's limit before it compares, or the second statement would be
// skipped.
TEST(RowPickerFill, WithoutAConnectionOfItsOwnEveryFillThatFindsRowsMayHaveMore) {
    auto service = startService(30);
    auto list = makeList(service->url());
    ASSERT_EQ(list->rowLimit(), 0);
    Fill fill;
    fill.user = kUser;
    fill.pwd = kPassword;
    fill.dbase = kDbase;
    // The fill connects with the user it is given; from then on the limit holds.
    fill.second = kCodes.arg("t5");
    // 10 rows are below the new limit of 30, so t5 follows and makes 15; compared with the old
    // limit of 0 they would have ended in " ...".
    fill.run(*list, kCodes.arg("t10"));
    EXPECT_EQ(list->Count(), 15);
    EXPECT_EQ(list->rowLimit(), 30);

    auto unconnected = makeList(service->url());
    // The service takes statements only over a connection: unconnected, the
    // fill fails back to its caller.
    Fill plain;
    EXPECT_THROW(plain.run(*unconnected, kCodes.arg("t10")), vb::VbError);
}

// With a concatenated column the texts are trimmed, joined by the separator. A null in the shown
// column empties the whole line, as in row 0, where 'first' is lost; a null in the concatenated
// column leaves the separator standing, as in row 2.
TEST(RowPickerFill, ConcatenatedFieldsAndNullsShowAsTheirTrimmedTextsOrEmpty) {
    auto service = startService(30);
    auto list = connectedList(service->url());
    Fill fill;
    fill.concat = 2;
    fill.space = QStringLiteral(" | ");
    fill.run(*list, kCodes.arg("t_nulls"), 1, 0);
    // t_nulls: ('  N1  ', NULL, 'first'), (NULL, '  שם  ', '  second  '), ('N3', 'שלישי', NULL)
    EXPECT_EQ(lines(*list), (QStringList{"", "שם | second", "שלישי | "}));
    // The key is trimmed too: the stored value has two blanks on either side.
    EXPECT_EQ(keyOfRow(*list, 0), QStringLiteral("N1"));
    EXPECT_EQ(keyOfRow(*list, 1), QString()); // a null key, while the row shows its text
    EXPECT_EQ(keyOfRow(*list, 2), QStringLiteral("N3"));

    Fill single;
    // Without concatenation the text keeps its blanks, and a null is an empty line.
    single.run(*list, kCodes.arg("t_nulls"), 2, 0);
    EXPECT_EQ(lines(*list), (QStringList{"first", "  second  ", ""}));
}

TEST(RowPickerFill, NothingSelectedGivesEmptyTexts) {
    auto service = startService(30);
    auto list = connectedList(service->url());
    Fill fill;
    fill.run(*list, kCodes.arg("t10"));
    list->listData()->clearSelection();
    EXPECT_EQ(list->GetSelected(), QString());
    EXPECT_EQ(list->GetSelectedKey(), QString());
}

// SetConnect reports a refusal by returning false and adding a line below what the list shows. A
// fill that has to connect first clears the list, so there the message stands alone.
TEST(RowPickerFill, ARefusedConnectionAddsItsLineKeepsTheRowLimitAndFetchesNothing) {
    auto service = startService(30);
    auto list = connectedList(service->url());
    Fill fill;
    fill.run(*list, kCodes.arg("t10"));
    QString dbase = kDbase, user = kUser, wrong = QStringLiteral("not-the-password");
    EXPECT_FALSE(list->SetConnect(dbase, user, wrong));
    EXPECT_EQ(list->rowLimit(), 30);
    const QStringList after = lines(*list);
    // 10 rows from t10 and the message line.
    ASSERT_EQ(after.size(), 11); // after the rows already there
    EXPECT_EQ(after.last(), QStringLiteral("ERROR CONNECTED TO DATABASE"));

    Fill refused;
    refused.dbase = kDbase;
    refused.user = kUser;
    refused.pwd = wrong;
    refused.second = kCodes.arg("t5");
    refused.run(*list, kCodes.arg("t10"));
    EXPECT_EQ(lines(*list), QStringList{"ERROR CONNECTED TO DATABASE"});
    // second is used up only by a fill that gets past the connection; here it still holds its
    // statement.
    EXPECT_EQ(refused.second, kCodes.arg("t5"));
}

// Covers two failures: a stopped service, and one that accepts the socket but sends nothing. In
// both, SetConnect returns false with the same line as for a refused password.
TEST(RowPickerFill, AServiceThatIsGoneOrSilentConnectsNoOne) {
    auto service = startService(30);
    auto list = connectedList(service->url());
    service->stop();
    QString dbase = kDbase, user = kUser, pwd = kPassword;
    EXPECT_FALSE(list->SetConnect(dbase, user, pwd));
    EXPECT_EQ(lines(*list), QStringList{"ERROR CONNECTED TO DATABASE"});
    EXPECT_EQ(list->rowLimit(), 30);

    // A service that takes the connection and never answers: the client
    // gives up at its time-out.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    QList<QTcpSocket*> held;
    // Taking the pending connection and never writing to it keeps the client waiting until its own
    // time-out.
    QObject::connect(&silent, &QTcpServer::newConnection, [&] { held.append(silent.nextPendingConnection()); });
    // The list gets its client from the factory, so this replacement must be in place before
    // SetWsUrl is called on the new list. The 300 ms keep the wait short.
    ObjectFactory::registerClass(QStringLiteral("RemoteFetch.RemoteFetch"), [] {
        auto* client = new RemoteFetch;
        client->setTimeoutMs(300);
        return client;
    });
    RowPickerWs waiting;
    QString url = QStringLiteral("http://127.0.0.1:%1/ws").arg(silent.serverPort());
    waiting.SetWsUrl(url);
    EXPECT_FALSE(waiting.SetConnect(dbase, user, pwd));
    EXPECT_EQ(lines(waiting), QStringList{"ERROR CONNECTED TO DATABASE"});
    EXPECT_FALSE(held.isEmpty()); // it did reach the silent service
    // SetConnect turns the failure into false, but GetSecondaryDb passes it on as an error with
    // the client's number.
    try {
        waiting.GetSecondaryDb();
        ADD_FAILURE() << "a silent service gave an answer";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.number(), RemoteFetch::NoAnswer);
    }
    // The factory outlives this test, so the client with the ordinary time-out is put back.
    ObjectFactory::registerClass(QStringLiteral("RemoteFetch.RemoteFetch"), [] { return new RemoteFetch; });
}

// Goes past 32767, the largest 16-bit signed number, to show that row positions and row data are
// held in something wider.
TEST(RowPickerFill, FortyThousandRowsFillTheList) {
    auto service = startService(0); // the service cuts nothing
    auto list = connectedList(service->url());
    Fill fill;
    fill.run(*list, kCodes.arg("t_big"));
    ASSERT_EQ(list->Count(), 40001); // the rows, then " ..." (a row limit of 0)
    // Rows count from 0 and the codes from 1, so row 32767 is the 32768th code.
    EXPECT_EQ(keyOfRow(*list, 32767), QStringLiteral("B32768"));
    EXPECT_EQ(keyOfRow(*list, 39999), QStringLiteral("B40000"));
    EXPECT_EQ(list->GetSelected(), QStringLiteral("פריט 40000"));
    EXPECT_EQ(list->listData()->item(39999)->data(Qt::UserRole).toInt(), 39999);
}

// The client comes into being in SetWsUrl. Before that call a fill raises ObjectNotSet; with the
// class taken out of the factory, SetWsUrl itself raises CannotCreateObject, so nothing needs to
// listen at the address.
TEST(RowPickerFill, MembersThatNeedTheClientFailWithoutOne) {
    RowPickerWs list;
    Fill fill;
    try {
        fill.run(list, kCodes.arg("t10"));
        ADD_FAILURE();
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.number(), vb::ObjectNotSet);
    }
    ObjectFactory::unregisterClass(QStringLiteral("RemoteFetch.RemoteFetch"));
    QString url = QStringLiteral("http://127.0.0.1:1/ws");
    try {
        list.SetWsUrl(url);
        ADD_FAILURE();
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.number(), vb::CannotCreateObject);
    }
}

// Gathers text from four places and searches each for both passwords: the error of a failing
// statement, the error of a stopped service, the service's own output and the lines of the list.
TEST(RowPickerFill, TheUserAndPasswordReachNoLogTraceOrErrorText) {
    auto service = startService(30);
    auto list = makeList(service->url());
    QStringList texts;
    Fill fill;
    fill.dbase = kDbase;
    fill.user = kUser;
    fill.pwd = kPassword;
    try {
        fill.run(*list, QStringLiteral("select no_such_column From t10"));
    } catch (const vb::VbError& e) {
        texts.append(e.description());
    }
    // A distinctive text, so that finding it anywhere can only come from this connection attempt.
    QString wrong = QStringLiteral("s3cr3t-wrong");
    QString dbase = kDbase, user = kUser;
    EXPECT_FALSE(list->SetConnect(dbase, user, wrong));
    service->stop();
    try {
        list->GetSecondaryDb();
    } catch (const vb::VbError& e) {
        texts.append(e.description());
    }
    // Both calls must have thrown; otherwise a description would be missing and the search below
    // would pass without having looked at it.
    ASSERT_EQ(texts.size(), 2);
    // The error does carry the database's detail, so the absence of the password is not due to an
    // empty description.
    EXPECT_TRUE(texts[0].contains(QStringLiteral("no_such_column")));
    texts.append(service->errorOutput());
    texts.append(lines(*list).join('\n'));
    for (const QString& text : texts) {
        EXPECT_FALSE(text.contains(kPassword)) << text.toStdString();
        EXPECT_FALSE(text.contains(wrong)) << text.toStdString();
    }
}

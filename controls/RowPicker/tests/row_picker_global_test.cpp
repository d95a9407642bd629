// The global recordset: filled at once or on the background tick, read by
// row and field, and shown in the list through a filter.

#include "row_picker_test_support.h"

#include "vb/vb_values.h"

#include <QTest>
#include <QListWidget>
#include <QTimer>

using namespace veltra;
using namespace veltra::testing;

namespace {

QString field(RowPickerWs& list, qint32 row, qint16 col, QString name = QString()) {
    return list.GetFieldFromGlobalRs(row, col, name);
}

int errorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const vb::VbError& e) {
        return e.number();
    }
    return 0;
}

// Lets the event loop run until the list's background tick has fetched.
// The wait sleeps between looks: a loop that only handles pending events
// can end before the tick is due at all.
void letTheTickRun(RowPickerWs& list) {
    auto* timer = list.findChild<QTimer*>(QStringLiteral("BkrundRun"));
    ASSERT_NE(timer, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([timer] { return !timer->isActive(); }, 10000));
}

} // namespace

TEST(RowPickerGlobal, FieldsAreReadByRowFromOneAndByPositionOrName) {
    auto service = startService();
    auto list = connectedList(service->url());
    list->FillGlobalAdoWteurEteurFromParms("1", "1", "kod_ir", "kod");
    EXPECT_EQ(field(*list, 1, 0), QStringLiteral("01"));
    EXPECT_EQ(field(*list, 3, 1), QStringLiteral("חיפה"));
    EXPECT_EQ(field(*list, 2, 0, "eteur"), QStringLiteral("Tel Aviv")); // the name wins over the position
    EXPECT_EQ(errorOf([&] { field(*list, 9, 2); }), vb::InvalidUseOfNull); // a null field
    EXPECT_EQ(errorOf([&] { field(*list, 11, 0); }), int(Recordset::NoCurrentRecord));
    EXPECT_EQ(errorOf([&] { field(*list, 1, 0, "no_such"); }), int(Recordset::ItemNotFound));
}

TEST(RowPickerGlobal, TheLoginProbeReadsItsDatabaseAndFailsCatchablyWithoutRows) {
    auto service = startService();
    auto list = makeList(service->url());
    QString secondary = list->GetSecondaryDb();
    QString user = kUser, pwd = kPassword;
    list->FillGloblAdoFromSql("SELECT Dbase FROM KOV_1 WHERE USER_NAME = 'demo'", secondary, user, pwd);
    EXPECT_EQ(list->GetFieldFromGlobalRs(QStringLiteral("Dbase"), 0, 1), QStringLiteral("veltra"));
    list->InitGloblRsToNull();
    EXPECT_EQ(errorOf([&] { list->GetFieldFromGlobalRs(QStringLiteral("Dbase"), 0, 1); }), vb::ObjectNotSet);

    // A refused connection leaves the recordset as it was: here, without rows.
    auto refused = makeList(service->url());
    QString wrong = QStringLiteral("wrong");
    refused->FillGloblAdoFromSql("SELECT Dbase FROM KOV_1", secondary, user, wrong);
    EXPECT_EQ(errorOf([&] { refused->GetFieldFromGlobalRs(QStringLiteral("Dbase"), 0, 1); }), vb::InvalidUseOfNull);
    list->FillGloblAdoFromSql("SELECT Dbase FROM KOV_1 WHERE USER_NAME = 'nobody'", secondary, user, pwd);
    EXPECT_EQ(errorOf([&] { field(*list, 1, 0); }), vb::InvalidUseOfNull);
}

TEST(RowPickerGlobal, TwoBackgroundFillsBeforeTheTickFetchOnlyTheSecond) {
    auto service = startService();
    auto list = connectedList(service->url());
    const qsizetype before = service->errorOutput().count(QStringLiteral("query: "));
    list->FillGlobalAdoAtBkroundWteurEteurFromParms("1", "1", "kod_ir", "kod");
    list->FillGlobalAdoAtBkroundWteurEteurFromParms("1", "1", "kod_mahlaka", "kod");
    // Nothing is fetched until the tick.
    EXPECT_EQ(errorOf([&] { field(*list, 1, 0); }), vb::InvalidUseOfNull);
    letTheTickRun(*list);
    EXPECT_EQ(field(*list, 1, 1), QStringLiteral("הנהלת חשבונות"));
    const QString trace = service->errorOutput();
    EXPECT_EQ(trace.count(QStringLiteral("query: ")) - before, 1);
    EXPECT_FALSE(trace.contains(QStringLiteral("kod_ir")));
}

TEST(RowPickerGlobal, ABackgroundFillWithARefusedConnectionStoresNothing) {
    auto service = startService();
    auto list = connectedList(service->url());
    QString dbase = kDbase, user = kUser, wrong = QStringLiteral("wrong");
    list->FillGlobalAdoAtBkroundWteurEteurFromParms("1", "1", "kod_ir", "kod", dbase, user, wrong);
    EXPECT_FALSE(list->findChild<QTimer*>(QStringLiteral("BkrundRun"))->isActive());
    EXPECT_EQ(lines(*list), QStringList{"ERROR CONNECTED TO DATABASE"});
}

TEST(RowPickerGlobal, TheListShowsTheFilteredRowsAndTheFilterStays) {
    auto service = startService();
    auto list = connectedList(service->url());
    list->FillGlobalAdoWteurEteurFromParms("1", "1", "kod_ir", "kod");

    struct Case {
        QString filter;
        bool english;
        QStringList shown;
    };
    const Case cases[] = {
        {"%", false, {"ירושלים", "תל אביב", "חיפה", "באר שבע", "אילת", "נצרת", "טבריה", "עכו", "רחובות", "מודיעין"}},
        {"ת*", false, {"תל אביב"}},
        {"*ה", false, {"חיפה", "טבריה"}},
        {"%ב%", false, {"תל אביב", "באר שבע", "טבריה", "רחובות"}},
        {"TEL aviv", true, {"Tel Aviv"}},
        {"*a", true, {"Haifa", "Beer Sheva"}},
        {"o'k%", true, {"No Data Found ..."}},
        {"zzz", false, {"No Data Found ..."}},
    };
    for (const Case& c : cases) {
        if (c.english)
            list->FillListWEteurFromGlobalAdo(c.filter);
        else
            list->FillListWteurFromGlobalAdo(c.filter);
        EXPECT_EQ(lines(*list), c.shown) << c.filter.toStdString();
    }

    list->FillListWteurFromGlobalAdo("*ה");
    list->listData()->setCurrentRow(1);
    EXPECT_EQ(list->GetSelectedKey(), QStringLiteral("07"));
    // The filter stays on the recordset: its first row is now Haifa.
    EXPECT_EQ(field(*list, 1, 0), QStringLiteral("03"));

    // The whole list: a row whose shown field is null shows an empty line.
    list->FillListWEteurFromGlobalAdo("%");
    ASSERT_EQ(lines(*list).size(), 10);
    EXPECT_EQ(lines(*list)[8], QString());
    list->listData()->setCurrentRow(8);
    EXPECT_EQ(list->GetSelectedKey(), QStringLiteral("09"));
    // Any other pattern leaves the null out.
    list->FillListWEteurFromGlobalAdo("*a*");
    EXPECT_FALSE(lines(*list).contains(QString()));
}

TEST(RowPickerGlobal, ANullShownFieldIsAnEmptyLineAndANullKeyFailsTheFill) {
    auto service = startService();
    auto list = connectedList(service->url());
    // t_nulls: ('  N1  ', NULL, 'first'), (NULL, '  שם  ', '  second  '), ('N3', 'שלישי', NULL)
    list->FillGloblAdoFromSql("SELECT kod, teur, eteur, teur AS again FROM t_nulls");
    EXPECT_EQ(errorOf([&] { list->FillListWEteurFromGlobalAdo("%"); }), vb::InvalidUseOfNull);
    EXPECT_EQ(lines(*list), (QStringList{"first", "  second  "})); // the rows before the fault stay

    list->FillGloblAdoFromSql("SELECT kod, teur, eteur FROM t_nulls WHERE kod IS NOT NULL");
    list->FillListWteurFromGlobalAdo("*");
    EXPECT_EQ(lines(*list), (QStringList{"", "שלישי"}));
    list->FillListWteurFromGlobalAdo("ש*");
    EXPECT_EQ(lines(*list), QStringList{"שלישי"});
}

// The pivot table of a query window, played against the stand-in host: the
// host opens a query window in mode 1, sends its rows, holds the focus on
// its first field and answers CONTINUE; the rows go to pivote.csv in the
// export folder, to its data workbook and to the pivot workbook beside
// them, which the desktop opens. The workbooks are read back with openpyxl.

#include "export_folder_support.h"
#include "host_screen_test_support.h"
#include "query_window_script.h"
#include "workbook_reader.h"

#include "queries_state.h"
#include "station_settings.h"

#include "office/desktop_opener.h"

#include <QDir>
#include <QFile>

namespace veltra {
namespace {

using testing::FieldDef;
using testing::pivotScript;
using testing::sixQueryFields;
using testing::readWorkbook;
using testing::sheetOf;

class PivotTableHostTest : public testing::HostScreenTest {
protected:
    testing::ExportFolder folder;
    QList<QUrl>& opened = folder.opened;
    QString& exports = folder.exports;

    void SetUp() override {
        HostScreenTest::SetUp();
        folder.start(folders.program());
        queriesState().arr_func_sade.clear();
    }

    // Plays the script; in the hold after the rows the query's function
    // fields arrive and the user hides the columns named. The host ends
    // once the client has done what the last CONTINUE asked.
    void play(const QString& script, const QString& window, const QStringList& functions = {},
              const QList<int>& hidden = {}) {
        ASSERT_TRUE(sim.loadAnswers(testing::rowDialogueAnswers()));
        ASSERT_TRUE(connect(script + QStringLiteral("hold\n")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return screenNamed(window) != nullptr; }, 8000)) << sim.report().toStdString();
        kelet* screen = screenNamed(window);
        ASSERT_TRUE(QTest::qWaitFor([&] { return screen->flex->Rows() >= 25; }, 8000));
        // The query's function fields as the host sends them: each code
        // with its characters the other way.
        for (int n = 0; n < functions.size(); ++n)
            screen->update_func_sade(int16_t(n + 1), vb::StrReverse(functions[n]));
        for (int col : hidden)
            screen->flex->setColHidden(col, true);
        sim.proceed();
        EXPECT_TRUE(proceedWhenIdleToTheEnd()) << sim.report().toStdString();
    }
    QStringList exported() const {
        return QDir(exports).entryList(QDir::Files, QDir::Name);
    }
};

TEST_F(PivotTableHostTest, EachFieldIsPlacedByItsCode) {
    play(pivotScript(QStringLiteral("SH_BALANCES"), QStringLiteral("1"), sixQueryFields({"", "", "", "", "", ""}),
                     QStringLiteral("fld_1"), 2),
         QStringLiteral("SH_BALANCES"),
         {QStringLiteral("»R"), QStringLiteral("עמוד"), QStringLiteral("שורה ללא"), QStringLiteral("»S"),
          QStringLiteral("ממוצע"), QStringLiteral("»N")});

    // Both runs keep their files; the second pivot workbook is beside the
    // second data file.
    EXPECT_EQ(exported(), (QStringList{QStringLiteral("pivote.csv"), QStringLiteral("pivote.xlsx"),
                                       QStringLiteral("pivote_1.csv"), QStringLiteral("pivote_1.xlsx"),
                                       QStringLiteral("pivote_1_p.xlsx"), QStringLiteral("pivote_p.xlsx")}));
    EXPECT_EQ(opened, (QList<QUrl>{QUrl::fromLocalFile(exports + QStringLiteral("pivote_p.xlsx")),
                                   QUrl::fromLocalFile(exports + QStringLiteral("pivote_1_p.xlsx"))}));

    QString error;
    const QJsonObject book = readWorkbook(exports + QStringLiteral("pivote_1_p.xlsx"), &error);
    ASSERT_FALSE(book.isEmpty()) << error.toStdString();
    const QJsonArray sheets = book.value(QStringLiteral("sheets")).toArray();
    ASSERT_EQ(sheets.size(), 2);
    EXPECT_EQ(sheets[0].toObject().value(QStringLiteral("name")).toString(), QStringLiteral("DATA"));
    const QJsonObject data = sheets[0].toObject();
    EXPECT_EQ(testing::cellOf(data, QStringLiteral("D25")).value(QStringLiteral("value")).toDouble(), 123);
    const QJsonObject table = sheets[1].toObject();
    EXPECT_EQ(book.value(QStringLiteral("active")).toString(), table.value(QStringLiteral("name")).toString());
    // Two row fields and one page field: the panes are frozen at D3.
    EXPECT_EQ(table.value(QStringLiteral("freeze")).toString(), QStringLiteral("D3"));
    EXPECT_GE(table.value(QStringLiteral("widths")).toObject().value(QStringLiteral("A")).toDouble(), 8);

    const QJsonArray pivots = table.value(QStringLiteral("pivots")).toArray();
    ASSERT_EQ(pivots.size(), 1);
    const QJsonObject pivot = pivots[0].toObject();
    EXPECT_EQ(pivot.value(QStringLiteral("name")).toString(), QStringLiteral("PivotTable_1"));
    EXPECT_TRUE(pivot.value(QStringLiteral("location")).toString().startsWith(QStringLiteral("A3:")))
        << pivot.value(QStringLiteral("location")).toString().toStdString();
    EXPECT_EQ(pivot.value(QStringLiteral("sheet")).toString(), QStringLiteral("DATA"));
    EXPECT_EQ(pivot.value(QStringLiteral("source")).toString(), QStringLiteral("A1:F25"));
    EXPECT_TRUE(pivot.value(QStringLiteral("refresh")).toBool());
    EXPECT_EQ(pivot.value(QStringLiteral("records")).toInt(), 24);
    EXPECT_EQ(pivot.value(QStringLiteral("rows")).toArray(), (QJsonArray{0, 2}));
    EXPECT_EQ(pivot.value(QStringLiteral("pages")).toArray(), (QJsonArray{1}));
    EXPECT_EQ(pivot.value(QStringLiteral("data")).toArray(),
              (QJsonArray{QJsonObject{{"fld", 3}, {"subtotal", "sum"}}, QJsonObject{{"fld", 4}, {"subtotal", "average"}},
                          QJsonObject{{"fld", 5}, {"subtotal", "count"}}}));
    const QJsonArray fields = pivot.value(QStringLiteral("fields")).toArray();
    ASSERT_EQ(fields.size(), 6);
    EXPECT_EQ(fields[0].toObject(), (QJsonObject{{"axis", "axisRow"}, {"data", false}, {"subtotal", true}}));
    EXPECT_EQ(fields[1].toObject(), (QJsonObject{{"axis", "axisPage"}, {"data", false}, {"subtotal", true}}));
    EXPECT_EQ(fields[2].toObject(), (QJsonObject{{"axis", "axisRow"}, {"data", false}, {"subtotal", false}}));
    EXPECT_EQ(fields[3].toObject(), (QJsonObject{{"axis", ""}, {"data", true}, {"subtotal", true}}));
}

TEST_F(PivotTableHostTest, BlankAndUnknownCodesAndHiddenFieldsStayOutOfTheLayout) {
    // The second field, a row field, is hidden by the user; the third has a
    // code the table does not know; the first and the last two none.
    play(pivotScript(QStringLiteral("SH_BALANCES"), QStringLiteral("1"), sixQueryFields({"", "", "", "", "", ""}),
                     QStringLiteral("fld_1"), 1),
         QStringLiteral("SH_BALANCES"),
         {QString(), QStringLiteral("»R"), QStringLiteral("zzz"), QStringLiteral("עמודה"), QStringLiteral("»S")}, {2});
    const QJsonObject book = readWorkbook(exports + QStringLiteral("pivote_p.xlsx"));
    const QJsonObject table = book.value(QStringLiteral("sheets")).toArray().at(1).toObject();
    const QJsonObject pivot = table.value(QStringLiteral("pivots")).toArray().at(0).toObject();
    EXPECT_EQ(pivot.value(QStringLiteral("source")).toString(), QStringLiteral("A1:E25"));
    // The fields by the captions the grid shows (the host's Latin captions
    // in visual order), the hidden one left out.
    EXPECT_EQ(pivot.value(QStringLiteral("cacheFields")).toVariant().toStringList(),
              (QStringList{"noiger", "dnik", "tnuoma", "ecirp", "stinu"}));
    EXPECT_EQ(pivot.value(QStringLiteral("rows")).toArray(), QJsonArray{});
    EXPECT_EQ(pivot.value(QStringLiteral("cols")).toArray(), QJsonArray{2});
    EXPECT_EQ(pivot.value(QStringLiteral("data")).toArray(), (QJsonArray{QJsonObject{{"fld", 3}, {"subtotal", "sum"}}}));
    const QJsonArray fields = pivot.value(QStringLiteral("fields")).toArray();
    ASSERT_EQ(fields.size(), 5);
    for (int f : {0, 1, 4})
        EXPECT_EQ(fields[f].toObject(), (QJsonObject{{"axis", ""}, {"data", false}, {"subtotal", true}})) << f;
    // One column field, no row field.
    EXPECT_EQ(table.value(QStringLiteral("freeze")).toString(), QStringLiteral("B3"));
}

// A window that is no query window, or the focus held elsewhere: nothing is
// written and nothing opened.
TEST_F(PivotTableHostTest, AWindowThatIsNoQueryWindowMakesNoTable) {
    play(pivotScript(QStringLiteral("W_ORDERS"), QStringLiteral("1"),
                     sixQueryFields({"", "", "", "", "", ""}), QStringLiteral("fld_1"), 1),
         QStringLiteral("W_ORDERS"), {QStringLiteral("»R"), QString(), QString(), QStringLiteral("»S")});
    EXPECT_EQ(exported(), QStringList{});
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(PivotTableHostTest, TheFocusOnAnotherFieldMakesNoTable) {
    play(pivotScript(QStringLiteral("SH_BALANCES"), QStringLiteral("1"),
                     sixQueryFields({"", "", "", "", "", ""}), QStringLiteral("fld_2"), 1),
         QStringLiteral("SH_BALANCES"), {QStringLiteral("»R"), QString(), QString(), QStringLiteral("»S")});
    EXPECT_EQ(exported(), QStringList{});
    EXPECT_TRUE(opened.isEmpty());
}

} // namespace
} // namespace veltra

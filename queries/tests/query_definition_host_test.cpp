// Stored query definitions between the designer and the stand-in host: the
// host's records loaded into the open designer (or, with it closed, into
// the totals window), the designer's save sequence checked record by record
// by the host, and the fixture definition carried round unchanged.

#include "designer_host_support.h"
#include "fault_window_closer.h"

#include "frm_total_sh.h"
#include "mdl_sheilta.h"
#include "queries_state.h"
#include "shell_state.h"
#include "shell/FormulaEditor.h"

#include "host_codec.h"

#include <QFile>

namespace veltra {
namespace {

QString scriptField(const QString& text) {
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('|'), QStringLiteral("\\|"));
    return escaped;
}

// The host sends one query record.
QString hostSends(const QString& obj, const QString& data) {
    QString d = data;
    while (d.endsWith(QLatin1Char(' ')))
        d.chop(1);
    return QStringLiteral("record SHEILTA|%1||%2\n").arg(obj, scriptField(d));
}

// The packet sent: every record is acknowledged as it arrives.
QString sendAcknowledged(const QString& records) {
    return records + QStringLiteral("send\n") +
           QStringLiteral("ack\n").repeated(records.count(QLatin1String("record ")));
}

// A fixed-column record built from texts at 1-based columns.
QString columns(int width, std::initializer_list<std::pair<int, QString>> parts) {
    testing::FixedLine line(width);
    for (const auto& [at, text] : parts)
        line.at(at, text);
    return line.text();
}

class QueryDefinitionHost : public testing::DesignerHostTest {
protected:
    void SetUp() override {
        DesignerHostTest::SetUp();
        session->hevra = QStringLiteral("0");
        session->conc = QStringLiteral("0");
    }

    // The designer window opened over the session, shown without a modal
    // loop so the test can work it.
    qry::FormulaEditor* openDesigner(bool catalogueAsked = false) {
        if (catalogueAsked)
            queriesState().g_sheilta_idx_2 = -1;
        auto* window = new frm_formula_editor(main.get());
        window->show();
        return window->FormulaEditor1();
    }

    // The client asks for the first query list: the script's cue that the
    // test has looked and the host may send its next packet.
    static QString cue() { return QStringLiteral("expect SHEILTA|ACCEPT||0|||1|ORDERS\n"); }
    static void giveCue() { send_accept_sheilta(sessionState().curr_knisa, QStringLiteral("0")); }
};

// The host's READ_SADE record: its column number and the fields a case
// sets, in the host's columns.
QString hostSade(const QString& number, const QString& width, const QString& type, const QString& teur = QString(),
                 const QString& func = QString(), const QString& fore = QString(), const QString& cell = QString()) {
    return columns(469, {{1, teur}, {51, width}, {55, type}, {90, QStringLiteral("orders")},
                         {100, QStringLiteral("amount")}, {120, func}, {133, number}, {149, fore}, {169, cell},
                         {189, QStringLiteral("כ")}, {190, QStringLiteral("ל")}});
}

// The host's READ_KLALI record of a kind, with a font name and colours.
QString hostKlali(const QString& kind, const QString& font, const QString& back, const QString& hidden,
                  const QString& ranges) {
    return columns(216, {{1, QStringLiteral("כ")}, {2, QStringLiteral("כ")}, {3, QStringLiteral("255")},
                         {33, QStringLiteral("2")}, {51, font}, {75, back}, {95, kind}, {115, hidden},
                         {116, ranges}});
}

TEST_F(QueryDefinitionHost, TheHostsRecordsFillTheOpenDesigner) {
    // A description as the host sends it, its function marker at columns
    // 49-50.
    const QString teur = QStringLiteral("סכום כולל").leftJustified(48) + QStringLiteral("»S");
    QString script = QStringLiteral("timeout 8000\n"
                                    "expect SHEILTA|ACCEPT||1|||1|ORDERS\n");
    QString packet;
    packet += hostSends(QStringLiteral("READ"), QStringLiteral("SELECT a"));
    packet += hostSends(QStringLiteral("READ"), QStringLiteral("FROM b"));
    packet += hostSends(QStringLiteral("READ_SADE"), hostSade("1", "12", "7", teur, "PIVOT_F"));
    packet += hostSends(QStringLiteral("READ_SADE"), hostSade("2", "8", "9"));
    // A column number that is none: nothing of it is applied, the next
    // record is.
    packet += hostSends(QStringLiteral("READ_SADE"), hostSade("x", "8", "5"));
    packet += hostSends(QStringLiteral("READ_SADE"), hostSade("3", "10", "5", QString(), QString(), "255", "65535"));
    // A complete parameter row: the designer checks the rows once they
    // are pushed.
    packet += hostSends(QStringLiteral("READ_PARM"),
                        columns(747, {{1, QStringLiteral("מתאריך")}, {21, QStringLiteral("7")},
                                      {537, QStringLiteral("10")}, {742, QStringLiteral("3")}, {746, QStringLiteral("2")},
                                      {747, QStringLiteral("4")}}));
    packet += hostSends(QStringLiteral("READ_WHERE"),
                        columns(441, {{1, QStringLiteral("orders")}, {11, QStringLiteral("amount")},
                                      {31, QStringLiteral("5")}, {36, QStringLiteral("  > 100")},
                                      {436, QStringLiteral("A")}, {438, QStringLiteral("1")}}));
    packet += hostSends(QStringLiteral("READ_MIYUN"),
                        columns(46, {{1, QStringLiteral("orders")}, {11, QStringLiteral("ord_no")},
                                     {31, QStringLiteral("דרוי רדס")}, {41, QStringLiteral("A")},
                                     {43, QStringLiteral("2")}}));
    // Options of a pivot table or a regular query are not applied.
    packet += hostSends(QStringLiteral("READ_KLALI"), hostKlali(QStringLiteral("ציר"), "Arial", "", "כ", ""));
    packet += hostSends(QStringLiteral("READ_KLALI"), hostKlali(QStringLiteral("רגילה"), "Arial", "", "כ", ""));
    script += sendAcknowledged(packet) + cue();
    packet.clear();
    packet += hostSends(QStringLiteral("READ_KLALI"),
                        hostKlali(QStringLiteral("מחולל דוחות"), "Arial", "", QStringLiteral("כ"), ""));
    script += sendAcknowledged(packet) + cue();
    packet.clear();
    packet += hostSends(QStringLiteral("READ_KLALI"),
                        hostKlali(QStringLiteral("Web - RV"), "Tahoma", "123", QStringLiteral("ל"), "ל"));
    script += sendAcknowledged(packet) + QStringLiteral("hold\n") + testing::nothingMoreThenAnAcknowledgedMessage();
    ASSERT_TRUE(connect(script));
    // Opened before the trial catalogue was asked for, the designer asks.
    testing::FaultWindowCloser faults;
    qry::FormulaEditor* editor = openDesigner();
    QString empty;
    editor->setText(empty);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->Get_flex_sort_text(1, 2).isEmpty(); }, 8000))
        << sim.report().toStdString();
    // The fault window that reported the column number that is none.
    EXPECT_EQ(faults.seen.size(), 1);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).text.toStdString();
    EXPECT_TRUE(reported(QStringLiteral("sh_add_fields_sadot"))) << errorRecords().join('\n').toStdString();

    EXPECT_EQ(editor->Text(), QStringLiteral("SELECT a\r\nFROM b\r\n"));
    struct Cell {
        int row, col;
        QString text;
    };
    const Cell sadot[] = {
        {1, 1, QStringLiteral("סכום כולל").leftJustified(50)}, // the marker blanked
        {6, 1, QStringLiteral("PIVOT_F")},                     // the function code passed on
        {2, 1, QStringLiteral("ךיראת")},
        {18, 1, QStringLiteral("0")},
        {12, 1, QStringLiteral("16777215")},
        {19, 1, QStringLiteral("-1")},
        {20, 1, QStringLiteral("0")},
        {8, 1, QStringLiteral("  ")},
        {2, 2, QString()},
        {2, 3, QStringLiteral("רפסמ")},
        {18, 3, QStringLiteral("255")},
        {12, 3, QStringLiteral("65535")},
    };
    for (const Cell& c : sadot)
        EXPECT_EQ(editor->Get_flex_sadot_text(c.row, c.col), c.text) << "row " << c.row << " col " << c.col;
    EXPECT_EQ(editor->Get_flex_sadot_col_width(1), 1360);
    EXPECT_EQ(editor->Get_flex_sadot_col_width(3), 1160);
    // Parameter row 3: the row place from column 747, the column place
    // from 746; a blank lookup letter is the no letter.
    EXPECT_EQ(editor->Get_flex_parms_text(3, 1), QStringLiteral("מתאריך"));
    EXPECT_EQ(editor->Get_flex_parms_text(3, 2), QStringLiteral("7"));
    EXPECT_EQ(editor->Get_flex_parms_text(3, 7), QStringLiteral("ל"));
    EXPECT_EQ(editor->Get_flex_parms_text(3, 12), QStringLiteral("4"));
    EXPECT_EQ(editor->Get_flex_parms_text(3, 13), QStringLiteral("2"));
    EXPECT_EQ(editor->Get_flex_criteria_text(4, 1), QStringLiteral("  > 100")) << "leading blanks kept";
    EXPECT_EQ(editor->Get_flex_criteria_text(3, 1), QStringLiteral("5"));
    EXPECT_EQ(editor->Get_flex_sort_text(3, 2), QStringLiteral("דרוי רדס"));
    // Neither the pivot table's nor the regular query's options.
    EXPECT_EQ(shellState().g_win_mode, QString());
    EXPECT_NE(editor->OPE_w_font_name().trimmed(), QStringLiteral("Arial"));

    giveCue();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shellState().g_win_mode == QLatin1String("2"); }, 8000))
        << sim.report().toStdString();
    EXPECT_EQ(editor->OPE_w_total_sum_back_color(), QStringLiteral("16777215"));
    EXPECT_EQ(editor->OPE_w_total_sum_fore_color(), QStringLiteral("255"));
    EXPECT_EQ(editor->OPE_sw_Hide_sh(), QStringLiteral("1"));
    EXPECT_EQ(editor->OPE_sw_ChkParms(), QStringLiteral("1"));
    EXPECT_EQ(editor->OPE_w_font_name().trimmed(), QStringLiteral("Arial"));

    giveCue();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shellState().g_win_mode == QLatin1String("4"); }, 8000))
        << sim.report().toStdString();
    EXPECT_EQ(editor->OPE_w_total_sum_back_color(), QStringLiteral("123"));
    EXPECT_EQ(editor->OPE_sw_Hide_sh(), QStringLiteral("0"));
    EXPECT_EQ(editor->OPE_sw_ChkParms(), QStringLiteral("0"));
    sim.proceed();
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
}

TEST_F(QueryDefinitionHost, ARecordForACellNoGridHoldsIsRefusedOnceWithOneBox) {
    QString script = QStringLiteral("timeout 8000\n"
                                    "expect SHEILTA|ACCEPT||1|||1|ORDERS\n");
    QString packet;
    packet += hostSends(QStringLiteral("READ_SADE"), hostSade("9999", "8", "5"));
    packet += hostSends(QStringLiteral("READ_WHERE"), columns(441, {{1, QStringLiteral("orders")}, {438, "9999"}}));
    packet += hostSends(QStringLiteral("READ_MIYUN"), columns(46, {{1, QStringLiteral("orders")}, {43, "0"}}));
    packet += hostSends(QStringLiteral("READ_PARM"),
                        columns(747, {{1, QStringLiteral("x")}, {742, QStringLiteral("9999")}}));
    // The record after them is applied.
    packet += hostSends(QStringLiteral("READ_MIYUN"),
                        columns(46, {{1, QStringLiteral("orders")}, {11, QStringLiteral("ord_no")}, {43, "2"}}));
    script += sendAcknowledged(packet);
    ASSERT_TRUE(connect(script));
    qry::FormulaEditor* editor = openDesigner();
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->Get_flex_sort_text(2, 2) == QLatin1String("ord_no"); }, 8000))
        << sim.report().toStdString();
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
    const char* refused[] = {"sh_add_fields_sadot", "sh_add_criteria_sadot", "sh_add_sort_sadot", "sh_add_parms_sadot"};
    QStringList shown;
    for (const msgbox::Request& box : boxes)
        shown << box.text;
    ASSERT_EQ(size_t(boxes.size()), std::size(refused)) << shown.join("\n---\n").toStdString();
    const QStringList log = errorRecords();
    for (size_t i = 0; i < std::size(refused); ++i) {
        SCOPED_TRACE(refused[i]);
        EXPECT_TRUE(boxes[qsizetype(i)].text.contains(QLatin1String(refused[i]))) << boxes[qsizetype(i)].text.toStdString();
        EXPECT_EQ(log.filter(QLatin1String(refused[i])).size(), 1) << log.join('\n').toStdString();
    }
    EXPECT_EQ(editor->Get_flex_sort_text(1, 1), QString()) << "nothing of a refused record";
}

TEST_F(QueryDefinitionHost, WithTheDesignerClosedColumnsAndParametersGoToTheTotalsWindow) {
    QString script = QStringLiteral("timeout 8000\n") + cue();
    QString packet;
    packet += hostSends(QStringLiteral("READ"), QStringLiteral("SELECT a"));
    packet += hostSends(QStringLiteral("READ_WHERE"), columns(441, {{1, QStringLiteral("orders")}, {438, "1"}}));
    packet += hostSends(QStringLiteral("READ_SADE"), hostSade("1", "12", "5", QString(), QStringLiteral("F1")));
    packet += hostSends(QStringLiteral("READ_PARM"),
                        columns(747, {{1, QStringLiteral("מתאריך")}, {742, QStringLiteral("1")},
                                      {746, QStringLiteral("2")}, {747, QStringLiteral("4")}}));
    packet += hostSends(QStringLiteral("READ_KLALI"),
                        hostKlali(QStringLiteral("מחולל דוחות"), "Arial", "", QStringLiteral("כ"), ""));
    script += sendAcknowledged(packet) + QStringLiteral("hold\n") + testing::nothingMoreThenAnAcknowledgedMessage();
    ASSERT_TRUE(connect(script));
    frm_total_sh::instance().redim_arr_parm_sh_operation(QStringLiteral("0"), QString(), 0, 0);
    giveCue();
    ASSERT_TRUE(QTest::qWaitFor([] { return shellState().g_win_mode == QLatin1String("2"); }, 8000))
        << sim.report().toStdString();
    sim.proceed();
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();

    EXPECT_EQ(frm_formula_editor::loaded(), nullptr) << "no hidden designer is loaded";
    frm_total_sh& totals = frm_total_sh::instance();
    ASSERT_EQ(totals.arr_sade_operation.size(), 1u);
    EXPECT_EQ(totals.arr_sade_operation[0].type_code, QStringLiteral("5"));
    EXPECT_EQ(totals.arr_sade_operation[0].font_color, QStringLiteral("0"));
    EXPECT_EQ(totals.arr_sade_operation[0].cell_color, QStringLiteral("16777215"));
    EXPECT_EQ(totals.arr_sade_operation[0].bold, QStringLiteral("-1"));
    ASSERT_GE(totals.num_parm_sh_operation, 1);
    // The name in reading order, kept by the totals window for display.
    EXPECT_EQ(totals.arr_parm_sh_operation[1].name, QStringLiteral("ךיראתמ"));
    EXPECT_EQ(totals.arr_parm_sh_operation[1].row, 4);
    EXPECT_EQ(totals.arr_parm_sh_operation[1].col, 2);
    EXPECT_EQ(totals.w_total_sum_back_color, QStringLiteral("16777215"));
    EXPECT_EQ(totals.w_total_sum_fore_color, QStringLiteral("255"));
    EXPECT_EQ(totals.line_space, QStringLiteral("2 "));
    // The statement line, the criteria and the function field had no
    // target: each is written down, none is an error box.
    const QString log = errorRecords().join(QLatin1Char('\n'));
    EXPECT_TRUE(log.contains(QStringLiteral("READ without the designer open"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("READ_WHERE without the designer open"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("no input screen for the function field"))) << log.toStdString();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).text.toStdString();
}

TEST_F(QueryDefinitionHost, TheFixtureDefinitionLoadedAndSavedUnchangedComesBackAsTheHostKeepsIt) {
    QFile file(testing::sourceDir() + QStringLiteral("/tools/host_sim/scripts/query_definition.script"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ASSERT_TRUE(connect(QString::fromUtf8(file.readAll())));
    qry::FormulaEditor* editor = openDesigner(true);
    QString number = QStringLiteral("120"), name = QStringLiteral("sales"), owner = QStringLiteral("dana");
    editor->setUser_name(owner);
    editor->setNum_sheilta(number);
    editor->setName_sheilta(name);
    int place = 0;
    emit editor->AfterNumSheilta(place);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->Get_flex_parms_text(1, 1).isEmpty(); }, 8000))
        << sim.report().toStdString();
    // Hebrew descriptions as the host keeps them (only Latin runs turn).
    EXPECT_EQ(editor->Get_flex_sadot_text(1, 1), QStringLiteral("םוכס").leftJustified(50));
    EXPECT_EQ(editor->Get_flex_sadot_col_width(1), 1360);
    EXPECT_EQ(editor->Get_flex_parms_text(1, 1), QStringLiteral("םוכס ןמ"));
    // A column of each type, its type word as the grid shows it.
    const char* const words[] = {"רפסמ", "תירבע", "תילגנא", "ךיראת", "Z2U תילגנא"};
    for (int c = 1; c <= 5; ++c)
        EXPECT_EQ(editor->Get_flex_sadot_text(2, c), QString::fromUtf8(words[c - 1])) << "column " << c;
    QVariant mode;
    emit editor->SaveEditor(mode);
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).text.toStdString();
}

} // namespace
} // namespace veltra

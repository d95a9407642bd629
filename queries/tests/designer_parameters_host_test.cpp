// The designer's run-time parameters against the stand-in host: a date field
// picked on the parameters tab becomes a from/to pair with its range
// criterion and its two leaves under the parameters folder, and the save
// goes out only when every parameter row is complete.

#include "designer_host_support.h"

#include "foundation_state.h"
#include "shell/FormulaEditor.h"

#include "host_codec.h"
#include "grid/flex_grid.h"
#include "z2u_func/c_general.h"

#include <QAction>
#include <QPushButton>
#include <QTabWidget>
#include <cmath>

namespace veltra {
namespace {

class DesignerParametersHost : public testing::DesignerHostTest {
protected:
    qry::FormulaEditor* editor = nullptr;

    void SetUp() override {
        DesignerHostTest::SetUp();
        queriesOfCompanyZero();
        // The general dictionary with a date field; no screen is open, so the
        // client's screen file is empty.
        const auto line = [](const char* field, const char* fieldTitle, const char* type) {
            return QString::fromUtf8("תוריכמ").leftJustified(20) + QStringLiteral("orders").leftJustified(20) +
                   QString::fromUtf8("תונמזה").leftJustified(20) + QString::fromLatin1(field).leftJustified(20) +
                   QString::fromUtf8(fieldTitle).leftJustified(18) + QString::fromLatin1(type).leftJustified(5);
        };
        QByteArray bytes;
        for (const QString& l : {line("ord_no", "הנמזה 'סמ", "1"), line("ord_date", "הנמזה ךיראת", "7")})
            bytes += codepage::encode(l) + "\r\n";
        testing::writeFileBytes(sessionState().path_dic_file, bytes);
        testing::writeFileBytes(general().get_windows_temporary_path(QStringLiteral("screen.z2u")), QByteArray());
    }
    int dictionaryRow(const QString& key) const {
        for (int r = 0; r < editor->flex_db->Rows(); ++r)
            if (editor->flex_db->TextMatrix(r, 2) == key)
                return r;
        return -1;
    }
};

TEST_F(DesignerParametersHost, ADateFieldPickedAsParametersIsARangeAndTheSaveWaitsForCompleteRows) {
    QString script = QStringLiteral("timeout 8000\nexpect SHEILTA|ADD||*|טווח||120|BOF\n"
                                    "expect SHEILTA|ADD||SELECT orders.ord_no FROM orders|טווח||120|SQL\n");
    for (const char* role : {"SADE", "WHERE", "PARM", "PARM"})
        script += QStringLiteral("expect SHEILTA|ADD||*|טווח||120|%1\n").arg(QLatin1String(role));
    script += QStringLiteral("expect SHEILTA|ADD|||טווח||120|EOF\n") + testing::nothingMoreThenAnAcknowledgedMessage();
    ASSERT_TRUE(connect(script));
    editor = openDesignerWindow();

    // The pick on the parameters tab.
    editor->SSTab1->setCurrentIndex(3);
    const int row = dictionaryRow(QStringLiteral("orders.ord_date,"));
    ASSERT_GE(row, 0);
    editor->flex_db->setRow(row);
    emit editor->flex_db->DblClick();
    grid::FlexGrid& parms = *editor->flex_parms;
    const QString from = QStringLiteral("מתאריך הזמנה"), to = QStringLiteral("עד תאריך הזמנה");
    EXPECT_EQ(parms.TextMatrix(1, 1), from);
    EXPECT_EQ(parms.TextMatrix(2, 1), to);
    EXPECT_EQ(editor->Get_flex_parms_text(1, 2), QStringLiteral("7"));
    EXPECT_EQ(parms.TextMatrix(2, 6), QStringLiteral("COPY_LAST"));
    grid::FlexGrid& criteria = *editor->flex_criteria;
    EXPECT_EQ(criteria.TextMatrix(1, 1), QStringLiteral("orders"));
    EXPECT_EQ(criteria.TextMatrix(2, 1), QStringLiteral("ord_date"));
    const QString range = criteria.TextMatrix(4, 1);
    EXPECT_TRUE(range.startsWith(QStringLiteral("BETWEEN "))) << range.toStdString();
    EXPECT_EQ(range.count(QStringLiteral("?PARM.")), 2) << range.toStdString();

    // The button publishes the pair under the parameters folder.
    QTest::mouseClick(editor->cmd_add_parms, Qt::LeftButton);
    grid::FlexGrid& screen = *editor->flex_screen;
    const int base = editor->state().screen_base_rows;
    ASSERT_EQ(screen.Rows(), base + 2);
    EXPECT_EQ(screen.TextMatrix(base - 1, 0), QStringLiteral("פרמטרים"));
    EXPECT_EQ(screen.TextMatrix(base, 2), QStringLiteral("?PARM.") + from + QLatin1Char('?'));
    EXPECT_EQ(screen.TextMatrix(base + 1, 2), QStringLiteral("?PARM.") + to + QLatin1Char('?'));
    EXPECT_EQ(screen.RowOutlineLevel(base + 1), screen.RowOutlineLevel(base - 1) + 1);

    // A named query with an output column; row 2 without its type.
    QString number = QStringLiteral("120"), name = QStringLiteral("טווח"), owner = QStringLiteral("dana");
    editor->setNum_sheilta(number);
    editor->setName_sheilta(name);
    editor->setUser_name(owner);
    // The save wants a statement that begins with SELECT.
    QString statement = QStringLiteral("SELECT orders.ord_no FROM orders");
    editor->setText(statement);
    editor->Set_flex_sadot_text(QStringLiteral("הזמנה"), 1, 1);
    // The number type as the grid shows its word, in visual order.
    editor->Set_flex_sadot_text(QStringLiteral("רפסמ"), 2, 1);
    editor->Set_flex_sadot_text(QStringLiteral("0.00"), 3, 1);
    editor->Set_flex_sadot_text(QStringLiteral("orders"), 4, 1);
    editor->Set_flex_sadot_text(QStringLiteral("ord_no"), 5, 1);
    editor->Set_flex_sadot_text(QStringLiteral("כ"), 7, 1);
    editor->Set_flex_sadot_text(QStringLiteral("2"), 14, 1);
    editor->Set_flex_sadot_text(QStringLiteral("כ"), 16, 1);
    editor->Set_flex_sadot_text(QStringLiteral("255"), 18, 1);
    editor->Set_flex_sadot_text(QStringLiteral("-1"), 19, 1);
    // The criteria column's second and fourth lines and its alias.
    editor->Set_flex_criteria_text(QStringLiteral("OR orders.ord_date IS NULL"), 5, 1);
    editor->Set_flex_criteria_text(QStringLiteral("OR orders.ord_date > '31/12/2030'"), 7, 1);
    editor->Set_flex_criteria_text(QStringLiteral("a1"), 8, 1);
    editor->Set_flex_parms_text(QString(), 2, 2);
    int saved = 0;
    QObject::connect(editor, &qry::FormulaEditor::SaveEditor, editor, [&](QVariant&) { ++saved; });
    boxes.clear();
    editor->toolButton(QStringLiteral("t_save"))->trigger();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("חובה להזין ערך ל- סוג"));
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(parms.Row(), 2);
    EXPECT_EQ(parms.Col(), 2);

    editor->Set_flex_parms_text(QStringLiteral("7"), 2, 2);
    boxes.clear();
    editor->toolButton(QStringLiteral("t_save"))->trigger();
    EXPECT_EQ(saved, 1);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).text.toStdString();
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
    // The host got the complete save's seven records and nothing before
    // them (the refused save sent none), then the acknowledgement of its
    // message.
    ASSERT_EQ(sim.received().size(), 8);
    // The output column, the criteria column and the two parameter rows,
    // each field at its column of the record's layout.
    using testing::recordAtColumns;
    const QString width = QString::number(qint64(std::nearbyint((editor->Get_flex_sadot_col_width(1) - 160) / 100.0)));
    const QString records[] = {
        // SADE: description, width, type code, format, table, field,
        // displayed, font colour, the bold, underline and italic letters,
        // spacing lines, show zero sums.
        recordAtColumns({{1, QStringLiteral("הזמנה")}, {51, width}, {55, QStringLiteral("5")}, {60, QStringLiteral("0.00")},
                         {90, QStringLiteral("orders")}, {100, QStringLiteral("ord_no")}, {130, QStringLiteral("כ")},
                         {145, QStringLiteral("255")}, {185, QStringLiteral("כלל")}, {208, QStringLiteral("2")},
                         {210, QStringLiteral("כ")}}),
        // WHERE: table, field, type code, the criteria lines, the alias.
        recordAtColumns({{1, QStringLiteral("orders")}, {11, QStringLiteral("ord_date")}, {31, QStringLiteral("7")},
                         {36, range}, {136, QStringLiteral("OR orders.ord_date IS NULL")},
                         {336, QStringLiteral("OR orders.ord_date > '31/12/2030'")}, {436, QStringLiteral("a1")}}),
        // PARM: description, type code, format, length, row flag, default
        // value, lookup letter.
        recordAtColumns({{1, from}, {21, QStringLiteral("7")}, {26, QStringLiteral("DD/MM/YYYY")},
                         {537, QStringLiteral("10")}, {543, QStringLiteral("01/01/2000")}, {593, QStringLiteral("ל")}}),
        recordAtColumns({{1, to}, {21, QStringLiteral("7")}, {26, QStringLiteral("DD/MM/YYYY")}, {537, QStringLiteral("10")},
                         {541, QStringLiteral("1")}, {543, QStringLiteral("COPY_LAST")}, {593, QStringLiteral("ל")}}),
    };
    for (int n = 0; n < 4; ++n)
        EXPECT_EQ(testing::receivedData(sim.received()[n + 2]), records[n]) << "record " << n + 2;
}

} // namespace
} // namespace veltra

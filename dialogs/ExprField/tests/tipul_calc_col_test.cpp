// The calculated column as the client drives it through the object factory:
// the figures over a column of the caller's grid up to the current row, the
// description line, blanks and texts that are not numbers, the mirrored
// column mapping, the window's buttons, and a grid past 32,767 rows.

#include "frm_calc_column.h"
#include "mdl_calc_col.h"
#include "tipul_calc_col.h"

#include "grid/flex_grid.h"
#include "message_box/message_box.h"
#include "object_factory/object_factory.h"
#include "testing/interface_language.h"
#include "testing/test_support.h"
#include "testing/text_room.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace veltra::expr_field {
namespace {

// Drives the library through the factory object, by property and method name, against a real grid.
// Message boxes are recorded in boxes instead of being shown, so a test can check both that a
// failure was reported and that nothing else was.
class CalcColumnTest : public ::testing::Test {
protected:
    grid::FlexGrid flex;
    std::unique_ptr<QObject> calc;
    QStringList boxes;

    void SetUp() override {
        // Installed before the object is created, so boxes from any later step are caught. Each is
        // kept as title, bar, text, the form boxShownFor searches, and answered with Ok.
        msgbox::setAnswerer([this](const msgbox::Request& r) {
            boxes << r.title + QStringLiteral("|") + r.text;
            return int(msgbox::Ok);
        });
        register_ExprField();
        calc.reset(ObjectFactory::create(QStringLiteral("ExprField.tipul_calc_col")));
        ASSERT_NE(calc, nullptr);
    }
    void TearDown() override {
        calc.reset();
        // The form belongs to the module, not to the fixture. Left loaded, it would carry its
        // filled lists into the next test; deleting null is harmless when none is loaded.
        delete mdl_calc_col::form().loaded();
        // The answerer captures this fixture, so it must go before the fixture does.
        msgbox::setAnswerer({});
        veltra::testing::stopWatchingModalDialogs();
    }

    // A grid of record number, fields and row key, the given texts in the
    // field columns (row by row), with its caption row.
    void grid(int fields, const QList<QStringList>& rows) {
        // One row more than the records for the captions, and two columns more than the fields:
        // five fields and one record make 2 rows by 7 columns, with field 1 in column 1.
        flex.setRows(int(rows.size()) + 1);
        flex.setCols(fields + 2);
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c)
                flex.setTextMatrix(r + 1, c + 1, rows[r][c]);
    }
    // The caller's set-up, as the input screen makes it.
    void setUpCalc(int currRow, int fields, int mirror, int platform, const QList<std::pair<QString, int>>& items) {
        // The module's State outlives a test, so each of its values is set here and none is left
        // over from the test before.
        calc->setProperty("set_platform", platform);
        calc->setProperty("set_font_grid", mirror);
        calc->setProperty("set_num_sadot", fields);
        calc->setProperty("set_curr_row", currRow);
        // The call is resolved by name and argument type, so the grid is cast to the QObject* that
        // the method is invoked with.
        QMetaObject::invokeMethod(calc.get(), "set_flex", Q_ARG(QObject*, static_cast<QObject*>(&flex)));
        for (const auto& [caption, index] : items)
            QMetaObject::invokeMethod(calc.get(), "AddElement_combo_sadot_num", Q_ARG(QString, caption),
                                      Q_ARG(int, index));
        QMetaObject::invokeMethod(calc.get(), "ipus_combo_sadot_num");
        QMetaObject::invokeMethod(calc.get(), "AddElement_combo_calc_column");
    }
    // get() makes the form when none is loaded. A check that the window is unloaded must therefore
    // ask loaded() before calling this.
    frm_calc_column& window() { return mdl_calc_col::form().get(); }
    // The result of an operation (its place in the list) as calc shows it.
    QString resultOf(int operation) {
        // Choosing by position works in every interface language, while the computation itself
        // goes by the text found there.
        window().combo_calc_column->setCurrentIndex(operation);
        QMetaObject::invokeMethod(calc.get(), "calc");
        return window().lbl_result->text();
    }
    bool boxShownFor(const QString& label) {
        // The label has to end the box's text, which tells the procedure that trapped the failure
        // from any other that might be named.
        for (const QString& b : boxes)
            if (b.endsWith(QStringLiteral("בפרוצדורה  :") + label + QStringLiteral("\r\n")) &&
                b.startsWith(QStringLiteral("ExprField|VB שגיאה בתכנת\r\n")))
                return true;
        return false;
    }
};

// Used as indexes into the operation list, so the order must stay that of operations().
enum Operation { Sum, Percentage, Average, Maximum, Minimum };

TEST_F(CalcColumnTest, FiguresOverTheColumnUpToTheCurrentRow) {
    // The middle cell holds a single space and counts as blank: the sum is 10 + 5 = 15, the
    // average still divides by 3 rows, and the minimum is 5 rather than 0.
    grid(1, {{"10"}, {" "}, {"5"}});
    setUpCalc(3, 1, 1, 2, {{"סכום", 1}});
    EXPECT_EQ(window().combo_calc_column->count(), 5);
    EXPECT_EQ(window().combo_calc_column->currentText(), QStringLiteral("סיכום"));
    struct Case {
        Operation operation;
        const char* result;
    };
    for (const Case& c : {Case{Sum, "15"}, Case{Average, "5"}, Case{Maximum, "10"}, Case{Minimum, "5"}})
        EXPECT_EQ(resultOf(c.operation), QString::fromUtf8(c.result)) << c.operation;
    // The loop ended on the minimum; the sum is computed again so that the description line below
    // speaks of it.
    EXPECT_EQ(resultOf(Sum), QStringLiteral("15"));
    EXPECT_EQ(window().lbl_1->text(), QStringLiteral("סיכום  סכום, עד לשורה מס': 3"));

    // The first row's share of the whole column.
    calc->setProperty("set_curr_row", 1);
    // The total runs over all three rows although the current row is 1: 10 * 100 / 15, cut to
    // seven significant digits.
    EXPECT_EQ(resultOf(Percentage), QStringLiteral("66.66666"));
    EXPECT_EQ(window().lbl_1->text(), QStringLiteral("אחוזים  סכום, עד לשורה מס': 1"));
    // At row 1 every running figure is the first row's value.
    for (Operation op : {Sum, Average, Maximum, Minimum})
        EXPECT_EQ(resultOf(op), QStringLiteral("10")) << op;
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

TEST_F(CalcColumnTest, RowZeroAndColumnsOfBlanks) {
    grid(2, {{"10", ""}, {"", " "}, {"5", ""}});
    setUpCalc(0, 2, 1, 2, {{"א", 1}, {"ב", 2}});
    // With the current row at 0 the scans read no cell, so each shows its starting value and no
    // box appears.
    EXPECT_EQ(resultOf(Sum), QStringLiteral("0"));
    EXPECT_EQ(resultOf(Maximum), QStringLiteral("-1E+25"));
    EXPECT_EQ(resultOf(Minimum), QStringLiteral("1E+25"));
    const QString before = window().lbl_1->text();

    // The average divides 0 by 0: the box, the description kept, no result.
    window().combo_calc_column->setCurrentIndex(Average);
    // The button is clicked here, rather than calc invoked, because the click handler empties the
    // result before computing.
    window().cmd_calc->click();
    // Just one box: calc_column_func traps the failure itself, so the click handler around it has
    // nothing left to report.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxShownFor(QStringLiteral("calc_column_func--- ExprField_dll"))) << boxes[0].toStdString();
    EXPECT_EQ(window().lbl_1->text(), before);
    EXPECT_EQ(window().lbl_result->text(), QString());

    // A column of blanks down to row 3.
    calc->setProperty("set_curr_row", 3);
    // List position 1 is field 2, whose three cells are empty or a space. Blanks count as the
    // starting values, so the figures match those of row 0.
    window().combo_sadot_num->setCurrentIndex(1);
    EXPECT_EQ(resultOf(Maximum), QStringLiteral("-1E+25"));
    EXPECT_EQ(resultOf(Minimum), QStringLiteral("1E+25"));
    EXPECT_EQ(resultOf(Sum), QStringLiteral("0"));
    // The one box is still that of the average; blanks raise none.
    EXPECT_EQ(boxes.size(), 1);
}

TEST_F(CalcColumnTest, TextsThatAreNoNumbers) {
    // In the first column the scan stops at "abc" in row 2. The 7 before it is dropped, and
    // "12abc" in row 3 is never reached, so each operation gives a single box.
    grid(2, {{"7", "0"}, {"abc", "0"}, {"12abc", ""}});
    setUpCalc(3, 2, 1, 2, {{"א", 1}, {"ב", 2}});
    struct Case {
        Operation operation;
        const char* label;
    };
    for (const Case& c : {Case{Sum, "sum_column--- ExprField_dll"}, Case{Maximum, "max_column--- ExprField_dll"},
                          Case{Minimum, "min_column--- ExprField_dll"}}) {
        boxes.clear();
        // The scan traps the mismatch and returns 0, and calc_column_func goes on to show that 0.
        // The box therefore carries the scan's label, not that of calc_column_func.
        EXPECT_EQ(resultOf(c.operation), QStringLiteral("0")) << c.label;
        ASSERT_EQ(boxes.size(), 1) << c.label;
        EXPECT_TRUE(boxShownFor(QString::fromLatin1(c.label))) << boxes[0].toStdString();
        EXPECT_TRUE(boxes[0].contains(QStringLiteral("מספר השגיאה  :13\r\n"))) << "type mismatch";
    }
    // The percentage reads its own cell by its leading number.
    for (const auto& [text, value] : QList<std::pair<QString, float>>{
             {"12abc", 12.0f}, {" 1 2.5x", 12.5f}, {"abc", 0.0f}, {"", 0.0f}, {"-3", -3.0f}})
        EXPECT_EQ(mdl_calc_col::leading_number(text), value) << text.toStdString();

    // A column total of 0 gives 0, without a box.
    boxes.clear();
    // The second field holds 0, 0 and a blank, so the total is 0 and the division is skipped.
    window().combo_sadot_num->setCurrentIndex(1);
    calc->setProperty("set_curr_row", 1);
    EXPECT_EQ(resultOf(Percentage), QStringLiteral("0"));
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(CalcColumnTest, MirroredColumnsOnTheNtFamily) {
    // Each cell holds its own column number, so the sum over the single row tells which column was
    // read.
    grid(5, {{"1", "2", "3", "4", "5"}});
    setUpCalc(1, 5, 0, 2, {{"שדה", 2}});
    // Mirroring is on with font_grid 0 and platform 2: field 2 of 5 is read from column 5 - 2 + 1
    // = 4. The two changes below each break one of these conditions, and the field is read from
    // column 2 again.
    EXPECT_EQ(resultOf(Sum), QStringLiteral("4"));
    calc->setProperty("set_font_grid", 1);
    EXPECT_EQ(resultOf(Sum), QStringLiteral("2"));
    calc->setProperty("set_font_grid", 0);
    calc->setProperty("set_platform", 1);
    EXPECT_EQ(resultOf(Sum), QStringLiteral("2"));
}

TEST_F(CalcColumnTest, TheWindowAsTheUserWorksIt) {
    grid(3, {{"1", "20", "300"}, {"2", "40", "600"}});
    setUpCalc(2, 3, 1, 2, {{"א", 1}, {"ב", 2}, {"ג", 3}});
    // The argument is a list position counted from 0. Three items end at position 2, so 3 leaves
    // the choice alone.
    QMetaObject::invokeMethod(calc.get(), "SetDefaultColumn", Q_ARG(int, 3));
    EXPECT_EQ(window().combo_sadot_num->currentIndex(), 0) << "no item at the list's count";
    QMetaObject::invokeMethod(calc.get(), "SetDefaultColumn", Q_ARG(int, 2));
    EXPECT_EQ(window().combo_sadot_num->currentIndex(), 2);
    // Computed before the window is shown: the third field's 300 + 600 gives the 900 that the
    // dialog opens with.
    QMetaObject::invokeMethod(calc.get(), "calc");

    // The checks on the dialog run inside a callback; without this flag they would pass unnoticed
    // if it never ran. An ASSERT in there leaves only the callback, not the test.
    bool shown = false;
    veltra::testing::onNextModalDialog([&](QDialog* dialog) {
        auto* frm = qobject_cast<frm_calc_column*>(dialog);
        ASSERT_NE(frm, nullptr);
        shown = true;
        EXPECT_EQ(frm->windowTitle(), QStringLiteral("חישובים על עמודה"));
        EXPECT_EQ((QStringList{frm->cmd_calc->text(), frm->cmd_clear->text(), frm->cmd_exit->text()}),
                  (QStringList{"חשב", "נקה", "יציאה"}));
        EXPECT_EQ(frm->lbl_result->text(), QStringLiteral("900"));
        // Clear empties the result alone; the description line keeps its text, as the check after
        // next shows.
        frm->cmd_clear->click();
        EXPECT_EQ(frm->lbl_result->text(), QString());
        EXPECT_EQ(frm->lbl_1->text(), QStringLiteral("סיכום  ג, עד לשורה מס': 2"));
        frm->combo_calc_column->setCurrentIndex(Maximum);
        frm->cmd_calc->click();
        EXPECT_EQ(frm->lbl_result->text(), QStringLiteral("600"));
        // The show call below is modal and returns only once the window closes, so the callback
        // must end by leaving it.
        QTest::mouseClick(frm->cmd_exit, Qt::LeftButton);
    });
    QMetaObject::invokeMethod(calc.get(), "show_frm_calc_col");
    EXPECT_TRUE(shown);
    EXPECT_EQ(mdl_calc_col::form().loaded(), nullptr) << "closed is unloaded";
    // A fresh form after closing starts with empty lists.
    EXPECT_EQ(window().combo_sadot_num->count(), 0);
    EXPECT_TRUE(boxes.isEmpty());
}

// In the English interface the window, its operations and the description
// of a figure are English, laid out left to right, and each operation still
// computes its own figure.
TEST_F(CalcColumnTest, TheEnglishInterface) {
    // Set before anything creates the window, because its captions are read in the constructor. It
    // must also last through the computations, which compare the chosen text with the names in the
    // current language.
    const veltra::testing::InterfaceLanguage english(QStringLiteral("english"));
    grid(1, {{"10"}, {"30"}, {"5"}});
    setUpCalc(3, 1, 1, 2, {{"Amount", 1}});
    QStringList operations;
    for (int i = 0; i < window().combo_calc_column->count(); ++i)
        operations << window().combo_calc_column->itemText(i);
    EXPECT_EQ(operations, (QStringList{"Total", "Percent", "Average", "Maximum", "Minimum"}));
    // The three rows add up to 45, so the average is 45 / 3 = 15 and the last row's share 5 * 100
    // / 45 = 11.11111. The percentage comes last because the description line checked below is the
    // one it leaves.
    const struct {
        Operation operation;
        const char* result;
    } cases[] = {{Sum, "45"}, {Average, "15"}, {Maximum, "30"}, {Minimum, "5"}, {Percentage, "11.11111"}};
    for (const auto& c : cases)
        EXPECT_EQ(resultOf(c.operation), QString::fromLatin1(c.result)) << c.operation;
    EXPECT_EQ(window().lbl_1->text(), QStringLiteral("Percent  Amount, up to row no.: 3"));
    EXPECT_EQ(window().layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(veltra::testing::hebrewCaptions(window()), QStringList());
    EXPECT_EQ(veltra::testing::textsWiderThanTheirRoom(window()), QStringList());
    EXPECT_EQ((QStringList{window().windowTitle(), window().cmd_calc->text(), window().cmd_clear->text(),
                           window().cmd_exit->text()}),
              (QStringList{"Column calculation", "Calculate", "Clear", "Exit"}));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

TEST_F(CalcColumnTest, GridsPastThe16BitRowCount) {
    // Above 32,767, so a 16-bit row number would not hold it, yet small enough for a
    // single-precision sum of ones to stay exact.
    constexpr int kRows = 40000;
    flex.setRows(kRows + 1);
    flex.setCols(3);
    for (int r = 1; r <= kRows; ++r)
        flex.setTextMatrix(r, 1, QStringLiteral("1"));
    setUpCalc(kRows, 1, 1, 2, {{"א", 1}});
    // A whole number ending in zeros must keep them through the trimming in singleText.
    EXPECT_EQ(resultOf(Sum), QStringLiteral("40000"));
    EXPECT_EQ(resultOf(Average), QStringLiteral("1"));
    EXPECT_EQ(window().lbl_1->text(), QStringLiteral("ממוצע  א, עד לשורה מס': 40000"));
    // One row's share of the column: 1 * 100 / 40000. It is still shown plainly, as %G turns to
    // exponent form only below 0.0001.
    EXPECT_EQ(resultOf(Percentage), QStringLiteral("0.0025"));
    EXPECT_TRUE(boxes.isEmpty());
}

TEST(CalcColumnText, SinglePrecisionResults) {
    // The values sit at the edges of the format: seven whole digits still plain, a fraction
    // rounded to seven significant digits, and both signs of the limit that an empty scan returns.
    for (const auto& [value, text] : QList<std::pair<float, QString>>{{15.0f, "15"},
                                                                      {66.666664f, "66.66666"},
                                                                      {1e25f, "1E+25"},
                                                                      {-1e25f, "-1E+25"},
                                                                      {0.5f, "0.5"},
                                                                      {1234567.0f, "1234567"},
                                                                      {0.0f, "0"}})
        EXPECT_EQ(mdl_calc_col::singleText(value), text);
}

} // namespace
} // namespace veltra::expr_field

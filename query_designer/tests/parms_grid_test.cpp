// The parameters grid as the user works in it: its set-up, the default
// check on leaving a cell, the type and lookup columns, the automatic
// places of a report generator's parameters, duplicate names, and the keys.

#include "designer_test_support.h"

#include "grid/flex_grid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace veltra::qry::testing {
namespace {

// Drives the parameters grid through cell moves, list picks and keys, and checks what the editor
// does in response. Most reactions hang on entering or leaving a cell, so the tests write text
// directly and then call Select, whose result tells whether the move was allowed. Columns 1 to 4
// hold name, type, format and length, 6 the default, 7 the lookup switch, 8 to 11 the lookup's
// details and 12 and 13 the place. Hebrew words are stored reversed in the cells, while the open
// lists offer them in reading order.
const QColor kParmsGrey(229, 229, 229);
const QColor kParmsWhite(255, 255, 255);

class ParmsGridTest : public DesignerTest {
protected:
    grid::FlexGrid& parms() { return *editor->flex_parms; }
    void startShown() {
        start();
        editor->show();
    }
    // Picks an item of the open cell's list as the user does.
    void pick(const QString& item) {
        // The cast gives null when no editor is open or when it is not a list, so a caller has to
        // open the cell with EditCell first. A failed ASSERT here ends only this helper; the
        // calling test runs on.
        auto* combo = qobject_cast<QComboBox*>(parms().editorWidget());
        ASSERT_TRUE(combo) << "the cell offers a list";
        const int index = combo->findText(item);
        ASSERT_GE(index, 0) << item.toStdString();
        combo->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so the
        // signal is sent by hand.
        emit combo->activated(index);
    }
    // Fills name, type and format, the cells that make a row a date parameter. The type word is
    // written in the grid's reversed form, because setTextMatrix bypasses the list that would
    // convert it.
    void dateRow(int r) {
        parms().setTextMatrix(r, 1, QStringLiteral("d%1").arg(r));
        parms().setTextMatrix(r, 2, u("ךיראת"));
        parms().setTextMatrix(r, 3, QStringLiteral("DD/MM/YYYY"));
    }
};

TEST_F(ParmsGridTest, TheSetUpNumbersThirtyRowsCaptionsTheColumnsAndHidesThePlaces) {
    for (const int width : {800, 1600}) {
        // Each screen width gets a fresh editor, so the second round measures its own set-up and
        // not widths left by the first.
        editor.reset(ObjectFactory::createAs<FormulaEditor>(QStringLiteral("QryComposer.FormulaEditor")));
        start(width, width * 3 / 4);
        grid::FlexGrid& g = parms();
        ASSERT_EQ(g.Rows(), 31);
        ASSERT_EQ(g.Cols(), 14);
        QStringList numbers;
        for (int r = 1; r < g.Rows(); ++r)
            numbers << g.TextMatrix(r, 0);
        EXPECT_EQ(numbers.first(), QStringLiteral("1"));
        EXPECT_EQ(numbers.last(), QStringLiteral("30"));
        EXPECT_EQ(numbers.size(), 30);
        EXPECT_EQ(g.TextMatrix(0, 1), u("רואת"));
        EXPECT_EQ(g.TextMatrix(0, 8), u("תירותיא גוס"));
        EXPECT_EQ(g.TextMatrix(0, 11), u("ךותיח יאנת")) << "written reversed";
        EXPECT_EQ(g.TextMatrix(0, 13), u("הדומע"));
        EXPECT_TRUE(g.ColHidden(12));
        EXPECT_TRUE(g.ColHidden(13));
        EXPECT_FALSE(g.ColHidden(11));
        // Integer division gives 1 for 800 and 2 for 1600, so column 2 is expected at 800 and then
        // 1600, and column 8 at 850 and then 1700.
        const int factor = width / 800;
        EXPECT_EQ(g.ColWidth(2), 800 * factor);
        EXPECT_EQ(g.ColWidth(8), 850 * factor);
        EXPECT_EQ(g.ColAlignment(6), grid::AlignRightCenter);
        EXPECT_EQ(g.Row(), 1);
        EXPECT_EQ(g.Col(), 1);
    }
}

TEST_F(ParmsGridTest, ADefaultStillHoldingATemplateCannotBeLeftAndItsEditorOpensAgain) {
    startShown();
    grid::FlexGrid& g = parms();
    dateRow(1);
    // The first three texts still hold a part of the template: square brackets, or the letter n
    // where a number belongs. "+mn" passes although it ends in n as "+Yn" does, so the letter
    // alone does not decide. The bracket message is the one shown without the right-to-left style.
    struct Case {
        const char* typed;
        const char* message; // nullptr: the cell can be left
        int style;
    } const cases[] = {
        {"+Y[5]", "הסוגריים מיותרים", msgbox::OkOnly},
        {"*n", "יש להמיר את האות n בערך מספרי בתחום 1 - 31", msgbox::OkOnly | msgbox::RightToLeft},
        {"+Yn", "יש להמיר את האות n בערך מספרי", msgbox::OkOnly | msgbox::RightToLeft},
        {"+Y5", nullptr, 0},
        {"+mn", nullptr, 0},
        {"TODAY", nullptr, 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(g.Select(1, 6));
        // Written after the cell is entered, so that leaving it is the step that meets the text.
        g.setTextMatrix(1, 6, QString::fromLatin1(c.typed));
        boxes.clear();
        // Select returns false when the check refuses the move; the current cell then has to stay
        // at column 6.
        const bool left = g.Select(1, 7);
        if (c.message) {
            EXPECT_FALSE(left) << c.typed;
            ASSERT_EQ(boxes.size(), 1) << c.typed;
            EXPECT_EQ(boxes[0].text, QString::fromUtf8(c.message));
            EXPECT_EQ(boxes[0].style, c.style);
            EXPECT_EQ(g.Row(), 1);
            EXPECT_EQ(g.Col(), 6) << "the same cell";
            EXPECT_TRUE(g.isEditing()) << c.typed << ": its editor is open again";
            // Closes the reopened editor, so the next case starts from a plain cell and its
            // isEditing check proves something new.
            g.FinishEditing(true);
        } else {
            EXPECT_TRUE(left) << c.typed;
            EXPECT_TRUE(boxes.isEmpty()) << c.typed;
        }
    }
}

TEST_F(ParmsGridTest, TheTypeDecidesTheFormatCellAndTheLength) {
    startShown();
    grid::FlexGrid& g = parms();
    g.setTextMatrix(1, 1, QStringLiteral("name"));
    // A number format placed here beforehand shows that choosing the Hebrew type clears the cell,
    // which an empty cell could not show.
    g.setTextMatrix(1, 3, QStringLiteral("----,--&.&&"));
    ASSERT_TRUE(g.Select(1, 2));
    g.EditCell();
    // The list offers the words as the grid draws them; the cell keeps its
    // own form.
    pick(u("עברית"));
    EXPECT_EQ(g.TextMatrix(1, 2), u("תירבע"));
    EXPECT_EQ(g.TextMatrix(1, 3), QString()) << "emptied";
    EXPECT_EQ(g.CellBackColor(1, 3), kParmsGrey);
    // The format cell is closed for this type, so the pick passes over column 3 and lands on
    // column 4, where the length is already filled in.
    EXPECT_EQ(g.Col(), 4) << "the length is current";
    EXPECT_EQ(g.TextMatrix(1, 4), QStringLiteral("20"));
    // Entering a Hebrew row's format cell leaves it closed.
    ASSERT_TRUE(g.Select(1, 3));
    EXPECT_EQ(g.Editable(), grid::EditNone);

    g.setTextMatrix(2, 1, QStringLiteral("when"));
    ASSERT_TRUE(g.Select(2, 2));
    g.EditCell();
    pick(u("תאריך"));
    EXPECT_EQ(g.CellBackColor(2, 3), kParmsWhite);
    EXPECT_EQ(g.Col(), 3);
    EXPECT_EQ(g.TextMatrix(2, 3), QStringLiteral("DD/MM/YYYY")) << "an empty format of a date row";
    ASSERT_TRUE(g.Select(2, 4));
    // Ten matches the number of characters in DD/MM/YYYY.
    EXPECT_EQ(g.TextMatrix(2, 4), QStringLiteral("10"));
    // A length already there stays.
    g.setTextMatrix(3, 2, u("תילגנא"));
    g.setTextMatrix(3, 4, QStringLiteral("7"));
    ASSERT_TRUE(g.Select(3, 4));
    EXPECT_EQ(g.TextMatrix(3, 4), QStringLiteral("7"));
}

TEST_F(ParmsGridTest, TheLookupColumnsAreClosedWhileTheLookupIsNotYes) {
    startShown();
    grid::FlexGrid& g = parms();
    g.setTextMatrix(1, 1, QStringLiteral("name"));
    // An empty lookup counts as no, just like the explicit word for it.
    for (const char* lookup : {"", "ל"}) {
        g.setTextMatrix(1, 7, QString::fromUtf8(lookup));
        ASSERT_TRUE(g.Select(1, 8));
        EXPECT_EQ(g.Editable(), grid::EditNone) << lookup;
        ASSERT_TRUE(g.Select(1, 10));
        EXPECT_EQ(g.Editable(), grid::EditNone) << lookup;
    }
    ASSERT_TRUE(g.Select(1, 7));
    g.EditCell();
    pick(u("כ"));
    EXPECT_EQ(g.CellBackColor(1, 8), kParmsWhite);
    // The list is still open after a pick, so the answer can be changed back and forth without
    // another EditCell.
    pick(u("ל"));
    EXPECT_EQ(g.CellBackColor(1, 8), kParmsGrey);
    EXPECT_EQ(g.CellBackColor(1, 11), kParmsGrey);
    // Greying ends at column 11; the place columns beside it do not depend on the lookup.
    EXPECT_NE(g.CellBackColor(1, 12), kParmsGrey);
    pick(u("כ"));
    ASSERT_TRUE(g.Select(1, 8));
    EXPECT_EQ(g.TextMatrix(1, 7), u("כ"));
    EXPECT_EQ(g.Editable(), grid::EditKeyboardMouse);
    EXPECT_EQ(g.ColComboList(8), u("|הליגר|םידוק תלבט|םיגוס תלבט"));
}

TEST_F(ParmsGridTest, AReportGeneratorsParametersArePlacedTwoToAScreenRow) {
    startShown();
    grid::FlexGrid& g = parms();
    for (const int type : {0, 2}) {
        editor->combo_type_sh->setCurrentIndex(type);
        // Both rounds use the same grid, so names and places of the first are wiped before the
        // second. The regular type runs first and must leave the place cells empty.
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c < g.Cols(); ++c)
                g.setTextMatrix(r, c, QString());
        for (int r = 1; r <= 3; ++r) {
            g.setTextMatrix(r, 1, QStringLiteral("p%1").arg(r));
            ASSERT_TRUE(g.Select(r, 1));
            // Moving from the name to the type cell leaves the name, and that is when a place is
            // given. Three names fill 1,1 and 1,2 and then start screen row 2 with 2,1.
            ASSERT_TRUE(g.Select(r, 2));
        }
        QStringList places;
        for (int r = 1; r <= 3; ++r)
            places << g.TextMatrix(r, 12) + QLatin1Char(',') + g.TextMatrix(r, 13);
        if (type == 2)
            EXPECT_EQ(places, (QStringList{QStringLiteral("1,1"), QStringLiteral("1,2"), QStringLiteral("2,1")}));
        else
            EXPECT_EQ(places, (QStringList{QStringLiteral(","), QStringLiteral(","), QStringLiteral(",")}));
    }
}

// The ending depends on the name: one that ends in a letter gets "_1" added, while a final digit
// is counted up, x1 to x2. The first of the two names stays as typed.
TEST_F(ParmsGridTest, ALaterDuplicateNameGetsANumberedEnding) {
    start();
    grid::FlexGrid& g = parms();
    struct Case {
        const char *first, *second;
        int secondRow;
        const char* renamed;
    } const cases[] = {
        {"א", "א", 3, "א_1"},
        {"א", "א", 2, "א"}, // the very next row is left alone
        {"x1", "x1", 3, "x2"},
        {"x9", "x9", 3, "x1"}, // one digit only: the save check catches the clash
    };
    for (const Case& c : cases) {
        // Empties all three rows, because the second name moves between rows 2 and 3 and an old
        // one would count as a duplicate.
        for (int r = 1; r <= 3; ++r)
            g.setTextMatrix(r, 1, QString());
        g.setTextMatrix(1, 1, QString::fromUtf8(c.first));
        g.setTextMatrix(c.secondRow, 1, QString::fromUtf8(c.second));
        editor->check_duplicate_parms();
        EXPECT_EQ(g.TextMatrix(c.secondRow, 1), QString::fromUtf8(c.renamed)) << c.first << " " << c.secondRow;
        EXPECT_EQ(g.TextMatrix(1, 1), QString::fromUtf8(c.first));
    }
}

TEST_F(ParmsGridTest, F5CopiesFromTheRowAboveAndMovesRightF1SetsTheColumnsHelp) {
    startShown();
    grid::FlexGrid& g = parms();
    g.setTextMatrix(1, 4, QStringLiteral("12"));
    g.setTextMatrix(2, 4, QStringLiteral("3"));
    ASSERT_TRUE(g.Select(1, 4));
    QTest::keyClick(&g, Qt::Key_F5);
    EXPECT_EQ(g.TextMatrix(1, 4), QStringLiteral("12")) << "nothing above row 1";
    // With nothing to copy, the key does not move the cursor either; in row 2 it does both.
    EXPECT_EQ(g.Col(), 4);
    ASSERT_TRUE(g.Select(2, 4));
    QTest::keyClick(&g, Qt::Key_F5);
    EXPECT_EQ(g.TextMatrix(2, 4), QStringLiteral("12"));
    EXPECT_EQ(g.Col(), 5);

    QSignalSpy help(editor.get(), &FormulaEditor::PopUpHelp);
    // Topic 0 marks a column without help. F1 must then send no signal, and the number is not
    // compared, since help_idx may still hold an earlier topic.
    const std::pair<int, int> topics[] = {{5, 810}, {6, 800}, {8, 830}, {4, 0}};
    for (const auto& [col, topic] : topics) {
        // The spy gathers signals over all rounds, so it is emptied to let each one count from
        // zero.
        help.clear();
        ASSERT_TRUE(g.Select(2, col));
        QTest::keyClick(&g, Qt::Key_F1);
        EXPECT_EQ(help.count(), topic ? 1 : 0) << col;
        if (topic)
            EXPECT_EQ(editor->help_idx(), topic);
    }
}

TEST_F(ParmsGridTest, EnterOnADateDefaultFormatsADateAndKeepsAKeyword) {
    startShown();
    grid::FlexGrid& g = parms();
    dateRow(1);
    // Six digits are read as day, month and two-digit year: 120520 becomes 12/05/2020. "12/05" is
    // no full date and stays as typed, like the keywords.
    const std::pair<const char*, const char*> cases[] = {
        {"120520", "12/05/2020"}, {"TODAY", "TODAY"}, {"+M1", "+M1"}, {"12/05", "12/05"}};
    for (const auto& [typed, kept] : cases) {
        ASSERT_TRUE(g.Select(1, 6));
        g.EditCell();
        ASSERT_TRUE(g.isEditing());
        g.setEditText(QString::fromLatin1(typed));
        // The key goes to the open editor's own widget, which has the text; the second loop sends
        // it to the grid instead.
        QTest::keyClick(g.editorWidget(), Qt::Key_Return);
        EXPECT_FALSE(g.isEditing());
        EXPECT_EQ(g.TextMatrix(1, 6), QString::fromLatin1(kept)) << typed;
    }
    // Enter with the editor closed moves on to the lookup first; the
    // default just left is put into the format there, a keyword kept.
    for (const auto& [typed, kept] : {std::pair{"120520", "12/05/2020"}, std::pair{"TODAY", "TODAY"}}) {
        g.setTextMatrix(1, 6, QString::fromLatin1(typed));
        ASSERT_TRUE(g.Select(1, 6));
        QTest::keyClick(&g, Qt::Key_Return);
        EXPECT_EQ(g.Col(), 7);
        EXPECT_EQ(g.TextMatrix(1, 6), QString::fromLatin1(kept)) << typed;
        // Column 7 may have its editor open after the move, so it is closed before the next text
        // is written.
        g.FinishEditing(true);
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).text.toStdString();
}

} // namespace
} // namespace veltra::qry::testing

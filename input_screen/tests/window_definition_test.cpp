/*
 * Checks how set_windows_details cuts the fixed columns of a window's definition line into a
 * window_details record, and what it sets on the screen besides: the row limit, the title and the
 * format members. The tests start from one valid base line, overwrite the columns they are about
 * and compare the result. The window's name is not in the line but comes from the session state,
 * so SetUp stores it before the first call. Two bad lines end differently: a row count of zero
 * ends the program, a blank column 31 gives an empty record and an error report.
 */
#include "kelet_test_support.h"

#include "session_state.h"
#include "window_definition.h"

namespace veltra {
namespace {

using testing::FixedLine;
using testing::KeletTest;

// A window line: height 3000, top 100, left 200, width 9000, style "zar".
FixedLine windowLine() {
    // Columns count from 1. Column 31 has to be filled, or the record comes back empty; columns 21
    // to 24 are left blank, which means the default row limit. The length of 700 leaves room for
    // the extra details that start at column 500.
    return FixedLine(700).at(1, "3000").at(6, "100").at(11, "200").at(16, "9000").at(26, "zar").at(31, "1");
}

class WindowDefinitionTest : public KeletTest {
protected:
    void SetUp() override {
        KeletTest::SetUp();
        // This name shows up in the message about the row count and serves as the caption when the
        // line has no title.
        sessionState().open_win_name = QStringLiteral("W_ORDERS");
    }
};

TEST_F(WindowDefinitionTest, TheMostRowsComeFromColumns21To24) {
    // Four blanks stand for the default of 64000, and a number may sit at either end of its
    // columns: "  10" gives 10 and "7   " gives 7.
    const struct {
        const char* rows;
        const char* text;
        int32_t max;
    } cases[] = {{"    ", "64000", 64000}, {"  10", "10", 10}, {"7   ", "7", 7}};
    for (const auto& c : cases) {
        const window_details r = screen->set_windows_details(windowLine().at(21, c.rows).text());
        EXPECT_EQ(r.max_input_rows, QString::fromLatin1(c.text)) << c.rows;
        EXPECT_EQ(screen->paging.max_rows, c.max) << c.rows;
    }
    EXPECT_FALSE(programEndRequested());
}

TEST_F(WindowDefinitionTest, NoRowsAtAllIsTheFaultMinInputRowsThatEndsTheProgram) {
    // A written 0 is a fault, unlike blank columns: it brings one message box, one TAKALA record
    // to the host and the request to end the program.
    screen->set_windows_details(windowLine().at(21, "   0").text());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral(" מספר השורות המקסימלי לקלט אינו חוקי בחלון:  W_ORDERS"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].op, QStringLiteral("TAKALA"));
    EXPECT_TRUE(programEndRequested());
}

TEST_F(WindowDefinitionTest, EveryColumnOfTheLineGoesToItsMember) {
    FixedLine line = windowLine().at(25, "4").at(32, "כ").at(33, "ל").at(34, "P_SALES");
    const char* letters = "abcdefghijklmno"; // columns 54-68
    // Column 54 gets a, column 55 gets b, and so on up to o in column 68, so a member that reads
    // the wrong column shows a wrong letter.
    for (int i = 0; i < 15; ++i)
        line.at(54 + i, QString(QLatin1Char(letters[i])));
    line.at(69, "rahav").at(74, "pqrst");
    const window_details r = screen->set_windows_details(line.text());
    EXPECT_EQ(r.height, 3000);
    EXPECT_EQ(r.def_cols6_10, 100);
    EXPECT_EQ(r.width, 9000);
    EXPECT_EQ(r.def_col25, 4);
    EXPECT_EQ(r.style, QStringLiteral("zar"));
    EXPECT_EQ(r.def_col31, 1);
    EXPECT_EQ(r.sw_modal, QStringLiteral("כ"));
    EXPECT_EQ(r.sw_kod_peula, QStringLiteral("ל"));
    // The program name keeps its padding to 20 characters, while the style is compared without
    // padding.
    EXPECT_EQ(r.prog_name, QStringLiteral("P_SALES").leftJustified(20));
    // Listed in column order, so the joined text must equal the letters; two swapped members would
    // break the sequence.
    const QStringList got{r.sw_new_rec, r.del_rec,    r.sw_copy_rec,   r.sw_insert_rec, r.sw_copy_fld,
                          r.sw_show,    r.sw_idkun,   r.sw_order,      r.sw_update,     r.sw_ishur_win,
                          r.sw_del_win, r.sw_hataka,  r.sw_undo_row,   r.sw_ishur,      r.sw_navigation};
    EXPECT_EQ(got.join(QString()), QString::fromLatin1(letters));
    EXPECT_EQ(r.style_2, QStringLiteral("rahav"));
    EXPECT_EQ(r.sw_hadpasa + r.sw_close_win + r.sw_tofes + r.sw_sgira + r.sw_col78, QStringLiteral("pqrst"));
    // The record's name and numbers are the registering step's.
    EXPECT_EQ(r.name, QString());
    EXPECT_EQ(r.num, 0);
}

TEST_F(WindowDefinitionTest, ALeftToRightWindowOfAProgramStandsAt3780) {
    // The line asks for left 200. It is replaced by 3780 when sw_rtl is off and a program name is
    // given; if either condition is missing, the 200 stays.
    const struct {
        bool rtl;
        const char* prog;
        int16_t left;
    } cases[] = {{false, "P_SALES", 3780}, {true, "P_SALES", 200}, {false, "", 200}};
    for (const auto& c : cases) {
        foundationState().sw_rtl = c.rtl;
        const window_details r = screen->set_windows_details(windowLine().at(34, c.prog).text());
        EXPECT_EQ(r.def_cols11_15, c.left) << c.rtl << c.prog;
    }
}

TEST_F(WindowDefinitionTest, TheCaptionIsTakenAsSentOrPutIntoOrder) {
    const QString hebrew = QStringLiteral("הזמנות 2024 ABC");
    // A title is kept as sent when the line names a program, or, in the second case, when it
    // begins with SH. The plain Hebrew title without a program goes through FixTeur, and an empty
    // title falls back to the session's window name.
    const struct {
        const char* prog;
        QString title;
        QString caption;
    } cases[] = {
        {"P_SALES", hebrew, hebrew},
        {"", QStringLiteral("SH שאילתא 12"), QStringLiteral("SH שאילתא 12")},
        {"", hebrew, foundationState().g_general->FixTeur(hebrew)},
        {"", QString(), QStringLiteral("W_ORDERS")},
    };
    for (const auto& c : cases) {
        // Emptied first, so that a caption left by the case before cannot pass for this one's.
        screen->setWindowTitle(QString());
        screen->set_windows_details(windowLine().at(34, c.prog).at(79, c.title).text());
        EXPECT_EQ(screen->windowTitle().trimmed(), c.caption.trimmed()) << c.title.toStdString();
    }
    // Guards the third case: if FixTeur returned the text unchanged, that case could not tell a
    // reordered title from one taken as sent.
    EXPECT_NE(foundationState().g_general->FixTeur(hebrew).trimmed(), hebrew) << "the order changes";
    EXPECT_EQ(screen->WindowCaptionFrom4gl, QStringLiteral("W_ORDERS"));
}

TEST_F(WindowDefinitionTest, TheExtraDetailsGiveTheFormatsAndTheLogicalSize) {
    // Text that is not a number gives 0. The empty size comes after 123 on the same screen, so it
    // also shows that an old size does not survive the next line.
    const struct {
        const char* size;
        int16_t value;
    } cases[] = {{"abc", 0}, {"123", 123}, {"", 0}};
    for (const auto& c : cases) {
        screen->set_windows_details(windowLine().at(500, "  FMT1").at(549, "KOD").at(599, c.size).text());
        EXPECT_EQ(screen->WinLogicSize, c.value) << c.size;
        EXPECT_EQ(screen->Win4glFormat, QStringLiteral("FMT1"));
        EXPECT_EQ(screen->WinKodFormat, QStringLiteral("KOD"));
    }
}

TEST_F(WindowDefinitionTest, ABlankColumn31GivesAnEmptyRecordAndAnErrorReport) {
    // Width, height and program name are present in this line, yet none of them reaches the
    // record.
    const window_details r = screen->set_windows_details(windowLine().at(31, " ").at(34, "P_SALES").text());
    EXPECT_EQ(r.width, 0);
    EXPECT_EQ(r.height, 0);
    EXPECT_EQ(r.prog_name, QString());
    EXPECT_EQ(r.style, QString());
    EXPECT_EQ(r.max_input_rows, QString());
    EXPECT_TRUE(reported(QStringLiteral("set_windows_details")));
    EXPECT_FALSE(programEndRequested());
}

} // namespace
} // namespace veltra

/*
 * Checks how the host's field lines become the screen's field table and grid columns. The
 * FieldTable tests cut single lines straight into a record, without a screen. The
 * FieldDefinitionTest ones send a whole definition, BOF with the number of form columns, then the
 * field lines, then EOF, which builds the table and the grid. Columns are cut from left to right,
 * so a line that fails half way keeps what was cut before. A failing line is reported and the rest
 * go on, but a definition without fields ends the program.
 */
#include "kelet_test_support.h"

#include "VORIREV.h"
#include "field_table.h"

namespace veltra {
namespace {

using testing::FieldDef;
using testing::KeletTest;

TEST(FieldTable, AFieldLineFillsItsMembersColumnByColumn) {
    FieldDef f;
    f.hova = "ח";
    f.key = "כ";
    f.len = "   12";
    f.type = "  5  ";
    f.format = " ###.## ";
    f.mechdal = "  7  ";
    f.zar = "12";
    f.rahav = "3";
    f.bdika = "ע";
    f.iturit = "כ";
    f.bdika_bef = "כ";
    f.key_blank = "ל";
    f.skip = "13";
    f.idkun = "ל";
    f.tavla = " orders";
    sade_details r;
    cut_field_line(r, f.line(), false);
    EXPECT_EQ(r.hova, "ח");
    EXPECT_EQ(r.key, "כ");
    EXPECT_EQ(r.sade_len, 12);
    EXPECT_EQ(r.type, "5");
    EXPECT_EQ(r.format, QStringLiteral("###.##").leftJustified(26));
    EXPECT_EQ(r.mechdal, "7");
    // A width is 100 for each character plus 160: 12 gives 1360, and 3 gives 460 for the form.
    EXPECT_EQ(r.len_min_zar, 1360);
    EXPECT_EQ(r.len_min_rahav, 460);
    EXPECT_EQ(r.bdika, "ע");
    EXPECT_EQ(r.iturit, "כ");
    EXPECT_EQ(r.bdika_bef, "כ");
    EXPECT_EQ(r.key_blank, "ל");
    EXPECT_EQ(r.skip_flds, 13);
    EXPECT_EQ(r.idkun_fld, "ל");
    // The table name is not trimmed like the type or the default: its leading blank stays and it
    // is filled up to ten characters.
    EXPECT_EQ(r.tavla, " orders   ");
}

TEST(FieldTable, WidthsSkipsAndTheEnglishFormat) {
    const struct {
        const char* zar;
        // When zero is allowed, "0" and an empty column give width 0. Otherwise "0" is worked out
        // like other widths and leaves the bare 160.
        bool zeroAllowed;
        int16_t width;
    } widths[] = {{"12", false, 1360}, {"0", false, 160}, {"0", true, 0}, {"", true, 0}, {"2", true, 360}};
    for (const auto& c : widths) {
        FieldDef f;
        f.zar = c.zar;
        sade_details r;
        cut_field_line(r, f.line(), c.zeroAllowed);
        EXPECT_EQ(r.len_min_zar, c.width) << c.zar << c.zeroAllowed;
    }
    const struct {
        const char* skip;
        // A written zero gives -1, wherever it stands in its two columns, to tell it from an empty
        // column, which gives 0. Text that is no number also counts as 0.
        int16_t value;
    } skips[] = {{" 0", -1}, {"0 ", -1}, {"", 0}, {"3", 3}, {"x", 0}};
    for (const auto& c : skips) {
        FieldDef f;
        f.skip = c.skip;
        sade_details r;
        cut_field_line(r, f.line(), false);
        EXPECT_EQ(r.skip_flds, c.value) << c.skip;
    }
    // The format ENG in capitals on a type 0 field rewrites three members: the format becomes Z2U,
    // the type 555, and the default is turned around. In small letters it changes nothing.
    FieldDef eng;
    eng.type = "0";
    eng.format = "ENG";
    eng.mechdal = "abc";
    sade_details r;
    cut_field_line(r, eng.line(), false);
    EXPECT_EQ(r.format.trimmed(), "Z2U");
    EXPECT_EQ(r.type, "555");
    EXPECT_EQ(r.mechdal, "cba");
    eng.format = "eng";
    // The same record is cut again, so this also checks that nothing is left over from the ENG
    // line.
    cut_field_line(r, eng.line(), false);
    EXPECT_EQ(r.format.trimmed(), "eng");
    EXPECT_EQ(r.type, "0");
    EXPECT_EQ(r.mechdal, "abc");
}

// A field's type is read once, but a type changed after the definition (a
// screen redefined, a test, a later command) is the one the rules see.
TEST(FieldTable, TheTypeIsReadAgainWhenItsTextChanges) {
    FieldDef f;
    f.type = "  5  ";
    sade_details r;
    cut_field_line(r, f.line(), false);
    EXPECT_TRUE(isNumericFieldType(r));
    EXPECT_TRUE(isFieldType(r, {5}));
    r.type = QStringLiteral("263");
    EXPECT_FALSE(isNumericFieldType(r));
    EXPECT_TRUE(isDateFieldType(r));
    r.type = QString::fromLatin1("14");
    EXPECT_TRUE(isHebrewTextFieldType(r));
    r.type = QStringLiteral("ab");
    // A type that is no number, or is empty, must not pass for type 0, which is a real field type.
    EXPECT_FALSE(isFieldType(r, {0}));
    r.type.clear();
    EXPECT_FALSE(isFieldType(r, {0}));
    // The same text made anew reads the same; a copy of a record reads its own.
    r.type = QString::number(5);
    sade_details copy = r;
    copy.type = QStringLiteral("7");
    EXPECT_TRUE(isNumericFieldType(r));
    EXPECT_TRUE(isDateFieldType(copy));
    EXPECT_FALSE(isNumericFieldType(copy));
}

// The key is cut before the length and the type after it, so when the length throws, the key is
// filled and the type still empty.
TEST(FieldTable, ALengthThatIsNoNumberStopsTheLineAfterTheKey) {
    FieldDef f;
    f.key = "כ";
    f.len = "  ab ";
    sade_details r;
    EXPECT_THROW(cut_field_line(r, f.line(), false), vb::VbError);
    EXPECT_EQ(r.key, "כ");
    EXPECT_EQ(r.type, QString());
}

// The table holds one empty record more than its fields. An unknown name gets that record's
// number, count + 1, so a caller can look up its members without checking first. One past the
// spare, or below zero, throws.
TEST(FieldTable, TheSpareRecordAnswersForNamesNoFieldHas) {
    FieldTable t;
    t.reset(2);
    t[0].name = "a";
    t[1].name = "b";
    EXPECT_EQ(t.count(), 2);
    EXPECT_EQ(t.numberOf("b"), 2);
    EXPECT_EQ(t.numberOf("zz"), 3);
    EXPECT_EQ(t[2].type, QString());
    EXPECT_THROW(t[3], vb::VbError);
    EXPECT_THROW(t[-1], vb::VbError);
}

class FieldDefinitionTest : public KeletTest {};

TEST_F(FieldDefinitionTest, EofBuildsTheTableTheGridColumnsAndTheHiddenKeyColumn) {
    FieldDef hidden;
    hidden.hova = "ב";
    define({FieldDef{}, hidden, FieldDef{}});
    ASSERT_EQ(screen->state.num_sadot, 3);
    EXPECT_EQ(screen->arr_sade.count(), 3);
    EXPECT_EQ(screen->arr_sade[1].name, "fld_2");
    // A field sent with hova ב is kept as ה and marked hidden. It keeps its grid column, which is
    // only not shown, so the columns after it still match their field numbers.
    EXPECT_EQ(screen->arr_sade[1].hova, "ה");
    EXPECT_EQ(screen->arr_sade[1].sw_hidden, "כ");
    EXPECT_EQ(screen->arr_sade[0].sw_hidden, "ל");
    // Column 0, one for each of the three fields, and the hidden row key's column at the end.
    EXPECT_EQ(flex().Cols(), 5);
    EXPECT_FALSE(flex().ColHidden(1));
    EXPECT_TRUE(flex().ColHidden(2));
    EXPECT_TRUE(flex().ColHidden(4)) << "the row key's column";
    EXPECT_EQ(screen->get_idx_sade("fld_3"), 3);
    EXPECT_EQ(screen->get_idx_sade("nope"), 4);
    EXPECT_EQ(screen->get_type_by_name("nope"), QString());
    // One entry more than there are fields, in both arrays.
    EXPECT_EQ(screen->rows.arr_natun.size(), 4);
    EXPECT_EQ(screen->rows.arr_last_row_data.size(), 4);
}

TEST_F(FieldDefinitionTest, FourHundredFieldLinesAreAllKept) {
    QList<FieldDef> fields(400);
    define(fields);
    EXPECT_EQ(screen->state.num_sadot, 400);
    EXPECT_EQ(screen->arr_sade[399].name, "fld_400");
    EXPECT_EQ(flex().Cols(), 402);
    EXPECT_TRUE(errorRecords().isEmpty()) << errorRecords().join("\n").toStdString();
}

// The letters are turned around but a run of digits keeps its order, so "לקוח 21" is held as "21
// חוקל". The grid's heading turns the held text around whole, digits too, and shows 12.
TEST_F(FieldDefinitionTest, TheCaptionIsHeldReversedAndTheDefaultInDisplayOrder) {
    FieldDef f;
    // As the host sends it: the number in visual order.
    f.teur = "לקוח 21";
    f.type = "0";
    f.mechdal = "abc";
    define({f});
    EXPECT_EQ(screen->arr_sade[0].teur, QStringLiteral("21 חוקל"));
    EXPECT_EQ(flex().TextMatrix(0, 1), QStringLiteral("לקוח 12"));
    EXPECT_EQ(screen->arr_sade[0].mechdal, "abc");
}

// Only window mode "2" lets a zero width through to the line's cutting; in the other modes tried
// the column gets the minimum of 160.
TEST_F(FieldDefinitionTest, TheGridWidthOfZeroStaysZeroOnlyInACriteriaGridWindow) {
    FieldDef f;
    f.zar = "0";
    for (const char* mode : {"", "1", "2"}) {
        shellState().g_win_mode = QString::fromLatin1(mode);
        define({f});
        EXPECT_EQ(screen->arr_sade[0].len_min_zar, QLatin1String(mode) == QLatin1String("2") ? 0 : 160) << mode;
        screen->state.field_count = 0; // as DRAW_FRM leaves it
    }
}

TEST_F(FieldDefinitionTest, BofTakesTheFormColumnsOrSaysTheyAreWrong) {
    const struct {
        const char* data;
        // A number of columns that is zero, empty or not a number is replaced by 2, and the user
        // is told in the second message panel.
        int16_t columns;
        bool told;
    } cases[] = {{"3", 3, false}, {" 1 ", 1, false}, {"0", 2, true}, {"", 2, true}, {"x", 2, true}};
    for (const auto& c : cases) {
        main->Status_Msg_panel2.Text.clear();
        make(QStringLiteral("BOF"), QString::fromLatin1(c.data));
        EXPECT_EQ(screen->state.num_columns_rahav, c.columns) << c.data;
        EXPECT_EQ(main->Status_Msg_panel2.Text.contains(QStringLiteral("מס' עמודות למסך לא תקין")), c.told) << c.data;
    }
}

// The message names the window by its WindowCaptionFrom4gl, which therefore has to be set before
// the EOF.
TEST_F(FieldDefinitionTest, EofWithoutFieldsIsTheFaultNoFormat) {
    screen->WindowCaptionFrom4gl = QStringLiteral("W_ORDERS");
    make(QStringLiteral("BOF"), QStringLiteral("2"));
    make(QStringLiteral("EOF"), QString());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("  לא קיים פורמט לחלון  W_ORDERS"));
    EXPECT_TRUE(programEndRequested());
}

TEST_F(FieldDefinitionTest, ALineWithABadLengthIsReportedAndTheBuildGoesOn) {
    FieldDef bad;
    bad.key = "כ";
    bad.len = "  ab ";
    bad.type = "5";
    FieldDef good;
    good.type = "7";
    define({bad, good});
    EXPECT_TRUE(reported(QStringLiteral("set_arr_sade")));
    EXPECT_EQ(screen->arr_sade[0].name, "fld_1");
    EXPECT_EQ(screen->arr_sade[0].key, "כ");
    // The bad field keeps its place with an empty type. Leaving it out would shift the numbers and
    // grid columns of the fields behind it.
    EXPECT_EQ(screen->arr_sade[0].type, QString());
    EXPECT_EQ(screen->arr_sade[1].type, "7");
    EXPECT_EQ(flex().Cols(), 4);
}

TEST_F(FieldDefinitionTest, OtherOperationsAreNotTheScreensYet) {
    QString op = QStringLiteral("NO_SUCH_OP"), obj, num, data;
    // False tells the caller that the screen did not handle the operation.
    EXPECT_FALSE(screen->nihul_masach(op, obj, num, data));
}

} // namespace
} // namespace veltra

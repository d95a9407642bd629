/*
 * Checks how a value decides its own look: a negative number takes the station's negative colour,
 * a document name or web address turns dark blue and underlined, and ordinary text goes back to
 * black. The grid tests write values through flex_update_natun and read the cell's colour and font
 * back, while the form tests go through display_field and read the inner line edit. The form
 * fixture builds on the grid one, so both work on the same two fields and three records. The last
 * tests skip the cells and ask the screen directly for a colour or font decision.
 */
#include "kelet_test_support.h"

#include "LinkBox.h"
#include "VlpTextBox.h"
#include "inner_parts.h"
#include "station_settings.h"
#include "vb/vb_color.h"

#include <QLineEdit>

namespace veltra {
namespace {

using testing::FieldDef;
using testing::KeletTest;

// Used in two forms: as decimal text in the station setting, and as the number that
// GetOriginalForeColor is expected to return.
constexpr int32_t kNegative = 0x0000FF;

// The number a named constant of the host stands for.
int32_t constantNumber(const char* w) { return foundationState().g_general->convert_constants(QString::fromLatin1(w)); }
// Cells and palettes hand back a QColor, so an expected number has to be converted before the two
// can be compared.
QColor colour(int32_t number) { return vb::colorFromNumber(number); }

// Field numbers and grid columns count from 1 but the definitions in arr_sade from 0, so field 2
// is arr_sade[1].
class FieldLooksTest : public KeletTest {
protected:
    // Fields: 1 a number, 2 a text.
    void SetUp() override {
        KeletTest::SetUp();
        // The setting is text, so the colour goes in as "255".
        stationSettings().g_display_negative_numbers = QString::number(kNegative);
        FieldDef number;
        number.type = "5";
        define({number, FieldDef{}});
        records(3);
    }
    // A value written into a cell as every writer writes it.
    void write(int field, const char* value, int row = 1) {
        screen->flex_update_natun(field, QString::fromUtf8(value), row);
    }
    // These helpers take the field first and default to row 1, while the grid wants the row before
    // the column.
    QColor fore(int field, int row = 1) { return flex().CellForeColor(row, field); }
    bool underlined(int field, int row = 1) { return flex().CellFont(row, field).underline(); }
};

TEST_F(FieldLooksTest, NegativeNumbersInTheGrid) {
    const struct {
        int field;
        const char* value;
        bool negative;
    } cases[] = {
        {1, "-12%", true}, {1, "-3.5", true}, {1, "-1,234.50", true}, {1, "12%", false}, {1, "12", false},
        {2, "-12", true},  // any field's negative number
        {2, "-12%", false}, // a negative percent only in a number field
        {2, "abc", false},
    };
    for (const auto& c : cases) {
        // "-1" colours the cell first, so black after "12" can only come from the second write
        // resetting it.
        write(c.field, "-1"); // a colour to change
        write(c.field, c.value);
        EXPECT_EQ(fore(c.field), c.negative ? colour(kNegative) : colour(constantNumber("vbBlack")))
            << c.field << " " << c.value;
    }
}

// Row 1 tries zero, row 2 the host's text colour and row 3 a host background alone, so no case
// inherits a colour from another.
TEST_F(FieldLooksTest, ZeroAndTheHostsOwnColourLeaveTheCellAlone) {
    write(1, "-5");
    write(1, "0");
    EXPECT_EQ(fore(1), colour(kNegative)) << "0 is neither negative nor positive";
    // Zero with decimals behaves like a plain 0: the value decides, not the way it is written.
    write(1, "0.00");
    EXPECT_EQ(fore(1), colour(kNegative));
    // The host's text colour for the cell wins over both looks.
    screen->keep_host_cell_colors(2, 1, -1, 0x00FF00);
    write(1, "-7", 2);
    EXPECT_EQ(fore(1, 2), colour(0x00FF00));
    // The arguments are row, column, background and text colour, with -1 for a colour the host
    // does not set.
    screen->keep_host_cell_colors(2, 2, -1, 0x00FF00);
    write(2, "letter.doc", 2);
    // The whole link look gives way to the host's colour, the underline included.
    EXPECT_FALSE(underlined(2, 2));
    EXPECT_EQ(fore(2, 2), colour(0x00FF00));
    // A background colour alone is no text colour.
    screen->keep_host_cell_colors(3, 1, 0x00FF00, -1);
    write(1, "-7", 3);
    EXPECT_EQ(fore(1, 3), colour(kNegative));
}

// Two fields give grid columns 0 to 3, of which only 1 and 2 have a definition. Counting back by
// one, column 0 would mean index -1 and column 3 index 2, so both must be turned down before a
// definition is read, and without an error record.
TEST_F(FieldLooksTest, ColumnsThatHoldNoFieldTakeNoNegativeColour) {
    // Column 0 (the marker and the joined keys) and the hidden row-key
    // column after the last field.
    const QColor before0 = flex().CellForeColor(1, 0), before3 = flex().CellForeColor(1, 3);
    screen->set_color_num_neg_zar(1, 0, QStringLiteral("-5"));
    screen->set_color_num_neg_zar(1, 3, QStringLiteral("-5"));
    EXPECT_EQ(flex().CellForeColor(1, 0), before0);
    EXPECT_EQ(flex().CellForeColor(1, 3), before3);
    EXPECT_FALSE(reported(QStringLiteral("set_color_num_neg_zar")));
}

TEST_F(FieldLooksTest, DocumentsAndAddressesAreUnderlinedDarkBlue) {
    // The extension is matched by case, so letter.doc is a link and letter.DOC is not. A file name
    // alone is not enough either, as setup.exe shows.
    const struct {
        const char* value;
        bool link;
    } cases[] = {
        {"letter.doc", true}, {"www.example.co.il", true}, {"https://example.co.il", true},
        {"setup.exe", false}, {"plain", false},           {"letter.DOC", false},
    };
    for (const auto& c : cases) {
        write(2, "photo.jpg");
        write(2, c.value);
        EXPECT_EQ(underlined(2), c.link) << c.value;
        EXPECT_EQ(fore(2), colour(constantNumber(c.link ? "vbBlue_dark" : "vbBlack"))) << c.value;
    }
    // An empty value changes nothing.
    write(2, "letter.doc");
    // Blanks count as empty, so the cell keeps the underline that letter.doc gave it.
    write(2, "  ");
    EXPECT_TRUE(underlined(2));
}

// The form: the screen's form fields as the form layout loads them, the
// current record in grid row 2.
class FormLooksTest : public FieldLooksTest {
protected:
    void SetUp() override {
        FieldLooksTest::SetUp();
        // Slot 0 stays null so that the form's controls can be indexed by field number, from 1.
        screen->sadot = {nullptr, new VlpTextBox(screen), new VlpTextBox(screen)};
        screen->state.sw_show = QStringLiteral("rahav");
        screen->paging.first_row = 1;
        screen->paging.curr_rec = 1;
    }
    QColor fieldFore(int i) { return screen->sadot[i]->txt->palette().color(QPalette::Text); }
    // The type comes from the field's definition, so field 1 is shown as a number and field 2 as
    // text.
    void show(int i, const char* value) {
        screen->display_field(int16_t(i), QString::fromUtf8(value), screen->arr_sade[i - 1].type);
    }
};

// The form is stricter than the grid: "-12" in the text field stays black here, while a grid cell
// of the same field takes the negative colour.
TEST_F(FormLooksTest, NegativeNumbersOnlyInNumberFields) {
    const struct {
        int field;
        const char* value;
        bool negative;
    } cases[] = {{1, "-12%", true}, {1, "-12", true}, {1, "12", false}, {2, "-12", false}, {2, "-12%", false}};
    for (const auto& c : cases) {
        show(c.field, c.value);
        EXPECT_EQ(fieldFore(c.field), c.negative ? colour(kNegative) : colour(constantNumber("vbBlack")))
            << c.field << " " << c.value;
    }
}

TEST_F(FormLooksTest, LinkLookAndTheHostsColourOfTheCurrentRecord) {
    show(2, "www.example.co.il");
    EXPECT_TRUE(screen->sadot[2]->txt->font().underline());
    EXPECT_EQ(fieldFore(2), colour(constantNumber("vbBlue_dark")));
    // The control is reused for the next value, so ordinary text has to clear both the underline
    // and the dark blue left by the address.
    show(2, "plain");
    EXPECT_FALSE(screen->sadot[2]->txt->font().underline());
    EXPECT_EQ(fieldFore(2), colour(constantNumber("vbBlack")));
    // A host text colour in the current record's cell keeps the field's look.
    screen->keep_host_cell_colors(2, 1, -1, 0x00FF00);
    // The host coloured a grid cell, yet the form field obeys it, because the current record lies
    // in that grid row.
    show(1, "-5");
    EXPECT_NE(fieldFore(1), colour(kNegative));
    screen->keep_host_cell_colors(2, 2, -1, 0x00FF00);
    show(2, "letter.doc");
    EXPECT_FALSE(screen->sadot[2]->txt->font().underline());
}

TEST_F(FieldLooksTest, SpecialFontCells) {
    // The format is held at a fixed 26 characters padded with blanks, so the check has to trim it
    // as well as ignore case.
    screen->arr_sade[1].format = vb::Fixed(QStringLiteral(" z2u "), 26);
    const struct {
        int negativeFormat;
        int row;
        int col;
        bool only;
    } cases[] = {
        {0, 0, 2, false}, // the caption row never
        {0, 1, 2, true},  // a Z2U format, in any case and with blanks around it
        {0, 1, 1, false}, {1, 1, 1, true}, // a number field with the special negative look
        {2, 1, 1, false},
    };
    for (const auto& c : cases) {
        // Only the value 1 makes the number cell special: with 0 or 2 the same cell at row 1,
        // column 1 is an ordinary one.
        stationSettings().g_display_negative_format = int16_t(c.negativeFormat);
        EXPECT_EQ(screen->IsOnlyFontZ2U(c.row, c.col), c.only) << c.negativeFormat << " " << c.row << " " << c.col;
    }
}

TEST_F(FieldLooksTest, ColoursByDefinitionAndByValue) {
    // A reference, so each case below rewrites the screen's own definition of field 1.
    sade_details& r = screen->arr_sade[0];
    // When several marks are set, locked wins over key and so does enabled; key_col shows only
    // when neither applies.
    const struct {
        const char* locked;
        const char* hova;
        const char* bdika;
        const char* key;
        const char* colour;
    } cases[] = {
        {"כ", " ", " ", "כ", "locked_col"}, // a locked key column stays locked
        {" ", "ה", " ", "כ", "enabled_col"}, {" ", " ", "ל", " ", "enabled_col"}, {" ", " ", "ע", " ", "enabled_col"},
        {" ", " ", " ", "כ", "key_col"},     {" ", " ", " ", " ", "regular_col"},
    };
    for (const auto& c : cases) {
        r.sw_locked_col = QString::fromUtf8(c.locked);
        r.hova = QString::fromUtf8(c.hova);
        r.bdika = QString::fromUtf8(c.bdika);
        r.key = QString::fromUtf8(c.key);
        EXPECT_EQ(screen->GetOriginalBackColor(0), constantNumber(c.colour)) << c.colour;
    }
    const struct {
        QVariant value;
        int32_t colour;
    } values[] = {
        {QStringLiteral(" "), constantNumber("vbBlack")},       {QStringLiteral("-12%"), kNegative},
        {QStringLiteral("12%"), constantNumber("vbBlack")},     {QVariant(-3.5), kNegative},
        {QStringLiteral("-3.5"), kNegative},          {QStringLiteral("www.-5"), constantNumber("vbBlue_dark")},
        {QStringLiteral("plain"), constantNumber("vbBlack")},
    };
    for (const auto& v : values)
        EXPECT_EQ(screen->GetOriginalForeColor(v.value), v.colour) << v.value.toString().toStdString();
}

TEST_F(FieldLooksTest, TheLinkPanelTakesTheStationsFont) {
    StationSettings& s = stationSettings();
    s.g_font_name = QStringLiteral("DejaVu Sans");
    // The size is kept as text, and "11" has to arrive as 11 points.
    s.g_font_size = QStringLiteral("11");
    s.sw_font_bold = true;
    s.sw_font_italic = true;
    s.sw_font_underline = false;
    screen->UpdateLinkBoxFont();
    const QFont font = screen->FrmtLinkBox->Font();
    EXPECT_EQ(font.family(), "DejaVu Sans");
    EXPECT_EQ(font.pointSizeF(), 11.0);
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.italic());
    EXPECT_FALSE(font.underline());
}

} // namespace
} // namespace veltra

/*
 * Lays out the output-columns grid, adds dictionary fields to it and finds fields already there.
 * Set-up runs in two steps: flex_sadot_shape sizes the grid and writes the row headings, and
 * flex_sadot_finish numbers and formats the columns, so it needs the size set before. A column is
 * free while its caption is blank, and that alone decides where a new field goes. The type word
 * and format of a new field come from its host code.
 */
#include "grids/flex_sadot.h"

#include "grids/fixed_words.h"
#include "grids/grid_service.h"

#include "grid/flex_grid.h"

namespace veltra::qry {
namespace {

constexpr int kSadotLastCol = kSadotCols - 1;

} // namespace

// Codes are compared as exact text, so "5" is a number but "05" or " 5" matches nothing and gives
// an empty word and format.
SadotType sadotTypeOfCode(const QString& code) {
    static const char* const hebrew[] = {"141", "384", "128", "14", "999"};
    static const char* const number[] = {"1", "261", "5"};
    static const char* const date[] = {"7", "263"};
    static const char* const english[] = {"13", "256", "0", "12", "998"};
    for (const char* c : hebrew)
        if (code == QLatin1String(c))
            return {QString::fromUtf8("תירבע"), QString()};
    for (const char* c : number)
        if (code == QLatin1String(c))
            return {QString::fromUtf8("רפסמ"), QStringLiteral("----,--&.&&")};
    for (const char* c : date)
        if (code == QLatin1String(c))
            return {QString::fromUtf8("ךיראת"), QStringLiteral("DD/MM/YYYY")};
    for (const char* c : english)
        if (code == QLatin1String(c))
            return {QString::fromUtf8("תילגנא"), QString()};
    if (code == QLatin1String("-1"))
        return {QString::fromUtf8("Z2U תילגנא"), QString()};
    return {};
}

void flex_sadot_shape(grid::FlexGrid& grid) {
    apply_definition_grid_style(grid);
    // A font the station lacks keeps its name and draws in the station's
    // Hebrew font.
    QFont font(QStringLiteral("vudove_R2A_viv"));
    font.setPointSizeF(8.25);
    grid.setFont(font);
    // The size comes before the cell writes below, which reach column 30 and row 21.
    grid.setCols(kSadotCols);
    grid.setRows(kSadotRows);
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    grid.setAllowUserMoveColumns(true);
    grid.setEditable(grid::EditKeyboardMouse);
    grid.setCell(grid::cell::BackColor, 1, 1, QColor(221, 247, 255), 1, kSadotLastCol);
    for (int c = 0; c < kSadotCols; ++c)
        grid.setColAlignment(c, grid::AlignRightCenter);
    // These words are already in visual order and are written as they stand; the second list is in
    // reading order and must go through heldWord. Mixing the two forms would put reversed headings
    // in the grid.
    static const char* const held[] = {"תרתוכ", "גוס", "טמרופ", "הלבט", "הדש", "ריצ .ט", "הגוצתל", "Alias"};
    for (int r = 0; r < 8; ++r)
        grid.setTextMatrix(r + 1, 0, QString::fromUtf8(held[r]));
    static const char* const reading[] = {"סוג פעולה", "סיכום ביניים", "קיבוץ",        "צבע תא", "מאפייני גופן",
                                          "שורות רווח", "סוג חישוב",   "הצגת סכומי 0", "נוסחה",  "צבע גופן"};
    // The list follows the order of SadotRow: r = 0 is row 9, kRowOperation, and r = 9 is row 18,
    // kRowFontColor. A row inserted in that range needs its heading at the same place.
    for (int r = 0; r < 10; ++r)
        grid.setTextMatrix(kRowOperation + r, 0, heldWord(reading[r]));
    grid.setTextMatrix(kRowBold, 0, QStringLiteral("Bold"));
    grid.setTextMatrix(kRowUnderline, 0, QStringLiteral("Underline"));
    grid.setTextMatrix(kRowItalic, 0, QStringLiteral("Italic"));
    // Hidden rows still carry data: the alias row, for one, is filled by add_sade_to_flex_sadot
    // and compared by check_exist_sade.
    for (int r : {kRowShowZeroSums, kRowFontColor, kRowBold, kRowUnderline, kRowItalic, kRowAlias})
        grid.setRowHidden(r, true);
}

void flex_sadot_finish(grid::FlexGrid& grid) {
    grid.setCell(grid::cell::FontName, 1, 1, QStringLiteral("Ariel"), 1, kSadotLastCol);
    grid.setColWidth(0, 1000);
    set_mispur_sadot(grid);
    grid.setCell(grid::cell::ForeColor, 0, 1, QColor(0, 0, 255), 0, kSadotLastCol);
    grid.setCell(grid::cell::Alignment, 0, 1, int(grid::AlignCenterCenter), 0, kSadotLastCol);
    grid.Select(1, 1);
}

// Numbers go by present position, so a repeated call after columns have moved puts them back in
// sequence.
void set_mispur_sadot(grid::FlexGrid& grid) {
    for (int c = 1; c < grid.Cols(); ++c)
        grid.setTextMatrix(0, c, QString::number(c));
}

// field.teur must not be blank: the caption is what marks a column as taken, and without one the
// next field would land in the same column.
void add_sade_to_flex_sadot(grid::FlexGrid& grid, const new_sade_rec& field) {
    int col = -1;
    // Both limits are needed, as the grid may have fewer columns than kSadotCols.
    for (int c = 1; c <= kSadotLastCol && c < grid.Cols(); ++c) {
        if (grid.TextMatrix(kRowCaption, c).trimmed().isEmpty()) {
            col = c;
            break;
        }
    }
    if (col < 0)
        return;
    // The tree gives its titles in reading order (turned when it is
    // loaded): the caption takes the title as it stands, as a parameter's
    // description does, and the save reorders both alike for the host.
    grid.setTextMatrix(kRowCaption, col, field.teur);
    const SadotType type = sadotTypeOfCode(field.type_code);
    // Written only when the type has a format, so for a text type the cell keeps what it held.
    if (!type.format.isEmpty())
        grid.setTextMatrix(kRowFormat, col, type.format);
    // An unknown code leaves the type blank, and tipul_flex_sadot then reports the column until a
    // type is chosen.
    grid.setTextMatrix(kRowType, col, type.word);
    grid.setTextMatrix(kRowTable, col, field.table_name);
    grid.setTextMatrix(kRowField, col, field.sade_name);
    grid.setTextMatrix(kRowDisplayed, col, field.sw_display);
    grid.setTextMatrix(kRowAlias, col, field.alias_letter.left(1));
}

// Only the cells are trimmed, so a value passed with outer blanks never matches. Aliases are
// stored as one character, so a longer w_alias does not find a field added above. A null among the
// three values gives -1 at once.
int check_exist_sade(const grid::FlexGrid& grid, const QVariant& w_sade, const QVariant& w_table,
                     const QVariant& w_alias) {
    if (w_sade.isNull() || w_table.isNull() || w_alias.isNull())
        return -1;
    const QString sade = w_sade.toString(), table = w_table.toString(), alias = w_alias.toString();
    for (int c = 1; c <= kSadotLastCol && c < grid.Cols(); ++c)
        if (grid.TextMatrix(kRowTable, c).trimmed() == table && grid.TextMatrix(kRowField, c).trimmed() == sade &&
            grid.TextMatrix(kRowAlias, c).trimmed() == alias)
            return c;
    return -1;
}

} // namespace veltra::qry

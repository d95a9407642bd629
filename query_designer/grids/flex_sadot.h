#pragma once
// The output-columns grid flex_sadot: one grid column per output field from
// column 1, one row per attribute (the output column record below).

#include <QString>
#include <QVariant>

namespace veltra::grid {
class FlexGrid;
}

namespace veltra::qry {

// Attribute rows of an output column.
enum SadotRow : int {
    kRowCaption = 1,
    kRowType = 2,
    kRowFormat = 3,
    kRowTable = 4,
    kRowField = 5,
    kRowPivotAxis = 6,
    kRowDisplayed = 7,
    kRowAlias = 8,
    kRowOperation = 9,
    kRowSubtotal = 10,
    kRowGrouping = 11,
    kRowCellColor = 12,
    kRowFontProps = 13,
    kRowSpacingLines = 14,
    kRowCalcType = 15,
    kRowShowZeroSums = 16,
    kRowFormula = 17,
    kRowFontColor = 18,
    kRowBold = 19,
    kRowUnderline = 20,
    kRowItalic = 21,
};

inline constexpr int kSadotRows = 22;
inline constexpr int kSadotCols = 31;

// The record of a field to be added as a new output column.
struct new_sade_rec {
    QString teur;         // caption in reading order, as the dictionary tree shows it
    QString type_code;    // host type code as decimal text
    QString table_name;
    QString alias_letter; // one character
    QString sade_name;
    QString sw_display;   // the yes or no letter
};

// The type word and default format a new column takes for a type code
// (exact text); an empty word and no format for a code not in the table.
struct SadotType {
    QString word;
    QString format; // empty: the format cell is not written
};
SadotType sadotTypeOfCode(const QString& typeCode);

// Steps of flex_sadot_init before and after the pivot and operation rows
// are reset.
void flex_sadot_shape(grid::FlexGrid& grid);
void flex_sadot_finish(grid::FlexGrid& grid);

// Writes c into cell (0, c) for every output column.
void set_mispur_sadot(grid::FlexGrid& grid);

// Fills the first column whose caption is blank; a full grid drops the field.
void add_sade_to_flex_sadot(grid::FlexGrid& grid, const new_sade_rec& field);

// The first output column whose trimmed field, table and alias cells equal
// the three values; -1 when none.
int check_exist_sade(const grid::FlexGrid& grid, const QVariant& w_sade, const QVariant& w_table,
                     const QVariant& w_alias);

} // namespace veltra::qry

#pragma once
// The hidden spreadsheet that evaluates formula columns of the totals
// window, and the total word of a subtotal row's caption.

#include <QString>
#include <QVariant>

namespace veltra {

// Opens the formula-evaluation sheet for one build; false when it cannot
// be made (reported).
bool open_excel_calc();
// Closes the formula-evaluation workbook and releases its objects.
void close_excel_calc();
// The value of a formula expression (without "="): a number, a text result
// reversed to the grid's visual order, "#ERROR#" for a spreadsheet error
// value, or, for an expression the sheet does not take (or with no sheet
// open), the expression followed by two blanks and "#ERROR#", reversed.
QVariant calc_formula_by_excel(const QString& expression, const QString& type_code);
// "Total ", "Min " or "Max " when the caption holds that word; else empty.
QString get_calc_save_word(const QString& text);

} // namespace veltra

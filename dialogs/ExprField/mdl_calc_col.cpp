/*
 * Computes a figure over one column of the caller's grid and writes it into the window. The
 * caller's values wait in the shared State; calc_column_func reads them with the window's two
 * choices, maps the field to a grid column through calc_col, runs a scan and formats the figure
 * with singleText. Scans, helpers and calc_column_func each trap their own failures, so a failed
 * inner step hands back 0 and the outer one carries on. The grid, the rows and the fields must be
 * set before a computation starts.
 */
#include "mdl_calc_col.h"

#include "frm_calc_column.h"

#include "dialog_library/dialog_captions.h"
#include "grid/flex_grid.h"
#include "vb/vb_values.h"

#include <QComboBox>
#include <QLabel>

#include <optional>

namespace veltra::expr_field::mdl_calc_col {
namespace {

// The start of the maximum and the minimum, and what a blank cell counts as
// in them: the single-precision number nearest to 1E+25.
constexpr float kExprFieldLimit = 1e25f;

grid::FlexGrid& callerGrid() {
    // The QPointer turns null when the grid is destroyed, so a grid that is gone raises error 91
    // just like one that was never set.
    grid::FlexGrid* flex = state().flex.data();
    if (!flex)
        throw vb::VbError(91, QStringLiteral("Object variable or With block variable not set"));
    return *flex;
}

QString exprFieldCell(int32_t row, int32_t col) {
    grid::FlexGrid& flex = callerGrid();
    if (row < 0 || col < 0 || row >= flex.Rows() || col >= flex.Cols())
        throw vb::VbError(381, QStringLiteral("Subscript out of range"));
    return flex.TextMatrix(row, col);
}

// A cell's number; none when blank. A text that is not a number is a type
// mismatch.
std::optional<float> exprFieldValue(int32_t row, int32_t col) {
    const QString text = vb::Trim(exprFieldCell(row, col));
    if (text.isEmpty())
        return std::nullopt;
    const std::optional<double> number = vb::numericValue(QVariant(text));
    if (!number)
        throw vb::VbError(vb::TypeMismatch);
    return float(*number);
}

// One scan: the value kept, starting from start, a blank cell counting as
// blank; 0 with the error box when a cell fails.
template <class Keep>
float exprFieldScan(const QString& label, int32_t rows, int32_t col, float start, float blank, Keep keep) {
    // The result is taken from kept only after the last row, so a failure midway gives 0 and no
    // partial figure: 7 followed by "abc" yields 0, not 7.
    float result = 0;
    library().trapped(label, [&] {
        float kept = start;
        // Row 0 holds the captions. With rows at 0 nothing is read and start itself comes back,
        // such as -1E+25 for the maximum.
        for (int32_t row = 1; row <= rows; ++row)
            kept = keep(kept, exprFieldValue(row, col).value_or(blank));
        result = kept;
    });
    return result;
}

} // namespace

const dialog_library::Library& library() {
    static const dialog_library::Library instance(QStringLiteral("ExprField"), QString());
    return instance;
}

dialog_library::DefaultForm<frm_calc_column>& form() {
    static dialog_library::DefaultForm<frm_calc_column> instance;
    return instance;
}

State& state() {
    static State instance;
    return instance;
}

// The operations by their names in the interface's language: the list
// shows them and its text chooses the computation.
QStringList operations() {
    using dialog_library::caption;
    // The order is a contract: calc_column_func goes by position, so ops[2] is the average
    // although its key is Total4Caption.
    return {caption("Total1Caption", "סיכום"), caption("Total2Caption", "אחוזים"), caption("Total4Caption", "ממוצע"),
            caption("Total5Caption", "מקסימום"), caption("Total6Caption", "מינימום")};
}

int32_t calc_col(int32_t x) {
    int32_t result = 0;
    library().trapped(QStringLiteral("calc_col --- ExprField_dll"), [&] {
        const State& s = state();
        // With five fields, field 2 maps to column 5 - 2 + 1 = 4. Index 0 and indexes above
        // num_sadot come back unchanged.
        const bool mirrored = x != 0 && x <= s.num_sadot && s.num_sadot > 0 && s.font_grid == 0 && s.platform == 2;
        result = mirrored ? s.num_sadot - x + 1 : x;
    });
    return result;
}

int32_t count_records() {
    int32_t result = 0;
    library().trapped(QStringLiteral("count_records --- ExprField_dll"), [&] { result = callerGrid().Rows() - 1; });
    return result;
}

float sum_column(int32_t rows, int32_t col) {
    return exprFieldScan(QStringLiteral("sum_column--- ExprField_dll"), rows, col, 0.0f, 0.0f,
                         [](float total, float value) { return total + value; });
}

float max_column(int32_t rows, int32_t col) {
    // A blank counts as the lowest start, so it cannot beat a real number: 10, blank, 5 gives 10.
    return exprFieldScan(QStringLiteral("max_column--- ExprField_dll"), rows, col, -kExprFieldLimit,
                         -kExprFieldLimit, [](float kept, float value) { return value > kept ? value : kept; });
}

float min_column(int32_t rows, int32_t col) {
    return exprFieldScan(QStringLiteral("min_column--- ExprField_dll"), rows, col, kExprFieldLimit,
                         kExprFieldLimit, [](float kept, float value) { return value < kept ? value : kept; });
}

float leading_number(const QString& text) { return float(vb::Val(text)); }

void calc_column_func() {
    library().trapped(QStringLiteral("calc_column_func--- ExprField_dll"), [] {
        frm_calc_column& frm = form().get();
        const int item = frm.combo_sadot_num->currentIndex();
        if (item < 0)
            throw vb::VbError(381, QStringLiteral("Invalid property array index"));
        // The item's data is the field index; its position in the list may differ.
        const int32_t c = calc_col(frm.combo_sadot_num->itemData(item).toInt());
        const int32_t row = state().curr_row;
        const QString operation = frm.combo_calc_column->currentText();
        // The list's text must match a name in the current language; when none matches, r stays 0
        // and is still shown.
        const QStringList ops = operations();
        float r = 0;
        if (operation == ops[0]) {
            r = sum_column(row, c);
        } else if (operation == ops[1]) {
            // The current row's share of all data rows, not just those up to it. For 10 in a
            // column totalling 15: 10 * 100 / 15 = 66.66666. A total of 0 skips the division and
            // leaves 0.
            const float v = leading_number(exprFieldCell(row, c)) * 100.0f;
            const float t = sum_column(count_records(), c);
            if (t != 0)
                r = v / t;
        } else if (operation == ops[2]) {
            // Blank rows count in the divisor: 10, blank, 5 gives 15 / 3 = 5. Floating-point
            // division by zero would not throw, so row 0 is caught by hand; 0 / 0 is an overflow,
            // as in VB.
            const float total = sum_column(row, c);
            if (row == 0)
                throw vb::VbError(total == 0 ? vb::Overflow : vb::DivisionByZero);
            r = total / float(row);
        } else if (operation == ops[3]) {
            r = max_column(row, c);
        } else if (operation == ops[4]) {
            r = min_column(row, c);
        }
        frm.lbl_1->setText(operation + QStringLiteral("  ") + frm.combo_sadot_num->currentText() +
                           dialog_library::caption(QStringLiteral("frmCalcColumnUpToRow"),
                                                   QStringLiteral(", עד לשורה מס': ")) +
                           QString::number(row));
        frm.lbl_result->setText(singleText(r));
    });
}

QString singleText(float value) {
    // %G turns to exponent form from eight digits before the point: 1234567 stays plain, 10000000
    // becomes 1E+07.
    QString text = QString::asprintf("%.7G", double(value));
    // No trailing zeros after the point, in the mantissa too ("1E+25").
    const qsizetype e = text.indexOf(QLatin1Char('E'));
    QString mantissa = e < 0 ? text : text.left(e);
    const QString exponent = e < 0 ? QString() : text.mid(e);
    // Only digits after a point may be trimmed; without this test 40000 would shrink to 4.
    if (mantissa.contains(QLatin1Char('.'))) {
        while (mantissa.endsWith(QLatin1Char('0')))
            mantissa.chop(1);
        if (mantissa.endsWith(QLatin1Char('.')))
            mantissa.chop(1);
    }
    return mantissa + exponent;
}

} // namespace veltra::expr_field::mdl_calc_col

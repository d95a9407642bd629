// The output-columns grid while the user works in it: what each attribute
// row offers on entering a cell, the colour and font dialogs of rows 12 and
// 13, the cells derived while an edit is typed, the statement check after
// every edit of a definition grid, the Enter key of all four grids, the
// column menu and the links to the spreadsheet-formula window.

#include "shell/FormulaEditor_trap.h"

#include "grids/flex_sadot.h"
#include "grids/grid_service.h"

#include "common_dialog/common_dialog.h"
#include "grid/flex_grid.h"
#include "richtext/rich_text_box.h"
#include "vb/vb_values.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTextEdit>

#include <cmath>

namespace veltra::qry {
namespace {

// The Hebrew literals stand in the reversed letter order in which the grid's cells hold them. A
// word written in normal reading order would match no cell, so new words must be reversed as well.
QString sadotWord(const char* held) { return QString::fromUtf8(held); }

// A choice list as the designer gives it: a leading bar, so that a value
// outside the list may be typed too.
QString sadotChoiceList(std::initializer_list<const char*> items) {
    // Items A and B give "|A|B": the bar goes before each item, so the first one needs no special
    // case.
    QString list;
    for (const char* item : items)
        list += QLatin1Char('|') + QString::fromUtf8(item);
    return list;
}

// These are positions in combo_type_sh, so a change in the order of its items changes which cells
// open below. The parameters grid tests the same 2 in set_next_place_parm.
constexpr int kSadotReportGenerator = 2;
constexpr int kSadotPivot = 1;
// The common dialog's font flags the cell font of row 13 asks for: screen
// and printer fonts, effects, the size range only, existing fonts only.
constexpr int kSadotFontFlags = 0x12103;

// Red is the lowest byte: pure red gives 255, pure green 65280 and pure blue 16711680. QColor's
// own rgb() has red above blue, so it cannot stand in for this number in the cells.
int sadotColourNumber(const QColor& c) { return c.red() + c.green() * 256 + c.blue() * 65536; }

// The way back from sadotColourNumber, for numbers read from the cells.
QColor sadotColourOf(qint32 number) {
    qint32 red = 0, green = 0, blue = 0;
    ConvertLongToRGBString(number, red, green, blue);
    return QColor(red, green, blue);
}

// A style row's value as the font dialog takes it: only the Boolean texts
// count; any other value is written back as false first.
bool sadotStyleValue(grid::FlexGrid& grid, int row, int col) {
    const QString text = grid.TextMatrix(row, col).trimmed();
    bool number = false;
    const double value = text.toDouble(&number);
    // True in any letter case or -1 counts as true, False or 0 as false. A 1, a blank or any other
    // text is neither: the cell is rewritten as False and the result is false.
    const bool isTrue = text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || (number && value == -1);
    const bool isFalse = text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 || (number && value == 0);
    if (!isTrue && !isFalse)
        grid.setTextMatrix(row, col, QStringLiteral("False"));
    return isTrue;
}

QString sadotBoolText(bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); }

} // namespace

void FormulaEditor::build_definition_grids_in_use() {
    // The mirrors of the current cells, read-only, under each grid.
    const auto mirror = [this](const char* name, grid::FlexGrid* under, double top) {
        auto* box = new QLineEdit(under->parentWidget());
        elements_.add(QString::fromLatin1(name), box, 60, top, 11580, 285);
        box->setReadOnly(true);
        // Without focus the box cannot take the keyboard from the grid when it is clicked or
        // reached with Tab.
        box->setFocusPolicy(Qt::NoFocus);
        return box;
    };
    // The boxes have to exist before the signals are connected, because the grid's handlers write
    // the current text into them.
    txt_curr_sadot = mirror("txt_curr_sadot", flex_sadot, 3990);
    txt_curr_criteria = mirror("txt_curr_criteria", flex_criteria, 3990);
    txt_curr_sort = mirror("txt_curr_sort", flex_sort, 1860);
    build_excel_formula_window();

    grid::FlexGrid* s = flex_sadot;
    connect(s, &grid::FlexGrid::EnterCell, this, [this] { flex_sadot_EnterCell(); });
    connect(s, &grid::FlexGrid::BeforeEdit, this, [this](int r, int c, bool&) { flex_sadot_BeforeEdit(r, c); });
    connect(s, &grid::FlexGrid::CellButtonClick, this, [this](int, int) { flex_sadot_CellButtonClick(); });
    connect(s, &grid::FlexGrid::ChangeEdit, this, [this] { flex_sadot_ChangeEdit(); });
    connect(s, &grid::FlexGrid::AfterEdit, this, [this](int, int) { flex_sadot_AfterEdit(); });
    // The key goes on by reference, so the 0 that flex_sadot_KeyDown writes gets back to the grid.
    connect(s, &grid::FlexGrid::KeyDown, this, [this](int& key, int) { flex_sadot_KeyDown(key); });
    connect(s, &grid::FlexGrid::MouseDown, this, [this](int button, int, int, int) { flex_sadot_MouseDown(button); });
    connect(s, &grid::FlexGrid::Click, this, [this] { flex_sadot_Click(); });
    connect(s, &grid::FlexGrid::DblClick, this, [this] { flex_sadot_DblClick(); });
    connect(s, &grid::FlexGrid::GotFocus, this, [this] { flex_sadot_GotFocus(); });
    wire_criteria_grid();
    wire_sort_grid();
}

void FormulaEditor::flex_sadot_EnterCell() {
    member("flex_sadot_EnterCell", [&] {
        grid::FlexGrid& g = *flex_sadot;
        const int row = g.Row(), col = g.Col();
        if (row < 1 || col < 1)
            return;
        txt_curr_sadot->setText(g.TextMatrix(row, col));
        // Here a column is an output column and each row an attribute, while the choice list
        // belongs to the whole column. List, button picture and edit mode are therefore reset
        // first; otherwise the choices of the type row would still be offered in the format row
        // below.
        g.setEditable(grid::EditKeyboardMouse);
        g.setCellButtonPicture(QString());
        g.setColComboList(col, QString());

        const QString type = g.TextMatrix(kRowType, col);
        const QString operation = g.TextMatrix(kRowOperation, col);
        const QString subtotal = g.TextMatrix(kRowSubtotal, col);
        const int queryType = combo_type_sh->currentIndex();
        const bool report = queryType == kSadotReportGenerator;
        // The cells open in steps: an operation of sort opens the subtotal and the spacing lines,
        // and a subtotal of yes then opens the grouping, the cell colour and the font. Outside the
        // report generator both flags are false and these cells stay closed.
        const bool sorting = report && operation == sadotWord("ןוימ");
        const bool sortingWithSubtotal = sorting && subtotal == sadotWord("כ");
        const QString number = sadotWord("רפסמ"), hebrew = sadotWord("תירבע"), english = sadotWord("תילגנא");
        const auto readOnly = [&] { g.setEditable(grid::EditNone); };
        const auto list = [&](const QString& items) { g.setColComboList(col, items); };
        QString language; // empty: the keyboard stays as it was

        switch (row) {
        case kRowCaption:
            g.setCellFontName(row, col, QStringLiteral("ariel"));
            language = QStringLiteral("heb");
            break;
        case kRowType:
            list(sadotChoiceList({"תירבע", "תילגנא", "ךיראת", "רפסמ"}));
            language = QStringLiteral("heb");
            break;
        case kRowFormat:
            // A Hebrew column has no format: the cell is closed and a leftover text removed.
            // English may take just the Z2U mark, while date and number get a list and, if the
            // cell is empty, a first format.
            if (type == hebrew) {
                readOnly();
                g.setTextMatrix(row, col, QString());
            } else if (type == english || type == sadotWord("Z2U תילגנא")) {
                list(QStringLiteral("|Z2U|"));
                language = QStringLiteral("eng");
            } else {
                const bool empty = g.TextMatrix(row, col).isEmpty();
                if (type == sadotWord("ךיראת")) {
                    list(sadotChoiceList({"DD/MM/YYYY", "DD/MM/YY", "MM/YYYY", "DD/MM"}));
                    if (empty)
                        g.setTextMatrix(row, col, QStringLiteral("DD/MM/YYYY"));
                } else if (type == number) {
                    list(sadotChoiceList({"----,--&.&&", "B---,---,--&.&&", "---,---,---", "----------",
                                          "-###,###,##&.&&", "-###,###,###.##", "----,---,--&.&&"}));
                    if (empty)
                        g.setTextMatrix(row, col, QStringLiteral("----,--&.&&"));
                }
                language = QStringLiteral("eng");
            }
            break;
        case kRowTable:
        case kRowField:
            // A formula column's table and field are the formula's marks.
            if (report && g.TextMatrix(kRowFormula, col).startsWith(QLatin1Char('=')))
                readOnly();
            break;
        case kRowPivotAxis:
            // Average and sum are offered for a number column alone; the other choices are the
            // same for both kinds. For a query type other than pivot the cell is closed.
            if (queryType == kSadotPivot && type == number)
                list(sadotChoiceList({"דומע", "הדומע", "הרוש", "עצוממ", "רופסמ", "םוכיס", "אלל הרוש", "אלל הדומע", " "}));
            else if (queryType == kSadotPivot)
                list(sadotChoiceList({"דומע", "הדומע", "הרוש", "רופסמ", "אלל הרוש", "אלל הדומע", " "}));
            else
                readOnly();
            language = QStringLiteral("heb");
            break;
        case kRowDisplayed:
            list(sadotChoiceList({"כ", "ל"}));
            language = QStringLiteral("heb");
            break;
        case kRowOperation:
            // Number, Hebrew and English columns can be sorted or calculated, or left blank.
            // Another type, such as date, can only be sorted. With no type yet there is no list,
            // but the cell stays open.
            if (!report)
                readOnly();
            else if (type == number || type == hebrew || type == english)
                list(sadotChoiceList({"ןוימ", "בשוחמ", " "}));
            else if (!type.trimmed().isEmpty())
                list(sadotChoiceList({"ןוימ"}));
            break;
        case kRowSubtotal:
            if (sorting)
                list(sadotChoiceList({"כ", "ל"}));
            else
                readOnly();
            break;
        case kRowGrouping:
            if (sortingWithSubtotal)
                list(sadotChoiceList({"כ", "ל"}));
            else
                readOnly();
            break;
        case kRowCellColor:
        case kRowFontProps:
            // The cell's button opens the colour or the font dialog.
            if (sortingWithSubtotal)
                list(QStringLiteral("..."));
            else
                readOnly();
            break;
        case kRowSpacingLines:
            if (!sorting)
                readOnly();
            break;
        case kRowCalcType:
            // A number column has the full set of calculations. Hebrew text has just those that
            // need no arithmetic on the values, such as the count, the maximum and the minimum,
            // besides the formula. For the remaining types the cell is closed.
            if (report && operation == sadotWord("בשוחמ") && type == number)
                list(sadotChoiceList(
                    {"םוכיס", "םיזוחא", "םיעפומ רפסמ", "עצוממ", "םומיסקמ", "םומינימ", "בושיחל החסונ", " "}));
            else if (report && operation == sadotWord("בשוחמ") && type == hebrew)
                list(sadotChoiceList({"", "םיעפומ רפסמ", "םומיסקמ", "םומינימ", "בושיחל החסונ", " "}));
            else
                readOnly();
            break;
        case kRowFormula:
            // The same two conditions guard flex_sadot_DblClick, which opens the formula window,
            // so typing and the window are available in the same columns. Change them together.
            if (report && !operation.trimmed().isEmpty())
                language = QStringLiteral("eng");
            else
                readOnly();
            break;
        default:
            break;
        }
        if (!language.isEmpty())
            press_alt_shift(language);
    });
}

void FormulaEditor::flex_sadot_BeforeEdit(int row, int col) {
    member("flex_sadot_BeforeEdit", [&] {
        // The picture belongs to the whole grid, so it is cleared before each edit and set again
        // only for a colour cell that flex_sadot_EnterCell has given a button. The font row's
        // button gets no picture.
        flex_sadot->setCellButtonPicture(QString());
        if (row == kRowCellColor && combo_type_sh->currentIndex() == kSadotReportGenerator &&
            flex_sadot->TextMatrix(kRowOperation, col) == sadotWord("ןוימ") &&
            flex_sadot->TextMatrix(kRowSubtotal, col) == sadotWord("כ"))
            flex_sadot->setCellButtonPicture(QStringLiteral("t_color"));
    });
}

void FormulaEditor::flex_sadot_CellButtonClick() {
    member("flex_sadot_CellButtonClick", [&] {
        grid::FlexGrid& g = *flex_sadot;
        const int row = g.Row(), col = g.Col();
        if (row == kRowCellColor) {
            commondialog::Request request;
            request.kind = commondialog::Kind::Color;
            request.flags = commondialog::kColorRgbInit;
            // The starting colour comes from the cell's data, not its text. A cell without data
            // reads as 0, which is black.
            request.color = sadotColourOf(vb::CLng(vb::Val(g.CellData(row, col).toString())));
            const commondialog::Answer answer = commondialog::ask(this, request);
            // A cancelled dialog keeps its starting colour.
            const int colour = sadotColourNumber(answer.accepted && answer.color.isValid() ? answer.color
                                                                                          : request.color);
            // This also runs after a cancelled dialog, so a cell that had no colour then holds 0
            // and turns black. The number goes into both data and text, and the equal back and
            // fore colours keep its digits from showing.
            g.setCellData(row, col, colour);
            g.setTextMatrix(row, col, QString::number(colour));
            g.setCell(grid::cell::BackColor, row, col, colour);
            g.setCell(grid::cell::ForeColor, row, col, colour);
        } else if (row == kRowFontProps) {
            commondialog::Request request;
            request.kind = commondialog::Kind::Font;
            const int size = vb::CInt(vb::Val(txt_font_size->text()));
            request.font = QFont(combo_font_name->currentText());
            // Qt takes only point sizes above 0, so a blank or unreadable size box leaves the
            // font's own size.
            if (size > 0)
                request.font.setPointSize(size);
            // Equal limits pin the dialog to the size in txt_font_size; the size is not chosen per
            // column here.
            request.minSize = size;
            request.maxSize = size;
            request.color = sadotColourOf(vb::CLng(vb::Val(g.TextMatrix(kRowFontColor, col))));
            // These reads may write: an unclear style text becomes False in the grid before the
            // dialog opens, even if the dialog is then cancelled.
            request.font.setBold(sadotStyleValue(g, kRowBold, col));
            request.font.setUnderline(sadotStyleValue(g, kRowUnderline, col));
            request.font.setItalic(sadotStyleValue(g, kRowItalic, col));
            request.flags = kSadotFontFlags;
            const commondialog::Answer answer = commondialog::ask(this, request);
            // Cancelled, the dialog gives back what it was given.
            const QFont font = answer.accepted ? answer.font : request.font;
            const QColor colour = answer.accepted && answer.color.isValid() ? answer.color : request.color;
            // Colour, bold, underline and italic are all that is taken from the answer. A font
            // name picked in the dialog is not stored, since the name comes from combo_font_name.
            g.setTextMatrix(kRowFontColor, col, QString::number(sadotColourNumber(colour)));
            g.setTextMatrix(kRowBold, col, sadotBoolText(font.bold()));
            g.setTextMatrix(kRowUnderline, col, sadotBoolText(font.underline()));
            g.setTextMatrix(kRowItalic, col, sadotBoolText(font.italic()));
            // Comes last, so that it runs with the new values already in the four rows.
            refresh_cell_font_details(col);
        }
    });
}

// Runs at each change in the open editor and sets the cells that depend on the edited one. The new
// text is available from EditText alone until the edit ends, so the helpers get it as an argument.
void FormulaEditor::flex_sadot_ChangeEdit() {
    member("flex_sadot_ChangeEdit", [&] {
        grid::FlexGrid& g = *flex_sadot;
        const int row = g.Row(), col = g.Col();
        const QString text = g.EditText();
        txt_curr_sadot->setText(text);
        if (row == kRowType) {
            if (text == sadotWord("תירבע")) {
                g.setCell(grid::cell::BackColor, kRowFormat, col, QColor(229, 229, 229));
                g.setTextMatrix(kRowFormat, col, QString());
            } else {
                g.setCell(grid::cell::BackColor, kRowFormat, col, qryWhite());
            }
            // The calculations on offer differ by type, so a choice made for a number, such as a
            // sum, is dropped when the type becomes anything else, Hebrew included.
            if (text != sadotWord("רפסמ"))
                g.setTextMatrix(kRowCalcType, col, QString());
        } else if (row == kRowOperation) {
            const bool sorting = text == sadotWord("ןוימ");
            // The subtotal is set to yes first, because sw_enabled_more_rows below is given this
            // cell's text. Grouping starts as no, and the default colour is set after that.
            if (sorting)
                g.setTextMatrix(kRowSubtotal, col, sadotWord("כ"));
            set_rows_by_operation_type(text, col);
            if (sorting) {
                sw_enabled_more_rows(g.TextMatrix(kRowSubtotal, col), col);
                g.setTextMatrix(kRowGrouping, col, sadotWord("ל"));
                set_default_cell_back_color(col);
            }
            // Any change of operation puts the font back to colour 0 with no bold, underline or
            // italic, whether or not the new operation is sort.
            g.setTextMatrix(kRowFontColor, col, QStringLiteral("0"));
            for (int style : {kRowBold, kRowUnderline, kRowItalic})
                g.setTextMatrix(style, col, QStringLiteral("False"));
            refresh_cell_font_details(col);
        } else if (row == kRowSubtotal) {
            sw_enabled_more_rows(text, col);
            // The cell still holds the value before this edit.
            if (g.TextMatrix(kRowSubtotal, col) == sadotWord("כ")) {
                // Thus a change away from yes resets grouping and colour, while a change from no
                // to yes leaves both as they are.
                g.setTextMatrix(kRowGrouping, col, sadotWord("ל"));
                set_default_cell_back_color(col);
            }
        } else if (row == kRowFormula) {
            // The first character is enough, since a formula is recognised by its leading equals
            // sign.
            flex_sadot_formula_cell_color(text.left(1), QString::number(col));
        }
    });
}

void FormulaEditor::flex_sadot_AfterEdit() {
    member("flex_sadot_AfterEdit", [&] { sw_match_tabs_and_sql(); });
}

// Compares three statements: the one the tabs describe now, the one in txt_formula and the last
// automatic one. A shown text that differs from the tabs comes first and gives t_make_sql_3; if it
// agrees with them but not with the automatic one, the image is t_make_sql_2. The first comparison
// is exact, the second ignores blanks at the ends.
void FormulaEditor::sw_match_tabs_and_sql() {
    member("sw_match_tabs_and_sql", [&] {
        const QString described = make_sql(0);
        const QString shown = txt_formula->text();
        QString image = QStringLiteral("t_make_sql");
        if (shown != described)
            image = QStringLiteral("t_make_sql_3");
        else if (state_.last_auto_sql.trimmed() != shown.trimmed()) // what txt_auto_formula holds, as the box holds it
            image = QStringLiteral("t_make_sql_2");
        toolButton(QStringLiteral("t_make_sql"))->setProperty("image", image);
    });
}

void FormulaEditor::flex_sadot_KeyDown(int& KeyCode) {
    member("flex_sadot_KeyDown", [&] {
        if (KeyCode != 13)
            return;
        tipul_enter(*flex_sadot);
        // The move is already made, so the key is taken away and the grid has no Enter left to act
        // on.
        KeyCode = 0;
    });
}

// Moves right, and from the last column to column 1 of the next row, passing over column 0. With 5
// columns, row 2 column 4 leads to row 3 column 1. In the last cell of the last row nothing moves.
void FormulaEditor::tipul_enter(grid::FlexGrid& grid) {
    member("tipul_enter", [&] {
        if (grid.Col() < grid.Cols() - 1)
            grid.Select(grid.Row(), grid.Col() + 1);
        else if (grid.Row() < grid.Rows() - 1)
            grid.Select(grid.Row() + 1, 1);
    });
}

void FormulaEditor::flex_sadot_MouseDown(int Button) {
    member("flex_sadot_MouseDown", [&] {
        if (Button != 2)
            return;
        state_.mouse_col = int16_t(flex_sadot->MouseCol());
        state_.mouse_row = int16_t(flex_sadot->MouseRow());
        // The column menu opens just over the header, and not over column 0. Unlike popup, exec
        // waits until the menu closes, so the menu's actions run with mouse_col set but the old
        // selection in place; the clicked column is selected afterwards.
        if (state_.mouse_col > 0 && flex_sadot->Col() > 0 && state_.mouse_row < 1) {
            f_kot->exec(QCursor::pos());
            flex_sadot->Select(1, state_.mouse_col);
        }
    });
}

void FormulaEditor::flex_sadot_Click() {
    member("flex_sadot_Click", [&] {
        if (!frm_excel_formula->isVisible())
            return;
        // With the formula window open, a click on the grid writes a reference to the clicked
        // column. With "=C2+" and the caret at its end, a click in column 3 gives "=C2+C3". At
        // position 0 nothing is inserted, which keeps a reference from landing before the equals
        // sign.
        if (txt_excel_formula->selStart() > 0) {
            txt_excel_formula->setSelText(QLatin1Char('C') + QString::number(flex_sadot->Col()));
            txt_excel_formula->update();
        }
        // The click has moved the focus to the grid; it goes back so that the user can go on
        // typing the formula.
        txt_excel_formula->setFocus();
    });
}

void FormulaEditor::flex_sadot_DblClick() {
    member("flex_sadot_DblClick", [&] {
        grid::FlexGrid& g = *flex_sadot;
        const int col = g.Col();
        if (g.Row() != kRowFormula || col < 1 || g.TextMatrix(kRowOperation, col).trimmed().isEmpty() ||
            combo_type_sh->currentIndex() != kSadotReportGenerator)
            return;
        const QString formula = g.TextMatrix(kRowFormula, col);
        // A blank cell starts the window with the equals sign, so a formula begun there already
        // has the mark by which the grid knows it.
        txt_excel_formula->setText(formula.trimmed().isEmpty() ? QStringLiteral("=") : formula);
        // The column is kept with the text because clicks made while the window is open move the
        // grid's current column to the ones being referred to.
        txt_excel_formula->setProperty("tag", QString::number(col));
        frm_excel_formula->show();
        frm_excel_formula->raise();
    });
}

void FormulaEditor::flex_sadot_GotFocus() {
    member("flex_sadot_GotFocus", [&] {
        // Filled here as well as on entering a cell, so the box is right when the focus returns to
        // a cell that was already current.
        txt_curr_sadot->setText(flex_sadot->Text());
        press_alt_shift(QStringLiteral("heb"));
    });
}

} // namespace veltra::qry

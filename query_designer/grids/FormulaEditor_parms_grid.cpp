// The parameters grid flex_parms while the user works in it: what each
// column offers on entry, the cells that follow an edit, the default check
// on leaving a cell, the automatic screen places of a report generator's
// parameters, duplicate names, and the grid's keys and mouse.

#include "shell/FormulaEditor_trap.h"

#include "shell/designer_messages.h"

#include "shell/designer_captions.h"

#include "grids/code_words.h"
#include "grids/mdl_tipul_date.h"
#include "grids/parms_columns.h"
#include "shell/designer_element.h"

#include "grid/flex_grid.h"
#include "message_box/message_box.h"
#include "vb/vb_values.h"

#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace veltra::qry {
namespace {

// White marks a format or lookup cell that applies to its row, grey one that does not. The colour
// only shows this; flex_parms_EnterCell decides from the row's texts whether the cell can be
// edited.
const QColor kParmWhite(255, 255, 255);
const QColor kParmGrey(229, 229, 229);

// Clicks of the close boxes, which are pictures.
class ParmsCloseBoxClick : public QObject {
public:
    // The parent owns the filter, because installEventFilter takes no ownership. The callers here
    // pass the watched picture as parent, so both end together.
    ParmsCloseBoxClick(QObject* parent, std::function<void()> clicked) : QObject(parent), clicked_(std::move(clicked)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The release of any mouse button counts as a click. The event then goes on to QObject,
        // whose filter returns false, so the picture still handles it itself.
        if (event->type() == QEvent::MouseButtonRelease)
            clicked_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> clicked_;
};

// The default-value lists by the row's type; each ends with one blank item.
QString defaultKeywordList(const QString& type) {
    // The entries with [n] are patterns to be completed: "+[n]" is picked and edited to "+5".
    // check_default_parm refuses a text that still has the brackets or the letter n, so a new
    // pattern here also needs its form without brackets in the list there.
    if (type == parmTypeDate())
        return QStringLiteral("|TODAY|BEGIN_MONTH|END_MONTH|BEGIN_YEAR|END_YEAR|+[n]|-[n]|+M[n]|-M[n]|+Y[n]|-Y[n]|*[n]|"
                              "COPY_LAST| ");
    if (type == parmTypeEnglish())
        return QStringLiteral("|CURR_YEAR|LAST_YEAR|NEXT YEAR|CURR_HEVRA|COPY_LAST| ");
    return QStringLiteral("|COPY_LAST| ");
}

} // namespace

// The controls come first and the signals after them, since the handlers write to controls made
// here, such as txt_curr_parms. Handlers that take int& or bool& answer the grid through that
// reference, which works because a Qt connection within one thread calls the slot directly.
void FormulaEditor::build_parms_elements() {
    QWidget* page = flex_parms->parentWidget();
    // The placement and preview windows float over the designer, outside
    // the tabs, which are disabled while one of them is open.
    const std::pair<QWidget*, const char*> floating[] = {{flex_parm_place, "flex_parm_place"},
                                                         {flex_parm_preview, "flex_parm_preview"},
                                                         {img_close_preview_parms, "img_close_preview_parms"}};
    for (const auto& [widget, name] : floating) {
        // A widget's position counts from its parent, so the move to the designer has to come
        // before the geometry is set below.
        widget->setParent(this);
        widget->hide();
    }
    // The close box must be in elements_ by now: its left, width and height are read from that
    // entry and kept. Only its top changes, to the 4800 at which both windows start.
    const DesignerElement* close = elements_.find(QStringLiteral("img_close_preview_parms"));
    elements_.setGeometry(QStringLiteral("flex_parm_place"), 9300, 4800, 2465, 1730);
    elements_.setGeometry(QStringLiteral("flex_parm_preview"), 5460, 4800, 6300, 1730);
    elements_.setGeometry(close->name, close->left, 4800, close->width, close->height);
    txt_curr_parms = new QLineEdit(page);
    elements_.add(QStringLiteral("txt_curr_parms"), txt_curr_parms, 60, 3990, 8400, 285);
    txt_curr_parms->setReadOnly(true);
    cmd_write_default_parm = new QPushButton(designerCaption("cmd_write_default_parm", "מחדלים לפרמטרים"), page);
    elements_.add(QStringLiteral("cmd_write_default_parm"), cmd_write_default_parm, 9720, 3600, 1900, 300);
    // As a child of flex_parm_place this box is placed from that grid's corner and is shown and
    // hidden along with it, so the loop above need not deal with it.
    img_close_select_place = new QLabel(QStringLiteral("\u2715"), flex_parm_place);
    elements_.add(QStringLiteral("img_close_select_place"), img_close_select_place, 1935, 0, 240, 210);

    grid::FlexGrid* g = flex_parms;
    connect(g, &grid::FlexGrid::GotFocus, this, [this] { flex_parms_GotFocus(); });
    connect(g, &grid::FlexGrid::EnterCell, this, [this] { flex_parms_EnterCell(); });
    connect(g, &grid::FlexGrid::ChangeEdit, this, [this] { flex_parms_ChangeEdit(); });
    connect(g, &grid::FlexGrid::KeyPressEdit, this, &FormulaEditor::flex_parms_KeyPressEdit);
    connect(g, &grid::FlexGrid::KeyDownEdit, this, &FormulaEditor::flex_parms_KeyDownEdit);
    connect(g, &grid::FlexGrid::AfterEdit, this, &FormulaEditor::flex_parms_AfterEdit);
    connect(g, &grid::FlexGrid::BeforeRowColChange, this, &FormulaEditor::flex_parms_BeforeRowColChange);
    // The grid tells a move by its old cell before it and by the new one
    // after it.
    connect(g, &grid::FlexGrid::RowColChange, this, [this] {
        flex_parms_AfterRowColChange(state_.parms_left_row, state_.parms_left_col, flex_parms->Row(),
                                     flex_parms->Col());
    });
    connect(g, &grid::FlexGrid::KeyDown, this, &FormulaEditor::flex_parms_KeyDown);
    connect(g, &grid::FlexGrid::KeyPress, this, &FormulaEditor::flex_parms_KeyPress);
    connect(g, &grid::FlexGrid::KeyUp, this, &FormulaEditor::flex_parms_KeyUp);
    connect(g, &grid::FlexGrid::MouseDown, this, &FormulaEditor::flex_parms_MouseDown);
    connect(g, &grid::FlexGrid::DblClick, this, [this] { flex_parms_DblClick(); });

    connect(flex_parm_place, &grid::FlexGrid::BeforeEdit, this, &FormulaEditor::flex_parm_place_BeforeEdit);
    connect(flex_parm_place, &grid::FlexGrid::AfterEdit, this, &FormulaEditor::flex_parm_place_AfterEdit);
    connect(flex_parm_place, &grid::FlexGrid::KeyDown, this, &FormulaEditor::flex_parm_place_KeyDown);
    img_close_select_place->installEventFilter(
        new ParmsCloseBoxClick(img_close_select_place, [this] { img_close_select_place_Click(); }));
    img_close_preview_parms->installEventFilter(
        new ParmsCloseBoxClick(img_close_preview_parms, [this] { img_close_preview_parms_Click(); }));
    connect(cmd_preview, &QPushButton::clicked, this, [this] { cmd_preview_Click(); });
    connect(cmd_add_parms, &QPushButton::clicked, this, [this] { cmd_add_parms_Click(); });
    connect(cmd_write_default_parm, &QPushButton::clicked, this, [this] { cmd_write_default_parm_Click(); });
}

// Returns true when the default is refused; flex_parms_BeforeRowColChange hands that to the grid
// as Cancel, so the user stays in the cell. The parameter's type plays no part in the test.
bool FormulaEditor::check_default_parm(int row, int col) {
    return member("check_default_parm", false, [&] {
        if (col != kParmDefault)
            return false;
        const QString d = flex_parms->TextMatrix(row, kParmDefault);
        bool refused = false;
        // Brackets are looked for first, so one text brings one message. "+[n]" taken unchanged
        // from the list is told about its brackets; corrected to "+n" it is told about the letter
        // at the next try; "+5" passes.
        if (d.contains(QLatin1Char('[')) || d.contains(QLatin1Char(']'))) {
            msgbox::show(this, designerCaption("msg_brackets", "הסוגריים מיותרים"), msgbox::OkOnly, QStringLiteral("QryComposer"));
            refused = true;
        } else {
            // The match is case-sensitive and may lie anywhere in the text: "-Mn" is caught, while
            // "TODAY" and "-M3" hold none of these forms.
            static const char* const templates[] = {"-n", "+n", "*n", "-Yn", "+Yn", "-Mn", "+Mn"};
            for (const char* t : templates)
                refused = refused || d.contains(QLatin1String(t));
            if (refused) {
                QString text = QString::fromUtf8("יש להמיר את האות n בערך מספרי");
                if (d.contains(QLatin1String("*n")))
                    text += QString::fromUtf8(" בתחום 1 - 31");
                msgbox::show(this, text, msgbox::OkOnly | designerReading(this), QStringLiteral("QryComposer"));
            }
        }
        if (refused) {
            // The same cell again, its editor open for the correction.
            flex_parms->setFocus();
            flex_parms->Select(row, col);
            flex_parms->EditCell();
        }
        return refused;
    });
}

// Fills a blank length and leaves an entered one alone. A text type gets 20; date and number get
// the count of characters in the format, so "DD/MM/YYYY" gives 10 and an empty format 0. The
// format therefore has to be in place first. A type that is none of these leaves the cell blank.
void FormulaEditor::set_len_cell_format_parm(int row, int col) {
    member("set_len_cell_format_parm", [&] {
        if (!flex_parms->TextMatrix(row, col).trimmed().isEmpty())
            return;
        const QString type = flex_parms->TextMatrix(row, kParmType);
        if (isTextParmType(type))
            flex_parms->setTextMatrix(row, col, QStringLiteral("20"));
        else if (type == parmTypeDate() || type == parmTypeNumber())
            flex_parms->setTextMatrix(row, col, QString::number(flex_parms->TextMatrix(row, kParmFormat).size()));
    });
}

// The type arrives as text from the open editor, because the grid cell still holds the former type
// while flex_parms_ChangeEdit runs. The selection then jumps to the next cell to fill: the format,
// or for a text type, which has none, the length.
void FormulaEditor::set_color_cell_format_parm(const QString& type_text, const QString& row_text) {
    member("set_color_cell_format_parm", [&] {
        const int r = vb::CInt(vb::Val(row_text));
        if (!isTextParmType(type_text)) {
            flex_parms->setCellBackColor(r, kParmFormat, kParmWhite);
            flex_parms->setFocus();
            flex_parms->Select(r, kParmFormat);
        } else {
            flex_parms->setCellBackColor(r, kParmFormat, kParmGrey);
            // A format left over from an earlier type is removed, since the user cannot edit this
            // cell in a row of a text type.
            flex_parms->setTextMatrix(r, kParmFormat, QString());
            flex_parms->setFocus();
            flex_parms->Select(r, kParmLength);
        }
    });
}

// Works from the row above alone, so the places form a chain: below a row without a place, none is
// given. If either of the two cells is already filled nothing changes, which keeps a place the
// user chose.
void FormulaEditor::set_next_place_parm(int row) {
    member("set_next_place_parm", [&] {
        grid::FlexGrid& g = *flex_parms;
        if (combo_type_sh->currentIndex() != 2 || row < 1 || !g.TextMatrix(row, kParmScreenRow).isEmpty() ||
            !g.TextMatrix(row, kParmScreenCol).isEmpty())
            return;
        const auto place = [&](int screenRow, int screenCol) {
            g.setTextMatrix(row, kParmScreenRow, QString::number(screenRow));
            g.setTextMatrix(row, kParmScreenCol, QString::number(screenCol));
        };
        // Row 1 has just the header above it, so it starts the chain at 1, 1 without a look at its
        // name.
        if (row == 1) {
            place(1, 1);
            return;
        }
        if (g.TextMatrix(row, kParmName).trimmed().isEmpty() || g.TextMatrix(row - 1, kParmScreenRow).isEmpty() ||
            g.TextMatrix(row - 1, kParmScreenCol).isEmpty())
            return;
        // With 3, 1 above, this row gets 3, 2; with 3, 2 above, it gets 4, 1. A column that reads
        // as 0 also starts a new screen row, and any other column places nothing.
        const int above = int(vb::Val(g.TextMatrix(row - 1, kParmScreenRow)));
        const int aboveCol = int(vb::Val(g.TextMatrix(row - 1, kParmScreenCol)));
        // Two to a screen row, in grid order.
        if (aboveCol == 1)
            place(above, 2);
        else if (aboveCol == 2 || aboveCol == 0)
            place(above + 1, 1);
    });
}

// Each pass takes the name in row i - 1 and looks from row i on for the first row with exactly the
// same text, case and spaces included. At most that one row is renamed in the pass, and the
// earlier row keeps its name.
void FormulaEditor::check_duplicate_parms() {
    member("check_duplicate_parms", [&] {
        grid::FlexGrid& g = *flex_parms;
        for (int i = 2; i < g.Rows(); ++i) {
            const QString name = g.TextMatrix(i - 1, kParmName);
            if (name.trimmed().isEmpty())
                continue;
            int e = -1;
            for (int r = i; r < g.Rows() && e < 0; ++r)
                if (g.TextMatrix(r, kParmName) == name)
                    e = r;
            // A duplicate in the very next row stays as it is.
            if (e < 0 || e == i)
                continue;
            const QString found = g.TextMatrix(e, kParmName);
            // The last character, read as a number, decides the new name. "CITY" ends in no digit,
            // so k is 1 and the later row becomes "CITY_1"; a repeated "CITY_1" gives k = 2 and
            // becomes "CITY_2". A name ending in 0 also gives 1 and has "_1" added.
            const int k = int(vb::Val(vb::Right(found, 1))) + 1;
            if (k == 1)
                g.setTextMatrix(e, kParmName, name + QStringLiteral("_1"));
            else
                g.setTextMatrix(e, kParmName, found.left(found.size() - 1) + QString::number(k).left(1));
        }
    });
}

void FormulaEditor::flex_parms_GotFocus() {
    member("flex_parms_GotFocus", [&] { txt_curr_parms->setText(flex_parms->Text()); });
}

// The choice list belongs to the column and the edit mode to the whole grid, so both still hold
// what an earlier cell set. Each branch has to set what its own cell needs.
void FormulaEditor::flex_parms_EnterCell() {
    member("flex_parms_EnterCell", [&] {
        grid::FlexGrid& g = *flex_parms;
        txt_curr_parms->setText(g.Text());
        // Editing is switched on before the cell is judged, and the cases below only switch it
        // off. Without this, a closed cell would leave the next one closed too.
        g.setEditable(grid::EditKeyboardMouse);
        const int r = g.Row(), c = g.Col();
        if (r < 1 || c < 1)
            return;
        const QString type = g.TextMatrix(r, kParmType);
        // Kind, table, field and condition open only where the lookup cell says yes; a blank
        // counts as no here.
        const bool lookup = g.TextMatrix(r, kParmLookup).trimmed() == yesLetter();
        switch (c) {
        case kParmName:
            press_alt_shift(QStringLiteral("heb"));
            break;
        case kParmType:
            press_alt_shift(QStringLiteral("heb"));
            g.setColComboList(c, QStringLiteral("|") + parmTypeHebrew() + QLatin1Char('|') + parmTypeEnglish() +
                                     QLatin1Char('|') + parmTypeDate() + QLatin1Char('|') + parmTypeNumber());
            break;
        case kParmFormat:
            press_alt_shift(QStringLiteral("eng"));
            if (isTextParmType(type)) {
                g.setEditable(grid::EditNone);
                g.setTextMatrix(r, c, QString());
            } else if (type == parmTypeDate()) {
                g.setColComboList(c, QStringLiteral("|DD/MM/YYYY|DD/MM/YY|MM/YYYY|DD/MM"));
                // The standard format goes only into an empty cell, so a chosen one survives the
                // next visit.
                if (g.TextMatrix(r, c).isEmpty())
                    g.setTextMatrix(r, c, parmDateFormat());
            } else if (type == parmTypeNumber()) {
                g.setColComboList(c, QStringLiteral("|----,--&.&&|B---,---,--&.&&|---,---,---|----------|"
                                                    "-###,###,##&.&&|-###,###,###.##|----,---,--&.&&"));
                if (g.TextMatrix(r, c).isEmpty())
                    g.setTextMatrix(r, c, parmNumberFormat());
            } else {
                // The list of a date or number row would otherwise stay on the column and be
                // offered to a row of neither type.
                g.setColComboList(c, QString());
            }
            break;
        case kParmLength:
            press_alt_shift(QStringLiteral("eng"));
            set_len_cell_format_parm(r, kParmLength);
            break;
        case kParmRowFlag:
            g.setColComboList(c, QStringLiteral("|") + yesLetter() + QStringLiteral("| "));
            break;
        case kParmDefault:
            // A row without a name takes any text.
            g.setColComboList(c, g.TextMatrix(r, kParmName).trimmed().isEmpty() ? QString() : defaultKeywordList(type));
            break;
        case kParmLookup:
            press_alt_shift(QStringLiteral("heb"));
            g.setColComboList(c, QStringLiteral("|") + yesLetter() + QLatin1Char('|') + noLetter());
            break;
        case kParmLookupKind:
            press_alt_shift(QStringLiteral("heb"));
            if (!lookup)
                g.setEditable(grid::EditNone);
            else
                g.setColComboList(c, QStringLiteral("|") + parmKindRegular() + QLatin1Char('|') +
                                         QString::fromUtf8("םידוק תלבט") + QLatin1Char('|') +
                                         QString::fromUtf8("םיגוס תלבט"));
            break;
        case kParmLookupTable:
        case kParmLookupField:
        case kParmCondition:
            press_alt_shift(QStringLiteral("eng"));
            if (!lookup)
                g.setEditable(grid::EditNone);
            break;
        case kParmScreenRow:
        case kParmScreenCol:
            // A screen place is not typed: the cell is closed and open_select_place_parm takes
            // over as soon as the cell is entered.
            g.setEditable(grid::EditNone);
            open_select_place_parm(true);
            break;
        default:
            break;
        }
    });
}

// Runs while the editor is open, before the grid cell has the new text. The typed text therefore
// comes from EditText, and the cells that depend on it are set from it at once.
void FormulaEditor::flex_parms_ChangeEdit() {
    member("flex_parms_ChangeEdit", [&] {
        grid::FlexGrid& g = *flex_parms;
        const QString text = g.EditText();
        txt_curr_parms->setText(text);
        const int r = g.Row();
        switch (g.Col()) {
        case kParmName:
            // The row flag follows the name as it is typed: the first visible character sets yes,
            // and a name emptied or left with blanks alone clears it.
            g.setTextMatrix(r, kParmRowFlag, text.trimmed().isEmpty() ? QString() : yesLetter());
            break;
        case kParmType:
            set_color_cell_format_parm(text, QString::number(r));
            break;
        case kParmLookup:
            // One call colours this row's cells from the kind to the condition. Only an exact no
            // turns them grey.
            g.setCell(grid::cell::BackColor, r, kParmLookupKind, text == noLetter() ? kParmGrey : kParmWhite, r,
                      kParmCondition);
            break;
        default:
            break;
        }
    });
}

void FormulaEditor::flex_parms_KeyPressEdit(int, int Col, int& KeyAscii) {
    member("flex_parms_KeyPressEdit", [&] {
        if (Col == kParmLength || Col == kParmRowFlag)
            isNumber(KeyAscii);
    });
}

void FormulaEditor::flex_parms_KeyDownEdit(int Row, int Col, int& KeyCode, int) {
    member("flex_parms_KeyDownEdit", [&] {
        grid::FlexGrid& g = *flex_parms;
        // 13 is Enter. It puts a typed date into the row's format while the editor is still open;
        // other keys, columns and types pass untouched.
        if (KeyCode != 13 || Col != kParmDefault || g.TextMatrix(Row, kParmType) != parmTypeDate())
            return;
        QString typed = g.EditText();
        const QVariant v = tipul_date(this, typed, g.TextMatrix(Row, kParmFormat));
        // Only a date text goes in: a keyword ("TODAY", "+M1") or a short
        // date fails the shape checks and stays as typed.
        if (v.typeId() != QMetaType::QString)
            return;
        // Editor and cell both get the formatted text; with the cell alone changed, the editor
        // would still hold the typed text when it closes.
        g.setEditText(v.toString());
        g.setTextMatrix(Row, kParmDefault, v.toString());
    });
}

void FormulaEditor::flex_parms_AfterEdit(int, int) {
    member("flex_parms_AfterEdit", [&] { sw_match_tabs_and_sql(); });
}

void FormulaEditor::flex_parms_BeforeRowColChange(int OldRow, int OldCol, int, int, bool& Cancel) {
    member("flex_parms_BeforeRowColChange", [&] {
        Cancel = check_default_parm(OldRow, OldCol);
        if (!Cancel) {
            // The cell left is noted only when the move goes through. The RowColChange connection
            // reads it back as the old cell, so a refused move must not overwrite it.
            state_.parms_left_row = OldRow;
            state_.parms_left_col = OldCol;
        }
    });
}

void FormulaEditor::flex_parms_AfterRowColChange(int OldRow, int, int NewRow, int) {
    member("flex_parms_AfterRowColChange", [&] {
        // The row entered is tested, but the row left gets the place. On a sideways move both are
        // the same row, so a named row can be placed as soon as the user moves on from its name; a
        // move down to a nameless row places nothing.
        if (NewRow >= 0 && NewRow < flex_parms->Rows() && !flex_parms->TextMatrix(NewRow, kParmName).trimmed().isEmpty())
            set_next_place_parm(OldRow);
    });
}

void FormulaEditor::flex_parms_KeyDown(int& KeyCode, int) {
    member("flex_parms_KeyDown", [&] {
        grid::FlexGrid& g = *flex_parms;
        const int r = g.Row(), c = g.Col();
        if (KeyCode == 116) {
            // Row 1 has the header above it, so copying from above starts at row 2. The selection
            // then moves one cell right, and repeated presses copy the row above cell by cell up
            // to the last column.
            if (r >= 2) {
                g.setTextMatrix(r, c, g.TextMatrix(r - 1, c));
                if (c != g.Cols() - 1)
                    g.Select(r, c + 1);
            }
        } else if (KeyCode == 13) {
            // KeyCode stays 13 here, because flex_parms_KeyPress counts on seeing the same Enter
            // after this move.
            tipul_enter(*flex_parms);
        } else if (KeyCode == 112) {
            int help = 0;
            if (c == kParmRowFlag)
                help = 810;
            else if (c == kParmDefault)
                help = 800;
            else if (c == kParmLookupKind)
                help = 830;
            else if (c == kParmScreenRow || c == kParmScreenCol)
                help = 820;
            // 0 stands for a column without a help topic. The index is stored before the signal,
            // which carries no argument of its own.
            if (help != 0) {
                state_.help_idx = help;
                emit PopUpHelp();
            }
        }
    });
}

// Covers Enter pressed on the selected cell; flex_parms_KeyDownEdit does the same inside the open
// editor. It relies on the lookup column standing directly right of the default, since tipul_enter
// moves one column.
void FormulaEditor::flex_parms_KeyPress(int& KeyAscii) {
    member("flex_parms_KeyPress", [&] {
        grid::FlexGrid& g = *flex_parms;
        const int r = g.Row();
        // Enter on the default has already moved here: the default just
        // left is put into the format.
        if (KeyAscii != 13 || g.Col() != kParmLookup || g.TextMatrix(r, kParmType) != parmTypeDate())
            return;
        QString typed = g.TextMatrix(r, kParmDefault);
        const QVariant v = tipul_date(this, typed, g.TextMatrix(r, kParmFormat));
        if (v.typeId() == QMetaType::QString)
            g.setTextMatrix(r, kParmDefault, v.toString());
    });
}

void FormulaEditor::flex_parms_KeyUp(int& KeyCode, int) {
    member("flex_parms_KeyUp", [&] {
        if (KeyCode != 35)
            return;
        // The refresh runs first, so that the selection and the scroll position set after it are
        // the ones that stay.
        refresh_parms();
        flex_parms->Select(flex_parms->Row(), kParmName);
        flex_parms->setLeftCol(kParmName);
    });
}

void FormulaEditor::flex_parms_MouseDown(int Button, int, int, int) {
    member("flex_parms_MouseDown", [&] {
        if (Button != grid::RightButton)
            return;
        state_.mouse_col = int16_t(flex_parms->MouseCol());
        state_.mouse_row = int16_t(flex_parms->MouseRow());
        if (flex_parms->Row() > 0) {
            // The row under the pointer is selected, in the current column, before the menu opens:
            // popup returns at once and does not wait for the choice. A negative row means the
            // pointer is over no row, and the selection stays.
            if (state_.mouse_row >= 0)
                flex_parms->Select(state_.mouse_row, flex_parms->Col());
            f_row->popup(QCursor::pos());
        }
    });
}

void FormulaEditor::flex_parms_DblClick() {
    member("flex_parms_DblClick", [&] {
        flex_parms->setEditable(grid::EditKeyboardMouse);
        const int c = flex_parms->Col();
        if (c == kParmScreenRow || c == kParmScreenCol) {
            // The line above has just opened editing for the whole grid, so it is closed again
            // here. The double click brings the place choice back for a cell that is already
            // current.
            flex_parms->setEditable(grid::EditNone);
            open_select_place_parm(true);
        }
    });
}

} // namespace veltra::qry

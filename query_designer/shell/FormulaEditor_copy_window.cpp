// The copy window: the copy list of a source entry's queries, the window's
// fields and their Enter and pick handling, the checks of the target and
// its confirmation, and the end of an accepted copy.

#include "shell/FormulaEditor_trap.h"

#include "shell/designer_captions.h"

#include "grids/code_words.h"
#include "shell/designer_element_watch.h"
#include "shell/designer_messages.h"

#include "grid/flex_grid.h"

#include "message_box/message_box.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <functional>

namespace veltra::qry {
namespace {

// Column order of flex_sheilta_2_copy. add_num_sheilta_to_copy writes a row by these positions and
// cmd_ok_Click reads it back by them, so a column added here also needs kCopyCols raised: the
// values run from 0 to 7, which makes 8 columns.
enum QryCopyCol : int { kCopyUser, kCopyNumber, kCopyName, kCopyStatus, kCopyDuv, kCopyAuto, kCopyType, kCopyLongName };
constexpr int kCopyCols = 8;
// Columns of flex_sheilta_details, which is laid out differently: the number stands in column 0
// and the user in column 3, while the copy list has the user in 0 and the number in 1. The two
// enums must not be swapped.
enum QryCopyCatalogueCol : int { kCopyCatNumber = 0, kCopyCatUser = 3 };

// The last argument makes leftJustified cut as well as pad, so the result has exactly the given
// width: with width 5, "12" becomes "12" and three blanks, and "1234567" becomes "12345".
QString qryCopyField(const QString& text, int width) { return text.leftJustified(width, QLatin1Char(' '), true); }

// A source query's entry: number in 5, 5 blanks, name in 20.
QString qryCopyItem(const QString& number, const QString& name) {
    // The result is 30 characters long: the number at 0 to 4, blanks at 5 to 9, the name at 10 to
    // 29. The two readers below cut at these same positions, so the widths must change together.
    return qryCopyField(number, 5) + QString(5, QLatin1Char(' ')) + qryCopyField(name, 20);
}
// Gives back what qryCopyItem stored, without the padding. A number longer than 5 characters or a
// name longer than 20 comes back cut, because the entry holds no more than that.
QString qryCopyItemNumber(const QString& item) { return item.left(5).trimmed(); }
QString qryCopyItemName(const QString& item) { return item.mid(10, 20).trimmed(); }

} // namespace

// Empties the list of source queries and sets its column count again. Entries still in
// combo_sheilta_to_copy hold row numbers of this list, so a caller has to empty or refill that box
// too, as txt_knisa_KeyDown does.
void FormulaEditor::clear_flex_sheilta_2_copy() {
    member("clear_flex_sheilta_2_copy", [&] {
        flex_sheilta_2_copy->setRows(0);
        flex_sheilta_2_copy->setCols(kCopyCols);
    });
}

// Empties the fields of the copy window but leaves the rows of flex_sheilta_2_copy alone; those go
// through clear_flex_sheilta_2_copy.
void FormulaEditor::clear_hataka_win() {
    trap_designer(this, QStringLiteral("Ocx_formula_editor --- clear_hataka_win"), [&] {
        txt_knisa->clear();
        txt_num_sheilta_to_copy->clear();
        txt_teur_sheilta_to_copy->clear();
        for (QComboBox* box : {combo_user_to_copy, combo_sheilta_to_copy, combo_user_copy}) {
            // Clearing a combo box emits index and text changes. The blocker lives for one turn of
            // the loop and keeps them from reaching whatever is connected to the box.
            const QSignalBlocker quiet(box);
            box->clear();
        }
    });
}

// Appends one source query to the copy list. The arguments come by reference but are only read
// here. The combo boxes do not change until refresh_list_user_and_sheilta_2_copy runs after the
// rows are in.
void FormulaEditor::add_num_sheilta_to_copy(QVariant& w_sheilta_num, QVariant& w_sheilta_name, bool& w_status,
                                            QString& w_user_name, int& w_num_duv, QString& sw_auto,
                                            int& w_type_sh, QString& w_long_name_sh) {
    trap_designer(this, QStringLiteral("Ocx_formula_editor --- add_num_sheilta_to_copy"), [&] {
        grid::FlexGrid& g = *flex_sheilta_2_copy;
        // Columns are added when there are fewer than eight and never taken away, so the writes
        // below have their cells even if the list was not cleared first.
        if (g.Cols() < kCopyCols)
            g.setCols(kCopyCols);
        g.setRows(g.Rows() + 1);
        const int row = g.Rows() - 1;
        g.setTextMatrix(row, kCopyUser, w_user_name);
        g.setTextMatrix(row, kCopyNumber, w_sheilta_num.toString());
        g.setTextMatrix(row, kCopyName, w_sheilta_name.toString());
        // The flag is kept as text. cmd_ok_Click compares the cell with exactly "True", so both
        // places must keep the same spelling.
        g.setTextMatrix(row, kCopyStatus, w_status ? QStringLiteral("True") : QStringLiteral("False"));
        g.setTextMatrix(row, kCopyDuv, QString::number(w_num_duv));
        g.setTextMatrix(row, kCopyAuto, sw_auto);
        g.setTextMatrix(row, kCopyType, QString::number(w_type_sh));
        // The long name is stored padded or cut to 50 characters, and cmd_ok_Click shows it with
        // that padding.
        g.setTextMatrix(row, kCopyLongName, qryCopyField(w_long_name_sh, 50));
    });
}

// Fills the box with the queries of one user. Users are compared exactly, with neither trimming
// nor case folding, so the text passed in must match the cell as it was stored.
void FormulaEditor::add_list_sh_according_to_user_hataka(grid::FlexGrid& grid, QComboBox* combo,
                                                         const QString& user) {
    member("add_list_sh_according_to_user_hataka", [&] {
        const QSignalBlocker quiet(combo);
        combo->clear();
        // Each item carries its grid row as data, and cmd_ok_Click finds the chosen query through
        // it. Sorting, clearing or inserting rows makes these numbers stale, so the box has to be
        // filled again afterwards.
        for (int r = 0; r < grid.Rows(); ++r)
            if (grid.TextMatrix(r, kCopyUser) == user)
                combo->addItem(qryCopyItem(grid.TextMatrix(r, kCopyNumber), grid.TextMatrix(r, kCopyName)), r);
        // The first query is chosen, or -1 when the user has none; combo_sheilta_to_copy_KeyDown
        // tests for that before it proposes a target.
        combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
    });
}

// Brings the window's boxes in line with the copy list once its rows are in. The sort has to come
// first, because the source box stores row numbers that a later sort would make wrong.
void FormulaEditor::refresh_list_user_and_sheilta_2_copy() {
    member("refresh_list_user_and_sheilta_2_copy", [&] {
        grid::FlexGrid& g = *flex_sheilta_2_copy;
        if (g.Rows() > 0) {
            // A single row needs no sorting. With more, the selection spans the user column from
            // the first row to the last, and the sort is set on that.
            if (g.Rows() > 1) {
                g.Select(0, kCopyUser, g.Rows() - 1, kCopyUser);
                g.setSort(grid::SortStringAscending);
            }
            add_unique_user_name_2_combo(g, combo_user_to_copy, kCopyUser);
            add_unique_user_name_2_combo(g, combo_user_copy, kCopyUser);
            // This reads the current user of combo_user_to_copy, so it has to follow the filling
            // of that box.
            add_list_sh_according_to_user_hataka(g, combo_sheilta_to_copy, combo_user_to_copy->currentText());
        }
        // Done for an empty list too: the proposed target user is the one logged in, whichever
        // users the source entry has.
        combo_user_copy->setEditText(state_.login_user);
    });
}

// Enter confirms the source entry: the traces of the previous one are removed, the host is told
// through AfterNumknisa, and the focus moves on to the source user. An empty entry stops with
// message 6 and leaves the present list as it is.
void FormulaEditor::txt_knisa_KeyDown(int key) {
    member("txt_knisa_KeyDown", [&] {
        if (key != 13)
            return;
        QString entry = txt_knisa->text().trimmed();
        if (entry.isEmpty()) {
            display_msg(6, msgbox::Critical, 0);
            return;
        }
        // Another entry confirmed in the same opening replaces the first
        // one's queries rather than adding to them.
        clear_flex_sheilta_2_copy();
        {
            // The items point to rows of the list just emptied, so they must go with it; otherwise
            // a row number left here could later pick a wrong query.
            const QSignalBlocker quiet(combo_sheilta_to_copy);
            combo_sheilta_to_copy->clear();
        }
        // The target's number and name may have been proposed from a query of the previous entry,
        // so they are dropped before the signal goes out.
        txt_num_sheilta_to_copy->clear();
        txt_teur_sheilta_to_copy->clear();
        emit AfterNumknisa(entry);
        Set_Focuse(QStringLiteral("combo_user_to_copy"));
    });
}

// Lists the chosen user's queries and moves on to them. A pick from the list arrives here as well,
// because build_header_and_copy_window passes 13 for it.
void FormulaEditor::combo_user_to_copy_KeyDown(int key) {
    member("combo_user_to_copy_KeyDown", [&] {
        if (key != 13)
            return;
        add_list_sh_according_to_user_hataka(*flex_sheilta_2_copy, combo_sheilta_to_copy,
                                             combo_user_to_copy->currentText());
        Set_Focuse(QStringLiteral("combo_sheilta_to_copy"));
    });
}

void FormulaEditor::combo_sheilta_to_copy_KeyDown(int key) {
    member("combo_sheilta_to_copy_KeyDown", [&] {
        if (key != 13)
            return;
        // A query of another entry is proposed as the target, its number
        // only while the header's list does not hold it already.
        if (state_.no_knisa.trimmed() != txt_knisa->text().trimmed() && combo_sheilta_to_copy->currentIndex() >= 0) {
            const QString item = combo_sheilta_to_copy->currentText();
            const QString number = qryCopyItemNumber(item);
            txt_teur_sheilta_to_copy->setText(qryCopyItemName(item));
            txt_num_sheilta_to_copy->setText(number);
            // The comparison uses the local number, so clearing the field inside the loop does not
            // disturb the remaining turns. The name stays proposed even when the number is
            // cleared.
            for (int i = 0; i < combo_NoSheilta->count(); ++i)
                if (combo_NoSheilta->itemText(i).trimmed() == number)
                    txt_num_sheilta_to_copy->clear();
        }
        Set_Focuse(QStringLiteral("combo_user_copy"));
    });
}

// Nothing is checked at this point: whether the target is taken depends on the user and the number
// together, and that is tested once the number is confirmed.
void FormulaEditor::combo_user_copy_KeyDown(int key) {
    member("combo_user_copy_KeyDown", [&] {
        if (key == 13)
            Set_Focuse(QStringLiteral("no_sheilta_copy"));
    });
}

// True means stop: the target user already has a query with this number and the question was not
// answered with Yes. False covers both a free number and an agreed replacement, so the result does
// not tell whether the query exists.
bool FormulaEditor::check_exist_num_sheilta() {
    return member("check_exist_num_sheilta", false, [&] {
        const QString number = txt_num_sheilta_to_copy->text().trimmed();
        const QString user = combo_user_copy->currentText().trimmed();
        const grid::FlexGrid& g = *flex_sheilta_details;
        // The catalogue may hold just its one blank row. Both callers refuse an empty number
        // first, so that row cannot match. The first matching row asks the question and ends the
        // search.
        for (int r = 0; r < g.Rows(); ++r) {
            if (g.TextMatrix(r, kCopyCatNumber).trimmed() != number || g.TextMatrix(r, kCopyCatUser).trimmed() != user)
                continue;
            // Replacing loses the stored query: No is the answer Enter gives.
            return msgbox::show(this, designerCaption("msg_replace_query", "קיימת כבר שאילתה כזו למשתמש, האם להחליפה"),
                                msgbox::YesNo | msgbox::Question | msgbox::DefaultButton2 | designerReading(this),
                                designerMessageTitle()) != msgbox::Yes;
        }
        return false;
    });
}

// Returns true when the number is refused, either because it is empty or because
// check_exist_num_sheilta says stop. The caller passes it trimmed, so a number of blanks counts as
// empty.
bool FormulaEditor::after_txt_num_sheilta_to_copy(const QString& number) {
    return member("after_txt_num_sheilta_to_copy", true, [&] {
        if (number.isEmpty()) {
            display_msg(9, msgbox::Critical, 0);
            return true;
        }
        return check_exist_num_sheilta();
    });
}

void FormulaEditor::txt_num_sheilta_to_copy_KeyDown(int key) {
    member("txt_num_sheilta_to_copy_KeyDown", [&] {
        if (key != 13)
            return;
        QString number = txt_num_sheilta_to_copy->text().trimmed();
        // The host hears of the number only after it has been accepted; a refused one leaves the
        // field as it is, to be corrected.
        if (!after_txt_num_sheilta_to_copy(number))
            emit AfterNumSheiltaCopy(number);
    });
}

void FormulaEditor::txt_teur_sheilta_to_copy_KeyDown(int key) {
    member("txt_teur_sheilta_to_copy_KeyDown", [&] {
        if (key != 13)
            return;
        if (txt_teur_sheilta_to_copy->text().trimmed().isEmpty())
            display_msg(3, msgbox::Critical, 0);
        else
            cmd_ok->setFocus();
    });
}

// Enter in the fields may have been skipped, so each of them is checked again here, and the first
// failure ends the method before state_ is touched. The empty number must be refused ahead of
// check_exist_num_sheilta, which relies on that.
void FormulaEditor::cmd_ok_Click() {
    member("cmd_ok_Click", [&] {
        if (txt_knisa->text().trimmed().isEmpty()) {
            display_msg(6, msgbox::Critical, 0);
            return;
        }
        if (combo_sheilta_to_copy->currentText().trimmed().isEmpty()) {
            display_msg(5, msgbox::Critical, 0);
            return;
        }
        if (txt_num_sheilta_to_copy->text().trimmed().isEmpty()) {
            display_msg(4, msgbox::Critical, 0);
            return;
        }
        if (check_exist_num_sheilta())
            return;
        if (txt_teur_sheilta_to_copy->text().trimmed().isEmpty()) {
            display_msg(3, msgbox::Critical, 0);
            return;
        }
        // Set before IshurHataka is emitted, as is sw_auto_copy below, so that code run by the
        // signal already finds them.
        state_.sw_copy_not_saved = true;
        // The row stored by add_list_sh_according_to_user_hataka. The generator, type and status
        // are copied into locals now, since they are needed after the signal, when the list may no
        // longer hold them.
        const int row = combo_sheilta_to_copy->currentData().toInt();
        const grid::FlexGrid& g = *flex_sheilta_2_copy;
        const int generator = vb::CInt(vb::Val(g.TextMatrix(row, kCopyDuv)));
        state_.sw_auto_copy = g.TextMatrix(row, kCopyAuto);
        const int type = vb::CInt(vb::Val(g.TextMatrix(row, kCopyType)));
        txt_long_NameSheilta->setText(g.TextMatrix(row, kCopyLongName));
        const bool checked = g.TextMatrix(row, kCopyStatus) == QLatin1String("True");
        const QString item = combo_sheilta_to_copy->currentText();
        // The signal carries the source's number, name and user, the entry and the target's
        // number. The target's user and name are not among them; close_hataka_win takes those from
        // the window's fields.
        QString number = qryCopyItemNumber(item), name = qryCopyItemName(item),
                user = combo_user_to_copy->currentText(), entry = txt_knisa->text().trimmed(),
                target = txt_num_sheilta_to_copy->text().trimmed();
        // The host's handler runs to its end first: it empties the designer
        // and ends the copy before the source's generator and type are set.
        emit IshurHataka(number, name, user, entry, target);
        refresh_duv(generator);
        refresh_sh_type(type);
        enabled_run_sh(checked);
    });
}

void FormulaEditor::cmd_cancel_Click() {
    member("cmd_cancel_Click", [&] { tipul_fram_hataka(false); });
}

// Carries the target into the header, then ends the copy window. The user goes first, and its
// queries are listed again only if it differs; the number and name are written after that, so the
// refresh cannot overwrite them.
void FormulaEditor::close_hataka_win() {
    member("close_hataka_win", [&] {
        if (combo_user_copy->currentText().trimmed() != combo_user->currentText().trimmed()) {
            combo_user->setEditText(combo_user_copy->currentText());
            add_list_sh_according_2_user();
        }
        combo_NoSheilta->setEditText(txt_num_sheilta_to_copy->text());
        combo_NameSheilta->setEditText(txt_teur_sheilta_to_copy->text());
        // The long name starts out as the target's short name, replacing the source's long name
        // that cmd_ok_Click had put in this box.
        txt_long_NameSheilta->setText(txt_teur_sheilta_to_copy->text());
        state_.sw_UpAdd = QStringLiteral("ADD");
        tipul_fram_hataka(false);
    });
}

// Picks the button's image from the flag cmd_ok_Click kept: the yes letter gives t_make_sql, and
// anything else, an empty flag included, gives t_make_sql_2.
void FormulaEditor::refresh_after_copy() {
    trap_designer(this, QStringLiteral("Ocx_formula_editor --- refresh_after_copy"), [&] {
        toolButton(QStringLiteral("t_make_sql"))
            ->setProperty("image", state_.sw_auto_copy.trimmed() == yesLetter() ? QStringLiteral("t_make_sql")
                                                                                 : QStringLiteral("t_make_sql_2"));
    });
}

// Enter (or a pick from the list) in a field hands it to its handler; the
// field itself does nothing more with the key.
static void qryOnEnter(QWidget* element, const std::function<void(int)>& handler) {
    // The handler receives each key the watch reports, which is why the handlers test for 13
    // themselves. An element has one keyDown, so setting it again replaces the earlier handler.
    ElementWatch::of(element).keyDown = [handler](int key) {
        handler(key);
        return key == 13;
    };
}

void FormulaEditor::build_header_and_copy_window() {
    // Creates a control of the type its member pointer declares, stores it there and registers it
    // by name with its place. Parents must exist first: cmd_cancel stands inside frm_button, so
    // that frame is added before it.
    const auto add = [this]<class W>(W*& slot, const char* name, QWidget* parent, double l, double t, double w,
                                     double h, const char* text) {
        slot = new W(parent);
        elements_.add(QString::fromLatin1(name), slot, l, t, w, h);
        // Types without setText, such as a plain QFrame, skip the caption at compile time, so one
        // lambda serves labels, buttons and frames.
        if constexpr (requires { slot->setText(QString()); })
            slot->setText(designerCaption(name, text));
        return slot;
    };
    QWidget* m = fram_modal_win;
    add(lbl_makor, "lbl_makor", m, 6300, 600, 700, 255, ":מקור");
    add(lbl_knisa, "lbl_knisa", m, 5000, 360, 1200, 240, "כניסה");
    add(lbl_user_to_copy, "lbl_user_to_copy", m, 3000, 360, 1800, 240, "משתמש");
    add(lbl_sheilta, "lbl_sheilta", m, 600, 360, 2200, 240, "שאילתה");
    add(lbl_yaad, "lbl_yaad", m, 6300, 1500, 700, 255, ":יעד");
    add(lbl_user_copy, "lbl_user_copy", m, 5000, 1260, 1800, 240, "משתמש");
    add(lbl_num_sheilta, "lbl_num_sheilta", m, 3000, 1260, 1200, 240, "מספר שאילתה");
    add(lbl_name_sheilta, "lbl_name_sheilta", m, 600, 1260, 2200, 240, "שם שאילתה");
    add(cmd_ok, "cmd_ok", m, 3700, 2640, 1100, 375, "&אישור");
    add(frm_button, "frm_button", m, 2400, 2580, 1250, 495, "");
    add(cmd_cancel, "cmd_cancel", frm_button, 60, 60, 1100, 375, "&ביטול");
    // setEditText has no effect on a box that is not editable, and
    // refresh_list_user_and_sheilta_2_copy uses it to propose the login user. It also lets a user
    // be typed who is not in the list.
    combo_user_copy->setEditable(true);
    // By default an editable combo box adds typed text to its list on Enter; NoInsert keeps the
    // lists to what the program filled in.
    for (QComboBox* box : {combo_NoSheilta, combo_NameSheilta, combo_user, combo_user_copy})
        box->setInsertPolicy(QComboBox::NoInsert);

    // The empty catalogue: one row whose number is empty; no fixed rows.
    // Both lists are never drawn, so no view follows their rows one by one.
    for (grid::FlexGrid* list : {flex_sheilta_details, flex_sheilta_2_copy}) {
        list->setRedraw(grid::RedrawNone);
        list->setFixedRows(0);
        list->setFixedCols(0);
        list->setCols(kCopyCols);
    }
    flex_sheilta_details->setRows(1);
    flex_sheilta_2_copy->setRows(0);

    // The header.
    qryOnEnter(combo_NoSheilta, [this](int key) { combo_NoSheilta_KeyDown(key); });
    qryOnEnter(combo_NameSheilta, [this](int key) { combo_NameSheilta_KeyDown(key); });
    qryOnEnter(combo_user, [this](int key) { combo_user_KeyDown(key); });
    // activated fires for a choice by the user and not for changes made in code, so filling a box
    // does not run its handler.
    connect(combo_NoSheilta, qOverload<int>(&QComboBox::activated), this, [this](int) { combo_NoSheilta_Click(); });
    connect(combo_NameSheilta, qOverload<int>(&QComboBox::activated), this,
            [this](int) { combo_NameSheilta_Click(); });
    connect(combo_user, qOverload<int>(&QComboBox::activated), this, [this](int) { combo_user_Click(); });
    // textEdited likewise reports typing but not setText. lineEdit() is null for a box that is not
    // editable, so combo_NameSheilta must have been made editable before this line.
    connect(combo_NameSheilta->lineEdit(), &QLineEdit::textEdited, this, [this] { combo_NameSheilta_Change(); });
    connect(txt_long_NameSheilta, &QLineEdit::textEdited, this, [this] { txt_long_NameSheilta_Change(); });
    ElementWatch::of(combo_NameSheilta).gotFocus = [this] { combo_NameSheilta_GotFocus(); };

    // The copy window.
    qryOnEnter(txt_knisa, [this](int key) { txt_knisa_KeyDown(key); });
    qryOnEnter(combo_user_to_copy, [this](int key) { combo_user_to_copy_KeyDown(key); });
    qryOnEnter(combo_sheilta_to_copy, [this](int key) { combo_sheilta_to_copy_KeyDown(key); });
    qryOnEnter(combo_user_copy, [this](int key) { combo_user_copy_KeyDown(key); });
    qryOnEnter(txt_num_sheilta_to_copy, [this](int key) { txt_num_sheilta_to_copy_KeyDown(key); });
    qryOnEnter(txt_teur_sheilta_to_copy, [this](int key) { txt_teur_sheilta_to_copy_KeyDown(key); });
    // A pick counts as Enter: the handlers are called with 13 and take the same path as the key.
    connect(combo_user_to_copy, qOverload<int>(&QComboBox::activated), this,
            [this](int) { combo_user_to_copy_KeyDown(13); });
    connect(combo_sheilta_to_copy, qOverload<int>(&QComboBox::activated), this,
            [this](int) { combo_sheilta_to_copy_KeyDown(13); });
    connect(combo_user_copy, qOverload<int>(&QComboBox::activated), this,
            [this](int) { combo_user_copy_KeyDown(13); });
    connect(cmd_ok, &QPushButton::clicked, this, [this] { cmd_ok_Click(); });
    connect(cmd_cancel, &QPushButton::clicked, this, [this] { cmd_cancel_Click(); });

    connect_option_boxes();
}

} // namespace veltra::qry

/*
 * Turns requests about stored queries into fixed-width text and sends them as SHEILTA messages
 * through the loaded frm_tikshoret session, each with a 58-column header. No request waits here
 * for its answer; the list counts in queriesState, which the catalogue code fills as records
 * arrive, tell whether a list was asked for and how far a menu search may go. The other functions
 * read marks at fixed columns of window names, query names and captions, reorder placeholder names
 * in statements, and adjust the open designer or the menu of last queries.
 */
#include "mdl_sheilta.h"
#include "mdl_sheilta_last_run.h"

#include "VORIREV.h"
#include "event_guard.h"
#include "frm_tikshoret.h"
#include "kelet.h"
#include "foundation_state.h"
#include "frm_formula_editor.h"
#include "frm_total_sh.h"
#include "input_screen_state.h"
#include "main_commands.h"
#include "mdl_system_components.h"
#include "queries_state.h"
#include "session_state.h"
#include "shell_state.h"
#include "shell/FormulaEditor.h"
#include "vb/vb_values.h"
#include "z2u_func/c_general.h"

#include <QAction>
#include <algorithm>

#include <QMdiArea>
#include <QMdiSubWindow>

namespace veltra {
namespace {

// The layouts below count on exactly width characters, padded or cut: a field of another length
// would shift every field after it, and the tests of column 20 index the result without checking
// its size.
QString column(const QString& text, int width) { return vb::Fixed(text, width); }

const QString kParmSheiltaWin = QStringLiteral("SH פרמטרים לשאילתא");
constexpr QChar kPivotMarker(0x00AE);     // ®
constexpr QChar kGeneratorMarker(0x00A9); // ©
constexpr QChar kFunctionMark(0x00BB);    // »

// Three names of 20 take 60 columns and each screen 28, so 26 screens end at column 788; a 27th
// would end at 816, past the frame's 800.
constexpr int kRetrieveScreens = 26;

// Each open input screen, in the order the screens were loaded: its host
// window name (20) and its row key (8).
QString openScreens() {
    QString screens;
    int count = 0;
    VORIREV* main = VORIREV::loaded();
    if (!main)
        return screens;
    for (QMdiSubWindow* child : main->mdi->subWindowList(QMdiArea::CreationOrder)) {
        const auto* screen = qobject_cast<const kelet*>(child->widget());
        if (!screen)
            continue;
        // The key goes in as "1" and is sent so unless the screen replaces it.
        QString key = QStringLiteral("1"), mode;
        screen->get_details_to_send(key, mode);
        // Whole groups only: the record frame keeps 800 columns, room for
        // 26 screens after the three names.
        if (++count > kRetrieveScreens)
            break;
        // Only input screens get here, so other child windows neither appear in the request nor
        // use up one of the 26 places.
        screens += column(screen->WindowCaptionFrom4gl, 20) + column(key, 8);
    }
    return screens;
}

} // namespace

void sheilta_retrieve(const QString& window_name, const QString& number, const QString& name,
                      const QString& owner, const QString& list_flag) {
    guarded(QStringLiteral("sheilta_retrieve"), [&] {
        // A pivot table or a report generator is shown through the
        // spreadsheet: without it there is nothing to run the query for.
        const QString mode = shellState().g_win_mode;
        // The spreadsheet is tried only in modes "1" and "2". This stands before everything else,
        // so a refused run changes neither the query key nor the last-run list.
        if ((mode == QLatin1String("1") || mode == QLatin1String("2")) && !sw_create_object(QStringLiteral("EXCEL")))
            return;
        frm_tikshoret* session = frm_tikshoret::loaded();
        if (!session)
            throw vb::VbError(vb::ObjectNotSet);
        // A host message of another window (the totals window, say) may
        // offer a query too: the request then names no field.
        auto* screen = qobject_cast<kelet*>(activeChildForm());
        const QString field = screen ? screen->get_curr_sade_name() : QString();
        // The screens come last because their number varies: with two open the data is 60 + 2 * 28
        // = 116 columns.
        const QString data = column(window_name, 20) + column(field, 20) + column(owner, 20) + openScreens();
        // The key and the last-run entry are written before the request goes out, so they tell
        // what was asked for, not what the host has answered.
        inputScreenState().g_sheilta_key = number;
        update_last_run_sh(list_flag, number, name, owner, 1);
        // A totals window of an earlier run starts its parameters again; none
        // is made for it (a new one starts empty).
        if (frm_total_sh* totals = frm_total_sh::loaded())
            totals->redim_arr_parm_sh_operation(QStringLiteral("0"), QString(), 0, 0);
        // Columns 21-40 stay blank; they hold the place between the name and the number, which
        // must start at column 41.
        const QString header = column(name, 20) + column(QString(), 20) + column(number, 8) + column(list_flag, 10);
        session->send_data(QStringLiteral("SHEILTA"), QStringLiteral("RETRIEVE"), QString(), data, header, false);
    });
}

void FormulaEditor_Read_OR_COPY_Sql(const QString& request, const QString& number, const QString& name,
                                    const QString& owner, const QString& entry) {
    guarded(QStringLiteral("FormulaEditor_Read_OR_COPY_Sql"), [&] {
        frm_tikshoret* session = frm_tikshoret::loaded();
        if (!session)
            throw vb::VbError(vb::ObjectNotSet);
        // Same columns as the RETRIEVE header, with the entry in the last ten where that one has
        // the list flag.
        const QString header = column(name, 20) + column(QString(), 20) + column(number, 8) + column(entry, 10);
        session->send_data(QStringLiteral("SHEILTA"), request, QString(), owner, header, false);
    });
}

void send_accept_sheilta(const QString& entry_code, const QString& list_flag) {
    guarded(QStringLiteral("send_accept_sheilta"), [&] {
        frm_tikshoret* session = frm_tikshoret::loaded();
        auto* screen = qobject_cast<kelet*>(activeChildForm());
        if (!session)
            throw vb::VbError(vb::ObjectNotSet);
        // prog_name copies win_name, so win_name must be declared first. Without a screen the
        // header carries these blanks and key "1".
        QString win_name = QString(20, QLatin1Char(' ')), prog_name = win_name, key = QStringLiteral("1"), mode;
        // The catalogue may be asked for before any input screen is open
        // (the designer's first opening); the header's window part is then
        // blank.
        if (screen) {
            screen->get_curr_prog_and_win_name(win_name, prog_name);
            screen->get_details_to_send(key, mode);
        }
        const QString header = column(win_name, 20) + column(prog_name, 20) + column(key, 8) + column(entry_code, 10);
        session->send_data(QStringLiteral("SHEILTA"), QStringLiteral("ACCEPT"), QString(), list_flag, header, false);
    });
}

bool get_list_sheiltot_ashaf() {
    QueriesState& q = queriesState();
    // 0 means not asked for yet. Both -1 (asked, nothing arrived) and a positive count (items
    // loaded) stop a second request.
    if (q.g_sheilta_idx_2 != 0)
        return false;
    send_accept_sheilta(sessionState().curr_knisa, QStringLiteral("1"));
    if (VORIREV* main = VORIREV::loaded())
        if (QMdiSubWindow* child = main->mdi->currentSubWindow())
            child->widget()->update();
    // The catalogue code takes any count of 0 or less as a list that starts again, so the first
    // record to arrive still fills item 1.
    q.g_sheilta_idx_2 = -1;
    return true;
}

void operate_f_sheilta_i(const QString& list_flag, const QString& array, const QString& owner,
                         const QString& number) {
    VORIREV* main = VORIREV::loaded();
    if (!main)
        return;
    const QList<QAction*> items = main->commands().elements(array);
    // The shared count bounds the search, since the array may hold more items than the list uses;
    // with 0 or -1 the loop does not run. Item 0 is passed over because catalogue lines start at
    // item 1.
    const int last = list_flag == QLatin1String("0") ? queriesState().g_sheilta_idx_1 : queriesState().g_sheilta_idx_2;
    for (int i = 1; i <= last && i < items.size(); ++i) {
        const QAction* item = items[i];
        if (!item->isEnabled())
            continue;
        // The caption has three blanks before its six-column number, hence column 4; the owner is
        // the first 20 columns of the tag. Both must match, as two owners may have a query of the
        // same number.
        if (vb::Trim(vb::Mid(item->text(), 4, 6)) != vb::Trim(number) ||
            vb::Trim(vb::Left(item->data().toString(), 20)) != vb::Trim(owner))
            continue;
        if (list_flag == QLatin1String("0"))
            main->f_sheilta_1_i_Click(int16_t(i));
        else
            main->f_sheilta_2_i_Click(int16_t(i));
        // At most one query is run, even when a later item matches too.
        return;
    }
}

bool is_parm_sheilta_win(const QString& win_name) {
    bool answer = false;
    guarded(QStringLiteral("is_parm_sheilta_win  --- mdl_sheilta"), [&] {
        // Only the first 20 columns count; the parameters window's name has 18 characters, so it
        // is not cut.
        answer = vb::Trim(column(win_name, 20)) == kParmSheiltaWin;
    });
    return answer;
}

bool is_sheilta(const QString& win_name) {
    bool answer = false;
    guarded(QStringLiteral("is_sheilta  --- mdl_sheilta"), [&] {
        const QString name = column(win_name, 20);
        // The prefix is tested on the untrimmed name, so a name with a leading blank is no query
        // window.
        answer = name.startsWith(QLatin1String("SH")) && vb::Trim(name) != kParmSheiltaWin;
    });
    return answer;
}

// The mark counts only in column 20. A shorter name is padded, so at(19) exists even for an empty
// one and the answer is then false.
bool is_pivote_tbl_menu(const QString& name) {
    bool answer = false;
    guarded(QStringLiteral("is_pivote_tbl_menu  --- mdl_sheilta"),
            [&] { answer = column(name, 20).at(19) == kPivotMarker; });
    return answer;
}

// Reads the same column as is_pivote_tbl_menu, so a name can never be both.
bool is_operation_menu(const QString& name) {
    bool answer = false;
    guarded(QStringLiteral("is_operation_menu  --- mdl_sheilta"),
            [&] { answer = column(name, 20).at(19) == kGeneratorMarker; });
    return answer;
}

QString get_clean_teur_sade(const QString& teur, const QString& function_word, bool force, QString& marker) {
    QString caption = column(teur, 50);
    guarded(QStringLiteral("get_clean_teur_sade --- mdl_sheilta"), [&] {
        // The function letters and the Hebrew word that names each.
        static const struct {
            QChar letter;
            const char* word;
        } functions[] = {{QLatin1Char('P'), "עמוד"},  {QLatin1Char('C'), "עמודה"}, {QLatin1Char('R'), "שורה"},
                         {QLatin1Char('S'), "סיכום"}, {QLatin1Char('A'), "ממוצע"}, {QLatin1Char('N'), "מספור"}};
        // The caption is 50 columns by now, so the mark is looked for in column 49 and the letter
        // in column 50; a code that ends a shorter caption unpadded is not seen.
        const QString last = caption.right(2);
        if (last.at(0) != kFunctionMark)
            return;
        for (const auto& f : functions) {
            if (last.at(1) != f.letter)
                continue;
            QString word = QString::fromUtf8(f.word);
            // The table holds the words in logical order while function_word comes in visual
            // order, so the word is reversed before comparing.
            std::reverse(word.begin(), word.end());
            if (force || vb::Trim(function_word) == word) {
                marker = last;
                // Two blanks replace the code, which keeps the caption at 50 columns: "»S" in
                // columns 49-50 goes to marker and leaves blanks there.
                caption.replace(48, 2, QStringLiteral("  "));
            }
            return;
        }
    });
    return caption;
}

void refresh_font_details(int16_t& col) {
    guarded(QStringLiteral("refresh_font_details --- mdl_sheilta"), [&] {
        frm_formula_editor* window = frm_formula_editor::loaded();
        qry::FormulaEditor* editor = window ? window->FormulaEditor1() : nullptr;
        if (!editor)
            throw vb::VbError(vb::ObjectNotSet);
        // Setting the font anew makes the control take it again for the
        // column's cells.
        QString font = editor->OPE_w_font_name();
        QString other = QStringLiteral("david");
        editor->setOPE_w_font_name(other);
        editor->setOPE_w_font_name(font);
        editor->refresh_cell_font_details(col);
    });
}

void hide_frm_formula_editor() {
    guarded(QStringLiteral("hide_frm_formula_editor"), [] {
        frm_formula_editor* window = frm_formula_editor::loaded();
        if (!window || !window->isVisible())
            return;
        // Set only for a designer that was visible, so one already hidden is not marked to be
        // shown again, and set before hide() so that hide handlers already find it.
        queriesState().sw_focus_sheilta_win = true;
        window->hide();
    });
}

QString FixTeurParm(const QString& line) {
    QString result = line;
    guarded(QStringLiteral("mdl_sheilta--->FixTeurParm"), [&] {
        const QString placeholder = QStringLiteral("?PARM.");
        // Each piece after the first starts with a placeholder's name: "A=?PARM.xy? AND B" splits
        // into "A=" and "xy? AND B", of which only "xy" goes through FixTeur.
        const QStringList pieces = line.split(placeholder);
        if (pieces.size() < 2)
            return;
        QString out = pieces.first();
        for (qsizetype i = 1; i < pieces.size(); ++i) {
            const QString& piece = pieces[i];
            const qsizetype close = piece.indexOf(QLatin1Char('?'));
            out += placeholder;
            // With no closing "?" the end of the name is unknown, so the piece is kept as it
            // stands.
            if (close < 0)
                out += piece;
            else
                out += general().FixTeur(piece.left(close), false) + piece.mid(close);
        }
        // Assigned only once the whole line is built, so an error on the way leaves the line as it
        // came, never half reordered.
        result = out;
    });
    return result;
}

void ipus_g_num_sheilta_list_last_3() {
    guarded(QStringLiteral("ipus_g_num_sheilta_list_last_3"), [] {
        VORIREV* main = VORIREV::loaded();
        if (!main)
            throw vb::VbError(vb::ObjectNotSet);
        CommandRegistry& commands = main->commands();
        const QString block = QStringLiteral("f_sheilta_last_three");
        // Goes from the highest index down so that the lower ones stay valid: a count of 3 removes
        // item 2, then item 1.
        for (int i = queriesState().g_num_sheilta_list_last_3 - 1; i >= 1; --i)
            commands.removeElement(block, i);
        commands.elements(block).value(0)->setVisible(false);
        // With the count at 0, a repeated call removes nothing more.
        queriesState().g_num_sheilta_list_last_3 = 0;
    });
}

} // namespace veltra

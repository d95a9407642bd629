/*
 * Collects fault texts in one window, runs the main window's message line, and sets toolbar
 * pictures and menu items to suit the active window. A message is filled, reordered and drawn by
 * tipul_hodaa, which hides the status bar and may start a timer; force_del_hodaa undoes all of
 * that. A blank text takes the clearing path through del_hodaa, where the keep flag or a locked
 * row can hold the line. The switches that steer this (keep, right-to-left, status bar) live in
 * foundationState(), and the main window is looked up anew in each call, because it may not be
 * loaded yet.
 */
#include "mdl_Maintenance.h"
#include "mdl_Maintenance_values.h"

#include "BufferModule.h"
#include "CaptionModule.h"
#include "MsgBoxModule.h"
#include "StackModule.h"
#include "VORIREV.h"
#include "command_registry.h"
#include "command_toolbar.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "frm_buffer.h"
#include "frm_tikshoret.h"
#include "geometry/twips.h"
#include "kelet.h"
#include "main_commands.h"
#include "mdl_stop_key_board.h"
#include "mdl_system.h"
#include "mdl_word.h"
#include "message_box/message_box.h"
#include "screen_pointer.h"
#include "session_state.h"
#include "station_settings.h"
#include "vb/vb_values.h"

#include <QAction>
#include <QGuiApplication>
#include <QPalette>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

namespace veltra {
namespace {

// Called just once for each new fault window, so later faults leave the buttons and title of an
// open window alone.
void showFaultWindowButtons(frm_buffer& window) {
    window.cmd_end->setVisible(true);
    window.cmd_print->setVisible(true);
    window.cmd_send_email->setVisible(true);
    window.txt_email->setVisible(true);
    window.lbl_email->setVisible(true);
    window.setWindowTitle(QStringLiteral("תוכן ההודעה"));
}

} // namespace

// Without a loaded main window the text is dropped. kind is read and not changed, although it
// comes by reference.
void design_frm_buffer_for_takala(const QVariant& text, QString& kind) {
    VORIREV* main = VORIREV::loaded();
    if (!main)
        return;
    if (!main->isVisible()) {
        // One box ends the program; faults that arrive while it is up go to
        // the error document instead of boxes of their own.
        static bool boxShown = false;
        if (boxShown) {
            write_err_doc_line(0, text);
            return;
        }
        // Set before the box opens, because a fault arriving while it is up enters this function
        // again and must find the flag.
        boxShown = true;
        // Input is released first, since the box waits for the user's answer.
        unlocked_mouse_and_key_board();
        MsgBox(text, msgbox::Critical | msgbox::RightToLeft, QStringLiteral("תקלת SERVER "));
        boxShown = false;
        stop_and_end_project();
        return;
    }

    frm_buffer* window = frm_buffer::loaded();
    // This block runs for the first fault alone. Later faults find the window loaded and go
    // straight to the append below.
    if (!window) {
        closeFrmStopProccess();
        resetScreenPointer();
        main->f_buffer->setText(foundationState().g_takalat_menu_caption);
        main->f_buffer->setVisible(true);
        main->f_buffer->setEnabled(true);
        display_hodaa(QStringLiteral("takalat_4gl"));
        unlocked_mouse_and_key_board();
        unloadForm(loadedForm(QStringLiteral("frm_animation")));
        window = new frm_buffer(main);
        showFaultWindowButtons(*window);
    }

    // Each fault text directly after the earlier ones.
    QTextCursor end(window->r_buffer->document());
    // No separator is added: "A" followed by "B" reads "AB", so a text that should start on a new
    // line has to bring its own break.
    end.movePosition(QTextCursor::End);
    end.insertText(text.toString());

    // An exact comparison: an empty kind, or the same word in capitals, also marks the session as
    // faulted. With no session form loaded there is nothing to mark.
    if (kind != QLatin1String("vb_err")) {
        if (frm_tikshoret* session = frm_tikshoret::loaded())
            session->sw_host_fault = true;
    }
}

namespace {

// Panel 1 of the message line (the icon), in twips.
constexpr int kIconPanelTwips = 300;
// The host message layout: text columns, then four value blocks.
constexpr int kHostTextColumns = 86;
// The blocks start at columns 87, 137, 187 and 237, so a full message is 286 characters long.
constexpr int kHostValueColumns = 50;

// An exact match: a null value or a letter with blanks around it counts as no.
bool isYes(const QVariant& letter) { return letter.toString() == QStringLiteral("כ"); }

// Gives 0 when there is no screen at all; the caller has to cope with the negative width that
// follows from it.
int screenWidthTwips(const QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? twips::fromPixels(screen->geometry().width()) : 0;
}

// Whether the active child is an input screen that holds its row locked;
// any failure on the way counts as not locked.
bool activeRowLocked(const VORIREV& main) {
    // An active window of another kind, or none, makes the cast null and falls through to false.
    try {
        if (const auto* screen = qobject_cast<const kelet*>(main.ActiveForm()))
            return screen->get_sw_locked_row();
    } catch (...) {
    }
    return false;
}

} // namespace

void tipul_hodaa(const QString& source_letter, const QString& text, const QVariant& order_letter) {
    guarded(QStringLiteral("tipul_hodaa--- mdl_Maintenance"), [&] {
        FoundationState& s = foundationState();
        // A blank text asks for the line to be cleared. The keep flag is lowered so that it cannot
        // stop this clear, then put back, because del_hodaa resets it each time. A locked row
        // still holds the line.
        if (vb::Trim(text).isEmpty()) {
            const bool keep = s.sw_keep_hodaa;
            s.sw_keep_hodaa = false;
            del_hodaa();
            s.sw_keep_hodaa = keep;
            return;
        }
        const bool fromHost = isYes(source_letter);
        // With the status bar switched off the line still carries what the
        // host tells the user; only the client's own notices wait.
        if (!s.sw_status_bar_visible && !fromHost)
            return;
        VORIREV* main = VORIREV::loaded();
        if (!main)
            return;

        QString shown = text;
        // A host text of 80 characters is shown whole, with any "$1" left as it is; one of 120 is
        // cut after column 86 and the other 34 characters become the value of $1.
        if (vb::Trim(shown).size() > kHostTextColumns && fromHost)
            shown = fill_hodaa_parms(shown);
        // A text without a Hebrew letter has no right-to-left run to put in
        // order: it is drawn as it came.
        const QString latin = heb(shown) ? QString() : vb::Trim(shown);
        if (isYes(order_letter))
            shown = FixTeur_kelet(shown, true);
        // The reversal works on the whole text, so its place between the two conversions matters:
        // the host's conversion below expects the text already turned.
        if (s.sw_rtl)
            shown = vb::StrReverse(shown);
        if (fromHost)
            shown = FixTeur_kelet(shown, true);

        VORIREV::MessagePanel& panel = main->Status_Msg_panel2;
        panel.Width = screenWidthTwips(main) - kIconPanelTwips - 200;
        panel.Bevel = 1;
        // At least one pixel: without a screen the panel width comes out at -500 twips.
        main->Status_Msg_text->setMaximumWidth(qMax(1, twips::toPixels(panel.Width)));
        main->Status_Msg_text->setFrameShadow(QFrame::Sunken);
        main->Status_Msg_text->setFrameShape(QFrame::Panel);
        main->StatusBar1->hide();
        main->Status_Msg->show();
        // While frm_print is loaded the timer is not started for this message, though one already
        // running is left to run.
        if (!IsLoaded(QStringLiteral("frm_print")))
            main->Timer_Status_Msg->start();
        sound(QStringLiteral("HODAA"));

        panel.Text = shown;
        panel.ToolTipText = vb::StrReverse(FixTeur_kelet(shown, true));
        // In the right-to-left interface the panel's text is in visual order,
        // written for a line drawn from left to right; the label draws its
        // reading order, which is the tool tip's text.
        const QString drawn = !s.sw_rtl ? panel.Text : latin.isEmpty() ? panel.ToolTipText : latin;
        // host_wait_sign compares this label's text with its own message to learn whether the line
        // still carries its sign, so the label must hold just the text that was written.
        main->Status_Msg_text->setText(drawn);
        main->Status_Msg_text->setToolTip(s.sw_rtl ? drawn : panel.ToolTipText);
    });
}

// Columns are counted after trimming, so leading blanks in the message shift them. For 100
// characters, block 0 takes columns 87 to 100 as $1, the loop stops at block 1, and $2 to $4 are
// removed.
QString fill_hodaa_parms(const QString& message) {
    const QString m = vb::Trim(message);
    const qsizetype n = m.size();
    if (n == 0)
        return QString();
    QString result = vb::Trim(vb::Left(m, kHostTextColumns));
    if (n <= kHostTextColumns)
        return result;
    const bool rtl = foundationState().sw_rtl;
    for (int block = 0; block < 4; ++block) {
        const qsizetype start = kHostTextColumns + 1 + block * kHostValueColumns;
        if (n < start)
            break;
        QString value = vb::Trim(vb::Mid(m, start, kHostValueColumns));
        // Each value is converted by itself before it goes in, so its conversion cannot disturb
        // the text around it.
        if (rtl)
            value = FixTeur_kelet(value, true);
        // Every occurrence is replaced, so a text may use one value twice. A blank block takes its
        // placeholder out.
        result.replace(QStringLiteral("$%1").arg(block + 1), value);
    }
    for (int placeholder = 1; placeholder <= 4; ++placeholder)
        result.remove(QStringLiteral("$%1").arg(placeholder));
    return result;
}

void del_hodaa() {
    guarded(QStringLiteral("del_hodaa--- mdl_Maintenance"), [] {
        FoundationState& s = foundationState();
        if (VORIREV* main = VORIREV::loaded()) {
            // isHidden() asks whether the line itself was hidden, so a message counts as up even
            // while the main window is not on the screen.
            if (!main->Status_Msg->isHidden() && !s.sw_keep_hodaa && !activeRowLocked(*main))
                force_del_hodaa();
        }
        // The flag is spent even when the line was already hidden or no main window is loaded, so
        // it never carries over to a later clear.
        s.sw_keep_hodaa = false;
    });
}

void force_del_hodaa() {
    guarded(QStringLiteral("force_del_hodaa--- mdl_Maintenance"), [] {
        VORIREV* main = VORIREV::loaded();
        if (!main)
            return;
        main->Status_Msg_panel2.Text.clear();
        main->Status_Msg_panel2.ToolTipText.clear();
        main->Status_Msg_text->clear();
        main->Status_Msg_text->setToolTip(QString());
        main->Status_Msg->hide();
        main->Timer_Status_Msg->stop();
        // The status bar was hidden for the message whatever the user's setting, so the setting
        // decides whether it comes back.
        main->StatusBar1->setVisible(foundationState().sw_status_bar_visible);
    });
}

void img_Toolbar_main(const QString& button_key, const QString& image_key, const QString& tool_tip) {
    guarded(QStringLiteral("img_Toolbar_main--- mdl_Maintenance"), [&] {
        ToolbarButton* button = mainToolbarButton(button_key);
        button->setImage(image_key);
        if (!tool_tip.isEmpty())
            button->setToolTipText(tool_tip);
    });
}

// For the key "save", the yes letter gives the picture "save" and any other letter "dis_save".
// Blanks are trimmed for the "dis_" name alone; the button is looked up by the key as given.
void img_Toolbar_main_by_sw(const QString& letter, const QString& button_key, const QString& tool_tip) {
    img_Toolbar_main(button_key,
                     letter == QStringLiteral("כ") ? button_key : QStringLiteral("dis_") + button_key.trimmed(),
                     tool_tip);
}

void enabled_all_files(bool enabled, const QString& kind) {
    guarded(QStringLiteral("enabled_all_files--- mdl_Maintenance"), [&] {
        const bool tree = kind == QLatin1String("Tree");
        const bool preview = kind == QLatin1String("frm_print");
        const bool criteria = kind == QLatin1String("criteria");
        const bool special = tree || preview || criteria;
        auto enable = [](const char* name, bool on) { mainMenuItem(QString::fromLatin1(name))->setEnabled(on); };

        for (const char* name :
             {"f_kod_peula", "f_tofes", "f_open_menu", "f_style", "f_window", "f_help", "f_addCurEnter2Fav"})
            enable(name, enabled);
        // This loop must follow the one above: f_help is in both, and for the three special kinds
        // it has to end up enabled even when enabled is false.
        for (const char* name : {"f_instrument", "f_file", "f_help", "f_design"})
            enable(name, special || enabled);
        if (special)
            enable("f_sheilta", enabled);
        enable("f_data", enabled);
        enable("f_doch", enabled);
        visible_at_instrument(preview);
        // Off in the tree, following enabled in the preview, and on for the other kinds even when
        // enabled is false.
        enable("f_edit", tree ? false : preview ? enabled : true);
        if (tree)
            enable("f_auto_size_cols", false);
        QAction* fastFind = mainMenuItem(QStringLiteral("F_chkFastFind"));
        // The tree can show the item but does not hide it, the preview leaves it as it was, and
        // the remaining kinds hide it.
        if (tree) {
            if (menuItemEnabled(fastFind) && !stationSettings().sw_find_with_ws)
                fastFind->setVisible(true);
        } else if (!preview) {
            fastFind->setVisible(false);
        }
        mainMenuItem(QStringLiteral("mnClearKestroFile"))->setVisible(sessionState().sw_msg_log);
    });
}

// The two lists are set to opposite states, so each call settles all eleven items whatever an
// earlier call left.
void visible_at_instrument(bool show) {
    guarded(QStringLiteral("visible_at_instrument--- mdl_Maintenance"), [&] {
        for (const char* name : {"f_sep67", "f_email_doch_from_bizua", "f_go_to_page", "f_printer_setup",
                                 "f_print_define_page", "f_change_zoom", "f_print", "f_word_file"})
            mainMenuItem(QString::fromLatin1(name))->setVisible(show);
        for (const char* name : {"f_win_size", "f_unsaved_row", "f_clear_combo_knisot"})
            mainMenuItem(QString::fromLatin1(name))->setVisible(!show);
    });
}

// The argument is the enabled state, so locking the tool bar means passing false.
void locked_main_screen(bool enabled) {
    if (VORIREV* main = VORIREV::loaded())
        main->Toolbar_main->setEnabled(enabled);
}


} // namespace veltra

/*
 * Sets the report commands: running, printing, text, mail and signing. visible_hadpasa lays out
 * the menu and buttons from the window's print switch and program name; for a window with a
 * program it then lets idkun_print_icons adjust the enabled states by the host's print mode.
 * tipul_enter_or_exit_bizua hides the bars for a preview and restores them, and set_sql_st_icon
 * dresses the more-rows button.
 */
#include "mdl_screen_event.h"

#include "CaptionModule.h"
#include "ElectronicSignatureModule.h"
#include "VORIREV.h"
#include "command_toolbar.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "kelet.h"
#include "mdl_Maintenance.h"
#include "screen_event_support.h"
#include "shell_state.h"
#include "station_settings.h"

namespace veltra {
namespace {

using screen_events::label;
using screen_events::set;

const QString kYes = QStringLiteral("כ");

// A letter of the print mode: yes for "כ" and for a blank or missing one.
bool printModeYes(const QString& mode, int position) {
    // Positions count from 1. With a mode of one letter, position 2 is past the end and means yes,
    // and an empty mode says yes to everything. The same test keeps the at() below within the
    // string.
    if (position > mode.size())
        return true;
    const QChar letter = mode.at(position - 1);
    return letter == kYes.at(0) || letter == QLatin1Char(' ');
}

void setPrintStyle(int style) { mainToolbarButton(QStringLiteral("t_print_doch"))->setStyle(style); }

} // namespace

// For "כל" the run commands go on and the print and text commands off; positions 3 and 4 are
// missing, so f_print_doch_tikshoret and mail go on. Only enabled states change here, so a button
// hidden by visible_hadpasa stays hidden.
void idkun_print_icons(const QString& print_mode) {
    guarded(label("idkun_print_icons"), [&] {
        const bool run = printModeYes(print_mode, 1);
        set("enabled", "f_bizua", run);
        set("enabled", "t_bizua", run);
        if (run) {
            // Signing also needs the station setting. Without permission to run, the two signing
            // commands are not touched and keep the state they had.
            const bool signing = stationSettings().sw_electronic_signature_visible;
            set("enabled", "t_signPdf", signing);
            set("enabled", "f_signPdf", signing);
        }
        // One letter covers both printing and text output.
        const bool print = printModeYes(print_mode, 2);
        set("enabled", "f_print_doch", print);
        set("enabled", "t_print_doch", print);
        set("enabled", "f_text_doch", print);
        set("enabled", "f_print_doch_tikshoret", printModeYes(print_mode, 3));
        const bool email = printModeYes(print_mode, 4);
        set("enabled", "f_email_doch", email);
        set("enabled", "t_email_doch", email);
    });
}

// Three cases: no printing, printing without a program of the window's own, and printing with one.
// Many commands are set in more than one step, so the order of the lines counts and the last
// setting holds.
void visible_hadpasa(const QString& sw_hadpasa, const QString& prog_name) {
    guarded(label("visible_hadpasa"), [&] {
        // The name is a padded field, so a name of 20 blanks must count as none.
        const bool ownProgram = !prog_name.trimmed().isEmpty();
        set("enabled", "f_email_doch", false);
        // Any letter but "כ" and "ח" lands here, an empty or padded one included. f_email_doch was
        // already disabled just above.
        if (sw_hadpasa != kYes && sw_hadpasa != QStringLiteral("ח")) {
            // No printing in this window.
            set("visible", "f_doch", false);
            for (const char* button : {"t_print_doch", "t_direct_bizua", "t_bizua", "t_signPdf", "t_email_doch"})
                set("visible", button, false);
            set("enabled", "f_print_doch_tikshoret", false);
        } else {
            set("enabled", "f_email_doch", true);
            set("visible", "f_doch", true);
            set("enabled", "f_doch", true);
            set("visible", "t_print_doch", true);
            set("enabled", "t_print_doch", true);
            // Without a program there is nothing to run or sign, so those buttons are hidden. Mail
            // has no button of its own here either; it is reached through an entry in the print
            // button's menu.
            if (!ownProgram) {
                set("visible", "t_bizua", false);
                set("enabled", "t_bizua", false);
                set("visible", "t_signPdf", false);
                set("enabled", "t_signPdf", false);
                setPrintStyle(ToolbarButton::tbrDropdown);
                set("visible", "t_direct_bizua", true);
                set("visible", "t_email_doch", false);
                // This entry belongs to the print button, so it is fetched from that button and
                // passed as an object rather than set by name.
                screen_event(QStringLiteral("enabled"),
                             mainToolbarButton(QStringLiteral("t_print_doch"))
                                 ->ButtonMenus(QStringLiteral("t_direct_email_doch")),
                             true);
                set("enabled", "f_print_doch_tikshoret", false);
                set("enabled", "f_print_prog", true);
                // "ח" is a print without the run, print and text commands.
                const bool full = sw_hadpasa == kYes;
                set("enabled", "f_bizua", full);
                set("enabled", "f_print_doch", full);
                set("enabled", "f_text_doch", full);
                // Settles the style for both letters: with "כ" the drop-down from above stays,
                // while with "ח" the button becomes a plain one and t_direct_bizua, shown a moment
                // ago, is hidden again.
                setPrintStyle(full ? ToolbarButton::tbrDropdown : ToolbarButton::tbrDefault);
                set("visible", "t_direct_bizua", full);
            } else {
                set("enabled", "f_print_doch", true);
                set("enabled", "f_text_doch", true);
                set("enabled", "f_bizua", true);
                set("visible", "t_bizua", true);
                set("enabled", "t_bizua", true);
                // The station setting decides whether signing appears at all. The picture is set
                // before the button is shown.
                if (stationSettings().sw_electronic_signature_visible) {
                    setElectronicSignaturePicture();
                    set("visible", "t_signPdf", true);
                    set("visible", "f_signPdf", true);
                    set("enabled", "t_signPdf", true);
                } else {
                    set("visible", "t_signPdf", false);
                    set("enabled", "t_signPdf", false);
                    set("visible", "f_signPdf", false);
                }
                // A plain button is enough here, because run and mail have toolbar buttons of
                // their own.
                setPrintStyle(ToolbarButton::tbrDefault);
                set("visible", "t_direct_bizua", false);
                set("enabled", "f_print_doch_tikshoret", true);
                set("enabled", "f_print_prog", false);
                set("visible", "t_email_doch", true);
                set("enabled", "t_email_doch", true);
                set("enabled", "f_email_doch", true);
            }
        }
        // Must follow the branches, since the print mode may take back what they enabled: with
        // "כל" it disables f_print_doch and t_print_doch again. It runs for any print switch, as
        // long as a program name is given.
        if (ownProgram) {
            idkun_print_icons(shellState().print_mode);
            set("enabled", "f_printer_to_doch", true);
        } else {
            set("enabled", "f_printer_to_doch", false);
        }
    });
}

// Calls come in pairs, "enter_bizua" before the preview and "exit_bizua" after it; any other kind
// does nothing.
void tipul_enter_or_exit_bizua(const QString& kind) {
    guarded(label("tipul_enter_or_exit_bizua"), [&] {
        VORIREV* main = VORIREV::loaded();
        if (kind == QLatin1String("enter_bizua")) {
            // keep is false, so hiding the bar does not overwrite the stored choice that the exit
            // branch reads.
            visible_StatusBar1(false, false);
            set("enabled", "f_status_bar", false);
            main->SetToolBarMain(false, false);
        } else if (kind == QLatin1String("exit_bizua")) {
            visible_StatusBar1(foundationState().sw_status_bar_visible, false);
            // The general enabling goes first. After it, f_bizua is turned on when the print
            // button is a drop-down, the style visible_hadpasa leaves for "כ" without a program.
            enabled_all_files(true, QStringLiteral("frm_print"));
            if (mainToolbarButton(QStringLiteral("t_print_doch"))->Style() == ToolbarButton::tbrDropdown)
                set("enabled", "f_bizua", true);
            set("enabled", "f_status_bar", true);
            main->SetToolBarMain(true, false);
        }
    });
}

void set_sql_st_icon() {
    guarded(label("set_sql_st_icon"), [&] {
        struct RowCount {
            const char* count;
            const char* captionKey;
            const char* defaultText;
            const char* picture;
        };
        // The entry with a null count both ends the search and serves as the fallback, so it must
        // stay last; new counts go before it.
        static constexpr RowCount kCounts[] = {
            {"10", "toolbarSqlMoreRows10", "שורות נוספות - 10", "t_sql_st_ten"},
            {"30", "toolbarSqlMoreRows30", "שורות נוספות - 30", "t_sql_st_thirty"},
            {"100", "toolbarSqlMoreRows100", "שורות נוספות - 100", "t_sql_st_hundred"},
            {"all", "toolbarSqlMoreRowsAll", "שורות נוספות - הכל", "t_sql_st_all"},
            {nullptr, "toolbarSqlMoreRows", "שורות נוספות", "t_sql_st_other"},
        };
        const QString count = kelet::active().t_num_rec_to_show;
        const RowCount* row = kCounts;
        // Compares text, not numbers. "30" stops at the second entry; "50" matches none and ends
        // on the null entry, which gives the general caption and t_sql_st_other.
        while (row->count && count != QLatin1String(row->count))
            ++row;
        img_Toolbar_main(QStringLiteral("t_sql_st"), QString::fromLatin1(row->picture),
                         GetCaption(QString::fromLatin1(row->captionKey), QString::fromUtf8(row->defaultText)));
    });
}

} // namespace veltra

// The screen's hand-offs to printing: a print request of the host becomes
// one of the main window's report commands; the finished report of a
// direct-print run is printed and the run closed; and the keyboard's way to
// the window tabs (Alt+T to the main window's strip, Alt with a digit, a
// letter, PageUp or PageDown to the floating report tab strip).

#include "kelet.h"

#include "LanguageModule.h"
#include "VORIREV.h"
#include "frm_print.h"
#include "frm_print_menu.h"
#include "kelet_fault.h"
#include "mdl_Maintenance.h"
#include "mdl_arr_doch.h"
#include "mdl_nihul_windows.h"
#include "mdl_system.h"
#include "mdl_tabs.h"
#include "session_state.h"
#include "tab_strip.h"
#include "window_registry_state.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>

namespace veltra {
namespace {

constexpr int16_t kPrintTabPageUp = 33;
constexpr int16_t kPrintTabPageDown = 34;
constexpr int16_t kPrintTabLetterT = 84;
constexpr int16_t kPrintTabAlt = 4;

frm_print* loadedPrintPreview() { return qobject_cast<frm_print*>(loadedForm(QStringLiteral("frm_print"))); }

} // namespace

void kelet::make_print_frame() {
    fram_print = new QFrame(this);
    fram_print->setObjectName(QStringLiteral("fram_print"));
    fram_print->setFrameShape(QFrame::Box);
    lbl_num_pages = new QLabel(fram_print);
    lbl_num_pages->setObjectName(QStringLiteral("lbl_num_pages"));
    fram_print->hide();
}

void kelet::call_print(const QString& obj) {
    traced("call_print", [&] {
        VORIREV& main = VORIREV::get();
        if (obj == QLatin1String("BIZUA")) {
            main.f_bizua_Click();
        } else if (obj == QLatin1String("PROGRAM")) {
            main.runCommand(QStringLiteral("f_print_prog"));
        } else if (obj == QLatin1String("EMAIL")) {
            main.f_email_doch_Click();
        } else {
            // The print command reads which command is in progress: "PRINT"
            // prints where the settings say, with no printer dialog.
            if (obj == QLatin1String("PRINT"))
                sessionState().g_curr_menu_cmd = QStringLiteral("t_print_doch");
            main.f_print_doch_Click();
        }
    });
}

void kelet::print_doc() {
    const auto guardOff = qScopeGuard([this] { state.sw_flex_busy = false; });
    traced("print_doc", [&] {
        QPointer<frm_print> window = loadedPrintPreview();
        if (!window)
            window = new frm_print;
        state.sw_flex_busy = true;
        closeFrmStopProccess();
        print_doch_mult_printers(-1);
        end_direct_print_or_email();
    });
}

void kelet::end_direct_print_or_email() {
    traced("end_direct_print_or_email", [&] {
        unloadForm(loadedPrintPreview());
        force_del_hodaa();
        fram_print->setVisible(false);
    });
}

bool kelet::tipul_tabs(int16_t& KeyCode, int16_t& Shift) {
    bool consumed = false;
    traced("tipul_tabs", [&] {
        TabStrip* strip = VORIREV::get().tab_win;
        if (strip->isHidden()) {
            if (frm_print_menu::loaded())
                consumed = tipul_print_tabs(KeyCode, Shift).toBool();
            return;
        }
        if (KeyCode == kPrintTabLetterT && Shift == kPrintTabAlt) {
            pressAltShift(0);
            strip->setFocus();
            consumed = true;
        }
    });
    return consumed;
}

QVariant kelet::tipul_print_tabs(int16_t KeyCode, int16_t Shift) {
    bool picked = false;
    traced("tipul_print_tabs", [&] {
        if (Shift != kPrintTabAlt)
            return;
        const int16_t tabs = windowRegistryState().g_num_tabs;
        int32_t tab = -1;
        if (KeyCode != kPrintTabPageUp && KeyCode != kPrintTabPageDown) {
            const int32_t n = get_tab_val(KeyCode);
            if (n >= 0 && n <= tabs)
                tab = n;
        } else {
            const int16_t current = get_win_name_tab(get_active_win_name());
            if (KeyCode == kPrintTabPageUp && current >= 2)
                tab = current - 1;
            else if (KeyCode == kPrintTabPageDown && current < tabs)
                tab = current + 1;
        }
        if (tab < 0)
            return;
        frm_print_menu::get().lbl_tab_print_Click(int16_t(tab));
        picked = true;
    });
    return QVariant(picked);
}

} // namespace veltra

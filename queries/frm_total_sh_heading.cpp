// The heading blocks of the totals window's printed pages: the date box of
// the first page, the concern, company, entry and window lines, and the
// query's parameters as they stood on the parameter screen, row by row.

#include "frm_total_sh.h"

#include "event_guard.h"
#include "foundation_state.h"
#include "frm_tikshoret.h"
#include "kelet_letters.h"
#include "mdl_Maintenance_values.h"
#include "mdl_arr_window.h"
#include "session_state.h"
#include "station_settings.h"

#include "print/page_document.h"
#include "print/print_preview.h"
#include "vb/vb_values.h"

#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <array>

namespace veltra {

namespace {

// Windows colour numbers (0x00BBGGRR).
constexpr uint32_t kHeadingPurple = 0x800080; // RGB(128, 0, 128)
constexpr uint32_t kParameterTeal = 0x808000; // RGB(0, 128, 128)
constexpr uint32_t kWhite = 0xFFFFFF;
// Highest row and column numbers a parameter may have on the parameter screen. Both count from 1.
constexpr int kParameterRows = 30;
constexpr int kParameterCols = 2;

// The station's heading font, size moved by delta.
void headingFont(print::PageDocument& doc, double delta, bool bold) {
    const StationSettings& station = stationSettings();
    // An empty station font name keeps the font the document already has.
    doc.Font.name = station.g_font_name.isEmpty() ? doc.Font.name : station.g_font_name;
    doc.Font.bold = bold;
    // A station without a font size of its own prints at the document's
    // default size.
    const double base = vb::Val(station.g_font_size) > 0 ? vb::Val(station.g_font_size) : print::PrintFont().size;
    // The size is worked out from the station's base each time, not from the document's present
    // size, so calls don't add up. With a base of 10, delta 2 gives 12 and a following delta -2
    // gives 8.
    if (base + delta > 0)
        doc.Font.size = base + delta;
    doc.Font.charset = foundationState().sw_rtl ? 177 : 0;
}

} // namespace

// Prints the date box at a fixed place in the page's corner. Reading order is switched to left to
// right for this box alone and then set from the interface's direction, while the black text
// colour and left alignment stay in force.
void frm_total_sh::set_head_date() {
    guarded(QStringLiteral("set_head_date --- frm_total_sh"), [&] {
        print::PageDocument& doc = vs_sh->doc();
        doc.TextAlign = print::kAlignLeft;
        doc.ReadingOrder = false;
        doc.TextColor = 0;
        // Read once, so the date, the day's name and the time belong to the same moment even
        // around midnight.
        const QDateTime now = QDateTime::currentDateTime();
        const QLocale locale;
        const QString text = now.toString(QStringLiteral("dd/MM/yyyy, ")) + locale.dayName(now.date().dayOfWeek()) +
                             QStringLiteral("  ") + locale.toString(now.time(), QLocale::ShortFormat);
        doc.TextBox(text, 400, 400, 4000, 0, false, false, false);
        // The rest of the page reads right to left.
        doc.ReadingOrder = foundationState().sw_rtl;
    });
}

// Prints three lines and moves y down by two steps, leaving it on the last line printed. Boxes of
// the first line go leftwards from x in steps of dx. When the main heading is switched off nothing
// is printed and y stays, so what follows moves up.
void frm_total_sh::set_head_lines(int16_t x, int16_t dx, int16_t& y, int16_t dy) {
    guarded(QStringLiteral("set_head_lines --- frm_total_sh"), [&] {
        if (sw_main_head != kelet_letters::kYes)
            return;
        print::PageDocument& doc = vs_sh->doc();
        doc.TextColor = kHeadingPurple;
        headingFont(doc, 2, stationSettings().sw_font_bold);
        doc.Font.underline = false;
        // The labels are Hebrew in reading order, whatever the interface's
        // direction.
        doc.ReadingOrder = true;
        doc.FillColor = kWhite;
        // Without a loaded window the names are empty, but the labels are still printed.
        const frm_tikshoret* link = frm_tikshoret::loaded();
        auto box = [&](const QString& text, int left) { doc.TextBox(text, left, y, 4000, 0, false, false, false); };
        box((link ? link->conc : QString()) + QStringLiteral("  קונצרן"), x);
        box((link ? link->hevra : QString()) + QStringLiteral("  חברה"), x - dx);
        box(link ? link->init_title : QString(), x - 2 * dx);
        y = int16_t(y + dy);
        box(sessionState().curr_knisa + QStringLiteral("   מספר כניסה"), x);
        y = int16_t(y + dy);
        box(vb::Trim(get_curr_name_arr_window()), x);
        doc.TextColor = kParameterTeal;
    });
}

// Prints the title two steps below y, then one line for each row that has text, leaving y on the
// last line printed. The parameters are first laid out in a table by screen position, because
// their order in the array need not be that of the screen.
void frm_total_sh::set_parms_list(int16_t x, int16_t& y, int16_t h) {
    guarded(QStringLiteral("set_parms_list --- frm_total_sh"), [&] {
        // Entry 0 is not used, so a list with parameters has at least two entries. A blank first
        // name means there is nothing to print, and y is left alone.
        if (num_parm_sh_operation <= 0 || arr_parm_sh_operation.size() < 2 ||
            vb::Trim(arr_parm_sh_operation[1].name).isEmpty())
            return;
        print::PageDocument& doc = vs_sh->doc();
        doc.TextColor = kParameterTeal;
        headingFont(doc, 2, stationSettings().sw_font_bold);
        doc.Font.underline = true;
        y = int16_t(y + 2 * h);
        doc.ReadingOrder = true;
        doc.TextBox(QStringLiteral(":תחומים"), x, y, 4000, 0, false, false, false);
        headingFont(doc, -2, false);
        doc.Font.underline = stationSettings().sw_font_underline;
        doc.ReadingOrder = foundationState().sw_rtl;

        // Each parameter at its place on the parameter screen; a later one
        // takes the place of an earlier one.
        struct Placed {
            QString name, value;
        };
        // One larger each way, so that screen positions from 1 index it directly; unfilled places
        // have empty names and are skipped below.
        std::array<std::array<Placed, kParameterCols + 1>, kParameterRows + 1> table{};
        // The count and the array's size are kept apart, so the smaller one sets the limit.
        const int last = std::min<int>(num_parm_sh_operation, int(arr_parm_sh_operation.size()) - 1);
        for (int i = 1; i <= last; ++i) {
            const parm_sh_operation& p = arr_parm_sh_operation[size_t(i)];
            // A zero in either place means the parameter has no position. This is tested before
            // the range, so row 0 with column 5 is skipped and raises no error.
            if (p.row == 0 || p.col == 0)
                continue;
            if (p.row < 0 || p.col < 0 || p.row > kParameterRows || p.col > kParameterCols)
                throw vb::VbError(vb::SubscriptOutOfRange);
            table[size_t(p.row)][size_t(p.col)] = {p.name, p.value};
        }
        const QString S = QStringLiteral("    ");
        for (int r = 1; r <= num_parm_sh_operation; ++r) {
            if (r > kParameterRows)
                throw vb::VbError(vb::SubscriptOutOfRange);
            QString line;
            // F1 tells that a value with non-Hebrew characters has been put at the front of the
            // line, F2 that a parameter has been added at its end.
            bool F1 = false, F2 = false;
            for (int c = 1; c <= kParameterCols; ++c) {
                const Placed& cell = table[size_t(r)][size_t(c)];
                if (cell.name.isEmpty())
                    continue;
                // Needed only while the line grows at its end; text put in front brings its own
                // separators.
                if (!line.isEmpty() && !F1)
                    line += S;
                const bool M = has_non_heb_char(cell.value);
                const QString N = vb::StrReverse(cell.name);
                // Two such values give "V1 N1", then "V2 N2 V1 N1": the second column goes left of
                // the first, as a row read from the right needs.
                if (M && (F1 || !F2)) {
                    line = cell.value + S + N + S + line;
                    F1 = true;
                } else if (M && F2 && !F1) {
                    line = cell.value + S + line + N + S;
                } else if (!M && F1) {
                    line = N + S + cell.value + S + line;
                } else {
                    line = line + N + S + cell.value + S;
                    F2 = true;
                }
            }
            // A row without text takes no height, since y moves only here.
            if (!vb::Trim(line).isEmpty()) {
                y = int16_t(y + h);
                // The box starts 6000 further left but is 10000 wide, so its right edge is x +
                // 4000, the same as the title's.
                doc.TextBox(line, x - 6000, y, 10000, 0, false, false, false);
            }
        }
        doc.TextColor = 0;
    });
}

// Both blocks move the same y, so the heading lines have to come first. Starting at 700, they end
// at 1300; the parameter title then stands at 1900 and two parameter lines at 2200 and 2500, which
// starts the grid at 3000 unless the top margin is lower still.
void frm_total_sh::set_page_head() {
    guarded(QStringLiteral("set_page_head --- frm_total_sh"), [&] {
        const int16_t x = int16_t(page_x_shift + 6800);
        int16_t y = 700;
        set_head_lines(x, 2000, y, 300);
        set_parms_list(x, y, 300);
        // The grid's rows start below the page's heading block.
        print::PageDocument& doc = vs_sh->doc();
        doc.CurrentY = std::max(doc.MarginTop, double(y) + 500);
    });
}

} // namespace veltra

// Fast find: the list that opens under a field while the user types in it.
// The field's template (filled in by FastFindModule) is searched twice
// through the web-service list: the rows that start with the typed text,
// then the rows that hold it further on; the list shows each code with one
// description, and a choice puts the code into the field and presses Enter
// there, so the host sees an ordinary field exit.

#include "kelet.h"

#include <QDate>

#include "BufferModule.h"
#include "FastFindModule.h"
#include "MsgBoxModule.h"
#include "RowPickerWs.h"
#include "VlpTextBox.h"
#include "control_place.h"
#include "foundation_state.h"
#include "grid/flex_grid.h"
#include "kelet_fault.h"
#include "kelet_keys.h"
#include "kelet_widget_colours.h"
#include "keyboard/keyboard_layout.h"
#include "main_commands.h"
#include "mdl_system.h"
#include "recordset/sql_text.h"
#include "station_settings.h"
#include "vb/vb_values.h"

#include <QAction>

namespace veltra {

namespace {

// The list's room: each row's height, the most rows shown at their own
// height, and what is kept free below it.
constexpr int kRowHeight = 230;
constexpr int kMostRows = 20;
constexpr int kBottomMargin = 400;

// The two searches of a field and their row limit, as SQL pieces.
struct Search {
    bool possible = true;
    // The description shown after the code: 1 the description, 2 the
    // English one.
    qint16 listColumn = 1;
    QString first;
    QString second;
    QString suffix;
};

// column LIKE 'T%', and column LIKE '%T%' but not at its start.
void likeConditions(Search& s, const QString& column, const QString& typed) {
    const QString t = sql_text::quoted(typed);
    s.first = column + QStringLiteral(" LIKE '") + t + QStringLiteral("%'");
    s.second = column + QStringLiteral(" LIKE '%") + t + QStringLiteral("%' AND ") + column + QStringLiteral(" NOT LIKE '") +
               t + QStringLiteral("%'");
}

// The key column of a template: what stands between its first "select"
// and its first ","; the two code tables of kinds and codes name theirs.
QString keyColumn(const QString& sql) {
    const qsizetype select = sql.indexOf(QLatin1String("select"), 0, Qt::CaseInsensitive);
    const qsizetype comma = sql.indexOf(QLatin1Char(','));
    if (select < 0 || comma < select + 6)
        return QString();
    if (sql.indexOf(QLatin1String("ect11"), 7, Qt::CaseInsensitive) >= 0)
        return QStringLiteral("KOD");
    if (sql.indexOf(QLatin1String("ect28"), 7, Qt::CaseInsensitive) >= 0)
        return QStringLiteral("SUG");
    return sql.mid(select + 6, comma - (select + 6));
}

Search searchFor(const sade_details& field, const QString& text) {
    const StationSettings& station = stationSettings();
    const QString typed = vb::Trim(text);
    const QString limit = vb::Trim(station.g_num_records_to_get_from_iturit);
    Search s;
    const bool byKey = station.g_find_by == QLatin1String("key") && keyboard::activeLayout() == keyboard::kEnglishLayout;
    if (byKey) {
        if (!foundationState().sw_rtl)
            s.listColumn = 2;
        const QString key = keyColumn(field.fast_find_sql);
        if (key.isEmpty()) {
            // A template without its select list has no key column to
            // search.
            s.possible = false;
            return s;
        }
        s.suffix = QStringLiteral(" AND ROWNUM <= ") + limit + QStringLiteral(" ORDER BY ") + key;
        if (field.type != QLatin1String("7")) {
            likeConditions(s, key, typed);
        } else if (vb::IsNumeric(text)) {
            // From that year on; a date has one search only.
            s.first = key + QStringLiteral(" >= ") + typed;
        } else if (const QDate day = vb::dateFromDayFirst(typed); day.isValid()) {
            // From that date on. The date goes as a date: unquoted, the
            // database would read its slashes as a division.
            s.first = key + QStringLiteral(" >= TO_DATE('") + day.toString(QStringLiteral("dd/MM/yyyy")) +
                      QStringLiteral("','DD/MM/YYYY')");
        } else {
            s.possible = false;
        }
        return s;
    }
    if (station.g_find_by == QLatin1String("eteur")) {
        likeConditions(s, QStringLiteral("ETeur"), typed);
        s.suffix = QStringLiteral(" AND ROWNUM <= ") + limit + QStringLiteral(" ORDER BY eteur");
        s.listColumn = 2;
    } else {
        likeConditions(s, QStringLiteral("Teur"), typed);
        s.suffix = QStringLiteral(" AND ROWNUM < ") + limit + QStringLiteral(" ORDER BY teur");
    }
    return s;
}

} // namespace

void kelet::connect_fast_find() {
    tmFastFind->timeout = [this] { tmFastFind_Timer(); };
    connect(ListWs, &RowPickerWs::DblClick, this, [this] { reported("ListWs_DblClick", [&] { ListWs_DblClick(); }); });
    connect(ListWs, &RowPickerWs::KeyUp, this, [this](qint16& code, qint16& shift) {
        reported("ListWs_KeyUp", [&] { ListWs_KeyUp(code, shift); });
    });
    connect(ListWs, &RowPickerWs::Scroll, this, [this] { reported("ListWs_Scroll", [&] { ListWs_Scroll(); }); });
}

// --- The delay ------------------------------------------------------------------------

void kelet::RiseFastFindOnSade(int col, const QString& text, int left, int top, int height, int width) {
    reported("RiseFastFindOnSade", [&] {
        if (vb::Val(stationSettings().g_mili_seconds_to_wait_before_display_fast_find) == 0)
            DisplayFastFind(col, text, left, top, height, width);
        else
            StartFastFindTimer(col, text, left, top, height, width);
    });
}

void kelet::StartFastFindTimer(int col, const QString& text, int left, int top, int height, int width) {
    tmFastFind->stop();
    fast_find_request = FastFindRequest{int16_t(col), text, left, top, height, width};
    tmFastFind->interval = int(vb::Val(stationSettings().g_mili_seconds_to_wait_before_display_fast_find));
    tmFastFind->start();
}

void kelet::tmFastFind_Timer() {
    reported("tmFastFind_Timer", [&] {
        tmFastFind->stop();
        const FastFindRequest r = fast_find_request;
        DisplayFastFind(r.sade, r.text, r.left, r.top, r.height, r.width);
    });
}

// --- The search and the list -------------------------------------------------------------

void kelet::DisplayFastFind(int col, const QString& text, int left, int top, int height, int width) {
    reported("DisplayFastFind", [&] {
        const sade_details& field = arr_sade[col - 1];
        const Search search = searchFor(field, text);
        if (!search.possible) {
            ListWs->hide();
            return;
        }

        // From here a fault is noted and the search goes on; a noted fault
        // ends it before the list is placed.
        bool faulted = false;
        QString fault;
        auto note = [&](const auto& step) {
            try {
                step();
            } catch (const vb::VbError& e) {
                faulted = true;
                fault = e.description();
            }
        };
        QString sql;
        note([&] {
            sql = CheckSqlAndReplace(*this, field.fast_find_sql);
            sql.replace(QLatin1Char('`'), QLatin1Char('\''));
        });
        const QString first = sql + QStringLiteral(" AND ") + search.first + search.suffix;
        const QString second =
            search.second.isEmpty() ? QString() : sql + QStringLiteral(" AND ") + search.second + search.suffix;
        note([&] {
            qint16 concat = search.listColumn;
            QString space = QStringLiteral("  ");
            QString none, followUp = second;
            ListWs->FillListFromSql(first, 0, 0, concat, space, none, none, none, followUp);
        });

        if (faulted) {
            write_to_fast_find_log(Win4glFormat, field.name, first, second, fault);
            // An error of the database names its code; anything else is the
            // web service's own failure.
            if (fault.indexOf(QLatin1String("ORA-00"), 9, Qt::CaseInsensitive) < 0) {
                stationSettings().sw_find_with_ws = false;
                tmFastFind->stop();
                if (QAction* item = mainMenuItem(QStringLiteral("F_chkFastFind"))) {
                    item->setEnabled(true);
                    item->setVisible(true);
                }
                MsgBox(QStringLiteral("Web Service Error, Can not Active 'Fast FIND'...."), 0);
            }
            return;
        }

        const int room = place::windowHeight(this) - (top + height) - kBottomMargin;
        const int rows = int(ListWs->Count());
        int listHeight = rows < kMostRows && rows * kRowHeight < room ? rows * kRowHeight : room;
        // No room below the field: the list keeps its rows' own height.
        if (listHeight <= 0)
            listHeight = qMin(rows, kMostRows) * kRowHeight;
        const int alignment = state.sw_show == QLatin1String("rahav")
                                  ? kelet_widgets::element(sadot, col)->Alignment()
                                  : flex->ColAlignment(flex->Col());
        // The list reads as the field does: right to left in a Hebrew
        // interface, for a right-aligned field and while the keyboard types
        // Hebrew. It hangs from the cell's edge on that reading side and
        // grows away from it, kept inside the window.
        const bool rightToLeft = foundationState().sw_rtl || alignment == 1 ||
                                 keyboard::activeLayout() == keyboard::kHebrewLayout;
        ListWs->setRightToLeft(rightToLeft);
        const int listWidth = width + 3500;
        int listLeft = rightToLeft ? left + width - listWidth : left;
        listLeft = qMax(0, qMin(listLeft, place::innerWidth(this) - listWidth));
        place::move(ListWs, listLeft, top + height, listWidth, listHeight);
        fast_find_sade = int16_t(col);
        ListWs->show();
        ListWs->raise();
    });
}

void kelet::ListWs_DblClick() {
    state.sw_skip_fast_find = true;
    const QString key = ListWs->GetSelectedKey();
    if (flex->isVisible()) {
        flex->setText(key);
        flex->setFocus();
    } else {
        VlpTextBox* control = kelet_widgets::element(sadot, fast_find_sade);
        control->setText(key);
        control->setFocus();
    }
    ListWs->hide();
    Z2USendKeys(QStringLiteral("{enter}"));
}

void kelet::ListWs_KeyUp(int16_t KeyCode, int16_t) {
    if (KeyCode == kelet_keys::kEnter)
        ListWs_DblClick();
}

void kelet::ListWs_Scroll() { ListWs->setFocus(); }

} // namespace veltra

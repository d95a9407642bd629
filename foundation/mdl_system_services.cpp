/*
 * Finds free file names, converts document paths, recognises values that link to documents,
 * questions unlikely years, opens the column chooser and mirrors the keyboard layout in the menu.
 * Most of the work runs inside guarded(), with results handed back through reference arguments or
 * a variable set beforehand, so a body that leaves early keeps the caller's value. The link test
 * is layered: check_whether_doc_or_address turns a variant into text for is_doc_or_address, which
 * combines looksLikeDocument with the exclusion of executables.
 */
#include "mdl_system_services.h"

#include "CaptionModule.h"
#include "VORIREV.h"
#include "MsgBoxModule.h"
#include "event_guard.h"
#include "field_types.h"
#include "folders/folders.h"
#include "foundation_state.h"
#include "frm_cols_to_select.h"
#include "keyboard/keyboard_layout.h"
#include "main_commands.h"
#include "mdl_system.h"
#include "message_box/message_box.h"
#include "office/desktop_opener.h"
#include "reports_state.h"
#include "station_settings.h"
#include "vb/vb_clock.h"
#include "vb/vb_values.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMetaObject>
#include <QPointer>
#include <QScopeGuard>
#include <algorithm>
#include <limits>

namespace veltra {
namespace {

// The document kinds a field value may link to.
const QStringList& documentEndings() {
    // Matched exactly, so ".DOC" is not recognised.
    static const QStringList endings = {QStringLiteral(".doc"), QStringLiteral(".txt"), QStringLiteral(".bmp"),
                                        QStringLiteral(".htm"), QStringLiteral(".jpg"), QStringLiteral(".xls")};
    return endings;
}

bool looksLikeDocument(const QString& text) {
    // Every value shown in a grid is asked: one without a colon (no web
    // address) and without a point (no document ending) is none, unless it
    // begins with "www".
    if (text.startsWith(QLatin1String("www")))
        return true;
    if (text.contains(QLatin1Char(':')) && desktop::isWebAddress(text))
        return true;
    // The whole part from the first point on, in its letter case.
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    // "a.doc" gives ".doc" and matches; "report.v2.doc" gives ".v2.doc" and does not. The view
    // points into text and copies nothing.
    const QStringView ending = QStringView(text).sliced(dot);
    const QStringList& endings = documentEndings();
    return std::any_of(endings.cbegin(), endings.cend(), [ending](const QString& e) { return e == ending; });
}

bool fileExists(const QString& path) { return QFileInfo::exists(folders::toNativePath(path)); }

} // namespace

void set_excel_file_follow_name(QString& file_name) {
    guarded(QStringLiteral("set_excel_file_follow_name--- mdl_system"), [&] {
        // The counter goes before the extension of the file's own name; a
        // point in a folder's name is no extension.
        const qsizetype nameStart =
            std::max(file_name.lastIndexOf(QLatin1Char('\\')), file_name.lastIndexOf(QLatin1Char('/'))) + 1;
        // In "C:\out.dir\report.csv" the name starts at 11 and the point is at 17, giving
        // "report_1.csv". Without ".csv" the last point is at 6, inside the folder name, so the
        // counter goes at the end.
        const qsizetype dot = file_name.lastIndexOf(QLatin1Char('.'));
        const qsizetype insertAt = dot >= nameStart ? dot : file_name.size();
        QString candidate = file_name;
        for (int32_t n = 1; fileExists(candidate); ++n) {
            // Stops before ++n would overflow the counter.
            if (n == std::numeric_limits<int32_t>::max())
                throw vb::VbError(vb::Overflow);
            // Built from the original name each time, so counters do not pile up as in
            // "report_1_2".
            candidate = file_name.left(insertAt) + QLatin1Char('_') + QString::number(n) + file_name.mid(insertAt);
        }
        // Assigned only after a free name is found; an error on the way leaves the caller's name
        // unchanged.
        file_name = candidate;
    });
}

bool is_doc_or_address(const QString& text) {
    // True for an empty text too, so both empty and all-blank values are rejected at once.
    if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c == QLatin1Char(' '); }))
        return false;
    return looksLikeDocument(text) && !desktop::isExecutable(text);
}

void check_whether_doc_or_address(const QVariant& value, bool& is_link) {
    guarded(QStringLiteral("check_whether_doc_or_address---mdl_system"), [&] {
        if (is_doc_or_address(value.toString()))
            is_link = true;
    });
}

void tipul_path_shaich_file(QString& path, const QString& mode) {
    guarded(QStringLiteral("tipul_path_shaich_file---mdl_system"), [&] {
        const QString base = stationSettings().g_belonging_path;
        if (mode == QLatin1String("save")) {
            // With base "C:\docs\", "C:\docs\a\b.doc" is saved as "\a\b.doc", and "open" restores
            // it. The empty-base test matters because every path starts with an empty string and
            // would gain a leading "\".
            if (!base.isEmpty() && path.startsWith(base, Qt::CaseInsensitive))
                path = QLatin1Char('\\') + path.mid(base.size());
        } else if (mode == QLatin1String("open")) {
            if (path.startsWith(QLatin1Char('\\')))
                path = base + path.mid(1);
        }
    });
}

int16_t check_reasonable_year(const QVariant& field_type, const QString& format, const QString& value) {
    int16_t answer = 0;
    guarded(QStringLiteral("check_reasonable_year---mdl_system"), [&] {
        const QString text = vb::Trim(value);
        // A format of blanks is no format: the date shows with four digits.
        const QString picture = vb::Trim(format).toUpper();
        // Leaves the answer at 0 for an empty value, a field that is not a date, or a format
        // without a four-digit year.
        if (text.isEmpty() || !isDateFieldType(field_type) ||
            !(picture.isEmpty() || picture.contains(QLatin1String("YYYY"))))
            return;
        // The year must end the value: "01/02/1890" gives "1890".
        const QString lastFour = vb::Right(text, 4);
        const double year = vb::Val(lastFour);
        const int thisYear = vb::Date().year();
        // Both bounds are exclusive: in 2024 the years 1925 to 2123 pass, while 1924 and 2124 are
        // asked about.
        if (year > thisYear - 100 && year < thisYear + 100)
            return;
        // The second button, No, is the default, so pressing Enter does not accept the odd year.
        int style = msgbox::YesNo | msgbox::Question | msgbox::DefaultButton2;
        if (foundationState().sw_rtl)
            style |= msgbox::RightToLeft;
        const QString question = GetMessage(QStringLiteral("21"), QStringLiteral("השנה $1 לא סבירה בתאריך, האם להמשיך ?"),
                                            lastFour, QString(), QString());
        answer = int16_t(MsgBox(question, style));
    });
    return answer;
}

void open_frm_cols_to_select(const QVariant& caller) {
    guarded(QStringLiteral("open_frm_cols_to_select--- mdl_system"), [&] {
        reportsState().g_cols_to_select_caller = caller.toString();
        VORIREV& main = VORIREV::get();
        QWidget* screen = main.ActiveForm();
        // The chooser's Cancel may unload it while it is shown.
        const QPointer<frm_cols_to_select> chooser = new frm_cols_to_select(&main);
        // Unloads the chooser on every way out, including the throw below. The guard holds a
        // QPointer, which becomes null if the chooser is destroyed while shown.
        const auto release = qScopeGuard([chooser] { unloadForm(chooser); });
        chooser->before_print_flex();
        // The fill routine is called by name, so it must be invokable on the screen. A screen
        // without it and a missing screen raise different errors.
        if (!screen || !QMetaObject::invokeMethod(screen, "fill_frm_cols_to_select"))
            throw vb::VbError(screen ? vb::ObjectDoesNotSupport : vb::ObjectNotSet);
        // Shown modally, so the call returns after the chooser closes and the guard unloads it
        // only then.
        show_frm_keep_stop_process(chooser, true, true, &main, true);
    });
}

void update_curr_language() {
    guarded(QStringLiteral("update_curr_language--- mdl_system"), [] {
        const uint32_t layout = keyboard::activeLayout();
        const bool english = layout == keyboard::kEnglishLayout;
        if (!english && layout != keyboard::kHebrewLayout)
            return;
        // Both items are set each time, so exactly one of the two ends up checked.
        mainMenuItem(QStringLiteral("f_lan_eng"))->setChecked(english);
        mainMenuItem(QStringLiteral("f_lan_heb"))->setChecked(!english);
        mainMenuItem(QStringLiteral("f_lan_eng_heb"))
            ->setText(english ? QStringLiteral("עברית") : QStringLiteral("אנגלית"));
    });
}

bool is_window_title_exist(const QString& title) {
    // Hidden top-level windows are listed too, so a match does not mean the window is visible.
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window->windowTitle() == title)
            return true;
    return false;
}

} // namespace veltra

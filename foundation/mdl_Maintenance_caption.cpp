/*
 * Writes the main window's title and status bar from the session's codes, and colours its empty
 * area. For a running entry the title is built first, then the concern, company and year are
 * appended to it, and the same codes go on to the status bar, which is laid out again when one of
 * them has changed. The codes are read from the session form at each call, while those shown last
 * are kept in foundationState(). Text meant for the screen is brought into reading order on the
 * way.
 */
#include "mdl_Maintenance_caption.h"

#include "CaptionModule.h"
#include "VORIREV.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "frm_tikshoret.h"
#include "mdl_Maintenance_text_order.h"
#include "program_info.h"
#include "session_state.h"
#include "status_panel.h"
#include "vb/vb_values.h"

#include <QMdiArea>
#include <QRegularExpression>

namespace veltra {
namespace {

// Every occurrence, in any letter case.
void fill(QString& text, int placeholder, const QString& value) {
    // The "$" has a meaning of its own in a pattern, hence the escape. The match has no boundary,
    // so "$1" would also hit the start of "$10"; the default captions here stop at $4.
    text.replace(QRegularExpression(QRegularExpression::escape(QStringLiteral("$%1").arg(placeholder)),
                                    QRegularExpression::CaseInsensitiveOption),
                 value);
}

// A copy of the session form's values at the time of the call.
struct SessionCodes {
    QString conc, hevra, shana, title;
};

SessionCodes sessionCodes() {
    const frm_tikshoret* form = frm_tikshoret::loaded();
    // No session form is an ordinary state: the codes come back empty and the titles are built
    // with gaps.
    if (!form)
        return {};
    return {form->conc, form->hevra, form->shana, form->init_title};
}

// A missing panel ends the layout by an exception, so the panels after it in UpdateStatusBar stay
// as they were.
StatusPanel* panel(VORIREV& main, int index) {
    StatusPanel* p = main.StatusBar1_Panels(index);
    if (!p)
        throw vb::VbError(vb::IndexOutOfBounds);
    return p;
}

void set(VORIREV& main, int index, const QString& text) { panel(main, index)->setText(text); }

// A panel text kept as computed for a panel drawn from the left, and what
// the panel draws: the same text in reading order.
void setVisual(VORIREV& main, int index, const QString& text, const QString& reading) {
    panel(main, index)->setText(text, reading);
}

void dateStyle(VORIREV& main, int index) {
    panel(main, index)->setStyle(StatusPanel::sbrDate);
    panel(main, index)->setAutoSize(StatusPanel::sbrContents);
}

void textStyle(VORIREV& main, int index) {
    panel(main, index)->setStyle(StatusPanel::sbrText);
    panel(main, index)->setAutoSize(StatusPanel::sbrNoAutoSize);
}

} // namespace

// Mode 0 uses neither w_code nor w_name.
void set_mdi_caption(int16_t w_mode, const QString& w_code, const QString& w_name) {
    guarded(QStringLiteral("set_mdi_caption--- mdl_Maintenance"), [&] {
        const SessionState& session = sessionState();
        if (w_mode == 0) {
            QString title = GetCaption(QStringLiteral("mdi_caption_0"),
                                       QStringLiteral("ולטרה פלוס") + QStringLiteral("  ") +
                                           QStringLiteral("משתמש:  ") + QStringLiteral("$1") + QStringLiteral("   "));
            // Exactly 20 characters: "DANA" gets 16 blanks after it, and a longer name is cut.
            fill(title, 1, session.login_user.leftJustified(20, QLatin1Char(' '), true));
            VORIREV::get().setWindowTitle(title);
        } else if (w_mode == 1) {
            // The description as the host sent it, turned into reading order
            // for the title bar, which draws reading order.
            set_entry_caption(w_code, vb::StrReverse(FixTeur_kelet(w_name, true)));
        }
    });
}

void set_entry_caption(const QString& w_code, const QString& description) {
    guarded(QStringLiteral("set_mdi_caption--- mdl_Maintenance"), [&] {
        const SessionCodes codes = sessionCodes();
        QString title = GetCaption(QStringLiteral("mdi_caption_plus"), QStringLiteral("$1,$2,$3,$4"));
        fill(title, 1, w_code);
        fill(title, 2, codes.hevra);
        fill(title, 3, codes.shana);
        fill(title, 4, vb::Trim(sessionState().login_user));
        // The title is replaced as a whole, which also drops codes appended before, so the call
        // below has to come after it. With the default caption, code 12, company 3, year 2024 and
        // user DANA give "12,3,2024,DANA", four blanks, the description and the dash.
        VORIREV::get().setWindowTitle(title + QString(4, QLatin1Char(' ')) + vb::Trim(description) +
                                      QStringLiteral("  -  "));
        add_caption_conc_hevra();
    });
}

namespace {

// The title without the codes an earlier call appended to it: the session's
// start appends them before the host has named them, and its INIT again
// once it has; the title shows them once, as they stand now.
QString titleWithoutCodes(QString title, const QString& codesTemplate) {
    // The template is escaped first, so the placeholders are then looked for in their escaped
    // form. Each becomes a run of non-blank characters that may be empty, which is how codes
    // appended before the host named them are still recognised.
    QString pattern = QRegularExpression::escape(QLatin1Char(' ') + codesTemplate);
    for (int placeholder = 1; placeholder <= 3; ++placeholder)
        pattern.replace(QRegularExpression::escape(QStringLiteral("$%1").arg(placeholder)), QStringLiteral("\\S*"));
    // One or more appended copies are matched, and only at the very end of the title: codes
    // followed by other text would stay.
    const QRegularExpression appended(QStringLiteral("(?:") + pattern + QStringLiteral(")+$"),
                                      QRegularExpression::CaseInsensitiveOption);
    return title.remove(appended);
}

} // namespace

void add_caption_conc_hevra() {
    guarded(QStringLiteral("add_caption_conc_hevra--- mdl_Maintenance"), [] {
        const SessionCodes codes = sessionCodes();
        // Trimming matters beyond looks: a blank after the year would stand between the match and
        // the end of the title, and the next call would not find these codes to remove.
        const QString c = vb::Trim(codes.conc);
        const QString h = vb::Trim(codes.hevra);
        const QString y = vb::Trim(codes.shana);
        const QString codesTemplate =
            GetCaption(QStringLiteral("mdi_caption_conc_hevra"),
                       QStringLiteral(" קונצרן: ") + QStringLiteral("$1") + QStringLiteral("  חברה: ") +
                           QStringLiteral("$2") + QStringLiteral("  שנה: ") + QStringLiteral("$3"));
        QString added = codesTemplate;
        fill(added, 1, c);
        fill(added, 2, h);
        fill(added, 3, y);
        VORIREV& main = VORIREV::get();
        // The old codes are taken off before the new ones go on, so a call with empty codes
        // followed by one with real codes leaves a single set. The blank put in front here is part
        // of the removal pattern too, and the two must stay alike.
        main.setWindowTitle(titleWithoutCodes(main.windowTitle(), codesTemplate) + QLatin1Char(' ') + added);
        UpdateStatusBar(c, h, y, codes.title);
    });
}

void UpdateStatusBar(const QString& w_conc, const QString& w_hevra, const QString& w_shana, const QString& w_title) {
    guarded(QStringLiteral("UpdateStatusBar--- mdl_Maintenance"), [&] {
        FoundationState& s = foundationState();
        const QString conc = vb::Trim(w_conc);
        const QString hevra = vb::Trim(w_hevra);
        const QString shana = vb::Trim(w_shana);
        // The three codes alone are compared: a new title line with the same codes does not redraw
        // its panel.
        if (conc == s.g_status_bar_conc && hevra == s.g_status_bar_hevra && shana == s.g_status_bar_shana)
            return;
        const ProgramVersion v = programVersion();
        // Version 4.2.17 is written 4-2-17.
        const QString version = QStringLiteral("%1-%2-%3").arg(v.major).arg(v.minor).arg(v.revision);
        s.g_status_bar_conc = conc;
        s.g_status_bar_hevra = hevra;
        s.g_status_bar_shana = shana;
        const QString yearLabel = GetCaption(QStringLiteral("status_bar_year"), QStringLiteral("שנה:"));
        const QString companyLabel = GetCaption(QStringLiteral("status_bar_company"), QStringLiteral("חברה:"));
        const QString concernLabel = GetCaption(QStringLiteral("status_bar_concern"), QStringLiteral("קונצרן:"));
        const QString versionLabel = GetCaption(QStringLiteral("status_bar_version"), QStringLiteral("גירסה:"));
        const QString blank(1, QLatin1Char(' '));

        VORIREV& main = VORIREV::get();
        // The host's title line in visual order: the helper's half turn, and
        // the whole turn to reading order for what the panel draws.
        const QString title = vb::Trim(general().FixTeur(w_title));
        // Reversing the visual text as a whole gives the reading order, which both layouts draw.
        const QString titleRead = vb::Trim(vb::StrReverse(title));
        const QString concernRead = concernLabel + blank + w_conc;
        const QString companyRead = companyLabel + blank + w_hevra;
        const QString yearRead = yearLabel + blank + w_shana;
        const QString versionRead = versionLabel + blank + version;
        // Left to right the panels hold concern, company, title, year, date and version; the
        // mirrored layout below holds them in the opposite order. A change to one layout needs its
        // counterpart in the other.
        if (!s.sw_rtl) {
            panel(main, 2)->setMinWidth(1440);
            set(main, 2, concernRead);
            // Panel 3 carries the date in the mirrored layout, so here it is made a text panel
            // before the company goes in.
            textStyle(main, 3);
            set(main, 3, companyRead);
            panel(main, 4)->setMinWidth(3440.12);
            setVisual(main, 4, title, titleRead);
            panel(main, 5)->setMinWidth(1440);
            set(main, 5, yearRead);
            dateStyle(main, 6);
            panel(main, 7)->setMinWidth(1800);
            set(main, 7, versionRead);
            return;
        }
        // The panels are laid from the left: mirrored, each Hebrew label
        // written for a line drawn left to right; each panel draws the same
        // reading as in the left-to-right interface.
        panel(main, 2)->setMinWidth(1800);
        // Only the label is reversed. The version's digits run left to right in either direction,
        // so they are joined on as they are.
        setVisual(main, 2, blank + version + vb::StrReverse(versionLabel) + blank, versionRead);
        dateStyle(main, 3);
        panel(main, 4)->setMinWidth(1440);
        // For 2024 the kept text is the year, then the reversed label: read from the right, the
        // label comes first.
        setVisual(main, 4, w_shana + vb::StrReverse(yearLabel) + blank, yearRead);
        panel(main, 5)->setMinWidth(3440.12);
        // The kept text is the host's line simply reversed, without the helper's turn; the drawn
        // text is the same as in the other layout.
        setVisual(main, 5, vb::StrReverse(vb::Trim(w_title)), titleRead);
        setVisual(main, 6, w_hevra + vb::StrReverse(companyLabel) + blank, companyRead);
        panel(main, 7)->setMinWidth(1440);
        textStyle(main, 7);
        setVisual(main, 7, w_conc + vb::StrReverse(concernLabel) + blank, concernRead);
    });
}

void set_vorirev_backcolor(const QVariant& w_mode) {
    guarded(QStringLiteral("set_vorirev_backcolor--- mdl_Maintenance"), [&] {
        QMdiArea* area = VORIREV::get().mdi;
        // The picture goes; the colour stays unless the mode names one.
        QColor colour = area->background().color();
        // A mode with no numeric value is treated like an unknown number, and the colour stays.
        const std::optional<double> mode = vb::numericValue(w_mode);
        if (mode && *mode == 0)
            colour = QColor(104, 138, 186);
        else if (mode && *mode == 1)
            colour = QColor(254, 253, 235);
        // A new brush made from the colour alone is what drops the picture.
        area->setBackground(QBrush(colour));
    });
}

} // namespace veltra

// The font command and the keyboard language items. The font chosen goes
// to the menu tree's grid while the tree shows, otherwise to every open
// input screen at once (their form fields or their grids, by the view of
// the active one), and into the station file for the next start. The
// language items switch the keyboard and keep the menu's marks in step.

#include "VORIREV.h"

#include "LanguageModule.h"
#include "Tree.h"
#include "VlpTextBox.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "GetGlobalsModule.h"
#include "kelet.h"
#include "kelet_grid_layout.h"
#include "loaded_forms.h"
#include "main_command_table.h"
#include "mdl_system_services.h"
#include "session_state.h"
#include "station_settings.h"

#include "common_dialog/common_dialog.h"
#include "grid/flex_grid.h"

#include <QAction>

namespace veltra {
namespace {

// Screen fonts, ANSI only, sizes limited to 8..14, the font must exist.
constexpr int kFontDialogFlags = 74753;
constexpr int kSmallestFont = 8;
constexpr int kLargestFont = 14;

Tree* showingTree() {
    Tree* tree = Tree::loaded();
    return tree && tree->isVisible() ? tree : nullptr;
}

bool formView(const QString& view) { return view == QLatin1String("rahav"); }

QString yesNo(bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); }

// One key of the station file's International section.
void writeInternational(const QString& key, const QString& value) {
    const QString station = station_settings_path(sessionState().login_user);
    if (!station.isEmpty())
        general().WriteToIniFile(QStringLiteral("International"), key, value, station);
}

// Size, bold, italic and underline under a key prefix ("Menu", "Grid" or
// none).
void writeFontLooks(const QString& prefix, const QFont& font) {
    writeInternational(prefix + QStringLiteral("FontSize"), QString::number(font.pointSize()));
    writeInternational(prefix + QStringLiteral("FontBold"), yesNo(font.bold()));
    writeInternational(prefix + QStringLiteral("FontItalic"), yesNo(font.italic()));
    writeInternational(prefix + QStringLiteral("FontUnderLine"), yesNo(font.underline()));
}

// The font the dialog starts on: the tree's grid, or the active screen's
// first form field or its grid.
QFont presetFont() {
    if (Tree* tree = showingTree())
        return tree->flex_tree->font();
    kelet& screen = kelet::active();
    if (formView(screen.get_sw_show()))
        return screen.sadot.value(0) ? screen.sadot[0]->Font() : screen.font();
    return screen.flex->font();
}

} // namespace

void VORIREV::f_font_Click() {
    guarded(QStringLiteral("f_font_Click"), [this] {
        commondialog::Request request;
        request.kind = commondialog::Kind::Font;
        request.font = presetFont();
        request.flags = kFontDialogFlags;
        request.minSize = kSmallestFont;
        request.maxSize = kLargestFont;
        const commondialog::Answer answer = commondialog::ask(this, request);
        // Cancelled: nothing changes, nothing is written.
        if (!answer.accepted)
            return;
        UpdateFont(answer.font);
    });
}

void VORIREV::UpdateFont(const QFont& chosen) {
    // A Qt font carries no character set: the Hebrew of the right-to-left
    // interface is drawn from the text itself.
    QFont font(chosen.family());
    font.setPointSize(chosen.pointSize());
    font.setBold(chosen.bold());
    font.setItalic(chosen.italic());
    font.setUnderline(chosen.underline());

    if (Tree* tree = showingTree()) {
        tree->flex_tree->setFont(font);
        writeFontLooks(QStringLiteral("Menu"), font);
        writeInternational(QStringLiteral("MenuFontname"), font.family());
        return;
    }

    const bool form = formView(kelet::active().get_sw_show());
    writeFontLooks(form ? QString() : QStringLiteral("Grid"), font);
    StationSettings& s = stationSettings();
    const QList<QObject*> screens = loadedForms().named(QStringLiteral("kelet"));
    for (auto it = screens.crbegin(); it != screens.crend(); ++it) {
        auto* screen = qobject_cast<kelet*>(*it);
        if (!screen)
            continue;
        if (form) {
            s.g_font_size = QString::number(font.pointSize());
            s.sw_font_underline = font.underline();
            s.sw_font_italic = font.italic();
            s.sw_font_bold = font.bold();
            s.g_font_name = font.family();
            writeInternational(QStringLiteral("FontName"), font.family());
            // The size reaches the fields through the form's layout.
            if (VlpTextBox* first = screen->sadot.value(0)) {
                QFont look = first->Font();
                look.setFamily(font.family());
                look.setBold(font.bold());
                look.setItalic(font.italic());
                look.setUnderline(font.underline());
                first->setFont(look);
            }
        } else {
            writeInternational(QStringLiteral("g_gtw420_klt_2"), font.family());
            s.g_gtw420_klt_2 = font.family();
            s.g_grid_font_size = QString::number(font.pointSize());
            s.sw_grid_font_bold = font.bold();
            s.sw_grid_font_italic = font.italic();
            s.sw_grid_font_underline = font.underline();
            screen->flex->setFont(font);
            SetFlexCellfont(font, *screen);
        }
        if (formView(screen->get_sw_show())) {
            screen->draw_rahav();
            screen->setFocusToSadotAfterUpdateFont(1);
        }
        screen->UpdateLinkBoxFont();
    }
}

void VORIREV::SetFlexCellfont(const QFont& font, kelet& screen) {
    // The special numeric font keeps its own face, in the new size and
    // weight; without it on the machine the cells take the chosen font.
    QFont special(font);
    special.setItalic(false);
    special.setUnderline(false);
    if (const QString name = kelet::special_font_name(); !name.isEmpty())
        special.setFamily(name);

    grid::FlexGrid& flex = *screen.flex;
    const bool visible = flex.isVisible();
    flex.setVisible(false);
    const int cols = flex.Cols();
    const int rows = flex.Rows();
    if (cols > 0 && rows > 0)
        flex.setCell(grid::cell::Font, 0, 0, QVariant::fromValue(font), 0, cols - 1);
    for (int c = 1; c < cols && rows > 1; ++c) {
        const bool field_column = kelet_grid::fieldOfColumn(c) - 1 <= screen.arr_sade.upperBound();
        const bool special_cells = field_column && screen.IsOnlyFontZ2U(1, c);
        flex.setCell(grid::cell::Font, 1, c, QVariant::fromValue(special_cells ? special : font), rows - 1, c);
    }
    flex.setVisible(visible);
}

void VORIREV::f_lan_heb_Click() {
    guarded(QStringLiteral("f_lan_heb_Click"), [] {
        pressAltShift(128);
        update_curr_language();
    });
}

void VORIREV::f_lan_eng_Click() {
    guarded(QStringLiteral("f_lan_eng_Click"), [] {
        pressAltShift(0);
        update_curr_language();
    });
}

void VORIREV::f_lan_eng_heb_Click() {
    guarded(QStringLiteral("f_lan_eng_heb_Click"), [this] {
        // The caption names the language the toggle switches to.
        const QString caption = commands_.item(QStringLiteral("f_lan_eng_heb"))->text();
        if (caption == QStringLiteral("עברית"))
            f_lan_heb_Click();
        else if (caption == QStringLiteral("אנגלית"))
            f_lan_eng_Click();
    });
}

QList<MainCommand> fontCommands() {
    return {
        {"f_font", [](VORIREV& m) { m.f_font_Click(); }},
        {"f_lan_heb", [](VORIREV& m) { m.f_lan_heb_Click(); }},
        {"f_lan_eng", [](VORIREV& m) { m.f_lan_eng_Click(); }},
        {"f_lan_eng_heb", [](VORIREV& m) { m.f_lan_eng_heb_Click(); }},
    };
}

} // namespace veltra

// The outline grid answering the user (keys, clicks, the pointer, the
// right-click menu and the colour of the current cell), favourites run from
// the main window, the tree written to a spreadsheet file, and the
// favourites bar docked by a drop on the window.

#include "Tree.h"
#include "tree_procedure.h"

#include "VORIREV.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "frm_tikshoret.h"
#include "main_commands.h"
#include "menu_cache.h"
#include "session_state.h"
#include "station_settings.h"

#include "codepage/codepage.h"
#include "flex_grid.h"
#include "geometry/twips.h"
#include "keyboard/virtual_keys.h"
#include "vb/vb_color.h"
#include "vb/vb_values.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>

namespace veltra {
namespace {

namespace vk = keyboard::vk;
constexpr int kRightButton = 2;
// The node key and its five blanks begin every row's text.
constexpr qsizetype kKeyAndBlanks = 10;
// The blanks after the key are left out here; open_program trims what remains, so a key shorter
// than five characters is fine.
constexpr qsizetype kKeyWidth = 5;

const QString kFolder = QStringLiteral("m");

// The word goes through the same constant table as the host's named keys in press_key, and the
// number found there becomes the colour.
QColor colourWord(const char* word) {
    return vb::colorFromNumber(general().convert_constants(QString::fromLatin1(word)));
}

// One field of the spreadsheet file: in double quotes, a double quote
// inside written twice so the field ends where it should.
QString quoted(QString field) {
    field.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + field + QLatin1Char('"');
}

} // namespace

void Tree::EnterFromFavorites(const QString& code) {
    guarded(treeProcedure("EnterFromFavorites"), [&] {
        combo_knisot->setEditText(code);
        int enter = vk::Return;
        combo_knisot_KeyUp(enter, 0);
    });
}

// The description comes first and the key second: a row "00012     Say "hi"" becomes "Say
// ""hi""","00012     " with a CR LF end. The whole text is gathered before the file is opened, so
// an error while reading the grid leaves an existing file as it was.
void Tree::write_excel_tree_enter(const QString& file_name) {
    guarded(treeProcedure("write_excel_tree_enter"), [&] {
        QString text;
        for (int row = 0; row < flex_tree->Rows(); ++row) {
            const QString line = flex_tree->TextMatrix(row, 0);
            text += quoted(line.mid(kKeyAndBlanks)) + QLatin1Char(',') + quoted(line.left(kKeyAndBlanks)) +
                    QStringLiteral("\r\n");
        }
        QFile file(file_name);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw vb::VbError(vb::PathNotFound, file_name);
        const QByteArray bytes = codepage::encode(text);
        if (file.write(bytes) != bytes.size())
            throw vb::VbError(vb::PermissionDenied, file_name);
    });
}

void Tree::flex_tree_GotFocus() {
    if (sessionState().sw_keep_connection)
        return;
    if (frm_tikshoret* session = frm_tikshoret::loaded())
        session->tcpclient_Close(false, 1);
}

// Enter acts on the grid's current row, which flex_tree_MouseMove has already brought under the
// pointer. The key needs a variable because the handler takes it by reference.
void Tree::flex_tree_Click() {
    int enter = vk::Return;
    flex_tree_KeyDown(enter, 0);
}

void Tree::flex_tree_DblClick() {
    int enter = vk::Return;
    flex_tree_KeyDown(enter, 0);
}

void Tree::flex_tree_KeyDown(int& KeyCode, int Shift) {
    const int row = flex_tree->Row();
    // With no current row only the keys that never read the row may pass; the others would index
    // the grid with -1.
    if (row < 0 && KeyCode != vk::Escape && KeyCode != vk::F8 && KeyCode != vk::F9)
        return;
    switch (KeyCode) {
    case vk::Right:
        if (flex_tree->IsSubtotal(row))
            flex_tree->setIsCollapsed(row, grid::OutlineCollapsed);
        break;
    case vk::Left:
        if (flex_tree->IsSubtotal(row))
            flex_tree->setIsCollapsed(row, grid::OutlineExpanded);
        break;
    // Enter only ever opens a folder, so pressing it again leaves the folder open; Right is the
    // key that closes it.
    case vk::Return: {
        const QString type = vb::Trim(flex_tree->TextMatrix(row, 1));
        if (type == kFolder) {
            flex_tree->setIsCollapsed(row, grid::OutlineExpanded);
        } else if (is_menu_entry_type(type)) {
            // A plain line or a folder's placeholder names no entry: it runs
            // nothing.
            QString code = flex_tree->TextMatrix(row, 0).left(kKeyWidth);
            // open_program trims its argument in place, hence the local copy. It reads the
            // description and run parameter from the grid's current row, so that row must not move
            // before the call.
            open_program(code);
        }
        break;
    }
    case vk::F8: {
        int f8 = vk::F8;
        combo_knisot_KeyUp(f8, Shift);
        break;
    }
    case vk::F9: combo_knisot->setFocus(); break;
    default: break;
    }
}

void Tree::flex_tree_MouseMove(int, int, int, int) {
    if (flex_tree->Row() < 0)
        return;
    // Cleared first, so a pointer that is off the rows, or a station without tool tips, keeps no
    // text from an earlier row.
    flex_tree->setToolTipText(QString());
    const int row = flex_tree->MouseRow();
    if (row < 0)
        return;
    if (stationSettings().sw_display_menu_tooltip)
        flex_tree->setToolTipText(vb::Trim(flex_tree->CellData(row, 0).toString().left(10)));
    flex_tree->Select(row, 0);
}

void Tree::flex_tree_MouseDown(int Button, int, int X, int Y) {
    const int row = flex_tree->MouseRow();
    if (Button != kRightButton || row < 0)
        return;
    const QString type = vb::Trim(flex_tree->TextMatrix(row, 1).left(3));
    if (!is_menu_entry_type(type))
        return;
    const int col = std::max(0, flex_tree->MouseCol());
    const QString text = flex_tree->TextMatrix(row, col);
    SessionState& s = sessionState();
    // Cut from the row's text: "00012     Payments" gives the code "00012" and the description
    // "Payments", of which at most 70 characters are kept.
    s.g_help_kod_knisa = vb::Trim(text.left(kKeyAndBlanks));
    s.g_help_teur = vb::Trim(text.mid(kKeyAndBlanks, 70));
    QString code = s.g_help_kod_knisa;
    QString description = s.g_help_teur;
    VORIREV::get().SetFavoritesMenu(code, description);
    // The pointer's place arrives in twips relative to the grid, while the popup wants screen
    // pixels.
    if (QMenu* popup = mainMenuItem(QStringLiteral("f_help_tree"))->menu())
        popup->popup(flex_tree->mapToGlobal(QPoint(twips::toPixels(X), twips::toPixels(Y))));
}

void Tree::flex_tree_BeforeRowColChange(int OldRow, int OldCol, int NewRow, int NewCol, bool&) {
    // While drawing is off a list is being built, and colouring cells then would be wasted; a
    // negative new row has no cell to colour.
    if (flex_tree->Redraw() == grid::RedrawNone || NewRow < 0)
        return;
    flex_tree->setCellForeColor(NewRow, std::max(0, NewCol), colourWord("selected_item"));
    // The old row may be gone if the grid has shrunk since, so it is checked against the present
    // row count.
    if (OldRow >= 0 && OldCol >= 0 && OldRow < flex_tree->Rows())
        flex_tree->setCellForeColor(OldRow, OldCol, colourWord("vbBlack"));
}

void Tree::flex_tree_BeforeCollapse(int, int, bool&) {
    if (flex_tree->Redraw() == grid::RedrawNone)
        return;
    LblMinMenu->setFrameShape(QFrame::NoFrame);
    LblMinMenu->show();
}

// The outer sixth of each side counts as near. With a main window 12000 by 9000 twips, y below
// 1500 docks at the top, above 7500 at the bottom, then x below 2000 at the left and above 10000
// at the right. Height is tested first, so a corner goes to the top or bottom. A drop in the
// middle leaves the bar where it was.
void Tree::BkrnImg_DragDrop(QWidget* source, int x, int y) {
    if (!source || source->objectName() != QLatin1String("PicBarFav"))
        return;
    VORIREV& main = VORIREV::get();
    const double w = twips::fromPixels(main.width());
    const double h = twips::fromPixels(main.height());
    int align = 0;
    if (y < h / 6)
        align = VORIREV::AlignTop;
    else if (y > 5 * h / 6)
        align = VORIREV::AlignBottom;
    else if (x < w / 6)
        align = VORIREV::AlignLeft;
    else if (x > 5 * w / 6)
        align = VORIREV::AlignRight;
    if (align == 0)
        return;
    main.setPicBarFavAlign(align);
    // The flag is true for a bar lying along the top or bottom, false for one standing at a side.
    main.SetMnuButtonPoz(align == VORIREV::AlignTop || align == VORIREV::AlignBottom);
}

} // namespace veltra

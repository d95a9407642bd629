#include "screen_probe.h"

#include "grid/flex_grid.h"
#include "grid/grid_delegate.h"
#include "VORIREV.h"
#include "command_toolbar.h"
#include "frm_preview_cols_to_print.h"
#include "frm_formula_editor.h"
#include "frm_print.h"
#include "frm_total.h"
#include "frm_total_sh.h"
#include "kelet.h"
#include "command_toolbar.h"
#include "main_commands.h"

#include "geometry/twips.h"
#include "print/page_document.h"
#include "print/page_items.h"
#include "print/print_preview.h"
#include "richtext/rich_text_box.h"
#include "vb/vb_values.h"
#include "dictionary/catalogue_tree_folders.h"
#include "shell/FormulaEditor.h"
#include "shown_text/shown_text.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QSocketNotifier>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTextStream>
#include <QWindow>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace veltra {
namespace {

// The signal handler may only write to a descriptor; the event loop reads
// the other end.
int g_wakeUp[2] = {-1, -1};

void onProbeSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_wakeUp[0], &byte, 1);
}

QString rectText(const QRect& r) {
    return QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The input screen the user looks at: the active child window when it is
// one, else the last one activated that shows.
kelet* shownScreen() {
    if (auto* active = qobject_cast<kelet*>(activeChildForm()))
        return active;
    const VORIREV* main = VORIREV::loaded();
    if (!main)
        return nullptr;
    const QList<QMdiSubWindow*> children = main->mdi->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto child = children.crbegin(); child != children.crend(); ++child)
        if (auto* screen = qobject_cast<kelet*>((*child)->widget()); screen && (*child)->isVisible())
            return screen;
    return nullptr;
}

// A grid's texts, a row a line and its cells tab-separated, for a check to
// read what the grid holds.
void writeGridTexts(const grid::FlexGrid& grid, const QString& path) {
    QString text;
    for (int r = 0; r < grid.Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid.Cols(); ++c)
            cells << grid.TextMatrix(r, c).replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(text.toUtf8());
        file.commit();
    }
}

// Where a cell of the grid is on the screen, for a check to click it.
void writeCell(QTextStream& out, const grid::FlexGrid& grid, int row, int col) {
    const QRect twipsRect = grid.CellRect(row, col);
    if (twipsRect.width() <= 0 || twipsRect.height() <= 0)
        return;
    const QRect pixels = twips::toPixels(twipsRect.x(), twipsRect.y(), twipsRect.width(), twipsRect.height());
    out << "cell " << row << ' ' << col << ' ' << rectText(pixels.translated(grid.mapToGlobal(QPoint(0, 0)))) << '\n';
}

// The items of the menus that show (the menu bar's and an open menu's),
// by their command names, where they are on the screen.
void writeMenuItems(QTextStream& out) {
    for (QWidget* w : QApplication::allWidgets()) {
        if (!w->isVisible())
            continue;
        if (auto* bar = qobject_cast<QMenuBar*>(w)) {
            for (QAction* action : bar->actions())
                if (action->isVisible() && !bar->actionGeometry(action).isEmpty()) {
                    const QString name = action->menu() ? action->menu()->objectName() : action->objectName();
                    out << "action " << (name.isEmpty() ? QStringLiteral("-") : name) << ' '
                        << rectText(bar->actionGeometry(action).translated(bar->mapToGlobal(QPoint(0, 0)))) << ' '
                        << int(action->isEnabled()) << '\n';
                }
        } else if (auto* menu = qobject_cast<QMenu*>(w)) {
            for (QAction* action : menu->actions())
                if (action->isVisible() && !action->isSeparator() && !menu->actionGeometry(action).isEmpty()) {
                    const QString name = action->menu() ? action->menu()->objectName() : action->objectName();
                    const QString where =
                        rectText(menu->actionGeometry(action).translated(menu->mapToGlobal(QPoint(0, 0))));
                    out << "action " << (name.isEmpty() ? QStringLiteral("-") : name) << ' ' << where << ' '
                        << int(action->isEnabled()) << '\n';
                    // The items of a menu the host fills share their names:
                    // a check tells them by their captions.
                    out << "menu_item " << where << ' ' << int(action->isEnabled()) << ' ' << action->text() << '\n';
                }
        }
    }
}

// The buttons of the main window's tool bars that show, by their keys, where
// they are on the screen (a button the bar has no room for does not show).
void writeToolbarButtons(QTextStream& out) {
    for (QWidget* w : QApplication::allWidgets()) {
        auto* bar = qobject_cast<CommandToolbar*>(w);
        if (!bar || !bar->isVisible())
            continue;
        for (int i = 1; i <= bar->ButtonsCount(); ++i) {
            const ToolbarButton* button = bar->Buttons(i);
            const QToolButton* shown = button->widget();
            if (shown && shown->isVisible())
                out << "toolbar_button " << button->Key() << ' '
                    << rectText(shown->rect().translated(shown->mapToGlobal(QPoint(0, 0)))) << ' '
                    << int(shown->isEnabled()) << '\n';
        }
    }
}

// The report preview that shows: its pages' texts and its tool buttons,
// and every button of its bar (its picture buttons and its page buttons)
// with its rectangle and its own picture (preview_bar-NAME.png).
void writePreview(QTextStream& out, const QString& folder) {
    frm_print* window = frm_print::loaded();
    if (!window || !window->isVisible() || !window->vp)
        return;
    const print::PageDocument& doc = window->vp->doc();
    out << "preview_pages " << window->vp->PageCount() << '\n';
    for (int page = 1; page <= window->vp->PageCount(); ++page)
        for (const print::PageItem& item : doc.page(page).items)
            if (const auto* run = std::get_if<print::TextRun>(&item); run && !run->text.trimmed().isEmpty())
                out << "preview_text " << page << ' ' << qRound(run->origin.y()) << ' ' << qRound(run->origin.x())
                    << ' ' << run->text << '\n';
    for (int i = 0; i < frm_print::kButtons; ++i)
        if (const QWidget* button = window->picBtn[size_t(i)]; button && button->isVisible())
            out << "preview_button " << i << ' '
                << rectText(button->rect().translated(button->mapToGlobal(QPoint(0, 0)))) << '\n';
    QList<QWidget*> bar;
    for (QWidget* button : window->picBtn)
        bar << button;
    for (QToolButton* button : window->vp->findChildren<QToolButton*>())
        bar << button;
    for (QWidget* button : bar)
        if (button && button->isVisible() && !button->objectName().isEmpty()) {
            out << "preview_bar " << button->objectName() << ' '
                << rectText(button->rect().translated(button->mapToGlobal(QPoint(0, 0)))) << '\n';
            button->grab().save(folder + QStringLiteral("/preview_bar-%1.png").arg(button->objectName()));
        }
}

// The grid's printed table that shows: its pages and its print button.
void writeTablePreview(QTextStream& out) {
    const frm_preview_cols_to_print* window = frm_preview_cols_to_print::loaded();
    if (!window || !window->isVisible() || !window->vp_cols_to_print)
        return;
    out << "table_preview_pages " << window->vp_cols_to_print->PageCount() << '\n';
    if (const QWidget* button = window->picBtn; button && button->isVisible())
        out << "table_preview_button " << rectText(button->rect().translated(button->mapToGlobal(QPoint(0, 0))))
            << '\n';
}

// The data analysis that shows: its title, and its grid a row a line as
// "S" for a subtotal row (else "-"), the colour its last column is written
// in (else "-"), then the row's texts, tab-separated.
void writeAnalysis(QTextStream& out, const QString& folder) {
    const frm_total* window = frm_total::loaded();
    if (!window || !window->isVisible() || !window->flex_group)
        return;
    out << "analysis_title " << window->windowTitle() << '\n';
    const grid::FlexGrid& grid = *window->flex_group;
    // What the user opens, prints and closes it with: the box of the first
    // node row in view, the rows in view, the print picture and the close
    // button.
    int inView = 0;
    bool boxTold = false;
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
        if (grid.RowHidden(r))
            continue;
        ++inView;
        const QRect box = grid.outlineBoxRect(r);
        if (!boxTold && !box.isEmpty()) {
            out << "analysis_box " << rectText(box.translated(grid.mapToGlobal(QPoint(0, 0)))) << ' '
                << grid.TextMatrix(r, grid.OutlineCol()) << '\n';
            boxTold = true;
        }
    }
    out << "analysis_rows_in_view " << inView << '\n';
    for (const QWidget* control : {static_cast<const QWidget*>(window->img_print),
                                   static_cast<const QWidget*>(window->cmd_close)})
        if (control->isVisible())
            out << "analysis_control " << control->objectName() << ' '
                << rectText(control->rect().translated(control->mapToGlobal(QPoint(0, 0)))) << '\n';
    QString text;
    for (int r = 0; r < grid.Rows(); ++r) {
        const QColor fore = grid.Cols() > 0 ? grid.CellForeColor(r, grid.Cols() - 1) : QColor();
        QStringList cells{grid.IsSubtotal(r) ? QStringLiteral("S") : QStringLiteral("-"),
                          fore.isValid() ? fore.name() : QStringLiteral("-")};
        for (int c = 0; c < grid.Cols(); ++c)
            cells << grid.TextMatrix(r, c).replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    QSaveFile file(folder + QStringLiteral("/analysis.tsv"));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(text.toUtf8());
        file.commit();
    }
}

// The totals window of a query that shows: its title and its grid's texts.
void writeTotals(QTextStream& out, const QString& folder) {
    for (QWidget* w : QApplication::allWidgets())
        if (auto* totals = qobject_cast<frm_total_sh*>(w); totals && totals->isVisible() && totals->flex_group_sh) {
            out << "totals_title " << totals->windowTitle() << '\n';
            out << "totals_window " << rectText(totals->geometry()) << '\n';
            writeGridTexts(*totals->flex_group_sh, folder + QStringLiteral("/totals.tsv"));
            // The grand total: the total row of the outermost level, and its
            // cell that holds a number; where it is on the screen.
            const grid::FlexGrid& g = *totals->flex_group_sh;
            int grand = -1;
            for (int r = 1; r < g.Rows(); ++r)
                if (g.IsSubtotal(r) && (grand < 0 || g.RowOutlineLevel(r) < g.RowOutlineLevel(grand)))
                    grand = r;
            for (int c = 1; grand >= 0 && c < g.Cols(); ++c) {
                if (!vb::IsNumeric(vb::Trim(g.TextMatrix(grand, c))))
                    continue;
                const QRect t = g.CellRect(grand, c);
                const QRect pixels = twips::toPixels(t.x(), t.y(), t.width(), t.height());
                out << "totals_grand " << rectText(pixels.translated(g.mapToGlobal(QPoint(0, 0)))) << ' '
                    << vb::Trim(g.TextMatrix(grand, c)) << '\n';
                break;
            }
            return;
        }
}

// The query designer that shows: which way it reads, its tool bar's
// buttons, its tabs, its catalogue trees' rows in view (each folder's box
// to open or close it) and its statement, for a check to work it as a
// user does.
void writeDesigner(QTextStream& out) {
    const frm_formula_editor* window = frm_formula_editor::loaded();
    if (!window || !window->isVisible() || !window->FormulaEditor1())
        return;
    const qry::FormulaEditor& editor = *window->FormulaEditor1();
    out << "designer " << (editor.layoutDirection() == Qt::RightToLeft ? "rtl" : "ltr") << ' '
        << rectText(editor.rect().translated(editor.mapToGlobal(QPoint(0, 0)))) << '\n';
    // The work area of its screen, its window's frame, each of its parts
    // that shows (the header, the trees, the statement box, the tabs, the
    // tool bar) and how many of the tool bar's buttons the bar leaves out,
    // for a check that all of it lies on the screen, whole.
    if (const QScreen* display = window->screen())
        out << "designer_work_area " << rectText(display->availableGeometry()) << '\n';
    out << "designer_frame " << rectText(window->frameGeometry()) << '\n';
    for (const QWidget* part : editor.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (part->isVisible() && !part->objectName().isEmpty())
            out << "designer_part " << part->objectName() << ' '
                << rectText(part->rect().translated(part->mapToGlobal(QPoint(0, 0)))) << '\n';
    if (const QToolBar* bar = editor.Toolbar1) {
        int left_out = 0;
        for (QAction* action : bar->actions())
            if (const QWidget* button = bar->widgetForAction(action);
                !action->objectName().isEmpty() && action->isVisible() && (!button || !button->isVisible()))
                ++left_out;
        out << "designer_tools_left_out " << left_out << '\n';
    }
    if (const QToolBar* bar = editor.Toolbar1; bar && bar->isVisible())
        for (QAction* action : bar->actions())
            if (const QWidget* button = bar->widgetForAction(action);
                button && button->isVisible() && !action->objectName().isEmpty())
                out << "designer_tool " << action->objectName() << ' '
                    << rectText(button->rect().translated(button->mapToGlobal(QPoint(0, 0)))) << ' '
                    << int(action->isEnabled()) << '\n';
    if (const QTabWidget* tabs = editor.SSTab1; tabs && tabs->isVisible()) {
        const QTabBar* bar = tabs->tabBar();
        for (int i = 0; i < tabs->count(); ++i)
            out << "designer_tab " << i << ' ' << rectText(bar->tabRect(i).translated(bar->mapToGlobal(QPoint(0, 0))))
                << ' ' << int(i == tabs->currentIndex()) << ' ' << tabs->tabText(i).trimmed() << '\n';
    }
    for (const grid::FlexGrid* tree : {editor.flex_db, editor.flex_screen, editor.flex_func}) {
        if (!tree || !tree->isVisible())
            continue;
        out << "designer_tree " << tree->objectName() << ' '
            << rectText(tree->rect().translated(tree->mapToGlobal(QPoint(0, 0)))) << ' ' << tree->Rows() << '\n';
        const QPoint origin = tree->mapToGlobal(QPoint(0, 0));
        for (int r = 0; r < tree->Rows(); ++r) {
            const QRect twipsRect = tree->CellRect(r, 0);
            if (tree->RowHidden(r) || twipsRect.width() <= 0 || twipsRect.height() <= 0)
                continue;
            const QRect cell = twips::toPixels(twipsRect.x(), twipsRect.y(), twipsRect.width(), twipsRect.height());
            const QPoint box = qry::folder_box(*tree, r).center();
            const QString kind = tree->TextMatrix(r, 1).trimmed();
            out << "tree_row " << tree->objectName() << ' ' << r << ' ' << (kind.isEmpty() ? QStringLiteral("-") : kind)
                << ' ' << int(tree->IsSubtotal(r) && tree->IsCollapsed(r) == grid::OutlineExpanded) << ' '
                << origin.x() + box.x() << ' ' << origin.y() + box.y() << ' '
                << rectText(cell.translated(origin)) << ' ' << tree->TextMatrix(r, 0).trimmed() << '\n';
            // Where the row's name is drawn (the cell after its indent and
            // its folder's box, on the reading side) and how wide the whole
            // name is in its font: a check finds the name's ink there on
            // the X server's pixels and tells a cut or shortened one.
            // Only rows wholly in the tree's view; what the pane cuts off at
            // its side stays cut in the rectangle.
            const int leading = grid::GridDelegate::kPadding + (tree->RowOutlineLevel(r) + 1) * grid::GridDelegate::kIndent;
            const QRect name = cell.adjusted(tree->RightToLeft() ? 0 : leading, 0, tree->RightToLeft() ? -leading : 0, 0);
            const QRect pane = tree->rect();
            if (r < tree->TopRow() || r > tree->BottomRow() || name.top() < pane.top() || name.bottom() > pane.bottom())
                continue;
            const QString text = tree->TextMatrix(r, 0).trimmed();
            out << "tree_name " << tree->objectName() << ' ' << r << ' ' << rectText((name & pane).translated(origin))
                << ' ' << QFontMetrics(tree->CellFont(r, 0)).horizontalAdvance(text) << '\n';
        }
    }
    if (editor.txt_formula)
        out << "designer_statement " << editor.txt_formula->text().replace(QLatin1Char('\r'), QString())
                                            .replace(QLatin1Char('\n'), QStringLiteral(" | ")) << '\n';
}

// --- Every window as it draws itself, and the texts it shows ------------
// For each top-level window that shows: where it is, whether it is the
// active one, its picture as it draws itself (look-N.png), its title, and
// each text shown in it (labels, buttons, frames, tabs, list items) with
// the pixels the text needs in its font and the room its control gives
// it, and the tool tips of its controls, for a check to hold the X
// server's picture against the window's own and to find a text cut at its
// control's edge or in the wrong language.
//   look_window N CLASS NAME X Y W H ACTIVE XWINDOW
//   look_text N KIND NEEDED ROOM X Y W H TEXT
QString oneLine(QString text) {
    return text.replace(QLatin1Char('\r'), QString()).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

void writeLooks(QTextStream& out, const QString& folder) {
    int n = 0;
    const QWidget* active = QApplication::activeWindow();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || qobject_cast<QMenu*>(w) || w->inherits("QTipLabel") || w->width() <= 0)
            continue;
        ++n;
        const QString name = w->objectName().isEmpty() ? QStringLiteral("-") : w->objectName();
        out << "look_window " << n << ' ' << w->metaObject()->className() << ' ' << name << ' '
            << rectText(w->rect().translated(w->mapToGlobal(QPoint(0, 0)))) << ' ' << int(w == active) << ' '
            << (w->windowHandle() ? w->windowHandle()->winId() : 0) << '\n';
        w->grab().save(folder + QStringLiteral("/look-%1.png").arg(n));
        if (!w->windowTitle().trimmed().isEmpty())
            out << "look_text " << n << " title 0 0 " << rectText(QRect()) << ' ' << oneLine(w->windowTitle()) << '\n';
        for (const shown_text::ShownText& t : shown_text::shownTexts(*w))
            out << "look_text " << n << ' ' << t.kind << ' ' << t.needed << ' ' << t.room << ' ' << rectText(t.place)
                << ' ' << oneLine(t.text) << '\n';
        QList<QWidget*> parts = w->findChildren<QWidget*>();
        parts.prepend(w);
        for (const QWidget* part : parts)
            if (part->isVisible() && part->window() == w && !part->toolTip().trimmed().isEmpty())
                out << "look_text " << n << " tooltip 0 0 "
                    << rectText(part->rect().translated(part->mapToGlobal(QPoint(0, 0)))) << ' '
                    << oneLine(part->toolTip()) << '\n';
    }
}
// ---------------------------------------------------------------------------

void writeProbe(const QString& folder) {
    QString text;
    QTextStream out(&text);
    if (kelet* screen = shownScreen(); screen && screen->flex) {
        grid::FlexGrid& grid = *screen->flex;
        // The part of the grid its windows leave in view, as the grid draws it.
        const QPoint origin = grid.mapToGlobal(QPoint(0, 0));
        QRect shown = grid.rect().translated(origin);
        for (const QWidget* w = grid.parentWidget(); w; w = w->isWindow() ? nullptr : w->parentWidget())
            shown &= w->rect().translated(w->mapToGlobal(QPoint(0, 0)));
        if (const QScreen* display = grid.screen())
            shown &= display->geometry();
        out << "grid " << rectText(shown) << '\n';
        out << "grid_whole " << rectText(grid.rect().translated(origin)) << '\n';
        // The screen's window as its frame draws itself, title bar and all,
        // and the work area it must stay inside.
        if (auto* frame = qobject_cast<QMdiSubWindow*>(screen->parentWidget())) {
            out << "frame " << rectText(frame->rect().translated(frame->mapToGlobal(QPoint(0, 0)))) << '\n';
            frame->grab().save(folder + QStringLiteral("/frame.png"));
            if (const QMdiArea* area = frame->mdiArea()) {
                const QWidget* room = area->viewport();
                out << "area " << rectText(room->rect().translated(room->mapToGlobal(QPoint(0, 0)))) << '\n';
            }
        }
        out << "grid_row " << grid.Row() << '\n';
        out << "grid_top " << grid.TopRow() << '\n';
        out << "grid_bottom " << grid.BottomRow() << '\n';
        grid.grab(shown.translated(-origin)).save(folder + QStringLiteral("/grid.png"));
        // What the grid holds and how its columns stand, and where its
        // captions and its current and last rows are.
        out << "screen " << screen->WindowCaptionFrom4gl << '\n';
        out << "grid_col " << grid.Col() << '\n';
        out << "grid_rows " << grid.Rows() << '\n';
        out << "grid_frozen_cols " << grid.FrozenCols() << '\n';
        out << "grid_hidden";
        for (int c = 0; c < grid.Cols(); ++c)
            if (grid.ColHidden(c))
                out << ' ' << c;
        out << '\n';
        // The columns the user locked.
        out << "grid_locked";
        for (int c = 1; c < grid.Cols(); ++c)
            if (screen->arr_sade.contains(c - 1) && screen->arr_sade[c - 1].sw_locked_col == QStringLiteral("כ"))
                out << ' ' << c;
        out << '\n';
        for (int c = 0; c < grid.Cols(); ++c)
            if (!grid.ColHidden(c)) {
                writeCell(out, grid, 0, c);
                if (grid.Row() > 0)
                    writeCell(out, grid, grid.Row(), c);
            }
        writeGridTexts(grid, folder + QStringLiteral("/grid.tsv"));
    }
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            out << "shown_window " << w->metaObject()->className() << ' '
                << (w->objectName().isEmpty() ? QStringLiteral("-") : w->objectName()) << '\n';
    // The main window's child windows that show, and its main tool bar
    // while it shows.
    if (const VORIREV* main = VORIREV::loaded()) {
        for (const QMdiSubWindow* child : main->mdi->subWindowList())
            if (const QWidget* form = child->widget(); form && child->isVisible())
                out << "child_window " << form->metaObject()->className() << ' '
                    << (form->objectName().isEmpty() ? QStringLiteral("-") : form->objectName()) << '\n';
        if (const QWidget* bar = main->Toolbar_main; bar->isVisible())
            out << "main_toolbar " << rectText(bar->rect().translated(bar->mapToGlobal(QPoint(0, 0)))) << '\n';
    }
    if (const QWidget* focus = QApplication::focusWidget())
        out << "focus " << focus->metaObject()->className() << ' '
            << (focus->objectName().isEmpty() ? QStringLiteral("-") : focus->objectName()) << '\n';
    if (const QWidget* active = QApplication::activeWindow())
        out << "active_window " << active->metaObject()->className() << ' '
            << (active->objectName().isEmpty() ? QStringLiteral("-") : active->objectName()) << '\n';
    if (const QWidget* popup = QApplication::activePopupWidget())
        out << "popup " << (popup->objectName().isEmpty() ? QStringLiteral("-") : popup->objectName()) << '\n';
    // The modal window that shows, its title and its buttons.
    if (const QWidget* modal = QApplication::activeModalWidget()) {
        out << "modal " << modal->metaObject()->className() << ' ' << modal->windowTitle() << '\n';
        // A button that draws its own caption (the message box's) says it
        // through its Caption.
        for (const QAbstractButton* button : modal->findChildren<QAbstractButton*>())
            if (button->isVisible()) {
                QString text = button->text();
                if (text.isEmpty())
                    text = button->property("Caption").toString();
                out << "modal_button " << rectText(button->rect().translated(button->mapToGlobal(QPoint(0, 0))))
                    << ' ' << text.remove(QLatin1Char('&')) << '\n';
            }
        // Its labels by name, where they are and what they say, for a check
        // to read them and click the ones that act.
        for (const QLabel* label : modal->findChildren<QLabel*>())
            if (label->isVisible() && !label->objectName().isEmpty())
                out << "modal_label " << label->objectName() << ' '
                    << rectText(label->rect().translated(label->mapToGlobal(QPoint(0, 0)))) << ' '
                    << QString(label->text()).replace(QLatin1Char('\n'), QLatin1Char(' ')) << '\n';
        // Its lists' items by place, where they are and what they say.
        for (const QListWidget* list : modal->findChildren<QListWidget*>())
            if (list->isVisible() && !list->objectName().isEmpty())
                for (int i = 0; i < list->count(); ++i) {
                    const QRect r = list->visualItemRect(list->item(i)) & list->viewport()->rect();
                    if (!r.isEmpty())
                        out << "modal_list_item " << list->objectName() << ' ' << i << ' '
                            << rectText(r.translated(list->viewport()->mapToGlobal(QPoint(0, 0)))) << ' '
                            << list->item(i)->text() << '\n';
                }
        // Its grids' cells in view, where they are and what they say.
        for (const grid::FlexGrid* table : modal->findChildren<grid::FlexGrid*>())
            if (table->isVisible() && !table->objectName().isEmpty())
                for (int r = 0; r < table->Rows(); ++r)
                    for (int c = 0; c < table->Cols(); ++c) {
                        const QRect twipsRect = table->CellRect(r, c);
                        if (table->ColHidden(c) || twipsRect.width() <= 0 || twipsRect.height() <= 0)
                            continue;
                        const QRect pixels =
                            twips::toPixels(twipsRect.x(), twipsRect.y(), twipsRect.width(), twipsRect.height());
                        out << "modal_cell " << table->objectName() << ' ' << r << ' ' << c << ' '
                            << rectText(pixels.translated(table->mapToGlobal(QPoint(0, 0)))) << ' '
                            << table->TextMatrix(r, c) << '\n';
                    }
        for (const QComboBox* list : modal->findChildren<QComboBox*>())
            if (list->isVisible() && !list->objectName().isEmpty())
            {
                out << "modal_combo " << list->objectName() << ' ' << list->currentText() << '\n';
                // Its items by place, for a check to choose one with the keys.
                for (int i = 0; i < list->count(); ++i)
                    out << "modal_combo_item " << list->objectName() << ' ' << i << ' ' << list->itemText(i) << '\n';
                out << "modal_combo_at " << list->objectName() << ' ' << list->currentIndex() << ' '
                    << rectText(list->rect().translated(list->mapToGlobal(QPoint(0, 0)))) << '\n';
            }
        // The charts it draws: each series by its kind and its count (the
        // slices of a pie, the bar sets of columns, the points of a line).
        for (const QGraphicsView* view : modal->findChildren<QGraphicsView*>())
            if (view->isVisible() && view->scene())
                for (const QGraphicsItem* item : view->scene()->items())
                    if (const QGraphicsObject* chart = item->toGraphicsObject();
                        chart && !item->parentItem() && chart->inherits("QChart"))
                        for (const QObject* series : chart->findChildren<QObject*>())
                            if (series->inherits("QAbstractSeries"))
                                out << "modal_chart " << series->metaObject()->className() << ' '
                                    << series->property("count").toInt() << '\n';
        // The column parts a chart says it drew, each its rectangle on the
        // screen and its series' colour, for the check of the pixels.
        for (QWidget* w : modal->findChildren<QWidget*>())
            if (w->isVisible() && w->metaObject()->indexOfMethod("barRectangles()") >= 0) {
                QStringList parts;
                QMetaObject::invokeMethod(w, "barRectangles", Q_RETURN_ARG(QStringList, parts));
                for (const QString& part : parts)
                    out << "modal_chart_bar " << part << '\n';
            }
    }
    writeMenuItems(out);
    writeToolbarButtons(out);
    writePreview(out, folder);
    writeTablePreview(out);
    writeAnalysis(out, folder);
    writeTotals(out, folder);
    writeDesigner(out);
    writeLooks(out, folder);
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (const QWindow* window = w->windowHandle())
            out << "window " << (w->objectName().isEmpty() ? QStringLiteral("-") : w->objectName()) << ' '
                << window->winId() << '\n';
    out.flush();

    QSaveFile file(folder + QStringLiteral("/probe.txt"));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(text.toUtf8());
        file.commit();
    }
}

} // namespace

void installScreenProbe() {
    const QString folder = QString::fromLocal8Bit(qgetenv("VELTRA_SCREEN_PROBE"));
    if (folder.isEmpty() || !QDir(folder).exists())
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_wakeUp) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_wakeUp[1], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [folder] {
        char byte = 0;
        [[maybe_unused]] const ssize_t got = ::read(g_wakeUp[1], &byte, 1);
        writeProbe(folder);
    });
    struct sigaction action {};
    action.sa_handler = onProbeSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGUSR1, &action, nullptr);
}

} // namespace veltra

// The menu tree's building: the host's MENU records one by one into the
// outline grid and into the user's menu cache, the end of a list, the replay
// of the cache and the search of a node by its key.

#include "Tree.h"
#include "tree_procedure.h"

#include "mdl_Maintenance_help.h"

#include "BufferModule.h"
#include "StackModule.h"
#include "VORIREV.h"
#include "event_guard.h"
#include "frm_tikshoret.h"
#include "mdl_Maintenance.h"
#include "mdl_system.h"
#include "menu_cache.h"
#include "session_state.h"

#include "codepage/codepage.h"
#include "flex_grid.h"
#include "vb/vb_values.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace veltra {
namespace {

constexpr qsizetype kWorkWidth = 60;
constexpr qsizetype kDescriptionWidth = 50;
constexpr qsizetype kRunParameterWidth = 10;
constexpr qsizetype kKeyWidth = 5;

const QString kFolder = QStringLiteral("m");
const QString kNull = QStringLiteral("NULL");

// The picture of an entry by the third character of its run parameter; a
// character not named keeps the row's plain picture.
QString entryPicture(const QString& run_parameter) {
    switch (run_parameter.size() > 2 ? run_parameter.at(2).unicode() : 0) {
    case u'h': return QStringLiteral("MenuWheel");
    case u'g':
    case u'i': return QStringLiteral("MenuHammer");
    case u'd':
    case u'p': return QStringLiteral("MenuPrint");
    case u's': return QStringLiteral("MenuGlass");
    case u'k': return QStringLiteral("MenuPaper");
    default: return QStringLiteral("MenuImg");
    }
}

// The key of a row, beside the text it is a view of (a shared copy of the
// cell's text: nothing is allocated).
struct RowKey {
    RowKey(const grid::FlexGrid& grid, int row) : text(grid.TextMatrix(row, 0)), key(menuRowKey(text)) {}
    const QString text;
    const QStringView key;
};

} // namespace

void Tree::build_tree(QString& OBJ, QString& DATA, const QString& caller) {
    guarded(treeProcedure("build_tree"), [&] {
        // The data's first sixty columns: the description and the run
        // parameter; the description stays, in sixty columns. Cut and padded
        // in place, once a menu record.
        const QString run_parameter = DATA.mid(kDescriptionWidth, kRunParameterWidth).leftJustified(kRunParameterWidth);
        if (DATA.size() > kDescriptionWidth)
            DATA.truncate(kDescriptionWidth);
        DATA.resize(kWorkWidth, QLatin1Char(' '));
        QString shown = DATA;
        if (QStringView(OBJ).left(4) != QLatin1String("EOF")) {
            const QString description = FixTeur_kelet(DATA, true);
            shown.clear();
            shown.reserve(2 * kKeyWidth + description.size());
            shown.append(QStringView(OBJ).mid(5, kKeyWidth)).append(QLatin1String("     ")).append(description);
        }

        const QString parent = vb::Trim(OBJ.left(kKeyWidth));
        const QString type = OBJ.mid(11, 1);
        const bool live = caller == QLatin1String("nihul_windows");
        if (flex_tree->Rows() == 0 && parent == kNull) {
            flex_tree->setRedraw(grid::RedrawNone);
            last_parent_key_ = QStringLiteral("0");
            menu_rows_.clear();
            parent_row_ = -1;
            if (live) {
                t_menu_file_.close();
                t_menu_file_.setFileName(menu_cache_path());
                if (!t_menu_file_.fileName().isEmpty()) {
                    t_menu_file_.remove();
                    if (!t_menu_file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
                        throw vb::VbError(vb::PermissionDenied);
                }
            }
        }
        if (live && t_menu_file_.isOpen())
            t_menu_file_.write(codepage::encode(menu_cache_line(OBJ, QStringView(DATA).first(kDescriptionWidth), type, run_parameter)));

        bool placeholder = false;
        const int at = placeRow(parent, placeholder);
        if (at < 0)
            return;
        addRow(at, placeholder, shown.left(kDescriptionWidth), type, run_parameter, parent == kNull);
    });
}

int Tree::placeRow(const QString& parent, bool& placeholder) {
    placeholder = false;
    if (parent == kNull)
        return flex_tree->Rows();
    if (parent != last_parent_key_) {
        last_parent_key_ = parent;
        takeParent(parent);
    }
    const int current = parent_row_ >= 0 ? parent_row_ : flex_tree->Row();
    const int next = current + 1;
    // Children go under a folder only.
    const bool folder = current < 0 || flex_tree->TextMatrix(current, 1) == kFolder;
    if (current >= 0 && next < flex_tree->Rows() && flex_tree->TextMatrix(next, 0).isEmpty()) {
        // The folder's placeholder: its first child takes its place. The
        // row itself is kept and written over (a removal and an insertion
        // at the same place would make the grid move every row below it
        // twice); a record that is not added takes the placeholder away.
        sons_count_ = 0;
        sons_level_ = int16_t(flex_tree->RowOutlineLevel(current) + 1);
        menu_rows_.removed(next);
        if (folder)
            placeholder = true;
        else
            flex_tree->RemoveItem(next);
    }
    const int at = std::min(current + 1 + sons_count_, flex_tree->Rows());
    ++sons_count_;
    if (!folder)
        return -1;
    return at;
}

void Tree::takeParent(const QString& parent) {
    const int found = menuRow(parent);
    if (found >= 0) {
        closeFrmStopProccess();
        parent_row_ = found;
        // A list added to a tree on show moves its current row to the parent
        // as ever; while drawing is off nothing is selected or scrolled.
        if (flex_tree->Redraw() != grid::RedrawNone) {
            flex_tree->Select(found, 0);
            flex_tree->setTopRow(found);
        }
    }
    ClearBuffer(true);
}

int Tree::menuRow(const QString& key) {
    const QString sought = vb::Trim(key);
    const int rows = flex_tree->Rows();
    int found = menu_rows_.find(sought);
    if (!menu_rows_.inStep() || menu_rows_.size() != rows || (found >= 0 && RowKey(*flex_tree, found).key != sought)) {
        menu_rows_.clear();
        for (int row = 0; row < rows; ++row)
            menu_rows_.inserted(row, RowKey(*flex_tree, row).key);
        found = menu_rows_.find(sought);
    }
    return found;
}

void Tree::addRow(int at, bool placeholder, const QString& shown, const QString& type, const QString& run_parameter,
                  bool root) {
    if (!placeholder)
        flex_tree->AddItem(QString(), at);
    flex_tree->setTextMatrix(at, 0, shown);
    menu_rows_.inserted(at, menuRowKey(shown));
    flex_tree->setIsSubtotal(at, true);
    // A root stands at the top of the outline whenever it comes; a child one
    // level below its parent.
    flex_tree->setRowOutlineLevel(at, root ? 0 : sons_level_);
    flex_tree->setTextMatrix(at, 1, type);
    const bool folder = type == kFolder;
    const bool entry = !folder && is_menu_entry_type(type);
    flex_tree->setCellPicture(at, 0, entry ? entryPicture(run_parameter) : QStringLiteral("MenuImg"));
    if (folder) {
        flex_tree->AddItem(QString(), at + 1);
        menu_rows_.inserted(at + 1, {});
        // A root's placeholder stands at the end, not among the current
        // parent's children.
        if (!root)
            ++sons_count_;
    } else if (entry) {
        flex_tree->setCellData(at, 0, run_parameter);
    }
    t_max_level = std::max(t_max_level, sons_level_);
}

void Tree::end_build_tree(const QString& caller) {
    const StackScope trace(treeProcedure("end_build_tree"));
    guarded(treeProcedure("end_build_tree"), [&] {
        // The next list starts from the grid's own current row and rows.
        menu_rows_.clear();
        parent_row_ = -1;
        for (int level = t_max_level; level >= 0; --level)
            flex_tree->Outline(level);
        flex_tree->setRedraw(grid::RedrawBuffered);
        const bool arrival = caller == QLatin1String("nihul_big_arrival");
        if (arrival)
            t_menu_file_.close();
        if (arrival || caller == QLatin1String("build_tree_from_file")) {
            combo_knisot->show();
            flex_tree->hide();
            lay_out_menu_frame();
            flex_tree->show();
        }
        flex_tree->show();
        if (flex_tree->Rows() > 0)
            flex_tree->Select(0, 0);

        VORIREV& main = VORIREV::get();
        if (!main.isVisible())
            main.showMaximized();
        if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
            frame->showMaximized();
            main.mdi->setActiveSubWindow(frame);
        }
        show();
        BkrnImg->show();
        FrmMenu->show();
        combo_knisot->setFocus();

        frm_tikshoret* session = frm_tikshoret::loaded();
        if (!session)
            return;
        if (sessionState().sw_keep_connection)
            session->send_data(QStringLiteral("OK"), QString(), QString(), QString(), QString(), true);
        else
            session->tcpclient_Close(false, 1);
    });
}

void Tree::build_tree_from_file() {
    const StackScope trace(treeProcedure("build_tree_from_file"));
    bool replay = false;
    QString unused;
    GetDetailsFromMenuFile(replay, unused);
}

void Tree::find_and_focus(const QString& key, const QString& caller) {
    guarded(treeProcedure("find_and_focus"), [&] {
        const QString sought = vb::Trim(key);
        const bool fromBox = caller == QLatin1String("combo_knisot");
        int found = -1;
        int depth = 1;
        // A blank key names no node (the placeholders have blank keys).
        for (int row = 0; !sought.isEmpty() && row < flex_tree->Rows(); ++row) {
            const RowKey here(*flex_tree, row);
            if (fromBox && depth < sought.size() && QStringView(key).left(depth) == here.key) {
                if (flex_tree->IsSubtotal(row))
                    flex_tree->setIsCollapsed(row, grid::OutlineExpanded);
                ++depth;
            }
            if (sought == here.key) {
                found = row;
                break;
            }
        }
        if (found < 0) {
            ClearBuffer(true);
            return;
        }
        closeFrmStopProccess();
        flex_tree->Select(found, 0);
        flex_tree->setTopRow(found);
        if (fromBox && vb::Trim(flex_tree->TextMatrix(found, 1)) != kFolder) {
            QString code = combo_knisot->currentText().left(10);
            open_program(code);
            return;
        }
        ClearBuffer(true);
    });
}

} // namespace veltra

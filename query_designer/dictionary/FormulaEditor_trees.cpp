// The four catalogue trees' grids: formatting one, placing a node, finishing
// and collapsing a tree, and finding a folder by its key. The loaders place
// their nodes while a tree is collected; the parameter check adds its nodes
// to the finished screen tree, straight into the grid, by the same rules.

#include "shell/FormulaEditor_trap.h"

#include "grid/flex_grid.h"

namespace veltra::qry {
namespace {

const QColor kDuvListBack(100, 238, 249);

bool isResetCall(const QString& key, const QString& text, const QString& kind, const QString& parent) {
    const QLatin1String none("-1");
    return key == none && text == none && kind == none && parent == none;
}

} // namespace

CatalogueTree* FormulaEditor::tree_of(grid::FlexGrid* grid) {
    if (grid == flex_db)
        return &tree_db_;
    if (grid == flex_screen)
        return &tree_screen_;
    if (grid == flex_func)
        return &tree_func_;
    if (grid == flex_duv_list)
        return &tree_duv_list_;
    return nullptr;
}

void FormulaEditor::set_z2u_font(const QString& family) {
    member("set_z2u_font", [&] {
        if (family.trimmed().isEmpty())
            return;
        state_.z2u_font = family.trimmed();
        QFont font = flex_db->font();
        font.setFamily(state_.z2u_font);
        flex_db->setFont(font);
    });
}

void FormulaEditor::init_flex(grid::FlexGrid* grid, const QString& alignment) {
    member("init_flex", [&] {
        CatalogueTree* tree = tree_of(grid);
        if (!tree)
            return;
        // "Right" puts the names at the reading side of a right-to-left
        // tree; a left-to-right one starts them there by itself.
        tree->init(*grid, alignment != QLatin1String("Right") || grid->layoutDirection() == Qt::LeftToRight);
        if (grid == flex_duv_list) {
            QFont font = grid->font();
            font.setPointSize(10);
            grid->setFont(font);
            grid->setBackColor(kDuvListBack);
            grid->setBackColorBkg(kDuvListBack);
        } else if (grid == flex_db) {
            QFont font = grid->font();
            font.setFamily(state_.z2u_font);
            grid->setFont(font);
        }
    });
}

void FormulaEditor::find_and_focus(const QString& key, grid::FlexGrid* grid) {
    member("find_and_focus", [&] {
        const int row = state_.tree_builder.find_folder(key);
        if (row < 0 || row >= grid->Rows())
            return;
        if (grid->isVisible())
            grid->setFocus();
        grid->Select(row, 0);
        grid->setTopRow(row);
    });
}

void FormulaEditor::build_flex(grid::FlexGrid* grid, const QString& key, const QString& text, const QString& kind,
                               const QString& parent, const std::optional<QString>& extra) {
    member("build_flex", [&] {
        CatalogueTree* tree = tree_of(grid);
        if (!tree)
            return;
        catalogue_builder& builder = state_.tree_builder;
        // The parameter check starts its nodes again under the folder it
        // made current.
        if (grid == flex_screen && isResetCall(key, text, kind, parent)) {
            builder.build_state.placed_count = 0;
            return;
        }
        builder.take_grid(grid->objectName());
        if (tree->collecting()) {
            tree->build(kind, parent, key, text, extra);
            return;
        }
        catalogue_build_state& s = builder.build_state;
        int row;
        if (parent == QLatin1String("NULL")) {
            row = grid->Rows();
            s.level = 0;
            s.placed_count = 0;
        } else {
            if (parent != s.last_parent) {
                s.last_parent = parent;
                find_and_focus(parent, grid);
                s.level = (grid->Row() >= 0 && grid->Row() < grid->Rows() ? grid->RowOutlineLevel(grid->Row()) : -1) + 1;
                row = grid->Rows();
                s.placed_count = 0;
            } else {
                row = std::min(grid->Row() + 1 + s.placed_count, grid->Rows());
            }
            ++s.placed_count;
        }
        tree->raiseDeepestLevel(s.level);
        grid->AddItem(QString(), row);
        grid->setTextMatrix(row, 0, text);
        grid->setTextMatrix(row, 1, kind);
        grid->setTextMatrix(row, 2, key);
        if (extra)
            grid->setTextMatrix(row, 3, *extra);
        grid->setRowOutlineLevel(row, s.level);
        if (row < grid->Rows() - 1)
            builder.rows_moved_from(row);
        if (kind.startsWith(QLatin1Char('f'))) {
            grid->setIsSubtotal(row, true);
            builder.add_folder(s.level, key, row);
        }
    });
}

void FormulaEditor::end_build_flex(grid::FlexGrid* grid) {
    member("end_build_flex", [&] {
        CatalogueTree* tree = tree_of(grid);
        if (!tree)
            return;
        if (tree->collecting()) {
            tree->end_build(*grid);
        } else if (grid->Rows() > 0) {
            // Every folder of every level closes at once.
            grid->Outline(0);
            grid->Select(0, 0);
        }
        if (grid == flex_screen && state_.screen_base_rows == 0)
            state_.screen_base_rows = grid->Rows();
        // Every name is shown whole: the names' column is as wide as the
        // longest of them at its level, and the pane scrolls across when it
        // is narrower.
        if (grid->Rows() > 0 && grid->Cols() > 0)
            grid->AutoSize(0);
    });
}

void FormulaEditor::minimize_flex(grid::FlexGrid* grid, int level) {
    member("minimize_flex", [&] {
        if (level <= 0 || grid->Rows() == 0)
            return;
        // The folders of the levels up to the given one close; deeper ones
        // keep their state for when they show again.
        for (int row = 0; row < grid->Rows(); ++row)
            if (grid->IsSubtotal(row) && grid->RowOutlineLevel(row) <= level)
                grid->setIsCollapsed(row, grid::OutlineCollapsed);
        grid->Select(0, 0);
    });
}

} // namespace veltra::qry

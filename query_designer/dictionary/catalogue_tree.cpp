/*
 * Turns a stream of nodes into an outline grid. init empties the grid and the shared builder,
 * build works out each node's row and level in a plain vector, and end_build writes that vector
 * out, so they must run in this order. Parents are found through the builder's folder stack, whose
 * row numbers are shifted whenever a node is inserted above them. Since the trees share that stack
 * and init clears it, the nodes of two trees cannot be collected in turns.
 */
#include "dictionary/catalogue_tree.h"

#include "grid/flex_grid.h"

namespace veltra::qry {

int catalogue_builder::find_folder(const QString& key) const {
    const QStringView wanted = QStringView(key).trimmed();
    // Row -1 marks a level that has no folder yet; without that test its empty key would match a
    // blank one.
    for (const catalogue_folder& folder : folder_stack)
        if (folder.row >= 0 && QStringView(folder.key).trimmed() == wanted)
            return folder.row;
    return -1;
}

void catalogue_builder::take_grid(const QString& gridName) {
    if (build_state.grid_name == gridName)
        return;
    // The folder stack stays; only the last parent, count and level are dropped, so a named parent
    // is looked up again.
    build_state = catalogue_build_state{};
    build_state.grid_name = gridName;
}

void catalogue_builder::add_folder(int level, const QString& key, int row) {
    // Levels skipped over are filled with row -1. Deeper entries are kept, so a folder of an
    // earlier branch can be found until another takes its level.
    if (int(folder_stack.size()) <= level)
        folder_stack.resize(size_t(level) + 1);
    folder_stack[size_t(level)] = {key, row};
}

void catalogue_builder::rows_moved_from(int row) {
    for (catalogue_folder& folder : folder_stack)
        if (folder.row >= row)
            ++folder.row;
}

void CatalogueTree::init(grid::FlexGrid& grid, bool leftAligned) {
    nodes_.clear();
    shared_.reset_folders();
    // A reload of the same grid starts afresh too: the parent of the last
    // call before would place the new tree's first nodes after rows that
    // are gone.
    shared_.build_state = catalogue_build_state{};
    shared_.build_state.grid_name = grid.objectName();
    parentRow_ = -1;
    collecting_ = true;
    grid.setRedraw(grid::RedrawNone);
    grid.setRows(0);
    grid.setFixedRows(0);
    grid.setFixedCols(0);
    grid.setCols(4);
    grid.setOutlineCol(0);
    for (int c = 0; c < 4; ++c) {
        if (!leftAligned)
            grid.setColAlignment(c, grid::AlignRightCenter);
        grid.setColHidden(c, c > 0);
    }
    grid.setBackColorBkg(grid.BackColor());
    grid.setRedraw(grid::RedrawDirect);
}

void CatalogueTree::build(const QString& kind, const QString& parent, QString key, QString text,
                          std::optional<QString> extra) {
    catalogue_build_state& s = shared_.build_state;
    int row;
    if (parent == QLatin1String("NULL")) {
        row = int(nodes_.size());
        s.level = 0;
        s.placed_count = 0;
    } else {
        if (parent != s.last_parent) {
            s.last_parent = parent;
            // A parent that is not found leaves parentRow_ alone: the node goes one level below
            // the last folder found, or to level 0 if there was none since init.
            if (const int found = shared_.find_folder(parent); found >= 0)
                parentRow_ = found;
            s.level = parentRow_ >= 0 ? nodes_[size_t(parentRow_)].level + 1 : 0;
            row = int(nodes_.size());
            s.placed_count = 0;
        } else {
            // With the parent at row 4 and one child placed, the next goes to 4 + 1 + 1 = 6, or to
            // the end if the tree is shorter.
            row = std::min(parentRow_ + 1 + s.placed_count, int(nodes_.size()));
        }
        ++s.placed_count;
    }
    deepestLevel_ = std::max(deepestLevel_, s.level);
    CatalogueNode node{std::move(text), kind, std::move(key), std::move(extra), s.level};
    if (row == int(nodes_.size())) {
        // The records' usual order: the node comes last and no row moves.
        nodes_.push_back(std::move(node));
    } else {
        nodes_.insert(nodes_.begin() + row, std::move(node));
        // Must come before add_folder below, or a new folder's own row would be shifted too.
        shared_.rows_moved_from(row);
        if (parentRow_ >= row)
            ++parentRow_;
    }
    // The key was moved into the node, so it is read back from there.
    if (kind.startsWith(QLatin1Char('f')))
        shared_.add_folder(s.level, nodes_[size_t(row)].key, row);
}

int CatalogueTree::end_build(grid::FlexGrid& grid) {
    // From here build_flex writes straight into the grid, and nodes_ keeps only what was
    // collected.
    collecting_ = false;
    grid.setRedraw(grid::RedrawNone);
    const int rows = int(nodes_.size());
    grid.setRows(rows);
    for (int r = 0; r < rows; ++r) {
        const CatalogueNode& node = nodes_[size_t(r)];
        grid.setTextMatrix(r, 0, node.text);
        grid.setTextMatrix(r, 1, node.kind);
        grid.setTextMatrix(r, 2, node.key);
        // Without an extra value column 3 stays blank, which dblclick_flex takes in the dictionary
        // tree as nothing to pick.
        if (node.extra)
            grid.setTextMatrix(r, 3, *node.extra);
        if (node.kind.startsWith(QLatin1Char('f')))
            grid.setIsSubtotal(r, true);
        grid.setRowOutlineLevel(r, node.level);
    }
    // Every folder closes; the grid works out the hidden rows once for all
    // of them rather than once a folder.
    if (rows > 0)
        grid.Outline(0);
    grid.setRedraw(grid::RedrawDirect);
    if (rows > 0)
        grid.Select(0, 0);
    return rows;
}

} // namespace veltra::qry

#include "dictionary/catalogue_tree.h"

#include "grid/flex_grid.h"

namespace veltra::qry {

void CatalogueTree::init(grid::FlexGrid& grid, bool leftAligned) {
    nodes_.clear();
    folderStack_.assign(1, {QString(), -1});
    lastParent_.clear();
    placedCount_ = 0;
    parentRow_ = -1;
    level_ = 0;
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

int CatalogueTree::findFolder(const QString& key) const {
    const QStringView wanted = QStringView(key).trimmed();
    for (const auto& [folderKey, row] : folderStack_)
        if (row >= 0 && QStringView(folderKey).trimmed() == wanted)
            return row;
    return -1;
}

void CatalogueTree::build(const QString& kind, const QString& parent, const QString& key, const QString& text,
                          const std::optional<QString>& extra) {
    int row;
    if (parent == QLatin1String("NULL")) {
        row = int(nodes_.size());
        level_ = 0;
        placedCount_ = 0;
    } else {
        if (parent != lastParent_) {
            lastParent_ = parent;
            if (const int found = findFolder(parent); found >= 0)
                parentRow_ = found;
            level_ = parentRow_ >= 0 ? nodes_[size_t(parentRow_)].level + 1 : 0;
            row = int(nodes_.size());
            placedCount_ = 0;
        } else {
            row = std::min(parentRow_ + 1 + placedCount_, int(nodes_.size()));
        }
        ++placedCount_;
    }
    deepestLevel_ = std::max(deepestLevel_, level_);
    if (row == int(nodes_.size())) {
        // The records' usual order: the node comes last and no row moves.
        nodes_.push_back(CatalogueNode{text, kind, key, extra, level_});
    } else {
        nodes_.insert(nodes_.begin() + row, CatalogueNode{text, kind, key, extra, level_});
        // Rows after an insertion moved down by one.
        for (auto& entry : folderStack_)
            if (entry.second >= row)
                ++entry.second;
        if (parentRow_ >= row)
            ++parentRow_;
    }
    if (kind.startsWith(QLatin1Char('f'))) {
        if (int(folderStack_.size()) <= level_)
            folderStack_.resize(size_t(level_) + 1, {QString(), -1});
        folderStack_[size_t(level_)] = {key, row};
    }
}

int CatalogueTree::end_build(grid::FlexGrid& grid) {
    grid.setRedraw(grid::RedrawNone);
    const int rows = int(nodes_.size());
    grid.setRows(rows);
    for (int r = 0; r < rows; ++r) {
        const CatalogueNode& node = nodes_[size_t(r)];
        grid.setTextMatrix(r, 0, node.text);
        grid.setTextMatrix(r, 1, node.kind);
        grid.setTextMatrix(r, 2, node.key);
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
    folderStack_.assign(1, {QString(), -1});
    grid.setRedraw(grid::RedrawDirect);
    if (rows > 0)
        grid.Select(0, 0);
    return rows;
}

void CatalogueTree::keep_nodes(int rows, int current) {
    if (rows >= 0 && size_t(rows) < nodes_.size())
        nodes_.resize(size_t(rows));
    lastParent_.clear();
    parentRow_ = current < int(nodes_.size()) ? current : -1;
}

} // namespace veltra::qry

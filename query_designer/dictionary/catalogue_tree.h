#pragma once
// The catalogue trees' builder: nodes come depth-first (each under the most
// recent folder of its parent's key, or at the top for the parent "NULL")
// and are collected first; finishing the tree writes them into the grid in
// one pass and closes every folder.
//
// A node is one grid row: column 0 its text, 1 its kind ("f" folder, "s"
// leaf), 2 its key, 3 an optional extra value; folders are outline nodes.

#include <QString>

#include <optional>
#include <vector>

namespace veltra::grid {
class FlexGrid;
}

namespace veltra::qry {

struct CatalogueNode {
    QString text;
    QString kind;
    QString key;
    std::optional<QString> extra;
    int level = 0;
};

class CatalogueTree {
public:
    // Empties and formats the grid (four columns, three of them hidden; all
    // right-aligned unless leftAligned).
    void init(grid::FlexGrid& grid, bool leftAligned);

    // Room for about this many nodes before they are placed.
    void reserve(size_t nodes) { nodes_.reserve(nodes); }

    // Places one node as the records' order gives it.
    void build(const QString& kind, const QString& parent, const QString& key, const QString& text,
               const std::optional<QString>& extra = std::nullopt);

    // Writes the nodes into the grid, closes every folder
    // and makes row 0 current. Returns the grid's row count.
    int end_build(grid::FlexGrid& grid);

    int deepestLevel() const { return deepestLevel_; }
    const std::vector<CatalogueNode>& nodes() const { return nodes_; }

    // The screen tree's parameter leaves, built again after the tree was
    // finished. The builder's reset call: the count of nodes placed under
    // the current parent starts again.
    void reset_count() { placedCount_ = 0; }
    // Keeps the first rows nodes (the grid was cut back to them); the next
    // node of a parent no folder carries goes one level below node current.
    void keep_nodes(int rows, int current);

private:
    int findFolder(const QString& key) const;

    std::vector<CatalogueNode> nodes_;
    // The key and node index of the most recent folder at each level.
    std::vector<std::pair<QString, int>> folderStack_;
    QString lastParent_;
    int placedCount_ = 0;
    int parentRow_ = -1; // the current row: the parent's, once looked up
    int level_ = 0;
    int deepestLevel_ = 0;
};

} // namespace veltra::qry

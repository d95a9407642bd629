#pragma once
// The catalogue trees' builder: nodes come depth-first (each under the most
// recent folder of its parent's key, or at the top for the parent "NULL").
// While a tree is loaded the nodes are collected first; finishing the tree
// writes them into the grid in one pass and closes every folder. Nodes added
// to a finished tree (the parameters) go straight into its grid.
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

// Where the previous call placed its node: the parent it was given (other
// than "NULL"), how many nodes went under that parent since it was found,
// their outline level, and the grid of the call.
struct catalogue_build_state {
    QString last_parent;
    int placed_count = 0;
    int level = 0;
    QString grid_name;
};

// The most recent folder placed at an outline level.
struct catalogue_folder {
    QString key;
    int row = -1; // wider than 16 bits: a dictionary may hold more rows
};

// One set for the four trees.
struct catalogue_builder {
    catalogue_build_state build_state;
    std::vector<catalogue_folder> folder_stack = std::vector<catalogue_folder>(1);

    void reset_folders() { folder_stack.assign(1, catalogue_folder{}); }
    // The row of the first folder, from level 0 up, whose trimmed key is
    // the trimmed key; -1 when none.
    int find_folder(const QString& key) const;
    // A call for another grid than the previous one starts afresh.
    void take_grid(const QString& gridName);
    // Records a folder placed at a level.
    void add_folder(int level, const QString& key, int row);
    // Rows from `row` on moved down by one.
    void rows_moved_from(int row);
};

struct CatalogueNode {
    QString text;
    QString kind;
    QString key;
    std::optional<QString> extra;
    int level = 0;
};

class CatalogueTree {
public:
    explicit CatalogueTree(catalogue_builder& shared) : shared_(shared) {}

    // Empties and formats the grid (four columns, three of them hidden; all
    // right-aligned unless leftAligned) and starts collecting its nodes.
    void init(grid::FlexGrid& grid, bool leftAligned);

    // Room for about this many nodes before they are placed.
    void reserve(size_t nodes) { nodes_.reserve(nodes); }

    // Places one node as the records' order gives it (while collecting).
    // The node keeps the texts given (a dictionary's texts are moved in).
    void build(const QString& kind, const QString& parent, QString key, QString text,
               std::optional<QString> extra = std::nullopt);

    // Writes the collected nodes into the grid, closes every folder and
    // makes row 0 current. Returns the grid's row count.
    int end_build(grid::FlexGrid& grid);

    // Between init and end_build.
    bool collecting() const { return collecting_; }
    // The deepest outline level placed in the tree so far, across reloads.
    int deepestLevel() const { return deepestLevel_; }
    void raiseDeepestLevel(int level) { deepestLevel_ = std::max(deepestLevel_, level); }
    const std::vector<CatalogueNode>& nodes() const { return nodes_; }

private:
    catalogue_builder& shared_;
    std::vector<CatalogueNode> nodes_;
    int parentRow_ = -1; // the current row: the parent's, once looked up
    int deepestLevel_ = 0;
    bool collecting_ = false;
};

} // namespace veltra::qry

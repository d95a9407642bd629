#pragma once
// The rows of the menu tree by their keys, kept while the host's menu is
// built, so that finding a record's parent costs a few steps whatever the
// size of the tree. The host's records insert rows anywhere in the tree, so
// a row's place is not fixed: each row is a node of a balanced tree ordered
// by place (RowSequence), and its place is counted from the sizes of the
// subtrees on the way to the root.

#include <QStringView>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace veltra {

// The key of a menu row from the text of its first cell: its first five
// characters without the blanks around them. A view into the text.
QStringView menuRowKey(QStringView cellText);

// A sequence of rows whose places follow insertions and removals anywhere,
// each step in logarithmic time.
class RowSequence {
public:
    void clear();
    int size() const { return sizeOf(root_); }
    // A new row at place at (0..size()); returns the row's handle.
    int insert(int at);
    // Takes out the row at place at (0..size() - 1); returns its handle.
    int erase(int at);
    // The place of a row still in the sequence.
    int place(int handle) const;

private:
    struct Node {
        int left = -1, right = -1, parent = -1;
        int size = 1;
        std::uint32_t priority = 0;
    };
    int sizeOf(int node) const { return node < 0 ? 0 : nodes_[size_t(node)].size; }
    void update(int node);
    // Splits the subtree into its first `count` rows and the rest.
    void split(int node, int count, int& first, int& rest);
    int merge(int first, int rest);
    void setRoot(int node);

    std::vector<Node> nodes_;
    int root_ = -1;
    std::uint32_t seed_ = 0x9E3779B9u;
};

// The first row of each key among the rows, told of every row inserted or
// removed. It may fall out of step with the grid it mirrors (a change it was
// not told of): the caller checks what it finds against the grid and
// rebuilds it then.
class MenuRowIndex {
public:
    void clear();
    int size() const { return rows_.size(); }
    // False once a change could not be followed (a place outside the rows,
    // or the removal of a key's first row).
    bool inStep() const { return inStep_; }

    // A row with that key (blank: none) inserted at place row.
    void inserted(int row, QStringView key);
    void removed(int row);
    // The first row of the key, or -1.
    int find(QStringView key) const;

private:
    RowSequence rows_;
    // The key of each handle's row; the first handle of each key.
    std::vector<std::u16string> keys_;
    std::unordered_map<std::u16string, int> first_;
    bool inStep_ = true;
};

} // namespace veltra

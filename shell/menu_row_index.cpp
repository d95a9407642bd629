#include "menu_row_index.h"

namespace veltra {
namespace {

constexpr qsizetype kKeyWidth = 5;

std::u16string keyText(QStringView key) { return std::u16string(key.utf16(), size_t(key.size())); }

} // namespace

QStringView menuRowKey(QStringView cellText) {
    QStringView key = cellText.left(kKeyWidth);
    while (!key.isEmpty() && key.front() == u' ')
        key = key.sliced(1);
    while (!key.isEmpty() && key.back() == u' ')
        key.chop(1);
    return key;
}

// --- RowSequence -------------------------------------------------------------
// A treap: ordered by place, and a heap by random priorities, which keeps it
// balanced whatever the order of the insertions. Every node knows its
// parent, so a handle's place is counted upwards.

void RowSequence::clear() {
    nodes_.clear();
    root_ = -1;
}

void RowSequence::update(int node) {
    Node& n = nodes_[size_t(node)];
    n.size = 1 + sizeOf(n.left) + sizeOf(n.right);
    if (n.left >= 0)
        nodes_[size_t(n.left)].parent = node;
    if (n.right >= 0)
        nodes_[size_t(n.right)].parent = node;
}

void RowSequence::split(int node, int count, int& first, int& rest) {
    if (node < 0) {
        first = rest = -1;
        return;
    }
    Node& n = nodes_[size_t(node)];
    const int before = sizeOf(n.left);
    if (before < count) {
        split(n.right, count - before - 1, n.right, rest);
        first = node;
    } else {
        split(n.left, count, first, n.left);
        rest = node;
    }
    update(node);
}

int RowSequence::merge(int first, int rest) {
    if (first < 0)
        return rest;
    if (rest < 0)
        return first;
    if (nodes_[size_t(first)].priority > nodes_[size_t(rest)].priority) {
        const int right = merge(nodes_[size_t(first)].right, rest);
        nodes_[size_t(first)].right = right;
        update(first);
        return first;
    }
    const int left = merge(first, nodes_[size_t(rest)].left);
    nodes_[size_t(rest)].left = left;
    update(rest);
    return rest;
}

void RowSequence::setRoot(int node) {
    root_ = node;
    if (node >= 0)
        nodes_[size_t(node)].parent = -1;
}

int RowSequence::insert(int at) {
    // xorshift32: any spread of priorities keeps the tree balanced.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    const int handle = int(nodes_.size());
    Node fresh;
    fresh.priority = seed_;
    nodes_.push_back(fresh);
    // Down from the root past the nodes that stay above the new one, each
    // counting the new row in; the subtree found in its place is split
    // round it. The same tree as a split of the whole and two merges, in
    // one walk down.
    int parent = -1;
    bool left = false;
    int node = root_;
    int place = at;
    while (node >= 0 && nodes_[size_t(node)].priority > fresh.priority) {
        Node& n = nodes_[size_t(node)];
        ++n.size;
        parent = node;
        const int before = sizeOf(n.left);
        left = place <= before;
        if (left) {
            node = n.left;
        } else {
            place -= before + 1;
            node = n.right;
        }
    }
    int first = -1, rest = -1;
    split(node, place, first, rest);
    Node& added = nodes_[size_t(handle)];
    added.left = first;
    added.right = rest;
    update(handle);
    if (parent < 0) {
        setRoot(handle);
    } else {
        (left ? nodes_[size_t(parent)].left : nodes_[size_t(parent)].right) = handle;
        added.parent = parent;
    }
    return handle;
}

int RowSequence::erase(int at) {
    int first = -1, middle = -1, rest = -1;
    split(root_, at, first, middle);
    split(middle, 1, middle, rest);
    setRoot(merge(first, rest));
    return middle;
}

int RowSequence::place(int handle) const {
    int at = sizeOf(nodes_[size_t(handle)].left);
    for (int node = handle, up = nodes_[size_t(node)].parent; up >= 0; node = up, up = nodes_[size_t(up)].parent)
        if (nodes_[size_t(up)].right == node)
            at += sizeOf(nodes_[size_t(up)].left) + 1;
    return at;
}

// --- MenuRowIndex ------------------------------------------------------------

void MenuRowIndex::clear() {
    rows_.clear();
    keys_.clear();
    first_.clear();
    inStep_ = true;
}

void MenuRowIndex::inserted(int row, QStringView key) {
    if (!inStep_ || row < 0 || row > rows_.size()) {
        inStep_ = false;
        return;
    }
    const int handle = rows_.insert(row);
    keys_.push_back(keyText(key));
    if (key.isEmpty())
        return;
    // The first row of a key stays the first unless this one comes before it.
    const auto [it, added] = first_.try_emplace(keys_.back(), handle);
    if (!added && rows_.place(it->second) > row)
        it->second = handle;
}

void MenuRowIndex::removed(int row) {
    if (!inStep_ || row < 0 || row >= rows_.size()) {
        inStep_ = false;
        return;
    }
    const int handle = rows_.erase(row);
    const std::u16string& key = keys_[size_t(handle)];
    // A later row of the same key would become the first: the index cannot
    // tell which without a search.
    if (const auto it = first_.find(key); it != first_.end() && it->second == handle)
        inStep_ = false;
}

int MenuRowIndex::find(QStringView key) const {
    if (key.isEmpty())
        return -1;
    const auto it = first_.find(keyText(key));
    return it == first_.end() ? -1 : rows_.place(it->second);
}

} // namespace veltra

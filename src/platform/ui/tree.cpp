/*
 * Numbers tree nodes from 1 in creation order and finds them by number or by key. The adding
 * methods check their arguments and end in append, which records the item in nodes_ and its key in
 * keys_. Each item also carries its number under kIndexRole, which leads from a clicked or current
 * item back to its node.
 */
#include "platform/ui/tree.h"

#include "platform/ui/unhandled_error.h"
#include "platform/vb/error.h"

namespace ui {

namespace {
constexpr int kIndexOutOfBounds = 35600;
constexpr int kElementNotFound = 35601;
constexpr int kKeyNotUnique = 35602;
constexpr int kIndexRole = Qt::UserRole + 1;
}  // namespace

Tree::Tree(QWidget* parent) : StdControl<QTreeWidget>(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* it, int) {
        const int16_t i = indexOfItem(it);
        if (i > 0) runGuarded([&] { onNodeClick(i); });
    });
}

void Tree::clear() {
    // This deletes the items nodes_ points to, so both tables must be emptied with it; numbering
    // then starts again at 1.
    QTreeWidget::clear();
    nodes_.clear();
    keys_.clear();
}

const Tree::Node& Tree::node(int16_t index) const {
    // Node 1 is nodes_[0]; with three nodes, 0 and 4 are refused.
    if (index < 1 || index > nodeCount()) vb::raise(kIndexOutOfBounds);
    return nodes_[index - 1];
}

int16_t Tree::indexOfItem(const QTreeWidgetItem* item) const {
    return item ? static_cast<int16_t>(item->data(0, kIndexRole).toInt()) : int16_t{0};
}

int16_t Tree::append(QTreeWidgetItem* parentItem, int16_t parent, const std::string& key, const std::string& text) {
    // Checked before the item is created; the highest number given is 32767, the largest an
    // int16_t holds.
    if (nodeCount() >= INT16_MAX) vb::raise(vb::err::Overflow);
    auto* it = new QTreeWidgetItem(QStringList{QString::fromStdString(text)});
    const auto index = static_cast<int16_t>(nodeCount() + 1);
    it->setData(0, kIndexRole, index);
    it->setForeground(0, foreColor_);
    if (parentItem) parentItem->addChild(it);
    else addTopLevelItem(it);
    nodes_.push_back({it, key, parent});
    // Nodes without a key stay out of the map, so many can have none.
    if (!key.empty()) keys_[key] = index;
    return index;
}

int16_t Tree::add(const std::string& parentKey, const std::string& key, const std::string& text) {
    // This check and the parent lookup come before append, so a refused node leaves nothing
    // behind.
    if (!key.empty() && keys_.count(key)) vb::raise(kKeyNotUnique);
    if (parentKey.empty()) return append(nullptr, 0, key, text);
    const auto p = keys_.find(parentKey);
    if (p == keys_.end()) vb::raise(kElementNotFound);
    return append(nodes_[p->second - 1].item, p->second, key, text);
}

int16_t Tree::addTop(const std::string& text) { return append(nullptr, 0, {}, text); }

int16_t Tree::addChild(int16_t parentIndex, const std::string& text) {
    const Node& p = node(parentIndex);
    // p refers into nodes_, which append may reallocate. The item pointer is copied for the call,
    // but p must not be used after it.
    return append(p.item, parentIndex, {}, text);
}

int16_t Tree::indexOfKey(const std::string& key) const {
    const auto it = keys_.find(key);
    return it == keys_.end() ? int16_t{0} : it->second;
}

std::string Tree::nodeKey(int16_t index) const { return node(index).key; }

std::string Tree::nodeText(int16_t index) const { return node(index).item->text(0).toStdString(); }

std::string Tree::fullPath(int16_t index) const {
    std::string path = nodeText(index);
    // For c under b under a, path grows from c to b\c to a\b\c. A parent is created before its
    // child, so the numbers fall and the walk ends at 0.
    for (int16_t p = parentOf(index); p != 0; p = parentOf(p)) path = nodeText(p) + "\\" + path;
    return path;
}

int16_t Tree::parentOf(int16_t index) const { return node(index).parent; }

int16_t Tree::rootOf(int16_t index) const {
    int16_t i = index;
    while (parentOf(i) != 0) i = parentOf(i);
    return i;
}

void Tree::setNodeForeColor(int16_t index, const QColor& c) { node(index).item->setForeground(0, c); }

QColor Tree::nodeForeColor(int16_t index) const { return node(index).item->foreground(0).color(); }

int16_t Tree::selectedIndex() const { return indexOfItem(currentItem()); }

void Tree::select(int16_t index) { setCurrentItem(node(index).item); }

}  // namespace ui

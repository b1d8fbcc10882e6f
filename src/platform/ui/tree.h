#pragma once
// Tree of text nodes, filled in one of two ways:
// - by key: add(parent key or "" for the top level, key, text); keys are
//   unique, and a duplicate key (35602) or an unknown parent (35601) fails
//   with nothing added, so a fill that skips failing statements goes on;
// - by index: addTop(text) and addChild(parent index, text), where a node's
//   index is its 1-based creation number over the whole tree (an unknown
//   parent index fails with 35600; more than 32767 nodes with 6).
// Children keep their insertion order; adding raises no event and leaves
// every node's expansion alone.  The tree-wide fore colour colours the nodes
// added after it is set.
#include <QColor>
#include <QTreeWidget>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui/control_event.h"
#include "platform/ui/std_control.h"

namespace ui {

class Tree : public StdControl<QTreeWidget> {
public:
    explicit Tree(QWidget* parent = nullptr);

    Event<int16_t> onNodeClick;  // index of the clicked node

    void clear();
    // Drawing off while filling, on afterwards.
    void setRedraw(bool on) { setUpdatesEnabled(on); }
    void setTreeForeColor(const QColor& c) { foreColor_ = c; }
    QColor treeForeColor() const { return foreColor_; }

    int16_t add(const std::string& parentKey, const std::string& key, const std::string& text);
    int16_t addTop(const std::string& text);
    int16_t addChild(int16_t parentIndex, const std::string& text);

    int nodeCount() const { return static_cast<int>(nodes_.size()); }
    // 0 when no node has the key.
    int16_t indexOfKey(const std::string& key) const;
    std::string nodeKey(int16_t index) const;
    std::string nodeText(int16_t index) const;
    // The texts from the root down to the node, joined by "\".
    std::string fullPath(int16_t index) const;
    // 0 for a top-level node.
    int16_t parentOf(int16_t index) const;
    int16_t rootOf(int16_t index) const;
    void setNodeForeColor(int16_t index, const QColor& c);
    QColor nodeForeColor(int16_t index) const;

    // 0 when nothing is selected.
    int16_t selectedIndex() const;
    void select(int16_t index);

private:
    struct Node {
        QTreeWidgetItem* item;
        std::string key;
        int16_t parent;
    };
    const Node& node(int16_t index) const;
    int16_t append(QTreeWidgetItem* parentItem, int16_t parent, const std::string& key, const std::string& text);
    int16_t indexOfItem(const QTreeWidgetItem* item) const;

    std::vector<Node> nodes_;
    std::unordered_map<std::string, int16_t> keys_;
    QColor foreColor_{0, 0, 0};
};

}  // namespace ui

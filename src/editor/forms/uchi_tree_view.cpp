// The hierarchy view of the breakdown window: 階層表示 shows the tree beside
// the grid (built anew each time) or hides it, 再表示 redraws the rows and
// rebuilds a shown tree. The tree itself comes from uchi_tree.h.
#include <QHBoxLayout>

#include "editor/forms/uchi.h"
#include "editor/uchi_tree.h"
#include "job/state.h"
#include "job/tsumiage_names.h"
#include "platform/ui/colors.h"
#include "platform/ui/dialogs.h"
#include "platform/vb/skip.h"

namespace editor {

namespace {
// While the tree is shown the grid takes 0.6 of the width, the tree the rest.
constexpr int kGridShare = 6;
constexpr int kTreeShare = 4;
}  // namespace

void uchi::buildTreeView(QHBoxLayout& buttons, QHBoxLayout& middle) {
    SSTree.setParent(this);
    middle.insertWidget(middle.indexOf(&ss) + 1, &SSTree, kTreeShare);
    middle.setStretchFactor(&ss, kGridShare);
    SSTree.setVisible(false);
    for (auto [b, c] : {std::pair{&ComTREE, "階層表示"}, std::pair{&saidisp, "再表示"}}) {
        b->setParent(this);
        b->setCaption(c);
        buttons.addWidget(b);
    }
    ComTREE.onClick = [this] { ComTREE_Click(); };
    saidisp.onClick = [this] { saidisp_Click(); };
}

// At load: the names of the piled-up items for the tree, the tree hidden, the
// search panel's choices back to their start.
void uchi::loadTreeAndSearch() {
    job::LoadTsumiageNames();
    SSTree.setVisible(false);
    loadSearchPanel();
}

bool uchi::treeShown() const { return !SSTree.isHidden(); }

void uchi::ComTREE_Click() {
    if (treeShown()) {
        SSTree.setVisible(false);
        return;
    }
    SSTree.setVisible(true);
    buildTree();
}

void uchi::saidisp_Click() {
    ShowAllUchiRows();
    if (treeShown()) {
        SSTree.setVisible(false);
        ComTREE_Click();
    } else {
        ss.setFocus();
    }
}

void uchi::buildTree() {
    SSTree.setRedraw(false);
    SSTree.clear();
    {
        ui::WaitCursor wait;
        for (const UchiTreeNode& n : BuildUchiTree(lines_, shownJob())) {
            SSTree.setTreeForeColor(QColor::fromRgb(ui::qbColorRgb(n.palette)));
            // Keys are unique and parents come first; a node the tree refuses is left out.
            vb::trySkip([&] { SSTree.add(n.parentKey, n.key, n.text); });
        }
    }
    SSTree.setRedraw(true);
    ss.setFocus();
}

}  // namespace editor

/*
 * Builds and runs the one-column name grid that the orderer and route windows share; the kind
 * given to the constructor decides the captions, the place on the screen and the list that is read
 * and written. Loading fills the rows and keeps a copy of the names as the grid gives them back.
 * Unloading collects the rows again and compares them with that copy to decide whether to save.
 */
#include "job/forms/master_forms.h"

#include <QVBoxLayout>

#include "platform/ui/screen.h"
#include "shellui/window_help.h"

namespace job {

namespace {
constexpr int kRows = HachuRosenRecord::kEmptyRecords;
}

MasterListForm::MasterListForm(const char* name, MasterKind kind)
    : ui::Form(name), ss(this), menuBar(this), cancel(menuBar.addItem("閉じる(&Q)")),
      HELP(menuBar.addItem("ヘルプ(&H)")), kind_(kind) {
    setCaption(kind == MasterKind::Orderer ? "発注者マスター" : "路線マスター");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(&menuBar);
    layout->addWidget(&ss);
    cancel.onClick = [this] { Unload(); };
    setCloseAction([this] { Unload(); });
    HELP.onClick = [] { shell::ShowHelpContents(); };

    ss.setMaxCols(1);
    ss.setMaxRows(kRows);
    ss.setColWidth(0, 3);
    ss.setColWidth(1, 42);
    ss.setText(0, 0, "No");
    ss.setText(1, 0, kind == MasterKind::Orderer ? "発注者" : "路線名");
    ss.setCol(1);
    for (int r = 1; r <= kRows; ++r) {
        ss.setRow(r);
        ss.setCellType(ui::CellType::Edit);
        ss.setTypeMaxEditLen(HachuRosenRecord::kNameWidth);
    }
    resize(420, 480);
}

void MasterListForm::Form_Load() {
    if (kind_ == MasterKind::Orderer)
        placeBy([this] { Move(ui::screenWidthTwips() - Width(), 0); });
    else
        placeBottomRight();
    const std::vector<std::string> names = LoadMasterNames(kind_);
    loaded_.assign(kRows, std::string());
    for (int r = 1; r <= kRows && r <= static_cast<int>(names.size()); ++r) {
        ss.setText(1, r, names[r - 1]);
        // The copy is taken from the grid and not from the file, so a name the grid gives back
        // differently from its stored form does not count as a change at unload.
        loaded_[r - 1] = ss.getText(1, r);
    }
    Show();
    ss.setActiveCell(1, 1);
}

void MasterListForm::Form_Unload(int16_t&) {
    std::vector<std::string> names;
    names.reserve(kRows);
    for (int r = 1; r <= kRows; ++r) names.push_back(ss.getText(1, r));
    // The file is written when a name was changed; a list only looked at
    // leaves it as it is.
    if (names != loaded_) SaveMasterNames(kind_, names);
}

}  // namespace job

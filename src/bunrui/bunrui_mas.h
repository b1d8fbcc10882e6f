#pragma once
// bunrui_mas "部  材  分  類  マ ス タ ー": the classification master. Three
// grids (large, middle, small classes) with a name and a colour per class;
// a name typed into the entry box of a level and committed with Enter is
// written at once (Enter moves on to the next row, so names can be typed row
// after row), a colour chosen in a row is written at once, 削除 deletes the
// class of the active level after its checks, インデックス修復 rebuilds the two
// class indexes, 分類表印刷 prints the class table. Opened from TANKA_MAS;
// 閉じる shows TANKA_MAS again.
#include <array>
#include <cstdint>
#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/im_text.h"
#include "platform/ui/menus.h"
#include "store/class_master.h"

namespace bunrui {

// The colour list of the grids: entry i is the list text of ColorIndex i.
extern const std::array<const char*, 16> kClassColourNames;

class bunrui_mas : public ui::Form {
public:
    bunrui_mas();

    ui::Grid ss1, ss2, ss3;
    ui::Label Label1, Label2, Label3;
    ui::ImText imText1, imText2, imText3;
    ui::MenuBar menuBar;
    ui::MenuItem &F8END, &prmenu, &pmenu, &preview, &FONT, &cut, &INDEX, &COPY, &HELP;

    int16_t ActiveLevel = 0;
    int16_t FocusedBoxNo = 0;  // the name box (level 1..3) with the focus, 0 none
    std::array<std::string, 4> CopyNames;
    store::ClassMap MiddleClassRecords{}, SmallClassRecords{};

    // The current class numbers: the current rows of the grids.
    int large() const { return ss1.row(); }
    int middle() const { return ss2.row(); }
    int small() const { return ss3.row(); }

    void DeleteClass();
    void RebuildIndexes();

protected:
    void Form_Load() override;
    void Form_Unload(int16_t& cancel) override;

private:
    void setupGrids();
    void wireGrids();
    void wireBoxes();
    void wireMenus();
    void FillLargeGrid();
    void FillMiddleGrid();
    void FillSmallGrid();
    void fillRow(ui::Grid& g, int n, bool exists, const std::string& name, int16_t colour);
    template <class R>
    void fillLevel(ui::Grid& g, const store::ClassMap& map, R (*get)(int32_t));
    void ShowLevel(int level);
    void ShowCurrentClasses();
    void setCurrentRow(ui::Grid& g, int row);
    bool holdsClass(const ui::Grid& g, int row) const;
    void commit(int level);
    void move(int level, bool up);
    void recolour(int level, int row);
    void printTable(bool direct);
    ui::Grid& grid(int level);
    ui::ImText& box(int level);
    ui::Label& label(int level);
};

}  // namespace bunrui

#pragma once
// uchi "内　訳　表": the breakdown window of one job. It loads the job's lines
// into the grid ss (one row per line, the empty entry row below), shows the
// totals under it, commits what is typed through the hidden buttons ENTER(i)
// and returns to the job form with 閉じる.
#include <array>
#include <cstdint>

#include "editor/uchi_lines.h"
#include "editor/uchi_totals.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/menus.h"

namespace editor {

class uchi : public ui::Form {
public:
    uchi();

    ui::Grid ss;
    ui::Label LabelCODE, LabelKNM1, LabelKNM2, LabHENKO, Labelkz;
    std::array<ui::Label, 4> Labelkei;   // 1 direct cost, 0 initial, 2 disposal, 3 pipe material
    std::array<ui::Label, 2> LabelNIJI, LabelJIKO;
    ui::Label Label1TAISHOU, LabelNISU;
    // Hidden commit buttons: 0 code, 1 alternative code, 2 quantity, 3 heading name.
    std::array<ui::CommandButton, 4> ENTER;
    ui::CommandButton Comdel, Comins;  // 行削除, 行挿入
    ui::MenuBar menuBar;
    ui::MenuItem& cancel;  // 閉じる(&Q)
    ui::MenuItem& SSEND;   // 終了(&X)

    const UchiLines& lines() const { return lines_; }
    // The column where a code is typed: 3 when codes are keyed by code 2, else 2.
    static int entryColumn();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void setupGrid();
    void showRow(int32_t row);
    void showAllRows();
    void showTotals(const UchiTotalLabels& t);
    void moveTo(int col, int row);
    void enterClick(int index);
    void enterCell();
    void closeToJob();
    void deleteRows();
    void insertRow();
    void redrawAll(int row);

    UchiLines lines_;
    bool firstShow_ = false;
};

// Registers the windows of the breakdown editor.
void registerForms();

}  // namespace editor

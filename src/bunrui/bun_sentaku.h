#pragma once
// BUN_SENTAKU "分  類  選  択  ": the classification picker. Three grids side
// by side (large, middle, small classes), starting on the class its opener
// hands (shell::HandSearch); a pick becomes pickedClass() and goes where the opener's request says (the class box of TANKA_MAS, MEITAN
// or a basic sheet, the search window, the correction form, the range
// classification). The picker is opened for a request and only so. The same
// window recalculates the composed
// basic prices of a class and prints unit-price lists and detail sheets by
// class.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/ui/form.h"
#include "platform/vb/pacer.h"
#include "platform/ui/grid.h"
#include "platform/ui/menus.h"
#include "shell/pick_request.h"
#include "store/class_master.h"
#include "store/recalc_runs.h"

namespace bunrui {

class BUN_SENTAKU : public ui::Form, public shell::PickRequestTaker, public shell::PriceSearchTaker {
public:
    BUN_SENTAKU();

    ui::Grid ss1, ss2, ss3;
    ui::MenuBar menuBar;
    ui::MenuItem &cancel, &ok, &SETNO;
    // 印刷(&P): 単価一覧表, 代価表印刷 with the print options, フォント.
    ui::MenuItem &PRINTMENU, &tankaList, &printall, &PRINT1, &PRINT2, &PRINT3, &noset, &ZENBU;
    ui::MenuItem &meiList, &ALLPRINTMEI, &PRINT1MEI, &PRINT2MEI, &PRINT3MEI, &nosetMEI, &PRINTCODE, &KEISANP,
        &TANKANUKI, &FONT;
    // プレビュー(&D): the same commands as preview.
    ui::MenuItem &PRINTMENUv, &tankaListV, &PRINTALLv, &PRINT1v, &PRINT2v, &PRINT3v, &NOSETv;
    ui::MenuItem &meiListV, &ALLPRINTMEIv, &PRINT1MEIv, &PRINT2MEIv, &PRINT3MEIv, &nosetMEIv;
    // 再計算(&K).
    ui::MenuItem &SAIKEISAN, &CALCALL, &CALC1, &CALC2, &CALC3, &CALC0;
    ui::MenuItem& HELP;

    int16_t CurLargeClass = 0, CurMiddleClass = 0, CurSmallClass = 0;
    store::ClassMap MiddleClassRecords{}, SmallClassRecords{};

    // 選択確認: the pick from the active rows, handed on as the request says.
    void PickClassification();
    // Chr(large) Chr(middle) Chr(small) of the class picked last (or taken
    // by a print or recalculation command), else of the class the picker
    // started on; empty when it started on none.
    const std::string& pickedClass() const { return searched().classKey; }

    // The unit prices of the last collection (TakeSmallSelection, 未設定).
    const store::ClassPrices& classPrices() const { return prices_; }

    // The classes of a print or recalculation command, as the selection rules
    // take them from the grids: false when a row shows no class, or, for the
    // small class, nothing was collected.
    bool TakeMiddleSelection();
    bool TakeSmallSelection();

protected:
    void Form_Load() override;
    void Form_QueryUnload(int16_t& cancel, int mode) override;
    void Form_Resize() override;

private:
    // A package window asked: every pick leads to the price search.
    bool forPackage() const { return request().forPackage(); }
    // The search list opened anew, for the request this picker was opened for.
    void reopenWithPick(const char* command, const char* name);
    // The correction form opened anew on the class picked.
    void buildGrids();
    void wireGrids();
    void wireMenus();
    void SetupPickerLayout();
    void FillLargeGrid();
    void FillMiddleGrid();
    void FillSmallGrid();
    void RefreshLargeRow();
    void PositionGridsOnPick();
    void selectLarge(int n, bool pick);
    void selectMiddle(int n, bool pick);
    void clickSmall(int n);
    void paintRow(ui::Grid& g, int row, bool selected);
    void makeActive(ui::Grid& g, int row);
    int numberCell(ui::Grid& g);
    void handOn();
    void unclassified();
    void OpenMaintenanceCostSheet();
    // Where a picked class goes: the request's taker.
    shell::ClassTaker classTo() const;
    bool picksOnClick() const;

    // Recalculation by class (CALCALL, CALC0..3).
    void recalc(int level);
    // The one class a recalculation command runs on (CALC1..3, once its
    // selection is taken); none for all classes, the unclassified prices, or
    // a row that shows no class.
    std::optional<store::ClassCode> recalcClassOf(int level);
    void RecalcClassPrices(const store::ClassPrices& prices, store::RecalcRun& run);

    // Lists (kind 1) and detail sheets (kind 2) by class; level 0 all,
    // 1 large, 2 middle, 3 small, 4 unclassified.
    void printByClass(int kind, int level, bool direct);

    std::string recalcTitle_;
    vb::Pacer recalcPacer_;  // the stop dialog's caption a few times a second
    double rowHeight_ = 0;  // of a shown row of ss1
    store::ClassPrices prices_;
};

// The question a recalculation by class asks: the class it will run on (its
// numbers and names), then "実行していいですか？"; the question alone when it
// runs on no single class.
std::string RecalcQuestion(const std::optional<store::ClassCode>& code);

// Registers BUN_SENTAKU and the classification master windows.
void registerForms();

}  // namespace bunrui

#pragma once
// DBpack "施工パッケージ　積算単価計算": a job price made from a construction
// package. The user picks a category, a work type and its conditions; the
// window loads the package's composition, prices its items with the job's
// area prices and shows the rounded package price. 決定 hands price, texts and
// the whole calculation to MEITANB (its boxes and PackRecordBuf), 登録 closes
// the window and stores through MEITANB's own 登録. Opened for a price that
// carries a stored calculation, the window shows that calculation again. The
// window is opened for the request of the price dialog it works for, and
// opens the dialog again for it when the dialog was closed meanwhile.
//
// The calculation itself is plain code (pricedb/pack_calc.h, pack_walk.h);
// the window keeps its state in `calc` and writes it into the grids.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/im_number.h"
#include "platform/ui/im_text.h"
#include "platform/ui/menus.h"
#include "pricedb/pack_calc.h"
#include "pricedb/pack_walk.h"
#include "shell/code_receiver.h"
#include "shell/pick_request.h"

namespace master { class MEITANB; }

namespace pricedb {

// The opener hands the request of the price dialog the window works for and
// the code of the price the package makes (shell::HandQueriedCode) before
// the window opens; both are kept until the window closes.
class DBpack : public ui::Form,
               public shell::PriceCodeReceiver,
               public shell::PickRequestTaker,
               public shell::CodeQueryTaker {
public:
    DBpack();
    ~DBpack() override;

    // A code picked in the unit-price search windows: written into column 11
    // of the active row and entered as if typed.
    int32_t ownSheetCode() const override { return 0; }
    void takePriceCode(const std::string& code) override;
    // The code of the price the package makes, as the opener handed it.
    int32_t madeCode() const { return queriedCode(); }

    ui::MenuBar menuBar;
    ui::MenuItem &fmcancel, &FILEB, &BUNKENsaku, &moji, &DATAPRINT, &DATAPREVIEW, &packDELETE, &HELP;
    ui::MenuItem &spOPEN1, &spOPEN2;  // the package documents

    ui::ComboBox Combo2;                    // categories
    std::array<ui::ComboBox*, 10> Combo1{};  // 0 work types, 1-9 condition levels
    std::array<ui::Label*, 10> Label1{};     // their captions
    ui::Label Label9, Label2, Label5, LaPno, Label11;
    ui::ImText imText1, imText2, imText3, imMEMO;
    std::array<ui::ImText*, 3> imText4{};    // 土木, 農林, 治山
    ui::Frame FrameTANI;
    ui::Label LabelTANI;                     // 単位の選択
    std::array<ui::OptionButton*, 3> OptionTani{};
    ui::Frame FrameRound;                    // 有効桁数５桁目以下
    std::array<ui::OptionButton*, 3> Option1{};  // 切上, 切捨, 切捨(10000円以上切上)
    ui::CommandButton ComOK, ComPUT, ComSP;
    ui::CheckBox Check1, Check2, CheckICT;
    ui::Grid ss, ss2;
    ui::CommandButton ComKen;                // ﾊﾟｯｹｰｼﾞ検索
    ui::Frame FrameKen;                      // パッケージ検索
    ui::ImText imMEISHO;
    ui::CommandButton ComKenstart, ComKENend;
    ui::Grid SSken;                          // the packages found
    ui::Frame FrameMJ;                       // 基本単価検索
    ui::ImText imTextMJ;
    std::array<ui::OptionButton*, 2> OptionMJ{};  // 基本単価, 臨時単価
    ui::CheckBox CheckMJ1, CheckMJ2;              // 単価, 明細
    ui::CommandButton ComKensaku, ComCANm;
    ui::ListBox Listdic2;
    ui::Label LabelMJ;
    ui::ImNumber imHtanka, imPtanka, imNsa, imNritu;

    PackCalcState calc;
    int16_t PackAreaUnit = 0;
    int16_t FormLoading = 0;
    std::vector<std::string> CategoryCodes;  // element k-1 of Combo2
    std::string CurrentCategory;
    // The class the class picker was last opened at; 分類 on a row without
    // an item opens it there again.
    std::string PickerClass;
    std::vector<int16_t> WorkTypeXids;       // element k-1 of Combo1(0)
    WorkTypeInfo workType;

protected:
    void Form_Load() override;
    void Form_QueryUnload(int16_t& cancel, int mode) override;

private:
    bool priceHanded_ = false;  // 決定 filled the price dialog since this window loaded
    void build();
    void layOutGrid();
    void wire();

    master::MEITANB& priceForm();
    int16_t& packWorkTypeId();
    // Shows the standard data number on the 基準ﾃﾞｰﾀNO label and keeps it
    // (clearStdData: none, an empty label): what is stored takes the number,
    // never the caption.
    void showStdData(int32_t number);
    void clearStdData();
    int32_t shownStdData_ = 0;
    bool reportFailure(const std::function<void()>& step);

    void ListPackCategories();
    void ListPackWorkTypes();
    void LoadPackWorkType();
    void categoryChosen();
    void conditionChosen(int index);
    void showWalk(const WalkResult& w, int index);
    void leafReached(int32_t number);
    void RestorePackScreen();

    void ClearCompositionGrid();
    void ClearFormulaGrid();
    void ShowPackKRow(int i);
    void ShowPackRRow(int i);
    void ShowPackZRow(int i);
    void ShowPackSRow();
    void ShowPackRatios();
    void showPricedCells();
    void showEstQuantities();
    void ShowPackFormula();
    void ShowPackPriceBoxes();
    void ShowAreaUnitChoices();
    void recompute();
    void pointAt(int row, int col);
    int16_t roundingChoice() const;

    void gridChanged(int col, int row);
    void gridButton(int col, int row);
    void gridClicked(int col, int row);
    void gridKey(int16_t& key);
    void EnterCode(int row);
    void ClearPackCalculation();
    bool live() const;

    void openClassPicker(const char* command, const std::string& classCode);
    void classMenu();
    void openWordSearch();
    void startWordSearch();
    std::string searchLast_;
    void searchPackages();
    void pickPackage(int row);
    void openPackDocument(const std::string& path, const char* title);
    void showPrintCommands(bool on);
    void printSheet(int16_t direct);

    void decide();
    void registerPrice();
    void addSp();
    void textsToPriceForm();
};

}  // namespace pricedb

#pragma once
// TANKA_MAS "基本単価": the editor of the basic unit-price master. One price
// at a time is loaded by its code (or code 2, code 3, 次, 前, 新規), edited
// and stored with 登録, renumbered through the code box, or deleted. Opened
// from the main menu's 基本単価; 閉じる shows the main menu again.
#include <array>
#include <cstdint>
#include <string>

#include "master/forms/tanka_form_base.h"
#include "shell/code_receiver.h"
#include "store/record_codec.h"

namespace master {

class TANKA_MAS : public TankaFormBase, public shell::PriceCodeReceiver {
public:
    TANKA_MAS();

    std::array<ui::OptionButton*, 3> OptionB1{};  // ｺｰﾄﾞ1..3: CodeKind
    ui::ImText imText6;                            // 地区
    ui::Label Label13;                             // the district's name
    ui::ListBox List2;                             // the 28 districts
    ui::CommandButton ComTUGI, commae;             // 次, 前
    ui::Frame FrameMJ;                             // 基本単価検索
    ui::ImText imTextMJ;
    ui::CheckBox CheckMJ1, CheckMJ2;
    ui::CommandButton ComKensaku, ComEDITmoji, ComCANm;
    ui::ListBox Listdic2;
    ui::Label Label7;

    ui::MenuItem &cancel, &newcode, &ichiran, &MOJIKEN, &BUNRUIKEN, &mastermenu, &chiku, &BUNRUI, &tani, &KINOU,
        &bunbetu, &INDEX, &JOKYO, &dbtanka, &dbBUKKA, &dbsonryo, &dbtankag, &irekae, &SEKOUPACK, &khKOUSHU,
        &khTANKA, &khJOKEN, &KIHON, &editSERCH, &kEIDIC, &DicMente, &SIYOUMEI, &COPY, &HELP;

    // Edit state besides the shared one.
    int32_t LastRecordNo = 0;
    int16_t IsEditing = 0;
    int16_t CounterPending = 0;
    store::DistrictArray<double> FormDistrictPrice{}, FormDistrictSecondary{};

    // A code handed by a search list: written into the code box and
    // committed with ENTER, which shows that price; the focus stays.
    int32_t ownSheetCode() const override { return 0; }
    void takePriceCode(const std::string& code) override;

    // ShowCurrentDistrict: the current district's number and name.
    void ShowCurrentDistrict();
    // The unit list again from tani.MAS (the unit-names window's 閉じる).
    void RefreshUnitList() { fillUnitList(); }

    void takeCalculatedPrice(const CalculatedPrice& made) override;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int16_t& cancel, int mode) override;

    bool editing() const override { return IsEditing == 1; }
    bool memoKeysActive() const override { return IsEditing == 1; }
    void enterClicked() override;
    void highlight(QWidget* box, bool on) override;
    void classAccepted() override { imMEMO.setFocus(); }
    void onNumberCommitted(int n) override;
    // With 実行予算省略単価 ticked the budget box keeps what it holds.
    bool budgetFromCalculation() const override { return CSCHK2.value() != 1; }

private:
    void layoutOwnControls();
    void wireCommands();
    void wireMenus();
    void toIdle();
    void toEditing();
    void enablePackageMenu();
    void focusCodeBox();
    // IsEditing with the Tab stops it allows.
    void setEditing(int16_t on);
    // The price of EditRecordNo into the boxes and the district copies; true when composed.
    bool showStored();
    void storePrice();
    // 代価表: the price stored as 登録 does, then its basic sheet opened.
    void openSheet();
    void cancelEdit();
    void deletePrice();
    void stepTo(int32_t recordNo);
    void proposeNewCode();
    void repairIndexes();
    void codeEntered(int16_t& key);
    void otherCodeEntered(ui::ImText& box, int which, int16_t& key);
    void districtEntered();
    void districtPicked();
    void startSearch();
    void openSearchFrame();
    void openBrowser(const char* command, const char* form);
    void openPackageTable(const char* command, const char* form);
};

}  // namespace master

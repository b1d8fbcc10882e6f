#pragma once
// MEITANB "臨時単価(B)": the dialog of one temporary unit price of the open
// job. The breakdown, a job sheet or the indirect-cost window open it for a
// request (shell/pick_request.h: the window that asks, a sheet by its slot),
// write a code (and often the line's names, unit and kind) into its boxes
// and press ENTER; 登録 stores the price (master/job_price_store.h), hands
// its code to the window that asked (shell/code_receiver.h) and closes. The
// dialog is opened for a request and only so.
//
// The boxes, their keys, the 明細 and 小数２桁 switches and the last-entry
// memory are the basic price forms' (master/tanka_form_base.h). EditCode,
// EditRecordNo and IsNewPrice are the dialog's CurCode, CurRecord and
// NewPriceFlag.
#include <array>
#include <string>

#include "master/forms/tanka_form_base.h"
#include "shell/pick_request.h"
#include "store/pack_record.h"
#include "store/tanka_record_b.h"

namespace master {

class MEITANB : public TankaFormBase, public shell::PickRequestTaker {
public:
    MEITANB();

    ui::MenuItem &cancel, &COPY, &moji, &SIYOUMEI, &SEKOUPACK, &khKOUSHU, &khTANKA, &khJOKEN, &KIHON, &HELP;
    ui::CommandButton Command7;                        // 施工ﾊﾟｯｹｰｼﾞ計算
    ui::CommandButton ComDB, ComBK, Command1, Command2;  // the four price databases
    ui::CheckBox Check3;                               // 処分費等: marked by a reference price, not stored
    ui::Label LabelPACK;                               // "施工パッケージ単価"
    ui::Frame FrameMJ;                                 // 基本単価検索
    ui::ImText imTextMJ;
    std::array<ui::OptionButton*, 2> OptionMJ{};       // 基本単価, 臨時単価
    ui::CheckBox CheckMJ1, CheckMJ2;                   // 単価, 明細
    ui::CommandButton ComKensaku, ComCANm;
    ui::ListBox Listdic2;
    ui::Label Label7;

    // The package calculation of the price (0 = none) and its .RD2 record.
    int16_t PackWorkTypeId = 0;
    store::PackRecord PackRecordBuf;

    // The price as loaded (a new one: its defaults).
    const store::TankaRecordB& heldPrice() const { return held_; }
    // Whether ENTER loaded a price (new or stored) that 登録 can store.
    bool holdsPrice() const { return EditCode > 0 && (IsNewPrice == 1 || EditRecordNo > 0); }

    void takeCalculatedPrice(const CalculatedPrice& made) override;

    // The package window closed: the window that opened this dialog is
    // enabled again and the dialog shown; its 登録 is focused when the
    // package window handed it a price (`priceTaken`, 決定), else the keys go
    // back where the package window was opened from.
    void packWindowClosed(bool priceTaken);

protected:
    void Form_Load() override;
    void Form_QueryUnload(int16_t& cancel, int mode) override;
    void Form_Unload(int16_t& cancel) override;

    void enterClicked() override;
    void classAccepted() override {}
    void showPlainControls(bool plain) override;
    QWidget* boxAfterBudget() override { return &imMEMO; }
    std::string& heldSheetMark() override { return held_.MeisaiMark; }
    void highlight(QWidget* box, bool on) override;

private:
    void buildExtras();
    void wireCommands();
    void showJobPrice(const store::TankaRecordB& p);
    // 登録's checks before a store: code 2, code 3 and the change of code 1.
    bool checksBeforeStore();
    // The store of 登録 and 代価表; false when nothing is loaded.
    bool storePrice();
    void registerClicked();
    void handBack();
    void deletePrice();
    void openSheet();
    void openSearchFrame();
    void startSearch();
    void closeCompanions();
    void openCompanionWindow(const char* command, const char* form);
    // The window a stored code goes to, to disable while the package
    // calculation is open (null: none).
    ui::Form* handBackWindow() const;

    store::TankaRecordB held_;
    std::string searchLast_;  // the search box's own last entry
    bool closing_ = false;    // the dialog is closing its companions
};

}  // namespace master

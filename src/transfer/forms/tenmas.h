#pragma once
// tenmas "マスターデータ転送": the transfer program's one window. The target
// area (drive list, folder list, path box), the start button, the class
// range box, the progress panel and the panel that chooses another area
// whose user data are merged. The work is done by src/transfer; every
// message goes through the ui seam and every file error through
// shell::FileErrorBox. The program ends after a transfer, after the menu's
// キャンセル and after the refusals that end it.
#include <memory>
#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/drive_folder.h"
#include "platform/ui/form.h"
#include "platform/ui/gauge_panel.h"
#include "platform/ui/im_text.h"
#include "platform/ui/menus.h"
#include "transfer/transfer_run.h"

namespace transfer {

class tenmas : public ui::Form {
public:
    tenmas();
    ~tenmas() override;

    ui::Label Label3;  // 転送先の領域
    ui::ImText imText1;
    ui::FolderList Dir1;
    ui::Label Label1;  // 転送先のﾄﾞﾗｲﾌﾞ
    ui::DriveList Drive1;
    ui::Label Label2;            // (転送元:…)
    ui::CommandButton Command1;  // 転送開始
    ui::CheckBox Check1;         // 大分類29-32限定
    ui::Frame Frame1;
    ui::GaugePanel SSPanel1;
    ui::Label Label4;  // step text
    ui::Label Label5;  // しばらくお待ちください
    ui::Frame Frame2;  // 合成するﾕｰｻﾞｰﾃﾞｰﾀのある領域
    ui::ImText imText2;
    ui::FolderList Dir2;
    ui::DriveList Drive2;
    ui::CommandButton Command3;  // 参照
    ui::CommandButton Command2;  // Ok
    ui::CommandButton Command4;  // 中止
    ui::MenuBar menuBar;
    ui::MenuItem& cancel;

    const TransferState& state() const { return state_; }

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void cancel_Click();
    void imText1_KeyPress(int16_t key);
    void imText2_KeyPress(int16_t key);

protected:
    void Form_Load() override;

private:
    class PanelProgress;
    void showTarget();
    void runExtractAndMerge();
    void afterCheck(CheckResult result);
    void sayStopped();

    TransferState state_;
    std::unique_ptr<PanelProgress> progress_;
};

}  // namespace transfer

#pragma once
// BUNSETEI "分 類 設 定 処 理 ": files every basic price of the code range
// of tanka_d's request under the class picked in the picker, both handed on
// by the picker before it loads this window (mode 4). 実行
// runs the range classification with a gauge and 中止; a finished run closes
// this window and the picker and shows the class in tanka_d's class column;
// 戻る goes back to the picker.
#include <cstdint>
#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/gauge_panel.h"
#include "platform/ui/menus.h"
#include "shell/pick_request.h"

namespace lists {

class BUNSETEI : public ui::Form, public shell::PickRequestTaker, public shell::PriceSearchTaker {
public:
    BUNSETEI();

    ui::Label Label1;  // the range
    ui::Label Label2;  // the picked class
    ui::GaugePanel SSPanel1;
    ui::CommandButton Command2;  // 実行
    ui::CommandButton Command1;  // 中止

    ui::MenuBar menuBar;
    ui::MenuItem& cancel;
    ui::MenuItem& HELP;

    // 1 after 中止 (or the window's unloading) during a run.
    int16_t RangeStopRequested = 0;

    void SetClassForCodeRange();

protected:
    void Form_Load() override;
    void Form_Unload(int16_t& cancel) override;

private:
    bool running_ = false;
    // The codes to file: the range of the request.
    int32_t rangeFrom() const { return request().rangeFrom; }
    int32_t rangeTo() const { return request().rangeTo; }
};

}  // namespace lists

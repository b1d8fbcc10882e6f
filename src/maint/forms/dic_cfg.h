#pragma once
// DicCfg "文字データベースメンテナンス": looks up the words and readings of
// the text database and edits them in a grid bound to the search result (a
// changed cell changes its record, text typed into the empty last row is a
// new record, deleted rows delete their records), and switches the two
// settings of the text database. Opened without waiting from the editors'
// menus, for the request of the editor that opened it (the breakdown's
// starts on the subtotal names); it works on its own connection to the
// database the editors use.
#include <array>
#include <memory>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db_grid/grid_rows.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/im_text.h"
#include "platform/ui/menus.h"
#include "shell/pick_request.h"

namespace maint {

class DicCfg : public ui::Form, public shell::PickRequestTaker {
public:
    DicCfg();
    ~DicCfg() override;

    ui::ImText imText1;
    ui::Label Label1;
    ui::Frame Frame1, Frame2;
    std::array<ui::OptionButton, 2> Option1;  // 小計 (工種), 種別
    std::array<ui::OptionButton, 2> Option2;  // 文字, 読み
    ui::CheckBox Check1, Check2;
    ui::CommandButton Command4, Command3, Command1;  // 追加, 削除, 入力モード切替
    ui::Grid ss;
    ui::MenuBar menuBar;
    ui::MenuItem& FormCancel;
    ui::MenuItem& HELP;

    // The search after a key was released in the search box.
    void search(int keyCode);
    void Command3_Click();
    void Command4_Click();
    int selectedFrom() const { return selFrom_; }
    int selectedTo() const { return selTo_; }

protected:
    void Form_Load() override;
    void Form_QueryUnload(int16_t& cancel, int mode) override;

private:
    void hideResult();
    void closeResult();

    db::Connection connection_;
    db::Recordset words_;
    std::unique_ptr<db::RecordsetRows> rows_;
    int selFrom_ = 0, selTo_ = 0;
    bool settingsLoading_ = false;
};

}  // namespace maint

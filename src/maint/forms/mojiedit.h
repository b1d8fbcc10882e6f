#pragma once
// mojiedit "検索文字編集": the remembered search words (moji.mas) in a
// one-column grid, newest at the top. Words are changed, typed into empty rows
// and deleted in the grid only; closing the window, in any way, writes the
// file anew from the grid (shell::SaveSearchWords).
#include <cstdint>
#include <vector>
#include <string>

#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/menus.h"

namespace maint {

class mojiedit : public ui::Form {
public:
    mojiedit();

    ui::Grid ss;
    ui::MenuBar menuBar;
    ui::MenuItem& SAKUJO;
    ui::MenuItem& cancel;

    void SAKUJO_Click();
    // The grid's words, top row first.
    std::vector<std::string> rows() const;

protected:
    void Form_Load() override;
    void Form_QueryUnload(int16_t& cancel, int mode) override;

private:
    void paintRow(int row, bool current);

    int32_t loadedRecords_ = 0;
};

}  // namespace maint

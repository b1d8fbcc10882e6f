#pragma once
// KOUMOKUZ "諸雑費等項目名": the names of the rate lines of the detail
// sheets. Boxes 0..40 show the user's own names (KOUMOKUZ.MAS of the data
// area: the rounding amount and the codes -2..-41) and can be renamed; boxes
// 41..49 show the fixed names of the codes -194..-197 and -199..-203, which
// are never stored. ＯＫ stores boxes 0..40 into the file and the shared
// names at once; 閉じる keeps the old names.
#include <array>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/im_text.h"
#include "platform/ui/menus.h"

namespace editor {

class KOUMOKUZ : public ui::Form {
public:
    static constexpr int kBoxes = 50;

    KOUMOKUZ();

    std::array<ui::ImText, kBoxes> imText1;
    std::array<ui::Label, kBoxes> Label1;  // the code each box names
    std::array<ui::Label, 4> Label2;       // group headings
    ui::CommandButton Command1;            // ＯＫ(&O)
    ui::MenuBar menuBar;
    ui::MenuItem& cancel;  // 閉じる(&Q)
    ui::MenuItem& HELP;    // ヘルプ(&H)

    // The CostItemNames item shown in box i (0..49).
    static int itemOfBox(int box);

protected:
    void Form_Load() override;

private:
    void store();
};

}  // namespace editor

#pragma once
// JISHA "自 社 の 登 録": the own-company blocks of K-NAME.mas (nine of them,
// shared by every data area): seven lines each with its print font. The
// company shown is written when another number is chosen and by 戻る.
#include <array>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/im_text.h"
#include "platform/ui/menus.h"
#include "platform/ui/spin.h"

namespace job {

class JISHA : public ui::Form {
public:
    JISHA();

    std::array<ui::ImText, 7> imText1;
    std::array<ui::CommandButton, 5> ComFONT;
    std::array<ui::Label, 5> Labfname, LabSIZE, LabfSTYL;
    ui::ImText imNO;
    ui::Spin CSSpin1;
    ui::MenuBar menuBar;
    ui::MenuItem& cancel;
    ui::MenuItem& viewmenu;
    ui::MenuItem& PRINTMENU;
    ui::MenuItem& printerset;
    ui::MenuItem& FONT;
    ui::MenuItem& HELP;

protected:
    void Form_Load() override;
    void Form_QueryUnload(int16_t& cancel, int mode) override;

private:
    void showCompanyRecord();
    void showLineFont(int i);
    void numberChanged();
    void chooseFont(int i);
    void back();
    void preview(bool direct);
};

}  // namespace job

#pragma once
// hosei_mas "補正率・一般管理費等": the correction factors, the site-environment
// and general administrative rate parameters, the advance-payment factors and
// the guarantee add-ons of the tables in memory, in the blocks of the form
// with their titles, column headings and formula lines. Limits are shown in
// 万円 (the low limits of the general administrative rate) or 億円 and stored
// in yen. Every box is held to what its value may be (hosei_tables.h); a
// typed value outside is refused with a beep and the range message, and
// 閉じる stores nothing while a box holds one (typed, or read so from a
// damaged file). 閉じる stores every box into
// the tables, which are in force at once, and writes 31ritu1.MAS whole; a
// failed write is reported through the file-error box and leaves the
// previous file.
#include <array>
#include <memory>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/im_number.h"
#include "platform/ui/im_text.h"
#include "platform/ui/menus.h"

namespace job {

class hosei_mas : public ui::Form {
public:
    hosei_mas();

    template <std::size_t N>
    using Numbers = std::array<std::unique_ptr<ui::ImNumber>, N>;
    Numbers<4> imHOSEIk, imHOSEIg, imHOSEIi, imHOSEIi2, imipan, imipanritu;
    Numbers<6> imHOSEIk2, imHOSEIg2, imNumber1;
    Numbers<3> imIMAGE;
    Numbers<2> imHOSHO;
    std::array<std::unique_ptr<ui::ImText>, 10> imText1;
    // The formula lines that repeat the limits: only 22, 27, 49, 28, 55 and
    // 57 (the echoes of imNumber1 0..5) exist.
    std::array<std::unique_ptr<ui::Label>, 58> Label1;
    ui::MenuBar menuBar;
    ui::MenuItem& cancel;

    void Fill();
    // Takes every box into the tables and writes the file. False, with
    // nothing stored, when a box holds a value it cannot take.
    bool Store();

protected:
    void Form_Load() override;

private:
    void buildBlocks();
    std::vector<ui::ImNumber*> numberBoxes() const;
};

}  // namespace job

/*
 * Lets the user edit the indirect-cost parameters held in state().Hosei. The constructor creates
 * and lays out the boxes, Form_Load shows the form and copies the parameters in, and the close
 * item copies the boxes back, saves the file and returns to the KANSETU window if that is loaded.
 * Fill and Store mirror each other: a box index must stand for the same field in both, or closing
 * the form would move a value into another field.
 */
#include "job/hosei_mas.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "job/hosei_tables.h"
#include "job/kansetu.h"
#include "job/state.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/error.h"
#include "platform/vb/math.h"
#include "shell/file_error.h"
#include "shell/form_names.h"

namespace job {

namespace {

// An empty box counts as 0, so clearing a factor, rate or limit stores 0.
double num(const ui::ImNumber& b) { return b.value().value_or(0); }
float single(const ui::ImNumber& b) { return static_cast<float>(num(b)); }
// Val gives 0 for text without a leading number, so a cleared coefficient is stored as 0.
float textNumber(const ui::ImText& t) { return static_cast<float>(vb::Val(t.text())); }
std::string shownText(double v) { return vb::NumText(v); }

}  // namespace

hosei_mas::hosei_mas() : ui::Form(shell::form::hosei_mas), menuBar(this), cancel(menuBar.addItem("閉じる(&Q)")) {
    setCaption("補正率・一般管理費等");
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(&menuBar);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    int row = 0;
    // Adds one grid row, the caption in column 0 and the boxes from column 1 on. The row counter
    // is captured by reference, so the order of the calls is the order on screen.
    const auto line = [&](const char* caption, std::initializer_list<QWidget*> boxes) {
        grid->addWidget(new QLabel(QString::fromUtf8(caption), this), row, 0);
        int c = 1;
        for (QWidget* b : boxes) grid->addWidget(b, row, c++);
        ++row;
    };
    const auto make = [this](auto& arr, int decimals) {
        for (auto& b : arr) {
            b = std::make_unique<ui::ImNumber>(this);
            // The argument only chooses between whole numbers and a format of one to four
            // decimals; the 2 passed below is not a digit count.
            const std::string format = decimals == 0 ? "#########0" : "####0.0###";
            b->setDisplayFormat(format);
            b->setEditFormat(format);
        }
    };
    // The boxes must exist before the line calls below, which hand their raw pointers to the grid.
    // A braced list takes a single pointer type, so arrays of another type need a loop of their
    // own.
    for (auto* arr : {&imHOSEIk, &imHOSEIg, &imHOSEIi, &imHOSEIi2, &imipan, &imipanritu}) make(*arr, 2);
    for (auto* arr : {&imHOSEIk2, &imHOSEIg2}) make(*arr, 2);
    make(imNumber1, 0);
    make(imIMAGE, 2);
    make(imHOSHO, 2);
    for (auto& t : imText1) t = std::make_unique<ui::ImText>(this);
    const char* kubun1[] = {"市街地　一般交通の影響なし", "山間僻地及び離島", "一般交通影響有り①", "一般交通影響有り②"};
    for (int i = 0; i < 4; ++i) line(kubun1[i], {imHOSEIk[i].get(), imHOSEIg[i].get(), imHOSEIi[i].get()});
    // Boxes 4 and 5 leave the pattern of the first four: Fill and Store tie 4 to class 6 and 5 to
    // the special pair.
    line("大都市 (X)", {imHOSEIk2[4].get(), imHOSEIg2[4].get()});
    line("市街地 (X)", {imHOSEIk2[5].get(), imHOSEIg2[5].get()});
    const char* kubun2[] = {"市街地", "山間僻地及び離島", "地方部 (一般交通等の影響を受ける)", "地方部 (影響を受けない)"};
    for (int i = 0; i < 4; ++i) line(kubun2[i], {imHOSEIk2[i].get(), imHOSEIg2[i].get(), imHOSEIi2[i].get()});
    line("現場環境改善費 限界額 (億円)", {imNumber1[2].get()});
    line("地方部", {imIMAGE[0].get(), imText1[2].get(), imText1[3].get()});
    line("市街地", {imIMAGE[2].get(), imText1[7].get(), imText1[6].get()});
    line("ｲﾒｰｼﾞｱｯﾌﾟ(水道)", {imNumber1[3].get(), imIMAGE[1].get(), imText1[4].get(), imText1[5].get()});
    line("一般管理費等率 (万円以下 / 億円を超える)", {imNumber1[0].get(), imNumber1[1].get(), imipan[0].get(),
                                                   imipan[1].get(), imText1[0].get(), imText1[1].get()});
    // The indexes run backwards here (5 before 4, 3 before 2, 9 before 8), but the order on screen
    // matches the row above: low limit, high limit, low rate, high rate, A, B.
    line("水道工事", {imNumber1[5].get(), imNumber1[4].get(), imipan[3].get(), imipan[2].get(), imText1[9].get(),
                      imText1[8].get()});
    line("前払支出割合区分 補正係数",
         {imipanritu[0].get(), imipanritu[1].get(), imipanritu[2].get(), imipanritu[3].get()});
    line("契約保証 (金銭的 / 役務的)", {imHOSHO[0].get(), imHOSHO[1].get()});
    cancel.onClick = [this] {
        // Store reads the boxes, so it runs before Unload, and the new parameters are in place
        // before KANSETU is shown again.
        Store();
        Unload();
        if (auto* k = dynamic_cast<KANSETU*>(ui::forms().find(shell::form::KANSETU)); k && k->isLoaded()) {
            k->Show();
            k->Comkeka.setValue(true);
        }
    };
}

void hosei_mas::Fill() {
    const HoseiParameters& p = state().Hosei;
    for (std::size_t i = 0; i < 4; ++i) {
        // Box i holds class i + 1, because entry 0 of each row is class 0, which has no box.
        imHOSEIk[i]->setValue(p.HoseiKyotuFactors[0][i + 1]);
        imHOSEIg[i]->setValue(p.HoseiGenbaFactors[0][i + 1]);
        imHOSEIi[i]->setValue(p.KankyoHoseiFactors[i + 1]);
        imHOSEIk2[i]->setValue(p.HoseiKyotuFactors[1][i + 1]);
        imHOSEIg2[i]->setValue(p.HoseiGenbaFactors[1][i + 1]);
        imHOSEIi2[i]->setValue(p.SuidoKankyoHoseiFactors[i + 1]);
        // These boxes start at option 2; option 1 has no box, and Store sets it to 1.
        imipanritu[i]->setValue(p.MaeHoseiFactors[i + 2]);
    }
    imHOSEIk2[4]->setValue(p.HoseiKyotuFactors[1][6]);
    imHOSEIg2[4]->setValue(p.HoseiGenbaFactors[1][6]);
    imHOSEIk2[5]->setValue(p.HoseiSpecialFactors[0]);
    imHOSEIg2[5]->setValue(p.HoseiSpecialFactors[1]);
    const IppanKanriRates& c1 = p.IppanKanriRateTable[1];
    const IppanKanriRates& c2 = p.IppanKanriRateTable[2];
    // Limits are kept in yen: the defaults 5,000,000 and 3,000,000,000 are shown as 500 (万円) and
    // 30 (億円).
    imNumber1[0]->setValue(ShownLimit(c1.LowLimit, kManYen));
    imNumber1[1]->setValue(ShownLimit(c1.HighLimit, kOkuYen));
    imNumber1[5]->setValue(ShownLimit(c2.LowLimit, kManYen));
    imNumber1[4]->setValue(ShownLimit(c2.HighLimit, kOkuYen));
    imNumber1[2]->setValue(ShownLimit(p.KankyoLimit, kOkuYen));
    imNumber1[3]->setValue(ShownLimit(p.SuidoLimit, kOkuYen));
    imipan[0]->setValue(c1.LowRate);
    imipan[1]->setValue(c1.HighRate);
    imipan[3]->setValue(c2.LowRate);
    imipan[2]->setValue(c2.HighRate);
    imText1[0]->setText(shownText(c1.A));
    imText1[1]->setText(shownText(c1.B));
    imText1[9]->setText(shownText(c2.A));
    imText1[8]->setText(shownText(c2.B));
    imIMAGE[0]->setValue(p.KankyoRateTable[0].OutRate);
    imText1[2]->setText(shownText(p.KankyoRateTable[0].A));
    imText1[3]->setText(shownText(p.KankyoRateTable[0].b));
    imIMAGE[2]->setValue(p.KankyoRateTable[1].OutRate);
    imText1[7]->setText(shownText(p.KankyoRateTable[1].A));
    imText1[6]->setText(shownText(p.KankyoRateTable[1].b));
    imIMAGE[1]->setValue(p.SuidoHighRate);
    imText1[4]->setText(shownText(p.SuidoA));
    imText1[5]->setText(shownText(p.SuidoB));
    imHOSHO[0]->setValue(p.HoshoAddRates[1]);
    imHOSHO[1]->setValue(p.HoshoAddRates[2]);
}

void hosei_mas::Store() {
    // This is a reference to the shared parameters, so each assignment is in force at once, even
    // before the save. Entries without a box, such as classes 5 and 6 of the first variant, keep
    // their loaded values and go into the file with the rest.
    HoseiParameters& p = state().Hosei;
    for (std::size_t i = 0; i < 4; ++i) {
        p.HoseiKyotuFactors[0][i + 1] = single(*imHOSEIk[i]);
        p.HoseiGenbaFactors[0][i + 1] = single(*imHOSEIg[i]);
        p.KankyoHoseiFactors[i + 1] = single(*imHOSEIi[i]);
        p.HoseiKyotuFactors[1][i + 1] = single(*imHOSEIk2[i]);
        p.HoseiGenbaFactors[1][i + 1] = single(*imHOSEIg2[i]);
        p.SuidoKankyoHoseiFactors[i + 1] = single(*imHOSEIi2[i]);
        p.MaeHoseiFactors[i + 2] = single(*imipanritu[i]);
    }
    p.MaeHoseiFactors[1] = 1.0f;
    p.HoseiKyotuFactors[1][6] = single(*imHOSEIk2[4]);
    p.HoseiGenbaFactors[1][6] = single(*imHOSEIg2[4]);
    p.HoseiSpecialFactors[0] = single(*imHOSEIk2[5]);
    p.HoseiSpecialFactors[1] = single(*imHOSEIg2[5]);
    IppanKanriRates& c1 = p.IppanKanriRateTable[1];
    IppanKanriRates& c2 = p.IppanKanriRateTable[2];
    // Each limit needs the same unit as in Fill: 500 in 万円 becomes 5,000,000 yen again, while 億円
    // here would make it 10,000 times larger.
    c1.LowLimit = LimitFromShown(num(*imNumber1[0]), kManYen);
    c1.HighLimit = LimitFromShown(num(*imNumber1[1]), kOkuYen);
    c2.LowLimit = LimitFromShown(num(*imNumber1[5]), kManYen);
    c2.HighLimit = LimitFromShown(num(*imNumber1[4]), kOkuYen);
    c1.LowRate = single(*imipan[0]);
    c1.HighRate = single(*imipan[1]);
    c2.LowRate = single(*imipan[3]);
    c2.HighRate = single(*imipan[2]);
    c1.A = textNumber(*imText1[0]);
    c1.B = textNumber(*imText1[1]);
    c2.A = textNumber(*imText1[9]);
    c2.B = textNumber(*imText1[8]);
    p.KankyoLimit = LimitFromShown(num(*imNumber1[2]), kOkuYen);
    // The braces fill OutRate, A and b in that order; the next line does the same with text box 7
    // for A and 6 for b.
    p.KankyoRateTable[0] = {single(*imIMAGE[0]), textNumber(*imText1[2]), textNumber(*imText1[3])};
    p.KankyoRateTable[1] = {single(*imIMAGE[2]), textNumber(*imText1[7]), textNumber(*imText1[6])};
    p.SuidoLimit = LimitFromShown(num(*imNumber1[3]), kOkuYen);
    p.SuidoHighRate = single(*imIMAGE[1]);
    p.SuidoA = textNumber(*imText1[4]);
    p.SuidoB = textNumber(*imText1[5]);
    // No box shows this rate or HoshoAddRates[3], so both are set to 0 at each store, whatever the
    // file held.
    p.KankyoZeroRate = 0;
    p.HoshoAddRates[1] = single(*imHOSHO[0]);
    p.HoshoAddRates[2] = single(*imHOSHO[1]);
    p.HoshoAddRates[3] = 0;
    try {
        // The save writes the whole set of values, so it has to follow the last assignment.
        SaveHoseiTables(p);
    } catch (const vb::PlatformError& e) {
        // The file keeps its previous values; the tables in memory are in
        // force for this session.
        // An error the file-error box does not know is shown as its number
        // and text, so no failed save passes unnoticed.
        if (shell::FileErrorBox(e) == shell::kFileErrorFatal)
            ui::msgBox(std::to_string(e.number()) + ":" + e.text(), ui::vbExclamation, "エラー");
    }
}

// Fill runs at each load, so the boxes start from the parameters in force.
void hosei_mas::Form_Load() {
    Move(0, 0);
    Show();
    Fill();
}

}  // namespace job

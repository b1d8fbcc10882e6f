/*
 * Edits the correction factors and general administrative rates held in state().Hosei. The
 * constructor makes the boxes and buildBlocks lays them out; Form_Load shows the window and Fill
 * copies the tables into the boxes. The close command runs Store, which checks all boxes before it
 * changes the tables and then saves them, and a loaded indirect-cost window is shown again. Boxes
 * are known by array index only, so the layout, Fill and Store must agree on what each index
 * means.
 */
#include "job/forms/hosei_mas.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>
#include <limits>
#include <optional>
#include <tuple>

#include "job/forms/kansetu.h"
#include "job/hosei_tables.h"
#include "job/state.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/error.h"
#include "platform/vb/math.h"
#include "shell/file_error.h"
#include "shell/form_names.h"
#include "shell/value_range.h"
#include "shellui/bounded_numbers.h"

namespace job {

namespace {

// Block titles; a refused value is reported under the title of its block.
constexpr const char* kHoseiBlock = "補正率の基本設定";
// The boxes in this inner frame report a refused value under kHoseiBlock, the title of the frame
// around it.
constexpr const char* kAreaBlock = "施工地域・工場場所区分";
constexpr const char* kKankyoBlock = "現場環境改善費";
constexpr const char* kIppanBlock = "一般管理費等率";
constexpr const char* kMaeBlock = "一般管理費等率の補正";
constexpr const char* kHoshoBlock = "契約保証による一般管理費等率の補正";

// The formula label that repeats each limit box (imNumber1 0..5).
constexpr int kLimitEcho[6] = {22, 27, 49, 28, 55, 57};

// An emptied box counts as 0, here and in single() below.
double num(const ui::ImNumber& b) { return b.value().value_or(0); }
vb::Single single(const ui::ImNumber& b) { return b.single().value_or(vb::Single(0)); }
// A coefficient as a Single shows: seven significant digits (-5.48972).
std::string shownText(vb::Single v) { return vb::NumText(v); }

// A coefficient as stored: the number at the start of its text (0 when there
// is none); nothing when it is beyond what a Single holds.
std::optional<float> coefficient(const ui::ImText& t) {
    const double v = t.number();
    // Checked before the cast, because converting a double beyond the range of float is undefined.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(v);  // cut: a coefficient for its Single field
}

QLabel* text(const char* t, QWidget* parent) { return new QLabel(QString::fromUtf8(t), parent); }

// Widgets side by side in one cell of a block.
QWidget* row(QWidget* parent, std::initializer_list<QWidget*> parts) {
    auto* w = new QWidget(parent);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    for (QWidget* p : parts) {
        // Labels may be passed in without a parent, as the row takes them over here. Boxes owned
        // by this window's members move under the row too; deleting one takes it out of its Qt
        // parent, so it is not deleted a second time with the row.
        p->setParent(w);
        l->addWidget(p);
    }
    // The stretch takes up the spare width and keeps the parts together at the left.
    l->addStretch(1);
    return w;
}

ui::Frame* block(const char* title, QWidget* parent) {
    auto* f = new ui::Frame(parent);
    f->setCaption(title);
    return f;
}

}  // namespace

hosei_mas::hosei_mas() : ui::Form(shell::form::hosei_mas), menuBar(this), cancel(menuBar.addItem("閉じる(&Q)")) {
    setCaption("補正率・一般管理費等");
    // Generic in the array type, so the same steps serve box arrays of any length.
    const auto make = [this](auto& arr, const shell::ValueRange& range, const char* title, const char* pattern) {
        for (auto& b : arr) {
            b = std::make_unique<ui::ImNumber>(this);
            b->setDisplayFormat(pattern);
            b->setEditFormat(pattern);
            b->setFixedWidth(84);
            shell::BoundNumberBox(*b, range, title);
        }
    };
    const shell::ValueRange factor{0, kHoseiFactorMax}, rate{0, kHoseiRateMax};
    constexpr const char* kDecimals = "####0.0###";
    for (auto* arr : {&imHOSEIk, &imHOSEIg, &imHOSEIi, &imHOSEIi2}) make(*arr, factor, kHoseiBlock, kDecimals);
    // A braced list of pointers has a single element type, so arrays of another length need a loop
    // of their own.
    for (auto* arr : {&imHOSEIk2, &imHOSEIg2}) make(*arr, factor, kHoseiBlock, kDecimals);
    make(imipanritu, factor, kMaeBlock, kDecimals);
    make(imipan, rate, kIppanBlock, kDecimals);
    make(imIMAGE, rate, kKankyoBlock, kDecimals);
    make(imHOSHO, rate, kHoshoBlock, kDecimals);
    // What counts here is the pattern without decimals; the loop below gives each limit box the
    // range and title of its own unit and a wider size.
    make(imNumber1, factor, kIppanBlock, "#########0");
    // The limits: 万円 for the low limits of the general administrative rate,
    // 億円 for the others.
    const std::tuple<int, double, const char*> limits[] = {{0, kManYen, kIppanBlock},   {1, kOkuYen, kIppanBlock},
                                                           {2, kOkuYen, kKankyoBlock}, {3, kOkuYen, kKankyoBlock},
                                                           {4, kOkuYen, kIppanBlock},  {5, kManYen, kIppanBlock}};
    for (const auto& [i, unit, title] : limits) {
        ui::ImNumber& box = *imNumber1[static_cast<std::size_t>(i)];
        shell::BoundNumberBox(box, {0, ShownLimitMax(unit)}, title);
        box.setFixedWidth(110);
        auto& echo = Label1[static_cast<std::size_t>(kLimitEcho[i])];
        echo = std::make_unique<ui::Label>(this);
        echo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // box is itself a reference, so the capture refers to the control held in imNumber1 and
        // not to anything that ends with the loop.
        box.onChange = [&box, l = echo.get()] { l->setCaption(box.text()); };
    }
    for (auto& t : imText1) {
        t = std::make_unique<ui::ImText>(this);
        t->setFixedWidth(84);
    }
    // Has to come after all boxes and echo labels are made, since it places them by their
    // pointers.
    buildBlocks();
    cancel.onClick = [this] {
        // A refused value ends the command here, with the window still open and the focus on the
        // box concerned.
        if (!Store()) return;
        Unload();
        // Nothing after Unload uses this window's own members; the other window is reached through
        // the form registry. If it is absent or not loaded, the new values just stay in
        // state().Hosei.
        if (auto* k = dynamic_cast<KANSETU*>(ui::forms().find(shell::form::KANSETU)); k && k->isLoaded()) {
            k->Show();
            k->Comkeka.setValue(true);
        }
    };
}

void hosei_mas::buildBlocks() {
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(&menuBar);
    const auto at = [](QGridLayout* g, QWidget* w, int r, int c, int rows = 1, int cols = 1) {
        g->addWidget(w, r, c, rows, cols);
    };

    // 補正率の基本設定: work-type class 1 on the left, then the class-2 area
    // classes of 施工地域・工場場所区分 on the right.
    auto* hosei = block(kHoseiBlock, this);
    auto* hoseiRow = new QHBoxLayout(hosei);
    auto* left = new QGridLayout;
    hoseiRow->addLayout(left);
    const char* heads1[] = {"共通仮設費", "現場管理費", "ｲﾒｰｼﾞｱｯﾌﾟ"};
    for (int c = 0; c < 3; ++c) at(left, text(heads1[c], hosei), 0, c + 1);
    const char* kubun1[] = {"市街地　一般交通の影響なし", "山間僻地及び離島", "一般交通影響有り①", "一般交通影響有り②"};
    // Row 0 holds the column heads, so box i stands in row i + 1.
    for (std::size_t i = 0; i < 4; ++i) {
        const int r = static_cast<int>(i) + 1;
        at(left, text(kubun1[i], hosei), r, 0);
        at(left, imHOSEIk[i].get(), r, 1);
        at(left, imHOSEIg[i].get(), r, 2);
        at(left, imHOSEIi[i].get(), r, 3);
    }
    // These two rows stand in the left grid but use the last boxes of the class-2 arrays. Box 4
    // belongs to element 6 of the class-2 factors and box 5 to HoseiSpecialFactors, so neither
    // follows the i + 1 rule of boxes 0 to 3.
    at(left, text("大都市 (X)", hosei), 5, 0);
    at(left, imHOSEIk2[4].get(), 5, 1);
    at(left, imHOSEIg2[4].get(), 5, 2);
    at(left, text("市街地 (X)", hosei), 6, 0);
    at(left, imHOSEIk2[5].get(), 6, 1);
    at(left, imHOSEIg2[5].get(), 6, 2);
    auto* area = block(kAreaBlock, hosei);
    hoseiRow->addWidget(area);
    auto* right = new QGridLayout(area);
    const char* heads2[] = {"共通仮設費", "現場管理費", "ｲﾒｰｼﾞｱｯﾌﾟ(水道)"};
    for (int c = 0; c < 3; ++c) at(right, text(heads2[c], area), 0, c + 2);
    at(right, text("市街地", area), 1, 0, 1, 2);
    at(right, text("山間僻地及び離島", area), 2, 0, 1, 2);
    // This caption spans rows 3 and 4, which split into the affected and the unaffected case.
    at(right, text("地方部", area), 3, 0, 2, 1);
    at(right, text("施工場所が一般交通等の影響を受ける場合", area), 3, 1);
    at(right, text("施工場所が一般交通等の影響を受けない場合", area), 4, 1);
    for (std::size_t i = 0; i < 4; ++i) {
        const int r = static_cast<int>(i) + 1;
        at(right, imHOSEIk2[i].get(), r, 2);
        at(right, imHOSEIg2[i].get(), r, 3);
        at(right, imHOSEIi2[i].get(), r, 4);
    }
    layout->addWidget(hosei);

    auto* middle = new QHBoxLayout;
    layout->addLayout(middle);
    // 現場環境改善費 (イメージアップ): under each limit, A and b of the
    // formula, then the rate above the limit.
    auto* kankyo = block(kKankyoBlock, this);
    middle->addWidget(kankyo);
    auto* k = new QGridLayout(kankyo);
    at(k, text("イメージアップ", kankyo), 0, 0);
    // One limit appears twice on the line: as the box to type in and as a label repeating it for
    // the case above. The two numbers must be a pair from kLimitEcho, such as box 2 with label 49,
    // or the label shows another box's limit.
    const auto limitLine = [&](int r, std::size_t box, int echo) {
        at(k, row(kankyo, {imNumber1[box].get(), text("億円以下", nullptr)}), r, 1, 1, 2);
        at(k, row(kankyo, {Label1[static_cast<std::size_t>(echo)].get(), text("億円を超える場合", nullptr)}), r, 3);
    };
    limitLine(1, 2, 49);
    at(k, text("A", kankyo), 2, 1);
    at(k, text("b", kankyo), 2, 2);
    // Each entry gives the indexes of A, b and the rate above the limit. In the second one A is
    // box 7 and b is box 6, the reverse of the first, as in Fill and Store.
    const std::tuple<const char*, std::size_t, std::size_t, std::size_t> kinds[] = {{"地方部", 2, 3, 0},
                                                                                  {"市街地", 7, 6, 2}};
    int r = 3;
    for (const auto& [caption, a, b, out] : kinds) {
        at(k, text(caption, kankyo), r, 0);
        at(k, imText1[a].get(), r, 1);
        at(k, imText1[b].get(), r, 2);
        at(k, imIMAGE[out].get(), r, 3);
        ++r;
    }
    // r is 5 after the two kinds, so the limit line takes row 5 and the values below it row 6.
    limitLine(r++, 3, 28);
    at(k, text("ｲﾒｰｼﾞｱｯﾌﾟ(水道)", kankyo), r, 0);
    at(k, imText1[4].get(), r, 1);
    at(k, imText1[5].get(), r, 2);
    at(k, imIMAGE[1].get(), r, 3);

    // 一般管理費等率: the work cost ranges over the rates and the formula,
    // class 1 and then 水道工事.
    auto* ippan = block(kIppanBlock, this);
    middle->addWidget(ippan, 1);
    auto* g = new QGridLayout(ippan);
    // Lays out one class in two rows from top on: the cost ranges, and under each its rate. The
    // outer columns hold fixed rates, the middle one the formula for costs above the low limit and
    // up to the high one.
    const auto ippanClass = [&](int top, std::size_t low, std::size_t high, int lowEcho, int highEcho,
                                std::size_t lowRate, std::size_t highRate, std::size_t a, std::size_t b) {
        at(g, text("工事原価", ippan), top, 0);
        at(g, row(ippan, {imNumber1[low].get(), text("万円以下", nullptr)}), top, 1);
        at(g,
           row(ippan, {Label1[static_cast<std::size_t>(lowEcho)].get(), text("万円を超え", nullptr),
                       Label1[static_cast<std::size_t>(highEcho)].get(), text("億円以下", nullptr)}),
           top, 2);
        at(g, row(ippan, {imNumber1[high].get(), text("億円を超えるもの", nullptr)}), top, 3);
        at(g, text("一般管理費等", ippan), top + 1, 0);
        at(g, imipan[lowRate].get(), top + 1, 1);
        at(g, row(ippan, {imText1[a].get(), text("x LOG(工事原価) +", nullptr), imText1[b].get()}), top + 1, 2);
        at(g, imipan[highRate].get(), top + 1, 3);
    };
    ippanClass(0, 0, 1, 22, 27, 0, 1, 0, 1);
    at(g, text("水道工事", ippan), 2, 0);
    // For this class the box numbers run downwards: low limit 5 and high limit 4, low rate 3 and
    // high rate 2, A in 9 and B in 8.
    ippanClass(3, 5, 4, 57, 55, 3, 2, 9, 8);

    auto* bottom = new QHBoxLayout;
    layout->addLayout(bottom);
    // 一般管理費等率の補正: the advance-payment factors of options 2..5.
    auto* mae = block(kMaeBlock, this);
    bottom->addWidget(mae, 1);
    auto* m = new QGridLayout(mae);
    at(m, text("前払支出割合区分", mae), 0, 0);
    at(m, text("補正係数", mae), 1, 0);
    const char* maeHeads[] = {"0%から5%以下", "5%を超え15%以下", "15%を超え25%以下", "25%を超え35%以下"};
    for (std::size_t i = 0; i < 4; ++i) {
        at(m, text(maeHeads[i], mae), 0, static_cast<int>(i) + 1);
        at(m, imipanritu[i].get(), 1, static_cast<int>(i) + 1);
    }
    // 契約保証による一般管理費等率の補正: the add-ons of guarantees 1 and 2.
    auto* hosho = block(kHoshoBlock, this);
    bottom->addWidget(hosho, 1);
    auto* h = new QGridLayout(hosho);
    at(h, text("発注者が金銭的保証を必要とする", hosho), 0, 0);
    at(h, imHOSHO[0].get(), 0, 1);
    at(h, text("発注者が役務的保証を必要とする", hosho), 1, 0);
    at(h, imHOSHO[1].get(), 1, 1);
    layout->addStretch(1);
}

// Store checks the boxes in this order, so it decides which of several bad values is reported
// first. A new number box must be added here, or Store writes its value unchecked.
std::vector<ui::ImNumber*> hosei_mas::numberBoxes() const {
    std::vector<ui::ImNumber*> out;
    const auto add = [&out](const auto& arr) {
        for (const auto& b : arr) out.push_back(b.get());
    };
    add(imHOSEIk);
    add(imHOSEIg);
    add(imHOSEIi);
    add(imHOSEIk2);
    add(imHOSEIg2);
    add(imHOSEIi2);
    add(imNumber1);
    add(imipan);
    add(imIMAGE);
    add(imipanritu);
    add(imHOSHO);
    return out;
}

// The reverse of the assignments in Store; a box given another field must be changed in both, or
// closing the window would write the value into the wrong one.
void hosei_mas::Fill() {
    const HoseiParameters& p = state().Hosei;
    for (std::size_t i = 0; i < 4; ++i) {
        imHOSEIk[i]->setValue(p.HoseiKyotuFactors[0][i + 1]);
        imHOSEIg[i]->setValue(p.HoseiGenbaFactors[0][i + 1]);
        imHOSEIi[i]->setValue(p.KankyoHoseiFactors[i + 1]);
        imHOSEIk2[i]->setValue(p.HoseiKyotuFactors[1][i + 1]);
        imHOSEIg2[i]->setValue(p.HoseiGenbaFactors[1][i + 1]);
        imHOSEIi2[i]->setValue(p.SuidoKankyoHoseiFactors[i + 1]);
        // Box 0 shows option 2 and box 3 option 5. Option 1 has no box.
        imipanritu[i]->setValue(p.MaeHoseiFactors[i + 2]);
    }
    // Element 5 has no box either, and Store leaves it as it is.
    imHOSEIk2[4]->setValue(p.HoseiKyotuFactors[1][6]);
    imHOSEIg2[4]->setValue(p.HoseiGenbaFactors[1][6]);
    imHOSEIk2[5]->setValue(p.HoseiSpecialFactors[0]);
    imHOSEIg2[5]->setValue(p.HoseiSpecialFactors[1]);
    const IppanKanriRates& c1 = p.IppanKanriRateTable[1];
    const IppanKanriRates& c2 = p.IppanKanriRateTable[2];
    // The unit must be the one Store passes for the same box: a limit shown in 万円 and taken back
    // as 億円 would come out ten thousand times too large.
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

// Works in two passes: first every number box and coefficient is checked, then the tables are
// changed. A refusal returns false with state().Hosei as it was, never half updated.
bool hosei_mas::Store() {
    // A value typed into the box that still has the focus is taken (or
    // refused) first: 閉じる is a menu command and never moves the focus.
    for (ui::ImNumber* b : numberBoxes()) {
        if (!b->acceptTyped()) return false;
        // A value the file held outside the range (damage) is not written
        // back either: the box says so and keeps the focus.
        if (!b->inRange()) {
            b->onInvalidInput();
            return false;
        }
    }
    // The coefficients are gathered here first, because a later one may still be refused.
    std::array<float, 10> coef{};
    for (std::size_t i = 0; i < imText1.size(); ++i) {
        const std::optional<float> v = coefficient(*imText1[i]);
        if (!v) {
            ui::beep();
            // Texts 0, 1, 8 and 9 are the A and B of the general administrative rate; 2 to 7
            // belong to the environment block.
            ui::msgBox(vb::errorText(vb::err::Overflow), ui::vbOKOnly, i == 0 || i == 1 || i == 8 || i == 9 ? kIppanBlock
                                                                                                        : kKankyoBlock);
            imText1[i]->setFocus();
            return false;
        }
        coef[i] = *v;
    }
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
    // Option 1 cannot be edited here and is put back to a factor of 1, no correction, at each
    // store.
    p.MaeHoseiFactors[1] = 1.0f;
    p.HoseiKyotuFactors[1][6] = single(*imHOSEIk2[4]);
    p.HoseiGenbaFactors[1][6] = single(*imHOSEIg2[4]);
    p.HoseiSpecialFactors[0] = single(*imHOSEIk2[5]);
    p.HoseiSpecialFactors[1] = single(*imHOSEIg2[5]);
    IppanKanriRates& c1 = p.IppanKanriRateTable[1];
    IppanKanriRates& c2 = p.IppanKanriRateTable[2];
    c1.LowLimit = LimitFromShown(num(*imNumber1[0]), kManYen);
    c1.HighLimit = LimitFromShown(num(*imNumber1[1]), kOkuYen);
    c2.LowLimit = LimitFromShown(num(*imNumber1[5]), kManYen);
    c2.HighLimit = LimitFromShown(num(*imNumber1[4]), kOkuYen);
    c1.LowRate = single(*imipan[0]);
    c1.HighRate = single(*imipan[1]);
    c2.LowRate = single(*imipan[3]);
    c2.HighRate = single(*imipan[2]);
    c1.A = coef[0];
    c1.B = coef[1];
    c2.A = coef[9];
    c2.B = coef[8];
    p.KankyoLimit = LimitFromShown(num(*imNumber1[2]), kOkuYen);
    // The braces fill OutRate, A and b by position, so the order of those members matters; the
    // next line takes A from 7 and b from 6.
    p.KankyoRateTable[0] = {single(*imIMAGE[0]), coef[2], coef[3]};
    p.KankyoRateTable[1] = {single(*imIMAGE[2]), coef[7], coef[6]};
    p.SuidoLimit = LimitFromShown(num(*imNumber1[3]), kOkuYen);
    p.SuidoHighRate = single(*imIMAGE[1]);
    p.SuidoA = coef[4];
    p.SuidoB = coef[5];
    // This rate has no box and is set to 0 at each store, as is the add-on of guarantee 3 below.
    p.KankyoZeroRate = 0;
    p.HoshoAddRates[1] = single(*imHOSHO[0]);
    p.HoshoAddRates[2] = single(*imHOSHO[1]);
    p.HoshoAddRates[3] = 0;
    try {
        SaveHoseiTables(p);
    } catch (const vb::PlatformError& e) {
        // The file keeps its previous values; the tables in memory are in
        // force for this session.
        // An error the file-error box does not know is shown as its number
        // and text, so no failed save passes unnoticed.
        if (shell::FileErrorBox(e) == shell::kFileErrorFatal)
            ui::msgBox(shell::ErrorMessage(e), ui::vbExclamation, "エラー");
    }
    // Also true after a failed save: the tables in memory already hold the new values, so the
    // window may close.
    return true;
}

// The boxes are filled at each load from state().Hosei, so the tables have to be in memory before
// this window is opened.
void hosei_mas::Form_Load() {
    Move(0, 0);
    Show();
    Fill();
}

}  // namespace job

/*
 * Runs the job header window, where jobs are opened, created, registered, deleted and changed and
 * from which the other job windows open. The job itself is in shared state (JobRecordBuffer,
 * CurrentJobRecord, CurrentJobNo), and the boxes are an editable copy: showHeader fills them from
 * a JobHeader and readHeader gathers them for SaveJob. The window shows no job, a stored job or a
 * new one, set by the three enter...State methods, and newJobPending_ tells a numbered but
 * unstored job from a stored one. Showing another job starts with resetJobForm, so that nothing of
 * the previous one remains.
 */
#include "job/forms/ktoroku.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

#include "job/field_ranges.h"
#include "job/forms/command_windows.h"
#include "job/forms/zentai.h"
#include "job/header_labels.h"
#include "job/hosei_tables.h"
#include "job/job_commands.h"
#include "job/job_settings.h"
#include "job/koji_store.h"
#include "job/koshu_record.h"
#include "job/master_files.h"
#include "job/price_fixing.h"
#include "job/state.h"
#include "job/tax_file.h"
#include "job/tsumiage_names.h"
#include "platform/text/cp932.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/help.h"
#include "platform/ui/placement.h"
#include "platform/ui/shell_open.h"
#include "platform/ui/tab_order.h"
#include "platform/vb/error.h"
#include "platform/vb/math.h"
#include "platform/vb/skip.h"
#include "shell/era.h"
#include "shell/file_error.h"
#include "shell/form_names.h"
#include "shell/product_caption.h"
#include "shell/state.h"
#include "shellui/bounded_numbers.h"
#include "shellui/date_boxes.h"
#include "shellui/outside_tools.h"
#include "store/own_files.h"
#include "store/state.h"
#include "store/tanka_store_a.h"

namespace job {

namespace {
constexpr const char* kHoseiMark = "(Ｘ)";

constexpr const char* kDesignCaption = "Vexora［zoviz版］";

// The numeric value of a code box as the entry checks read it (an empty or
// non-numeric text is 0).
int valOf(const ui::ImText& b) { return static_cast<int>(b.number()); }  // cut: a typed code, a whole number

// Digits only and a short limit keep what valOf reads small: seven digits give at most 9,999,999,
// which an int holds.
void codeBox(ui::ImText& box, int limit) {
    box.setMaxLength(limit);
    box.setCharFilter(ui::CharFilter::Digits);
    box.setImeMode(ui::kImeDisable);
}

void textBox(ui::ImText& box, int limit) {
    box.setMaxLength(limit);
    box.setImeMode(ui::kImeOn);
}

}  // namespace

// The menu items are references to what addItem returns, so they can only be bound in the
// initializer list. A parent has to be bound before its entries, as MASTERMENU before MASHACHU;
// the order of the declarations in the class decides this, not the order written here.
KTOROKU::KTOROKU()
    : ui::Form(shell::form::KTOROKU), imNO(this), imDate(this), imNAM1(this), imNAM2(this), imKOSHU(this), imCHIKU(this),
      imMAE(this), imIMAGE(this), imHOSEI(this), imNuHOSEIK(this), imNuHOSEIG(this), imNuHOSEII(this),
      imHACHU(this), imHACHUN(this), imROSEN(this), imROSENN(this), imDate1(this), imDate2(this), imBASHO(this),
      imJOKEN(this), imKIGEN(this), imBIKO(this), imText4(this), imHOSHO(this), imEntei(this),
      imKOUMOKU{ui::ImText(this), ui::ImText(this), ui::ImText(this), ui::ImText(this), ui::ImText(this),
                ui::ImText(this)},
      CSSpin1(this), LabKOSHU(this), LabCHIKU(this), LabMAE(this), LabIMAGE(this), LabHOSEI(this),
      LabHOSHO(this), LaEntei(this), lanisuu(this), LaHEN(this), LaBCHOKO(this), LabUKE(this), labUKEZEI(this),
      LabGASAN(this), LabImageUp(this), hoseiX{ui::Label{this}, ui::Label{this}}, Label2(this),
      List1(this), CheckNo(this), CSCHK1(this), commae(this), ComTUGI(this),
      ComPUT(this), ComOK(this), Comdel(this), ComHEN(this), ComCAN(this), ComKakutei(this), ComZentai(this),
      KTEXT(this), TTEXT(this),
      menuBar(this), cancel(menuBar.addItem("閉じる(&Q)")), CHOKUZEN(menuBar.addItem("直前ﾃﾞｰﾀ(&Z)")),
      NEWMAKE(menuBar.addItem("新規(&N)")), ichiran(menuBar.addItem("一覧(&V)")),
      KENSAKU(menuBar.addItem("検索(&S)")),
      MASTERMENU(menuBar.addItem("ﾏｽﾀｰ(&A)")), MASHACHU(MASTERMENU.addItem("発注者(&H)")),
      MASROSEN(MASTERMENU.addItem("路線(&R)")), KINOU(menuBar.addItem("機能(&I)")),
      DATACOPY(KINOU.addItem("ﾃﾞｰﾀｺﾋﾟｰ(&Y)")), tkchosei(KINOU.addItem("ﾃﾞｰﾀｺﾋﾟｰ-単価調整（&T）")),
      TankaReset(KINOU.addItem("単価確定解除")), INDEX(KINOU.addItem("ｲﾝﾃﾞｯｸｽ修復(&X)")),
      Xmarume(KINOU.addItem("工事金額の調整額を一般管理費に反映")),
      OrvaneExcel(KINOU.addItem("Orvaneexcelインポート")), COPY(menuBar.addItem("直前文字貼付(&C)")),
      backupmenu(menuBar.addItem("ﾊﾞｯｸｱｯﾌﾟ(&B)")), DataBuckup(backupmenu.addItem("現在の領域のデータ")),
      MojiBuckup(backupmenu.addItem("文字データベース")),
      pdfMENU(menuBar.addItem("PDF(&P)")), PDFJUST(pdfMENU.addItem("JUSTPDF起動")),
      PDFJUST2(pdfMENU.addItem("JUSTPDF起動（旧ﾊﾞｰｼﾞｮﾝ）")), JUSTPDFset(pdfMENU.addItem("JUSTPDF起動設定初期化")),
      PDFIN(pdfMENU.addItem("PDFｲﾝﾎﾟｰﾄ")), HELP(menuBar.addItem("ﾍﾙﾌﾟ(&H)")), SSEND(menuBar.addItem("終了(&X)")) {
    // A main window: Esc never closes it.
    setEscapeCloses(false);
    setCaption(kDesignCaption);
    buildLayout();
    wireBoxes();
    wireCommands();
    // The handler is called directly and not through a click, so closing the window also works
    // while the menu item is disabled, as it is after a load without a job. It is looked up at the
    // time of closing, when wireCommands has set it.
    setCloseAction([this] { cancel.onClick(); });
}

// Gives the shared buffer itself and not a copy, so the result follows whatever job is read into
// the buffer next.
KojiRecord& KTOROKU::shownJob() { return state().JobRecordBuffer; }
store::JobFiles KTOROKU::shownFiles() { return ShownJobFiles(); }

// Places the boxes line by line from the top, then the check boxes and the buttons, and sets the
// entry limits and the tab order. It runs before wireBoxes, so values set here start no handler.
void KTOROKU::buildLayout() {
    auto* outer = new QVBoxLayout(this);
    outer->setMenuBar(&menuBar);
    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    int row = 0;
    auto caption = [&](const char* text) {
        auto* l = new ui::Label(this);
        l->setCaption(text);
        return l;
    };
    // A null widget leaves its cell empty but still counts as a column: in the 工事No line LabGASAN
    // is the fourth argument and lands in column 3, with column 2 free.
    auto line = [&](QWidget* a, QWidget* b = nullptr, QWidget* c = nullptr, QWidget* d = nullptr) {
        int col = 0;
        for (QWidget* w : {a, b, c, d}) {
            if (w) grid->addWidget(w, row, col);
            ++col;
        }
        ++row;
    };
    // The change count and the contract price go after captions of their own.
    auto captioned = [&](QWidget& value, const char* text) {
        auto* pair = new QHBoxLayout;
        pair->addWidget(ui::captionFor(value, text));
        pair->addWidget(&value);
        pair->addStretch();
        // line has already moved row on, so row - 1 is the line placed last. Its column 2 must
        // have been left empty, as the nullptr in the calls before the two uses does.
        grid->addLayout(pair, row - 1, 2);
    };
    line(caption("工事No"), &imNO, nullptr, &LabGASAN);
    captioned(LaHEN, "変更回数");
    line(caption("提出日"), &imDate);
    line(&imKOUMOKU[0], &imNAM1);
    line(nullptr, &imNAM2);
    // Beside the work type: which work types are the water works.
    Label2.setCaption("水道工事は　23 開削工事及小口径推進 から 2 5までです。　");
    line(caption("工種区分"), &imKOSHU, &LabKOSHU, &Label2);
    line(caption("地区区分"), &imCHIKU, &LabCHIKU);
    line(caption("前払い"), &imMAE, &LabMAE);
    line(caption("契約保証"), &imHOSHO, &LabHOSHO);
    auto* envCaption = caption("現場環境改善費");
    line(envCaption, &imIMAGE, &LabIMAGE);
    line(caption("堤頂までの高さ"), &imEntei, &LaEntei);
    line(caption("補正区分"), &imHOSEI, &LabHOSEI);
    line(caption("共通仮設費補正"), &imNuHOSEIK, &hoseiX[0]);
    line(caption("現場管理費補正"), &imNuHOSEIG, &hoseiX[1]);
    for (ui::Label& x : hoseiX) x.setCaption(kHoseiMark);
    LabImageUp.setCaption("ｲﾒｰｼﾞｱｯﾌﾟ補正");
    line(&LabImageUp, &imNuHOSEII);
    line(caption("発注者"), &imHACHU, &imHACHUN, &imText4);
    line(caption("路線名"), &imROSEN, &imROSENN);
    line(&imKOUMOKU[1], &imDate1, &imDate2, &lanisuu);
    line(&imKOUMOKU[2], &imBASHO);
    line(&imKOUMOKU[3], &imJOKEN);
    line(&imKOUMOKU[4], &imKIGEN);
    line(&imKOUMOKU[5], &imBIKO);
    line(caption("直接工事費"), &LaBCHOKO, nullptr, &labUKEZEI);
    captioned(LabUKE, "工事費　計");
    grid->addWidget(&CSSpin1, row - 1, 4);
    // The pick list's place beside the boxes; the list shows over it, and
    // over the captions to its left where its entries need more width.
    auto* listPlace = new QWidget(this);
    listPlace->setMinimumWidth(List1.sizeHint().width());
    // row is the finished line count here, so the place spans the whole grid. A line added after
    // this call would not be covered.
    grid->addWidget(listPlace, 0, 5, row, 1);
    auto* checks = new QHBoxLayout;
    CheckNo.setCaption("設計書番号として使用");
    CSCHK1.setCaption("均等");
    checks->addWidget(&CheckNo);
    checks->addWidget(&CSCHK1);
    outer->addLayout(checks);
    auto* buttons = new QHBoxLayout;
    const std::pair<ui::CommandButton*, const char*> captions[] = {
        {&commae, "前"},       {&ComTUGI, "次"},       {&ComPUT, "登録(&O)"},
        {&ComOK, "見積作成(&M)"}, {&Comdel, "削除(&D)"}, {&ComHEN, "設計変更(&K)"},
        {&ComCAN, "中止"},     {&ComKakutei, "単価確定"}, {&ComZentai, "経費計算のみ　(全体工事)"},
        {&KTEXT, "工種の説明"}, {&TTEXT, "補正区分の説明"}};
    for (auto& [b, c] : captions) {
        b->setCaption(c);
        buttons->addWidget(b);
        // Buttons that come and go keep their place: the window keeps its width.
        ui::keepPlaceWhenHidden({b});
    }
    outer->addLayout(buttons);
    ui::floatOver(List1, *listPlace, ui::FloatPlace::OverRight);

    // Entry rules of the boxes: digits only without the input method in code
    // boxes, the record widths as limits, the input method on in text boxes.
    codeBox(imNO, 7);
    // Two digits allow codes up to 99; the class boxes in the next line take a single digit. A
    // master or option list that outgrows this needs a wider box first.
    for (ui::ImText* b : {&imKOSHU, &imCHIKU, &imHACHU, &imROSEN}) codeBox(*b, 2);
    for (ui::ImText* b : {&imMAE, &imIMAGE, &imHOSEI, &imHOSHO, &imEntei}) codeBox(*b, 1);
    for (ui::ImText* b : {&imNAM1, &imNAM2, &imHACHUN, &imROSENN, &imBASHO, &imJOKEN, &imKIGEN, &imBIKO})
        textBox(*b, 50);
    textBox(imText4, 4);
    for (auto& b : imKOUMOKU) textBox(b, 8);
    // The factors take the range of the fields they write, the one the
    // indirect costs and the record checks take (job/field_ranges.h).
    shell::BoundNumberBox(imNuHOSEIK, kFactorRange, "共通仮設費補正");
    shell::BoundNumberBox(imNuHOSEIG, kFactorRange, "現場管理費補正");
    shell::BoundNumberBox(imNuHOSEII, kFactorRange, "ｲﾒｰｼﾞｱｯﾌﾟ補正");
    // CSSpin1 has no handler yet, so this start value does not write an honorific into imText4.
    CSSpin1.setValue(1);
    List1.setVisible(false);

    // Tab goes through the controls as the screen places them, line by line
    // from the top left: 契約保証 right after 前払い, the honorific after the
    // orderer's name, the buttons last.
    const std::vector<QWidget*> screenOrder = {
        &imNO,         &imDate,      &imKOUMOKU[0], &imNAM1,     &imNAM2,     &imKOSHU,    &imCHIKU,
        &imMAE,        &imHOSHO,     &imIMAGE,      &imEntei,    &imHOSEI,    &imNuHOSEIK, &imNuHOSEIG,
        &imNuHOSEII,   &imHACHU,     &imHACHUN,     &imText4,    &imROSEN,    &imROSENN,   &imKOUMOKU[1],
        &imDate1,      &imDate2,     &imKOUMOKU[2], &imBASHO,    &imKOUMOKU[3], &imJOKEN,  &imKOUMOKU[4],
        &imKIGEN,      &imKOUMOKU[5], &imBIKO,      &CSSpin1,    &List1,      &CheckNo,    &CSCHK1,
        &commae,       &ComTUGI,     &ComPUT,       &ComOK,      &Comdel,     &ComHEN,     &ComCAN,
        &ComKakutei,   &ComZentai,   &KTEXT,        &TTEXT};
    // The position in the vector is the tab index: imNO gets 0, imDate 1. A box inserted in the
    // middle moves the later ones by itself.
    for (std::size_t i = 0; i < screenOrder.size(); ++i) ui::setTabIndex(*screenOrder[i], static_cast<int>(i));
}

// Describes the boxes in one table: the field number, the check on Enter, where the focus goes
// next and, for code boxes, how the pick list is filled and what a pick does. chain_ runs the keys
// and the list from it. The field numbers also lead back from a refused field to its box in
// saveShownJob, so a new box needs its number here.
void KTOROKU::wireBoxes() {
    // Binds a field to the shared entry check; f is copied into the result, which outlives this
    // call.
    const auto accepted = [](HeaderField f) {
        return [f](const std::string& text) { return EnterAccepted(f, text); };
    };
    // The value of a code box for the preselection (-1 when empty).
    const auto valText = [](const ui::ImText& b) { return b.text().empty() ? -1 : valOf(b); };
    // Errors while filling a list (a missing or short master) are skipped:
    // the list shows what could be filled.
    const auto skipping = [](std::function<std::optional<int>(ui::ListBox&)> fill) {
        return [fill](ui::ListBox& l) {
            // Stays empty when fill throws, so a list filled only in part opens with nothing
            // preselected.
            std::optional<int> pre;
            vb::trySkip([&] { pre = fill(l); });
            return pre;
        };
    };
    // The list entry of a value in lo..hi: the value less the first value
    // of the list's numbering.
    const auto entryOf = [](int v, int lo, int hi, int first) -> std::optional<int> {
        // Work type 5 in a list numbered from 1 gives entry 4, while class 2 of the environment
        // list, numbered from 0, gives entry 2. An empty box comes in as -1, lies outside the
        // ranges used here and selects nothing.
        if (v >= lo && v <= hi) return v - first;
        return std::nullopt;
    };
    // A factor box changed: under correction class 6 a 0 becomes 1.
    const auto factorChange = [this](ui::ImNumber& b) {
        return [this, &b] {
            // An empty factor stays empty; without this test the value read below would not exist.
            if (b.isEmpty()) return;
            const double v = FactorAfterChange(imHOSEI.text(), *b.value());
            // Only a differing value is written back, so a change raised by setValue itself comes
            // to rest here.
            if (v != *b.value()) b.setValue(v);
        };
    };
    // A reference into the shared state and not a copy: this runs in the constructor, before
    // Form_Load calls LoadHoseiTables, and the list handlers below must see the counts and texts
    // loaded later.
    const HoseiParameters& p = state().Hosei;
    ui::EntryChain::Options o;
    // Up and Down in a pick-list box move into the list while it is shown;
    // the list entered with nothing selected picks its first entry.
    o.arrowsOnlyToShownList = true;
    o.firstEntry = ui::EntryChain::FirstEntry::OnListFocus;
    chain_.setOptions(std::move(o));
    std::vector<ui::Entry> entries = {
        {.box = &imNO, .number = kFieldJobNo, .remember = true, .enter = [this] { enterJobNumber(); }},
        {.box = &imDate, .number = kFieldSubmitDate, .check = accepted(kFieldSubmitDate), .remember = true,
         .next = &imNAM1},
        {.box = &imNAM1, .number = kFieldJobName1, .check = accepted(kFieldJobName1), .remember = true, .next = &imNAM2},
        {.box = &imNAM2, .number = kFieldJobName2, .check = accepted(kFieldJobName2), .remember = true, .next = &imKOSHU},
        {.box = &imKOSHU, .number = kFieldWorkType, .sideLabel = &LabKOSHU, .check = accepted(kFieldWorkType),
         .remember = true, .next = &imCHIKU, .change = [this] { koshuChanged(); },
         .options = skipping([this, valText, entryOf](ui::ListBox& l) {
             for (int k = 1; k <= kKoshuCount; ++k)
                 l.addItem(text::rtrimBlanks(state().KoshuNames[static_cast<std::size_t>(k)]));
             return entryOf(valText(imKOSHU), 1, kKoshuCount, 1);
         }),
         .pick = [this](int l) {
             // Entries count from 0 and work types from 1, so the last valid entry is kKoshuCount
             // - 1 and entry 0 means work type 1.
             if (l >= kKoshuCount) return;
             // The box is set first, because showHoseiLabel and applyHoseiFactors below read the
             // work type back from it.
             imKOSHU.setText(std::to_string(l + 1));
             LabKOSHU.setCaption(text::rtrimBlanks(state().KoshuNames[static_cast<std::size_t>(l + 1)]));
             showHoseiLabel();
             applyHoseiFactors();
         },
         .listNext = &imCHIKU},
        {.box = &imCHIKU, .number = kFieldDistrict, .sideLabel = &LabCHIKU, .check = accepted(kFieldDistrict),
         .remember = true, .next = &imMAE,
         .options = skipping([this, valText, entryOf](ui::ListBox& l) {
             for (int d = 1; d <= 28; ++d) l.addItem(text::rtrimBlanks(store::state().DistrictNames[d]));
             return entryOf(valText(imCHIKU), 1, 28, 1);
         }),
         .pick = [this](int l) {
             // The list gets at most 28 entries, so l + 1 stays within the district numbers 1 to
             // 28.
             imCHIKU.setText(std::to_string(l + 1));
             LabCHIKU.setCaption(text::rtrimBlanks(store::state().DistrictNames[l + 1]));
         },
         .listNext = &imMAE},
        {.box = &imMAE, .number = kFieldAdvance, .sideLabel = &LabMAE, .check = accepted(kFieldAdvance),
         .remember = true, .next = &imHOSHO,
         .options = skipping([this, &p, valText, entryOf](ui::ListBox& l) {
             for (int i = 1; i <= p.MaeOptionCount; ++i) l.addItem(p.MaeHoseiTexts[static_cast<std::size_t>(i)]);
             return entryOf(valText(imMAE), 1, p.MaeOptionCount, 1);
         }),
         .pick = [this, &p](int l) {
             if (l >= p.MaeOptionCount) return;
             imMAE.setText(std::to_string(l + 1));
             LabMAE.setCaption(p.MaeHoseiTexts[static_cast<std::size_t>(l + 1)]);
         },
         .listNext = &imIMAGE},
        {.box = &imIMAGE, .number = kFieldEnv, .sideLabel = &LabIMAGE, .check = accepted(kFieldEnv),
         .remember = true, .next = &imHOSEI, .change = [this] { imNuHOSEII.setEnabled(false); },
         .options = skipping([this, valText, entryOf](ui::ListBox& l) {
             for (const char* t : kImageTexts) l.addItem(t);
             return entryOf(valText(imIMAGE), 0, 2, 0);
         }),
         .pick = [this](int l) {
             // This list is numbered from 0, so the entry is the class itself, without the + 1 of
             // the other lists.
             imIMAGE.setText(std::to_string(l));
             if (auto t = ImageLabel(imIMAGE.text())) LabIMAGE.setCaption(*t);
         },
         .listNext = &imHOSEI},
        {.box = &imHOSEI, .number = kFieldCorrection, .sideLabel = &LabHOSEI, .check = accepted(kFieldCorrection),
         .remember = true, .next = &imHACHU,
         .options = skipping([this, &p, valText, entryOf](ui::ListBox& l) {
             // The text of a class depends on the work type, so the list is built from the work
             // type in the box at that moment. A class without a text gets an empty entry, which
             // keeps entry and class number in step.
             for (int i = 1; i <= p.HoseiOptionCount; ++i)
                 l.addItem(HoseiClassText(p, valOf(imKOSHU), i).value_or(""));
             return entryOf(valText(imHOSEI), 1, p.HoseiOptionCount, 1);
         }),
         .pick = [this, &p](int l) {
             if (l >= p.HoseiOptionCount) return;
             // As with the work type, the class must be in the box before the label and the
             // factors are worked out from it.
             imHOSEI.setText(std::to_string(l + 1));
             showHoseiLabel();
             applyHoseiFactors();
             if (auto v = ImageUpAfterClassPick(imIMAGE.text(), l + 1))
                 imNuHOSEII.setValue(*v);
             else
                 imNuHOSEII.clear();
         },
         .listNext = &imHACHU},
        {.box = &imNuHOSEIK, .number = kFieldKyotuFactor, .check = accepted(kFieldKyotuFactor), .remember = true,
         .next = &imNuHOSEIG, .change = factorChange(imNuHOSEIK)},
        {.box = &imNuHOSEIG, .number = kFieldGenbaFactor, .check = accepted(kFieldGenbaFactor), .remember = true,
         .next = &imHACHU, .change = factorChange(imNuHOSEIG)},
        // The image-up factor is never shown and takes no Enter.
        {.box = &imNuHOSEII, .number = kFieldImageUp},
        {.box = &imHACHU, .number = kFieldOrdererCode, .check = accepted(kFieldOrdererCode),
         .remember = true,
         .enter = [this] {
             // Code 0 stands for no code and leaves a name typed by hand alone; a code that is not
             // found does too.
             if (const int code = valOf(imHACHU); code != 0)
                 if (auto name = LookupOrdererName(code)) imHACHUN.setText(text::rtrimBlanks(*name));
         },
         // Without an orderer code the name is typed by hand.
         .nextOf = [this]() -> QWidget* {
             if (valOf(imHACHU) != 0) return &imROSEN;
             return &imHACHUN;
         },
         .options = skipping([this](ui::ListBox& l) {
             // Kept in a member because the pick comes later and needs CodeAtPos: the position in
             // this list is not the code itself, unlike in the fixed lists above.
             ordererList_ = LoadMasterPickList(MasterKind::Orderer);
             for (const auto& n : ordererList_.Names) l.addItem(text::rtrimBlanks(n));
             return ordererList_.preselect(imHACHU.text());
         }),
         .pick = [this](int l) {
             if (l >= static_cast<int>(ordererList_.CodeAtPos.size())) return;
             const int code = ordererList_.CodeAtPos[static_cast<std::size_t>(l)];
             imHACHU.setText(std::to_string(code));
             // When the name cannot be looked up the code is still taken and the old name stays in
             // imHACHUN.
             if (auto name = LookupOrdererName(code)) imHACHUN.setText(*name);
         },
         .listNext = &imROSEN},
        {.box = &imHACHUN, .number = kFieldOrdererName, .check = accepted(kFieldOrdererName), .remember = true,
         .next = &imROSEN},
        {.box = &imROSEN, .number = kFieldRouteCode, .check = accepted(kFieldRouteCode),
         .remember = true,
         .enter = [this] {
             // Works like the orderer code: only a code other than 0 that is found replaces the
             // route name.
             if (const int code = valOf(imROSEN); code != 0)
                 if (auto name = LookupRouteName(code)) imROSENN.setText(text::rtrimBlanks(*name));
         },
         // With no route code the name is typed by hand.
         .nextOf = [this]() -> QWidget* {
             if (valOf(imROSEN) != 0) return &imDate1;
             return &imROSENN;
         },
         .options = skipping([this](ui::ListBox& l) {
             // Held in routeList_ until the pick, which turns the list position into a route code.
             routeList_ = LoadMasterPickList(MasterKind::Route);
             for (const auto& n : routeList_.Names) l.addItem(text::rtrimBlanks(n));
             return routeList_.preselect(imROSEN.text());
         }),
         .pick = [this](int l) {
             if (l >= static_cast<int>(routeList_.CodeAtPos.size())) return;
             const int code = routeList_.CodeAtPos[static_cast<std::size_t>(l)];
             imROSEN.setText(std::to_string(code));
             if (auto name = LookupRouteName(code)) imROSENN.setText(*name);
         },
         .listNext = &imDate1},
        {.box = &imROSENN, .number = kFieldRouteName, .check = accepted(kFieldRouteName), .remember = true,
         .next = &imDate1},
        {.box = &imDate1, .number = kFieldPeriodFrom, .check = accepted(kFieldPeriodFrom), .remember = true,
         .next = &imDate2, .change = [this] { showPeriodDays(); }},
        {.box = &imDate2, .number = kFieldPeriodTo, .check = accepted(kFieldPeriodTo), .remember = true,
         .next = &imBASHO, .change = [this] { showPeriodDays(); }},
        {.box = &imBASHO, .number = kFieldPlace, .check = accepted(kFieldPlace), .remember = true, .next = &imJOKEN},
        {.box = &imJOKEN, .number = kFieldPaymentTerms, .check = accepted(kFieldPaymentTerms), .remember = true,
         .next = &imKIGEN},
        {.box = &imKIGEN, .number = kFieldValidUntil, .check = accepted(kFieldValidUntil), .remember = true,
         .next = &imBIKO},
        // The last box leads to 見積作成, which stores the job only when pressed.
        {.box = &imBIKO, .number = kFieldOtherText, .check = accepted(kFieldOtherText), .remember = true,
         .next = &ComOK},
        // The honorific sits beside the orderer's list and leaves it open.
        {.box = &imText4, .number = kFieldHonorific, .check = accepted(kFieldHonorific), .remember = true,
         .next = &imROSEN, .keepsList = true},
        {.box = &imHOSHO, .number = kFieldGuarantee, .sideLabel = &LabHOSHO, .check = accepted(kFieldGuarantee),
         .remember = true, .next = &imIMAGE,
         .options = skipping([this, &p, valText, entryOf](ui::ListBox& l) {
             for (int i = 1; i <= p.HoshoOptionCount; ++i) l.addItem(p.HoshoTexts[static_cast<std::size_t>(i)]);
             return entryOf(valText(imHOSHO), 1, p.HoshoOptionCount, 1);
         }),
         .pick = [this, &p](int l) {
             if (l >= p.HoshoOptionCount) return;
             imHOSHO.setText(std::to_string(l + 1));
             LabHOSHO.setCaption(p.HoshoTexts[static_cast<std::size_t>(l + 1)]);
         }},
        {.box = &imEntei, .number = kFieldLevee, .sideLabel = &LaEntei, .check = accepted(kFieldLevee),
         .remember = true, .next = &imHACHU,
         .options = skipping([this, valText, entryOf](ui::ListBox& l) {
             for (const char* t : kEnteiTexts) l.addItem(t);
             return entryOf(valText(imEntei), 0, 1, 0);
         }),
         .pick = [this](int l) {
             imEntei.setText(std::to_string(l));
             LaEntei.setCaption(kEnteiTexts[l == 0 ? 0 : 1]);
         }},
    };
    // Every Enter a box takes refreshes the labels beside the codes before
    // the focus moves on (the job number opens or starts a job instead).
    for (ui::Entry& e : entries)
        if (e.box != &imNO && e.box != &imNuHOSEII)
            e.enter = [this, then = e.enter] {
                // then is the handler the entry had before it was wrapped, and it is empty for
                // most boxes. It runs first, so that the labels are drawn from the boxes as it
                // leaves them.
                if (then) then();
                showLabels();
            };
    // The six captions of the quotation lines: highlighted, no number.
    for (auto& b : imKOUMOKU) entries.push_back({.box = &b, .keepsList = true});
    // The six caption boxes were added after the loop above, so their Enter does not refresh the
    // labels. The table is moved into chain_ and must be complete by now.
    chain_.wire(std::move(entries));

    CSSpin1.onChange = [this] {
        // Set while the code itself changes the spin value, here and in resetJobForm; without it
        // those changes would be taken for the user's.
        if (spinGuard_) return;
        int v = CSSpin1.value();
        const int count = static_cast<int>(kHonorifics.size());
        if (v < 1 || v > count) {
            // A step past either end stays on the last entry there: 0 becomes 1, and count + 1
            // becomes count. The spin is set back too, so that the next step starts from a valid
            // value.
            v = v < 1 ? 1 : count;
            spinGuard_ = true;
            CSSpin1.setValue(static_cast<int16_t>(v));
            spinGuard_ = false;
        }
        // The spin counts from 1 and the table from 0, so value 1 is the first honorific.
        imText4.setText(std::string(kHonorifics[static_cast<std::size_t>(v - 1)]));
    };
}


// Ties the buttons and menus to their methods. Commands that leave for another main window use
// OpenListedMain; the others open a companion, through openLater when this window stays usable and
// through openDisabling when it must wait.
void KTOROKU::wireCommands() {
    commae.onClick = [this] { showStepResult(static_cast<int>(ShowPreviousJob())); };
    ComTUGI.onClick = [this] { showStepResult(static_cast<int>(ShowNextJob())); };
    CHOKUZEN.onClick = [this] { showStepResult(static_cast<int>(ShowLastSavedJob())); };
    ComCAN.onClick = [this] { abandon(); };
    Comdel.onClick = [this] { deleteJob(); };
    ComPUT.onClick = [this] { register_(); };
    ComOK.onClick = [this] {
        // Either number at 0 means no job is open, and nothing is stored. Saving comes before the
        // next window opens, so that window works on the stored job, and a refused save keeps the
        // user here.
        if (state().CurrentJobNo == 0 || state().CurrentJobRecord == 0) return;
        if (!saveShownJob()) return;
        shell::OpenListedMain(CommandWindows(), *this, "ComOK", shell::form::uchi);
    };
    ComHEN.onClick = [this] { designChange(); };
    ComKakutei.onClick = [this] { fixPrices(); };
    TankaReset.onClick = [this] { undoPriceFixing(); };
    NEWMAKE.onClick = [this] { newJob(); };
    COPY.onClick = [this] { pasteRemembered(); };
    cancel.onClick = [this] {
        // Leaving this way does not store the boxes. The current job is cleared before the main
        // menu opens, so no later command there finds a job still open.
        state().CurrentJobRecord = 0;
        state().CurrentJobNo = 0;
        shell::OpenListedMain(CommandWindows(), *this, "cancel", shell::form::MainMenu);
    };
    MASHACHU.onClick = [this] { openLater("MASHACHU", shell::form::HACHU); };
    MASROSEN.onClick = [this] { openLater("MASROSEN", shell::form::ROSEN); };
    INDEX.onClick = [this] { rebuildIndex(); };
    KENSAKU.onClick = [this] {
        // The mode must be set before the window opens: 1 for this search, 0 for the plain list
        // under ichiran.
        state().JobListMode = 1;
        openLater("KENSAKU", shell::form::KOJI_KEN);
    };
    KTEXT.onClick = [] { ui::help().showContext(shell::state().HelpFilePath, 20000); };
    TTEXT.onClick = [] { ui::help().showContext(shell::state().HelpFilePath, 10187); };
    PDFJUST.onClick = [] { shell::ExploreToolFolder(); };
    PDFJUST2.onClick = [] { shell::StartPdfConverter(); };
    JUSTPDFset.onClick = [] { shell::ResetPdfConverterSetting(); };
    PDFIN.onClick = [this] { startImportTool(true); };
    OrvaneExcel.onClick = [this] { startImportTool(false); };
    SSEND.onClick = [] {
        // The help windows are closed first, since nothing here runs after EndProgram.
        ui::help().closeAll();
        shell::EndProgram(0);
    };
    // The check mark takes the state the toggle returns, so mark and setting cannot drift apart.
    Xmarume.onClick = [this] { Xmarume.setChecked(ToggleMarumeSetting()); };
    HELP.onClick = [] { ui::help().showContext(shell::state().HelpFilePath, 4001); };
    CheckNo.onClick = [this] {
        // The setting is kept in memory and written at once; it does not wait for the job to be
        // registered, and 中止 does not take it back.
        state().SekeiNoSetting = static_cast<int16_t>(CheckNo.value());
        WriteSekeiNoSetting();
    };
    CSCHK1.onClick = [this] {
        shell::state().KintoSetting = static_cast<int16_t>(CSCHK1.value());
        WriteKintoSetting();
    };
    ichiran.onClick = [this] {
        state().JobListMode = 0;
        openLater("ichiran", shell::form::koji_l);
    };
    DATACOPY.onClick = [this] { openDisabling("DATACOPY", shell::form::COPYDATA); };
    tkchosei.onClick = [this] { openDisabling("tkchosei", shell::form::copyDAT2); };
    DataBuckup.onClick = [this] { openDisabling("DataBuckup", shell::form::backup); };
    MojiBuckup.onClick = [this] { openDisabling("MojiBuckup", shell::form::backupDb); };
    ComZentai.onClick = [this] {
        LoadTsumiageNames();
        // The window must know its mode before it is opened, so it is fetched and told first. The
        // cast to a reference throws when the listed window is of another type, so the entry in
        // CommandWindows and this type must agree.
        dynamic_cast<ZENTAI&>(shell::ListedWindow(CommandWindows(), formName(), "ComZentai", shell::form::ZENTAI))
            .takeMode(ZentaiMode::JobExpense);
        openLater("ComZentai", shell::form::ZENTAI);
    };
}

// Opens a window beside this one, which stays usable. command is the name under which
// CommandWindows lists the form, so it must be spelled as in that list. A form opened this way
// also belongs in Form_QueryUnload.
void KTOROKU::openLater(const char* command, const char* form) {
    shell::OpenListedCompanion(CommandWindows(), *this, command, form, ui::OpenerMode::Keep);
}

// As openLater, but this window is disabled meanwhile: copying and backup work on the stored data,
// and no job should be edited during them.
void KTOROKU::openDisabling(const char* command, const char* form) {
    shell::OpenListedCompanion(CommandWindows(), *this, command, form, ui::OpenerMode::Disable);
}

// A click on the bare form reaches no box, so chain_ is told of it here before the base class
// handles the event.
void KTOROKU::mousePressEvent(QMouseEvent* event) {
    chain_.formClicked();
    ui::Form::mousePressEvent(event);
}

void KTOROKU::rebuildIndex() {
    if (ui::msgBox("インデックスの修復を実行します", ui::vbYesNo, "工事データ") != ui::vbYes) return;
    if (ui::forms().isLoaded(shell::form::BUN_SENTAKU)) ui::forms().unload(shell::form::BUN_SENTAKU);
    // The progress text replaces the caption during the rebuild, so the old one is kept and put
    // back on success and on failure alike.
    const std::string caption = Caption();
    {
        ui::WaitCursor hourglass;
        try {
            // The callback gets the number still to do and shows it in the title bar; it runs many
            // times and should stay cheap.
            RebuildKojiIndex([this](int32_t left) { setCaption("インデックス修復処理中 " + std::to_string(left)); });
        } catch (const vb::PlatformError& e) {
            // The old index stays in place when the rebuild cannot finish.
            setCaption(caption);
            shell::FileErrorBox(e);
            return;
        }
    }
    setCaption(caption);
}

// Writes the hand-over data and starts the tool. When either step fails the user is asked for the
// tool's path and both steps are tried again, until the tool starts or no tool is chosen. The
// hand-over is written anew in each round, before the start, so the tool finds it there.
void KTOROKU::startImportTool(bool pdf) {
    shell::State& s = shell::state();
    for (;;) {
        const bool started = vb::trySkip([&] {
            if (pdf)
                shell::WritePdfToolHandoff(state().LastDistrict);
            else
                shell::WriteSheetToolHandoff(state().LastDistrict);
            // A start that fails is turned into error 53, file not found, so that trySkip reports
            // it in the same way as a failed hand-over.
            if (!ui::startProgram(pdf ? s.PdfToolPath : s.SheetToolPath)) throw vb::PlatformError(53);
        });
        if (started) return;
        if ((pdf ? shell::AskPdfExportPath() : shell::AskSheetToolPath()) != shell::kToolChosen) return;
    }
}

// Prepares what the labels and lists read (district names, work types, correction tables), then
// resets and shows the window. Only after that does it decide between waiting for a job number and
// showing the current job, because showing a job looks its codes up in those tables.
void KTOROKU::Form_Load() {
    Move(0, 0);
    setCaption(std::string(kDesignCaption) + "  " + shell::kEditionText + "  " + "[データ領域:" +
               shell::state().DataFolderPath + "]");
    // Disabled until a job is shown or registered; enterJobShownState and register_ turn it on.
    cancel.setEnabled(false);
    List1.setVisible(false);
    for (QWidget* w : std::initializer_list<QWidget*>{&Comdel, &ComKakutei, &ComPUT, &ComOK}) w->setVisible(false);
    TankaReset.setVisible(false);
    shell::ApplyDateFormats({&imDate, &imDate1, &imDate2});
    CSCHK1.setValue(shell::state().KintoSetting == 1 ? 1 : 0);
    CheckNo.setValue(state().SekeiNoSetting == 1 ? 1 : 0);
    // The setting runs opposite to the mark: 0 is checked, and any other value is not.
    Xmarume.setChecked(shell::state().MarumeSetting == 0);
    // Hidden but still in use: readHeader takes its value and saveShownJob checks it, so it is
    // stored with the job.
    imNuHOSEII.setVisible(false);
    LabImageUp.setVisible(false);
    shell::state().WorkArea = 1;
    OpenTaxRate();
    CloseTaxFile();
    store::LoadDistrictNames();
    try {
        LoadKoshuNames();
    } catch (const vb::PlatformError& e) {
        // A file error opens no window: it goes to the handler of the
        // command that opened the form, and the user stays where that was.
        if (shell::IsFileError(e)) throw;
        // Other platform errors are told, and the window gives way to the main menu with no job
        // current. The return keeps the rest of the load from running without the work type names.
        ui::msgBox(shell::ErrorMessage(e), ui::vbOKOnly, "エラー");
        state().CurrentJobRecord = 0;
        state().CurrentJobNo = 0;
        shell::OpenListedMain(CommandWindows(), *this, "ComHEN", shell::form::MainMenu);
        return;
    }
    LoadHoseiTables();
    // The window starts without a new number pending, whatever it was left with before; a current
    // job found below is a stored one.
    newJobPending_ = 0;
    resetJobForm();
    Show();
    // A record number left by the window that led here brings its job back; below 1 there is none,
    // and only the number box is open.
    if (state().CurrentJobRecord < 1) {
        enterNoJobState();
        imNO.setFocus();
        return;
    }
    // The record has to be in the buffer before the next two lines, which take the district and
    // the header from it.
    ReadKojiRecord(state().CurrentJobRecord);
    shell::state().CurrentDistrict = shownJob().District;
    showJobRecord();
    enterJobShownState();
}

// The forms unloaded here are those opened through openLater. They stay open beside this window,
// and without this they would outlive it.
void KTOROKU::Form_QueryUnload(int16_t&, int) {
    for (const char* f : {shell::form::HACHU, shell::form::ROSEN, shell::form::koji_l, shell::form::KOJI_KEN, shell::form::ZENTAI})
        ui::forms().unload(f);
}

// --- boxes and record ----------------------------------------------------------

JobHeader KTOROKU::readHeader() const {
    // Takes the texts as typed, with no check: SaveJob decides and names the field it refuses. A
    // field added to JobHeader needs a line here and one in showHeader, or its value is lost when
    // the job is saved.
    JobHeader h;
    h.SubmitDate = imDate.valueText();
    h.JobName1 = imNAM1.text();
    h.JobName2 = imNAM2.text();
    h.WorkType = imKOSHU.text();
    h.District = imCHIKU.text();
    h.AdvanceClass = imMAE.text();
    h.GuaranteeClass = imHOSHO.text();
    h.EnvClass = imIMAGE.text();
    h.CorrectionClass = imHOSEI.text();
    h.LeveeHeightClass = imEntei.text();
    // An empty factor box counts as 0, so the header cannot tell an empty factor from a typed 0.
    h.KyotuFactor = imNuHOSEIK.single().value_or(vb::Single(0));
    h.GenbaFactor = imNuHOSEIG.single().value_or(vb::Single(0));
    h.ImageUpRate = imNuHOSEII.single().value_or(vb::Single(0));
    h.OrdererCode = imHACHU.text();
    h.OrdererName = imHACHUN.text();
    h.RouteCode = imROSEN.text();
    h.RouteName = imROSENN.text();
    h.PeriodFrom = imDate1.valueText();
    h.PeriodTo = imDate2.valueText();
    h.Place = imBASHO.text();
    h.PaymentTerms = imJOKEN.text();
    h.ValidUntil = imKIGEN.text();
    h.OtherText = imBIKO.text();
    h.Honorific = imText4.text();
    for (std::size_t i = 0; i < h.CoverLabels.size(); ++i) h.CoverLabels[i] = imKOUMOKU[i].text();
    return h;
}

// The counterpart of readHeader. The order matters where one box acts on another: work type and
// class come before the factors, and the labels and the day count last, since they are worked out
// from the filled boxes.
void KTOROKU::showHeader(const JobHeader& h) {
    imDate.setValueText(h.SubmitDate);
    imNAM1.setText(h.JobName1);
    imNAM2.setText(h.JobName2);
    imKOSHU.setText(h.WorkType);
    imCHIKU.setText(h.District);
    imMAE.setText(h.AdvanceClass);
    imHOSHO.setText(h.GuaranteeClass);
    imIMAGE.setText(h.EnvClass);
    // For a work type without a levee height the class in the header is not put into the box.
    if (LeveeHeightShown(h.WorkType)) imEntei.setText(h.LeveeHeightClass);
    imHOSEI.setText(h.CorrectionClass);
    auto number = [](ui::ImNumber& b, vb::Single v, bool keepEmpty) {
        if (keepEmpty)
            b.clear();
        else
            b.setValue(v);
    };
    // These come after the work type: a change of it runs applyHoseiFactors, which would otherwise
    // put the factors of the class over those stored with the job.
    number(imNuHOSEIK, h.KyotuFactor, false);
    number(imNuHOSEIG, h.GenbaFactor, false);
    number(imNuHOSEII, h.ImageUpRate, false);
    imHACHU.setText(h.OrdererCode);
    imHACHUN.setText(h.OrdererName);
    imText4.setText(h.Honorific);
    imROSEN.setText(h.RouteCode);
    imROSENN.setText(h.RouteName);
    imBASHO.setText(h.Place);
    imJOKEN.setText(h.PaymentTerms);
    imDate1.setValueText(h.PeriodFrom);
    imDate2.setValueText(h.PeriodTo);
    imKIGEN.setText(h.ValidUntil);
    imBIKO.setText(h.OtherText);
    for (std::size_t i = 0; i < h.CoverLabels.size(); ++i) imKOUMOKU[i].setText(h.CoverLabels[i]);
    showLabels();
    showPeriodDays();
}

// Brings the boxes to the defaults of NewJobHeader and empties the number and the labels. It
// touches neither the current job in the shared state nor newJobPending_, so the callers set those
// themselves and fill in imNO afterwards.
void KTOROKU::resetJobForm() {
    // The guard keeps the reset of the spin from choosing an honorific; that comes from the new
    // header through showHeader.
    spinGuard_ = true;
    CSSpin1.setValue(1);
    spinGuard_ = false;
    LabGASAN.setCaption("");
    imNO.setText("");
    JobHeader h = NewJobHeader();
    // The factor boxes of a new job are empty, not 0.
    showHeader(h);
    imNuHOSEIK.clear();
    imNuHOSEIG.clear();
    imNuHOSEII.clear();
    // showLabels leaves most labels alone when their code gives no text, so old ones must be
    // emptied here. It then fills in those that belong to the default codes.
    for (ui::Label* l : {&LabKOSHU, &LabMAE, &LabIMAGE, &LabHOSEI, &LaBCHOKO, &LabUKE, &labUKEZEI})
        l->setCaption("");
    showLabels();
    // The levee height is hidden until koshuChanged meets a work type that has one.
    imEntei.setText("");
    imEntei.setEnabled(false);
    imEntei.setVisible(false);
    LaEntei.setCaption("");
    LaEntei.setVisible(false);
}

// Expects the job in the buffer already and resetJobForm to have run. The header goes to the
// boxes, while the sums, tax and change count are labels worked out from the record and the job's
// files.
void KTOROKU::showJobRecord() {
    const KojiRecord& r = shownJob();
    imNO.setText(std::to_string(r.JobNo));
    showHeader(HeaderFromRecord(r));
    const JobRecordLabels labels = LabelsOfRecord(r, shownFiles());
    LaHEN.setCaption(labels.ChangeCount);
    LaBCHOKO.setCaption(labels.DirectCost);
    LabUKE.setCaption(labels.ContractPrice);
    labUKEZEI.setCaption(labels.Tax);
    LabGASAN.setCaption(labels.Zentai);
    // The messages come last, so that they stand before a window already filled with the job they
    // speak of.
    if (labels.OtherKindMessage) ui::msgBox(*labels.OtherKindMessage, ui::vbExclamation, "土木工事");
    if (labels.KeptSumsMessage) ui::msgBox(*labels.KeptSumsMessage, ui::vbExclamation, "土木工事");
}

// Draws the labels from the codes now in the boxes. A code without a text, such as one half typed,
// leaves its label unchanged; only the guarantee label is written each time.
void KTOROKU::showLabels() {
    const int district = valOf(imCHIKU);
    // The range test also guards the array: a box of two digits can hold 99, but the names end at
    // 28.
    if (district >= 1 && district <= 28 && !imCHIKU.text().empty())
        LabCHIKU.setCaption(text::rtrimBlanks(store::state().DistrictNames[district]));
    if (auto t = ImageLabel(imIMAGE.text())) LabIMAGE.setCaption(*t);
    if (auto t = EnteiLabel(imEntei.text())) LaEntei.setCaption(*t);
    const HoseiParameters& p = state().Hosei;
    if (auto t = CodeLabel(imKOSHU.text(), kKoshuCount,
                           [](int v) { return text::rtrimBlanks(state().KoshuNames[static_cast<std::size_t>(v)]); }))
        LabKOSHU.setCaption(*t);
    if (auto t = CodeLabel(imMAE.text(), p.MaeOptionCount,
                           [&p](int v) { return p.MaeHoseiTexts[static_cast<std::size_t>(v)]; }))
        LabMAE.setCaption(*t);
    LabHOSHO.setCaption(
        HoshoLabel(imHOSHO.text(), p.HoshoOptionCount, [&p](int v) { return p.HoshoTexts[static_cast<std::size_t>(v)]; }));
    showHoseiLabel();
}

// The text depends on the work type as well as on the class, so this must run when either changes.
// When the pair has no text, label and marks stay as they are.
void KTOROKU::showHoseiLabel() {
    auto t = HoseiClassText(state().Hosei, valOf(imKOSHU), valOf(imHOSEI));
    if (!t) return;
    LabHOSEI.setCaption(*t);
    // The marks beside the factors tell that the class sets them.
    for (ui::Label& x : hoseiX) x.setCaption(kHoseiMark);
}

// The factor boxes take the factors of the correction class for the work type.
void KTOROKU::applyHoseiFactors() {
    const HoseiFactors f =
        ApplyHoseiFactors(valOf(imKOSHU), imHOSEI.text(), JobFormHoseiTables(state().Hosei));
    // The class can come back different from the one typed, and the box then follows it, so that
    // the class stored fits the factors beside it.
    if (f.CorrectionClass != imHOSEI.text()) imHOSEI.setText(f.CorrectionClass);
    // A factor that is not given leaves its box alone, so a value typed there is kept.
    if (f.Kyotu) imNuHOSEIK.setValue(*f.Kyotu);
    if (f.Genba) imNuHOSEIG.setValue(*f.Genba);
}

// Fits the window to the work type: shows or hides the levee height and takes over the factors. It
// also runs when no job is open, which is why it looks at imNO before enabling anything for other
// work types.
void KTOROKU::koshuChanged() {
    const bool levee = LeveeHeightShown(imKOSHU.text());
    if (!levee) {
        // imNO is disabled exactly while a job is open, so the class box can be used with a job
        // and stays locked without one.
        imHOSEI.setEnabled(!imNO.isEnabled());
        imEntei.setEnabled(false);
        // The class is emptied and not just hidden, since readHeader would otherwise store it for
        // a work type that has no levee height.
        imEntei.setText("");
        imEntei.setVisible(false);
        LaEntei.setCaption("");
        LaEntei.setVisible(false);
    } else {
        imEntei.setEnabled(true);
        imEntei.setVisible(true);
        LaEntei.setVisible(true);
    }
    imNuHOSEII.setVisible(false);
    LabImageUp.setVisible(false);
    // Under class 1 the hidden image-up rate is set to 0, because the user has no way to see or
    // correct an older value.
    if (imHOSEI.text() == "1") imNuHOSEII.setValue(0);
    applyHoseiFactors();
}

void KTOROKU::showPeriodDays() {
    const auto days = PeriodDays(imDate1.valueText(), imDate2.valueText());
    // When the dates give no day count, for example while one is missing, the label is emptied and
    // no old count remains.
    lanisuu.setCaption(days ? std::to_string(*days) + "日間" : "");
}

// Also shows ComHEN when unlocking and hides it when locking. A caller that wants it otherwise
// must set it after this call, as newJob does.
void KTOROKU::lockJobBoxes(bool locked) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             &imDate, &imNAM1, &imNAM2, &imKOSHU, &imCHIKU, &imMAE, &imIMAGE, &imEntei, &imHOSEI, &imNuHOSEIK,
             &imNuHOSEIG, &imNuHOSEII, &imHACHU, &imHACHUN, &imROSEN, &imROSENN, &imDate1, &imDate2, &imBASHO,
             &imJOKEN, &imKIGEN, &imBIKO})
        w->setEnabled(!locked);
    for (auto& b : imKOUMOKU) b.setEnabled(!locked);
    LaHEN.setEnabled(!locked);
    ComHEN.setVisible(!locked);
}

// Only the number box is left to type in. The buttons that need a job are hidden, although their
// handlers also test for one themselves.
void KTOROKU::enterNoJobState() {
    lockJobBoxes(true);
    for (QWidget* w : std::initializer_list<QWidget*>{&ComPUT, &ComOK, &Comdel, &ComKakutei}) w->setVisible(false);
    TankaReset.setVisible(false);
    imNO.setEnabled(true);
}

// The state of a stored job: its number is fixed, all job commands are in reach and the focus goes
// to 見積作成, the usual next step.
void KTOROKU::enterJobShownState() {
    // A job shown can always be left to the main menu, however it came to
    // be shown (the load, a number typed, 前, 次, 直前ﾃﾞｰﾀ).
    cancel.setEnabled(true);
    lockJobBoxes(false);
    LaHEN.setVisible(true);
    for (QWidget* w : std::initializer_list<QWidget*>{&Comdel, &ComKakutei, &ComPUT, &ComOK}) w->setVisible(true);
    TankaReset.setVisible(true);
    imNO.setEnabled(false);
    ComOK.setFocus();
}

// Deleting and price fixing are hidden, because they work on what is stored and a new job has
// nothing stored yet; register_ brings them back. The change count is hidden for the same reason.
void KTOROKU::enterNewJobState() {
    lockJobBoxes(false);
    LaHEN.setVisible(false);
    for (QWidget* w : std::initializer_list<QWidget*>{&Comdel, &ComKakutei}) w->setVisible(false);
    TankaReset.setVisible(false);
    ComPUT.setVisible(true);
    ComOK.setVisible(true);
    imNO.setEnabled(false);
    imDate.setFocus();
}

// --- Enter in the boxes ------------------------------------------------------------

void KTOROKU::enterJobNumber() {
    const std::string text = imNO.text();
    if (!ParseJobNumber(text)) {
        ui::beep();
        return;
    }
    // A copy goes into the call, which may change it. The member takes the result only after the
    // entry succeeded, so a refusal or a file error leaves the mark of the present job alone.
    int16_t pending = newJobPending_;
    JobEntry entry;
    try {
        entry = EnterJobNumber(text, pending);
    } catch (const vb::PlatformError& e) {
        // A file error leaves the form as it was before the entry.
        shell::FileErrorBox(e);
        return;
    }
    // The window is left untouched, with the number still in the box to be corrected.
    if (entry == JobEntry::Refused || entry == JobEntry::NoRoom) {
        ui::beep();
        return;
    }
    newJobPending_ = pending;
    resetJobForm();
    // The number belonged to a stored job, which is now in the buffer; otherwise the rest prepares
    // a new job under that number.
    if (entry == JobEntry::Opened) {
        showJobRecord();
        enterJobShownState();
        return;
    }
    // resetJobForm has emptied the box, so the number is put back from the shared state.
    imNO.setText(std::to_string(state().CurrentJobNo));
    enterNewJobState();
    // A typed new number keeps 設計変更 in reach (the header is unlocked).
    ComHEN.setVisible(true);
}

// --- commands ------------------------------------------------------------------------

void KTOROKU::showStepResult(int step) {
    List1.setVisible(false);
    // Restored differs from Shown only by the beep, and both draw the window anew from the buffer.
    // NoJob leaves the boxes and returns to the number, and Unchanged does nothing at all.
    switch (static_cast<JobStep>(step)) {
        case JobStep::Restored:
            ui::beep();
            [[fallthrough]];
        case JobStep::Shown:
            // The job now in the buffer is a stored one, so a new number still pending is given
            // up.
            newJobPending_ = 0;
            resetJobForm();
            showJobRecord();
            enterJobShownState();
            break;
        case JobStep::NoJob:
            ui::beep();
            imNO.setFocus();
            break;
        case JobStep::Unchanged:
            break;
    }
}

// Stores the boxes as the current job and returns true only when that is done. On false the window
// stays open with what was typed, and the callers must stop there and open nothing.
bool KTOROKU::saveShownJob() {
    int16_t refused = 0;
    // A factor typed past its range and not yet committed (a menu command
    // leaves the focus in the box) is refused in its words first.
    for (ui::ImNumber* b : {&imNuHOSEIK, &imNuHOSEIG, &imNuHOSEII})
        if (!b->acceptTyped()) return false;
    // A file error (a full disk among them) goes through the file-error box:
    // the job is stored whole or not at all, and the window stays as it is so
    // that the user can make room and press again.
    if (!shell::TrapFileErrors([&] { refused = SaveJob(readHeader(), newJobPending_); })) return false;
    // SaveJob returns 0 when the job is stored, else the number of the refused field. boxOf finds
    // the box through the numbers given in wireBoxes, so a refused kFieldSubmitDate puts the focus
    // into imDate; a field without a box gets only the beep.
    if (refused) {
        ui::beep();
        if (ui::InputBox* b = chain_.boxOf(refused)) b->setFocus();
        return false;
    }
    return true;
}

// The underscore is needed because register is a reserved word in C++.
void KTOROKU::register_() {
    List1.setVisible(false);
    if (state().CurrentJobNo == 0 || state().CurrentJobRecord == 0) return;
    if (!saveShownJob()) return;
    // Cleared only after the save succeeded: a job whose save failed is still new, and the next
    // attempt has to treat it so.
    newJobPending_ = 0;
    // A registered job is a shown job: it can be left to the main menu, also
    // when the form opened without one.
    cancel.setEnabled(true);
    // These were hidden for a new job; with the job stored they have something to work on.
    Comdel.setVisible(true);
    ComKakutei.setVisible(true);
    TankaReset.setVisible(true);
    ComOK.setFocus();
}

// Drops the boxes without asking and returns to the number box. With CurrentJobRecord at 0 the
// commands that need a job return at once.
void KTOROKU::abandon() {
    List1.setVisible(false);
    ClearJobRecord();
    resetJobForm();
    state().CurrentJobRecord = 0;
    newJobPending_ = 0;
    enterNoJobState();
    imNO.setFocus();
}

void KTOROKU::deleteJob() {
    State& s = state();
    if (s.CurrentJobNo == 0 || s.CurrentJobRecord == 0) return;
    List1.setVisible(false);
    // No is the default button, so an Enter pressed by habit does not delete.
    if (ui::msgBox("このデータを削除します。", ui::vbYesNo | ui::vbCritical | ui::vbDefaultButton2, "") != ui::vbYes)
        return;
    // A new job not stored yet has no record and no files to remove.
    if (newJobPending_ == 0) {
        // On an error the method returns before the reset, so the job stays in the window and the
        // deletion can be tried again.
        try {
            const auto left = DeleteJob();
            (void)left;
        } catch (const vb::PlatformError& e) {
            shell::FileErrorBox(e);
            return;
        }
    }
    resetJobForm();
    // Both numbers and the pending mark are cleared together, so that no command can still reach
    // the deleted job.
    s.CurrentJobRecord = 0;
    s.CurrentJobNo = 0;
    newJobPending_ = 0;
    lockJobBoxes(true);
    Comdel.setVisible(false);
    ComKakutei.setVisible(false);
    TankaReset.setVisible(false);
    imNO.setEnabled(true);
    imNO.setFocus();
}

// Asks, applies the change to the job's files, stores the header and opens the breakdown. Each
// step runs only when the one before it succeeded.
void KTOROKU::designChange() {
    State& s = state();
    if (s.CurrentJobNo == 0 || s.CurrentJobRecord == 0) return;
    // The number is needed before the question, whose title tells which change this will be.
    const int32_t n = PrepareDesignChange(newJobPending_ != 0);
    if (ui::msgBox("設計変更の処理を実行します。", ui::vbYesNo, "第" + std::to_string(n) + "回目の変更をします") !=
        ui::vbYes)
        return;
    bool applied = false;
    // The change rewrites every file of the job and the breakdown opens on
    // it: what stands in the way of either is met before the first write.
    if (!shell::TrapFileErrors([&] {
            store::RequireOwnFiles(JobAndBreakdownPaths(shownFiles()));
            applied = ApplyDesignChange(shownFiles());
        }))
        return;
    // Reached without a file error: the change was declined, so nothing is saved and the breakdown
    // stays closed.
    if (!applied) {
        ui::beep();
        return;
    }
    // The boxes are stored after the change, so that what was typed here goes into the changed job
    // and the breakdown opens with it.
    if (!saveShownJob()) return;
    shell::OpenListedMain(CommandWindows(), *this, "ComHEN", shell::form::uchi);
}

// Replaces the basic prices the job uses by temporary ones, after a question. It works on the
// stored files of the job; the header boxes are not saved here.
void KTOROKU::fixPrices() {
    if (state().CurrentJobNo == 0 || state().CurrentJobRecord == 0) return;
    if (ui::msgBox("使用している基本単価をすべて臨時単価に変換します。", ui::vbOKCancel, "単価確定") != ui::vbOK) return;
    ui::WaitCursor hourglass;
    int32_t count = 0;
    const bool finished = shell::TrapFileErrors([&] {
        // The callback gets the code of a price that was not found and names it in the title of
        // its message.
        count = FixJobPrices(shownFiles(), [](int32_t code) {
            ui::msgBox("基本単価がみあたりません。", ui::vbExclamation, "No." + std::to_string(code) + "変換できません。");
        });
    });
    // After a file error the count would not tell what was done, so the closing message is left
    // out.
    if (!finished) return;
    ui::msgBox(std::to_string(count) + "件　変換", ui::vbInformation, "単価確定処理終了");
}

// The way back from fixPrices, built alike: a question, the work under the file-error trap, and a
// count that appears only when the work finished.
void KTOROKU::undoPriceFixing() {
    if (state().CurrentJobNo == 0 || state().CurrentJobRecord == 0) return;
    if (ui::msgBox("臨時単価に変換した単価を基本単価に戻します。", ui::vbOKCancel, "単価確定解除") != ui::vbOK) return;
    ui::WaitCursor hourglass;
    int32_t count = 0;
    if (!shell::TrapFileErrors([&] { count = UndoJobPriceFixing(shownFiles()); })) return;
    ui::msgBox(std::to_string(count) + "件　処理", ui::vbInformation, "単価確定解除終了");
}

void KTOROKU::newJob() {
    // On success the new number is in the shared state. When none can be given, the window keeps
    // what it showed.
    if (!AssignNewJobNumber()) {
        ui::beep();
        return;
    }
    // Marks the job as not stored yet: deleteJob then skips the files, and SaveJob is told that
    // the job is new.
    newJobPending_ = 1;
    resetJobForm();
    imNO.setText(std::to_string(state().CurrentJobNo));
    enterNewJobState();
    // Unlocking the boxes has just shown this button, so it can only be hidden after
    // enterNewJobState.
    ComHEN.setVisible(false);
}

void KTOROKU::pasteRemembered() { chain_.pasteLast(); }

}  // namespace job

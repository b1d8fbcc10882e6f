/*
 * Runs the window that works out the indirect costs of a whole work, or of one job, and lays out
 * the rule sheet for the chosen limit-price rule. An edit goes from a box or grid row into the
 * shared record buffer; computeShown turns the buffer into results and takes the worked record
 * back, and CalcKijunPrices builds the sheet from both. FillingForm is 1 while the window writes
 * its own boxes. Files are written by 登録, 決定, 削除 and a はい on closing; the other edits live only in
 * the buffer.
 */
#include "job/forms/zentai.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "job/field_ranges.h"
#include "job/forms/command_windows.h"
#include "job/forms/kansetu.h"
#include "job/header_labels.h"
#include "job/hosei_tables.h"
#include "job/keihi_compute.h"
#include "job/kijun.h"
#include "job/koji_store.h"
#include "job/printed_job.h"
#include "job/record_checks.h"
#include "job/state.h"
#include "job/tax_file.h"
#include "job/tsumiage_names.h"
#include "job/zentai_keihi.h"
#include "job/zentai_reverse.h"
#include "job/zentai_store.h"
#include "platform/sheet/xlsx.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/grid_columns.h"
#include "platform/ui/help.h"
#include "platform/ui/key_codes.h"
#include "platform/ui/keys.h"
#include "platform/ui/placement.h"
#include "platform/ui/screen.h"
#include "platform/vb/interaction.h"
#include "platform/vb/math.h"
#include "platform/vb/skip.h"
#include "shell/file_error.h"
#include "shell/form_names.h"
#include "shell/print_request.h"
#include "shell/state.h"
#include "shellui/bounded_numbers.h"
#include "store/figure_bound.h"
#include "store/kept_sums.h"

namespace job {

namespace {

// Red sits in the lowest byte, then green, then blue: rgb(255, 255, 0) gives 255 + 65280 = 65535.
constexpr ui::GridColor rgb(int r, int g, int b) { return static_cast<ui::GridColor>(r | (g << 8) | (b << 16)); }
constexpr ui::GridColor kRowYellow = rgb(255, 255, 0);
constexpr ui::GridColor kWhite = rgb(255, 255, 255);
constexpr ui::GridColor kBlack = rgb(0, 0, 0);
constexpr ui::GridColor kRed = rgb(255, 0, 0);
constexpr ui::GridColor kBlue = rgb(0, 0, 255);
constexpr ui::GridColor kLimitGrey = rgb(240, 240, 240);
// The largest amount of the amount grid; amounts are never below 0.
constexpr const char* kAmountMaxText = "9999999999999";

// White leaves the switch by break and shares the last return, so a value without a case of its
// own also comes out white.
ui::GridColor backOf(KijunBack b) {
    switch (b) {
    case KijunBack::Title: return rgb(210, 210, 210);
    case KijunBack::Yellow: return rgb(255, 255, 150);
    case KijunBack::Green: return rgb(0, 255, 0);
    case KijunBack::White: break;
    }
    return kWhite;
}

// The position of a text is the rounding mode stored in the record: entry 0 cuts below 1,000 yen,
// entry 4 below 100 yen. The order must therefore stay as it is, or stored works would be rounded
// differently; a new mode can only go at the end.
const char* const kRoundTexts[7] = {"税抜計：    1,000円未満切捨", "税抜計：   10,000円未満切捨",
                                    "税抜計：  100,000円未満切捨", "税抜計：1,000,000円未満切捨",
                                    "税抜計：      100円未満切捨", "税抜計：       10円未満切捨",
                                    "税抜計：        1円未満切捨"};
// The columns of the rule sheet ss1 (no column captions: its first row is
// the sheet's own title line): the amounts grouped, the rates and counts
// right aligned, the item names in the slightly larger font.
ui::GridColumn kijunNumber(double width) {
    return {.width = width, .type = ui::CellType::Number, .decimals = 0, .grouped = true, .min = "-99999999999999",
            .max = "99999999999999", .align = ui::HAlign::Right};
}
ui::GridColumn kijunText(double width, ui::HAlign align = ui::HAlign::Default) {
    return {.width = width, .type = ui::CellType::Static, .align = align};
}
// Entry 0 stands for the row-header column, so the index equals the grid's column number.
// SetKijunColumns and ExportKijunSheet rely on that when they look up a width by column.
const ui::GridColumn kKijunColumns[kKijunSheetCols + 1] = {
    {.width = 0},
    {.width = 18, .type = ui::CellType::Static, .fontName = "ＭＳＰ ゴシック", .fontSize = 9},
    kijunNumber(12),
    kijunText(10, ui::HAlign::Right),
    kijunNumber(12),
    kijunText(8, ui::HAlign::Right),
    kijunNumber(12),
    kijunNumber(12),
    kijunText(8, ui::HAlign::Right),
    kijunNumber(12),
    kijunNumber(12),
};
constexpr double kRowHeight = 12;  // the standard row height of ss1 (points)

constexpr const char* kTitle = "全体工事";
constexpr const char* kUnregisteredAmounts = "入力した金額が登録されていません。登録しますか？";

std::string numText(double v) { return vb::NumText(v); }
double numOf(const std::string& t) { return vb::Val(t); }
// The class fields of the record hold one character, so just the first is taken. The empty check
// gives a blank field an empty result.
std::string first(const std::string& t) { return t.empty() ? std::string() : t.substr(0, 1); }

}  // namespace

ZENTAI::ZENTAI()
    : ui::Form(shell::form::ZENTAI), Frameg(this), imNO(this), imNAM1(this), imNAM2(this), imKOSHU(this), imMAE(this),
      imIMAGE(this), imHOSEI(this), imHOSHO(this), imEntei(this), imShukyu(this), imNuHOSEIK(this), imNuHOSEIG(this),
      imNuHOSEII(this), imZEI(this), imNumg(&Frameg), LabKOSHU(this), LabMAE(this), LabIMAGE(this), LabHOSEI(this),
      LabHOSHO(this), LaEntei(this), LaShukyu(this), Label2(&Frameg), Label3(this), Combo1(this), ComboKIJUN(this),
      List1(this), Comtenki(this), ComPUT(this), Comdel(this), ComCAN(this), Command2(this), Command1(this),
      ComKJcan(&Frameg), ComKijun(this), Commandg1(&Frameg), Commandg2(&Frameg), ss(this), ss1(this), menuBar(this),
      cancel(menuBar.addItem("閉じる(&Q)")), NEWMAKE(menuBar.addItem("新規(&N)")), ichiran(menuBar.addItem("一覧(&V)")),
      PRINTMENU(menuBar.addItem("印刷(&P)")), keiprintp(PRINTMENU.addItem("印刷(&P)")),
      keiview(PRINTMENU.addItem("プレビュー(&V)")), ku1(PRINTMENU.addItem("-")), FONT(PRINTMENU.addItem("フォント(&F)")),
      COPY(menuBar.addItem("直前文字張付(&C)")), HELP(menuBar.addItem("ヘルプ(&H)")),
      kijunMASTER(menuBar.addItem("低入札調査基準値設定(&J)")), printKIJUN(menuBar.addItem("調査基準値:計算結果印刷(&S)")),
      ecelKIJUN(menuBar.addItem("調査基準値:計算結果EXCEL変換(&X)")) {
    // A window of long entry like the job form: Esc never closes it.
    setEscapeCloses(false);
    // The captions have to be set before buildLayout runs, because it hands captions 14, 15, 17
    // and 19 to the number boxes as the names used when a value is refused. An index missing here,
    // such as 9, gets a label without text that is not placed in the layout.
    const std::pair<int, const char*> captions[] = {{0, "工事No"},         {1, "工事名(上)"},       {2, "工事名(下)"},
                                                    {3, "工種区分"},       {4, "堤頂までの高さ"},   {5, "補正区分"},
                                                    {6, "基準値選択"},     {7, "週休補正"},         {8, "契約保証"},
                                                    {14, "共通仮設費補正"}, {15, "現場管理費補正"}, {16, "現場環境改善費"},
                                                    {17, "現場環境改善費補正"}, {19, "消費税率"},   {21, "前払い"}};
    for (auto& l : Label1) l = std::make_unique<ui::Label>(this);
    for (auto [i, c] : captions) Label1[static_cast<std::size_t>(i)]->setCaption(c);
    buildLayout();
    wireBoxes();
    wireCommands();
}

const KojiRecord& ZENTAI::shownJob() { return state().JobRecordBuffer; }
store::JobFiles ZENTAI::shownFiles() { return ShownJobFiles(); }

// Returns the buffer in the job state itself, not a copy. Whatever this window changes in it is at
// once what other windows using that state see, which is why CloseForm puts the job's own whole
// work back.
ZentaiRecord& ZENTAI::shownZentai() { return state().ZentaiRecordBuffer; }

void ZENTAI::buildLayout() {
    setCaption(kTitle);
    Frameg.setCaption("逆計算");
    Label2.setCaption("工事費(税抜き)を入力して下さい");
    Label3.setCaption("注意！随時契約の場合には　現工事の金額及び設定を入力してください。");
    const std::pair<ui::CommandButton*, const char*> buttons[] = {
        {&Comtenki, "決定"}, {&ComPUT, "登録"}, {&Comdel, "削除"}, {&ComCAN, "中止"}, {&Command2, "逆計算(予定価格入力)"},
        {&Command1, "基準選択解除"}, {&ComKJcan, "計算中止"}, {&ComKijun, "基準値再読込"}, {&Commandg1, "Ok"}, {&Commandg2, "中止"}};
    for (auto [b, c] : buttons) b->setCaption(c);
    imNAM1.setMaxLength(50);
    imNAM2.setMaxLength(50);
    // The next loop cuts these boxes down to one character again, except imKOSHU: work types run
    // past 22 and need two digits.
    for (ui::ImText* b : {&imKOSHU, &imMAE, &imIMAGE, &imHOSEI, &imHOSHO, &imEntei, &imShukyu}) b->setMaxLength(2);
    for (ui::ImText* b : {&imMAE, &imIMAGE, &imHOSEI, &imHOSHO, &imEntei, &imShukyu}) b->setMaxLength(1);
    // Typed factors, the tax rate and the amounts are held to what the rules
    // can use: a value outside is refused under the box's caption.
    const std::pair<ui::ImNumber*, std::size_t> factorBoxes[] = {{&imNuHOSEIK, 14}, {&imNuHOSEIG, 15}, {&imNuHOSEII, 17}};
    for (auto [box, label] : factorBoxes) shell::BoundNumberBox(*box, kFactorRange, Label1[label]->caption());
    shell::BoundNumberBox(imZEI, kTaxRateRange, Label1[19]->caption());
    shell::SayRefusedGridNumbers(ss, kTitle);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 0, 4, 4);
    outer->setMenuBar(&menuBar);
    auto* top = new QGridLayout;
    top->setHorizontalSpacing(6);
    top->setVerticalSpacing(2);
    const auto L = [this](int i) { return Label1[static_cast<std::size_t>(i)].get(); };
    const auto put = [&](int row, int col, QWidget* w, int span = 1) { top->addWidget(w, row, col, 1, span); };
    put(0, 0, L(0));
    put(0, 1, &imNO);
    put(0, 2, &Label3, 6);
    put(1, 0, L(1));
    put(1, 1, &imNAM1, 4);
    put(2, 0, L(2));
    put(2, 1, &imNAM2, 4);
    const std::tuple<int, ui::ImText*, ui::Label*> codes[] = {{3, &imKOSHU, &LabKOSHU}, {21, &imMAE, &LabMAE},
                                                              {8, &imHOSHO, &LabHOSHO}, {7, &imShukyu, &LaShukyu},
                                                              {16, &imIMAGE, &LabIMAGE}, {5, &imHOSEI, &LabHOSEI},
                                                              {4, &imEntei, &LaEntei}};
    int row = 3;
    // The seven codes fill rows 3 to 9 in the order of the table above; the label number only
    // picks the caption and says nothing about the row.
    for (auto [label, box, caption] : codes) {
        put(row, 0, L(label));
        put(row, 1, box);
        put(row, 2, caption, 3);
        ++row;
    }
    put(0, 8, L(14));
    put(0, 9, &imNuHOSEIK);
    put(1, 8, L(15));
    put(1, 9, &imNuHOSEIG);
    put(2, 8, L(17));
    put(2, 9, &imNuHOSEII);
    put(3, 8, L(19));
    put(3, 9, &imZEI);
    put(4, 8, &Combo1, 2);
    put(5, 8, L(6));
    put(5, 9, &ComboKIJUN, 2);
    put(6, 8, &ComKijun);
    put(6, 9, &Command1);
    put(7, 8, &Command2, 2);
    auto* btns = new QHBoxLayout;
    for (ui::CommandButton* b : {&Comtenki, &ComPUT, &Comdel, &ComCAN}) btns->addWidget(b);
    top->addLayout(btns, 8, 8, 1, 3);
    auto* fg = new QGridLayout(&Frameg);
    fg->addWidget(&Label2, 0, 0, 1, 3);
    fg->addWidget(&imNumg, 1, 0, 1, 3);
    fg->addWidget(&Commandg1, 2, 0);
    fg->addWidget(&Commandg2, 2, 1);
    fg->addWidget(&ComKJcan, 2, 2);
    top->addWidget(&Frameg, 0, 11, 9, 1);
    top->setColumnStretch(12, 1);
    outer->addLayout(top);
    auto* grids = new QHBoxLayout;
    grids->addWidget(&ss, 0);
    grids->addWidget(&ss1, 1);
    outer->addLayout(grids, 1);
    ss.setMinimumWidth(330);
    // The pick list shows over the form beside the code captions, and the
    // controls that come and go keep their room: neither re-flows the form
    // (the amount grid keeps its rows).
    ui::floatOver(List1, LabKOSHU, ui::FloatPlace::Right);
    ui::keepPlaceWhenHidden({&Comtenki, &ComPUT, &Comdel, &Frameg, &LaEntei, &LaShukyu, Label1[4].get(),
                             Label1[7].get(), Label1[17].get(), &Label3, &imEntei, &imNuHOSEII, &imShukyu});
    List1.setVisible(false);
}

bool ZENTAI::jobMode() const { return mode_ == ZentaiMode::JobExpense; }

// 決定 stays hidden in job mode whatever the caller asks for, since it hands a whole-work number to
// the indirect-cost window and a single job has none to hand over.
void ZENTAI::showButtons(bool del, bool put, bool tenki) {
    Comdel.setVisible(del);
    ComPUT.setVisible(put);
    Comtenki.setVisible(tenki && !jobMode());
}

// ---- opening ----------------------------------------------------------------

void ZENTAI::Form_Load() {
    // Opens in one of two modes. In job mode the shown job is read again, checked and priced; in
    // whole-work mode the whole work the job belongs to is loaded, or the job's settings alone
    // stay in the buffer as a start. Only after the buffer is settled are the boxes, grid and
    // sheet filled from it.
    State& s = state();
    ZentaiRecord& w = shownZentai();
    // The item names label the grid and the sheet, whichever window opened us.
    vb::trySkip([] { LoadTsumiageNames(); });
    Frameg.setVisible(false);
    // Raised before the first box is written and lowered at the end of loading. Without it,
    // filling the boxes would run the change handlers, which would write half-filled boxes back
    // into the buffer and recompute each time.
    FillingForm = 1;
    placeTopLeftFullWidth();
    shownKeihi_ = {};
    LayoutKijunSheet();
    showButtons(false, false, false);
    List1.setVisible(false);
    ClearZentaiRecord(w);
    ClearZentaiScreen();
    Label3.setVisible(!jobMode());
    Combo1.clear();
    for (const char* t : kRoundTexts) Combo1.addItem(t);
    Combo1.setListIndex(0);
    imShukyu.setVisible(jobMode());
    Label1[7]->setVisible(jobMode());
    LaShukyu.setVisible(jobMode());
    // The work-week correction belongs to a single job. For a whole work both the buffer and the
    // hidden box are set to "0", so that neither can bring an old class into the costs.
    if (!jobMode()) {
        w.ZentaiShukyu = "0";
        imShukyu.setText("0");
    }
    const auto copySettings = [&w](const KojiRecord& r) {
        w.ZentaiKoshu = r.WorkType;
        w.ZentaiMae = first(r.AdvanceClass[1]);
        w.ZentaiHosho = first(r.GuaranteeClass[1]);
        w.ZentaiKankyoKind = first(r.EnvClass[1]);
        w.ZentaiHoseiKubun = first(r.CorrectionClass[1]);
        w.ZentaiHoseiKyotu = r.KyotuFactor[1];
        w.ZentaiHoseiGenba = r.GenbaFactor[1];
        w.ZentaiHoseiKankyo = r.ImageUpRate[1];
        w.ZentaiEntei = first(r.LeveeHeightClass);
        w.ZentaiZeiRate = r.JobTaxRate[1];
        w.ZentaiShukyu = "0";
    };
    const bool job = s.CurrentJobRecord > 0;
    // Skipped only in job mode without a current job. In whole-work mode these settings are a
    // starting point, replaced further down when the job already belongs to a stored whole work.
    if (!jobMode() || job) copySettings(shownJob());
    if (jobMode() && job) {
        vb::trySkip([&] { ReadKojiRecord(s.CurrentJobRecord); });
        const KojiRecord& r = shownJob();
        // A job whose indirect-cost fields are damaged is reported, never priced.
        RequireReadableKeihiFields(r, s.CurrentJobRecord);
        // Nor one whose breakdown sums could not be stored (store/kept_sums.h).
        if (const std::string kept = store::KeptSumsRefusal(shownFiles()); !kept.empty()) store::RefusePastBound(kept);
        // Copied a second time because the job record has been read again since the first copy.
        copySettings(r);
        w.ZentaiName1 = r.JobName1;
        w.ZentaiName2 = r.JobName2;
        w.ZentaiChokko = r.DirectCost[1];
        w.ZentaiKanzai = r.PipeMaterialCost[1];
        // The piled-up amounts must be in the buffer before computeShown, which works from the
        // buffer alone.
        TakePiledUpIntoZentai(w, PiledUpOf(shownFiles(), r));
        computeShown();
    }
    if (!jobMode()) {
        s.CurrentZentaiNo = shownJob().ZentaiNo;
        // The search comes before the read because the read takes its record number from the
        // state. When nothing is found, both numbers go back to 0, so that 登録 has no record to aim
        // at.
        if (s.CurrentZentaiNo > 0 && FindZentaiRecord(s.CurrentZentaiNo) > 0) {
            w = ReadZentaiRecord(s.CurrentZentaiRecord);
            showButtons(true, true, true);
            computeShown();
        } else {
            s.CurrentZentaiNo = 0;
            s.CurrentZentaiRecord = 0;
        }
    }
    // Only work type 8 uses the levee-height class. For the others the box is emptied as well as
    // hidden, so that a later save does not pick up a class nobody can see.
    if (w.ZentaiKoshu != 8) {
        imEntei.setEnabled(false);
        imEntei.setText("");
        LaEntei.setCaption("");
        imEntei.setVisible(false);
        Label1[4]->setVisible(false);
        LaEntei.setVisible(false);
    }
    FillKijunCombo();
    ComboKIJUN.setListIndex(-1);
    SetupAmountGrid();
    Show();
    ShowZentaiRecord();
    // Comes after the show because it prices with the selected rule and the tax rate that the show
    // has settled.
    CalcKijunPrices();
    imNuHOSEII.setVisible(false);
    Label1[17]->setVisible(false);
    Label1[16]->setCaption("現場環境改善費");
    FillingForm = 0;
    ss.setActiveCell(2, 1);
    // A whole work is found by its number: the window opens in the number
    // box, so what is typed first is never taken as the direct cost.
    imNO.setFocus();
}

void ZENTAI::Form_QueryUnload(int16_t&, int) {
    // The rule master opened from this window goes with it. An error there is skipped, so it
    // cannot keep this window from closing.
    vb::trySkip([] { ui::forms().unload(shell::form::KIJUNm); });
}

// The next opening is whole-work mode unless the job form asks again.
void ZENTAI::Form_Unload(int16_t&) { mode_ = ZentaiMode::WholeWork; }

void ZENTAI::mousePressEvent(QMouseEvent* event) {
    chain_.formClicked();
    ui::Form::mousePressEvent(event);
}

// ---- the three record procedures ------------------------------------------

void ZENTAI::SaveZentaiRecord() {
    // Collects the boxes into the buffer and stores it. The amounts, the rounding mode, the rule
    // number and the guarantee class are not read here: their own handlers have already put them
    // into the buffer.
    State& s = state();
    ZentaiRecord& w = shownZentai();
    w.ZentaiNo = s.CurrentZentaiNo;
    w.ZentaiName1 = imNAM1.text();
    w.ZentaiName2 = imNAM2.text();
    w.ZentaiInUse = "1";
    w.ZentaiKoshu = vb::CInt(imKOSHU.number());  // cut: a typed code, a whole number
    w.ZentaiMae = first(imMAE.text());
    w.ZentaiHoseiKubun = first(imHOSEI.text());
    w.ZentaiHoseiKyotu = imNuHOSEIK.single().value_or(vb::Single(0));
    w.ZentaiHoseiGenba = imNuHOSEIG.single().value_or(vb::Single(0));
    w.ZentaiHoseiKankyo = imNuHOSEII.single().value_or(vb::Single(0));
    w.ZentaiKankyoKind = first(imIMAGE.text());
    w.ZentaiEntei = first(imEntei.text());
    // Only "1", "2" and "3" are kept as work-week classes; an empty box or a "7" becomes "0". The
    // box is corrected first and then read, so screen and record agree.
    const std::string sh = imShukyu.text();
    if (sh != "1" && sh != "2" && sh != "3") imShukyu.setText("0");
    w.ZentaiShukyu = imShukyu.text();
    // IsNewZentai drops to 0 only after the store has returned. If the store throws, the work
    // still counts as new and the next 登録 tries the same again; after a success the next one
    // rewrites the existing record.
    StoreZentai(s.CurrentZentaiRecord, w, IsNewZentai == 1);
    IsNewZentai = 0;
}

// Fills the boxes from the buffer and mends the buffer on the way: the tax rate of a work without
// costs, a rounding mode out of range and an unknown work-week class are replaced there too.
// Callers raise FillingForm around it.
void ZENTAI::ShowZentaiRecord() {
    State& s = state();
    ZentaiRecord& w = shownZentai();
    s.CurrentZentaiNo = w.ZentaiNo;
    imNO.setText(w.ZentaiNo < 1 ? "" : numText(w.ZentaiNo));
    imNAM1.setText(text::rtrimBlanks(w.ZentaiName1));
    imNAM2.setText(text::rtrimBlanks(w.ZentaiName2));
    imKOSHU.setText(numText(w.ZentaiKoshu));
    // A one-character option a record leaves blank shows as an empty box; the
    // blank itself would fill the box and refuse the digit the user types.
    imMAE.setText(text::rtrimBlanks(w.ZentaiMae));
    imHOSHO.setText(text::rtrimBlanks(w.ZentaiHosho));
    imIMAGE.setText(text::rtrimBlanks(w.ZentaiKankyoKind));
    imEntei.setText(text::rtrimBlanks(w.ZentaiEntei));
    imHOSEI.setText(text::rtrimBlanks(w.ZentaiHoseiKubun));
    imNuHOSEIK.setValue(w.ZentaiHoseiKyotu);
    imNuHOSEIG.setValue(w.ZentaiHoseiGenba);
    imNuHOSEII.setValue(w.ZentaiHoseiKankyo);
    // A total of 0 means the work has not been costed yet, so it takes today's rate from the tax
    // file. A costed work keeps its own: one stored with 8 still shows 8 after the file has moved
    // to 10.
    if (w.ZentaiKojihi != 0) {
        imZEI.setValue(w.ZentaiZeiRate);
    } else {
        vb::trySkip([] { OpenTaxRate(); });
        imZEI.setValue(s.TaxRate);
        w.ZentaiZeiRate = s.TaxRate;
    }
    // Modes from -6 to 6 are accepted; a 9 is reset to 0. A negative mode such as -3 shows as
    // entry 0 but stays -3 in the record, because the click handler of Combo1 does nothing while
    // the window fills.
    if (w.ZentaiRoundMode < -6 || w.ZentaiRoundMode > 6) w.ZentaiRoundMode = 0;
    Combo1.setListIndex(w.ZentaiRoundMode >= 0 ? w.ZentaiRoundMode : 0);
    // The rule is looked up by the number in the first two characters of an entry, not by its
    // position, since the list can change between two openings. If a number is listed twice, the
    // last entry wins; without a match the selection is cleared.
    int sel = -1;
    for (int i = 0; i < ComboKIJUN.listCount(); ++i)
        // cut: a rule number listed in the box, a whole number
        if (w.ZentaiKijunNo > 0 && static_cast<int>(numOf(ComboKIJUN.list(i).substr(0, 2))) == w.ZentaiKijunNo) sel = i;
    if (sel >= 0) {
        ComboKIJUN.setListIndex(sel);
    } else {
        ComboKIJUN.setListIndex(-1);
        KijunSelNo = 0;
    }
    const std::string sh = w.ZentaiShukyu;
    if (sh != "1" && sh != "2" && sh != "3") w.ZentaiShukyu = "0";
    imShukyu.setText(w.ZentaiShukyu);
    showCaptions();
    // The grid is rebuilt before the amounts are written, because the work type just loaded
    // decides whether there are 15 or 16 rows to fill.
    SetupAmountGrid();
    for (int r = 1; r <= ss.maxRows(); ++r) ss.setText(2, r, ui::GridModel::numberText(ZentaiAmount(w, r)));
}

void ZENTAI::ClearZentaiScreen() {
    for (ui::ImText* b : {&imNO, &imNAM1, &imNAM2, &imKOSHU, &imMAE, &imHOSHO, &imIMAGE, &imHOSEI, &imEntei, &imShukyu})
        b->setText("");
    for (ui::ImNumber* b : {&imNuHOSEIK, &imNuHOSEIG, &imNuHOSEII}) b->clear();
    for (ui::Label* l : {&LabKOSHU, &LabMAE, &LabHOSHO, &LabIMAGE, &LabHOSEI, &LaEntei, &LaShukyu}) l->setCaption("");
    for (int r = 1; r <= ss.maxRows(); ++r) ss.setText(2, r, "");
    ss1.clearRange(1, 1, kKijunSheetCols, kKijunSheetRows);
    // The kept sheet is emptied along with the grid: printing and the Excel export read the kept
    // sheet and would otherwise still put out the figures of the previous work.
    LastSheet = {};
    ComboKIJUN.setListIndex(-1);
    SetKijunColumns();
}

// Writes the text of each code beside its box. The lower and upper limits passed to show also
// guard the tables behind the texts, since the code is used directly as an index.
void ZENTAI::showCaptions() {
    const State& s = state();
    const HoseiParameters& h = s.Hosei;
    const bool pipe = imKOSHU.number() > 22;
    // An empty box or a code outside lo to hi leaves the caption untouched; callers that need it
    // blank clear it themselves, as ClearZentaiScreen does.
    const auto show = [](ui::ImText& box, ui::Label& cap, double lo, double hi, const std::function<std::string(int)>& text) {
        if (box.text().empty()) return;
        const double v = box.number();
        if (v >= lo && v <= hi) cap.setCaption(text(static_cast<int>(v)));  // cut: a typed code, a whole number
    };
    show(imKOSHU, LabKOSHU, 1, kKoshuCount, [&s](int v) { return text::rtrimBlanks(s.KoshuNames[static_cast<std::size_t>(v)]); });
    show(imMAE, LabMAE, 1, h.MaeOptionCount, [&h](int v) { return h.MaeHoseiTexts[static_cast<std::size_t>(v)]; });
    show(imIMAGE, LabIMAGE, 0, 2, [](int v) { return std::string(kImageTexts[static_cast<std::size_t>(v)]); });
    show(imHOSEI, LabHOSEI, 1, h.HoseiOptionCount,
         [&h, pipe](int v) { return h.HoseiKubunTexts[pipe ? 1 : 0][static_cast<std::size_t>(v)]; });
    show(imHOSHO, LabHOSHO, 1, h.HoshoOptionCount, [&h](int v) { return h.HoshoTexts[static_cast<std::size_t>(v)]; });
    show(imEntei, LaEntei, 0, 1, [](int v) { return std::string(kEnteiTexts[static_cast<std::size_t>(v)]); });
    if (imShukyu.text() == "4") imShukyu.setText("0");
    show(imShukyu, LaShukyu, 0, shell::state().WorkWeekMaxIndex,
         [](int v) { return shell::state().WorkWeekLabels[static_cast<std::size_t>(v)]; });
}

// ---- the amount grid ----------------------------------------------------------

void ZENTAI::SetupAmountGrid() {
    // Row 1 is the direct cost, rows 2 to 15 take the piled-up names 0 to 13, and row 16, the pipe
    // material cost, exists only for work types above 22. ZentaiAmount is asked for an amount by
    // the same row number, so the row order here must match it.
    const ZentaiRecord& w = shownZentai();
    const int rows = w.ZentaiKoshu > 22 ? 16 : 15;
    const ui::GridColumn columns[] = {
        {.header = "", .width = 3},
        {.header = "項　　目", .width = 20, .type = ui::CellType::Static},
        {.header = "金　額", .width = 12, .type = ui::CellType::Number, .decimals = 0, .grouped = true, .min = "0",
         .max = kAmountMaxText, .locked = false},
    };
    const ui::GridFill fill(ss);
    ss.setMaxRows(rows);
    ui::applyColumns(ss, columns);
    ss.setText(1, 1, "直  接  工  事  費");
    for (int r = 2; r <= 15; ++r) ss.setText(1, r, state().TsumiageNames[static_cast<std::size_t>(r - 2)]);
    if (rows == 16) ss.setText(1, 16, "管材費");
    // The number shown is one less than the grid row: the direct cost shows 0 and row 15 shows 14.
    // Row 16 gets no number.
    for (int r = 1; r <= 15; ++r) ss.setText(0, r, std::to_string(r - 1));
}

void ZENTAI::StoreAmountRow(int row) {
    // Rows outside the grid, such as the header row 0, are ignored. An emptied amount is written
    // back as 0, so the user sees the value that is costed.
    if (row < 1 || row > ss.maxRows()) return;
    if (ss.getText(2, row).empty()) ss.setText(2, row, "0");
    ZentaiAmount(shownZentai(), row) = numOf(ss.getValue(2, row));
    Recompute();
}

// ---- computing ----------------------------------------------------------------

void ZENTAI::Recompute() {
    // The order matters: the rule sheet is built from the results that computeShown has just left
    // in shownKeihi_.
    computeShown();
    CalcKijunPrices();
}

void ZENTAI::computeShown() {
    // An arithmetic error of the computation (sums of jobs an older build
    // stored past what the costs are worked in) is said in its own words:
    // the whole work shown keeps what it held, and the program goes on.
    try {
        shownKeihi_ = CalcZentaiKeihi(shownZentai());
    } catch (const vb::PlatformError& e) {
        // Only a computation error that can be explained to the user ends here. When
        // SayComputationRefused returns false, the error is thrown on to the caller.
        if (!SayComputationRefused(e, kTitle)) throw;
        return;
    }
    // The computation works on a record of its own and returns it with the results. Taking it back
    // keeps the buffer in step with shownKeihi_; after an error this line is not reached and both
    // keep their former contents.
    shownZentai() = shownKeihi_.Record;
}

void ZENTAI::CalcKijunPrices() {
    // Builds the sheet in three steps: load the rule with the selected number (0 when none is
    // chosen), work out its amounts from the buffer and the costs, then lay out the lines with the
    // item names.
    KijunSheet s;
    ZentaiRecord& w = shownZentai();
    const KijunRule rule = LoadKijunRule(KijunSelNo);
    const ZentaiKeihiResults& z = shownKeihi_.Keihi;
    s = BuildKijunSheet(rule, ComputeKijunAmounts(rule, w, z), w, z, shownKeihi_.Taisho, state().TsumiageNames);
    // Notes the total in the buffer. ShowZentaiRecord later takes a total other than 0 as the sign
    // that the work has been costed and keeps its tax rate.
    w.ZentaiKojihi = z.KojihiKei;
    WriteKijunSheet(s);
    if (s.disposalWarning) ui::msgBox(kDisposalWarning, ui::vbExclamation, "");
}

void ZENTAI::LayoutKijunSheet() {
    // Sets up the empty sheet. The column settings go in first because they apply to whole
    // columns; the first row is changed back to plain text afterwards and would lose that if the
    // order were turned round.
    ss1.setMaxRows(kKijunSheetRows);
    ss1.setColHeadersShow(false);
    ss1.setRowHeadersShow(false);
    ui::applyColumns(ss1, kKijunColumns);
    // The title line: plain text in the small font.
    ss1.setCellType(-1, 1, ui::CellType::Edit);
    ss1.setTypeHAlign(-1, 1, ui::HAlign::Default);
    ss1.setFontName(-1, 1, "ＭＳＰ ゴシック");
    ss1.setFontSize(-1, 1, 8);
    SetKijunColumns();
}

void ZENTAI::SetKijunColumns() {
    // Columns 5 to 10 belong to the chosen rule. Without one they are given width 0, which leaves
    // only the first four columns in sight.
    const bool chosen = ComboKIJUN.listIndex() >= 0;
    for (int c = 5; c <= 10; ++c) ss1.setColWidth(c, chosen ? kKijunColumns[c].width : 0);
}

void ZENTAI::WriteKijunSheet(const KijunSheet& s) {
    // The sheet is kept as well as drawn, so that KijunSheetTexts and ExportKijunSheet can work
    // from its lines instead of reading the grid back.
    LastSheet = s;
    const int n = static_cast<int>(s.lines.size());
    std::array<ui::GridCellView, kKijunSheetCols> cells;
    for (int r = 1; r <= kKijunSheetRows; ++r) {
        const bool used = r <= n;
        // Rows below the last line are emptied in every column, so that no
        // line of an earlier, longer sheet stays behind (or is printed).
        ss1.setRowHeight(r, used ? (r == 1 ? kRowHeight * 1.2 : kRowHeight) : 0);
        for (int c = 1; c <= kKijunSheetCols; ++c) {
            ui::GridCellView& out = cells[static_cast<std::size_t>(c - 1)];
            // The cell array is reused from row to row, so each cell is reset before it is filled;
            // an unused row would otherwise repeat the text of the row above it.
            out = {.foreColor = kBlack};
            if (!used) continue;
            const KijunLine& l = s.lines[static_cast<std::size_t>(r - 1)];
            const KijunCell& cell = l.cells[static_cast<std::size_t>(c - 1)];
            const bool grey = l.greyLimitCells && (c == 6 || c == 7 || c == 9 || c == 10);
            out.backColor = grey ? kLimitGrey : backOf(l.back);
            // Red from the sheet comes first. Otherwise column 4 is blue from the second row on,
            // and the title row stays black.
            out.foreColor = cell.red ? kRed : (c == 4 && r > 1 ? kBlue : kBlack);
            out.text = cell.numeric ? ui::GridModel::numberText(cell.value) : cell.text;
        }
        ss1.writeRow(r, cells);
    }
}

// Always returns the full kKijunSheetRows by kKijunSheetCols table, with empty texts below the
// last line, so the print job gets a table of the same size for a short and a long sheet.
std::vector<std::vector<std::string>> ZENTAI::KijunSheetTexts() const {
    std::vector<std::vector<std::string>> out;
    for (int r = 1; r <= kKijunSheetRows; ++r) {
        std::vector<std::string> row;
        for (int c = 1; c <= kKijunSheetCols; ++c) {
            if (r <= static_cast<int>(LastSheet.lines.size()))
                row.push_back(text::rtrimBlanks(LastSheet.lines[static_cast<std::size_t>(r - 1)].cells[static_cast<std::size_t>(c - 1)].shown()));
            else
                row.emplace_back();
        }
        out.push_back(std::move(row));
    }
    return out;
}

void ZENTAI::FillKijunCombo() {
    ComboKIJUN.clear();
    std::vector<KijunListEntry> rules;
    // If the rules cannot be read, the box simply stays empty and the window works without a rule.
    vb::trySkip([&rules] { rules = ListKijunRules(); });
    for (const KijunListEntry& e : rules) ComboKIJUN.addItem(e.Text);
}

// ---- entry boxes ----------------------------------------------------------------

void ZENTAI::wireBoxes() {
    // w, s and h refer to the job state itself and are captured by the handlers below, which
    // therefore see whatever record is loaded when they run. This holds as long as a newly read
    // record is assigned into the buffer, as EnterZentaiNo does.
    ZentaiRecord& w = shownZentai();
    const State& s = state();
    const HoseiParameters& h = s.Hosei;
    // cut: a typed code, a whole number
    const auto num = [](const ui::ImText& b) { return static_cast<int>(b.number()); };
    const auto pipe = [this] { return imKOSHU.number() > 22; };
    // A pick writes the number of the entry (from 1, or from 0 for the
    // areas and heights) and shows the captions again.
    const auto pickInto = [this](ui::ImText& box, int from) {
        // List entries count from 0 while most codes start at 1: with from = 1 the first entry
        // writes "1", with from = 0 it writes "0". The code is put into the box as text, just as
        // if it had been typed.
        return [this, &box, from](int i) {
            box.setText(numText(i + from));
            showCaptions();
        };
    };
    // Every edit of a condition goes into the buffer and recomputes.
    const auto store = [this](std::function<void()> set) {
        return [this, set] {
            set();
            Recompute();
        };
    };
    const auto factor = [this, &w](ui::ImNumber& box, vb::Single ZentaiRecord::*field) {
        return [this, &box, field, &w] {
            // A typed factor outside the box's range waits for a valid one.
            if (!box.inRange()) return;
            // The field to fill comes in as a member pointer, so one handler serves the three
            // factor boxes. A box without a value is stored as 0.
            w.*field = box.single().value_or(vb::Single(0));
            Recompute();
        };
    };
    // Hands the chain a flag to watch, so that setting FillingForm around a block of assignments
    // is enough to hold back the change handlers, apart from those marked changeWhileFilling.
    chain_.setFillingFlag(FillingForm);
    chain_.setOptions({.firstEntry = ui::EntryChain::FirstEntry::ByArrow});
    chain_.wire({
        {.box = &imNO, .number = 1, .remember = true, .enter = [this] { EnterZentaiNo(); }},
        {.box = &imNAM1, .number = 2, .remember = true, .next = &imNAM2},
        {.box = &imNAM2, .number = 3, .remember = true, .next = &imKOSHU},
        {.box = &imKOSHU, .number = 4, .sideLabel = &LabKOSHU,
         .enter = [this] { showCaptions(); }, .next = &imMAE,
         .change = [this] { koshuChanged(); },
         .options = [&s, num, this](ui::ListBox& l) -> std::optional<int> {
             for (int i = 1; i <= kKoshuCount; ++i) l.addItem(text::rtrimBlanks(s.KoshuNames[static_cast<std::size_t>(i)]));
             // The returned number is the list entry that matches the present code: work type 3 is
             // entry 2. Lists whose codes start at 0 return the code unchanged.
             return num(imKOSHU) - 1;
         },
         .pick = pickInto(imKOSHU, 1), .listNext = &imMAE},
        {.box = &imMAE, .number = 5, .sideLabel = &LabMAE,
         .enter = [this] { showCaptions(); }, .next = &imHOSHO,
         .change = store([this, &w] { w.ZentaiMae = first(imMAE.text()); }),
         .options = [&h, num, this](ui::ListBox& l) -> std::optional<int> {
             for (int i = 1; i <= h.MaeOptionCount; ++i) l.addItem(h.MaeHoseiTexts[static_cast<std::size_t>(i)]);
             return num(imMAE) - 1;
         },
         .pick = pickInto(imMAE, 1), .listNext = &imIMAGE},
        {.box = &imIMAGE, .number = 6, .sideLabel = &LabIMAGE,
         .enter = [this] { showCaptions(); }, .next = &imHOSEI,
         .change = [this, &w] {
             // A change of the environment class drops the factor that went with the old one: its
             // box is disabled and the buffer value set to 0 before the costs are worked out
             // again.
             imNuHOSEII.setEnabled(false);
             w.ZentaiHoseiKankyo = 0;
             w.ZentaiKankyoKind = first(imIMAGE.text());
             Recompute();
             chain_.hideList();
         },
         .options = [num, this](ui::ListBox& l) -> std::optional<int> {
             for (const char* t : kImageTexts) l.addItem(t);
             return num(imIMAGE);
         },
         .pick = pickInto(imIMAGE, 0), .listNext = &imHOSEI},
        {.box = &imHOSEI, .number = 7, .sideLabel = &LabHOSEI,
         .enter = [this] {
             showCaptions();
             chain_.hideList();
         },
         .next = &ss,
         // The class follows the work type even while the window fills.
         .change = [this, &w] {
             // Above work type 22 there is no class 6, so it is turned into 5 before it reaches
             // the buffer. koshuChanged does the same when the work type changes under a class
             // already entered.
             if (imKOSHU.number() > 22 && imHOSEI.text() == "6") imHOSEI.setText("5");
             w.ZentaiHoseiKubun = first(imHOSEI.text());
         },
         .changeWhileFilling = true,
         .options = [&h, num, pipe, this](ui::ListBox& l) -> std::optional<int> {
             for (int i = 1; i <= h.HoseiOptionCount; ++i) l.addItem(h.HoseiKubunTexts[pipe() ? 1 : 0][static_cast<std::size_t>(i)]);
             return num(imHOSEI) - 1;
         },
         .pick = [this](int i) {
             imHOSEI.setText(numText(i + 1));
             // The class must be in the box before this call, which reads it from there.
             // Afterwards the environment factor is set to 0 for environment class 1 with
             // correction classes 1 to 4 and 6; picking entry 4, which is class 5, empties it
             // instead.
             applyHoseiClass();
             if (imIMAGE.text() == "1" && (i + 1 < 5 || i + 1 == 6)) imNuHOSEII.setValue(0);
             else imNuHOSEII.clear();
             showCaptions();
         },
         .listNext = &imNuHOSEIK},
        {.box = &imHOSHO, .number = 8, .sideLabel = &LabHOSHO,
         .enter = [this] { showCaptions(); },
         .nextOf = [this]() -> QWidget* {
             // The work-week box is shown only in job mode, so for a whole work Enter goes past it
             // straight to the environment class.
             if (imShukyu.isVisible()) return &imShukyu;
             return &imIMAGE;
         },
         .change = store([this, &w] { w.ZentaiHosho = first(imHOSHO.text()); }),
         .options = [&h, num, this](ui::ListBox& l) -> std::optional<int> {
             for (int i = 1; i <= h.HoshoOptionCount; ++i) l.addItem(h.HoshoTexts[static_cast<std::size_t>(i)]);
             return num(imHOSHO) - 1;
         },
         .pick = pickInto(imHOSHO, 1)},
        {.box = &imEntei, .number = 9, .sideLabel = &LaEntei,
         .change = store([this, &w] { w.ZentaiEntei = numText(imEntei.number()); }),
         .options = [num, this](ui::ListBox& l) -> std::optional<int> {
             for (const char* t : kEnteiTexts) l.addItem(t);
             return num(imEntei);
         },
         .pick = pickInto(imEntei, 0)},
        {.box = &imShukyu, .number = 10, .sideLabel = &LaShukyu,
         .enter = [this] { showCaptions(); }, .next = &imIMAGE,
         .change = store([this, &w] { w.ZentaiShukyu = first(imShukyu.text()); }),
         // The work-week options 1..3, then "none" (0) last.
         .options = [num, this](ui::ListBox& l) -> std::optional<int> {
             const auto& labels = shell::state().WorkWeekLabels;
             for (int i = 1; i <= 3; ++i) l.addItem(labels[static_cast<std::size_t>(i)]);
             l.addItem(labels[0]);
             // Code 0 is the last entry, number 3, and codes 1 to 3 are entries 0 to 2: code 2
             // marks entry 1. The pick below turns this round, with entry 3 writing "0" and entry
             // 1 writing "2".
             return imShukyu.text() == "0" ? 3 : num(imShukyu) - 1;
         },
         .pick = [this](int i) {
             imShukyu.setText(i == 3 ? "0" : numText(i + 1));
             showCaptions();
         }},
        {.box = &imNuHOSEIK, .next = &imNuHOSEIG, .change = factor(imNuHOSEIK, &ZentaiRecord::ZentaiHoseiKyotu)},
        {.box = &imNuHOSEIG,
         .nextOf = [this]() -> QWidget* {
             if (imIMAGE.text() == "1" && imNuHOSEII.isVisible()) return &imNuHOSEII;
             return nullptr;
         },
         .change = factor(imNuHOSEIG, &ZentaiRecord::ZentaiHoseiGenba)},
        {.box = &imNuHOSEII, .change = factor(imNuHOSEII, &ZentaiRecord::ZentaiHoseiKankyo)},
        // The tax rate is taken on Enter only.
        {.box = &imZEI, .enter = [this, &w] {
             w.ZentaiZeiRate = vb::CInt(imZEI.value().value_or(0));  // cut: the tax rate typed in whole percent
             Recompute();
         }},
        {.box = &imNumg, .enter = [this] {
             // Enter with a price above 0 acts as Ok; with an empty box or 0 it acts as 中止 and
             // closes the frame.
             if (imNumg.value().value_or(0) > 0) Commandg1.click();
             else Commandg2.click();
         }},
    });

    // The amount grid: Enter stores the active row; the active row is yellow.
    ss.onKeyDown = [this](int16_t& key, int16_t) {
        if (key == 13) StoreAmountRow(ss.activeRow());
    };
    ss.onLeaveCell = [this](int, int row, int, int newRow, bool&) {
        // Without a new row the highlight stays where it was.
        if (newRow < 1) return;
        // The old row is painted white before the new one turns yellow, so a move between columns
        // of the same row still ends with that row yellow.
        for (int c = 0; c <= 2; ++c) {
            if (row >= 1) ss.setBackColor(c, row, kWhite);
            ss.setBackColor(c, newRow, kRowYellow);
        }
    };
    ss.onClick = [this](int, int) { chain_.formClicked(); };
    ss.onGotFocus = [this] { chain_.hideList(); };
    ss1.onGotFocus = [this] { chain_.hideList(); };
}

// Puts the two factors of the entered class into their boxes. When the tables have none for this
// class and work type, the boxes are left alone and factors typed by hand stay.
void ZENTAI::applyHoseiClass() {
    // cut: a typed code, a whole number
    if (const auto f = FactorsOfClass(state().Hosei, imHOSEI.text(), static_cast<int>(imKOSHU.number()))) {
        imNuHOSEIK.setValue(f->Kyotu);
        imNuHOSEIG.setValue(f->Genba);
    }
}
// Brings the window into line with a newly entered work type: it shows or hides the levee height,
// settles the correction class and its factors, rebuilds the amount rows and recomputes last, when
// everything the costs depend on is in the buffer.
void ZENTAI::koshuChanged() {
    ZentaiRecord& w = shownZentai();
    const double koshu = imKOSHU.number();
    const bool levee = koshu == 8;
    if (!levee) {
        imHOSEI.setEnabled(true);
        imEntei.setEnabled(false);
        imEntei.setText("");
        LaEntei.setCaption("");
    } else {
        imEntei.setEnabled(true);
    }
    imEntei.setVisible(levee);
    Label1[4]->setVisible(levee);
    LaEntei.setVisible(levee);
    imShukyu.setVisible(jobMode());
    Label1[7]->setVisible(jobMode());
    LaShukyu.setVisible(jobMode());
    if (!jobMode()) {
        w.ZentaiShukyu = "0";
        imShukyu.setText("0");
    }
    imNuHOSEII.setVisible(false);
    Label1[17]->setVisible(false);
    Label1[16]->setCaption("現場環境改善費");
    if (imHOSEI.text() == "1") imNuHOSEII.setValue(0);
    if (koshu > 22 && imHOSEI.text() == "6") imHOSEI.setText("5");
    // Runs after class 6 may have become 5, so that the factors are those of the class that
    // remains.
    applyHoseiClass();
    // Has to precede SetupAmountGrid, which reads the work type from the buffer and not from the
    // box: going from 22 to 23 adds row 16.
    w.ZentaiKoshu = vb::CInt(koshu);  // cut: a typed code, a whole number
    SetupAmountGrid();
    Recompute();
}

// ---- commands -------------------------------------------------------------------

void ZENTAI::wireCommands() {
    ZentaiRecord& w = shownZentai();
    setCloseAction([this] { CloseForm(); });
    cancel.onClick = [this] { CloseForm(); };
    ComPUT.onClick = [this] { SaveCommand(); };
    Comtenki.onClick = [this] { Decide(); };
    Comdel.onClick = [this] { DeleteZentai(); };
    ComCAN.onClick = [this] { CancelEntry(); };
    NEWMAKE.onClick = [this] { NewZentai(); };
    Combo1.onClick = [this, &w] {
        // Selecting an entry while the window fills is not a choice by the user; without this test
        // it would overwrite the mode of the record being shown.
        if (FillingForm == 1) return;
        w.ZentaiRoundMode = static_cast<int16_t>(Combo1.listIndex() < 0 ? 0 : Combo1.listIndex());
        Recompute();
    };
    ComboKIJUN.onClick = [this, &w] {
        // No selection counts as rule 0. The costs come first, then the columns that belong to a
        // rule are shown or hidden, and last the sheet is worked out and drawn.
        const int i = ComboKIJUN.listIndex();
        // cut: a rule number listed in the box, a whole number
        KijunSelNo = i < 0 ? 0 : static_cast<int>(numOf(ComboKIJUN.list(i).substr(0, 2)));
        w.ZentaiKijunNo = static_cast<int16_t>(KijunSelNo);
        computeShown();
        SetKijunColumns();
        CalcKijunPrices();
    };
    ComKijun.onClick = [this, &w] {
        // The number is noted before the list is emptied and filled again, since entries may have
        // moved or gone after a change in the rule master. A rule that is no longer listed is
        // dropped from the form and from the buffer.
        const int keep = KijunSelNo;
        FillingForm = 1;
        FillKijunCombo();
        int sel = -1;
        for (int i = 0; i < ComboKIJUN.listCount() && keep > 0; ++i)
            // cut: a rule number listed in the box, a whole number
            if (static_cast<int>(numOf(ComboKIJUN.list(i).substr(0, 2))) == keep) sel = i;
        ComboKIJUN.setListIndex(sel);
        FillingForm = 0;
        if (sel < 0) {
            KijunSelNo = 0;
            w.ZentaiKijunNo = 0;
        }
        computeShown();
        SetKijunColumns();
        CalcKijunPrices();
    };
    Command1.onClick = [this, &w] {
        // Selection, form and buffer are cleared together; if the buffer kept its number, the next
        // show of this record would select the rule again.
        ComboKIJUN.setListIndex(-1);
        KijunSelNo = 0;
        w.ZentaiKijunNo = 0;
        computeShown();
        SetKijunColumns();
        CalcKijunPrices();
    };
    COPY.onClick = [this] { chain_.pasteLast(); };
    FONT.onClick = [] {};
    ichiran.onClick = [this] {
        shell::OpenListedCompanion(CommandWindows(), *this, "ichiran", shell::form::Zkoji_l, ui::OpenerMode::Keep);
    };
    // The print commands can be chosen only when a matching print job is available; printStatement
    // and PrintKijunSheet check the same once more before they run.
    keiprintp.setEnabled(shell::hasPrint(shell::kZentaiKeihiPrintJob));
    keiview.setEnabled(shell::hasPrint(shell::kZentaiKeihiPrintJob));
    keiprintp.onClick = [this] { printStatement(1); };
    keiview.onClick = [this] { printStatement(0); };
    kijunMASTER.onClick = [this] {
        shell::OpenListedCompanion(CommandWindows(), *this, "kijunMASTER", shell::form::KIJUNm, ui::OpenerMode::Keep);
    };
    printKIJUN.setEnabled(shell::hasPrint(shell::kKijunPrintJob));
    printKIJUN.onClick = [this] { PrintKijunSheet(); };
    ecelKIJUN.onClick = [this] { ExportKijunSheet(); };
    HELP.onClick = [] { ui::help().showContext(shell::state().HelpFilePath, 5101); };

    Command2.onClick = [this, &w] {
        // The reverse calculation depends on the work type, so it is refused before the price
        // frame even opens.
        if (w.ZentaiKoshu == 0) {
            ui::msgBox("工種が未入力です", ui::vbExclamation, "");
            return;
        }
        Frameg.setVisible(true);
        // 計算中止 stays hidden until RunReverse is under way, when it takes the place of Ok and 中止.
        ComKJcan.setVisible(false);
        Commandg1.setVisible(true);
        Commandg2.setVisible(true);
        imNumg.setFocus();
    };
    Commandg1.onClick = [this] { RunReverse(); };
    Commandg2.onClick = [this] {
        Frameg.setVisible(false);
        ss.setFocus();
    };
    // This only leaves a request. The running calculation notices it at its next poll, which also
    // lets this click through in the first place.
    ComKJcan.onClick = [this] { reverseStop_.requestStop(); };
}

void ZENTAI::EnterZentaiNo() {
    // Turns the typed number into the work being edited. A number on file loads its record; an
    // unknown one starts a new work under that number, which reaches the file only with 登録. Either
    // way the boxes, costs and sheet are then brought up to date.
    State& s = state();
    ZentaiRecord& w = shownZentai();
    const std::string t = imNO.text();
    // The limits lie at the halves because the conversion rounds: 9999999.5 would become
    // 10,000,000, and far larger values would not fit the type at all. Such input, like an empty
    // box, becomes 0 and is refused below.
    const double v = imNO.number();
    // cut: a typed number (job, record, class), a whole number
    s.CurrentZentaiNo = (t.empty() || v < 0.5 || v >= 9999999.5) ? 0 : vb::CLng(v);
    if (s.CurrentZentaiNo < 1 || s.CurrentZentaiNo > 9999999) {
        // With the number at 0, SaveCommand and Decide refuse to store, so a rejected entry cannot
        // overwrite the work shown before.
        s.CurrentZentaiNo = 0;
        ui::beep();
        return;
    }
    IsNewZentai = 0;
    if (FindZentaiRecord(s.CurrentZentaiNo) > 0) {
        w = ReadZentaiRecord(s.CurrentZentaiRecord);
        Comdel.setVisible(true);
    } else {
        IsNewZentai = 1;
        // A deleted work leaves a record with number 0, and that slot is used again first. If
        // there is none, the new record goes to the end: with 12 records it becomes number 13. In
        // the buffer only the work's number changes here.
        int32_t r = FindZentaiRecord(0);
        if (r <= 0) r = ZentaiRecordCount() + 1;
        s.CurrentZentaiRecord = r;
        w.ZentaiNo = s.CurrentZentaiNo;
        imNO.setText(numText(s.CurrentZentaiNo));
        Comdel.setVisible(false);
    }
    ComPUT.setVisible(true);
    if (!jobMode()) Comtenki.setVisible(true);
    // The boxes are filled from the buffer with the handlers held back; the costs and the sheet
    // are then worked out once, after all boxes are set.
    FillingForm = 1;
    ShowZentaiRecord();
    computeShown();
    SetKijunColumns();
    CalcKijunPrices();
    FillingForm = 0;
    ss.setActiveCell(2, 1);
    ss.setFocus();
}

void ZENTAI::NewZentai() {
    NextFreeZentaiNo();
    const State& s = state();
    // A number of 0 after the search means that no free one was found; the window is then left as
    // it was.
    if (s.CurrentZentaiNo == 0) {
        ui::beep();
        return;
    }
    Comdel.setVisible(false);
    ComPUT.setVisible(true);
    if (!jobMode()) Comtenki.setVisible(true);
    IsNewZentai = 1;
    // The number is the program's own and not typed, so the box is filled with the change handlers
    // held back.
    FillingForm = 1;
    imNO.setText(numText(s.CurrentZentaiNo));
    FillingForm = 0;
    imNAM1.setFocus();
}

void ZENTAI::SaveCommand() {
    List1.setVisible(false);
    // Both must hold: the box can still show a number after the state has gone back to 0, for
    // instance when the last entry was refused.
    if (imNO.number() > 0 && state().CurrentZentaiNo > 0) {
        SaveZentaiRecord();
        Comdel.setVisible(true);
    } else {
        ui::beep();
    }
}

void ZENTAI::Decide() {
    // Stores the work and passes its number to the indirect-cost window. This is done by filling
    // that window's number box and pressing Enter in it, so the number takes the same way as one
    // typed by the user.
    State& s = state();
    if (shownZentai().ZentaiKoshu == 0) {
        ui::msgBox("工種が未入力です", ui::vbExclamation, "");
        return;
    }
    List1.setVisible(false);
    if (!(imNO.number() > 0 && s.CurrentZentaiNo > 0)) {
        ui::beep();
        return;
    }
    SaveZentaiRecord();
    const std::string no = imNO.text();
    ui::Form& k = shell::OpenListedWindow(CommandWindows(), *this, "Comtenki", shell::form::KANSETU);
    if (auto* kansetu = dynamic_cast<KANSETU*>(&k)) {
        kansetu->imNO.setEnabled(true);
        kansetu->imNO.setText(no);
        // The focus has to be there before the key press is sent, because the key goes to
        // whichever control has the focus.
        kansetu->imNO.setFocus();
        ui::SendKeyPress(13);
    }
    Unload();
}

void ZENTAI::DeleteZentai() {
    State& s = state();
    List1.setVisible(false);
    // Every job attached to this whole work is detached with it; the
    // question says how many, so nothing changes on other jobs unseen.
    int jobs = 0;
    // If the jobs cannot be counted, the count stays 0 and the question appears without the
    // sentence about them.
    vb::trySkip([&] { jobs = CountJobsOfZentai(s.CurrentZentaiNo); });
    std::string prompt = "このデータを削除します。";
    if (jobs > 0) prompt += "\nこの全体工事に合算されている工事 " + std::to_string(jobs) + " 件の合算を解除します。";
    if (ui::msgBox(prompt, ui::vbYesNo | ui::vbCritical | ui::vbDefaultButton2, "") != ui::vbYes) return;
    FillingForm = 1;
    ZentaiRecord& w = shownZentai();
    // The number is noted now, because it is still needed to find the attached jobs after the
    // record and the screen have been cleared.
    const int32_t no = s.CurrentZentaiNo;
    ClearZentaiRecord(w);
    // The cleared record and its freed slot (number 0) together.
    vb::trySkip([&] {
        if (s.CurrentZentaiRecord > 0) StoreZentai(s.CurrentZentaiRecord, w, false);
    });
    shownKeihi_ = {};
    ClearZentaiScreen();
    // The jobs are detached after the record has been emptied. Each step skips its own errors, so
    // a failure in the first does not stop the second from running.
    vb::trySkip([&] { DetachJobsFromZentai(no, FollowRewrittenJob); });
    ClearZentaiRecord(w);
    s.CurrentZentaiRecord = 0;
    s.CurrentZentaiNo = 0;
    FillingForm = 0;
    IsNewZentai = 0;
    ss.setActiveCell(2, 1);
    ss.setFocus();
}

void ZENTAI::CancelEntry() {
    // Drops the entry without touching the file. Buffer, results, screen and both numbers are
    // cleared together, and the commands that need a work disappear until a number is entered
    // again.
    State& s = state();
    List1.setVisible(false);
    FillingForm = 1;
    ClearZentaiRecord(shownZentai());
    shownKeihi_ = {};
    ClearZentaiScreen();
    s.CurrentZentaiRecord = 0;
    IsNewZentai = 0;
    s.CurrentZentaiNo = 0;
    FillingForm = 0;
    showButtons(false, false, false);
    ss.setActiveCell(2, 1);
    ss.setFocus();
}

bool ZENTAI::amountsUnregistered() const {
    const State& s = state();
    // Only a whole work with a number can be registered.
    if (s.CurrentZentaiNo < 1 || imNO.number() <= 0) return false;
    // A new work has no stored record yet, so it is compared with an empty one: a number entered
    // without any amounts closes without a question.
    if (IsNewZentai == 1 || s.CurrentZentaiRecord < 1) return !SameZentaiAmounts(shownZentai(), ZentaiRecord{});
    ZentaiRecord stored;
    // A record that cannot be read cannot be compared: the amounts are taken
    // as not registered, so that the question comes rather than a loss.
    if (!vb::trySkip([&] { stored = ReadZentaiRecord(s.CurrentZentaiRecord); })) return true;
    return !SameZentaiAmounts(shownZentai(), stored);
}

void ZENTAI::CloseForm() {
    State& s = state();
    // Amounts typed since the last 登録 are not dropped unasked: はい registers
    // them, いいえ drops them, キャンセル keeps the window open with them.
    if (amountsUnregistered()) {
        switch (ui::msgBox(kUnregisteredAmounts, ui::vbYesNoCancel | ui::vbQuestion, kTitle)) {
        case ui::vbYes:
            // When storing fails, the window stays open with the amounts still in it.
            if (!shell::TrapFileErrors([this] { SaveCommand(); })) return;
            break;
        case ui::vbNo: break;
        default: return;
        }
    }
    if (!jobMode()) {
        // The job's own whole work is handed back to the indirect-cost
        // window, which prices the job with it, not with the one last shown here.
        s.CurrentZentaiNo = shownJob().ZentaiNo;
        vb::trySkip([&] {
            if (s.CurrentZentaiNo > 0 && FindZentaiRecord(s.CurrentZentaiNo) > 0)
                shownZentai() = ReadZentaiRecord(s.CurrentZentaiRecord);
        });
        // The indirect-cost window is told to calculate again only now, after the buffer holds the
        // job's own whole work once more.
        if (ui::forms().isLoaded(shell::form::KANSETU)) {
            ui::Form& k = ui::forms().get(shell::form::KANSETU);
            k.Show();
            if (auto* kansetu = dynamic_cast<KANSETU*>(&k)) kansetu->Comkeka.click();
        }
    } else if (ui::forms().isLoaded(shell::form::KTOROKU)) {
        ui::forms().get(shell::form::KTOROKU).Show();
    }
    Unload();
}

void ZENTAI::RunReverse() {
    ZentaiRecord& w = shownZentai();
    // Each run starts with a fresh token; a stop requested during an earlier run would otherwise
    // end this one at its first poll.
    reverseStop_ = shell::StopToken{};
    const double p = imNumg.value().value_or(0);
    if (p <= 0) {
        imNumg.setFocus();
        return;
    }
    ui::doEvents();
    ComKJcan.setVisible(true);
    Commandg1.setVisible(false);
    Commandg2.setVisible(false);
    reverseRunning_ = true;
    // The first function lets waiting events through before it looks, which is what makes a click
    // on 計算中止 arrive; the second only looks.
    const ReversePoll poll{[this] {
                               ui::doEvents();
                               return reverseStop_.stopRequested();
                           },
                           [this] { return reverseStop_.stopRequested(); }};
    ui::setMousePointer(ui::vbHourglass);
    const ReverseResult r = ReverseCalcZentai(w, p, poll, shownKeihi_);
    ui::setMousePointer(ui::vbDefault);
    reverseRunning_ = false;
    ComKJcan.setVisible(false);
    Commandg1.setVisible(true);
    Commandg2.setVisible(true);
    // After a failure the frame stays open so that another price can be tried. The direct cost in
    // the buffer is put back into the grid, and the sheet is worked out again from what the buffer
    // and the results now hold.
    if (r == ReverseResult::Failed) {
        ss.setText(2, 1, ui::GridModel::numberText(w.ZentaiChokko));
        CalcKijunPrices();
        return;
    }
    if (r == ReverseResult::Stopped)
        ui::msgBox("処理を中止しました。", ui::vbExclamation, kReverseTitle);
    else
        CalcKijunPrices();
    Frameg.setVisible(false);
    ss.setFocus();
    ss.setActiveCell(2, 1);
    ss.setText(2, 1, ui::GridModel::numberText(w.ZentaiChokko));
}

void ZENTAI::printStatement(int16_t direct) {
    if (!shell::hasPrint(shell::kZentaiKeihiPrintJob)) return;
    shell::PrintRequest request;
    request.DirectPrint = direct;
    PrintedJob printed = ShownPrintedJob();
    // The printed job takes the costs as this window holds them, so the statement shows the
    // figures on the screen even before they are registered.
    printed.ZentaiKeihi = shownKeihi_.Keihi;
    request.Job = std::make_shared<const PrintedJob>(std::move(printed));
    shell::runPrint(shell::kZentaiKeihiPrintJob, request);
    // Only direct printing (1) brings this window back to the front; after a preview (0) it is
    // left where it is.
    if (direct == 1) Show();
}

void ZENTAI::PrintKijunSheet() {
    if (!shell::hasPrint(shell::kKijunPrintJob)) return;
    shell::PrintRequest request;
    request.TableTitle = imNAM1.text() + imNAM2.text();
    request.TableRows = KijunSheetTexts();
    request.DirectPrint = 1;
    shell::runPrint(shell::kKijunPrintJob, request);
}

void ZENTAI::ExportKijunSheet() {
    // Exports the kept sheet, not the grid. The suggested file name is made from the two name
    // lines, or is a fixed one when both are blank; a cancelled or failed dialog ends the command
    // without a message.
    std::string name = text::trimBlanks(imNAM1.text()) + text::trimBlanks(imNAM2.text());
    if (name.empty()) name = "調査基準計算結果";
    ui::FileDialogRequest req;
    req.DefaultExt = sheet::kFileExtension;
    req.FileName = name + "." + sheet::kFileExtension;
    req.Filter = sheet::kFileFilter;
    req.Flags = ui::cdlOFNOverwritePrompt;
    std::string path;
    if (!vb::trySkip([&] { path = ui::showSave(req); }) || path.empty()) return;
    sheet::Grid g;
    g.setRowCount(kKijunSheetRows);
    // The widths come from the column table, so columns 5 to 10 keep their full width in the file
    // even while they are hidden on the screen.
    for (int c = 1; c <= kKijunSheetCols; ++c) g.setColumnWidth(c, kKijunColumns[c].width);
    for (int r = 1; r <= static_cast<int>(LastSheet.lines.size()); ++r)
        for (int c = 1; c <= kKijunSheetCols; ++c) {
            const KijunCell& cell = LastSheet.lines[static_cast<std::size_t>(r - 1)].cells[static_cast<std::size_t>(c - 1)];
            // Figures go in as numbers without decimals, so they can be calculated with in the
            // workbook; other cells are written as text, and empty ones are left out.
            if (cell.numeric) g.setNumber(r, c, cell.value, 0);
            else if (!cell.text.empty()) g.setText(r, c, cell.text);
        }
    std::string why;
    if (!sheet::saveXlsx(g, path, "sheet1", &why)) {
        ui::beep();
        ui::msgBox(why.empty() ? path + "で保存できません。" : why, ui::vbExclamation, "エラー");
        return;
    }
    ui::msgBox(path + "で保存しました。", ui::vbOKOnly, "EXCELﾌｧｲﾙ保存");
}

}  // namespace job

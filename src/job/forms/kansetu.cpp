/*
 * Edits the indirect-cost inputs of the job in state().JobRecordBuffer and keeps the job priced as
 * they change. Form_Load checks the record, gathers the piled-up amounts, prices the job by its
 * contract mode and fills the boxes. Later changes go through storeAndRecompute, which tries them
 * on a copy, stores them, prices again and rewrites the statement window. The priced record goes
 * to the shared buffer and the rest of the result to shownKeihi_, from which the statement and the
 * prints are built. While IsLoading is 1, commit ignores changes, so the code can fill boxes
 * itself.
 */
#include "job/forms/kansetu.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <tuple>

#include "job/breakdown_print_figures.h"
#include "job/field_ranges.h"
#include "job/forms/command_windows.h"
#include "job/forms/keihiss.h"
#include "job/hosei_tables.h"
#include "job/kansetu_rules.h"
#include "job/keihi_compute.h"
#include "job/koji_store.h"
#include "job/printed_job.h"
#include "job/record_checks.h"
#include "job/state.h"
#include "job/tax_file.h"
#include "job/tsumiage_names.h"
#include "job/zentai_keihi.h"
#include "job/zentai_store.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/help.h"
#include "platform/ui/screen.h"
#include "platform/vb/math.h"
#include "platform/vb/skip.h"
#include "shell/file_error.h"
#include "shell/form_names.h"
#include "shell/format.h"
#include "shell/job_window_links.h"
#include "shell/print_request.h"
#include "shell/state.h"
#include "store/figure_bound.h"
#include "store/kept_sums.h"
#include "shell/value_range.h"
#include "shellui/bounded_numbers.h"
#include "shellui/open_for_request.h"
#include "store/state.h"
#include "store/uchi_store.h"

namespace job {

namespace {

constexpr const char* kAmountPattern = "###,###,###,##0";
// The low byte is red, then green, then blue: 255 + 255 * 256 gives 0x0000FFFF for yellow.
constexpr ui::GridColor kRowYellow = 0x0000FFFF;  // RGB(255, 255, 0)
constexpr ui::GridColor kRowWhite = 0x00FFFFFF;
constexpr ui::GridColor kInitialMagenta = 0x00FF00FF;

std::string amountText(double v) { return shell::FormatAligned(v, kAmountPattern, 0); }
std::string numText(double v) { return vb::NumText(v); }

// The index is shared: it sets the caption of Label1[i], names the number boxes in their range
// messages and names the box in boxName. The empty entries 10 to 12 hold their places, so that 13
// and up keep their meaning.
const char* const kLabel1[21] = {"直接工事費", "合算工事No", "契約保証", "一般管理費率調整", "現場管理費率調整",
                                 "直工に含まれる処分費等", "主たる工種区分", "準備費に含まれる処分費等",
                                 "堤頂までの高さ", "共通仮設費率調整", "", "", "", "現場環境改善費", "補正区分",
                                 "前 払 い", "共通仮設費補正", "現場管理費補正", "ｲﾒｰｼﾞｱｯﾌﾟ補正", "消費税率",
                                 "工種区分"};

}  // namespace

// Submenu items are added through the reference of their parent item, and Check1 is built on
// Frame1. Members are built in the order the class declares them, so a parent must be declared
// before what hangs on it.
KANSETU::KANSETU()
    : ui::Form(shell::form::KANSETU), Frame1(this), imKOSHU(this), imMAE(this), imHOSHO(this), imIMAGE(this), imEntei(this), imHOSEI(this),
      imZUIno(this), imNO(this), imNuHOSEIK(this), imNuHOSEIG(this), imNuHOSEII(this), imKyotuhosei(this),
      imgenbahosei(this), imipanhosei(this), imZEI(this), LabKOSHU(this), LabMAE(this), LabHOSHO(this),
      LabIMAGE(this), LaEntei(this), LabHOSEI(this), Label3(this), LaBCHOKO(this), LaBCHOKO2(this), Labelkz(this),
      LaShobun(this), LaShobun2(this), Label5(this), Check1(&Frame1), Combo1(this), List1(this),
      Comkeka(this), ss(this), menuBar(this), cancel(menuBar.addItem("閉じる(&Q)")),
      ichiran(menuBar.addItem("データ一覧(&V)")), SINKIB(menuBar.addItem("新規作成(&B)")),
      SINKIMEIB(SINKIB.addItem("明細(&M)")), SINKITANKAB(SINKIB.addItem("単価(&T)")),
      PRINTMENU(menuBar.addItem("印刷(&P)")), ZENTZIMENU(menuBar.addItem("全体工事(&Z)")),
      ZENTAIMASTER(ZENTZIMENU.addItem("工事登録(&M)")), ZENTZID(ZENTZIMENU.addItem("一覧(&V)")),
      KIHON(menuBar.addItem("基本設定(&K)")), KOUMOKU(KIHON.addItem("積上項目名(&T)")),
      KEISUU(KIHON.addItem("係数(&K)")), ZEIRITU(KIHON.addItem("消費税率(&Z)")),
      hoseimaster(KIHON.addItem("補正率・一般管理費等")), HELP(menuBar.addItem("ヘルプ(&H)")),
      keiprintp(PRINTMENU.addItem("印刷(&P)")), keiview(PRINTMENU.addItem("プレビュー(&V)")),
      renzoku(PRINTMENU.addItem("連続印刷(&R)")), renzokuV(PRINTMENU.addItem("プレビュー")),
      ku1(PRINTMENU.addItem("-")), KEIPRINTHEN(PRINTMENU.addItem("同時印刷(&D)")),
      KEIVIEWHEN(PRINTMENU.addItem("プレビュー(&E)")), renzokuhen(PRINTMENU.addItem("連続印刷(&G)")),
      renzokuhenV(PRINTMENU.addItem("プレビュー")) {
    // A main window: Esc never closes it.
    setEscapeCloses(false);
    // The job as stored when the focus comes to a box or the table from
    // elsewhere (not when it moves inside one box).
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        const auto boxOf = [this](QWidget* w) -> QWidget* {
            if (!w || w->window() != this) return nullptr;
            // Climbs from the focused widget to the input box or table around it, so the inner
            // parts of one box count as the same place. A widget in neither stands for itself.
            for (QWidget* p = w; p && p != this; p = p->parentWidget())
                if (p == &ss || dynamic_cast<ui::InputBox*>(p)) return p;
            return w;
        };
        QWidget* to = boxOf(now);
        // When the focus leaves for another window, to is null and the snapshot stays. Coming back
        // from there counts as a new start, because boxOf(old) is null then.
        if (!to || to == boxOf(old) || !isLoaded()) return;
        // A full copy of the job, which putBackEditStart restores when a change is refused.
        editStart_ = std::make_shared<KojiRecord>(shownJob());
    });
    for (std::size_t i = 0; i < Label1.size(); ++i) {
        Label1[i] = std::make_unique<ui::Label>(this);
        Label1[i]->setCaption(kLabel1[i]);
    }
    for (auto& l : Label2) l = std::make_unique<ui::Label>(this);
    for (auto& l : hoseiX) {
        l = std::make_unique<ui::Label>(this);
        l->setCaption("(Ｘ)");
    }
    for (auto& b : ENTER) {
        b = std::make_unique<ui::CommandButton>(this);
        b->setCaption("確定");
    }
    imMAE.setObjectName("imMAE");
    // As children of Frame1 these three vanish and come back with it, besides being switched one
    // by one for the contract mode.
    Label1[6]->setParent(&Frame1);
    Label3.setParent(&Frame1);
    imZUIno.setParent(&Frame1);
    // Must follow the loops above: the layout takes the labels by pointer and needs them created.
    buildLayout();
    wireBoxes();
    wireTable();
    wireMenus();
}

// Places the controls in a grid of eight columns, 0 to 7, with the table below taking the spare
// height, then sets captions, lengths, filters and ranges. It runs once, from the constructor;
// what depends on the job is set in Form_Load.
void KANSETU::buildLayout() {
    setCaption("間接工事費");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 0, 4, 0);
    outer->setMenuBar(&menuBar);
    auto* top = new QGridLayout;
    top->setHorizontalSpacing(6);
    top->setVerticalSpacing(2);
    const auto put = [&](int row, int col, QWidget* w, int span = 1) { top->addWidget(w, row, col, 1, span); };
    // The left half of the window, under the menu: the codes with their
    // captions, the factors and adjustments below them, the amounts of the
    // breakdown and the whole work beside them. The statement window takes
    // the right half.
    const std::pair<int, ui::ImText*> codes[] = {{20, &imKOSHU}, {15, &imMAE}, {2, &imHOSHO}, {13, &imIMAGE}, {14, &imHOSEI}};
    // Runs parallel to codes: entry i is the text shown beside the code box of row i.
    ui::Label* codeCaptions[] = {&LabKOSHU, &LabMAE, &LabHOSHO, &LabIMAGE, &LabHOSEI};
    for (int i = 0; i < 5; ++i) {
        put(i, 0, Label1[static_cast<std::size_t>(codes[i].first)].get());
        put(i, 1, codes[i].second);
        // A code's text spans four columns except in row 3, where the levee-height label, box and
        // text take columns 3 to 5.
        put(i, 2, codeCaptions[i], i == 3 ? 1 : 4);
    }
    put(3, 3, Label1[8].get());
    put(3, 4, &imEntei);
    put(3, 5, &LaEntei);
    put(5, 0, Label1[16].get());
    put(5, 1, &imNuHOSEIK, 2);
    put(5, 3, hoseiX[0].get());
    put(5, 4, Label1[9].get());
    put(5, 5, &imKyotuhosei);
    put(6, 0, Label1[17].get());
    put(6, 1, &imNuHOSEIG, 2);
    put(6, 3, hoseiX[1].get());
    put(6, 4, Label1[4].get());
    put(6, 5, &imgenbahosei);
    put(7, 0, Label1[18].get());
    put(7, 1, &imNuHOSEII, 2);
    put(7, 4, Label1[3].get());
    put(7, 5, &imipanhosei);
    put(7, 6, Label1[19].get());
    put(7, 7, &imZEI);
    const std::pair<QWidget*, QWidget*> right[] = {{Label1[0].get(), &LaBCHOKO}, {&Labelkz, &LaBCHOKO2},
                                                    {Label1[5].get(), &LaShobun}, {Label1[7].get(), &LaShobun2},
                                                    {Label1[1].get(), &imNO}};
    for (int i = 0; i < 5; ++i) {
        put(i, 6, right[i].first);
        put(i, 7, right[i].second);
    }
    put(5, 6, Label2[0].get(), 2);
    put(6, 6, Label2[1].get(), 2);
    // Column 8 is empty and takes the spare width, which keeps the controls together at the left.
    top->setColumnStretch(8, 1);
    put(8, 0, &Combo1, 3);
    put(8, 3, &Frame1, 4);
    put(8, 7, &Comkeka);
    LaBCHOKO.setMinimumWidth(110);
    auto* frame = new QHBoxLayout(&Frame1);
    frame->setContentsMargins(4, 2, 4, 2);
    frame->addWidget(&Check1);
    frame->addWidget(Label1[6].get());
    frame->addWidget(&imZUIno);
    frame->addWidget(&Label3, 1);
    outer->addLayout(top);
    put(9, 0, &Label5, 8);
    outer->addWidget(&ss, 1);
    for (auto& b : ENTER) b->setVisible(false);
    // List1 is in no layout; it is raised so that it lies over the other controls when it is
    // shown.
    List1.setVisible(false);
    List1.raise();
    for (ui::Label* l : {&LaBCHOKO, &LaBCHOKO2, &LaShobun, &LaShobun2}) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Labelkz.setCaption("管材費");
    Check1.setCaption("随時契約");
    Comkeka.setCaption("計算結果表示");
    Label5.setCaption(
        "処分費の対象金額を自動計算するには下表No7直工に含まれる処分費等、No8準備費に含まれる処分費等のコードに  -1  "
        "を入力してください。");
    // The order of the items is data: the position chosen is what KojihiRounding stores.
    for (const char* t : kKojihiRoundingItems) Combo1.addItem(t);
    for (ui::ImText* b : {&imKOSHU, &imZUIno}) b->setMaxLength(2);
    for (ui::ImText* b : {&imMAE, &imHOSHO, &imIMAGE, &imEntei, &imHOSEI}) b->setMaxLength(1);
    imNO.setMaxLength(7);
    // With digits alone no minus sign can be typed, so these codes are zero or above; the lengths
    // above limit them to two digits, one digit or, for the whole-work number, seven.
    for (ui::ImText* b : {&imKOSHU, &imMAE, &imHOSHO, &imIMAGE, &imEntei, &imHOSEI, &imZUIno, &imNO}) {
        b->setCharFilter(ui::CharFilter::Digits);
        b->setFixedWidth(40);
    }
    // Each number box with the range of the field it writes; a typed value
    // outside it is refused under the box's caption.
    const std::tuple<ui::ImNumber*, shell::ValueRange, std::size_t> bounded[] = {
        {&imNuHOSEIK, kFactorRange, 16},       {&imNuHOSEIG, kFactorRange, 17},
        {&imNuHOSEII, kFactorRange, 18},       {&imKyotuhosei, kAddRateRange, 9},
        {&imgenbahosei, kAddRateRange, 4},     {&imipanhosei, kAddRateRange, 3},
        {&imZEI, kTaxRateRange, 19}};
    for (const auto& [box, range, label] : bounded) {
        shell::BoundNumberBox(*box, range, kLabel1[label]);
        box->setFixedWidth(96);
    }
    for (ui::ImNumber* b : {&imNuHOSEIK, &imNuHOSEIG}) b->setDisplayFormat("0.0 ");
    imNuHOSEII.setDisplayFormat("0.0 %");
    for (ui::ImNumber* b : {&imKyotuhosei, &imgenbahosei, &imipanhosei}) b->setDisplayFormat("#0.000 %");
    imZEI.setDisplayFormat("## %");
}

// --- statement window --------------------------------------------------------------

void KANSETU::HideKeihiSheet() {
    // Out of sight by hiding it: a window moved past the screen's corner is
    // pulled back half into view by the window manager.
    if (ui::Form* f = ui::forms().find(shell::form::keihiss); f && f->isLoaded()) f->Hide();
}

// Puts the statement back at the place Form_Load noted, even if it was moved since. This window is
// shown after it and would cover it, so the statement is raised last. If it is not loaded, just
// this window is shown.
void KANSETU::ShowKeihiSheet() {
    ui::Form* f = ui::forms().find(shell::form::keihiss);
    if (f && f->isLoaded()) {
        f->Move(sheetLeft_, sheetTop_);
        f->Show();
    }
    Show();
    // The statement stays in sight over the window it belongs to.
    if (f && f->isLoaded()) f->raise();
}

void KANSETU::HideChoiceList() { List1.setVisible(false); }

// A reference into the shared state, not a copy: storeField and takePriced overwrite the same
// record, so a reference taken earlier sees the new values. Copy a field first if its old value is
// needed.
KojiRecord& KANSETU::shownJob() { return state().JobRecordBuffer; }
store::JobFiles KANSETU::shownFiles() { return ShownJobFiles(); }

ZentaiRecord& KANSETU::shownZentai() { return state().ZentaiRecordBuffer; }

void KANSETU::tellUnpricedZentai() {
    if (auto message = UnpricedZentaiMessage(shownZentai())) ui::msgBox(*message, ui::vbExclamation, kKeihiTitle);
}

// The buffer takes the record that StoreJobField returns, so the window goes on with the outcome
// of the store and not with an edited copy of its own.
void KANSETU::storeField(const std::function<void(KojiRecord&)>& set) {
    shownJob() = StoreJobField(state().CurrentJobRecord, set);
}

// Record and Keihi come from one pricing and are taken together; a statement built from one new
// and one old part would not add up.
void KANSETU::takePriced(const PricedJob& priced) {
    shownJob() = priced.Record;
    shownKeihi_ = priced.Keihi;
}

// The cast relies on the form listed under this name being a keihiss; nothing checks it at run
// time.
keihiss& KANSETU::statementWindow() {
    return static_cast<keihiss&>(shell::ListedWindow(CommandWindows(), formName(), "Form_Load", shell::form::keihiss));
}

// Builds from the buffer, shownKeihi_ and shownPiled_, so the job should have been priced through
// takePriced before. The window is loaded if need be but not shown; ShowKeihiSheet does that.
void KANSETU::WriteKeihiStatement() {
    auto& sheet = statementWindow();
    if (!sheet.isLoaded()) sheet.Load();
    // The statement has no menus: this window's menus answer there too.
    sheet.setMenuOwner(this);
    sheet.write(BuildKeihiStatement(shownJob(), shownKeihi_, shownPiled_));
}

// Starts from the shown job and lays this window's own amounts and computed costs over it. The
// result is a constant copy, so an edit made while a preview is open does not alter it.
std::shared_ptr<const PrintedJob> KANSETU::jobToPrint() const {
    PrintedJob p = ShownPrintedJob();
    p.Amounts = shownPiled_;
    p.Keihi = shownKeihi_.Keihi;
    return std::make_shared<const PrintedJob>(std::move(p));
}

// The name of the job's whole work; none while the whole work read is
// another (before the load reads the job's own).
void KANSETU::ShowZentaiName() {
    // For example, with whole work 12 in the buffer and a job that belongs to 15, both names stay
    // empty until 15 is read.
    const bool own = shownZentai().ZentaiNo == shownJob().ZentaiNo;
    Label2[0]->setCaption(own ? shownZentai().ZentaiName1 : std::string());
    Label2[1]->setCaption(own ? shownZentai().ZentaiName2 : std::string());
}

// If the pricing throws, neither takePriced nor the statement is reached, so shownKeihi_ keeps the
// figures of the last success. The callers deal with the error.
void KANSETU::recomputeAndShow(bool showSheet) {
    takePriced(RecomputeByContractMode(shownJob(), state().CurrentJobRecord, shownZentai(), shownPiled_));
    WriteKeihiStatement();
    if (showSheet) ShowKeihiSheet();
}

void KANSETU::commit(const std::function<void(KojiRecord&)>& set, bool showSheet, const QWidget* box) {
    if (IsLoading == 1) return;
    storeAndRecompute(set, showSheet, box);
}

// A trial run: the candidate is priced and the result dropped, since what counts is whether the
// computation throws. No value means the change can be priced; otherwise the words for the user
// come back. A file error is no refusal and is passed on.
std::optional<std::string> KANSETU::pricingRefusal(const KojiRecord& candidate, const PiledUp& piled) const {
    // A copy, so that nothing the trial does to the whole work reaches the shared buffer.
    ZentaiRecord whole = shownZentai();
    try {
        RecomputeByContractMode(candidate, state().CurrentJobRecord, whole, piled, KeihiStore::Given);
        return std::nullopt;
    } catch (const vb::PlatformError& e) {
        // Tested before the file errors, because a result past its bound has its own words and
        // must be refused, not passed on.
        if (store::IsPastBoundRefusal(e)) return e.text();
        if (shell::IsFileError(e)) throw;
        // An arithmetic error: a sum past what an amount is worked in.
        return "工事費の計算が " + vb::Format(kCurrencyMaxYen, "#,##0") + " 円を超えるため設定できません。";
    }
}

// Finds the caption that heads a refusal. The box given comes first, else the focused widget; the
// focus may sit on an inner part, hence the test on ancestors. With the focus inside imZEI, for
// instance, entry 19 gives 消費税率. Where nothing fits, a general wording is used.
std::string KANSETU::boxName(const QWidget* box) const {
    const std::pair<const QWidget*, std::size_t> boxes[] = {
        {&imKOSHU, 20},    {&imMAE, 15},        {&imHOSHO, 2},       {&imIMAGE, 13},   {&imEntei, 8},
        {&imHOSEI, 14},    {&imZUIno, 6},       {&imNO, 1},          {&imNuHOSEIK, 16}, {&imNuHOSEIG, 17},
        {&imNuHOSEII, 18}, {&imKyotuhosei, 9}, {&imgenbahosei, 4}, {&imipanhosei, 3}, {&imZEI, 19}};
    const QWidget* focus = box ? box : QApplication::focusWidget();
    for (const auto& [b, label] : boxes)
        if (focus && (focus == b || b->isAncestorOf(focus))) return kLabel1[label];
    if (focus == &Check1) return "随時契約";
    if (focus == &Combo1) return "工事費の端数";
    if (focus == &ss || (focus && ss.isAncestorOf(focus))) return "積上項目";
    return "この変更";
}

// Restores the job noted when the focus came to the box, not the state before the last keystroke.
// Without a snapshot, or when the job already equals it, nothing is stored or computed.
void KANSETU::putBackEditStart() {
    if (!editStart_ || *editStart_ == shownJob()) return;
    // Copied out first, because a focus change can replace editStart_.
    const KojiRecord start = *editStart_;
    storeField([&](KojiRecord& r) { r = start; });
    // The statement is rewritten but not raised over this window, which a
    // message stands on.
    vb::trySkip([&] { recomputeAndShow(false); });
}

// The job put back as it stood when the edit began, shown again, and the
// refusal said over this window.
void KANSETU::sayRefusalOverPutBack(const std::string& words) {
    putBackEditStart();
    // Filling the boxes must not count as edits, so IsLoading is raised meanwhile. The old value
    // is put back instead of 0, as the caller may itself be loading.
    const int loading = IsLoading;
    IsLoading = 1;
    ShowKansetuInputs();
    IsLoading = loading;
    ui::beep();
    activateWindow();
    ui::msgBox(words, ui::vbExclamation, kKeihiTitle);
}

void KANSETU::refuseChange(const std::string& what, const std::string& words) {
    // Noted before the message box takes the focus, which is then handed back if the widget is
    // still in view.
    QWidget* back = QApplication::focusWidget();
    sayRefusalOverPutBack(what + "：" + words);
    if (back && back->isVisible()) back->setFocus();
}

// Says the refusal that storeAndRecompute held back while the user was typing, then returns to the
// box with its content selected, ready to be typed over.
void KANSETU::sayWaitingRefusal() {
    ui::InputBox* box = waitingBox_;
    const std::string words = waitingWords_;
    // Cleared before the message: the message box takes the focus from the box, and its lost-focus
    // handler would otherwise come back in here.
    waitingBox_ = nullptr;
    if (!box) return;
    sayRefusalOverPutBack(words);
    box->setFocus();
    box->selectWhole();
}

// Wraps the handlers the box already has, so it must be called after they are set; a handler
// assigned later would replace the wrapper. While no refusal waits for this box, both events go on
// to the old handlers unchanged.
void KANSETU::waitForCommit(ui::InputBox& box) {
    const auto keyDown = box.onKeyDown.handler();
    box.onKeyDown = [this, &box, keyDown](int16_t& key, int16_t shift) {
        if (key == ui::kKeyReturn && waitingBox_ == &box) {
            // The key is swallowed, so Enter does not also move on from a box whose value was
            // refused.
            key = 0;
            sayWaitingRefusal();
            return;
        }
        if (keyDown) keyDown(key, shift);
    };
    const auto lostFocus = box.onLostFocus.handler();
    box.onLostFocus = [this, &box, lostFocus] {
        // The box's own lost-focus handler is passed over here, since the refused value has been
        // put back.
        if (waitingBox_ == &box) {
            sayWaitingRefusal();
            return;
        }
        if (lostFocus) lostFocus();
    };
}

// Tries the change, then stores it, then prices the stored job; true comes back when all three
// succeed. The function set runs twice, on the candidate and on the stored record, so it must give
// the same result both times and not add to what it did before.
bool KANSETU::storeAndRecompute(const std::function<void(KojiRecord&)>& set, bool showSheet, const QWidget* box) {
    // A change the computation cannot price is refused before it is stored.
    KojiRecord candidate = shownJob();
    set(candidate);
    const auto refusal = pricingRefusal(candidate, shownPiled_);
    // A number box the user is typing in: the change is its own.
    ui::ImNumber* typing = nullptr;
    // The focus may be on an inner part of a number box, so the search climbs until it meets an
    // ImNumber or this window.
    for (QWidget* w = QApplication::focusWidget(); w && w != this && !typing; w = w->parentWidget())
        typing = dynamic_cast<ui::ImNumber*>(w);
    // The change was reported for another control than the focused one, so it is not being typed
    // and a refusal can be said at once.
    if (typing && box && box != typing) typing = nullptr;
    // Further typing has made the value one that can be priced, so the waiting refusal no longer
    // holds.
    if (typing && waitingBox_ == typing && !refusal) waitingBox_ = nullptr;
    // A number grows digit by digit, and a message in the middle would break the typing. The
    // refusal is kept with its box and said on Enter or when the box is left. The stored job goes
    // back to the start of the edit meanwhile.
    if (refusal && typing) {
        waitingBox_ = typing;
        waitingWords_ = boxName(typing) + "：" + *refusal;
        putBackEditStart();
        return false;
    }
    if (refusal) {
        refuseChange(boxName(box), *refusal);
        return false;
    }
    KojiRecord before;
    // The old state is taken from the record being stored, inside the same call, so the way back
    // below restores what was there just before the change.
    storeField([&](KojiRecord& r) {
        before = r;
        set(r);
    });
    try {
        recomputeAndShow(showSheet);
        return true;
    } catch (const vb::PlatformError& e) {
        // File errors have their own box further up; a result past what the
        // record holds is refused as an arithmetic error is.
        if (shell::IsFileError(e) && !store::IsPastBoundRefusal(e)) throw;
        // The change is already stored at this point, so a failure in pricing has to be undone by
        // a second store.
        storeField([&](KojiRecord& r) { r = before; });
        // The job as it was is shown again; where it cannot be priced either
        // (items piled up past the record before this change), it is shown
        // as stored and the refusal below is what the user hears.
        try {
            recomputeAndShow(showSheet);
        } catch (const vb::PlatformError& again) {
            if (shell::IsFileError(again) && !store::IsPastBoundRefusal(again)) throw;
        }
        const int loading = IsLoading;
        IsLoading = 1;
        ShowKansetuInputs();
        IsLoading = loading;
        ui::msgBox(shell::ErrorMessage(e), ui::vbExclamation, kKeihiTitle);
        return false;
    }
}

// --- load --------------------------------------------------------------------------

void KANSETU::Form_Load() {
    State& s = state();
    // Nothing of a job whose indirect-cost fields are damaged is shown or
    // computed: the damage is reported and the window does not open.
    RequireReadableKeihiFields(shownJob(), s.CurrentJobRecord);
    // Nor of one whose breakdown sums could not be stored: its direct cost
    // is not the sum of its lines (store/kept_sums.h).
    if (const std::string kept = store::KeptSumsRefusal(shownFiles()); !kept.empty()) store::RefusePastBound(kept);
    // Stays 1 until the boxes hold the priced job; until then commit ignores what the filling sets
    // off.
    IsLoading = 1;
    // Full width of the screen and 0.8 of its height, in twips.
    Move(0, 285, ui::screenWidthTwips(), ui::screenHeightTwips() * 0.8);
    shell::state().WorkArea = 2;
    const KojiRecord& r0 = shownJob();
    setCaption(std::to_string(r0.JobNo) + " : " + text::rtrimBlanks(r0.JobName1) + text::rtrimBlanks(r0.JobName2));
    imNuHOSEII.setVisible(false);
    Label1[18]->setVisible(false);
    LoadTsumiageNames();
    Combo1.setListIndex(0);
    for (auto& b : ENTER) b->setVisible(false);
    Frame1.setVisible(false);
    shownPiled_ = PiledUpOf(shownFiles(), shownJob());
    // TsumiageCodeCur counts from 0 and the table rows from 1, so [5] is row No6. This runs ahead
    // of the captions below, which show the disposal amounts.
    if (shownJob().TsumiageCodeCur[5] > 0) storeField([](KojiRecord& r) { JunbiShobunFromNo6(shownFiles(), r); });
    const KojiRecord& r = shownJob();
    LaBCHOKO.setCaption(amountText(r.DirectCost[1]));
    const bool pipe = IsPipeWork(r);
    LaBCHOKO2.setVisible(pipe);
    Labelkz.setVisible(pipe);
    if (pipe) LaBCHOKO2.setCaption(amountText(r.PipeMaterialCost[1]));
    LaShobun.setCaption(amountText(r.DisposalInDirect[1]));
    LaShobun2.setCaption(amountText(r.DisposalInJunbi[1]));
    SetupTsumiageGrid();
    HideChoiceList();
    showPrintCommands();
    // The levee-height code goes with work type 8; for other types the box, its label and its text
    // are put out of use.
    if (r.WorkType != 8) {
        imEntei.setEnabled(false);
        imEntei.setText("");
        imEntei.setVisible(false);
        LaEntei.setCaption("");
        LaEntei.setVisible(false);
        Label1[8]->setVisible(false);
    }
    // The window keeps the boxes of the job it showed last: they show this
    // job before it comes up with the messages below over it.
    ShowKansetuInputs();
    Show();
    if (r.DirectCost[1] == 0) ui::msgBox("直接工事費が０です。", ui::vbOKOnly, kKeihiTitle);
    if (r.WorkType == 0) {
        ui::msgBox("工種区分が未登録です。", ui::vbOKOnly, kKeihiTitle);
        ui::beep();
    }
    auto& sheet = statementWindow();
    sheet.Load();
    sheet.setMenuOwner(this);
    // Noted right after loading, before anything here moves or hides the statement; ShowKeihiSheet
    // brings it back to this place.
    sheetLeft_ = static_cast<float>(sheet.Left());  // cut: a size or position on the screen, not a figure
    sheetTop_ = sheet.Top();

    // Copied now, because r refers to the buffer and the pricing below overwrites it.
    const int16_t mode = r.ContractMode;
    const int32_t zentaiNo = r.ZentaiNo;
    // An arithmetic error of the computation (a direct cost an older build
    // stored past what the indirect costs are worked in) or a result past
    // what the record holds is said once in its own words: the window opens
    // on the job as stored, the program goes on.
    try {
        priceOnLoad(mode, zentaiNo);
    } catch (const vb::PlatformError& e) {
        // False means the error is not one of the computation, so it goes on to the caller.
        if (!SayComputationRefused(e, kKeihiTitle)) throw;
    }
    if (mode != 2) {
        Label1[6]->setVisible(false);
        imZUIno.setVisible(false);
        Label3.setVisible(false);
    }
    // Filled a second time, since the pricing has replaced the record the boxes were first filled
    // from.
    ShowKansetuInputs();
    WriteKeihiStatement();
    // From here commit lets changes through, which must come before the questions below that can
    // enter a code.
    IsLoading = 0;
    ss.setRow(1);
    MarkCurrentRow();

    const KojiRecord& after = shownJob();
    // Asks when there is an amount above 1 and row No7 has no code. With 500000 and code 0 the
    // question comes; with -1 already entered it does not.
    if (after.DisposalInDirect[1] > 1 && after.TsumiageCodeCur[6] == 0)
        askDisposal(7, "直接工事費に処分費等の金額が含まれています。",
                    "直接工事費に含まれる処分費等の対象金額を自動計算にしますか？　\n\r\n\r"
                    "　(No7直接工事費に含まれる処分費等コードに  -1  を入力します)");
    if (shownJob().DisposalInJunbi[1] > 1 && shownJob().TsumiageCodeCur[7] == 0)
        askDisposal(8, "準備費に処分費等の金額が含まれています。",
                    "準備費に含まれる処分費等の対象金額を自動計算算にしますか？　\n\r\n\r"
                    "　(表No8準備費に含まれる処分費等コードに  -1  を入力します)");
    ss.showCell(1, 1);
    ss.setFocus();
}

// Picks one of three computations. Without a contract mode or a whole-work number the job is
// priced alone, as it is when its whole work cannot be found. Mode 2 uses CalcZuijiKeihi and other
// modes CalcKojiKeihiInZentai. The check box, the rate boxes and the Frame1 labels are set to
// match the last two.
void KANSETU::priceOnLoad(int16_t mode, int32_t zentaiNo) {
    State& s = state();
    if (mode < 1 || zentaiNo < 1) {
        takePriced(CalcKojiKeihi(shownJob(), s.CurrentJobRecord, shownPiled_));
    } else {
        if (shownJob().CorrectionClass[1] != "6") Frame1.setVisible(true);
        // Must come before the pricing: both computations within a whole work take it from
        // shownZentai().
        const bool found = LoadZentaiByNumber(zentaiNo);
        if (!found) {
            // The whole work is gone: the job is priced alone and the user told.
            ui::msgBox(MissingZentaiMessage(zentaiNo), ui::vbExclamation, kKeihiTitle);
            takePriced(CalcKojiKeihi(shownJob(), s.CurrentJobRecord, shownPiled_));
        } else if (mode == 2) {
            takePriced(CalcZuijiKeihi(shownJob(), s.CurrentJobRecord, shownZentai(), shownPiled_));
            Check1.setValue(1);
            for (ui::ImNumber* b : {&imKyotuhosei, &imgenbahosei, &imipanhosei}) b->setEnabled(false);
            Label1[6]->setVisible(true);
            imZUIno.setVisible(true);
            Label3.setVisible(true);
            KojiRecord& cur = shownJob();
            // A work type outside 1 to kKoshuCount, such as 0, gives way to that of the whole
            // work; the Check1 handler keeps the same rule.
            if (cur.ZuijiWorkType < 1 || cur.ZuijiWorkType > kKoshuCount) cur.ZuijiWorkType = shownZentai().ZentaiKoshu;
            imZUIno.setText(numText(cur.ZuijiWorkType));
            ShowZuijiKoshuCaption();
        } else {
            takePriced(CalcKojiKeihiInZentai(shownJob(), s.CurrentJobRecord, shownZentai(), shownPiled_));
            Check1.setValue(0);
            for (ui::ImNumber* b : {&imKyotuhosei, &imgenbahosei, &imipanhosei}) b->setEnabled(true);
            Label1[6]->setVisible(false);
            imZUIno.setVisible(false);
            Label3.setVisible(false);
        }
        // Left out when the whole work was not found, because the buffer then does not hold this
        // job's whole work.
        if (found) tellUnpricedZentai();
    }
}

// Enters -1 as the code of the given row as if the user had typed it: cell, focus, active cell,
// then ENTER[0] set from code. An answer other than OK leaves the table alone.
void KANSETU::askDisposal(int row, const char* title, const char* prompt) {
    if (ui::msgBox(prompt, ui::vbOKCancel | ui::vbExclamation, title) != ui::vbOK) return;
    ss.setText(3, row, "-1");
    ss.setFocus();
    ss.setActiveCell(3, row);
    ENTER[0]->setValue(true);
    // Column -1 stands for the whole row. The 14 rows go back to white first, so that just the row
    // marked afterwards stands out.
    for (int r = 1; r <= 14; ++r) {
        ss.setRow(r);
        ss.setCol(-1);
        ss.setBackColor(kRowWhite);
    }
    ss.setRow(row);
    MarkCurrentRow();
}

// Fills the boxes from the buffer. Its callers keep IsLoading at 1 around it, or the filling would
// be taken for edits. It can also change the buffer, namely the tax rate and the rounding below.
void KANSETU::ShowKansetuInputs() {
    const KojiRecord& r = shownJob();
    // The captions follow this job's codes: a code that names no entry (an
    // empty box) leaves its caption empty, never the text of the job shown
    // before in this window.
    for (ui::Label* l : {&LabKOSHU, &LabMAE, &LabHOSHO, &LabHOSEI}) l->setCaption("");
    // Each code has its own trySkip, so one that fails does not keep the others from being shown.
    vb::trySkip([&] {
        imKOSHU.setText(numText(r.WorkType));
        ShowKoshuCaption();
    });
    vb::trySkip([&] {
        imMAE.setText(text::rtrimBlanks(r.AdvanceClass[1]));
        ShowMaeCaption();
    });
    vb::trySkip([&] {
        imHOSHO.setText(text::rtrimBlanks(r.GuaranteeClass[1]));
        ShowHoshoCaption();
    });
    vb::trySkip([&] {
        imIMAGE.setText(text::rtrimBlanks(r.EnvClass[1]));
        ShowKankyoCaption();
    });
    vb::trySkip([&] {
        imEntei.setText(text::rtrimBlanks(r.LeveeHeightClass));
        ShowEnteiCaption();
    });
    vb::trySkip([&] {
        imHOSEI.setText(text::rtrimBlanks(r.CorrectionClass[1]));
        ShowHoseiCaption();
    });
    imNuHOSEIK.setValue(r.KyotuFactor[1]);
    imNuHOSEIG.setValue(r.GenbaFactor[1]);
    imNuHOSEII.setValue(r.ImageUpRate[1]);
    imipanhosei.setValue(r.IppanAddRate[1]);
    imgenbahosei.setValue(r.GenbaAddRate[1]);
    imKyotuhosei.setValue(r.KyotuAddRate[1]);
    KojiRecord& buf = shownJob();
    // A job that has a contract price keeps its own tax rate. Without one it follows the current
    // rate, in the buffer too: a stored 8 with a current rate of 10 becomes 10.
    if (r.ContractPrice[1] != 0) {
        imZEI.setValue(r.JobTaxRate[1]);
    } else {
        imZEI.setValue(state().TaxRate);
        buf.JobTaxRate[1] = state().TaxRate;
    }
    if (r.ZentaiNo < 1) {
        imNO.setText("");
        for (auto& l : Label2) l->setCaption("");
    } else {
        imNO.setText(numText(r.ZentaiNo));
        ShowZentaiName();
    }
    // Values beyond 6 either way fall back to 0. A negative value shows the item of its absolute
    // value, so -3 selects item 3.
    if (std::abs(static_cast<int>(buf.KojihiRounding)) > 6) buf.KojihiRounding = 0;
    Combo1.setListIndex(std::abs(static_cast<int>(buf.KojihiRounding)));
    FillTsumiageTable();
}

void KANSETU::mousePressEvent(QMouseEvent* event) {
    chain_.formClicked();
    ui::Form::mousePressEvent(event);
}

void KANSETU::Form_QueryUnload(int16_t&, int) {
    // Unloaded one by one under trySkip, so a window that fails to close does not keep the rest
    // open.
    for (const char* name : {shell::form::keihiss, shell::form::KEIHIMAS, shell::form::KOUMOKUK, shell::form::BUN_SENTAKU, shell::form::zei_mas, shell::form::ZENTAI, shell::form::Zkoji_l,
                             shell::form::hosei_mas})
        vb::trySkip([&] { ui::forms().unload(name); });
}

void KANSETU::openLater(const char* command, const char* name) {
    // The statement and the choice list lie over this window, so both go out of sight before
    // another window opens.
    HideKeihiSheet();
    HideChoiceList();
    shell::OpenListedWindow(CommandWindows(), *this, command, name);
}

// Two separate rules: the change prints are visible when the job has at least one change, and a
// command is enabled when its print job exists. The continuous prints depend on a different print
// job from the others.
void KANSETU::showPrintCommands() {
    const bool change = shownJob().ChangeCount > 0;
    for (ui::MenuItem* m : {&ku1, &KEIPRINTHEN, &KEIVIEWHEN, &renzokuhen, &renzokuhenV}) m->setVisible(change);
    for (ui::MenuItem* m : {&keiprintp, &keiview, &KEIPRINTHEN, &KEIVIEWHEN})
        m->setEnabled(shell::hasPrint(shell::kKeihiPrintJob));
    for (ui::MenuItem* m : {&renzoku, &renzokuV, &renzokuhen, &renzokuhenV})
        m->setEnabled(shell::hasPrint(shell::kContinuousPrintJob));
}

// A job without direct cost has nothing to print: every print command of
// the window, the continuous print too, does nothing then.
bool KANSETU::nothingToPrint() { return shownJob().DirectCost[1] == 0; }

// With direct at 1 the job is printed, with 0 previewed. The statement is hidden before the print
// starts, and a change print comes back without it.
void KANSETU::printStatement(int16_t direct, bool change) {
    if (nothingToPrint()) return;
    shell::PrintRequest request;
    request.DirectPrint = direct;
    request.ChangePrintMode = change ? 1 : 0;
    request.Job = jobToPrint();
    HideKeihiSheet();
    shell::runPrint(shell::kKeihiPrintJob, request);
    comeBackAfterPrint(!change);
}

void KANSETU::printContinuous(int16_t direct, bool change) {
    if (nothingToPrint()) return;
    shell::PrintRequest request;
    request.DirectPrint = direct;
    request.ShokeiPrintMode = 0;
    // Entry 0 is a filler, so that entry r holds line r: with three lines the list is 0, 1, 2, 3.
    request.PrintRecordList.assign(1, 0);
    for (int32_t r = 1, n = store::UchiLineCount(shownFiles()); r <= n; ++r) request.PrintRecordList.push_back(r);
    request.ChangePrintMode = change ? 1 : 0;
    request.CalcBasisPrintFlag = store::ReadCalcBasisFlag();
    request.Job = jobToPrint();
    FillBreakdownRatios(request);
    HideKeihiSheet();
    shell::runPrint(shell::kContinuousPrintJob, request);
    comeBackAfterPrint(true);
}

void KANSETU::comeBackAfterPrint(bool withSheet) {
    // A preview stays in front with the focus; when it closes, this window
    // has the focus again (its statement comes back with 計算結果表示).
    ui::Form* preview = ui::forms().find(shell::kPreviewForm);
    if (preview && preview->isLoaded() && preview->isVisible()) {
        // Runs once, when this preview is hidden, and then disconnects, so repeated prints do not
        // pile up handlers. With this window as the context, the connection also ends if the
        // window is destroyed.
        QObject::connect(
            preview, &ui::Form::hidden, this, [this] { if (isLoaded() && isVisible()) activate(); },
            Qt::SingleShotConnection);
        return;
    }
    if (withSheet)
        ShowKeihiSheet();
    else
        Show();
}

void KANSETU::wireMenus() {
    cancel.onClick = [this] {
        FocusedBoxNo = 0;
        shell::OpenListedMain(CommandWindows(), *this, "cancel", shell::form::uchi);
    };
    // The window's close box takes the same way out as the menu, so both return to the uchi
    // window.
    setCloseAction([this] { cancel.onClick(); });
    // The handler keeps command and name as bare pointers, so they must be constants that outlive
    // it, as the literals and form names below are.
    const auto opener = [this](ui::MenuItem& item, const char* command, const char* name) {
        item.onClick = [this, command, name] { openLater(command, name); };
    };
    // The job's prices, picked into the indirect-cost table; no copies from here.
    ichiran.onClick = [this] {
        // The request is placed before the window opens, so that bunkenB comes up knowing who
        // takes the picked code.
        shell::HandPickRequest(shell::form::bunkenB, {shell::CodeTaker::IndirectCost});
        openLater("ichiran", shell::form::bunkenB);
    };
    opener(ZENTAIMASTER, "ZENTAIMASTER", shell::form::ZENTAI);
    opener(ZENTZID, "ZENTZID", shell::form::Zkoji_l);
    opener(KOUMOKU, "KOUMOKU", shell::form::KOUMOKUK);
    opener(KEISUU, "KEISUU", shell::form::KEIHIMAS);
    opener(ZEIRITU, "ZEIRITU", shell::form::zei_mas);
    opener(hoseimaster, "hoseimaster", shell::form::hosei_mas);
    SINKIMEIB.onClick = [this] { NewTsumiageSheet(); };
    SINKITANKAB.onClick = [this] { NewTsumiagePrice(); };
    keiprintp.onClick = [this] { printStatement(1, false); };
    keiview.onClick = [this] { printStatement(0, false); };
    KEIPRINTHEN.onClick = [this] { printStatement(1, true); };
    KEIVIEWHEN.onClick = [this] { printStatement(0, true); };
    renzoku.onClick = [this] { printContinuous(1, false); };
    renzokuV.onClick = [this] { printContinuous(0, false); };
    renzokuhen.onClick = [this] { printContinuous(1, true); };
    renzokuhenV.onClick = [this] { printContinuous(0, true); };
    HELP.onClick = [] { ui::help().showContext(shell::state().HelpFilePath, 5100); };
    Comkeka.onClick = [this] {
        ShowKeihiSheet();
        List1.setVisible(false);
    };
    Combo1.onClick = [this] {
        if (IsLoading == 1) return;
        // Having no selection gives -1, which is stored as 0.
        const int pos = Combo1.listIndex() < 0 ? 0 : Combo1.listIndex();
        commit([pos](KojiRecord& r) { r.KojihiRounding = static_cast<int16_t>(pos); }, true, &Combo1);
    };
    // Returns while loading, because priceOnLoad sets the check box itself; a later click switches
    // the job between mode 1 and mode 2.
    Check1.onClick = [this] {
        if (IsLoading == 1) return;
        const bool checked = Check1.value() == 1;
        storeAndRecompute([&](KojiRecord& r) {
            for (ui::ImNumber* b : {&imKyotuhosei, &imgenbahosei, &imipanhosei}) b->setEnabled(!checked);
            Label1[6]->setVisible(checked);
            imZUIno.setVisible(checked);
            Label3.setVisible(checked);
            if (!checked) {
                r.ContractMode = 1;
                return;
            }
            r.ContractMode = 2;
            if (r.ZuijiWorkType < 1 || r.ZuijiWorkType > kKoshuCount) r.ZuijiWorkType = shownZentai().ZentaiKoshu;
            // Keeps the text set here from being committed as an edit of its own in the middle of
            // this one. Going back to a plain 0 is right, as the handler has already returned if
            // IsLoading was 1.
            IsLoading = 1;
            imZUIno.setText(numText(r.ZuijiWorkType));
            IsLoading = 0;
            ShowZuijiKoshuCaption();
        }, true, &Check1);
    };
}

}  // namespace job

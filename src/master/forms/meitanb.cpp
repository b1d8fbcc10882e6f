/*
 * Runs the dialog that enters, changes and deletes one temporary unit price of the open job and
 * passes its code to the window that asked. Pressing ENTER looks up the typed code and sets
 * EditCode, EditRecordNo, IsNewPrice, held_ and the package fields; registering, deleting and
 * opening the sheet work from these, so a code has to be loaded first. A store runs the checks,
 * then SaveJobPrice; after it the dialog hands the code back and unloads, or unloads and opens the
 * price's sheet. Companion windows are put away in Form_QueryUnload, while the request lasts until
 * Form_Unload.
 */
#include "master/forms/meitanb.h"

#include <QHBoxLayout>

#include <cmath>
#include <iterator>

#include "job/forms/kansetu.h"
#include "job/koji_record.h"
#include "job/koji_store.h"
#include "job/state.h"
#include "master/code_receiver.h"
#include "master/code_return.h"
#include "master/forms/command_windows.h"
#include "master/forms/requested_window.h"
#include "master/job_price_store.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/input_box.h"
#include "platform/ui/placement.h"
#include "platform/vb/math.h"
#include "platform/vb/reset_registry.h"
#include "platform/vb/skip.h"
#include "pricedb/pack_db.h"
#include "shell/code_receiver.h"
#include "shell/form_names.h"
#include "shell/job_window_links.h"
#include "shell/price_search.h"
#include "shell/search_words.h"
#include "shell/state.h"
#include "shellui/open_for_request.h"
#include "shellui/search_word_list_box.h"
#include "shellui/window_help.h"
#include "store/pack_record.h"
#include "store/state.h"
#include "store/tanka_store_b.h"

namespace master {

// The links sit in a function-local static, built on the first call, so code that runs during
// static initialisation can reach them too.
JobPriceLinks& jobPriceLinks() {
    static JobPriceLinks links;
    return links;
}

// Pairs each link's name with whether it is filled. A link added to JobPriceLinks needs its line
// here as well, or its absence goes unreported.
std::vector<std::string> EmptyJobPriceLinks() {
    const JobPriceLinks& l = jobPriceLinks();
    return shell::EmptyLinks("price dialogs", {{"sheetWindow", static_cast<bool>(l.sheetWindow)},
                                               {"openSheet", static_cast<bool>(l.openSheet)},
                                               {"refreshBreakdown", static_cast<bool>(l.refreshBreakdown)}});
}

// No window has filled in its links yet.
const vb::ResetRegistration resetJobPriceLinks{[] { jobPriceLinks() = JobPriceLinks{}; }};

namespace {

void unloadIfLoaded(const char* form) {
    if (ui::forms().isLoaded(form)) vb::trySkip([form] { ui::forms().unload(form); });
}

// The number a code box begins with, made whole (a half to the even one).
int32_t typedCode(double v) {
    // The limits lie half a unit outside int32_t because CLng rounds: 2147483647.4 still becomes
    // 2147483647, while 2147483647.5 would become 2147483648 and overflow. The test is negated so
    // that NaN, which fails each comparison, also gives 0, a code enterClicked refuses.
    if (!(v > -2147483648.5 && v < 2147483647.5)) return 0;
    return vb::CLng(v);  // cut: a typed code, a whole number
}

}  // namespace

// Members are initialised in the order the class declares them, which is therefore the order the
// menu items are added in. SEKOUPACK has to come before the four items added to it, and FrameMJ
// before the controls that take it as parent.
MEITANB::MEITANB()
    : TankaFormBase(shell::form::MEITANB, PriceForm::MEITANB), cancel(menuBar.addItem("閉じる(&Q)")),
      COPY(menuBar.addItem("直前文字張付(&C)")), moji(menuBar.addItem("文字(&J)")),
      SIYOUMEI(menuBar.addItem("使用明細一覧(&E)")), SEKOUPACK(menuBar.addItem("施工パッケージ設定(&P)")),
      khKOUSHU(SEKOUPACK.addItem("標準単価工種")), khTANKA(SEKOUPACK.addItem("標準単価価格")),
      khJOKEN(SEKOUPACK.addItem("標準単価条件区分")), KIHON(SEKOUPACK.addItem("標準単価構成比")),
      HELP(menuBar.addItem("ヘルプ(&H)")), Command7(this), ComDB(this), ComBK(this), Command1(this), Command2(this),
      Check3(this),
      LabelPACK(this), FrameMJ(this), imTextMJ(&FrameMJ), CheckMJ1(&FrameMJ), CheckMJ2(&FrameMJ),
      ComKensaku(&FrameMJ), ComCANm(&FrameMJ), Listdic2(&FrameMJ), Label7(&FrameMJ) {
    setCaption("臨時単価(B)");
    LastEntry.assign(12, std::string());
    buildExtras();
    wireCommands();
}

// Runs from the constructor before the handlers are wired. It also creates the two OptionMJ
// buttons, which are null until then and which Form_Load and startSearch use without a test.
void MEITANB::buildExtras() {
    TANKACAL.setCaption("単価歩掛計算");
    ComBUN.setCaption("分類設定(&B)");
    Command7.setCaption("施工ﾊﾟｯｹｰｼﾞ計算");
    ComDB.setCaption("積算資料ﾃﾞｰﾀﾍﾞｰｽ参照");
    ComBK.setCaption("建設物価ﾃﾞｰﾀﾍﾞｰｽ参照");
    Command1.setCaption("機械損料ﾃﾞｰﾀﾍﾞｰｽ参照");
    Command2.setCaption("参考単価ﾃﾞｰﾀﾍﾞｰｽ参照");
    Check3.setCaption("処分費等");
    // The job price has no class and no 全地区.
    imText7.setVisible(false);
    // The class caption is reached by its grid cell, row 9, column 0, so a change of rows in the
    // base form has to be followed here. An empty cell gives a null item and a nested layout a
    // null widget, hence the two tests.
    if (QLayoutItem* classCaption = fields()->itemAtPosition(9, 0))
        if (classCaption->widget()) classCaption->widget()->setVisible(false);
    CSCHK1.setVisible(false);
    fields()->addWidget(&LabelPACK, 12, 0, 1, 4);
    auto* links = new QHBoxLayout;
    for (QWidget* b : {static_cast<QWidget*>(&Command7), static_cast<QWidget*>(&ComDB),
                       static_cast<QWidget*>(&ComBK), static_cast<QWidget*>(&Command1),
                       static_cast<QWidget*>(&Command2), static_cast<QWidget*>(&Check3)})
        links->addWidget(b);
    links->addStretch();
    fields()->addLayout(links, 13, 0, 1, 5);
    // Tab follows the screen below the boxes: the 明細 list, its two ticks,
    // the package and database buttons, then 登録 and the buttons beside it
    // (the database buttons have no access keys; in the order the controls
    // were made they came after every other button).
    QWidget* const order[] = {&CSOpt1, &Check2, &Check1, &Command7, &ComDB,   &ComBK,  &Command1,
                                    &Command2, &Check3, &ComPUT, &ComCANCEL, &ComMEI, &TANKACAL};
    // setTabOrder joins two controls at a time, so the chain is built from first to last: 13
    // controls give 12 links, beginning with CSOpt1 to Check2.
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);

    for (std::size_t i = 0; i < OptionMJ.size(); ++i) {
        // The frame is the parent and deletes these buttons; OptionMJ merely points at them.
        OptionMJ[i] = new ui::OptionButton(&FrameMJ);
        OptionMJ[i]->setCaption(i == 0 ? "基本単価" : "臨時単価");
    }
    LayOutSearchFrame({FrameMJ, Label7, imTextMJ, CheckMJ1, CheckMJ2, ComKensaku, ComCANm, Listdic2},
                      {OptionMJ[0], OptionMJ[1], &imTextMJ, &CheckMJ1, &CheckMJ2, &ComKensaku, &ComCANm});
    // The frame shows over the boxes below the names, whose words it
    // searches: the window keeps its size and stays on the screen.
    ui::floatOver(FrameMJ, imText3, ui::FloatPlace::Below);
}

// Runs in the constructor, so the handlers read request(), EditCode and the boxes when they are
// clicked, not when they are wired.
void MEITANB::wireCommands() {
    imText1.onKeyPress = [this](int16_t& key) {
        if (key != 13) return;
        const double v = imText1.number();
        // The range is tested on the number as typed; enterClicked tests again after rounding,
        // before it loads anything.
        if (!imText1.text().empty() && v > 0 && v <= kHighestCode)
            remember(imText1.text());
        else
            ui::beep();
    };
    // Enter moves from imText5 to imText8 and on to the name box; a blank box beeps and keeps the
    // focus. The handlers copy box and next, which end with each pass of the loop.
    for (auto [box, next] : {std::pair{&imText5, &imText8}, std::pair{&imText8, &imText2}})
        box->onKeyPress = [this, box, next](int16_t& key) {
            if (key != 13) return;
            if (text::trimBlanks(box->text()).empty()) {
                ui::beep();
                return;
            }
            remember(box->text());
            next->setFocus();
        };
    ComPUT.onClick = [this] { registerClicked(); };
    ComCANCEL.onClick = [this] { Unload(); };
    ComCUT.onClick = [this] { deletePrice(); };
    ComMEI.onClick = [this] { openSheet(); };
    // The job price has no class to set, so the button does nothing; Form_Load hides it as well.
    ComBUN.onClick = [] {};
    cancel.onClick = [this] {
        // Read before Unload, because Form_Unload forgets the request. If the unload does not go
        // through, the indirect-cost window's button is not pressed either.
        const bool toKansetu = request().pickTo == shell::CodeTaker::IndirectCost;
        if (!Unload()) return;
        if (toKansetu && ui::forms().isLoaded(shell::form::KANSETU))
            ui::forms().get<job::KANSETU>(shell::form::KANSETU).Comkeka.click();
    };
    setCloseAction([this] { Unload(); });
    COPY.onClick = [this] { pasteLastEntry(); };
    HELP.onClick = [] { shell::ShowHelpContents(); };
    SIYOUMEI.onClick = [this] {
        if (imText1.number() == 0) return;
        // A list still open for another code is unloaded first, and the new code is handed over
        // before the window opens so that it is there when the window loads.
        unloadIfLoaded(shell::form::tanka_B2);
        // cut: a typed code, a whole number
        shell::HandQueriedCode(shell::form::tanka_B2, vb::CLng(imText1.number()));
        openCompanionWindow("SIYOUMEI", shell::form::tanka_B2);
    };
    Command7.onClick = [this] {
        if (EditCode == 0) return ui::beep();
        // Choice 1 means the price is computed by its sheet, so there is no single price for the
        // package calculation to fill.
        if (CSOpt1.listIndex() == 1) {
            ui::beep();
            ui::msgBox("単価ではありません", ui::vbOKOnly, std::string("施工パッケージ計算"));
            return;
        }
        for (const char* f : {shell::form::db_pkKSH, shell::form::db_pkTAN, shell::form::db_pkKJN, shell::form::db_pkTNK})
            unloadIfLoaded(f);
        // The window that asked stays disabled while the package window is open; packWindowClosed
        // enables it again. For the indirect-cost window the target is null and nothing is
        // disabled.
        if (ui::Form* target = handBackWindow()) target->setEnabled(false);
        // The package window works for the window this dialog serves, on the
        // price this dialog makes.
        shell::HandPickRequest(shell::form::DBpack, request());
        // EditCode and not the box: the box may hold a code typed since the last ENTER and not
        // loaded yet.
        shell::HandQueriedCode(shell::form::DBpack, EditCode);
        openCompanionWindow("Command7", shell::form::DBpack);
    };
    // The result comes back through takeCalculatedPrice, which also drops the package mark of the
    // price.
    TANKACAL.onClick = [this] {
        if (EditCode == 0) return ui::beep();
        if (refuseComposedCalculation()) return;
        startCalculation(true, shell::CalcTaker::JobPriceDialog);
    };
    const struct {
        ui::MenuItem* item;
        const char* command;
        const char* own;
    } tables[] = {{&khKOUSHU, "khKOUSHU", shell::form::db_pkKSH},
                  {&khTANKA, "khTANKA", shell::form::db_pkTNK},
                  {&khJOKEN, "khJOKEN", shell::form::db_pkKJN},
                  {&KIHON, "KIHON", shell::form::db_pkTAN}};
    // The handlers copy command and own out of the row, since the table itself ends with this
    // function.
    for (auto [item, command, own] : tables)
        item->onClick = [this, command, own] {
            // Closes the package calculation and the other three tables, so one window of this
            // group remains. The comparison is of pointers, not of text; it holds because own and
            // this list use the same shell::form constants.
            for (const char* f : {shell::form::DBpack, shell::form::db_pkKSH, shell::form::db_pkTNK,
                                  shell::form::db_pkKJN, shell::form::db_pkTAN})
                if (f != own) unloadIfLoaded(f);
            openCompanionWindow(command, own);
        };
    const struct {
        ui::CommandButton* button;
        const char* command;
        const char* form;
    } browsers[] = {{&ComDB, "ComDB", shell::form::DBForm},
                    {&ComBK, "ComBK", shell::form::DBFormBK},
                    {&Command1, "Command1", shell::form::DBFormM},
                    {&Command2, "Command2", shell::form::DBFormG}};
    // Unlike the package tables, a browser's handler closes none of its neighbours.
    for (auto [button, command, form] : browsers)
        button->onClick = [this, command, form] { openCompanionWindow(command, form); };

    // The search frame.
    moji.onClick = [this] { openSearchFrame(); };
    imTextMJ.onGotFocus = [this] { FocusedBoxNo = 0; };
    // The last entry is passed as a function, so it is read when the frame needs it and not frozen
    // at its empty value here.
    WireSearchFrame(FrameMJ, imTextMJ, ComKensaku, ComCANm, Listdic2, [this] { return searchLast_; },
                    [this] { startSearch(); });
}

void MEITANB::openCompanionWindow(const char* command, const char* form) {
    shell::OpenListedCompanion(CommandWindows(), *this, command, form, ui::OpenerMode::Keep);
}

// ---- opening, activation, closing ------------------------------------------------------

void MEITANB::Form_Load() {
    resize(680, 560);
    placeBottomRight();
    ListDic.setVisible(false);
    CheckKz.setVisible(job::IsPipeWork(job::state().JobRecordBuffer));
    ENTER.setVisible(false);
    ComBUN.setVisible(false);
    imText7.setVisible(false);
    CSCHK1.setVisible(false);
    FrameMJ.setVisible(false);
    // The word search hands its pick to the window that asked.
    moji.setVisible(request().pickTo != shell::CodeTaker::None);
    List1.setVisible(false);
    // An empty record takes the same path as a loaded one, so boxes, ticks and sheet choice start
    // from the record's defaults. This also shows some controls that the lines below hide again,
    // so it has to come before them.
    showJobPrice(store::TankaRecordB{});
    clearForm(false);
    EditCode = 0;
    EditRecordNo = 0;
    IsNewPrice = 0;
    held_ = store::TankaRecordB{};
    CSOpt1.setListIndex(0);
    showPlainControls(true);
    // showPlainControls(true) has just shown this button. It is hidden again until ENTER has
    // loaded a price, so these two lines cannot change places.
    Command7.setVisible(false);
    CSCHK2.setValue(0);
    CSCHK2.setVisible(false);
    Check3.setValue(0);
    fillUnitList();
    OptionMJ[0]->setValue(true);
    OptionMJ[1]->setValue(false);
    PackRecordBuf = store::ClearedPackRecord();
    // No package database: no package window can be opened.
    const bool packDb = pricedb::PackDbMissing() == 0;
    Command7.setEnabled(packDb);
    SEKOUPACK.setEnabled(packDb);
    // Deleting is offered once a stored price is loaded: ENTER on a known code or a successful
    // store shows the button.
    ComCUT.setVisible(false);
    Show();
    imText2.setFocus();
}

void MEITANB::Form_QueryUnload(int16_t&, int) {
    // Unloading the package window can call packWindowClosed, which would show this dialog again
    // in the middle of its own closing; the flag stops that.
    closing_ = true;
    closeCompanions();
    closing_ = false;
}

// The request is dropped here and not in Form_QueryUnload, because packWindowClosed still needs it
// to find the window to enable while the companions close.
void MEITANB::Form_Unload(int16_t&) { forgetRequest(); }

// The indirect-cost window stays enabled: it takes its code through its
// row, not as a window of its own.
ui::Form* MEITANB::handBackWindow() const {
    if (request().pickTo == shell::CodeTaker::IndirectCost) return nullptr;
    return RequestedWindow(request());
}

void MEITANB::closeCompanions() {
    // The price-database browsers only hide, keeping their trees and lists;
    // the package windows and a calculation (whose OK fills this dialog)
    // belong to this price.
    for (const char* f : shell::form::PriceDbBrowsers)
        if (ui::Form* b = ui::forms().find(f); b && b->isLoaded()) vb::trySkip([b] { b->Hide(); });
    for (const char* f : {shell::form::DBpack, shell::form::db_pkTAN, shell::form::db_pkKJN, shell::form::db_pkTNK,
                          shell::form::db_pkKSH, shell::form::CALMENU})
        unloadIfLoaded(f);
}

// ---- the boxes ---------------------------------------------------------------------------

void MEITANB::showPlainControls(bool plain) {
    // A price computed by its sheet loses Frame1 and the package button and gains CSCHK2. The
    // calculation button stays in both cases, as its handler decides whether to refuse.
    CSCHK2.setVisible(!plain);
    Command7.setVisible(plain);
    Frame1.setVisible(plain);
    TANKACAL.setVisible(true);
    CSCHK1.setVisible(false);
}

// Closed number boxes are left untouched for both on and off; other boxes go on to the base form.
void MEITANB::highlight(QWidget* box, bool on) {
    // A price the sheet computes: its number boxes take no part in the entry.
    if ((box == &imNumber1 || box == &imNumber2) && !priceBoxesOpen()) return;
    if (box == &imNumber3 && !budgetBoxOpen()) return;
    TankaFormBase::highlight(box, on);
}

// Copies a record into the boxes and sets EditCode from it. EditRecordNo, held_ and the package
// fields are not touched, so the caller has to set them to match.
void MEITANB::showJobPrice(const store::TankaRecordB& p) {
    Check2.setValue(p.TwoDecimals == "1" ? 1 : 0);
    setTwoDecimals(p.TwoDecimals == "1");
    Option1[static_cast<std::size_t>(KindOptionOf(p.PriceKind))]->setValue(true);
    CheckKz.setValue(p.KanzaiFlag == "1" ? 1 : 0);
    EditCode = p.Code;
    // Code 0 means no price and shows as an empty box, not as "0".
    imText1.setText(p.Code > 0 ? std::to_string(p.Code) : std::string());
    imText2.setText(text::rtrimBlanks(p.Name));
    imText3.setText(text::rtrimBlanks(p.Spec));
    imText4.setText(text::rtrimBlanks(p.Unit));
    imNumber1.setValue(p.Price[1]);
    imNumber2.setValue(p.NijiPrice[1]);
    imNumber3.setValue(p.BudgetPrice[1]);
    imText5.setText(text::rtrimBlanks(p.Code2));
    imText8.setText(text::rtrimBlanks(p.Code3));
    imMEMO.setText(text::rtrimBlanks(p.Memo));
    Label9.setCaption(p.Code > 0 ? StampText(p.RegYearMonth) : std::string());
    // A "+" in MeisaiMark marks a price computed by its sheet; this one test drives both the sheet
    // choice and the controls shown.
    const bool composed = p.MeisaiMark == "+";
    setSheetChoiceQuietly(composed ? 1 : 0);  // set by the dialog itself: no question
    showPlainControls(!composed);
    CSCHK2.setValue(p.BudgetManual == "1" ? 1 : 0);
    Check1.setValue(p.MemoPrint == "1" ? 1 : 0);
    LabelPACK.setCaption(p.PackWorkType >= 1 ? "施工パッケージ単価" : "");
}

void MEITANB::packWindowClosed(bool priceTaken) {
    // Comes before the closing_ test, so the window that asked is not left disabled when this
    // dialog closes with the package window still open.
    if (ui::Form* target = handBackWindow()) target->setEnabled(true);
    // Closed because this dialog closes: nothing to show again.
    if (closing_) return;
    Show();
    if (priceTaken) ComPUT.setFocus();
}

void MEITANB::takeCalculatedPrice(const CalculatedPrice& made) {
    // A calculated price is no construction-package price.
    PackWorkTypeId = 0;
    TankaFormBase::takeCalculatedPrice(made);
}

// ---- ENTER: loading a code ---------------------------------------------------------------

void MEITANB::enterClicked() {
    // Openers press ENTER after writing a code, so typed and handed codes both load here. A
    // refused code returns before a field is changed, and the price loaded earlier stays in place.
    const int32_t code = typedCode(imText1.number());
    if (code <= 0 || code > kHighestCode) {
        ui::beep();
        return;
    }
    EditCode = code;
    // ReadPackRecord below finds the package record by the price's own record number, so the
    // package file is padded before it is read.
    store::PadPackRecords(job::ShownJobFiles());
    const store::Found<store::TankaRecordB> found = store::LookupTankaB(job::ShownJobFiles(), code);
    EditRecordNo = found.record;
    if (found) {
        IsNewPrice = 0;
        held_ = found.value;
        showJobPrice(held_);
        PackRecordBuf = store::ReadPackRecord(job::ShownJobFiles(), EditRecordNo);
        // A package price stays one when it is stored again here.
        PackWorkTypeId = held_.PackWorkType;
        ComCUT.setVisible(true);
    } else {
        // An unknown code starts a new price. The boxes are left as they are, because the opener
        // may have written names, unit and kind into them before pressing ENTER; just the held
        // record and the package data go back to defaults.
        shell::state().NextTempCode = code;
        IsNewPrice = 1;
        PackWorkTypeId = 0;
        held_ = store::TankaRecordB{};
        PackRecordBuf = store::ClearedPackRecord();
        ComCUT.setVisible(false);
    }
    // Writes back the code actually used: a typed 12.4 was looked up as 12 and now shows as 12.
    imText1.setText(std::to_string(code));
    ComPUT.setVisible(true);
    if (IsNewPrice == 1) {
        setSheetChoiceQuietly(0);
        Command7.setVisible(true);
        // CodeKind 0 continues at the name, 1 at the second code and 2 at the third; another value
        // leaves the focus where it is.
        switch (store::state().CodeKind) {
        case 0: imText2.setFocus(); break;
        case 1: imText5.setFocus(); break;
        case 2: imText8.setFocus(); break;
        default: break;
        }
    } else if (held_.MeisaiMark == "+") {
        // The sheet computes this price, so the package button goes and the focus moves to the
        // button that opens the sheet, not to a number box.
        Command7.setVisible(false);
        ComMEI.setFocus();
    } else {
        Command7.setVisible(true);
        imNumber1.setFocus();
    }
}

// ---- 登録 -----------------------------------------------------------------------------------

bool MEITANB::checksBeforeStore() {
    // Codes 2 and 3 are tested first because ChangeTankaCodeB can already rewrite the job; a
    // refusal after it would come too late.
    if (!codesUnique()) return false;
    // A new price has no stored record whose code could change.
    if (IsNewPrice == 1) return true;
    // The state goes in and out: it carries the box text, the loaded code and its record, and
    // comes back with the code that holds afterwards. Box and EditCode are copied back after a
    // refusal too, so they agree with the outcome.
    JobCodeChangeState st{imText1.text(), EditCode, EditRecordNo};
    const bool accepted = ChangeTankaCodeB(job::ShownJobFiles(), st);
    // When the change rewrote the job, the open job record has to follow, or the dialog's later
    // calls would work from the old one.
    if (st.RewrittenJob) job::FollowRewrittenJob(job::state().CurrentJobRecord, *st.RewrittenJob);
    EditCode = st.CurCode;
    imText1.setText(st.codeBox);
    return accepted;
}

bool MEITANB::storePrice() {
    // Nothing loaded through ENTER: there is no price to store.
    if (!holdsPrice()) {
        ui::beep();
        return false;
    }
    if (!checksBeforeStore()) return false;
    // Record 0 asks for a new record; a loaded price passes its own number and is rewritten in
    // place.
    EditRecordNo = SaveJobPrice(job::ShownJobFiles(), {IsNewPrice == 1 ? 0 : EditRecordNo, EditCode, entry(), held_, PackWorkTypeId,
                                 PackRecordBuf});
    // From here on the dialog holds the stored price: a further 登録 rewrites
    // it instead of appending a second record with its code.
    IsNewPrice = 0;
    // Read back from the file and not taken from the boxes, so that the next store starts from
    // what was really written.
    held_ = store::GetTankaB(job::ShownJobFiles(), EditRecordNo);
    ComCUT.setVisible(true);
    return true;
}

// A refused store leaves the dialog open with its boxes, and no code is handed over.
void MEITANB::registerClicked() {
    if (!storePrice()) return;
    handBack();
}

// With no target window the price is just stored and the dialog closes. When a sheet asks and its
// own code was registered, say sheet 120 and price 120, the dialog beeps and stays open for
// another code.
void MEITANB::handBack() {
    shell::PriceCodeReceiver* target = RequestedReceiver(request());
    if (target && IsOwnSheetCode(target->ownSheetCode(), imText1.number())) {
        // A sheet never takes its own code; the price is stored all the same.
        ui::beep();
        return;
    }
    if (target) {
        // The receiver type is not a window, hence the cast. The window may still be disabled from
        // the package calculation, so it is enabled before it takes the code.
        if (auto* form = dynamic_cast<ui::Form*>(target)) form->setEnabled(true);
        target->takePriceCode(imText1.text());
    }
    Unload();
}

// ---- 削除 -----------------------------------------------------------------------------------

void MEITANB::deletePrice() {
    // With nothing loaded this ends silently, and a declined deletion returns to the name box with
    // the price still loaded.
    switch (DeleteJobPrice(job::ShownJobFiles(), EditRecordNo)) {
    case JobDeleteOutcome::NothingLoaded: return;
    case JobDeleteOutcome::Declined: imText2.setFocus(); return;
    case JobDeleteOutcome::Deleted: break;
    }
    // The fields ENTER had set are reset together. EditCode and IsNewPrice at 0 make holdsPrice()
    // false, so a store now beeps until another code is loaded; the request stays for it.
    PackWorkTypeId = 0;
    PackRecordBuf = store::ClearedPackRecord();
    held_ = store::TankaRecordB{};
    clearForm(false);
    EditRecordNo = 0;
    EditCode = 0;
    IsNewPrice = 0;
    ComPUT.setVisible(false);
    ComCUT.setVisible(false);
    imText1.setFocus();
}

// ---- 代価表 -----------------------------------------------------------------------------------

void MEITANB::openSheet() {
    if (EditCode <= 0) return ui::beep();
    if (!checksBeforeStore()) return;
    if (CSOpt1.listIndex() != 1) {
        ui::msgBox("この単価は明細表ではありません。", ui::vbOKOnly, std::string("明細表作成"));
        return;
    }
    // The sheet opens below the sheet that asked, or at the top over the
    // breakdown or the indirect-cost window that asked.
    const bool belowSheet = request().pickTo == shell::CodeTaker::JobSheet;
    // Asked from the sheet in slot 3, the new sheet opens in slot 4; asked from elsewhere, in slot
    // 1. Slot 9 would give 10, which is refused before the price is stored.
    const int slot = belowSheet ? request().sheetSlot + 1 : 1;
    if (slot > 9) return ui::beep();  // the deepest sheet window opens no further one
    // The checks ran already; the store itself follows.
    const bool wasNew = IsNewPrice == 1;
    EditRecordNo = SaveJobPrice(job::ShownJobFiles(), {wasNew ? 0 : EditRecordNo, EditCode, entry(), held_, PackWorkTypeId, PackRecordBuf});
    IsNewPrice = 0;
    // Without a record or a code there is no sheet to open, and the dialog stays.
    if (EditRecordNo == 0 || EditCode == 0) return;
    ui::WaitCursor hourglass;
    unloadIfLoaded(shell::form::BUN_SENTAKU);
    // Record and window are taken before Unload, since Form_Unload forgets the request. If no
    // window is found, the price is stored and the dialog closed, but no sheet opens; otherwise
    // the openSheet link must have been filled.
    const int32_t record = EditRecordNo;
    ui::Form* over = RequestedWindow(request());
    Unload();
    if (over) jobPriceLinks().openSheet(slot, record, *over);
}

// ---- the search frame ---------------------------------------------------------------------

void MEITANB::openSearchFrame() {
    const std::string sel2 = imText2.selText();
    const std::string sel3 = imText3.selText();
    // Words selected in the name win over those in imText3. If both selections are blank, the
    // search box keeps its earlier text.
    const std::string& sel = !text::trimBlanks(sel2).empty() ? sel2 : sel3;
    if (!text::trimBlanks(sel).empty()) imTextMJ.setText(sel);
    // The selections are removed after their text was copied above; the other way round there
    // would be nothing to search for.
    imText2.setSelLength(0);
    imText3.setSelLength(0);
    FrameMJ.setVisible(true);
    shell::SearchWordListBox list(Listdic2);
    shell::FillSearchWordList(list);
    ui::EnterBox(imTextMJ);
}

void MEITANB::startSearch() {
    shell::PriceSearch search;
    // Closed hides the frame without a search, Refused leaves it open for another word, and
    // Started goes on to the results.
    switch (shell::StartPriceSearch(imTextMJ.text(), CheckMJ1.value() == 1, CheckMJ2.value() == 1, searchLast_, search)) {
    case shell::PriceSearchStart::Closed: FrameMJ.setVisible(false); return;
    case shell::PriceSearchStart::Refused: return;
    case shell::PriceSearchStart::Started: break;
    }
    FrameMJ.setVisible(false);
    // Earlier results are unloaded before the new search and request are handed over, so the
    // result window starts afresh with them.
    for (const char* f : {shell::form::BUN_SENTAKU, shell::form::bunken, shell::form::bunkenB}) unloadIfLoaded(f);
    const char* results = OptionMJ[1]->value() ? shell::form::bunkenB : shell::form::bunken;
    ui::Form& resultWindow = shell::ListedWindow(CommandWindows(), formName(), "ComKensaku", results);
    shell::HandSearch(results, search);
    // The results serve the window this dialog serves.
    shell::HandPickRequest(results, request());
    // The results outlive the dialog: they hand a pick to the caller.
    ui::Form* caller = opener();
    if (caller)
        caller->showCompanion(resultWindow, ui::OpenerMode::Keep);
    else
        resultWindow.Show();
    // Comes last, because request() and opener() are still needed above and the unload drops the
    // request.
    Unload();
}

}  // namespace master

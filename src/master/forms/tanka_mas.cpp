/*
 * Runs the window in which one basic price at a time is loaded, edited, stored, deleted or sent on
 * to its sheet. It moves between an idle state, where a code is typed, and an editing state, kept
 * in IsEditing and mirrored in the buttons by toIdle and toEditing. Typed, stepped-to, picked and
 * proposed codes go through enterClicked, which loads the stored record or starts a new price;
 * codes 2 and 3 only find stored ones. The prices of the 28 districts are held as form copies, and
 * the price boxes show those of one district. The rest of the code hands requests to companion
 * windows before opening them.
 */
#include "master/forms/tanka_mas.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

#include "maint/dic_db.h"
#include "master/districts.h"
#include "master/edit_state.h"
#include "master/forms/command_windows.h"
#include "master/forms/tankatei.h"
#include "master/index_repair.h"
#include "master/tanka_delete.h"
#include "master/tanka_new_code.h"
#include "master/tanka_stepping.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/help.h"
#include "platform/ui/input_box.h"
#include "platform/ui/screen.h"
#include "platform/vb/error.h"
#include "platform/vb/math.h"
#include "platform/vb/skip.h"
#include "pricedb/browser_kind.h"
#include "pricedb/pack_db.h"
#include "shell/file_error.h"
#include "shell/form_names.h"
#include "shell/job_window_links.h"
#include "shell/pick_request.h"
#include "shell/price_search.h"
#include "shell/search_words.h"
#include "shell/settings.h"
#include "shell/state.h"
#include "shellui/open_for_request.h"
#include "shellui/search_word_list_box.h"
#include "store/state.h"
#include "store/tanka_store_a.h"

namespace master {

namespace {

constexpr int kHelpContext = 6001;

// What this form asks of the searches it opens: a pick is loaded into its
// code box; master maintenance copies nothing into a job.
constexpr shell::PickRequest kSearchRequest{shell::CodeTaker::BasicPriceForm, shell::CodeTaker::None};
// 分類設定: the class picked goes into this form's class box.
constexpr shell::PickRequest kClassSettingRequest{.classTo = shell::ClassTaker::BasicPriceForm};

// Whether the class picker is open for this form's 分類設定 or 分類別処理:
// its pick comes back here and activates the form.
bool classPickRunning() {
    // A window that was never made gives a null pointer here, and the cast of null is null too, so
    // the test of picker must come before f->isLoaded().
    const ui::Form* f = ui::forms().find(shell::form::BUN_SENTAKU);
    const auto* picker = dynamic_cast<const shell::PickRequestTaker*>(f);
    if (picker == nullptr || !f->isLoaded() || !picker->servedRequest()) return false;
    // Only these two takers count. A picker opened by 分類検索 carries kSearchRequest, which names no
    // class taker of this form, so activation may then move the focus as usual.
    const shell::ClassTaker to = picker->servedRequest()->classTo;
    return to == shell::ClassTaker::BasicPriceForm || to == shell::ClassTaker::CorrectionForm;
}

}  // namespace

// Members are initialised in the order the class declares them, not in the order written here, so
// the sequence of menu entries follows the declarations. Where a comma expression stands, its left
// side adds the separator first and its right side yields the item that the member is bound to.
TANKA_MAS::TANKA_MAS()
    : TankaFormBase(shell::form::TANKA_MAS, PriceForm::TANKA_MAS), imText6(this), Label13(this), List2(this), ComTUGI(this),
      commae(this), FrameMJ(this), imTextMJ(&FrameMJ), CheckMJ1(&FrameMJ), CheckMJ2(&FrameMJ),
      ComKensaku(&FrameMJ), ComEDITmoji(&FrameMJ), ComCANm(&FrameMJ), Listdic2(&FrameMJ), Label7(&FrameMJ),
      cancel(menuBar.addItem("閉じる(&Q)")), newcode(menuBar.addItem("新規(&W)")),
      ichiran(menuBar.addItem("一覧(&L)")), MOJIKEN(menuBar.addItem("文字(&J)")),
      BUNRUIKEN(menuBar.addItem("分類検索(&B)")), mastermenu(menuBar.addItem("マスター(&M)")),
      chiku(mastermenu.addItem("地区区分ﾏｽﾀｰ(&H)")), BUNRUI((mastermenu.addSeparator(),
                                                               mastermenu.addItem("分類ﾏｽﾀｰ(&U)"))),
      tani((mastermenu.addSeparator(), mastermenu.addItem("単位ﾏｽﾀｰ(&A)"))), KINOU(menuBar.addItem("機能(&I)")),
      bunbetu(KINOU.addItem("分類別処理(&R)")), INDEX((KINOU.addSeparator(), KINOU.addItem("ｲﾝﾃﾞｯｸｽ修復(&X)"))),
      JOKYO((KINOU.addSeparator(), KINOU.addItem("登録状況(&J)"))),
      dbtanka((KINOU.addSeparator(), KINOU.addItem(pricedb::BrowserCaption(pricedb::Browser::Published)))),
      dbBUKKA((KINOU.addSeparator(), KINOU.addItem(pricedb::BrowserCaption(pricedb::Browser::Construction)))),
      dbsonryo((KINOU.addSeparator(), KINOU.addItem(pricedb::BrowserCaption(pricedb::Browser::Rental)))),
      dbtankag((KINOU.addSeparator(), KINOU.addItem(pricedb::BrowserCaption(pricedb::Browser::Reference)))), irekae(KINOU.addItem("簡易入替")),
      SEKOUPACK((KINOU.addSeparator(), KINOU.addItem("施工パッケージ"))), khKOUSHU(SEKOUPACK.addItem("標準単価工種")),
      khTANKA((SEKOUPACK.addSeparator(), SEKOUPACK.addItem("標準単価価格"))),
      khJOKEN((SEKOUPACK.addSeparator(), SEKOUPACK.addItem("標準単価条件区分"))),
      KIHON((SEKOUPACK.addSeparator(), SEKOUPACK.addItem("標準単価構成比"))),
      editSERCH((KINOU.addSeparator(), KINOU.addItem("検索文字編集"))),
      kEIDIC((KINOU.addSeparator(), KINOU.addItem("-"))), DicMente(KINOU.addItem("文字データベースメンテナンス")),
      SIYOUMEI(menuBar.addItem("使用明細一覧(&E)")), COPY(menuBar.addItem("直前文字張付(&C)")),
      HELP(menuBar.addItem("ﾍﾙﾌﾟ(&H)")) {
    setCaption("基本単価");
    kEIDIC.setEnabled(false);
    irekae.setEnabled(false);
    irekae.setVisible(false);
    TANKACAL.setCaption("単価計算(&K)");
    ComBUN.setCaption("分類設定(&R)");
    ComTUGI.setCaption("次");
    commae.setCaption("前");
    // The layout must come before the wiring: layoutOwnControls creates the OptionB1 buttons, and
    // wireCommands sets their click handlers through those pointers.
    layoutOwnControls();
    wireCommands();
    wireMenus();
}

void TANKA_MAS::layoutOwnControls() {
    // The code captions are the code-kind options here.
    static constexpr const char* kinds[3] = {"ｺｰﾄﾞ1", "ｺｰﾄﾞ2", "ｺｰﾄﾞ3"};
    // The three buttons take rows 0 to 2 of column 0, the place of the hidden captions, beside the
    // code boxes they select.
    for (int i = 0; i < 3; ++i) {
        Label1[static_cast<std::size_t>(i)]->setVisible(false);
        OptionB1[static_cast<std::size_t>(i)] = new ui::OptionButton(this);
        OptionB1[static_cast<std::size_t>(i)]->setCaption(kinds[i]);
        fields()->addWidget(OptionB1[static_cast<std::size_t>(i)], i, 0);
    }
    auto* district = new QHBoxLayout;
    auto* districtCaption = new ui::Label(this);
    districtCaption->setCaption("地区");
    district->addWidget(districtCaption);
    // Two digits are enough for districts 1 to 28, but 00 or 99 can still be typed;
    // districtEntered refuses those.
    imText6.setMaxLength(2);
    imText6.setCharFilter(ui::CharFilter::Digits);
    imText6.setMaximumWidth(40);
    district->addWidget(&imText6);
    district->addWidget(&Label13);
    district->addStretch();
    fields()->addLayout(district, 1, 2, 2, 2);
    List2.setVisible(false);
    fields()->addWidget(&List2, 3, 3, 6, 1);
    fields()->addWidget(&commae, 12, 0);
    fields()->addWidget(&ComTUGI, 12, 1, Qt::AlignLeft);

    ComEDITmoji.setCaption("検索文字編集");
    LayOutSearchFrame({FrameMJ, Label7, imTextMJ, CheckMJ1, CheckMJ2, ComKensaku, ComCANm, Listdic2},
                      {&imTextMJ, &CheckMJ1, &CheckMJ2, &ComKensaku, &ComEDITmoji, &ComCANm});
    // The cast is unchecked, so the window's outer layout has to remain a QVBoxLayout. The frame
    // goes below what the layout already holds.
    static_cast<QVBoxLayout*>(layout())->addWidget(&FrameMJ);
}

// ---- load, activation, close ---------------------------------------------------------

void TANKA_MAS::Form_Load() {
    // Brings the window to the idle state with nothing of an earlier opening left: first the
    // form's own copies and flags, then the dictionary, the buttons, the lists and the district,
    // and the focus last.
    auto& sh = shell::state();
    FormDistrictPrice = {};
    FormDistrictSecondary = {};
    CounterPending = 0;
    sh.WorkArea = 0;
    // The correction form starts on its first column preset again (an
    // instance not made yet starts there anyway).
    if (auto* t = dynamic_cast<TANKATEI*>(ui::forms().find(shell::form::TANKATEI))) t->resetColumnPreset();
    SIYOUMEI.setVisible(false);
    EditCode = 0;
    EditRecordNo = 0;
    Frame1.setVisible(false);
    resize(760, 600);
    setLeft(0);
    // Height() has to be read after the resize above. The factor puts nine tenths of the free
    // height above the window: with a screen of 15000 twips and a window of 9000, the top lies at
    // 5400.
    setTop((ui::screenHeightTwips() - Height()) * 0.9);
    Show();

    ListDic.setVisible(false);
    auto& dic = maint::dicState();
    if (dic.DicDbEnabled == 1) {
        try {
            maint::OpenDicDb();
            DicMente.setVisible(true);
            kEIDIC.setVisible(true);
        } catch (const vb::PlatformError& e) {
            // Its check stopped by the user: not used in this window, still
            // in use for the next.
            if (!vb::stoppedByUser(e)) {
                // Clearing DicDbEnabled after a real failure makes later loads take the else
                // branch below, so the message is not repeated at each opening.
                ui::msgBox(shell::ErrorMessage(e), ui::vbOKOnly,
                           std::string("文字データベースは使用できません。"));
                dic.DicDbEnabled = 0;
            }
            DicMente.setVisible(false);
            kEIDIC.setVisible(false);
        }
    } else {
        DicMente.setVisible(false);
        kEIDIC.setVisible(false);
    }

    // These controls belong to an open price. toEditing and toIdle switch the buttons among them
    // later; List2 follows the focus of the district box.
    for (QWidget* w : {static_cast<QWidget*>(&List1), static_cast<QWidget*>(&List2), static_cast<QWidget*>(&ComCUT),
                       static_cast<QWidget*>(&ComPUT), static_cast<QWidget*>(&ComMEI),
                       static_cast<QWidget*>(&ComCANCEL), static_cast<QWidget*>(&TANKACAL)})
        w->setVisible(false);
    ComBUN.setEnabled(false);
    CSOpt1.setListIndex(0);
    resetChoices();
    CSCHK2.setVisible(false);
    CSCHK1.setValue(1);
    IsNewPrice = 0;
    setEditing(0);
    fillUnitList();
    store::LoadCurrentDistrict();
    // ShowCurrentDistrict below takes its caption from this name table, so the names must be
    // loaded before it runs.
    store::LoadDistrictNames();
    imText1.setEnabled(true);
    ShowCurrentDistrict();
    // The stored kind is used as an index into OptionB1, so it is clamped first: a stored 5 would
    // select the third button instead of reading past the array.
    const int kind = std::clamp<int>(store::state().CodeKind, 0, 2);
    for (int i = 0; i < 3; ++i)
        if (i != kind) OptionB1[static_cast<std::size_t>(i)]->setValue(false);
    OptionB1[static_cast<std::size_t>(kind)]->setValue(true);
    enablePackageMenu();
    Show();
    focusCodeBox();
}

void TANKA_MAS::Form_Activate() {
    // While a class pick runs, an activation (the pick's own among them)
    // leaves the focus where it is.
    if (classPickRunning()) return;
    vb::trySkip([&] {
        if (IsEditing == 1)
            imText2.setFocus();
        else
            imText1.setFocus();
    });
}

void TANKA_MAS::Form_QueryUnload(int16_t&, int) {
    // Every window opened from here goes with it (those that exist); the
    // price-database browsers only hide.
    for (const char* name : shell::form::PriceDbBrowsers)
        if (ui::Form* f = ui::forms().find(name); f && f->isLoaded()) vb::trySkip([f] { f->Hide(); });
    // Each unload has its own trySkip, so an error while closing one window does not end the loop
    // before the remaining ones.
    for (const char* name : {shell::form::BUN_SENTAKU, shell::form::MEI_MAS, shell::form::db_pkTAN, shell::form::db_pkTNK, shell::form::db_pkKJN, shell::form::db_pkKSH, shell::form::mojiedit,
                             shell::form::CALMENU, shell::form::tanka_d, shell::form::tanka_d2, shell::form::JOKYOBU, shell::form::KOUMOKUZ, shell::form::bunken, shell::form::DicCfg,
                             shell::form::tani_mas, shell::form::CHIKU_MAS})
        vb::trySkip([name] { ui::forms().unload(name); });
}

// ---- states ---------------------------------------------------------------------------

void TANKA_MAS::enablePackageMenu() {
    // No package database: no package window can be opened.
    SEKOUPACK.setEnabled(pricedb::PackDbMissing() == 0);
}

namespace {

// Carries a table of settings by control name over to this form's widgets and menu items. A name
// found in neither mapping below leaves both pointers null and is passed over silently, so a
// control newly added to the tables must be added here too.
void applySettings(TANKA_MAS& f, const std::vector<ControlSetting>& settings) {
    for (const ControlSetting& s : settings) {
        const std::string_view n = s.control;
        QWidget* w = n == "ComCUT"      ? static_cast<QWidget*>(&f.ComCUT)
                     : n == "ComPUT"    ? static_cast<QWidget*>(&f.ComPUT)
                     : n == "ComMEI"    ? static_cast<QWidget*>(&f.ComMEI)
                     : n == "ComCANCEL" ? static_cast<QWidget*>(&f.ComCANCEL)
                     : n == "ComBUN"    ? static_cast<QWidget*>(&f.ComBUN)
                     : n == "TANKACAL"  ? static_cast<QWidget*>(&f.TANKACAL)
                     : n == "ENTER"     ? static_cast<QWidget*>(&f.ENTER)
                                        : nullptr;
        // Menu items are no QWidgets in this mapping and need their own pointer. For a given name
        // at most one of w and m is set, and a property other than Visible is applied as enabled.
        ui::MenuItem* m = n == "newcode" ? &f.newcode : n == "KINOU" ? &f.KINOU : n == "SIYOUMEI" ? &f.SIYOUMEI : nullptr;
        if (w) (s.property == ControlProperty::Visible ? w->setVisible(s.value) : w->setEnabled(s.value));
        if (m) (s.property == ControlProperty::Visible ? m->setVisible(s.value) : m->setEnabled(s.value));
    }
}

}  // namespace

void TANKA_MAS::toIdle() {
    // The package menu is set after the table, so that its state depends on the package database
    // whatever the settings did.
    applySettings(*this, IdleStateControls());
    enablePackageMenu();
}

void TANKA_MAS::toEditing() {
    // The table differs for new and stored prices, so IsNewPrice must be settled before this is
    // called.
    applySettings(*this, EditingStateControls(IsNewPrice == 1));
    enablePackageMenu();
}

// Changes only the flag and the two focus policies. The buttons follow through toIdle or
// toEditing, which callers run as well.
void TANKA_MAS::setEditing(int16_t on) {
    IsEditing = on;
    // Without a price open, the memo and district boxes send the focus back
    // to the code box; Tab and Shift+Tab pass them by (a click still lands
    // there), so that both walk the window the same way round.
    for (ui::ImText* box : {&imMEMO, &imText6})
        box->editor()->setFocusPolicy(on == 1 ? Qt::StrongFocus : Qt::ClickFocus);
}

// A code kind outside 0 to 2 leaves the focus where it is.
void TANKA_MAS::focusCodeBox() {
    switch (store::state().CodeKind) {
    case 0: imText1.setFocus(); break;
    case 1: imText5.setFocus(); break;
    case 2: imText8.setFocus(); break;
    default: break;
    }
}

void TANKA_MAS::ShowCurrentDistrict() {
    // The clamp protects the index into DistrictNames and affects only what is shown: a current
    // district of 0 is displayed as 1 while the shared state keeps its 0.
    const int d = std::clamp<int>(shell::state().CurrentDistrict, 1, 28);
    imText6.setText(std::to_string(d));
    Label13.setCaption(text::rtrimBlanks(store::state().DistrictNames[d]));
}

// Decides for a box gaining or losing the focus whether the base class may mark it. Without an
// open price only the code boxes take part; with one, price boxes closed by the 明細 choice are left
// unmarked.
void TANKA_MAS::highlight(QWidget* box, bool on) {
    const bool edit = IsEditing == 1;
    if (box == &imText1) {
        imText1.paintFocused(true);
        if (!edit) {
            FocusedBoxNo = 1;
            ENTER.setVisible(true);
        }
        return;
    }
    // The boxes of code 2 and code 3 are handled before the test for an open price, because they
    // also serve to look up a price in the idle state.
    if (box == &imText5 || box == &imText8) return TankaFormBase::highlight(box, on);
    if (box == &imMEMO && !edit) return focusCodeBox();
    if (!edit) return;
    // Dropping the selection in the other name box leaves openSearchFrame with the selection of
    // the box last worked in; it would otherwise prefer that of imText2.
    if (box == &imText2) imText3.setSelLength(0), ENTER.setVisible(false);
    if (box == &imText3) imText2.setSelLength(0);
    // imNumber1 and imNumber2 are closed while 明細 is 有, as a composed price comes from its sheet.
    // The budget box opens again when CSCHK2 is ticked, hence its separate test.
    if ((box == &imNumber1 || box == &imNumber2) && !priceBoxesOpen()) return;
    if (box == &imNumber3 && !budgetBoxOpen()) return;
    TankaFormBase::highlight(box, on);
}

// ---- loading a code ---------------------------------------------------------------------

void TANKA_MAS::enterClicked() {
    auto& sh = shell::state();
    const double v = imText1.number();
    // The range is tested on the number as typed, before the conversion to int32_t, and a refusal
    // leaves EditCode and EditRecordNo untouched.
    if (!TankaCodeLoadable(v)) {
        ui::beep();
        ui::msgBox(CodeRangeMessageOfLookUp());
        imText1.setFocus();
        return;
    }
    EditCode = vb::CLng(v);  // cut: a typed code, a whole number
    // A record number above 0 means the code is stored; with anything else the code becomes a new
    // price.
    EditRecordNo = master::TankaRecordOf(EditCode);
    bool composed = false;
    if (EditRecordNo > 0) {
        CounterPending = 0;
        composed = showStored();
    } else {
        // The new code goes into NextBasicCode at once, but the counter is saved only when
        // storePrice or openSheet finds CounterPending set. cancelEdit clears the flag, so an
        // abandoned price does not reach that step.
        CounterPending = 1;
        sh.NextBasicCode = EditCode;
        IsNewPrice = 1;
        // A new price starts from an empty record and empty district copies; otherwise the figures
        // of the price shown before would reappear when the district is changed.
        shown_ = store::TankaRecordA{};
        FormDistrictPrice = {};
        FormDistrictSecondary = {};
        CSCHK1.setVisible(true);
        CSCHK2.setVisible(false);
    }
    // Writes the code back in its plain form, so that leading zeros typed by the user disappear.
    imText1.setText(std::to_string(EditCode));
    // The state is switched before the focus moves on: highlight and the district box consult
    // IsEditing and, while it is 0, ignore a box or send the focus back to the code box.
    setEditing(1);
    toEditing();
    if (IsNewPrice == 1) {
        startNewPrice();
        return;
    }
    focusAfterLoad(composed);
}

// Esc puts the remembered entry back if there is one, and Enter checks and remembers the code. A
// refused code is neither remembered nor loaded.
void TANKA_MAS::codeEntered(int16_t& key) {
    if (key == 27) {
        if (!remembered().empty()) imText1.setText(remembered());
        return;
    }
    if (key != 13) return;
    const double v = imText1.number();
    if (!TankaCodeLoadable(v)) {
        ui::beep();
        ui::msgBox(CodeRangeMessageOfEntry());
        return;
    }
    // The memory slot belongs to the field with the focus, so the text must be remembered before
    // ENTER loads the price and moves the focus away.
    remember(imText1.text());
    // With a price already open, Enter loads nothing: the typed text stays as a possible new code
    // for that price, which changeStoredCode settles when it is stored.
    if (IsEditing == 0) ENTER.setValue(true);
}

// Enter and Esc for code 2 and code 3, told apart by `which` (2 or 3). In the idle state Enter
// looks the code up; during editing the code is only an entry of the open price and Enter walks
// on, from code 2 to code 3 and from there to imText2.
void TANKA_MAS::otherCodeEntered(ui::ImText& box, int which, int16_t& key) {
    if (key == 27) {
        if (!remembered().empty()) box.setText(remembered());
        return;
    }
    if (key != 13) return;
    if (text::trimBlanks(box.text()).empty()) {
        ui::beep();
        return;
    }
    remember(box.text());
    if (IsEditing == 1) {
        (which == 2 ? static_cast<QWidget&>(imText8) : static_cast<QWidget&>(imText2)).setFocus();
        return;
    }
    EditRecordNo = which == 2 ? store::LookupTankaByCode2A(box.text()).record : store::LookupTankaByCode3A(box.text()).record;
    // Unlike enterClicked, a code that is not found starts no new price. The record number is set
    // back to 0 so that no lookup result other than a real record stays behind.
    if (EditRecordNo <= 0) {
        EditRecordNo = 0;
        ui::beep();
        return;
    }
    const bool composed = showStored();
    setEditing(1);
    toEditing();
    focusAfterLoad(composed);
}

// Loads the record in EditRecordNo, which must be above 0, and returns whether it is a composed
// price. It also makes this record the point from which 次 and 前 step.
bool TANKA_MAS::showStored() {
    LastRecordNo = EditRecordNo;
    IsNewPrice = 0;
    const store::TankaRecordA price = store::GetTankaA(EditRecordNo);
    // The copies take the prices of all districts, while showPrice fills the boxes for the current
    // one only; districtEntered later reads the others from here without going back to the store.
    FormDistrictPrice = price.Price;
    FormDistrictSecondary = price.NijiPrice;
    showPrice(price, shell::state().CurrentDistrict);
    return price.MeisaiMark == "+";
}

void TANKA_MAS::takeCalculatedPrice(const CalculatedPrice& made) {
    // The base class fills the boxes first, because the two calls below read their figures from
    // there.
    TankaFormBase::takeCalculatedPrice(made);
    // The current district's copies follow the boxes, as an entry would.
    onNumberCommitted(6);
    onNumberCommitted(7);
}

// Field 6 is imNumber1 and field 7 is imNumber2; other fields have no district copy. With district
// 3 current, 1200 committed in imNumber1 goes to FormDistrictPrice[3], so switching to district 5
// and back shows 1200 again. An empty box is kept as 0.
void TANKA_MAS::onNumberCommitted(int n) {
    const int d = std::clamp<int>(shell::state().CurrentDistrict, 1, 28);
    if (n == 6) FormDistrictPrice[d] = boxValue(imNumber1).value_or(0);
    if (n == 7) FormDistrictSecondary[d] = boxValue(imNumber2).value_or(0);
}

// Switches the district from the typed number. Empty text or a number outside 1 to 28 only beeps,
// and the district and the price boxes stay as they were.
void TANKA_MAS::districtEntered() {
    const double v = imText6.number();
    if (imText6.text().empty() || v < 1 || v > 28) {
        ui::beep();
        return;
    }
    remember(imText6.text());
    const int d = vb::CInt(v);  // cut: a typed district, a whole number
    // The shared state must change before ShowCurrentDistrict, which reads the district and its
    // name from there.
    shell::state().CurrentDistrict = static_cast<int16_t>(d);
    ShowCurrentDistrict();
    imNumber1.setValue(FormDistrictPrice[d]);
    imNumber2.setValue(FormDistrictSecondary[d]);
    shell::SaveCurrentDistrict();
}

void TANKA_MAS::districtPicked() {
    // Row 0 of the list is district 1, so the row number plus one is the district. With no row
    // chosen the index is -1, which gives 0 and ends here.
    const int k = List2.listIndex() + 1;
    if (k < 1 || k > 28) return;
    Label13.setCaption(List2.text());
    imText6.setText(std::to_string(k));
    // A new price has no record yet, so 0 is passed in place of EditRecordNo. The boxes are filled
    // from the copies only after this call.
    PickDistrict(static_cast<int16_t>(k), IsNewPrice == 0 ? EditRecordNo : 0, FormDistrictPrice,
                 FormDistrictSecondary);
    imNumber1.setValue(FormDistrictPrice[k]);
    imNumber2.setValue(FormDistrictSecondary[k]);
}

// ---- commands -------------------------------------------------------------------------

void TANKA_MAS::storePrice() {
    // 登録: checks, then the counter, then the record, and only then the return to idle. Each
    // refusal comes before anything is cleared, so the user keeps the typed entries.
    if (!codesUnique()) return;
    if (IsNewPrice == 0) {
        if (!changeStoredCode()) {
            // The change of code was refused. The focus goes to the code box only when the typed
            // number itself lies outside kLowestUserCode to kHighestCode; after another refusal it
            // stays where it is.
            const double typed = imText1.number();
            if (typed <= kLowestUserCode - 1 || typed > kHighestCode) imText1.setFocus();
            return;
        }
    }
    // The counter is saved once per new price: clearing the flag keeps a later store from saving
    // it again.
    if (IsNewPrice == 1 && CounterPending == 1) {
        store::SaveTankaCodeCounter();
        CounterPending = 0;
    }
    // Record 0 asks for a new record, while a stored price is written to its own. The call must
    // precede clearForm, since entry() reads the boxes.
    SaveTankaEntry(IsNewPrice == 1 ? 0 : EditRecordNo, EditCode, entry(), shell::state().CurrentDistrict);
    IsNewPrice = 0;
    clearForm(false);
    setEditing(0);
    EditRecordNo = 0;
    // Offers the next code for quick entry in sequence: after storing 5000 the box shows 5001.
    // After kHighestCode nothing is offered. EditCode is still needed here and is therefore reset
    // only on the next line.
    if (EditCode < kHighestCode) imText1.setText(std::to_string(EditCode + 1));
    EditCode = 0;
    toIdle();
    focusCodeBox();
}

// Stores the price before its sheet opens, because the sheet is opened by record number and a new
// price has none until then. Unlike storePrice it leaves the form in the editing state with its
// boxes filled.
void TANKA_MAS::openSheet() {
    if (!codesUnique()) return;
    if (IsNewPrice == 0) {
        if (!changeStoredCode()) return;
    }
    if (CSOpt1.listIndex() != 1) {
        ui::msgBox("この単価は明細表ではありません。", ui::vbOKOnly, std::string("基本単価明細表作成"));
        return;
    }
    if (IsNewPrice == 1 && CounterPending == 1) {
        store::SaveTankaCodeCounter();
        CounterPending = 0;
    }
    // The returned record number is kept and IsNewPrice cleared, so that a later 登録 updates this
    // record instead of adding a second one.
    EditRecordNo = SaveTankaEntry(IsNewPrice == 1 ? 0 : EditRecordNo, EditCode, entry(), shell::state().CurrentDistrict);
    IsNewPrice = 0;
    if (EditRecordNo == 0 || EditCode == 0) return;
    ui::forms().unload(shell::form::BUN_SENTAKU);
    shell::jobWindowLinks().openBasicSheet(1, EditRecordNo, *this);
}

// Drops the open price without storing it. The editing flag falls before focusCodeBox runs, so the
// code box is again treated as a lookup box.
void TANKA_MAS::cancelEdit() {
    setEditing(0);
    clearForm(false);
    EditRecordNo = 0;
    EditCode = 0;
    CounterPending = 0;
    toIdle();
    CSCHK2.setVisible(false);
    focusCodeBox();
}

void TANKA_MAS::deletePrice() {
    // The deletion works on copies of the two numbers, and both are taken back whatever the
    // outcome. Unless the price was deleted, the form then stays in its present state with its
    // boxes filled.
    DeleteState st{EditCode, EditRecordNo};
    const DeleteOutcome outcome = DeleteTankaPrice(PriceForm::TANKA_MAS, st);
    EditCode = st.EditCode;
    EditRecordNo = st.EditRecordNo;
    if (outcome != DeleteOutcome::Deleted) return;
    clearForm(false);
    setEditing(0);
    toIdle();
    focusCodeBox();
}

// A record number of 0 or less means there is no price to step to, and only the focus moves.
void TANKA_MAS::stepTo(int32_t recordNo) {
    if (recordNo <= 0) {
        imText1.setFocus();
        return;
    }
    // What was typed since the last 登録 is dropped: the stepped-to price is
    // loaded through ENTER as if its code had been typed.
    const store::TankaRecordA price = store::GetTankaA(recordNo);
    EditRecordNo = recordNo;
    EditCode = price.Code;
    imText1.setText(std::to_string(price.Code));
    // enterClicked finds the record again by its code and so overwrites EditRecordNo and, through
    // showStored, LastRecordNo.
    ENTER.setValue(true);
    // A code in the master's slot that ENTER finds at another record (a
    // duplicate) still leaves the stepping point at the record stepped to.
    LastRecordNo = recordNo;
}

void TANKA_MAS::proposeNewCode() {
    const int32_t code = ProposeNewTankaCode();
    if (code == 0) return;
    // These values are provisional: enterClicked looks the code up and sets IsNewPrice and
    // CounterPending again by whether it finds a record. A proposal of 0 has already returned
    // above without changing the form.
    IsNewPrice = 1;
    FormDistrictPrice = {};
    FormDistrictSecondary = {};
    CounterPending = 1;
    FrameMJ.setVisible(false);
    imText1.setText(std::to_string(code));
    imText1.setFocus();
    // ENTER starts the new price (and sets the counter to its code).
    ENTER.setValue(true);
}

void TANKA_MAS::repairIndexes() {
    if (!ConfirmTankaIndexRepair()) return;
    for (const char* name : {shell::form::BUN_SENTAKU, shell::form::tanka_d})
        ui::forms().unload(name);
    // The rebuild reports its progress through the window caption, so the caption is saved here
    // and put back whether or not the rebuild succeeded.
    const std::string caption = Caption();
    store::IndexRebuildResult result;
    {
        // The inner block ends the life of the wait cursor before an error message can appear.
        ui::WaitCursor hourglass;
        result = RebuildTankaIndexes({[this](const std::string& c) { setCaption(c); }, [] { ui::doEvents(); }});
    }
    setCaption(caption);
    if (result.ok) return;
    // The old indexes are back in place; the user learns why the rebuild failed.
    if (shell::FileErrorBox(result.error()) == shell::kFileErrorFatal)
        ui::msgBox(shell::ErrorMessage(result.error()), ui::vbOKOnly, std::string("エラー"));
}

// Opens the search frame with the text selected in a name box as the search words. If both boxes
// hold a selection, that of imText2 wins; if both are blank, the clipboard and the search box stay
// as they are.
void TANKA_MAS::openSearchFrame() {
    vb::trySkip([this] {
        const std::string sel2 = imText2.selText();
        const std::string sel3 = imText3.selText();
        const std::string& sel = !text::trimBlanks(sel2).empty() ? sel2 : sel3;
        if (!text::trimBlanks(sel).empty()) {
            ui::clipboardClear();
            ui::clipboardSetText(sel);
            // The text is read back from the clipboard, and the selection itself stands in if the
            // clipboard gives nothing.
            imTextMJ.setText(ui::clipboardGetText().value_or(sel));
        }
    });
    imText2.setSelLength(0);
    imText3.setSelLength(0);
    FrameMJ.setVisible(true);
    shell::SearchWordListBox list(Listdic2);
    shell::FillSearchWordList(list);
    ui::EnterBox(imTextMJ);
}

// A picked code goes the way of a typed one, through ENTER, and so meets the same range check and
// the same choice between a stored and a new price.
void TANKA_MAS::takePriceCode(const std::string& code) {
    imText1.setText(code);
    ENTER.setValue(true);
}

void TANKA_MAS::startSearch() {
    std::string last = remembered();
    shell::PriceSearch search;
    // Closed hides the frame, while Refused leaves it open with the words in place for another
    // try. The words are remembered only once a search has started, so Esc does not bring back a
    // refused entry.
    switch (shell::StartPriceSearch(imTextMJ.text(), CheckMJ1.value() == 1, CheckMJ2.value() == 1, last, search)) {
    case shell::PriceSearchStart::Closed: FrameMJ.setVisible(false); return;
    case shell::PriceSearchStart::Refused: return;
    case shell::PriceSearchStart::Started: break;
    }
    remember(imTextMJ.text());
    FrameMJ.setVisible(false);
    // Old windows are unloaded before the search and the pick request are handed over, so bunken
    // opens afresh with both waiting for it.
    for (const char* name : {shell::form::tanka_d, shell::form::BUN_SENTAKU, shell::form::bunken})
        ui::forms().unload(name);
    shell::HandSearch(shell::form::bunken, search);
    shell::HandPickRequest(shell::form::bunken, kSearchRequest);
    shell::OpenListedCompanion(CommandWindows(), *this, "ComKensaku", shell::form::bunken, ui::OpenerMode::Keep);
}

void TANKA_MAS::openBrowser(const char* command, const char* form) {
    shell::OpenListedCompanion(CommandWindows(), *this, command, form, ui::OpenerMode::Keep);
}

// Keeps at most one of the four package tables open: the other three are unloaded, while the
// wanted one stays if it is already there.
void TANKA_MAS::openPackageTable(const char* command, const char* form) {
    for (const char* other : {shell::form::db_pkKSH, shell::form::db_pkTNK, shell::form::db_pkKJN, shell::form::db_pkTAN})
        if (std::string_view(other) != form) vb::trySkip([other] { ui::forms().unload(other); });
    shell::OpenListedCompanion(CommandWindows(), *this, command, form, ui::OpenerMode::Keep);
}

// ---- wiring ---------------------------------------------------------------------------

void TANKA_MAS::wireCommands() {
    imText1.onKeyPress = [this](int16_t& key) { codeEntered(key); };
    imText5.onKeyPress = [this](int16_t& key) { otherCodeEntered(imText5, 2, key); };
    imText8.onKeyPress = [this](int16_t& key) { otherCodeEntered(imText8, 3, key); };
    imText6.onKeyPress = [this](int16_t& key) {
        if (key == 13) districtEntered();
    };
    imText6.onGotFocus = [this] {
        // Without an open price there is nothing to show by district, so the focus is sent back
        // before the list is filled or shown.
        if (IsEditing != 1) return focusCodeBox();
        List2.clear();
        // The list is filled in district order from 1 to 28; districtPicked relies on this to turn
        // a row into a district.
        for (int d = 1; d <= 28; ++d) List2.addItem(text::rtrimBlanks(store::state().DistrictNames[d]));
        List2.setVisible(true);
        imText6.paintFocused(true);
        FocusedBoxNo = 11;
    };
    imText6.onLostFocus = [this] {
        imText6.paintFocused(false);
        FocusedBoxNo = 0;
        // A click on the list takes the focus from this box first. Hiding the list at that moment
        // would lose the click, so it stays until its own handler has taken the district.
        if (!List2.hasFocus()) List2.setVisible(false);
    };
    List2.onClick = [this] {
        districtPicked();
        List2.setVisible(false);
    };
    for (int i = 0; i < 3; ++i)
        OptionB1[static_cast<std::size_t>(i)]->onClick = [this, i] {
            switch (ChooseCodeKind(static_cast<int16_t>(i))) {
                case CodeKind::Code1: imText1.setFocus(); break;
                case CodeKind::Code2: imText5.setFocus(); break;
                case CodeKind::Code3: imText8.setFocus(); break;
            }
        };

    ComPUT.onClick = [this] { storePrice(); };
    ComMEI.onClick = [this] { openSheet(); };
    TANKACAL.onClick = [this] {
        // A calculation makes the price of EditCode, so it needs an open price; a composed one is
        // refused next because its price comes from its sheet.
        if (EditCode == 0) return ui::beep();
        if (refuseComposedCalculation()) return;
        for (const char* f : {shell::form::tanka_d, shell::form::BUN_SENTAKU})
            if (ui::forms().isLoaded(f)) ui::forms().unload(f);
        startCalculation(false, shell::CalcTaker::BasicPriceForm);
    };
    ComCANCEL.onClick = [this] { cancelEdit(); };
    ComCUT.onClick = [this] { deletePrice(); };
    ComTUGI.onClick = [this] {
        const int32_t r = StepNextTankaA(LastRecordNo, EditRecordNo);
        if (r > 0)
            stepTo(r);
        else
            imText1.setFocus();
    };
    commae.onClick = [this] { stepTo(StepPreviousTankaA(LastRecordNo)); };
    WireSearchFrame(FrameMJ, imTextMJ, ComKensaku, ComCANm, Listdic2, [this] { return remembered(); },
                    [this] { startSearch(); });
    ComEDITmoji.onClick = [this] {
        shell::OpenListedCompanion(CommandWindows(), *this, "ComEDITmoji", shell::form::mojiedit, ui::OpenerMode::Keep);
    };
    ComBUN.onClick = [this] {
        const std::array<uint8_t, 3> c = ClassOfBox(imText7.text());
        shell::HandPickRequest(shell::form::BUN_SENTAKU, kClassSettingRequest);
        // The key is built from iterators so that it always has three bytes: a class of {1, 2, 0}
        // keeps its zero byte, which a conversion from a C string would cut off.
        shell::HandSearch(shell::form::BUN_SENTAKU, {.classKey = std::string(c.begin(), c.end())});
        shell::OpenListedCompanion(CommandWindows(), *this, "ComBUN", shell::form::BUN_SENTAKU, ui::OpenerMode::Keep);
    };
}

void TANKA_MAS::wireMenus() {
    // Closing the window by its frame clicks 閉じる, so both ways out lead through the same handler
    // to the main menu.
    setCloseAction([this] { cancel.click(); });
    cancel.onClick = [this] { shell::OpenListedMain(CommandWindows(), *this, "cancel", shell::form::MainMenu); };
    newcode.onClick = [this] { proposeNewCode(); };
    INDEX.onClick = [this] { repairIndexes(); };
    COPY.onClick = [this] { pasteLastEntry(); };
    HELP.onClick = [] { ui::help().showContext(shell::state().HelpFilePath, kHelpContext); };
    MOJIKEN.onClick = [this] { openSearchFrame(); };
    editSERCH.onClick = [this] { ComEDITmoji.click(); };
    ichiran.onClick = [this] {
        ui::forms().unload(shell::form::BUN_SENTAKU);
        shell::HandPickRequest(shell::form::tanka_d, kSearchRequest);
        shell::OpenListedCompanion(CommandWindows(), *this, "ichiran", shell::form::tanka_d, ui::OpenerMode::Keep);
    };
    BUNRUIKEN.onClick = [this] {
        FrameMJ.setVisible(false);
        for (const char* name : {shell::form::tanka_d, shell::form::TANKATEI})
            ui::forms().unload(name);
        CounterPending = 0;
        // The class picker searches; the search it opens serves this form's request.
        shell::HandPickRequest(shell::form::BUN_SENTAKU, kSearchRequest);
        shell::OpenListedCompanion(CommandWindows(), *this, "BUNRUIKEN", shell::form::BUN_SENTAKU,
                                   ui::OpenerMode::Keep);
    };
    chiku.onClick = [this] {
        shell::OpenListedCompanion(CommandWindows(), *this, "chiku", shell::form::CHIKU_MAS, ui::OpenerMode::Keep);
    };
    tani.onClick = [this] {
        shell::OpenListedCompanion(CommandWindows(), *this, "tani", shell::form::tani_mas, ui::OpenerMode::Keep);
    };
    BUNRUI.onClick = [this] {
        ui::forms().unload(shell::form::BUN_SENTAKU);
        shell::OpenListedMain(CommandWindows(), *this, "BUNRUI", shell::form::bunrui_mas);
    };
    bunbetu.onClick = [this] {
        FrameMJ.setVisible(false);
        for (const char* name : {shell::form::BUN_SENTAKU, shell::form::tanka_d})
            ui::forms().unload(name);
        // The correction form is made ready for the current district before the picker is loaded,
        // since the class picked goes to it. The reference cast throws if the listed window is of
        // another type.
        dynamic_cast<TANKATEI&>(shell::ListedWindow(CommandWindows(), formName(), "bunbetu", shell::form::TANKATEI))
            .startCorrection(shell::state().CurrentDistrict);
        // The earlier picker was unloaded above, so a request left from 分類設定 or 分類検索 does not
        // remain in use. While this one is served, classPickRunning keeps the activation of this
        // form from moving the focus.
        shell::HandPickRequest(shell::form::BUN_SENTAKU, {.classTo = shell::ClassTaker::CorrectionForm});
        shell::ListedWindow(CommandWindows(), formName(), "bunbetu", shell::form::BUN_SENTAKU).Load();
    };
    JOKYO.onClick = [this] {
        ui::forms().unload(shell::form::JOKYOBU);
        shell::OpenListedCompanion(CommandWindows(), *this, "JOKYO", shell::form::JOKYOBU, ui::OpenerMode::Keep);
    };
    dbtanka.onClick = [this] { openBrowser("dbtanka", shell::form::DBForm); };
    dbBUKKA.onClick = [this] { openBrowser("dbBUKKA", shell::form::DBFormBK); };
    dbsonryo.onClick = [this] { openBrowser("dbsonryo", shell::form::DBFormM); };
    dbtankag.onClick = [this] { openBrowser("dbtankag", shell::form::DBFormG); };
    khKOUSHU.onClick = [this] { openPackageTable("khKOUSHU", shell::form::db_pkKSH); };
    khTANKA.onClick = [this] { openPackageTable("khTANKA", shell::form::db_pkTNK); };
    khJOKEN.onClick = [this] { openPackageTable("khJOKEN", shell::form::db_pkKJN); };
    KIHON.onClick = [this] { openPackageTable("KIHON", shell::form::db_pkTAN); };
    DicMente.onClick = [this] {
        // The dictionary window gets the same request as the searches, so a price picked there is
        // also loaded into this form's code box.
        shell::HandPickRequest(shell::form::DicCfg, kSearchRequest);
        shell::OpenListedCompanion(CommandWindows(), *this, "DicMente", shell::form::DicCfg, ui::OpenerMode::Keep);
    };
    SIYOUMEI.onClick = [this] {
        FrameMJ.setVisible(false);
        ui::forms().unload(shell::form::tanka_d2);
        shell::OpenListedCompanion(CommandWindows(), *this, "SIYOUMEI", shell::form::tanka_d2, ui::OpenerMode::Keep);
    };
}

}  // namespace master

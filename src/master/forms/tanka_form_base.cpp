/*
 * Carries what the price forms share: building the boxes, moving a price into them and their
 * content out again, and steering the cursor from box to box. showPrice fills the boxes and
 * entry() reads them. FocusedBoxNo, set as a box gains the focus, ties the key handlers to
 * LastEntry, the memory behind Esc and pasteLastEntry. calculation_ waits from takeCalculatedPrice
 * until entry() reads it, and is dropped when another price is shown, the form is cleared or ENTER
 * is pressed. quietOption_ and shownOption_ separate sheet choices set by code from those the user
 * makes.
 */
#include "master/forms/tanka_form_base.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

#include "job/koji_store.h"
#include "maint/dic_db.h"
#include "maint/dic_words.h"
#include "master/tanka_code_change.h"
#include "master/unit_names.h"
#include "platform/decimal/cut.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keys.h"
#include "platform/ui/number_pattern.h"
#include "platform/vb/error.h"
#include "platform/vb/math.h"
#include "platform/vb/skip.h"
#include "shell/file_error.h"
#include "shell/state.h"
#include "store/state.h"
#include "store/tanka_store_a.h"

namespace master {

namespace {

// boxValue takes its number of decimals from the pattern in force, so these steer reading as well
// as display. The nine digit places match the limits of ±999999999 set on the boxes.
constexpr const char* kWholeFormat = "###,###,###";
constexpr const char* kTwoDecimalFormat = "###,###,###.00";
// Words are looked up and added under this one name; the two have to agree for an added word to be
// offered later.
constexpr const char* kWordTable = "種別";

void setNumberFormat(ui::ImNumber& box, const char* pattern) {
    box.setDisplayFormat(pattern);
    box.setEditFormat(pattern);
}

}  // namespace

std::optional<double> TankaFormBase::boxValue(const ui::ImNumber& box) {
    if (box.isEmpty()) return std::nullopt;
    // Its figure as the pattern shows it, rounded half away from zero to the
    // pattern's decimals, taken from the value (never read from the text,
    // which groups the thousands).
    const int decimals = std::max(ui::NumberPattern(box.displayFormat()).maxDecimals(), 0);
    return dec::cutShown(*box.value(), decimals, dec::Cut::halfUp()) == 0 ? 0.0 : box.value();
}

// The caller chooses the widgets of the search line and their order; the search box alone gets a
// stretch factor and so takes the spare width.
void LayOutSearchFrame(const SearchFrameParts& p, std::initializer_list<QWidget*> row) {
    p.frame.setCaption("基本単価検索");
    p.prices.setCaption("単価");
    p.sheets.setCaption("明細");
    p.search.setCaption("検索");
    p.cancel.setCaption("中止");
    p.hint.setCaption("文字列を入力してください。スペースで区切れば複数の文字列をAND検索できます。　単位も検索できます。");
    p.hint.setWordWrap(true);
    p.box.setImeMode(ui::kImeOn);
    auto* mj = new QVBoxLayout(&p.frame);
    mj->addWidget(&p.hint);
    auto* line = new QHBoxLayout;
    for (QWidget* w : row) line->addWidget(w, w == &p.box ? 1 : 0);
    mj->addLayout(line);
    mj->addWidget(&p.words);
    p.frame.setVisible(false);
}

// The handlers keep references to the controls, which must therefore live as long as the handlers
// can fire; last and start are copied into them.
void WireSearchFrame(ui::Frame& frame, ui::ImText& box, ui::CommandButton& search, ui::CommandButton& cancel,
                     ui::ListBox& words, std::function<std::string()> last, std::function<void()> start) {
    box.onKeyPress = [&box, last, start](int16_t& key) {
        if (key == 27) {
            // Esc brings back the last words; where that changes nothing it
            // goes on to the frame, which closes as 中止 does.
            const std::string words = last();
            if (words.empty() || box.text() == words) return;
            // Zero marks the key as used up, so this Esc does not close the frame as well.
            key = 0;
            box.setText(words);
        } else if (key == 13) {
            key = 0;
            start();
        }
    };
    search.onClick = [&box, start] {
        box.setFocus();
        start();
    };
    cancel.onClick = [&frame] { frame.setVisible(false); };
    // Esc goes through the button's click, so both ways of closing share one handler.
    ui::closeOnEscape(frame, [&cancel] { cancel.click(); });
    words.onClick = [&box, &words] {
        box.setText(words.text());
        box.setFocus();
    };
}

TankaFormBase::TankaFormBase(const std::string& name, PriceForm which)
    : ui::Form(name), imText1(this), imText5(this), imText8(this), imText2(this), imText3(this), imText4(this),
      imText7(this), imMEMO(this), imNumber1(this), imNumber2(this), imNumber3(this), Check1(this), Check2(this),
      CheckKz(this), CSCHK1(this), CSCHK2(this), CSOpt1(this), Frame1(this), LabelBUN1(this), Label9(this),
      ENTER(this), ComPUT(this), ComCANCEL(this), ComCUT(this), ComMEI(this), TANKACAL(this), ComBUN(this),
      List1(this), ListDic(this), menuBar(this), which_(which) {
    // Esc in a box brings back its last entry; nowhere does it close the
    // price form and lose what was typed.
    setEscapeCloses(false);
    // One slot for each field number: fieldNo gives 12 at most and 0 stands for no box, hence 13.
    LastEntry.assign(13, std::string());
    static constexpr const char* captions[10] = {"ｺｰﾄﾞ1", "ｺｰﾄﾞ2", "ｺｰﾄﾞ3", "種別１", "種別２",
                                                 "単位",  "単価",  "２次製品", "実行予算", "メモ"};
    for (int i = 0; i < 10; ++i) {
        Label1[static_cast<std::size_t>(i)] = new ui::Label(this);
        Label1[static_cast<std::size_t>(i)]->setCaption(captions[i]);
    }
    // Boxes: limits are the field widths in bytes.
    imText1.setMaxLength(5);
    imText1.setCharFilter(ui::CharFilter::Digits);
    for (ui::ImText* b : {&imText5, &imText8}) {
        b->setMaxLength(10);
        b->setCharFilter(ui::CharFilter::HalfWidth);
    }
    imText2.setMaxLength(30);
    imText3.setMaxLength(30);
    imText4.setMaxLength(4);
    imText7.setMaxLength(6);
    imText7.setCharFilter(ui::CharFilter::Digits);
    imMEMO.setMaxLength(40);
    for (ui::ImText* b : {&imText2, &imText3, &imText4, &imMEMO}) b->setImeMode(ui::kImeOn);
    for (ui::ImNumber* b : {&imNumber1, &imNumber2, &imNumber3}) {
        b->setMinValue(-999999999);
        b->setMaxValue(999999999);
        setNumberFormat(*b, kWholeFormat);
    }
    Check1.setCaption("ﾒﾓ印字");
    Check2.setCaption("小数２桁");
    CheckKz.setCaption("管材費");
    CSCHK1.setCaption("全地区");
    CSCHK2.setCaption("実行予算省略単価");
    // The order counts: showPrice and optionChanged take index 0 for 無 and 1 for 有, while entry()
    // compares the text itself.
    CSOpt1.addItem("無");
    CSOpt1.addItem("有");
    Frame1.setCaption("単価区分");
    auto* kinds = new QVBoxLayout(&Frame1);
    // A button's place in Option1 is the number that showPrice gets from KindOptionOf and that
    // entry() returns, so captions and places have to keep step.
    for (std::size_t i = 0; i < Option1.size(); ++i) {
        Option1[i] = new ui::OptionButton(&Frame1);
        Option1[i]->setCaption(std::string(kKindCaptions[i]));
        kinds->addWidget(Option1[i]);
    }
    ENTER.setCaption("Enter");
    ComPUT.setCaption("登録(&O)");
    ComCANCEL.setCaption("中止(&N)");
    ComCUT.setCaption("削除(&D)");
    ComMEI.setCaption("代価表");
    LabelBUN1.setMinimumWidth(180);
    LabelBUN1.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // ListDic belongs to no layout. nameWordList places it under the box being typed in, and
    // raising it puts it above its neighbours.
    ListDic.setVisible(false);
    ListDic.raise();
    List1.setVisible(false);
    List1.setMaximumWidth(90);

    // Layout: the boxes in a grid of caption, box, extras and side column.
    auto* top = new QVBoxLayout(this);
    top->setMenuBar(&menuBar);
    fields_ = new QGridLayout;
    top->addLayout(fields_);
    auto* f = fields_;
    QWidget* rowBoxes[] = {&imText1, &imText5, &imText8, &imText2, &imText3,
                           &imText4, &imNumber1, &imNumber2, &imNumber3, &imMEMO};
    // Row 9 is kept free for the class line: i = 8 gives row 8, but i = 9, the memo, gives row 10.
    // The two name boxes, i = 3 and 4, span two columns.
    for (int i = 0; i < 10; ++i) {
        f->addWidget(Label1[static_cast<std::size_t>(i)], i < 9 ? i : 10, 0);
        f->addWidget(rowBoxes[i], i < 9 ? i : 10, 1, 1, i >= 3 && i <= 4 ? 2 : 1);
    }
    imText1.setMaximumWidth(90);
    imText4.setMaximumWidth(90);
    f->addWidget(&ENTER, 0, 2);
    // The unit list covers rows 5 to 7 of column 2 and shares them with CSCHK1 in row 6; it stays
    // hidden until the unit box gains the focus.
    f->addWidget(&List1, 5, 2, 3, 1);
    f->addWidget(&CSCHK1, 6, 2);
    f->addWidget(&CSCHK2, 8, 2);
    auto* classLabel = new ui::Label(this);
    classLabel->setCaption("分類");
    f->addWidget(classLabel, 9, 0);
    f->addWidget(&imText7, 9, 1);
    f->addWidget(&LabelBUN1, 9, 2, 1, 2);
    f->addWidget(&imMEMO, 10, 1, 1, 3);
    auto* options = new QHBoxLayout;
    auto* meiLabel = new ui::Label(this);
    meiLabel->setCaption("明細");
    options->addWidget(meiLabel);
    options->addWidget(&CSOpt1);
    options->addWidget(&Check2);
    options->addWidget(&Check1);
    options->addWidget(&CheckKz);
    auto* stampCaption = new ui::Label(this);
    stampCaption->setCaption("登録年月");
    options->addStretch();
    options->addWidget(stampCaption);
    options->addWidget(&Label9);
    f->addLayout(options, 11, 0, 1, 4);
    f->addWidget(&Frame1, 0, 4, 9, 1, Qt::AlignTop);
    buttons_ = new QWidget(this);
    auto* bl = new QHBoxLayout(buttons_);
    bl->setContentsMargins(0, 0, 0, 0);
    for (QWidget* b : {static_cast<QWidget*>(&ComPUT), static_cast<QWidget*>(&ComCANCEL),
                       static_cast<QWidget*>(&ComCUT), static_cast<QWidget*>(&ComMEI),
                       static_cast<QWidget*>(&TANKACAL), static_cast<QWidget*>(&ComBUN)})
        bl->addWidget(b);
    bl->addStretch();
    top->addWidget(buttons_);

    wireBoxes();
}

// ---- showing and reading the boxes ---------------------------------------------

void TankaFormBase::showReturnedSheet(const store::TankaRecordA& price) {
    showPrice(price, shell::state().CurrentDistrict);
}

// Fills the boxes only; EditCode and EditRecordNo stay as they were. The budget box is overwritten
// only where budgetFromCalculation() agrees. The calculation is kept so that entry() can hand it
// over together with the figures it produced.
void TankaFormBase::takeCalculatedPrice(const CalculatedPrice& made) {
    imText1.setText(std::to_string(made.code));
    imText2.setText(made.name);
    imText3.setText(made.spec);
    imText4.setText(made.unit);
    imNumber1.setValue(made.price);
    imNumber2.setValue(made.secondary);
    if (budgetFromCalculation()) imNumber3.setValue(made.budget);
    calculation_ = made.calculation;
    Show();
}

void TankaFormBase::setTwoDecimals(bool on) {
    for (ui::ImNumber* b : {&imNumber1, &imNumber2, &imNumber3})
        setNumberFormat(*b, on ? kTwoDecimalFormat : kWholeFormat);
}

// CodeKind decides where typing starts: 1 goes to the second code, 2 to the third, other values to
// the first name box.
void TankaFormBase::startNewPrice() {
    CSOpt1.setListIndex(0);
    showPlainControls(true);
    switch (store::state().CodeKind) {
    case 1: imText5.setFocus(); break;
    case 2: imText8.setFocus(); break;
    default: imText2.setFocus(); break;
    }
}

void TankaFormBase::showPlainControls(bool plain) {
    CSCHK1.setVisible(plain);
    CSCHK2.setVisible(!plain);
    TANKACAL.setVisible(plain);
    Frame1.setVisible(plain);
    CheckKz.setVisible(plain);
    // entry() reads this tick even while the box is hidden, so a price with a sheet must not carry
    // one over from a plain price.
    if (!plain) CheckKz.setValue(0);
}

// The clamp also bounds the array index: 0 gives 1, and 30 would give 28. Price and secondary
// price are taken for that district, while the record holds a single budget price.
void TankaFormBase::showPrice(const store::TankaRecordA& p, int shownDistrict) {
    // A district not read yet (0) shows district 1, as reading it would give.
    const int district = std::clamp(shownDistrict, 1, 28);
    shown_ = p;
    // A calculation still held belongs to the price shown before; entry() would otherwise attach
    // it to this one.
    calculation_.reset();
    Check2.setValue(p.TwoDecimals == "1" ? 1 : 0);
    setTwoDecimals(p.TwoDecimals == "1");
    Option1[static_cast<std::size_t>(KindOptionOf(p.PriceKind))]->setValue(true);
    CheckKz.setValue(p.KanzaiFlag == "1" ? 1 : 0);
    EditCode = p.Code;
    imText1.setText(std::to_string(p.Code));
    imText2.setText(text::rtrimBlanks(p.Name));
    imText3.setText(text::rtrimBlanks(p.Spec));
    imText4.setText(text::rtrimBlanks(p.Unit));
    Label9.setCaption(StampText(p.RegYearMonth));
    imNumber1.setValue(p.Price[district]);
    imNumber2.setValue(p.NijiPrice[district]);
    imNumber3.setValue(p.BudgetPrice);
    LargeClassNo = p.ClassCode[0];
    MiddleClassNo = p.ClassCode[1];
    SmallClassNo = p.ClassCode[2];
    const bool composed = p.MeisaiMark == "+";
    {
        // Without the quiet flag the change could reach optionChanged, which might ask about
        // converting a price that is merely being displayed. shownOption_ notes the choice that
        // later picks are compared with.
        quietOption_ = true;
        CSOpt1.setListIndex(composed ? 1 : 0);
        shownOption_ = CSOpt1.listIndex();
        quietOption_ = false;
    }
    showPlainControls(!composed);
    if (!composed) CSCHK1.setValue(p.AllDistricts == "1" ? 1 : 0);
    CSCHK2.setValue(p.BudgetManual == "1" ? 1 : 0);
    Check1.setValue(p.MemoPrint == "1" ? 1 : 0);
    imText7.setText(ClassBoxText(p.ClassCode));
    showClassNames();
    imText5.setText(text::rtrimBlanks(p.Code2));
    imText8.setText(text::rtrimBlanks(p.Code3));
    imMEMO.setText(text::rtrimBlanks(p.Memo));
}

void TankaFormBase::resetChoices() {
    for (ui::CheckBox* box : {&Check1, &Check2, &CheckKz}) box->setValue(0);
    for (ui::OptionButton* kind : Option1) kind->setValue(false);
}

// With keepOptions the memo-print tick, the sheet choice and the kind frame stay as they are.
// EditCode and EditRecordNo are not touched in either case.
void TankaFormBase::clearForm(bool keepOptions) {
    calculation_.reset();
    for (ui::ImText* b : {&imText1, &imText5, &imText8, &imText2, &imText3, &imText4, &imText7, &imMEMO})
        b->setText("");
    for (ui::ImNumber* b : {&imNumber1, &imNumber2, &imNumber3}) b->clear();
    Label9.setCaption("");
    LabelBUN1.setCaption("");
    Check2.setValue(0);
    CheckKz.setValue(0);
    setTwoDecimals(false);
    if (keepOptions) return;
    Check1.setValue(0);
    quietOption_ = true;
    CSOpt1.setListIndex(-1);
    // Following the box to -1, no choice, makes the next pick count as a change.
    shownOption_ = -1;
    quietOption_ = false;
    Frame1.setVisible(false);
}

// Works from the three class numbers, which must be set before the call; showPrice takes them from
// the record.
void TankaFormBase::showClassNames() {
    const ClassNames names = LookUpClassNames(LargeClassNo, MiddleClassNo, SmallClassNo);
    LabelBUN1.setCaption(names.label);
    ClassRecordNo = names.small ? 1 : 0;
}

// Collects without checking. An empty number box stays without a value, and when no kind button is
// on, kindOption keeps its default.
TankaFormEntry TankaFormBase::entry() const {
    TankaFormEntry e;
    e.name1 = imText2.text();
    e.name2 = imText3.text();
    e.unit = imText4.text();
    e.code2 = imText5.text();
    e.code3 = imText8.text();
    e.memo = imMEMO.text();
    e.classBox = imText7.text();
    e.composed = CSOpt1.text() == "有";
    e.allDistricts = CSCHK1.value() == 1;
    e.budgetManual = CSCHK2.value() == 1;
    e.printMemo = Check1.value() == 1;
    e.twoDecimals = Check2.value() == 1;
    e.pipeMaterial = CheckKz.value() == 1;
    for (std::size_t i = 0; i < Option1.size(); ++i)
        if (Option1[i]->value()) e.kindOption = static_cast<int>(i);
    e.price = boxValue(imNumber1);
    e.secondary = boxValue(imNumber2);
    e.budget = boxValue(imNumber3);
    e.calculation = calculation_;
    return e;
}

bool TankaFormBase::changeStoredCode() {
    // The change works on a copy of the box text, code and record number. Its code and text are
    // taken over whether or not it was accepted, so box and EditCode show what it left behind.
    CodeChangeState st{imText1.text(), EditCode, EditRecordNo};
    const bool accepted = ChangeTankaCodeA(which_, st);
    EditCode = st.EditCode;
    imText1.setText(st.codeBox);
    return accepted;
}

bool TankaFormBase::codesUnique() {
    // A job price form checks the prices of the job shown.
    const store::JobFiles files = job::ShownJobFiles();
    // The third code is not looked at when the second is refused, so one call deals with at most
    // one refusal.
    return CheckCodeUnique(files, which_, 2, imText5.text(), EditRecordNo) &&
           CheckCodeUnique(files, which_, 3, imText8.text(), EditRecordNo);
}

void TankaFormBase::fillUnitList() {
    List1.clear();
    for (const std::string& u : ReadUnitNames()) List1.addItem(u);
    // Without unit names one blank line is still offered, so the list is not empty.
    if (List1.listCount() == 0) List1.addItem("");
}

// ---- field numbers and the last-entry memory -------------------------------------

int TankaFormBase::fieldNo(const QWidget* box) const {
    // These numbers index LastEntry and fill FocusedBoxNo. Other handlers rely on them too:
    // ListDic.onClick on 2 and 3, numberEntered on 6, 7 and 8.
    if (box == &imText1) return 1;
    if (box == &imText2) return 2;
    if (box == &imText3) return 3;
    if (box == &imText4) return 4;
    if (box == &imText5) return 5;
    if (box == &imNumber1) return 6;
    if (box == &imNumber2) return 7;
    if (box == &imNumber3) return 8;
    if (box == &imText7) return 9;
    if (box == &imText8) return 10;
    // 12 is the highest number in use; going beyond it means enlarging LastEntry.
    if (box == &imMEMO) return which_ == PriceForm::TANKA_MAS ? 12 : 11;
    return 0;
}

// Asks fieldNo about each box, so the numbering is kept in one place. 0 gives nullptr, since the
// listed boxes have numbers from 1 up. The const_casts let a const method hand out boxes that
// callers change.
QWidget* TankaFormBase::boxOfField(int n) const {
    for (QWidget* b : std::initializer_list<QWidget*>{
             const_cast<ui::ImText*>(&imText1), const_cast<ui::ImText*>(&imText2), const_cast<ui::ImText*>(&imText3),
             const_cast<ui::ImText*>(&imText4), const_cast<ui::ImText*>(&imText5),
             const_cast<ui::ImNumber*>(&imNumber1), const_cast<ui::ImNumber*>(&imNumber2),
             const_cast<ui::ImNumber*>(&imNumber3), const_cast<ui::ImText*>(&imText7),
             const_cast<ui::ImText*>(&imText8), const_cast<ui::ImText*>(&imMEMO)})
        if (fieldNo(b) == n) return b;
    return nullptr;
}

// Files the text under the box noted in FocusedBoxNo, not one passed in, so it has to run before
// the focus moves on.
void TankaFormBase::remember(const std::string& text) {
    const int n = FocusedBoxNo;
    if (n >= 0 && n < static_cast<int>(LastEntry.size())) LastEntry[static_cast<std::size_t>(n)] = text;
}

std::string TankaFormBase::remembered() const {
    const int n = FocusedBoxNo;
    if (n < 0 || n >= static_cast<int>(LastEntry.size())) return {};
    return LastEntry[static_cast<std::size_t>(n)];
}

void TankaFormBase::pasteLastEntry() {
    const int n = FocusedBoxNo;
    QWidget* box = boxOfField(n);
    if (!box) return;
    // A box was found, so n lies between 1 and 12 and the index is valid. Numbers are remembered
    // as text: an empty memory empties the number box, and "1250.5" comes back through vb::Val as
    // 1250.5.
    const std::string last = LastEntry[static_cast<std::size_t>(n)];
    if (auto* t = dynamic_cast<ui::ImText*>(box))
        t->setText(last);
    else if (auto* num = dynamic_cast<ui::ImNumber*>(box))
        num->setValue(last.empty() ? std::optional<double>() : std::optional<double>(vb::Val(last)));
}

// ---- entry of the boxes -------------------------------------------------------------

void TankaFormBase::highlight(QWidget* box, bool on) {
    if (auto* b = dynamic_cast<ui::InputBox*>(box)) b->paintFocused(on);
    // Painting a box white leaves the field number alone; clearing it is left to the focus-loss
    // handler, which makes an exception for the name boxes.
    if (on) FocusedBoxNo = static_cast<int16_t>(fieldNo(box));
}

void TankaFormBase::focusAfterLoad(bool composed) {
    if (composed)
        ComMEI.setFocus();
    else
        imNumber1.setFocus();
}

void TankaFormBase::wireBoxes() {
    // Leaving a box: white again, no current field (the name boxes keep theirs
    // while the text database is in use, so a picked word knows its box).
    auto leave = [this](ui::InputBox& b) {
        b.onLostFocus = [this, &b] {
            b.paintFocused(false);
            const bool nameBox = &b == &imText2 || &b == &imText3;
            if (nameBox && maint::dicState().DicDbEnabled == 1) {
                ListDic.setVisible(false);
                return;
            }
            FocusedBoxNo = 0;
            if (&b == &imText4) List1.setVisible(false);
        };
    };
    for (ui::InputBox* b : std::initializer_list<ui::InputBox*>{&imText1, &imText5, &imText8, &imText2, &imText3,
                                                                &imText4, &imText7, &imMEMO, &imNumber1,
                                                                &imNumber2, &imNumber3})
        leave(*b);
    for (ui::InputBox* b :
         std::initializer_list<ui::InputBox*>{&imText1, &imText5, &imText8, &imText2, &imText3, &imText4, &imText7,
                                              &imMEMO, &imNumber1, &imNumber2, &imNumber3})
        b->onGotFocus = [this, b] {
            if (b == &imText4 && editing()) List1.setVisible(true);
            highlight(b, true);
        };

    // Esc puts the box's last committed entry back (the number boxes ignore it).
    auto escape = [this](ui::ImText& b) {
        if (remembered().empty()) return;
        b.setText(remembered());
    };
    for (ui::ImText* b : {&imText2, &imText3, &imText4, &imText7, &imMEMO})
        b->onKeyPress = [this, b, escape](int16_t& key) {
            if (key == 27) escape(*b);
        };

    // Enter leads from the first name to the second and from there to the unit.
    wireNameBox(imText2, imText3);
    wireNameBox(imText3, imText4);
    // The list follows every edit the user makes in the box (typed keys and
    // text committed by the input method alike); cursor keys change nothing.
    imText2.onChange = [this] {
        // The focus test keeps texts that showPrice or takeCalculatedPrice set while the focus is
        // elsewhere from starting a word search.
        if (imText2.editor()->hasFocus()) nameWordList(imText2);
    };
    imText3.onChange = [this] {
        if (imText3.editor()->hasFocus()) nameWordList(imText3);
    };
    imText4.onKeyPress = [this, escape](int16_t& key) {
        if (key == 27) return escape(imText4);
        if (key != 13) return;
        remember(imText4.text());
        // For a price with a sheet the three number boxes are passed over; a plain price goes on
        // to the first of them.
        if (CSOpt1.listIndex() == 1)
            boxAfterBudget()->setFocus();
        else
            imNumber1.setFocus();
    };
    // The number must agree with fieldNo, as numberEntered uses it to choose both the permission
    // to ask for and the next box.
    imNumber1.onKeyPress = [this](int16_t& key) { if (key == 13) numberEntered(imNumber1, 6); };
    imNumber2.onKeyPress = [this](int16_t& key) { if (key == 13) numberEntered(imNumber2, 7); };
    imNumber3.onKeyPress = [this](int16_t& key) { if (key == 13) numberEntered(imNumber3, 8); };
    imMEMO.onKeyPress = [this, escape](int16_t& key) {
        if (!memoKeysActive()) return;
        if (key == 27) return escape(imMEMO);
        if (key != 13) return;
        remember(imMEMO.text());
        ComPUT.setFocus();
    };
    imText7.onKeyPress = [this, escape](int16_t& key) {
        if (key == 27) return escape(imText7);
        if (key == 13) classEntered();
    };

    List1.onClick = [this] {
        imText4.setText(List1.text());
        imText4.setFocus();
    };
    ListDic.onClick = [this] {
        const int n = FocusedBoxNo;
        // FocusedBoxNo still names the box the words were listed for, even if the click took the
        // focus away. With any other number the click is ignored.
        ui::ImText* box = n == 2 ? &imText2 : n == 3 ? &imText3 : nullptr;
        if (!box) return;
        box->setText(ListDic.text());
        box->setFocus();
    };
    CSOpt1.onClick = [this] { optionChanged(); };
    Check2.onClick = [this] {
        // The values are read before the pattern changes, because boxValue goes by the pattern's
        // decimals: 0.3 read after the switch to whole numbers would come back as 0. Boxes that
        // were empty are set to 0.
        const std::optional<double> v[3] = {boxValue(imNumber1), boxValue(imNumber2), boxValue(imNumber3)};
        setTwoDecimals(Check2.value() == 1);
        ui::ImNumber* boxes[3] = {&imNumber1, &imNumber2, &imNumber3};
        for (int i = 0; i < 3; ++i) boxes[i]->setValue(v[i].has_value() ? v[i] : std::optional<double>(0.0));
    };
    ENTER.onClick = [this] {
        // The code entered may name another price, so a calculation held for the earlier one must
        // not go along with it.
        calculation_.reset();
        enterClicked();
    };
}

void TankaFormBase::wireNameBox(ui::ImText& box, ui::ImText& next) {
    box.onKeyPress = [this, &box, &next](int16_t& key) {
        if (key == 27) {
            if (!remembered().empty()) box.setText(remembered());
            return;
        }
        if (key != 13) return;
        remember(box.text());
        const auto& dic = maint::dicState();
        // Adding needs both settings, the database in use and automatic adding. Whatever becomes
        // of the word, the cursor goes on to the next box.
        if (dic.DicDbEnabled == 1 && dic.DicAutoAdd == 1) {
            ListDic.setVisible(false);
            // A word that cannot be added is only not offered later.
            vb::trySkip([&] {
                maint::AddDicWord(maint::OpenDicDb(), kWordTable, box.text());
            });
        }
        next.setFocus();
    };
}

void TankaFormBase::nameWordList(ui::ImText& box) {
    if (maint::dicState().DicDbEnabled != 1) return;
    const std::string t = text::trimBlanks(box.text());
    if (t.empty()) {
        ListDic.clear();
        ListDic.setVisible(false);
        return;
    }
    // The old words go before the search starts, so a failed or fruitless search leaves none that
    // belong to earlier text.
    ListDic.clear();
    std::vector<std::string> words;
    try {
        words = maint::FindDicWords(maint::OpenDicDb(), kWordTable, t);
    } catch (const vb::PlatformError& e) {
        // The typed text stays: the user loses nothing because the list failed.
        if (!vb::stoppedByUser(e))
            ui::msgBox(shell::ErrorMessage(e), ui::vbOKOnly, std::string("エラー"));
        return;
    }
    if (words.empty()) return;
    // Placed only when it opens, right under the box: a box 90 wide gets a list 160 wide, one of
    // 300 gets 300. Leaving a name box hides the list, so the other box places it anew.
    if (!ListDic.isVisible()) {
        const QRect g = box.geometry();
        ListDic.setGeometry(g.left(), g.bottom() + 1, std::max(g.width(), 160), 120);
        ListDic.setVisible(true);
        ListDic.raise();
    }
    for (const std::string& w : words) ListDic.addItem(w);
}

void TankaFormBase::numberEntered(ui::ImNumber& box, int n) {
    // The budget box has a permission of its own, apart from the two prices. Where it is refused,
    // Enter does nothing, not even move the cursor.
    const bool open = n == 8 ? budgetBoxOpen() : priceBoxesOpen();
    if (!open) return;
    // An empty box leaves the earlier entry in memory. The text is made from the value and not
    // from the display, whose thousands are grouped.
    if (!box.text().empty() && box.value()) remember(vb::NumText(*box.value()));
    // Runs ahead of the focus change, so the form's own step is done before the next box is
    // entered.
    onNumberCommitted(n);
    if (n == 6) imNumber2.setFocus();
    if (n == 7) imNumber3.setFocus();
    if (n == 8) boxAfterBudget()->setFocus();
}

void TankaFormBase::classEntered() {
    const std::string t = imText7.text();
    if (!t.empty()) remember(t);
    const std::array<uint8_t, 3> c = ClassOfBox(t);
    LargeClassNo = c[0];
    MiddleClassNo = c[1];
    SmallClassNo = c[2];
    // A class needs at least its large number; without one there is nothing to look up.
    if (LargeClassNo <= 0) {
        ui::beep();
        return;
    }
    const ClassNames names = LookUpClassNames(LargeClassNo, MiddleClassNo, SmallClassNo);
    LabelBUN1.setCaption(names.label);
    // Middle and small class may be 0, but a number that is given must have a name: 3, 0, 0 passes
    // when large class 3 is known, while 3, 5, 0 also needs middle class 5.
    const bool ok = names.large && (MiddleClassNo == 0 || names.middle) && (SmallClassNo == 0 || names.small);
    ClassRecordNo = ok ? 1 : 0;
    if (!ok) {
        ui::beep();
        return;
    }
    classAccepted();
}

void TankaFormBase::setSheetChoiceQuietly(int index) {
    quietOption_ = true;
    CSOpt1.setListIndex(index);
    // Read back from the box instead of copied from index, so that shownOption_ holds what the box
    // really took.
    shownOption_ = CSOpt1.listIndex();
    quietOption_ = false;
}

void TankaFormBase::optionChanged() {
    if (quietOption_) return;
    const bool plain = CSOpt1.text() == "無";
    showPlainControls(plain);
    // The question is put only for a stored price whose choice differs from the last one settled.
    // While EditCode or EditRecordNo is 0, just the controls are switched.
    if (EditCode != 0 && EditRecordNo != 0 && CSOpt1.listIndex() != shownOption_) {
        // A reference, so Yes changes the held mark in place; this method itself stores nothing.
        // With "+" held, picking 無 asks, and Yes empties the mark, after which picking 有 asks the
        // opposite question.
        std::string& mark = heldSheetMark();
        const bool storedComposed = mark == "+";
        if (plain && storedComposed) {
            if (ui::msgBox("この明細表単価を基本単価にしていいですか？", ui::vbYesNo | ui::vbExclamation,
                           std::string("明細表です。")) == ui::vbYes) {
                mark = "";
            } else {
                // No puts the former choice back. The quiet flag prevents a second question, and
                // showPlainControls undoes the switch made at the top.
                quietOption_ = true;
                CSOpt1.setListIndex(1);
                quietOption_ = false;
                showPlainControls(false);
            }
        } else if (!plain && !storedComposed) {
            const char* title = IsJobPriceForm(which_) ? "明細なしの単価です。" : "明細表なしの単価です。";
            if (ui::msgBox("この単価を明細表にしていいですか？", ui::vbYesNo | ui::vbExclamation, std::string(title)) ==
                ui::vbYes) {
                mark = "+";
            } else {
                quietOption_ = true;
                CSOpt1.setListIndex(0);
                quietOption_ = false;
                showPlainControls(true);
            }
        }
    }
    // After a refusal this is the old index again, so making the same pick once more asks once
    // more.
    shownOption_ = CSOpt1.listIndex();
}

}  // namespace master

#pragma once
// What the basic unit-price form TANKA_MAS and its dialog twin MEITAN share:
// the boxes of one price with their captions, the options 明細 and 小数２桁,
// 単価区分, the class box and its names, the unit and word lists, the memory
// of the last entry of each box (Esc and 直前文字張付), and the mapping of a
// price into the boxes and back (master/tanka_form_data.h). Each window adds
// its own commands and decides where the focus goes and what its code box
// does.
#include <QGridLayout>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "master/price_forms.h"
#include "master/tanka_form_data.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/im_number.h"
#include "platform/ui/im_text.h"
#include "platform/ui/menus.h"
#include "shell/calc_request.h"
#include "store/tanka_record_a.h"

namespace master {

// The search frame 基本単価検索 of the price forms: its captions and hint,
// laid out as the hint, one row of `row` (the search box and its buttons in
// the form's order) and the remembered words; hidden until 文字 opens it.
struct SearchFrameParts {
    ui::Frame& frame;
    ui::Label& hint;
    ui::ImText& box;
    ui::CheckBox &prices, &sheets;
    ui::CommandButton &search, &cancel;
    ui::ListBox& words;
};
void LayOutSearchFrame(const SearchFrameParts& parts, std::initializer_list<QWidget*> row);

// The search frame's keys and buttons as the sheet windows and the job price
// dialog share them: Esc in the box brings back `last()` (the words of the
// last search), Enter and 検索 run `start`, 中止 hides the frame, Esc that
// brings back nothing does what 中止 does, and a remembered word clicked
// goes into the box.
void WireSearchFrame(ui::Frame& frame, ui::ImText& box, ui::CommandButton& search, ui::CommandButton& cancel,
                     ui::ListBox& words, std::function<std::string()> last, std::function<void()> start);

// What a productivity calculation's OK hands to a price form: the made
// price's code, names and unit, its three prices and the calculation it was
// made by, which the form's 登録 stores with the price.
struct CalculatedPrice {
    int32_t code = 0;
    std::string name, spec, unit;
    double price = 0, secondary = 0, budget = 0;
    PriceCalculation calculation;
};

class TankaFormBase : public ui::Form {
public:
    TankaFormBase(const std::string& name, PriceForm which);

    // The boxes of a price.
    ui::ImText imText1, imText5, imText8, imText2, imText3, imText4, imText7, imMEMO;
    ui::ImNumber imNumber1, imNumber2, imNumber3;
    ui::CheckBox Check1, Check2, CheckKz, CSCHK1, CSCHK2;
    ui::ComboBox CSOpt1;  // 明細: "無" (0), "有" (1)
    ui::Frame Frame1;     // 単価区分
    std::array<ui::OptionButton*, 7> Option1{};
    ui::Label LabelBUN1, Label9;
    std::array<ui::Label*, 10> Label1{};  // captions ｺｰﾄﾞ1 … メモ
    ui::CommandButton ENTER, ComPUT, ComCANCEL, ComCUT, ComMEI, TANKACAL, ComBUN;
    ui::ListBox List1, ListDic;
    ui::MenuBar menuBar;

    // Edit state.
    int32_t EditCode = 0;
    int32_t EditRecordNo = 0;
    int16_t IsNewPrice = 0;
    int16_t FocusedBoxNo = 0;  // field number of the input box with the focus, 0 none
    int32_t LargeClassNo = 0, MiddleClassNo = 0, SmallClassNo = 0;
    int32_t ClassRecordNo = 0;
    // The last entry committed with Enter, by field number.
    std::vector<std::string> LastEntry;

    // The price last shown (its stored fields), kept by the form as a value.
    const store::TankaRecordA& shownPrice() const { return shown_; }

    // The boxes as 登録 reads them.
    TankaFormEntry entry() const;

    // The price as its basic sheet window stored it when the sheet closed.
    void showReturnedSheet(const store::TankaRecordA& price);

    // A calculation's OK: the made price into the code, name, unit and price
    // boxes (the budget box only where budgetFromCalculation() allows), the
    // calculation kept for 登録, and the form shown. Nothing is stored here.
    virtual void takeCalculatedPrice(const CalculatedPrice& made);
    // The calculation 登録 will store with the price (nothing: the stored one stays).
    const std::optional<PriceCalculation>& heldCalculation() const { return calculation_; }

protected:
    // A price box as 登録 and the district copies read it: empty, or 0 when
    // the figure it shows under its pattern is 0 (a price below the pattern's
    // last decimal is stored as none), else its value.
    static std::optional<double> boxValue(const ui::ImNumber& box);
    // ShowTankaFormA: the price into the boxes for district `district`.
    void showPrice(const store::TankaRecordA& price, int district);
    // ClearTankaForm (keepOptions: MEITAN keeps ﾒﾓ印字, 明細 and 単価区分).
    void clearForm(bool keepOptions);
    // At load: ﾒﾓ印字, 小数２桁 and 管材費 unticked and no 単価区分 chosen, as
    // at the first opening (nothing of a price shown at an earlier opening).
    void resetChoices();
    // ShowClassNames from LargeClassNo, MiddleClassNo, SmallClassNo.
    void showClassNames();
    // The 明細 choice set by the form itself: no question is asked.
    void setSheetChoiceQuietly(int index);
    // 明細 switched: the controls of a plain or a composed price.
    virtual void showPlainControls(bool plain);
    // A new price: plain, with the focus on the box of the chosen code kind.
    void startNewPrice();
    void setTwoDecimals(bool on);
    // The unit list from tani.MAS.
    void fillUnitList();
    // 登録's duplicate checks of code 2 and code 3.
    bool codesUnique();
    // A code typed over a stored basic price's own (ChangeTankaCodeA):
    // EditCode and the code box take the outcome; true when the price may be
    // stored under EditCode.
    bool changeStoredCode();
    // The window is laid out in this grid: the derived forms add to it.
    QGridLayout* fields() const { return fields_; }
    QWidget* buttonRow() const { return buttons_; }

    // Field numbers of the boxes (CurrentFieldNo and LastEntry slots).
    int fieldNo(const QWidget* box) const;
    QWidget* boxOfField(int n) const;
    // Enter and Esc of a box: the memory slot of the current field.
    void remember(const std::string& text);
    std::string remembered() const;
    // 直前文字張付: the remembered entry of the current field into its box.
    void pasteLastEntry();

    // The window's own rules.
    virtual bool editing() const { return true; }
    // Whether the memo box acts on Enter and Esc.
    virtual bool memoKeysActive() const { return true; }
    virtual void enterClicked() = 0;
    virtual void highlight(QWidget* box, bool on);
    virtual void classAccepted() = 0;  // the focus after a valid class
    virtual void onNumberCommitted(int n) {}
    // The box Enter leads to from the unit box of a composed price and from
    // the budget box (the class box; the job price dialog has none).
    virtual QWidget* boxAfterBudget() { return &imText7; }
    // SheetMark of the price the form holds, which the 明細 switch changes
    // after its question.
    virtual std::string& heldSheetMark() { return shown_.MeisaiMark; }
    // The focus for a plain or composed stored price.
    void focusAfterLoad(bool composed);
    // 単価計算: the calculation menu opened for `resultTo` (the form itself)
    // on the price's stored calculation as a rerun brings it back (a new
    // price on none, conditions 0..15 unanswered), making the price of
    // EditCode. `job` reads the price from the job's prices, else from the
    // basic master.
    void startCalculation(bool job, shell::CalcTaker resultTo);
    // The refusal of 単価計算 for a composed price (its price comes from its
    // sheet): true when refused.
    bool refuseComposedCalculation();

    // Whether a calculation's OK writes the budget box.
    virtual bool budgetFromCalculation() const { return true; }

    // Whether a price box is open for typing.
    bool priceBoxesOpen() const { return CSOpt1.listIndex() != 1; }
    bool budgetBoxOpen() const { return CSOpt1.listIndex() != 1 || CSCHK2.value() == 1; }

    PriceForm which_;
    store::TankaRecordA shown_;
    // The calculation a calculation's OK put into the boxes; forgotten when
    // another price is loaded, shown or the boxes are cleared.
    std::optional<PriceCalculation> calculation_;

private:
    void wireBoxes();
    void wireNameBox(ui::ImText& box, ui::ImText& next);
    void classEntered();
    void numberEntered(ui::ImNumber& box, int n);
    void nameWordList(ui::ImText& box);
    void optionChanged();

    QGridLayout* fields_ = nullptr;
    QWidget* buttons_ = nullptr;
    int shownOption_ = -1;
    bool quietOption_ = false;
};

}  // namespace master

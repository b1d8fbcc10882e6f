#pragma once
// The calculation form every group's window is built on: a strip grid with
// the unit price being made (code, name and specification, unit, price), one
// condition line per condition of the item (title, answer box, text of the
// chosen option), the option list of the focused condition, the unit box
// with its list, the grid of the resource rows, OK and the menus. A group's
// form derives from it and fills the hooks where its group differs; the
// rest is the common behaviour, the same in every group:
//
// - A form opens on the calculation its request carries (the item, the
//   stored answers, the figures and the code of the price being made;
//   shell/calc_request.h) and, when it closes, hands its item, answers and
//   figures back to the menu, which opens the same item on them again.
// - A form opens invalid: the load sets CalcInvalid and clears the rows,
//   the price and the texts an earlier opening left.
// - A reopened stored calculation shows its answers: after the group's
//   presets each stored code is written into its box, condition by
//   condition, as if typed (a code its box cannot hold leaves it empty).
// - A change of a condition that ends without recomputing leaves the
//   calculation invalid; only a computation makes it valid.
// - A resource row with a line but no unit price keeps it invalid.
// - A computation that ends without a price empties the price cell and the
//   result line, so nothing from an earlier computation stays in sight.
// - OK hands the result to the window the opener's request names (handed on
//   by the menu, shell/calc_request.h); a form is opened for a request and
//   only so.
// - A box that refuses what was typed says which numbers or values it
//   takes; Esc closes the form as 閉じる does.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/box_range.h"
#include "calc/compute.h"
#include "calc/forms/calc_grids.h"
#include "calc/store_result.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/im_number.h"
#include "platform/ui/im_text.h"
#include "platform/ui/menus.h"
#include "shell/calc_request.h"

namespace ui {
class EntryChain;
}

namespace calc {

class CalcForm : public ui::Form, public shell::CalcRequestTaker {
    // The client area under the menu bar, which the controls stand on
    // (constructed before them).
    QWidget body_;

public:
    explicit CalcForm(const char* formName);
    ~CalcForm() override;

    // ss[0] the made unit price (one row), ss[1] the resource rows.
    std::array<ui::Grid, 2> ss;
    ui::Label Label3, Label4, OptTitle;
    ui::CommandButton Command1;
    ui::ImText imTANI;
    ui::ListBox List1;
    ui::MenuBar menuBar;
    ui::MenuItem &cancel, &PARAM, &KIKAIM, &HELP;

    // The condition lines of the loaded item, 0..its last condition, and the
    // option list (made anew at every load).
    ui::Label& Label1(int i);
    ui::ImNumber& imNumber1(int i);
    ui::Label& Label2(int i);
    ui::ListBox& CSOpt1();
    int conditionLines() const { return static_cast<int>(lines_.size()); }

    // The form's own state.
    // 1 while the form's own code writes condition boxes that must not run
    // the change of a condition (presets, values written back).
    int16_t CalcCondLock = 0;
    int16_t CalcCondRefused = 0;
    int16_t CalcInvalid = 1;
    int16_t CalcFocusCond = 0;
    int16_t CalcRowCount = 1;
    int32_t CalcMachineLine = 0;
    int32_t CalcWorkerLine = 0;
    double CalcSumTanka = 0;
    std::string CalcItemName, CalcItemSpec;
    // The resource rows priced by the last computation, row 1 first.
    const std::vector<PricedRow>& pricedRows() const { return rows_; }
    // The form's own calculation: the item it opened on, the answers of its
    // last computation and the result, rows and unit price made of them. OK
    // stores this, whatever another window computes meanwhile.
    const Calculation& calculation() const { return calc_; }

    // The value of a condition box as the rules read it (0 when empty).
    double boxValue(int i) const;
    // Sets a box as a user entry would (its change runs).
    void setBox(int i, const std::string& text);
    // The texts of the boxes 0..the last condition as shown.
    std::vector<std::string> boxTexts() const;
    // Shows or hides condition line i (the lines exist from load to unload).
    void showLine(int i, bool visible);
    // Whether condition line i is shown (not hidden by the item's rules).
    bool lineShown(int i) const;
    // The units the price total of the open item is for (default: 100; 0
    // counts as 1).
    virtual int16_t roundUnit() const { return 100; }
    // The values number box `cond` takes: what the box holds (its largest
    // value, its decimals and what its code holds) within the range the
    // group's rules take given the other boxes (rulesRange). Enter on a value
    // outside it is refused, and the message states this range.
    ValueRange rangeTaken(int cond) const;
    // Whether Enter takes `value` in number box `cond`: a value within
    // rangeTaken, or 0, the box unanswered, where the box takes 0 (whatever
    // the rules' lower bound: an unanswered box is no value of theirs).
    bool takesNumber(int cond, double value) const;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int16_t& cancel, int mode) override;
    void Form_Resize() override;

    // ---- the group's hooks -----------------------------------------------------
    // Resource rows of the item (the rows of ss[1]).
    virtual int16_t rowCountOf(int16_t item) const { return 1; }
    // Whether Enter in a box takes only option numbers of the list (else
    // any value above 0 moves on).
    virtual bool checksOptionNumbers(int16_t item) const { return true; }
    // Whether Enter in box `cond` holding `value` moves on (default: by
    // checksOptionNumbers, an option number of the list or any value above 0).
    // A number box asks it only of a value it takes (takesNumber).
    virtual bool entryMovesOn(int cond, double value) const;
    // The group's presets after the condition lines are built.
    virtual void presets() {}
    // The option count of condition `cond` in the form's item (n >= 0
    // options 0..n; n < 0 numeric).
    int16_t optionCount(int cond) const;
    // The options of condition `cond` (default: all of them).
    virtual std::vector<std::string> optionsOf(int cond) const;
    // The group's body of a condition change, after the consistency check:
    // composes CalcItemName and CalcItemSpec, shows or hides lines, chooses
    // the rows. False ends the change without recomputing (the calculation
    // is then invalid).
    virtual bool conditionChanged(int index) { return boxValue(index) != 0; }
    // Whether the group refuses the combination of answers the change of box
    // `index` made: the form says so naming the box (「この条件は適用しません」),
    // clears it and the calculation is invalid.
    virtual bool refuses(int index) { return false; }
    // Says that the rules of a change of box `index` failed on its answer
    // (「不正な数値が入りました。」 naming the box).
    void sayBadNumber(int index);
    // A number off box `cond`'s step (boxSetupOf) refused: the box emptied
    // and without the text beside it, and the step's message said. True
    // when it was refused.
    bool refusedOffStep(int cond, double value);
    // Prices the resource rows from the engine's result (default: row 1 by
    // CalcMachineLine with the coefficient quantity) and gives the unit
    // price; rows without a line are left out.
    virtual double priceRows(std::vector<PricedRow>& rows);
    // The code a condition takes instead of its box's while the boxes are
    // read (nothing: the box's).
    virtual std::optional<int16_t> codeOverride(int cond) { return std::nullopt; }
    // The line written into Label3 after a computation.
    virtual std::string resultText() const { return {}; }
    // The whole line written into Label3 (default: resultText() and the
    // engine's result).
    virtual std::string resultLine() const;
    // The line Label3 shows after a computation that ends without a price
    // (default: none), so that no earlier result stays in sight.
    virtual std::string refusedLine() const { return {}; }
    // Whether a result of 0 leaves the calculation invalid (an item whose
    // engine gives no result of its own says no).
    virtual bool needsResult() const { return true; }
    // How condition box `cond` is set up: an option number up to `max`, or a
    // number up to `max` entered and shown by the formats (whose decimals
    // are the box's). Default: n >= 0 options 0..n; n < 0 a number below
    // 10^|n| with one decimal. A number box never holds more than its code
    // does (applyBoxSetup). A number box with a step takes only the values
    // on it: a value off it is refused at Enter and when the box is left
    // (the box emptied, the step's message said, the focus back in it).
    // A number box takes 0, the box unanswered, at Enter without a word
    // only where `takesZero` says so, and its range then starts at 0
    // (whether Enter moves on from 0 is entryMovesOn's); elsewhere Enter on
    // 0 says the range the box takes, from its first step above 0 (a
    // stepped box: from its first step).
    struct BoxSetup {
        bool option = true;
        double max = 0;
        std::string editFormat, displayFormat;
        std::optional<BoxStep> step = std::nullopt;
        bool takesZero = false;
    };
    virtual BoxSetup boxSetupOf(int cond) const;
    // Sets box `cond` up as boxSetupOf says: its bounds (a number box's
    // largest value lowered to what its code holds) and formats. Called for
    // every box at load, and again by a group whose boxes change their
    // decimals with an answer.
    void applyBoxSetup(int cond);
    // The scale of the code box `cond`'s value is stored as (default: the
    // group's numeric scale for n < 0, else 1).
    virtual int codeScaleOf(int cond) const;
    // What number box `cond` holds: its largest value, its decimals and its
    // code's scale.
    BoxHold boxHoldOf(int cond) const;
    // Whether the resource rows show each row's quantity in column 5 (headed
    // 数量) instead of its unit price.
    virtual bool rowsShowQuantity() const { return false; }
    // The resource rows OK stores (default: row 1, and the rows after it
    // only when a worker row is priced).
    virtual int storedRows() const;
    // The unit, secondary-product and budget prices a group's own pricing
    // summed over its rows, which OK hands to a price form; nothing where the
    // group takes the framework's rule (the prices of the row priced last).
    virtual std::optional<MadePrices> ownPrices() const { return std::nullopt; }
    // The made sheet OK writes (default: by the group's store rules, one
    // line per code).
    virtual std::optional<MadeSheet> madeSheet(const std::string& unit, const std::vector<int32_t>& codes) const;
    // Whether the request asks for a sheet of the job's prices (else a basic
    // sheet or a price).
    bool forJobSheet() const;

    // Shows the priced rows in ss[1] (default: code, name, unit and unit
    // price of each priced row).
    virtual void showRows();
    // The component code of every row OK stores, row 1 first, 0 for a row
    // not stored; a negative code is a rate line (default: the codes shown
    // in the rows, cut to storedRows()).
    virtual std::vector<int32_t> rowCodesToStore(std::vector<int32_t> shown) const;
    // Whether OK refuses a calculation whose first resource row shows no code
    // (default: yes; a group whose first row may stay empty says no).
    virtual bool needsFirstRowCode() const { return true; }
    // The values the group's rules take in number box `cond`, given the
    // other boxes, where they take less than the box holds: the item's
    // tables hold only some values (default: nothing, the rules take all).
    // rangeTaken keeps the box within it.
    virtual std::optional<ValueRange> rulesRange(int cond) const { return std::nullopt; }
    // What number box `cond` takes, as the reason that follows its caption
    // ("は 2.00～327.67 の範囲で入力してください").
    std::string rangeReason(int cond) const;
    // Why OK refuses a valid calculation all the same, naming the condition
    // or row at fault (default: nothing, it does not).
    virtual std::optional<Refusal> refusesStore() const { return std::nullopt; }
    // The refusal of row `row` when the answers chose no resource line for it,
    // naming the conditions that choose it (UnchosenRowRefusal); nothing where
    // the row has a line (default: nothing known).
    virtual std::optional<Refusal> unchosenRowRefusal(int row) const { return std::nullopt; }
    // OK's refusal: the calculation is refused for `why` (or for what it
    // already carries) and the message names the condition or row at fault:
    // 「無効な条件があります」, then the condition's caption and the reason.
    void refuseStore(std::optional<Refusal> why);
    // Why OK refuses a valid calculation as the form shows it, before
    // anything is stored: the item can never be stored, the group's own rule
    // (refusesStore), or the first resource row shows no code. A computation
    // that OK would refuse shows no price.
    std::optional<Refusal> refusalAtOk() const;
    // OK's message: 「無効な条件があります」 and the refusal, named.
    std::string refusalMessage() const;
    // The calculation's refusal as OK says it: one that names no answer while
    // a condition shown is left unanswered names that condition.
    Refusal namedRefusal() const;
    // The refusal of a result of 0 where the item needs one: the first
    // condition shown and unanswered, else the first answer that, changed
    // alone, gives the engine a result (AnswerToChange), else the result.
    Refusal zeroResultRefusal() const;
    // Why the group's pricing left the calculation invalid, naming the row or
    // the conditions at fault (default: nothing, the form's general reason).
    virtual std::optional<Refusal> pricingRefusal() const { return std::nullopt; }
    // Called after the rows are shown, for what a group shows beside them.
    virtual void rowsShown() {}
    // The step from one condition line to the next, in line heights.
    virtual double lineSpacing() const { return 1.2; }
    // OK's own check of the group before anything is stored; false refuses
    // (the group has shown its message).
    virtual bool okAllows() { return true; }
    // Height of the resource rows' grid in twips: every row of the item
    // shows under the heading, without a scroll bar of its own.
    virtual double rowsGridHeight() const;
    // Puts the rows grid's top at `top` pixels: as tall as rowsGridHeight,
    // but never past the screen's bottom, where it scrolls its rows; the
    // window's client area holds it.
    void placeRowsAt(int top);
    // Where the window opens, and the heads, widths and placing of the
    // form's two grids.
    virtual const CalcGridLayout& gridLayout() const { return grids::kTemplate; }

    // The form's own calculation, for the group's rules that settle a figure
    // or an answer of it after the engine ran (a density typed in place of
    // the table's, a code a rule empties, a slot noted for the engine) or
    // change its condition texts while the form is open (an option count
    // that follows another answer). The next computation starts from the
    // answers and slots of its result.
    Calculation& ownCalculation() { return calc_; }
    // The answer of condition `cond` as the rules see it: the answers of the
    // last computation (or the stored ones before the first) with what the
    // rules settled since; 0 when there is none.
    int16_t answerOf(int cond) const;
    // The item the request opens the form on (0: none), for a group that
    // sizes its own tables before the load.
    int16_t requestedItem() const;
    // The stored answers a reopened calculation hands the form, before its
    // boxes show them: a group may note some or leave one unshown.
    virtual void takeStoredAnswers(std::vector<int16_t>& codes) {}

    // Reads the form's item's tables by its layout into its input: when the
    // form loads (before the presets and the boxes, so a reopened
    // calculation computes its stored answers on them) and again at each
    // activation (the files may have changed meanwhile). False when the file
    // cannot be read whole: the calculation is refused (said so, naming the
    // file) and the input keeps the tables it held.
    bool loadTables();
    // The compute step: boxes into codes, the engine, the rows priced.
    void computeItem();

private:
    struct Line;
    // Whether the group types whole numbers into its count-0 conditions.
    bool wholeNumberAtCountZero() const;
    void buildLines();
    void clearResults();
    // A computation that ends without a price: invalid for the reason
    // given, the price cell emptied and the result line without a figure.
    void showRefused(Refusal why);

    void showStoredAnswers(const std::vector<int16_t>& codes);
    // The message of a box that refused what was typed: the condition and
    // the option numbers or the range of values it takes (rangeTaken).
    void sayWhatTheBoxTakes(int cond);
    // What box `cond` takes, as the reason that follows its caption.
    std::string whatTheBoxTakes(int cond) const;
    // The option numbers box `cond` offers: those whose entries its list
    // shows (every number of the box while it shows no list).
    std::vector<int> offeredOptions(int cond) const;
    bool offersOption(int cond, double value) const;
    // Shows the made price's name and specification as its record will keep
    // them (StoredNamesOf).
    void showMadeName();
    void onConditionChange(int index);
    void ok();
    // Where OK hands the result: the request's taker.
    shell::CalcTaker resultTo() const;
    // What the form hands back to the menu when it closes: its item, the
    // answers and the figures it left.
    Calculation handedBack() const;
    void storeIntoSheet(const std::vector<int32_t>& codes);
    void storeIntoPriceForm();
    // Unloads the menu and this form.
    void closeCalculation();
    void placeWindow();
    void placeControls();
    // The height in twips left from `top` of the window's client area down
    // to the screen's bottom, under the window's frame and menu bar.
    double roomBelow(double top) const;
    // Narrows the name column of the resource rows so that every column
    // shows within the grid's width.
    void fitRowColumns();

    std::vector<std::unique_ptr<Line>> lines_;
    std::unique_ptr<ui::ListBox> list_;
    std::unique_ptr<ui::EntryChain> chain_;
    int16_t focusedBox_ = 0;  // the entry chain's number: condition + 1
    std::vector<PricedRow> rows_;
    // The made price as the price cell shows it, in whole yen (nothing while
    // the cell is empty): what OK hands the price form.
    std::optional<double> shownPrice_;
    Calculation calc_;
    // The code of the price being made, as the opener handed it.
    int32_t tankaCode_ = 0;
    // The condition whose change runs the computation (none outside one).
    int changing_ = Refusal::kNone;
};

}  // namespace calc

#pragma once
// Group 7's condition rules (market unit prices) on a change of a condition
// box, as plain code over a model of the form's boxes: the name and
// specification of the made price, the unit, and which boxes the answers
// hide, show, empty, preset or force. The form mirrors the model into its
// controls; the tests drive the model directly.
//
// The codes the computation and the stored record read come from the boxes
// through ComputedCodes: a withdrawn (hidden and dropped) box counts 0 until
// a later write or show gives it back, while a box the rules wrote a number
// into counts that number even when hidden. So what is priced is what the
// rules left, never a code from an earlier computation.
#include <cstdint>
#include <string>
#include <vector>

namespace calc::group7 {

struct CondBox {
    std::string text;   // the number box's text
    bool visible = true;
    std::string label;  // the caption beside the box (the picked option's text)
    bool dropped = false;  // withdrawn: counts 0 until written or shown again
};

struct CondPanel {
    int item = 0;
    std::vector<CondBox> boxes;              // box k = condition k
    std::vector<int16_t> codes;              // the conditions' codes (the answers)
    std::vector<std::vector<std::string>> options;  // option texts of each condition
    std::vector<int> decimals;  // decimals of each numeric condition (0 where none)
    std::string name;
    std::string spec;
    std::string unit;
    int rowPicks = 0;  // how often the rows were chosen again
    int focus = -1;    // the box that has the focus (item 20 reads it)
};

enum class ChangeEnd {
    Stopped,   // the changed box reads 0: the bare fixed name is shown, nothing computed
    Compute,   // the rules ran: show the result and compute
    Failed,    // a step failed: "不正な数値が入りました。", invalid, nothing computed
};

// The number box k holds (its text's leading number; 0 for an empty box or a
// box the panel does not have).
double BoxValue(const CondPanel& p, int k);

// Runs the item's rules for a change of box `index`. A box the rules force
// to a number is handled in full (nested) before the next step.
ChangeEnd ConditionChanged(CondPanel& p, int index);

// The codes the computation and the record read: every box's number as a
// whole number (a numeric condition's times 10 to its decimals), 0 for a
// withdrawn box.
std::vector<int16_t> ComputedCodes(const CondPanel& p);

// "Name" CR "Spec", each trimmed of trailing half-width blanks: the text of
// the made-price cell.
std::string ResultText(const CondPanel& p);

}  // namespace calc::group7

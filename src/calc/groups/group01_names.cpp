/*
 * Works out what a change of one condition box means for a group 1 item and hands it back as a
 * ChangeOutcome, leaving the form itself untouched. ConditionChanged reads the boxes through
 * Boxes, which turns a box's text into a number and that number into an option text. Its exits
 * come in a fixed order: the refusal, items without a composed name, a cleared box, then the
 * item's own rule. An early exit therefore returns an outcome that is only partly filled.
 */
#include "calc/groups/group01_names.h"

#include "platform/vb/math.h"

namespace calc::group1 {

namespace {

// Reads are checked against the range: a missing box gives an empty text, and an option that does
// not exist gives no value. The option lists are held by reference, so a Boxes must not outlive
// them.
struct Boxes {
    std::span<const std::string> texts;
    const std::vector<std::vector<std::string>>& options;

    std::string text(int i) const {
        return i >= 0 && static_cast<std::size_t>(i) < texts.size() ? texts[static_cast<std::size_t>(i)] : std::string{};
    }
    double v(int i) const { return vb::Val(text(i)); }
    bool answered(int i) const { return v(i) > 0; }
    // The chosen option's text; nothing when the box holds no option.
    std::optional<std::string> opt(int i) const { return optionAt(i, static_cast<int>(v(i)) - 1); }
    // Here k counts from 0 while a box's answer counts from 1. opt passes the answer less 1, so
    // answer 3 reads list[2], and an empty box gives k = -1 and no value.
    std::optional<std::string> optionAt(int i, int k) const {
        if (i < 0 || static_cast<std::size_t>(i) >= options.size() || k < 0) return std::nullopt;
        const auto& list = options[static_cast<std::size_t>(i)];
        if (static_cast<std::size_t>(k) >= list.size()) return std::nullopt;
        return list[static_cast<std::size_t>(k)];
    }
    std::string optOr(int i) const { return opt(i).value_or(std::string{}); }
};

// Characters `from` (1-based) .. from + count - 1 of a UTF-8 text.
std::string chars(const std::string& s, std::size_t from, std::size_t count) {
    std::string out;
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte tells the character's length. Counting characters instead of bytes keeps a
        // Japanese text from being cut inside a character.
        const std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        ++n;
        // With from = 5 and count = 13 this keeps characters 5 to 17; a shorter text gives what it
        // has.
        if (n >= from && n < from + count) out.append(s, i, len);
        i += len;
    }
    return out;
}

std::string ltrim(const std::string& s) {
    const std::size_t i = s.find_first_not_of(' ');
    return i == std::string::npos ? std::string{} : s.substr(i);
}

const char* baseName(int item) {
    switch (item) {
        case 3: return "ドラグライン";
        case 5: case 6: case 7: return "ﾀﾞﾝﾌﾟﾄﾗｯｸ運搬費";
        case 11: return "ﾊﾞｯｸﾎｳ";
        case 15: return "バックホウ";
        // Item 12 ends here too: its name has no fixed start and is taken from an option text in
        // ConditionChanged.
        default: return "";
    }
}

}  // namespace

bool ComposesName(int item) {
    return item == 3 || item == 5 || item == 6 || item == 7 || item == 11 || item == 12 || item == 15;
}

ChangeOutcome ConditionChanged(int item, int changed, std::span<const std::string> texts,
                               const std::vector<std::vector<std::string>>& options) {
    const Boxes b{texts, options};
    ChangeOutcome out;
    // Stands before the ComposesName test because item 1 composes no name and would leave there
    // with recompute still true.
    if (item == 1 && (b.v(0) == 5 || b.v(0) == 9) && b.v(2) == 4) {
        out.refused = true;
        out.recompute = false;
        return out;
    }
    if (!ComposesName(item)) return out;
    switch (item) {
        case 3: out.pickRows = (changed == 0 || changed == 2) && b.answered(changed); break;
        case 5: case 6: case 7: out.pickRows = b.answered(changed); break;
        // Set before the cleared-box exit below, so items 11 and 12 ask for the row choice even
        // when the changed box was just emptied.
        case 11: case 12: out.pickRows = true; break;
        case 15: out.pickRows = (changed == 0 || changed == 1) && b.answered(changed); break;
        default: break;
    }
    out.name = baseName(item);
    // A cleared box leaves the base name and an empty specification, with no lines or codes
    // reported.
    if (b.v(changed) == 0) {
        out.recompute = false;
        return out;
    }
    std::string& name = out.name;
    std::string& spec = out.spec;
    switch (item) {
        case 3:
            if (b.answered(3)) name += " " + b.optOr(3);
            if (b.answered(0)) spec = b.optOr(0);
            if (b.answered(2)) spec += " " + b.optOr(2);
            if (b.answered(1)) spec += " " + b.optOr(1);
            if (b.answered(4)) spec += " " + b.optOr(4);
            // Condition 5 goes with answer 3 of condition 3. Hiding its line also sets its code to
            // 0, so an earlier answer does not go on counting.
            if (b.v(3) == 3) {
                out.lines.push_back({5, true});
            } else {
                out.lines.push_back({5, false});
                out.codes.push_back({5, 0});
            }
            break;
        case 5: case 6: case 7: {
            // A distance of exactly 60 still passes. Beyond it the outcome keeps the base name and
            // the row choice already set.
            if (b.v(1) > kMaxHaulDistance) {
                out.recompute = false;
                return out;
            }
            const std::optional<std::string> first = b.opt(0);
            if (!first) {
                out.badNumber = true;
                out.recompute = false;
                return out;
            }
            // The text of condition 0 is split in two: characters 1 to 4 go to the name, 5 to 17
            // to the specification.
            name += chars(*first, 1, 4) + " ";
            if (b.answered(3)) name += "DID" + b.optOr(3);
            if (b.answered(4)) name += " " + b.optOr(4);
            if (b.answered(0)) spec = chars(*first, 5, 13) + " ";
            out.distanceLabel = "L=" + ltrim(b.text(1)) + "km ";
            spec += *out.distanceLabel + " ";
            if (b.answered(2)) spec += b.optOr(2);
            break;
        }
        case 11:
            if (b.answered(0)) name += b.optOr(0);
            if (b.answered(1)) name += " " + b.optOr(1);
            if (b.answered(2)) spec = b.optOr(2);
            if (b.answered(3)) spec += " " + b.optOr(3);
            // Answer 2 fixes condition 3 at code 1. CodeOverride gives the same code while the
            // boxes are read, so the two must change together.
            if (b.v(0) == 2) {
                out.lines.push_back({3, false});
                out.codes.push_back({3, 1});
            } else {
                out.lines.push_back({3, true});
            }
            // Answer 4 is also the case in which PickRowParts gives item 11 a worker line.
            if (b.v(0) == 4) {
                out.lines.push_back({4, true});
            } else {
                out.lines.push_back({4, false});
                out.codes.push_back({4, 0});
            }
            break;
        case 12:
            // One row for answer 2 agrees with PickRowParts, which sets no worker line there.
            out.rowCount = b.v(0) == 2 ? 1 : 2;
            if ((b.v(0) == 1 || b.v(0) == 3) && b.answered(2)) name = chars(b.optOr(2), 1, 13);
            // With answer 2 in box 0 the name comes from the fourth option of condition 2,
            // whichever option is chosen there.
            if (b.v(0) == 2 && b.answered(2)) name = chars(b.optionAt(2, 3).value_or(std::string{}), 1, 13);
            if (b.answered(0)) name += " " + b.optOr(0);
            if (b.answered(1)) spec = b.optOr(1);
            if (b.answered(3)) spec += " " + b.optOr(3);
            break;
        case 15:
            if (b.answered(2)) name += " " + b.optOr(2);
            if (b.answered(3)) name += " " + b.optOr(3);
            if (b.answered(0)) spec = b.optOr(0);
            if (b.answered(1)) spec += b.optOr(1);
            if (b.answered(4)) spec += " " + b.optOr(4);
            break;
        default: break;
    }
    return out;
}

}  // namespace calc::group1

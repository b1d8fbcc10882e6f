/*
 * Feeds the list of job prices: it collects the used records in code order, turns a record into
 * row texts, and writes single edits back. An edit names a record number, not a row position, and
 * starts from a fresh read of that record. SaveTankaListCell changes one field, stamps the month
 * and returns the text the cell should show, while the sheet-print commands touch only the NoPrint
 * mark. All writes go through StoreJobPriceRecord.
 */
#include "master/tanka_list.h"

#include <algorithm>
#include <cmath>

#include "master/job_price_store.h"
#include "master/tanka_form_data.h"
#include "platform/text/fixed_field.h"
#include "platform/vb/dates.h"
#include "platform/vb/interaction.h"
#include "platform/vb/math.h"
#include "shell/format.h"
#include "store/record_io.h"
#include "store/state.h"
#include "store/tanka_store_b.h"

namespace master {

namespace {

bool composed(const store::TankaRecordB& p) { return p.MeisaiMark == "+"; }

// The number a cell's text begins with (thousands separators dropped).
double cellNumber(const std::string& typed) {
    std::string t;
    // Val would stop at a comma, so "1,500" would read as 1 if the separators stayed in.
    for (char c : typed)
        if (c != ',') t += c;
    return vb::Val(t);
}

// A Single (the sheet quantity) from its own digits, a Double from its 15.
std::string numberCell(double v) { return vb::NumText(v); }
// The separate Single overload matters: widened to Double, a quantity of 0.1 would carry the
// digits of 0.100000001490116.
std::string numberCell(float v) { return vb::NumText(v); }

}  // namespace

std::vector<TankaListEntry> LoadTankaList(const store::JobFiles& files) {
    std::vector<TankaListEntry> out;
    const int32_t n = store::TankaRecordCountB(files);
    for (int32_t r = 1; r <= n; ++r) {
        const int32_t code = store::GetTankaB(files, r).Code;
        // Records with code 0 are free places and are left out. The record number is kept beside
        // the code because sorting separates the row order from the file order.
        if (code > 0) out.push_back({r, code});
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const TankaListEntry& a, const TankaListEntry& b) { return a.code < b.code; });
    return out;
}

// Floor rounds downward, which also works for negative figures: -1.5 becomes -2 and differs, -2
// stays equal.
bool HasFraction(double v) { return v != std::floor(v); }  // cut: whether a figure is whole: nothing is cut

std::string ListMonthText(float changeMonth) { return StampText(changeMonth); }

std::array<std::string, kListCols + 1> TankaListRowTexts(const store::TankaRecordB& p) {
    std::array<std::string, kListCols + 1> t;
    t[0] = shell::FormatAligned(p.Code, "#####", 0);
    t[kListSheet] = composed(p) ? "*" : "";
    t[kListName1] = text::rtrimBlanks(p.Name);
    t[kListName2] = text::rtrimBlanks(p.Spec);
    t[kListUnit] = text::rtrimBlanks(p.Unit);
    // The list shows and edits entry 1 of the price arrays; SaveTankaListCell writes to the same
    // entry.
    t[kListPrice] = numberCell(p.Price[1]);
    t[kListNiji] = numberCell(p.NijiPrice[1]);
    t[kListBudget] = numberCell(p.BudgetPrice[1]);
    t[kListCode2] = text::rtrimBlanks(p.Code2);
    t[kListCode3] = text::rtrimBlanks(p.Code3);
    t[kListMemo] = text::rtrimBlanks(p.Memo);
    t[kListSekouQty] = numberCell(p.SekouQty);
    t[kListKind] = text::trimBlanks(p.PriceKind);
    t[kListMonth] = ListMonthText(p.RegYearMonth);
    t[kListSheetPrint] = composed(p) && text::trimBlanks(p.NoPrint) != "1" ? "*" : "";
    return t;
}

ListCellResult SaveTankaListCell(const store::JobFiles& files, int32_t record, int col, const std::string& typed) {
    ListCellResult res;
    if (col < kListName1 || col > kListKind) return res;
    store::TankaRecordB p = store::GetTankaB(files, record);
    // Refusing returns before the stamp and the store below, so the record stays untouched and the
    // cell gets its stored figure back.
    auto refuse = [&](double stored) {
        vb::Beep();
        res.refused = true;
        res.cellText = numberCell(stored);
        return res;
    };
    bool indexes = false;
    switch (col) {
    case kListName1:
    case kListName2:
    case kListMemo: {
        std::string& field = col == kListName1 ? p.Name : col == kListName2 ? p.Spec : p.Memo;
        field = text::fitText(typed, store::TankaRecordB::width(col == kListName1   ? "Name"
                                                                 : col == kListName2 ? "Spec"
                                                                                     : "Memo"));
        res.cellText = text::rtrimBlanks(field);
        break;
    }
    case kListUnit:
        p.Unit = text::fitText(typed, store::TankaRecordB::width("Unit"));
        res.cellText = text::rtrimBlanks(p.Unit);
        break;
    case kListPrice:
    case kListNiji:
    case kListBudget: {
        double& field = col == kListPrice ? p.Price[1] : col == kListNiji ? p.NijiPrice[1] : p.BudgetPrice[1];
        // The figures of a composed price are closed to typing, except a budget price marked as
        // entered by hand.
        const bool open = !composed(p) || (col == kListBudget && text::trimBlanks(p.BudgetManual) == "1");
        if (!open) return refuse(field);
        const double v = cellNumber(typed);
        // A text without a number counts as 0 and stores 0 without setting priceChanged. Retyping
        // the stored figure, "1,500" over 1500, does not set it either.
        if (v != 0) {
            if (v != field) res.priceChanged = true;
            field = v;
        } else {
            field = 0;
        }
        res.cellText = numberCell(field);
        break;
    }
    case kListCode2:
    case kListCode3: {
        std::string& field = col == kListCode2 ? p.Code2 : p.Code3;
        // A blank entry removes the code and needs no duplicate check, since any number of prices
        // may be without one.
        if (text::trimBlanks(typed).empty()) {
            field = "";
        } else {
            if (!CheckCodeUnique(files, PriceForm::TANKA_DB, col == kListCode2 ? 2 : 3, typed, record)) {
                vb::Beep();
                res.duplicate = true;
                res.cellText = text::rtrimBlanks(field);
                return res;
            }
            field = text::fitText(typed, 10);
        }
        res.cellText = text::rtrimBlanks(field);
        // Code 2 and code 3 are search keys, so these are the only cells that ask the store to
        // handle the indexes too.
        indexes = true;
        break;
    }
    case kListSekouQty: {
        const double v = cellNumber(typed);
        // Zero, negative and non-numeric entries all store 0; the cell then shows the value as the
        // Single field holds it.
        p.SekouQty = v > 0 ? static_cast<float>(v) : 0.0f;  // cut: a typed work quantity for its Single field
        res.cellText = numberCell(p.SekouQty);
        break;
    }
    case kListKind: {
        res.cellText = typed;
        if (composed(p)) {
            res.cellText = "";
            break;
        }
        std::string k = text::trimBlanks(typed);
        // "0" is accepted as another way to type the blank kind, so it is turned into "" before
        // the list is searched.
        if (k == "0") k = "";
        static constexpr const char* kinds[] = {"", "1", "2", "3", "4", "5", "9"};
        if (std::find(std::begin(kinds), std::end(kinds), k) != std::end(kinds)) {
            p.PriceKind = k;
            res.cellText = k;
        }
        break;
    }
    default: break;
    }
    const vb::Ymd today = vb::today();
    p.RegYearMonth = static_cast<float>(today.year * 100 + today.month);  // cut: a year-month stamp, a whole number
    StoreJobPriceRecord(files, record, p, indexes);
    res.written = true;
    return res;
}

std::optional<std::string> ToggleSheetPrint(const store::JobFiles& files, int32_t record) {
    store::TankaRecordB p = store::GetTankaB(files, record);
    // An empty result means the price has no sheet and nothing was written; otherwise the result
    // is the new cell text, "*" when printing is now on.
    if (!composed(p)) return std::nullopt;
    const bool wasOff = text::trimBlanks(p.NoPrint) == "1";
    p.NoPrint = wasOff ? "" : "1";
    StoreJobPriceRecord(files, record, p, false);
    return wasOff ? "*" : "";
}

std::vector<int32_t> SetSheetPrint(const store::JobFiles& files, const std::vector<int32_t>& records, bool print) {
    std::vector<int32_t> written;
    for (int32_t r : records) {
        if (r <= 0) continue;
        store::TankaRecordB p = store::GetTankaB(files, r);
        if (!composed(p)) continue;
        // NoPrint holds the opposite of `print`. A composed record is written and returned even
        // when its mark already had this value, so the result lists the rows handled, not the rows
        // changed.
        p.NoPrint = print ? "" : "1";
        StoreJobPriceRecord(files, r, p, false);
        written.push_back(r);
    }
    return written;
}

}  // namespace master

/*
 * Loads the prices of a code range from the slot index, cuts them into pages and makes sort keys
 * and cell texts for them; a second path finds the sheet lines that use a price. Both paths hand
 * on record numbers in a RecordList whose positions count from 1. LoadPriceList reads only the
 * index; the price records are fetched later, for a page or for sort keys. A page start is a
 * position in the list, so it points at other prices once the list is sorted.
 */
#include "lists/price_list.h"

#include <algorithm>
#include <cmath>

#include "master/tanka_form_data.h"
#include "platform/text/cp932.h"
#include "platform/text/fixed_field.h"
#include "platform/vb/math.h"
#include "shell/format.h"
#include "shell/paths.h"
#include "store/file_names.h"
#include "store/mei_store_a.h"
#include "store/slot_index.h"
#include "store/tanka_store_a.h"

namespace lists {

namespace {

bool composed(const store::TankaRecordA& p) { return p.MeisaiMark == "+"; }

bool passes(const store::TankaRecordA& p, PriceFilter filter) {
    switch (filter) {
        case PriceFilter::All: return true;
        case PriceFilter::Plain: return !composed(p);
        case PriceFilter::Composed: return composed(p);
    }
    return true;
}

// Keeps the district a usable index for the price arrays: 0 reads as 1, 40 as 28.
int districtIndex(int district) { return std::clamp(district, 1, 28); }

}  // namespace

PriceList LoadPriceList(int32_t from, int32_t to) {
    PriceList out;
    out.from = from;
    out.to = to;
    const store::SlotIndex index(shell::dataFile(store::files::kTankaCodeIndex), store::kCodeSlots);
    const store::SlotLayout layout = index.layout();
    const int32_t blocks = index.blockCount();
    // The limit is tested here to stop reading blocks and again at each slot, since it can be
    // reached in the middle of a block.
    for (int32_t e = 1; e <= blocks && out.entries.count() < kMaxListedPrices; ++e) {
        const std::string block = index.readBlock(e);
        // p is the 1-based byte position of a slot in the block. The loop ends when no whole slot
        // fits: with slots of 5 in a block of 12 it visits 1 and 6, and leaves the last two bytes
        // alone.
        for (int p = 1; p + layout.slotWidth - 1 <= layout.blockLength; p += layout.slotWidth) {
            // Val reads a free slot, "00000", as 0, so free slots drop out as long as `from` is 1
            // or more.
            const double code = vb::Val(block.substr(static_cast<std::size_t>(p - 1), layout.slotWidth));
            if (from <= code && code <= to && out.entries.count() < kMaxListedPrices)
                out.entries.append(layout.recordAt(e, p));
        }
    }
    return out;
}

std::string PriceListCaption(int32_t count) { return "基本単価一覧 : " + std::to_string(count) + " 件登録"; }

int32_t FirstPageStart() { return 1; }

int32_t PreviousPageStart(int32_t count, int32_t start) {
    if (count < kPricePageSize || start == 1) return start;
    // Start 30 goes back to 1, not to -70.
    return std::max(1, start - kPricePageSize);
}

int32_t NextPageStart(int32_t count, int32_t start) {
    if (count < kPricePageSize || start == count) return start;
    // The step stops at the last entry: with 250 entries, 201 leads to 250, and from there the
    // start stays put.
    return std::min(count, start + kPricePageSize);
}

int32_t LastPageStart(int32_t count) {
    if (count < 1) return 1;
    // Count less 1 keeps a full last page whole: 200 entries give 101, 201 entries give 201. An
    // empty list gives 1, the same as the first page.
    return ((count - 1) / kPricePageSize) * kPricePageSize + 1;
}

PricePage ShowPricePage(const RecordList& list, int32_t start, PriceFilter filter) {
    PricePage page;
    int longestName = 0;
    int longestSpec = 0;
    for (int32_t i = std::max(start, 1); i <= list.count(); ++i) {
        const store::TankaRecordA p = store::GetTankaA(list.records[i]);
        // Entries the filter drops take no place on the page, so the positions shown may have gaps
        // and reach beyond start + 99.
        if (!passes(p, filter)) continue;
        page.positions.push_back(i);
        page.records.push_back(list.records[i]);
        // Widths are measured in bytes without trailing blanks, and only over the rows of this
        // page, so the columns can change width from page to page.
        longestName = std::max(longestName, text::byteWidth(text::rtrimBlanks(p.Name)));
        longestSpec = std::max(longestSpec, text::byteWidth(text::rtrimBlanks(p.Spec)));
        if (static_cast<int32_t>(page.positions.size()) == kPricePageSize) break;
    }
    page.nameWidth = longestName == 0 ? 6 : longestName;
    page.specWidth = longestSpec;
    return page;
}

std::vector<ListKey> PriceSortKeys(PriceSort sort, const RecordList& list) {
    // Element 0 stays unused, as in the record list, so that SortList can move keys and records
    // together.
    std::vector<ListKey> keys(list.records.size());
    for (int32_t i = 1; i <= list.count(); ++i) {
        const int32_t r = list.records[i];
        // The record number is its own key, so this order is settled before any price is read.
        if (sort == PriceSort::Record) {
            keys[i] = static_cast<double>(r);
            continue;
        }
        const store::TankaRecordA p = store::GetTankaA(r);
        switch (sort) {
            case PriceSort::Code: keys[i] = static_cast<double>(p.Code); break;
            // The name with all its blanks, so 種別２ only orders equal names.
            case PriceSort::Name: keys[i] = p.Name + text::rtrimBlanks(p.Spec); break;
            case PriceSort::Class:
                // The three class numbers are compared as raw bytes, the first one first, so class
                // 2 comes before class 10, which their decimal texts would reverse.
                keys[i] = std::string(reinterpret_cast<const char*>(p.ClassCode.data()), p.ClassCode.size());
                break;
            case PriceSort::Code2: keys[i] = text::rtrimBlanks(p.Code2); break;
            case PriceSort::Code3: keys[i] = text::rtrimBlanks(p.Code3); break;
            case PriceSort::CodeField: keys[i] = text::rtrimBlanks(p.Code12); break;
            case PriceSort::Record: break;
        }
    }
    return keys;
}

std::string ClassCellText(const std::array<uint8_t, 3>& code) {
    std::string out;
    for (std::size_t k = 0; k < code.size(); ++k) {
        const std::string s = vb::Str(static_cast<double>(code[k]));
        if (k > 0) out += "-";
        // Str puts a blank before the digits: 3 gives " 3" and stays whole, 12 gives " 12" and is
        // cut to "12", 123 is cut to "23".
        out += s.substr(s.size() >= 2 ? s.size() - 2 : 0);
    }
    return out;
}

std::string PriceAmountText(double value) {
    // cut: whether a figure is whole: nothing is cut
    return shell::FormatAligned(value, "#,###,###,##0", value != std::floor(value) ? 2 : 0);
}

std::array<std::string, kPriceListCols> PriceRowTexts(int32_t position, const store::TankaRecordA& p, int district) {
    const int d = districtIndex(district);
    std::array<std::string, kPriceListCols> t;
    t[kPosCol] = shell::FormatAligned(position, "#####", 0);
    t[kSheetCol] = composed(p) ? "*" : "";
    t[kCodeCol] = shell::FormatAligned(p.Code, "#####", 0);
    t[kNameCol] = p.Name;
    t[kSpecCol] = p.Spec;
    t[kUnitCol] = text::rtrimBlanks(p.Unit);
    t[kPriceCol] = PriceAmountText(p.Price[d]);
    t[kNijiCol] = PriceAmountText(p.NijiPrice[d]);
    t[kBudgetCol] = PriceAmountText(p.BudgetPrice);
    t[kClassCol] = ClassCellText(p.ClassCode);
    t[kCode2Col] = text::rtrimBlanks(p.Code2);
    t[kCode3Col] = text::rtrimBlanks(p.Code3);
    t[kCodeFieldCol] = text::rtrimBlanks(p.Code12);
    t[kMemoCol] = p.Memo;
    t[kStampCol] = master::StampText(p.RegYearMonth);
    return t;
}

std::array<std::string, kPriceListCols - 1> WhereUsedRowTexts(int32_t position, const store::TankaRecordA& p,
                                                             int district) {
    const auto all = PriceRowTexts(position, p, district);
    std::array<std::string, kPriceListCols - 1> t;
    std::size_t k = 0;
    for (int c = 0; c < kPriceListCols; ++c)
        if (c != kCodeFieldCol) t[k++] = all[static_cast<std::size_t>(c)];
    return t;
}

WhereUsedList ScanWhereUsed(int32_t code, double from, int32_t to) {
    WhereUsedList out;
    // "00000" marks free slots: there is nothing to look for below code 1.
    if (code <= 0) return out;
    const store::SlotIndex components(shell::dataFile(store::files::kMeiComponentIndexA), store::kCodeSlots);
    const int32_t lineCount = store::MeiLineCountA();
    // The component index is searched by the code in its slot form; each hit is the number of a
    // sheet line, not of a price.
    for (int32_t n : components.findAll(store::codeSlotText(code))) {
        if (n > lineCount) continue;  // a stale slot past the last line
        const int32_t owner = store::GetMeiLineA(n).OwnerCode;
        if (owner < from || owner > to) continue;
        const int32_t r = store::FindTankaByCodeA(owner);
        // An owner that the code index does not find has no record to list.
        if (r <= 0) continue;
        out.entries.append(r);
        // Added together with the entry, so that keys[i] belongs to entry i; both start with an
        // unused element 0.
        out.keys.emplace_back(static_cast<double>(store::GetTankaA(r).Code));
    }
    return out;
}

std::string WhereUsedCaption(std::string_view codeText, int32_t count) {
    // StrText brings its own leading blank, so a count of 3 stands two blanks after the colon,
    // unlike in PriceListCaption.
    return " [ No." + std::string(codeText) + " ] 使用明細一覧 : " + StrText(count) + " 件";
}

}  // namespace lists

/*
 * Converts between the boxes of the price forms and a stored price record, and answers what the
 * forms ask about codes and classes. For a save, SaveTankaEntry reads the stored record or takes a
 * new record number, ApplyTankaEntry lays the boxes over it, and the whole record is written back.
 * That path does not call CheckCodeUnique, so a caller that must keep code 2 and code 3 unique
 * runs it beforehand. Class names are found by scanning the index files and then confirming
 * against the record.
 */
#include "master/tanka_form_data.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "platform/text/fixed_field.h"
#include "platform/vb/interaction.h"
#include "platform/vb/dates.h"
#include "platform/vb/math.h"
#include "platform/vb/record_file.h"
#include "shell/format.h"
#include "shell/paths.h"
#include "store/bunrui_records.h"
#include "store/file_names.h"
#include "store/record_io.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"

namespace master {

int KindOptionOf(std::string_view priceKind) {
    const std::string k = text::trimBlanks(priceKind);
    // The search starts at 1 because entry 0 is the blank kind; blank and unknown kinds both fall
    // through to 0. The index is not the code: "9" gives option 6.
    for (int i = 1; i < static_cast<int>(kKindCodes.size()); ++i)
        if (k == kKindCodes[static_cast<std::size_t>(i)]) return i;
    return 0;
}

std::string KindOfOption(int option) {
    if (option < 1 || option >= static_cast<int>(kKindCodes.size())) return "";
    return std::string(kKindCodes[static_cast<std::size_t>(option)]);
}

std::string ClassBoxText(const std::array<uint8_t, 3>& classCode) {
    std::string box;
    for (uint8_t n : classCode) {
        // vb::Str puts a blank before a number that is not negative, so 3 is already two
        // characters (" 3") while 12 arrives as " 12" and loses its first one.
        const std::string s = vb::Str(static_cast<int32_t>(n));
        box += s.size() > 2 ? s.substr(s.size() - 2) : s;
    }
    return box;
}

std::array<uint8_t, 3> ClassOfBox(std::string_view box) {
    std::array<uint8_t, 3> out{};
    for (std::size_t level = 0; level < 3; ++level) {
        const std::size_t at = level * 2;
        // A short box leaves the remaining levels at 0: " 312" gives 3, 12, 0.
        if (at >= box.size()) break;
        const double v = std::nearbyint(vb::Val(box.substr(at, 2)));  // cut: typed class digits, a whole number
        out[level] = static_cast<uint8_t>(std::clamp(v, 0.0, 99.0));  // cut: typed class digits, a whole number
    }
    return out;
}

std::string StampText(float updateStamp) {
    // A Single holds a six-digit whole number exactly, so 202403 splits into 2024 and 3 and shows
    // as "2024/ 3".
    const int32_t stamp = static_cast<int32_t>(std::nearbyint(updateStamp));  // cut: a year-month stamp, a whole number
    return shell::FormatAligned(stamp / 100, "####", 0) + "/" + shell::FormatAligned(stamp % 100, "##", 0);
}

namespace {

// The bytes of a classification index file; empty when it is missing.
std::string indexBytes(std::string_view name) {
    const std::string path = shell::dataFile(name);
    return vb::fileExists(path) ? vb::BinaryFile::readAll(path) : std::string();
}

template <class R>
std::optional<R> classRecord(std::string_view file, int32_t r) {
    const std::string path = shell::dataFile(file);
    // Record numbers start at 1. The bounds test covers a class number beyond the end of the file,
    // which then counts as not registered.
    if (r < 1 || r > store::recordCount<R>(path)) return std::nullopt;
    return store::readRecord<R>(path, r);
}

std::string padded(const std::string& name) { return text::fitText(name, 20); }

}  // namespace

namespace {

// The name of large class n, when it is registered.
std::optional<std::string> largeName(int large) {
    if (large <= 0) return std::nullopt;
    const auto l = classRecord<store::Bunrui1Record>(store::files::kBunrui1, large);
    // The large class number is itself the record number, so no index is scanned; a record whose
    // ClassNo is below 1 is an unused place.
    if (!l || l->ClassNo < 1) return std::nullopt;
    return padded(l->ClassName);
}

// The name of a middle class of a large class.
std::optional<std::string> middleName(int large, int middle) {
    // One byte per middle-class record: its large class.
    const std::string ix2 = indexBytes(store::files::kBunrui2Index);
    for (std::size_t p = 0; p < ix2.size(); ++p) {
        // The index only narrows the search by large class; the middle number is compared in the
        // record. Position 4 of the index belongs to record 5, and the first match wins.
        if (static_cast<uint8_t>(ix2[p]) != large) continue;
        const auto m = classRecord<store::Bunrui2Record>(store::files::kBunrui2, static_cast<int32_t>(p) + 1);
        if (m && m->MiddleCode == middle) return padded(m->ClassName);
    }
    return std::nullopt;
}

// The name of a small class under a large and a middle class.
std::optional<std::string> smallName(int large, int middle, int small) {
    // Two bytes per small-class record: its large and middle class.
    const std::string ix3 = indexBytes(store::files::kBunrui3Index);
    // Each step covers one pair, so the pair at offset 6 belongs to record 4. Testing p + 1 keeps
    // a lone last byte from being read as a pair.
    for (std::size_t p = 0; p + 1 < ix3.size(); p += 2) {
        if (static_cast<uint8_t>(ix3[p]) != large || static_cast<uint8_t>(ix3[p + 1]) != middle) continue;
        const auto s = classRecord<store::Bunrui3Record>(store::files::kBunrui3, static_cast<int32_t>(p / 2) + 1);
        if (s && s->SmallCode == small) return padded(s->ClassName);
    }
    return std::nullopt;
}

}  // namespace

ClassNames LookUpClassNames(int large, int middle, int small) {
    ClassNames out;
    const auto l = largeName(large);
    if (!l) return out;
    out.large = true;
    out.label = *l;
    // Middle 0 ends the list here even when a small number is given: 5, 0, 3 yields only the name
    // of large class 5. CheckTypedClass goes on to the small class in that case.
    if (middle <= 0) return out;
    const auto m = middleName(large, middle);
    if (!m) return out;
    out.middle = true;
    out.label += "\n" + *m;
    if (small <= 0) return out;
    if (const auto sm = smallName(large, middle, small)) {
        out.small = true;
        out.label += "\n" + *sm;
    }
    return out;
}

ClassNames CheckTypedClass(int large, int middle, int small) {
    ClassNames out;
    const auto l = largeName(large);
    if (!l) return out;
    out.large = true;
    out.label = *l;
    if (middle > 0) {
        const auto m = middleName(large, middle);
        if (!m) return out;
        out.middle = true;
        out.label += "\n" + *m;
    }
    if (small > 0)
        if (const auto sm = smallName(large, middle, small)) {
            out.small = true;
            out.label += "\n" + *sm;
        }
    return out;
}

void ApplyTankaEntry(store::TankaRecordA& price, const TankaFormEntry& e, int district, int yearMonth) {
    price.Name = e.name1;
    price.Spec = e.name2;
    price.Unit = e.unit;
    price.MeisaiMark = e.composed ? "+" : "";
    const double typedPrice = e.price.value_or(0);
    const double typedSecondary = e.secondary.value_or(0);
    if (!e.composed) {
        if (e.allDistricts) {
            // The district arrays are indexed by district number from 1, not from 0. The
            // single-district branch below changes one entry, leaves the other 27 as stored and
            // takes the mark away.
            for (int i = 1; i <= 28; ++i) {
                price.Price[i] = typedPrice;
                price.NijiPrice[i] = typedSecondary;
            }
            price.AllDistricts = "1";
        } else {
            price.Price[district] = typedPrice;
            price.NijiPrice[district] = typedSecondary;
            price.AllDistricts = "";
        }
    }
    price.BudgetManual = e.budgetManual ? "1" : "";
    price.MemoPrint = e.printMemo ? "1" : "";
    price.TwoDecimals = e.twoDecimals ? "1" : "";
    price.PriceKind = KindOfOption(e.kindOption);
    // Both this amount and KanzaiAmount copy the district price, so they must come after the price
    // has been stored above. For a composed price this one takes the price already in the record.
    price.ShobunAmount = e.kindOption == 1 ? price.Price[district] : 0;
    const bool pipe = e.pipeMaterial && !e.composed;
    price.KanzaiFlag = pipe ? "1" : "";
    price.KanzaiAmount = pipe ? price.Price[district] : 0;
    if (!e.composed || e.budgetManual) price.BudgetPrice = e.budget.value_or(0);
    price.RegYearMonth = static_cast<float>(yearMonth);  // cut: a year-month stamp, a whole number
    price.ClassCode = ClassOfBox(e.classBox);
    price.Code2 = e.code2;
    price.Code3 = e.code3;
    price.Memo = e.memo;
    if (e.calculation) {
        price.CalcGroup = e.calculation->group;
        price.CalcItem = e.calculation->item;
        price.CondCodes = e.calculation->codes;
    }
}

int32_t SaveTankaEntry(int32_t recordNo, int32_t code, const TankaFormEntry& entry, int district) {
    store::TankaRecordA price;
    int32_t r = recordNo;
    if (r > 0) {
        price = store::GetTankaA(r);
    } else {
        r = store::NewTankaRecordA();
    }
    price.Code = code;
    const vb::Ymd today = vb::today();
    // The clamp keeps the district a valid index into the price arrays: 0 becomes 1 and 40 becomes
    // 28.
    ApplyTankaEntry(price, entry, std::clamp(district, 1, 28), today.year * 100 + today.month);
    store::WriteTankaA(r, price);
    return r;
}

bool CheckCodeUnique(const store::JobFiles& job, PriceForm form, int which, const std::string& box, int32_t editRecordNo) {
    if (text::trimBlanks(box).empty()) return true;
    const std::string key = text::fitText(box, 10);
    // The price holding the code: its record, code and both names.
    int32_t r = 0, code = 0;
    std::string names;
    if (IsJobPriceForm(form)) {
        const auto f = which == 2 ? store::LookupTankaByCode2B(job, box) : store::LookupTankaByCode3B(job, box);
        r = f.record;
        code = f.value.Code;
        names = text::fitText(f.value.Name, 30) + text::fitText(f.value.Spec, 30);
    } else {
        const auto f = which == 2 ? store::LookupTankaByCode2A(box) : store::LookupTankaByCode3A(box);
        r = f.record;
        code = f.value.Code;
        names = text::fitText(f.value.Name, 30) + text::fitText(f.value.Spec, 30);
    }
    // Finding the record being edited is no duplicate, so a price can be saved again with its own
    // code. For a new price editRecordNo should be a number no stored record has, such as 0.
    if (r <= 0 || r == editRecordNo) return true;
    const std::string taken = std::string(which == 2 ? "コード２" : "コード３") + "が重複しています。";
    if (form == PriceForm::TANKA_MAS || form == PriceForm::TANKA_DB)
        vb::MsgBox("No." + std::to_string(code) + ":" + names, vb::vbOKOnly, key + taken);
    else
        vb::MsgBox(names, vb::vbOKOnly, "No." + std::to_string(code) + " " + key + taken);
    return false;
}

int32_t TankaRecordOf(int32_t code) {
    if (code < 1 || code > kHighestCode) return 0;
    return store::LookupTankaA(code).record;
}

bool TankaCodeLoadable(double typed) {
    // A code from 1001 up passes even when no price has it yet, so a new price can be started.
    // Code 500 passes only when it is stored, and 0 or a negative number fails the next test.
    if (typed > kLowestUserCode - 1 && typed <= kHighestCode) return true;
    if (!(typed >= 0.5 && typed <= kLowestUserCode - 1)) return false;
    return master::TankaRecordOf(vb::CLng(typed)) > 0;  // cut: a typed code, a whole number
}

std::string CodeRangeMessageOfLookUp() {
    // vb::Str supplies the blank before the lower limit, giving "コード１は 1001から99999 までです". The
    // message of Enter differs only in having no blank before "までです".
    return "コード１は" + vb::Str(kLowestUserCode) + "から" + std::to_string(kHighestCode) + " までです";
}

std::string CodeRangeMessageOfEntry() {
    return "コード１は" + vb::Str(kLowestUserCode) + "から" + std::to_string(kHighestCode) + "までです";
}

}  // namespace master

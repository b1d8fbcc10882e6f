#pragma once
// What the basic unit-price forms (TANKA_MAS and MEITAN) put into their boxes
// from a price, and what 登録 writes back: the mapping between the boxes and
// TankaRecordA, the duplicate checks of code 2 and code 3, the classification
// names and the store itself. The windows read and write their controls; the
// price they hold is their own value, never the shared buffer.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "master/price_forms.h"
#include "store/job_files.h"
#include "store/tanka_record_a.h"

namespace master {

inline constexpr int32_t kLowestUserCode = 1001;
inline constexpr int32_t kHighestCode = 99999;

// 単価区分: the option buttons Option1(0..6) and the PriceKind they stand for.
inline constexpr std::array<std::string_view, 7> kKindCaptions = {"材料費",   "処分費等", "労務費", "機械損料",
                                                                  "機械賃料", "標準単価", "その他"};
inline constexpr std::array<std::string_view, 7> kKindCodes = {"", "1", "2", "3", "4", "5", "9"};
// The option of a stored kind; 0 (材料費) for blank and every unknown value.
int KindOptionOf(std::string_view priceKind);
// The kind stored for an option ("" for 材料費 and anything outside 1..6).
std::string KindOfOption(int option);

// The class box: two characters per level, each the number with a leading
// blank cut to its last two characters (3, 12, 0 give " 312 0").
std::string ClassBoxText(const std::array<uint8_t, 3>& classCode);
// The three numbers read from characters 1-2, 3-4 and 5-6 of the box (a pair
// without a number, or a negative one, gives 0).
std::array<uint8_t, 3> ClassOfBox(std::string_view box);

// The stamp of the last save as "yyyy/mm" with both parts right-aligned.
std::string StampText(float updateStamp);

// The class names of a classification, one level per line, each padded to 20
// characters, as far as the levels exist: a missing level ends the list. The
// found flags tell which levels are registered (a level of number 0 is not
// looked up and counts as not found).
struct ClassNames {
    std::string label;
    bool large = false, middle = false, small = false;
};
ClassNames LookUpClassNames(int large, int middle, int small);
// A class typed into a basic sheet's class box, level by level: the large
// class must exist; a middle class other than 0 must exist under it; a
// small class other than 0 must exist under the large and the typed middle
// class, middle 0 included (a small class filed directly below its large
// class, typed as large-00-small). The names found are listed as above.
ClassNames CheckTypedClass(int large, int middle, int small);

// The productivity calculation a price is made by: group (0 = none), item
// and the condition codes 0..13 as the price record keeps them.
struct PriceCalculation {
    int16_t group = 0;
    int16_t item = 0;
    std::array<int16_t, 14> codes{};
};

// The boxes of a form as 登録 reads them.
struct TankaFormEntry {
    std::string name1, name2, unit, code2, code3, memo, classBox;
    bool composed = false;       // 明細 "有"
    bool allDistricts = false;   // 全地区
    bool budgetManual = false;   // 実行予算省略単価
    bool printMemo = false;      // ﾒﾓ印字
    bool twoDecimals = false;    // 小数２桁
    bool pipeMaterial = false;   // 管材費
    int kindOption = 0;          // Option1 index
    // The number boxes: nullopt for an empty box, which stores 0.
    std::optional<double> price, secondary, budget;
    // The calculation whose result the boxes took (a calculation's OK): it
    // replaces the stored one; nothing keeps the price's own.
    std::optional<PriceCalculation> calculation;
};

// Writes the boxes into `price` for district `district` (1..28), leaving
// every field the forms do not own as it is. A composed price keeps its 28
// district prices and AllDistricts: its sheet owns them. Its budget price is
// written only when it is entered by hand. A calculation in the entry is
// written with the price. `yearMonth` is year × 100 + month of the day of the
// save.
void ApplyTankaEntry(store::TankaRecordA& price, const TankaFormEntry& entry, int district, int yearMonth);

// 登録's store: the price under `code` at record `recordNo`, or appended when
// `recordNo` is 0 (a new price); the record (a stored price is read again
// first, so its other fields stay as on disk) and then its six index slots.
// Returns the record number written.
int32_t SaveTankaEntry(int32_t recordNo, int32_t code, const TankaFormEntry& entry, int district);

// CheckCode2Unique / CheckCode3Unique: false after the duplicate message when
// another record than `editRecordNo` holds the code 2 (which 2) or code 3
// (which 3) of the box, among the prices of `job` for the forms of job
// prices, else of the basic master. A box that is empty or only blanks is
// not checked.
bool CheckCodeUnique(const store::JobFiles& job, PriceForm form, int which, const std::string& box,
                     int32_t editRecordNo);

// The record of the stored price `code` in nM-DATA.mas; 0 when there is none
// (codes outside 1..99999 name no price).
int32_t TankaRecordOf(int32_t code);

// Whether TANKA_MAS loads a typed code: 1001..99999, or an existing price of
// 1..1000 (made through the dialog or the editors' new-code prompts), which
// must stay reachable.
bool TankaCodeLoadable(double typed);

// The range messages of the code box: the one of the look-up (ENTER) and the
// one of Enter in the box.
std::string CodeRangeMessageOfLookUp();
std::string CodeRangeMessageOfEntry();

}  // namespace master

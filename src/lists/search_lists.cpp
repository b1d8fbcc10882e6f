/*
 * Turns price records and search settings into the captions and cell texts of two lists, keeping
 * no state between calls. Both row builders pick column 1 through secondCode. Callers need to pass
 * them the same codeKind as CodeColumnHeading, or the heading and the cells disagree.
 */
#include "lists/search_lists.h"

#include "lists/price_list.h"
#include "platform/text/fixed_field.h"
#include "shell/format.h"

namespace lists {

std::string BasicSearchCaption(const std::string& words, int32_t count, int district, const std::string& districtName) {
    const std::string head = words.empty() ? std::string("分類検索") : "文字検索 [" + words + "]";
    return head + "   " + std::to_string(count) + "件" + "  地区区分　［" + std::to_string(district) + "］" +
           districtName;
}

std::string JobSearchCaption(const std::string& words, int32_t count) {
    if (!words.empty()) return "文字検索 臨時単価＆明細 [" + words + "]";
    return "臨時単価＆明細一覧   " + std::to_string(count) + "件";
}

std::string CodeColumnHeading(int16_t codeKind) { return codeKind == 2 ? "ｺｰﾄﾞ3" : "ｺｰﾄﾞ2"; }

namespace {

std::string secondCode(const std::string& code2, const std::string& code3, int16_t codeKind) {
    if (codeKind == 1) return code2;
    if (codeKind == 2) return code3;
    return std::string();
}

}  // namespace

std::array<std::string, kBasicSearchCols> BasicSearchRowTexts(const store::TankaRecordA& p, int16_t codeKind,
                                                              int district) {
    std::array<std::string, kBasicSearchCols> t;
    t[0] = shell::FormatAligned(p.Code, "#####", 0);
    t[1] = text::rtrimBlanks(secondCode(p.Code2, p.Code3, codeKind));
    t[2] = p.MeisaiMark == "+" ? "+" : " ";
    t[3] = text::fitText(p.Name, 30);
    t[4] = text::fitText(p.Spec, 30);
    t[5] = text::rtrimBlanks(p.Unit);
    // The range test runs before the index, so a district such as 0 or 29 never reads Price and
    // shows the text for amount 0 instead.
    t[6] = district >= 1 && district <= 28 ? PriceAmountText(p.Price[district]) : PriceAmountText(0);
    return t;
}

std::array<std::string, kJobSearchCols> JobSearchRowTexts(const store::TankaRecordB& p, int16_t codeKind) {
    std::array<std::string, kJobSearchCols> t;
    t[0] = shell::FormatAligned(p.Code, "#####", 0);
    // Kind 0 bypasses fitText and leaves a zero-length cell; kinds 1 and 2 are fitted to 10.
    t[1] = codeKind == 0 ? std::string() : text::fitText(secondCode(p.Code2, p.Code3, codeKind), 10);
    t[2] = p.MeisaiMark == "+" ? "+" : " ";
    t[3] = text::fitText(p.Name, 30);
    t[4] = text::fitText(p.Spec, 30);
    t[5] = text::fitText(p.Unit, 4);
    t[6] = PriceAmountText(p.Price[1]);
    t[7] = text::trimBlanks(p.Memo);
    return t;
}

}  // namespace lists

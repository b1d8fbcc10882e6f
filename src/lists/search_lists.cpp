#include "lists/search_lists.h"

#include "lists/price_list.h"
#include "platform/text/fixed_field.h"
#include "shell/format.h"

namespace lists {

PickTarget BasicPickTarget(int16_t callerMode, int16_t workArea, int16_t useTankaB) {
    switch (callerMode) {
    case -1: return workArea == 0 ? PickTarget::BasicPriceForm : PickTarget::Breakdown;
    case 1: return useTankaB == 0 ? PickTarget::BasicSheet : PickTarget::JobSheet;
    case 6: return PickTarget::ResourcePicker;
    default: return PickTarget::None;
    }
}

PickTarget JobPickTarget(int16_t callerMode, int16_t workArea) {
    if (callerMode == -1) {
        if (workArea == 1) return PickTarget::Breakdown;
        if (workArea == 2) return PickTarget::IndirectCost;
        return PickTarget::None;
    }
    return callerMode == 1 ? PickTarget::JobSheet : PickTarget::None;
}

PickTarget CopyTarget(int16_t callerMode) {
    if (callerMode == -1) return PickTarget::Breakdown;
    return callerMode == 1 ? PickTarget::JobSheet : PickTarget::None;
}

namespace {

// A copy goes where CopyTarget says; a copy that goes to no window stays in the job.
PickTarget copiedTo(int16_t callerMode) {
    const PickTarget to = CopyTarget(callerMode);
    return to == PickTarget::None ? PickTarget::StaysInJob : to;
}

}  // namespace

shell::PickRequest BasicListRequest(int16_t callerMode, int16_t workArea, int16_t useTankaB) {
    return {BasicPickTarget(callerMode, workArea, useTankaB), workArea == 0 ? PickTarget::None : copiedTo(callerMode)};
}

shell::PickRequest JobListRequest(int16_t callerMode, int16_t workArea) {
    const bool noCopy = workArea == 0 || (workArea == 2 && callerMode == -1);
    return {JobPickTarget(callerMode, workArea), noCopy ? PickTarget::None : copiedTo(callerMode)};
}

shell::PickRequest OtherJobListRequest(int16_t callerMode, int16_t workArea) {
    return {callerMode == 1 ? PickTarget::JobSheet : PickTarget::None,
            workArea == 0 ? PickTarget::None : copiedTo(callerMode)};
}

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
    t[6] = district >= 1 && district <= 28 ? PriceAmountText(p.Price[district]) : PriceAmountText(0);
    return t;
}

std::array<std::string, kJobSearchCols> JobSearchRowTexts(const store::TankaRecordB& p, int16_t codeKind) {
    std::array<std::string, kJobSearchCols> t;
    t[0] = shell::FormatAligned(p.Code, "#####", 0);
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

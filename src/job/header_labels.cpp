/*
 * Turns the texts and codes in the job form's boxes into label texts and correction factors, and a
 * job record into its read-only captions. The functions keep no state: each works from its
 * arguments, and an empty optional means there is no value to apply. Many codes go through one
 * numeric reading, while some rules compare the exact text, so the same entry can match in one
 * function and not in another.
 */
#include "job/header_labels.h"

#include "store/kept_sums.h"

#include "job/koji_record.h"
#include "platform/vb/math.h"
#include "shell/format.h"

namespace job {

namespace {
// Val reads the leading number and gives 0 if there is none; the cast then drops any fraction, so
// "2.7" becomes 2 and a blank box counts as code 0.
int valueOf(std::string_view text) { return static_cast<int>(vb::Val(text)); }  // cut: a typed code, a whole number
}  // namespace

std::optional<std::string> CodeLabel(std::string_view text, int count, const std::function<std::string(int)>& nameOf) {
    const int v = valueOf(text);
    // A blank box gives 0, which is out of range, so nameOf is called only with 1..count.
    if (v >= 1 && v <= count) return nameOf(v);
    return std::nullopt;
}

std::string HoshoLabel(std::string_view text, int count, const std::function<std::string(int)>& nameOf) {
    return CodeLabel(text, count, nameOf).value_or(std::string());
}

std::optional<std::string> ImageLabel(std::string_view text) {
    const int v = valueOf(text);
    // Blank text reads as 0 and passes, giving the first text; the check keeps the index inside
    // the three entries.
    if (v < 0 || v > 2) return std::nullopt;
    return kImageTexts[static_cast<std::size_t>(v)];
}

std::optional<std::string> EnteiLabel(std::string_view text) {
    const int v = valueOf(text);
    if (v < 0 || v > 1) return std::nullopt;
    return kEnteiTexts[static_cast<std::size_t>(v)];
}

bool LeveeHeightShown(std::string_view workTypeText) { return workTypeText == "8"; }

double FactorAfterChange(std::string_view correctionClassText, double value) {
    return valueOf(correctionClassText) == 6 && value == 0 ? 1 : value;
}

HoseiFactors ApplyHoseiFactors(int workType, std::string_view correctionClass, const HoseiTables& t) {
    HoseiFactors out;
    out.CorrectionClass = std::string(correctionClass);
    // This comes before the lookups so that they use the changed class: work type 23 with "6"
    // takes entry 5, not 6.
    if (workType > 22 && out.CorrectionClass == "6") out.CorrectionClass = "5";
    const std::string& c = out.CorrectionClass;
    // Needs the exact text "1". With the default parameters work type 5 gets 1.3 and 1.1 here,
    // while work type 6 goes on to entry 1 and gets 1.2 and 1.1.
    if (c == "1" && (workType == 5 || workType == 7 || workType == 10 || workType == 11 || workType == 21)) {
        out.Kyotu = t.SpecialKyotu;
        out.Genba = t.SpecialGenba;
        return out;
    }
    int cls = -1;
    if (c.empty() || c == " ") cls = 0;
    else if (c.size() == 1 && c[0] >= '0' && c[0] <= '6') cls = c[0] - '0';
    if (cls < 0) return out;
    out.Kyotu = t.Kyotu[static_cast<std::size_t>(cls)];
    out.Genba = t.Genba[static_cast<std::size_t>(cls)];
    return out;
}

HoseiTables JobFormHoseiTables(const HoseiParameters& p) {
    HoseiTables t;
    t.Kyotu = p.HoseiKyotuFactors[0];
    t.Genba = p.HoseiGenbaFactors[0];
    t.SpecialKyotu = p.HoseiSpecialFactors[0];
    t.SpecialGenba = p.HoseiSpecialFactors[1];
    return t;
}

std::optional<ClassFactors> FactorsOfClass(const HoseiParameters& p, std::string_view classText, int workType) {
    if (classText == "1" && (workType == 5 || workType == 7 || workType == 10 || workType == 11 || workType == 21))
        return ClassFactors{p.HoseiSpecialFactors[0], p.HoseiSpecialFactors[1]};
    // Unlike ApplyHoseiFactors, this reads the text as a number, so "01" finds entry 1; class 6
    // also stays 6 for work types above 22.
    const auto k = vb::CLng(vb::Val(classText));  // cut: a class typed as text, to its table index
    if (k < 0 || k > 6) return std::nullopt;
    return ClassFactors{p.HoseiKyotuFactors[0][static_cast<std::size_t>(k)], p.HoseiGenbaFactors[0][static_cast<std::size_t>(k)]};
}

std::optional<std::string> HoseiClassText(const HoseiParameters& p, int workType, int correctionClass) {
    // The fixed limit of 6 keeps the index inside the seven-entry rows whatever HoseiOptionCount
    // holds.
    if (correctionClass < 1 || correctionClass > p.HoseiOptionCount || correctionClass > 6) return std::nullopt;
    return p.HoseiKubunTexts[workType > 22 ? 1 : 0][static_cast<std::size_t>(correctionClass)];
}

std::optional<double> ImageUpAfterClassPick(std::string_view envText, int correctionClass) {
    if (valueOf(envText) == 1 && (correctionClass < 5 || correctionClass == 6)) return 0.0;
    return std::nullopt;
}

JobRecordLabels LabelsOfRecord(const KojiRecord& r, const store::JobFiles& files) {
    JobRecordLabels out;
    // Read once, because it both supplies the message and decides whether the three amounts stay
    // blank.
    const std::string keptFigure = store::KeptSumsFigure(files);
    out.ChangeCount = std::to_string(r.ChangeCount);
    if (!keptFigure.empty()) out.KeptSumsMessage = store::KeptSumsWords(keptFigure);
    if (r.DirectCost[1] > 0 && keptFigure.empty()) {
        const char* pattern = "###,###,###,##0";
        out.DirectCost = shell::FormatAligned(r.DirectCost[1], pattern, 0);
        out.ContractPrice = shell::FormatAligned(r.ContractPrice[1], pattern, 0);
        out.Tax = "消費税" + shell::FormatAligned(r.TaxAmount[1], pattern, 0);
    }
    if (r.ContractMode >= 1 && r.ZentaiNo >= 1) {
        out.Zentai = "合算工事No\r" + std::to_string(r.ZentaiNo);
        if (r.ContractMode == 2) out.Zentai += "(随)";
    }
    if (r.EstimateKind != "1") {
        std::string kind;
        if (r.EstimateKind == "2") kind = "港湾";
        else if (r.EstimateKind == "3") kind = "土地改良";
        else if (r.EstimateKind == "4") kind = "水道";
        else if (r.EstimateKind == "0") kind = "民間用";
        out.OtherKindMessage = kind + "工事のデータです。";
    }
    return out;
}

}  // namespace job

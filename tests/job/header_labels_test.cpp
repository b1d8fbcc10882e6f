/*
 * Checks the rules that turn the codes of a job's header into captions and correction factors, by
 * calling the functions directly on values set in the tests or on the default parameters. Two
 * kinds of answer are kept apart: an empty optional, which gives no new value, and an empty
 * string, which blanks the label. Where a test fills the factor tables itself, the classes get
 * different numbers, so a result shows which entry it came from.
 */
#include <gtest/gtest.h>

#include <string>

#include "job/header_labels.h"
#include "job/koji_record.h"

namespace header_labels_test {

using namespace job;

std::string name(int v) { return "名" + std::to_string(v); }

TEST(HeaderLabels, LabelsKeepTheirCaptionOutOfRangeExceptTheGuarantee) {
    // The second argument is the highest code that has a name, itself included: 25 of 25 is
    // labelled, 26 is not. HoshoLabel answers 0 and 4 of 3 with an empty text instead of no text.
    EXPECT_EQ(CodeLabel("25", 25, name), "名25");
    EXPECT_EQ(CodeLabel("26", 25, name), std::nullopt) << "the work-type label keeps its old caption";
    EXPECT_EQ(CodeLabel("", 28, name), std::nullopt);
    EXPECT_EQ(HoshoLabel("3", 3, name), "名3");
    EXPECT_EQ(HoshoLabel("0", 3, name), "");
    EXPECT_EQ(HoshoLabel("4", 3, name), "");

    const std::pair<const char*, std::optional<std::string>> image[] = {
        {"", "なし"}, {"0", "なし"}, {"1", "地方部"}, {"2", "市街地"}, {"3", std::nullopt}};
    for (const auto& [t, label] : image) EXPECT_EQ(ImageLabel(t), label) << t;
    EXPECT_EQ(EnteiLabel("0"), "20m未満");
    EXPECT_EQ(EnteiLabel("1"), "20m以上");
    EXPECT_EQ(EnteiLabel("2"), std::nullopt);

    EXPECT_TRUE(LeveeHeightShown("8"));
    EXPECT_FALSE(LeveeHeightShown("08"));
    EXPECT_FALSE(LeveeHeightShown("7"));

    // With "6" a factor of 0 becomes 1 and 0.8 stays; with "5" even 0 stays.
    EXPECT_EQ(FactorAfterChange("6", 0), 1);
    EXPECT_EQ(FactorAfterChange("6", 0.8), 0.8);
    EXPECT_EQ(FactorAfterChange("5", 0), 0);
}

TEST(HeaderLabels, CorrectionFactorsFollowClassAndWorkType) {
    HoseiTables t;
    for (int c = 0; c <= 6; ++c) {
        t.Kyotu[c] = 1.0f + 0.1f * static_cast<float>(c);
        t.Genba[c] = 2.0f + 0.1f * static_cast<float>(c);
    }
    t.SpecialKyotu = 1.5f;
    t.SpecialGenba = 1.2f;
    struct Case {
        int workType;
        const char* cls;
        const char* clsAfter;
        std::optional<vb::Single> kyotu, genba;
    };
    // Work type 23 turns class "6" into "5" and so reads entry 5, about 1.5 and 2.5; type 22 keeps
    // "6". Class "1" takes the special pair for types 7 and 21 but entry 1, about 1.1 and 2.1, for
    // type 8. An empty class reads entry 0, and "9" lies past the last entry, 6, and gives no
    // factor.
    const Case cases[] = {
        {23, "6", "5", t.Kyotu[5], t.Genba[5]},
        {22, "6", "6", t.Kyotu[6], t.Genba[6]},
        {7, "1", "1", 1.5f, 1.2f},
        {21, "1", "1", 1.5f, 1.2f},
        {8, "1", "1", t.Kyotu[1], t.Genba[1]},
        {8, "", "", t.Kyotu[0], t.Genba[0]},
        {8, "3", "3", t.Kyotu[3], t.Genba[3]},
        {8, "9", "9", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const HoseiFactors f = ApplyHoseiFactors(c.workType, c.cls, t);
        EXPECT_EQ(f.CorrectionClass, c.clsAfter) << c.workType << "/" << c.cls;
        EXPECT_EQ(f.Kyotu, c.kyotu) << c.workType << "/" << c.cls;
        EXPECT_EQ(f.Genba, c.genba) << c.workType << "/" << c.cls;
    }
}

TEST(HeaderLabels, ClassTextsAndFactorsOfTheLoadedParameters) {
    const HoseiParameters p = DefaultHoseiParameters();
    struct TextCase {
        int workType, cls;
        std::optional<std::string> text;
    };
    // Work types 22 and 23 have different texts for the same class. For class 6 of type 25 the
    // text exists but is empty, while classes 0 and 7 have none at all.
    const TextCase texts[] = {
        {22, 1, "市街地(DID補正) (1) (2) "}, {23, 1, "市街地(一般交通影響なし)"}, {0, 6, "大都市(2)"},
        {25, 6, ""}, {8, 0, std::nullopt}, {8, 7, std::nullopt},
    };
    for (const auto& c : texts) EXPECT_EQ(HoseiClassText(p, c.workType, c.cls), c.text) << c.workType << "/" << c.cls;

    // The form applies the factors for work types 1..22 to every work type.
    const HoseiTables t = JobFormHoseiTables(p);
    const HoseiFactors above22 = ApplyHoseiFactors(23, "2", t);
    EXPECT_EQ(above22.Kyotu, 1.3f);
    // Genba tells the two results apart: 1.0 from the entry of class 2, 1.1 from the special pair,
    // where Kyotu is 1.3 in both.
    EXPECT_EQ(above22.Genba, 1.0f);
    const HoseiFactors special = ApplyHoseiFactors(5, "1", t);
    EXPECT_EQ(special.Kyotu, 1.3f);
    EXPECT_EQ(special.Genba, 1.1f);
    const HoseiFactors none = ApplyHoseiFactors(3, "", t);
    EXPECT_EQ(none.Kyotu, 0.0f);
}

// The whole-work and indirect-cost windows read the class text as a number
// and leave the class itself alone (unlike the job form).
TEST(HeaderLabels, ClassFactorsOfTheConditionWindows) {
    HoseiParameters p;
    for (std::size_t c = 0; c <= 6; ++c) {
        p.HoseiKyotuFactors[0][c] = 1.0f + 0.1f * static_cast<float>(c);
        p.HoseiGenbaFactors[0][c] = 2.0f + 0.1f * static_cast<float>(c);
        p.HoseiKyotuFactors[1][c] = 9.0f;  // the second variant is never used
    }
    // For work type 5 the exact text "1" takes this pair, while " 1" reads as the number 1 and
    // takes the table's 1.1 and 2.1.
    p.HoseiSpecialFactors = {1.5f, 1.2f};
    struct Case {
        const char* cls;
        int workType;
        std::optional<vb::Single> kyotu, genba;
    } cases[] = {
        {"1", 5, 1.5f, 1.2f},   {"1", 21, 1.5f, 1.2f}, {"1", 6, 1.1f, 2.1f},
        {"6", 23, 1.6f, 2.6f},  // no "6" to "5" here: the windows change the box
        {"06", 3, 1.6f, 2.6f},  // read as a number
        {"", 3, 1.0f, 2.0f},    {" 1", 5, 1.1f, 2.1f},  // only the text "1" is special
        {"7", 3, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto f = FactorsOfClass(p, c.cls, c.workType);
        EXPECT_EQ(f.has_value(), c.kyotu.has_value()) << c.cls << "/" << c.workType;
        // The expected Kyotu and Genba are present or absent together, so the check of one covers
        // both before they are read.
        if (!f || !c.kyotu) continue;
        EXPECT_EQ(f->Kyotu, *c.kyotu) << c.cls << "/" << c.workType;
        EXPECT_EQ(f->Genba, *c.genba) << c.cls << "/" << c.workType;
    }
}

TEST(HeaderLabels, ImageUpFactorAfterAClassPick) {
    // Class "1" gives 0 for 6 and 4 but no new factor for 5; class "0" gives none even for 6.
    EXPECT_EQ(ImageUpAfterClassPick("1", 6), 0.0);
    EXPECT_EQ(ImageUpAfterClassPick("1", 4), 0.0);
    EXPECT_EQ(ImageUpAfterClassPick("1", 5), std::nullopt);
    EXPECT_EQ(ImageUpAfterClassPick("0", 6), std::nullopt);
    EXPECT_EQ(ImageUpAfterClassPick("2", 1), std::nullopt);
}

TEST(HeaderLabels, LabelsOfAShownRecord) {
    KojiRecord r;
    r.EstimateKind = "1";
    r.ChangeCount = 2;
    r.TaxAmount[1] = 50000;
    JobRecordLabels l = LabelsOfRecord(r);
    EXPECT_EQ(l.ChangeCount, "2");
    EXPECT_EQ(l.DirectCost, "");
    EXPECT_EQ(l.Tax, "") << "blank while the direct cost is 0, whatever the tax";
    EXPECT_EQ(l.Zentai, "");
    EXPECT_FALSE(l.OtherKindMessage.has_value());

    r.DirectCost[1] = 1234567;
    r.ContractPrice[1] = 2000000;
    r.ZentaiNo = 12;
    r.ContractMode = 2;
    r.EstimateKind = "3";
    l = LabelsOfRecord(r);
    EXPECT_NE(l.DirectCost.find("1,234,567"), std::string::npos) << l.DirectCost;
    EXPECT_NE(l.ContractPrice.find("2,000,000"), std::string::npos);
    EXPECT_EQ(l.Tax.rfind("消費税", 0), 0u);
    EXPECT_NE(l.Tax.find("50,000"), std::string::npos);
    // The mark (随) comes with ContractMode 2. Mode 1 shows the number without it, and mode 0 shows
    // nothing although ZentaiNo is still 12.
    EXPECT_EQ(l.Zentai, "合算工事No\r12(随)");
    EXPECT_EQ(l.OtherKindMessage, "土地改良工事のデータです。");

    r.ContractMode = 1;
    // A kind without a message of its own gets the general one; "1" above gets none.
    r.EstimateKind = "x";
    l = LabelsOfRecord(r);
    EXPECT_EQ(l.Zentai, "合算工事No\r12");
    EXPECT_EQ(l.OtherKindMessage, "工事のデータです。");
    r.ContractMode = 0;
    EXPECT_EQ(LabelsOfRecord(r).Zentai, "");
}

}  // namespace

#pragma once
// What the job form shows beside its code boxes, and the reactions between
// boxes: the label texts, the correction factors that follow the correction
// class and the work type, the levee-height box of work type 8.
//
// The option names and factor tables of the indirect-cost classes come from
// the work-type master and the parameter file (koshu_record.h,
// hosei_tables.h); the rules here take them as arguments.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "job/hosei_tables.h"
#include "store/job_files.h"
#include "platform/vb/single.h"

namespace job {

// The label of a code box whose names run 1..count: the name of the value,
// or nothing (the label keeps its caption) for any other value.
std::optional<std::string> CodeLabel(std::string_view text, int count, const std::function<std::string(int)>& nameOf);
// The guarantee label: as CodeLabel, but blank for a value out of range.
std::string HoshoLabel(std::string_view text, int count, const std::function<std::string(int)>& nameOf);
// The texts of the site-environment areas 0..2 and of the levee heights 0..1.
inline constexpr std::array<const char*, 3> kImageTexts = {"なし", "地方部", "市街地"};
inline constexpr std::array<const char*, 2> kEnteiTexts = {"20m未満", "20m以上"};
// Site-environment area 0 "なし", 1 "地方部", 2 "市街地"; otherwise unchanged.
std::optional<std::string> ImageLabel(std::string_view text);
// Levee height 0 "20m未満", 1 "20m以上"; otherwise unchanged.
std::optional<std::string> EnteiLabel(std::string_view text);

// The levee-height box is shown only while the work-type box holds exactly
// "8" ("08" hides it).
bool LeveeHeightShown(std::string_view workTypeText);

// A correction factor box changed: under correction class 6 a 0 becomes 1.
double FactorAfterChange(std::string_view correctionClassText, double value);

// Correction factors per correction class 0..6 (first variant, used for every
// work type), and the pair of special factors of class 1 for work types 5, 7,
// 10, 11 and 21.
struct HoseiTables {
    std::array<vb::Single, 7> Kyotu{};
    std::array<vb::Single, 7> Genba{};
    vb::Single SpecialKyotu = 0;
    vb::Single SpecialGenba = 0;
};
struct HoseiFactors {
    std::string CorrectionClass;      // "6" becomes "5" for work types above 22
    std::optional<vb::Single> Kyotu;  // nothing: the box keeps its value
    std::optional<vb::Single> Genba;
};
// The factors the two factor boxes take for a work type and the text of the
// correction-class box (blank counts as class 0; a class outside 0..6 leaves
// the boxes alone).
HoseiFactors ApplyHoseiFactors(int workType, std::string_view correctionClass, const HoseiTables& tables);
// The factor tables the job form applies: the first variant of the loaded
// parameters for every work type, and the special pair.
HoseiTables JobFormHoseiTables(const HoseiParameters& p);

// The factors the whole-work and indirect-cost windows give their two factor
// boxes for a correction class: the special pair for class "1" of work types
// 5, 7, 10, 11 and 21, else the first variant of the class (its text read as
// a number); nothing for a class outside 0..6.
struct ClassFactors {
    vb::Single Kyotu = 0;
    vb::Single Genba = 0;
};
std::optional<ClassFactors> FactorsOfClass(const HoseiParameters& p, std::string_view classText, int workType);

// The text of correction class 1..HoseiOptionCount in the variant of the
// work type (above 22: the second); nothing for any other class.
std::optional<std::string> HoseiClassText(const HoseiParameters& p, int workType, int correctionClass);

// The hidden image-up factor after a correction class is picked: 0 when the
// site-environment area is 1 and the class is below 5 or exactly 6, otherwise
// nothing (the box is emptied).
std::optional<double> ImageUpAfterClassPick(std::string_view envText, int correctionClass);

// The honorifics the spin button steps through (the last two end in a
// full-width blank).
inline constexpr std::array<std::string_view, 3> kHonorifics = {"御中", "様　", "殿　"};

// The read-only labels of a shown job record.
struct JobRecordLabels {
    std::string ChangeCount;               // LaHEN
    std::string DirectCost, ContractPrice; // blank unless DirectCost(1) > 0
    std::string Tax;                       // "消費税" & the amount, likewise
    std::string Zentai;                    // "合算工事No" CR number, "(随)" under contract mode 2
    // The message for a record of another kind of works ("土地改良" &
    // "工事のデータです。"); nothing for this program's kind "1".
    std::optional<std::string> OtherKindMessage;
    // The words of a job whose breakdown sums could not be stored
    // (store/kept_sums.h): the direct cost, the contract price and the tax
    // are then left blank, as they do not add up to the job's lines.
    std::optional<std::string> KeptSumsMessage;
};
struct KojiRecord;
// `files`: the job's own files, whose note of kept sums is read (none: no note).
JobRecordLabels LabelsOfRecord(const KojiRecord& r, const store::JobFiles& files = {});

}  // namespace job

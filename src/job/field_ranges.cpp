/*
 * Ties the stored fields to their allowed ranges in one table, looks a field up in it by file and
 * field name, and tests stored numbers against a range.
 */
#include "job/field_ranges.h"

#include <cmath>

#include "job/file_names.h"

namespace job {

const std::vector<FieldRange>& FieldRanges() {
    // Built at the first call and kept until the program ends, so the pointers FieldRangeOf hands
    // out stay valid.
    static const std::vector<FieldRange> table = {
        {files::kJobs, "KyotuFactor", kFactorRange},
        {files::kJobs, "GenbaFactor", kFactorRange},
        {files::kJobs, "ImageUpRate", kFactorRange},
        {files::kJobs, "IppanAddRate", kAddRateRange},
        {files::kJobs, "GenbaAddRate", kAddRateRange},
        {files::kJobs, "KyotuAddRate", kAddRateRange},
        {files::kJobs, "JobTaxRate", kTaxRateRange},
        {files::kZentai, "ZentaiHoseiKyotu", kFactorRange},
        {files::kZentai, "ZentaiHoseiGenba", kFactorRange},
        {files::kZentai, "ZentaiHoseiKankyo", kFactorRange},
        {files::kZentai, "ZentaiZeiRate", kTaxRateRange},
        {files::kTaxRate, "Rate", kTaxRateRange},
        {files::kKoshu, "KyotuLowRate", kKoshuRateRange},
        {files::kKoshu, "KyotuA", kKoshuARange},
        {files::kKoshu, "KyotuB", kKoshuBRange},
        {files::kKoshu, "KyotuHighRate", kKoshuRateRange},
        {files::kKoshu, "GenbaLowRate", kKoshuRateRange},
        {files::kKoshu, "GenbaA", kKoshuARange},
        {files::kKoshu, "GenbaB", kKoshuBRange},
        {files::kKoshu, "GenbaHighRate", kKoshuRateRange},
    };
    return table;
}

const shell::ValueRange* FieldRangeOf(std::string_view file, std::string_view field) {
    // Both names must match exactly, upper and lower case included.
    for (const FieldRange& f : FieldRanges())
        if (f.file == file && f.field == field) return &f.range;
    return nullptr;
}

bool StoredWithin(double v, const shell::ValueRange& r) { return std::isfinite(v) && r.contains(v); }

bool StoredWithin(vb::Single v, const shell::ValueRange& r) {
    // The shown decimal is tested, not the widened float: 99.999f widens to about 99.9990005,
    // which is past the upper end of kAddRateRange although it shows as 99.999.
    return vb::IsFinite(v) && StoredWithin(vb::ShownValue(v), r);
}

}  // namespace job

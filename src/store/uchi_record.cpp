/*
 * Lays out two stored records as tables that tie each member to its byte offset, and lists the
 * amounts that are held to kAmountBound. Each table and list is built on the first call and shared
 * afterwards.
 */
#include "store/uchi_record.h"

#include "store/damage.h"

namespace store {

using namespace codec;

const std::vector<BoundedField>& UchiRecord::boundedFields() {
    static const std::vector<BoundedField> f = {
        {"Amount", "金額", kAmountBound},
        {"NijiAmount", "二次製品金額", kAmountBound},
        {"BudgetAmount", "実行予算金額", kAmountBound},
        {"ShobunAmount", "処分費", kAmountBound},
    };
    return f;
}

const std::vector<BoundedField>& UchiExtRecord::boundedFields() {
    static const std::vector<BoundedField> f = {{"KanzaiAmount", "管材費", kAmountBound}};
    return f;
}

// Offsets must follow on without overlap: HeadingName starts at 68 and takes 24 bytes, so
// DewaterMark sits at 92. Changing one width moves every later offset and breaks the reading of
// existing files.
const Table<UchiRecord>& UchiRecord::fields() {
    using R = UchiRecord;
    static const Table<R> table{
        number<&R::Code>("Code", 0),
        number<&R::Quantity>("Quantity", 4),
        number<&R::Amount>("Amount", 20),
        number<&R::NijiAmount>("NijiAmount", 36),
        number<&R::BudgetAmount>("BudgetAmount", 52),
        text<&R::HeadingName>("HeadingName", 68, 24),
        text<&R::DewaterMark>("DewaterMark", 92, 1),
        text<&R::PrintMark>("PrintMark", 93, 1),
        number<&R::ShobunAmount>("ShobunAmount", 94),
        raw<&R::Reserved102>("Reserved102", 102),
    };
    return table;
}

// Blanks the texts by walking the table, so a text member missing from fields() would not be
// blanked.
UchiRecord::UchiRecord() { blankTexts(fields(), *this); }
const Table<UchiExtRecord>& UchiExtRecord::fields() {
    using R = UchiExtRecord;
    static const Table<R> table{
        number<&R::KanzaiAmount>("KanzaiAmount", 0),
        raw<&R::Reserved16>("Reserved16", 16),
    };
    return table;
}

}  // namespace store

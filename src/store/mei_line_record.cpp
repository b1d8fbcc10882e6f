/*
 * Ties the members of the two line records to their byte positions on disk. The tables drive the
 * constructors here, which blank the text fields, and give the bounded quantity its field name.
 * Changing an offset or width changes how existing files are read.
 */
#include "store/mei_line_record.h"

#include "store/damage.h"

namespace store {

using namespace codec;

// A line holds quantities, no amounts: every number within what a read takes.
const std::vector<BoundedField>& MeiLineRecordA::boundedFields() {
    static const std::vector<BoundedField> f = {{"Quantity", "数量", kFigureBound}};
    return f;
}

const std::vector<BoundedField>& MeiLineRecord::boundedFields() {
    static const std::vector<BoundedField> f = {{"Quantity", "数量", kFigureBound}};
    return f;
}

const Table<MeiLineRecordA>& MeiLineRecordA::fields() {
    using R = MeiLineRecordA;
    // The fields leave no gap: the quantity takes bytes 8 to 15, the flags 16 and 17, the note 18
    // to 25 and the reserve 26 and 27, 28 in all.
    static const Table<R> table{
        number<&R::ComponentCode>("ComponentCode", 0),
        number<&R::OwnerCode>("OwnerCode", 4),
        number<&R::Quantity>("Quantity", 8),
        text<&R::Base1Flag>("Base1Flag", 16, 1),
        text<&R::Base2Flag>("Base2Flag", 17, 1),
        text<&R::LineNote>("LineNote", 18, 8),
        raw<&R::LineReserved>("LineReserved", 26),
    };
    return table;
}

MeiLineRecordA::MeiLineRecordA() { blankTexts(fields(), *this); }
const Table<MeiLineRecord>& MeiLineRecord::fields() {
    using R = MeiLineRecord;
    // Two quantities fill bytes 8 to 23, so what follows sits 8 bytes later than in the basic
    // line; the reserve from 34 ends the record at 76.
    static const Table<R> table{
        number<&R::ComponentCode>("ComponentCode", 0),
        number<&R::OwnerCode>("OwnerCode", 4),
        number<&R::Quantity>("Quantity", 8),
        text<&R::Base1Flag>("Base1Flag", 24, 1),
        text<&R::Base2Flag>("Base2Flag", 25, 1),
        text<&R::LineNote>("LineNote", 26, 8),
        raw<&R::LineReserved>("LineReserved", 34),
    };
    return table;
}

MeiLineRecord::MeiLineRecord() { blankTexts(fields(), *this); }
}  // namespace store

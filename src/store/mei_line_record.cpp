#include "store/mei_line_record.h"

namespace store {

using namespace codec;

const Table<MeiLineRecordA>& MeiLineRecordA::fields() {
    using R = MeiLineRecordA;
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

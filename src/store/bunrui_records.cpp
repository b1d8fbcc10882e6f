/*
 * Lays out the three kinds of class record as byte tables, each giving a field's offset and, for
 * texts, its width. A table is built once, on the first call of fields(), and the constructors use
 * it to blank the texts.
 */
#include "store/bunrui_records.h"

namespace store {

using namespace codec;

const Table<Bunrui1Record>& Bunrui1Record::fields() {
    using R = Bunrui1Record;
    static const Table<R> table{
        number<&R::ClassNo>("ClassNo", 0),
        text<&R::ClassName>("ClassName", 2, 20),
        number<&R::ColorIndex>("ColorIndex", 22),
        text<&R::Reserved>("Reserved", 24, 6),
    };
    return table;
}
Bunrui1Record::Bunrui1Record() { blankTexts(fields(), *this); }

const Table<Bunrui2Record>& Bunrui2Record::fields() {
    using R = Bunrui2Record;
    // The codes are single bytes at 0 and 1, so the name still starts at 2.
    static const Table<R> table{
        number<&R::LargeCode>("LargeCode", 0),
        number<&R::MiddleCode>("MiddleCode", 1),
        text<&R::ClassName>("ClassName", 2, 20),
        number<&R::ColorIndex>("ColorIndex", 22),
        text<&R::Reserved>("Reserved", 24, 6),
    };
    return table;
}
Bunrui2Record::Bunrui2Record() { blankTexts(fields(), *this); }

const Table<Bunrui3Record>& Bunrui3Record::fields() {
    using R = Bunrui3Record;
    // The third code byte moves the name to 3..22 and the colour to 23; Reserved gives up one
    // byte, 25..29, to keep 30.
    static const Table<R> table{
        number<&R::LargeCode>("LargeCode", 0),
        number<&R::MiddleCode>("MiddleCode", 1),
        number<&R::SmallCode>("SmallCode", 2),
        text<&R::ClassName>("ClassName", 3, 20),
        number<&R::ColorIndex>("ColorIndex", 23),
        text<&R::Reserved>("Reserved", 25, 5),
    };
    return table;
}
Bunrui3Record::Bunrui3Record() { blankTexts(fields(), *this); }

}  // namespace store

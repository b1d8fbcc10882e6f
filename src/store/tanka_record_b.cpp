/*
 * Maps the 333-byte job price record to struct members, using a static table of names and offsets
 * that the constructor also uses to blank the texts. The bounded fields are borrowed from the
 * master record, which works because both tables use the same five names.
 */
#include "store/tanka_record_b.h"

#include "store/damage.h"
#include "store/tanka_record_a.h"

namespace store {

using namespace codec;
using R = TankaRecordB;

// A job's price holds the prices and parts a master price holds, under the
// same names.
const std::vector<BoundedField>& TankaRecordB::boundedFields() { return TankaRecordA::boundedFields(); }

const Table<R>& TankaRecordB::fields() {
    // Offsets agree with the master record only up to Price at 68. A pair takes 16 bytes here, so
    // NijiPrice follows at 84, where the master has it at 308; an offset taken from one record
    // type must not be used on the other. The 9 raw bytes at 324 end at kLength, 333.
    static const Table<R> table{
        number<&R::Code>("Code", 0),
        text<&R::Name>("Name", 4, 30),
        text<&R::Spec>("Spec", 34, 30),
        text<&R::Unit>("Unit", 64, 4),
        number<&R::Price>("Price", 68),
        number<&R::NijiPrice>("NijiPrice", 84),
        number<&R::BudgetPrice>("BudgetPrice", 100),
        number<&R::SheetQty>("SheetQty", 116),
        number<&R::RegYearMonth>("RegYearMonth", 118),
        text<&R::ZappiMode>("ZappiMode", 122, 1),
        number<&R::UnitBase>("UnitBase", 123),
        text<&R::MeisaiMark>("MeisaiMark", 131, 1),
        text<&R::RateFlag2>("RateFlag2", 132, 1),
        text<&R::RateFlag1>("RateFlag1", 133, 1),
        text<&R::Code2>("Code2", 134, 10),
        text<&R::Code3>("Code3", 144, 10),
        text<&R::BudgetManual>("BudgetManual", 154, 1),
        number<&R::CalcGroup>("CalcGroup", 155),
        number<&R::CalcItem>("CalcItem", 157),
        text<&R::Memo>("Memo", 159, 40),
        text<&R::Reserved199>("Reserved199", 199, 30),
        text<&R::GCode>("GCode", 229, 14),
        number<&R::ShobunAmount>("ShobunAmount", 243),
        text<&R::QtyPrintMark>("QtyPrintMark", 259, 1),
        number<&R::QtyFactor>("QtyFactor", 260),
        number<&R::CondCodes>("CondCodes", 264),
        text<&R::NoPrint>("NoPrint", 292, 1),
        number<&R::SekouQty>("SekouQty", 293),
        text<&R::MemoPrint>("MemoPrint", 297, 1),
        text<&R::Sig4Off>("Sig4Off", 298, 1),
        text<&R::TwoDecimals>("TwoDecimals", 299, 1),
        number<&R::Multiplier>("Multiplier", 300),
        text<&R::PriceKind>("PriceKind", 304, 1),
        text<&R::KanzaiFlag>("KanzaiFlag", 305, 1),
        number<&R::KanzaiAmount>("KanzaiAmount", 306),
        number<&R::PackWorkType>("PackWorkType", 322),
        raw<&R::Reserved324>("Reserved324", 324),
    };
    return table;
}

// Reserved199 is a text entry, so it is blanked with the others, while the raw Reserved324 stays
// zero. SheetQty, UnitBase, QtyFactor and Multiplier keep their declared 1.
TankaRecordB::TankaRecordB() { blankTexts(fields(), *this); }


}  // namespace store

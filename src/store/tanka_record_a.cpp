/*
 * Maps the 769-byte master price record to struct members through one static table that pairs a
 * name and a byte offset with each listed member. The constructor walks that same table to blank
 * the texts, so constructing a record also builds the table if nothing has asked for it yet. Code
 * elsewhere asks for offsets by these names, for example to test the composed mark in stored bytes
 * without decoding the record.
 */
#include "store/tanka_record_a.h"

#include "store/damage.h"

namespace store {

using namespace codec;
using R = TankaRecordA;

// TankaRecordB hands out this very list as its own, so an entry added or renamed here changes the
// job record's bounded fields too.
const std::vector<BoundedField>& TankaRecordA::boundedFields() {
    static const std::vector<BoundedField> f = {
        {"Price", "単価", kAmountBound},
        {"NijiPrice", "二次製品単価", kAmountBound},
        {"BudgetPrice", "実行予算単価", kAmountBound},
        {"ShobunAmount", "処分費", kAmountBound},
        {"KanzaiAmount", "管材費", kAmountBound},
    };
    return f;
}

const Table<R>& TankaRecordA::fields() {
    // Entries lie end to end with no padding: Price starts at 68 and holds 28 doubles, 224 bytes,
    // so KanzaiAmount starts at 292. The last entry, 3 bytes at 766, ends at kLength, 769. Moving
    // or widening one entry shifts those after it and makes existing files unreadable.
    static const Table<R> table{
        number<&R::Code>("Code", 0),
        text<&R::Name>("Name", 4, 30),
        text<&R::Spec>("Spec", 34, 30),
        text<&R::Unit>("Unit", 64, 4),
        number<&R::Price>("Price", 68),
        number<&R::KanzaiAmount>("KanzaiAmount", 292),
        number<&R::Reserved300>("Reserved300", 300),
        number<&R::NijiPrice>("NijiPrice", 308),
        text<&R::CodeB>("CodeB", 532, 10),
        raw<&R::Reserved542>("Reserved542", 542),
        number<&R::BudgetPrice>("BudgetPrice", 548),
        number<&R::SheetQty>("SheetQty", 556),
        number<&R::RegYearMonth>("RegYearMonth", 558),
        text<&R::ZappiMode>("ZappiMode", 562, 1),
        number<&R::UnitBase>("UnitBase", 563),
        text<&R::MeisaiMark>("MeisaiMark", 571, 1),
        number<&R::ClassCode>("ClassCode", 572),
        text<&R::RateFlag2>("RateFlag2", 575, 1),
        text<&R::RateFlag1>("RateFlag1", 576, 1),
        text<&R::Code2>("Code2", 577, 10),
        text<&R::Code3>("Code3", 587, 10),
        text<&R::Reserved597>("Reserved597", 597, 1),
        text<&R::AllDistricts>("AllDistricts", 598, 1),
        text<&R::BudgetManual>("BudgetManual", 599, 1),
        number<&R::CalcGroup>("CalcGroup", 600),
        number<&R::CalcItem>("CalcItem", 602),
        text<&R::Memo>("Memo", 604, 40),
        number<&R::UnitRefPrice>("UnitRefPrice", 644),
        number<&R::UnitRefYm>("UnitRefYm", 652),
        number<&R::KeizaiPrice>("KeizaiPrice", 654),
        number<&R::KeizaiYm>("KeizaiYm", 662),
        number<&R::BukkaPrice>("BukkaPrice", 664),
        number<&R::BukkaYm>("BukkaYm", 672),
        text<&R::GCode>("GCode", 674, 14),
        number<&R::GPrice>("GPrice", 688),
        number<&R::ShobunAmount>("ShobunAmount", 696),
        text<&R::QtyPrintMark>("QtyPrintMark", 704, 1),
        number<&R::QtyFactor>("QtyFactor", 705),
        number<&R::CondCodes>("CondCodes", 709),
        number<&R::Reserved737>("Reserved737", 737),
        number<&R::SekouQty>("SekouQty", 739),
        text<&R::MemoPrint>("MemoPrint", 743, 1),
        number<&R::SortOrder>("SortOrder", 744),
        text<&R::Code12>("Code12", 746, 12),
        text<&R::Sig4Off>("Sig4Off", 758, 1),
        text<&R::TwoDecimals>("TwoDecimals", 759, 1),
        number<&R::Multiplier>("Multiplier", 760),
        text<&R::PriceKind>("PriceKind", 764, 1),
        text<&R::KanzaiFlag>("KanzaiFlag", 765, 1),
        raw<&R::Reserved766>("Reserved766", 766),
    };
    return table;
}

// Reserved542 is raw bytes rather than a text entry, so it gets its blanks here; Reserved766 keeps
// its zeros. Numbers keep the defaults of their member declarations.
TankaRecordA::TankaRecordA() : Reserved542(filledBytes<6>(' ')) { blankTexts(fields(), *this); }


}  // namespace store

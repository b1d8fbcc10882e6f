#pragma once
// The classification master as plain operations: reading a class by number,
// finding the middle classes of a large class and the small classes of a
// middle class through the indexes, creating, renaming, recolouring and
// deleting classes with their index slots, the in-use check of a class code,
// the repair of the two class indexes, the unit prices filed under one class
// code in their list order, the walk from a large or middle class down to its
// leaf classes, and the filing of a code range under one class.
//
// Record layouts and file formats are those of bunrui_records.h and
// slot_index.h (bunIX2.MAS one byte per bun2.mas record, bunIX3.MAS two bytes
// per bun3.mas record, nM-IXR.mas three bytes per nM-DATA.mas record). Every
// call opens what it needs and leaves nothing open; file errors reach the
// caller as vb::PlatformError.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/stop_token.h"
#include "store/bunrui_records.h"
#include "store/job_files.h"

namespace store {

inline constexpr int kClassesPerLevel = 50;
// Unit prices taken from one class by the lists, prints and recalculation.
inline constexpr int kClassPriceLimit = 1000;

// Large, middle and small class number (0 = level not set); the ClassCode of
// a unit price. Three zeros = unclassified.
using ClassCode = std::array<uint8_t, 3>;
// The three-character form of a class as the class picker hands it on:
// Chr(large) Chr(middle) Chr(small).
std::string ClassKey(const ClassCode& code);
// A class key read back: the codes of its first three characters (a
// missing character gives 0).
ClassCode ClassCodeOf(std::string_view picked);
// The class box text of the unit-price forms: each number right-aligned in
// two characters, 0 as two blanks (5, 12, 0 give " 512  ").
std::string ClassCodeText(const ClassCode& code);
// "##" of one level: two characters, right-aligned, two blanks for 0.
std::string ClassNoText(int n);
// The class as the range classification and the printed lists show it: the
// three levels of ClassNoText joined by "-" (29, 0, 0 give "29-  -  ").
std::string ClassNumbersText(const ClassCode& code);

// ---- records as values -------------------------------------------------------
// A record beyond the end of its file reads as a free record (blank name,
// codes 0); a record cut short raises 62. The forms that take an Area work on
// the classes of that area, the others on the open area's.
Bunrui1Record GetBunrui1(const Area& area, int32_t n);
Bunrui2Record GetBunrui2(const Area& area, int32_t r);
Bunrui3Record GetBunrui3(const Area& area, int32_t r);
Bunrui1Record GetBunrui1(int32_t n);
Bunrui2Record GetBunrui2(int32_t r);
Bunrui3Record GetBunrui3(int32_t r);
void PutBunrui1(const Area& area, int32_t n, const Bunrui1Record& record);
void PutBunrui1(int32_t n, const Bunrui1Record& record);
// The record and its index slot.
void PutBunrui2(const Area& area, int32_t r, const Bunrui2Record& record);
void PutBunrui2(int32_t r, const Bunrui2Record& record);
void PutBunrui3(const Area& area, int32_t r, const Bunrui3Record& record);
void PutBunrui3(int32_t r, const Bunrui3Record& record);
// Whole records of bun1.mas, bun2.mas, bun3.mas.
int32_t Bunrui1Count(const Area& area);
int32_t Bunrui2Count(const Area& area);
int32_t Bunrui3Count(const Area& area);
int32_t Bunrui2Count();
int32_t Bunrui3Count();

// Whether large class n (1..50) is in use (ClassNo 1 or more).
bool LargeClassExists(int n);

// Entry n (1..50) is the record of class n, 0 when there is none; entry 0 is
// not used. Every index slot holding the key names a record; its own class
// number gives the entry (a later record of the same number wins), a number
// outside 1..50 is passed over, and so is a slot that names a record beyond
// the end of its file.
using ClassMap = std::array<int32_t, kClassesPerLevel + 1>;
ClassMap MiddleClassMap(int large);
ClassMap SmallClassMap(int large, int middle);
int CountClasses(const ClassMap& map);
// Highest class number present, 0 when none.
int LastClassNo(const ClassMap& map);

// The names of a class as far as its levels exist (blank for a level that is
// 0 or not found); the records found first for each level.
struct ClassNames {
    std::string large, middle, small;
};
ClassNames NamesOfClass(const ClassCode& code);

// ---- editing (bunrui_mas) ------------------------------------------------------
// bun1.mas extended to 50 records: each missing record written free (ClassNo
// 0, blank name and Reserved); left as it is in an area opened for reading
// only.
void ExtendLargeClassFile();
// Large class n named (created when free); colour and Reserved kept.
void SaveLargeClass(int n, const std::string& name);
// Middle class (large, middle) named: the record `record` rewritten (codes,
// name; colour and Reserved kept), or when `record` is below 1 a new record
// appended with colour 0 and a blank Reserved. The index slot is written in
// both cases. Returns the record number.
int32_t SaveMiddleClass(int large, int middle, int32_t record, const std::string& name);
int32_t SaveSmallClass(int large, int middle, int small, int32_t record, const std::string& name);
// ColorIndex of a class record (level 1: record = class number).
void SetClassColour(int level, int32_t record, int16_t colour);
// The record freed in place (codes 0, blank name, colour 0; Reserved kept)
// with its slot 0; never reused.
void DeleteLargeClass(int n);
void DeleteMiddleClass(int32_t record);
void DeleteSmallClass(int32_t record);

// Whether a live basic unit price (code not 0) is filed under exactly `code`.
bool CountPricesUsingClass(const ClassCode& code);

// Rewrites every slot of bunIX2.MAS and bunIX3.MAS from the codes held by
// bun2.mas and bun3.mas (holes give zero slots). An index is never
// shortened; blocks it has beyond its data file's need become zero blocks.
// The old indexes are set aside first and put back when the rebuild fails,
// so a failure never leaves a half-rebuilt index; the failure is rethrown.
void RebuildClassIndexes();

// The class files as their readers need them, checked where they are read
// (the class master and the picker as they open): class records holding
// codes no class can have (a large class whose number is not its record's,
// a class number above 50, a level set below one that is not) and records cut
// short are noted as damage; bunIX2.MAS and bunIX3.MAS are compared slot by
// slot with the records of bun2.mas and bun3.mas and rebuilt from them when
// they differ. One message says what was rebuilt and what cannot be read.
// A bun1.mas that does not reach the large classes the middle and small
// classes name (an emptied file) is noted too. True when anything was found.
bool CheckClassFiles();
// The rules of a class record: a large class whose number is neither 0 (free)
// nor its record's (n); a middle or small class whose levels are not all set
// to class numbers (1..50) below a set large class, or not all 0 (free).
bool LargeClassCannotBe(const Bunrui1Record& l, int32_t n);
bool MiddleClassCannotBe(const Bunrui2Record& m);
bool SmallClassCannotBe(const Bunrui3Record& c);

// The class files of `area` as CheckClassFiles looks at them, with nothing
// noted, shown or rebuilt (a release of masters is checked so before it is
// installed): the class files (names) holding a record that cannot be read,
// cut short, or (bun1.mas) not reaching the large classes the others name;
// and the indexes (names) that do not mirror their records.
struct ClassFilesCheck {
    std::vector<std::string> damaged;
    std::vector<std::string> outOfStep;
};
ClassFilesCheck InspectClassFiles(const Area& area);
// The one check every reader of the class files makes before it reads them
// (the class windows, the class prints, the search by class, the price list
// by class): CheckClassFiles, made again only when one of the five files
// changed since (a write of the program's own steps moves the note on).
bool CheckClassFilesBeforeReading();

// ---- unit prices of a class ------------------------------------------------------
// The nM-DATA.mas records of the live prices filed under `code`, in index
// order cut at `limit` (the class lists and prints keep kClassPriceLimit, the
// search window every price), then sorted by key: with the display-order
// switch on (displayOrderOff 0) display order × 100000 + code, a code above
// 9999 with display order 0 taking display order 999; off: the code.
struct ClassPrices {
    std::vector<int32_t> records;
    std::vector<double> keys;
    int32_t leftOut = 0;  // live prices of the class beyond the cut
    int32_t count() const { return static_cast<int32_t>(records.size()); }
};
ClassPrices CollectClassPrices(const ClassCode& code, int16_t displayOrderOff,
                               int32_t limit = kClassPriceLimit);
// The sort key of one price.
double ClassPriceKey(int32_t code, int16_t displayOrder, int16_t displayOrderOff);

// ---- the walk to the leaf classes ---------------------------------------------------
// The leaf classes below a large or middle class in ascending order, each
// with its collected prices; the leaf action runs for every leaf with prices.
// Before each middle and small class pending events run and the walk ends
// once `stop` says a stop was asked.
using LeafAction = std::function<void(const ClassCode& leaf, const ClassPrices& prices)>;
struct ClassWalk {
    LeafAction leaf;
    int16_t displayOrderOff = 0;
    shell::StopToken stop{};  // the stop of the operation that walks
};
void WalkLargeClass(int large, const ClassWalk& walk);
void WalkMiddleClass(int large, int middle, const ClassWalk& walk);

// Every composed basic price ("+", code not 0) of nM-DATA.mas in record order.
std::vector<int32_t> ComposedPriceRecords();

// ---- range classification ---------------------------------------------------------
// Files every basic price whose code (as the code index nM-IXO.mas holds it)
// lies in from..to under `code`: the record's ClassCode and its nM-IXR.mas
// slot. Slots past the last record and deleted records are left alone.
// `progress` gets the percentage of the code index done before each block
// and returns true to stop there. Returns the number of prices filed.
int32_t SetClassForCodeRange(int32_t from, int32_t to, const ClassCode& code,
                             const std::function<bool(int percent)>& progress = {});

}  // namespace store

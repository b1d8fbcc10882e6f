/*
 * Builds a complete data area of masters: district names, work types, three levels of classes,
 * directly entered prices and the prices composed from them. The constant tables hold the content,
 * and a PriceBook shifts the codes and scales the price level, so one set of tables can serve
 * several books. The entry points run their work through onArea, which points the shared shell
 * state at the target folder, because the store routines called here work on that state and not on
 * a folder argument. Within a run the order matters: old files go first, then prices are appended,
 * and composed prices are calculated last.
 */
#include "tools/sample_area.h"

#include "tools/calc_files.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "job/file_names.h"
#include "job/koshu_record.h"
#include "platform/text/fixed_field.h"
#include "platform/vb/record_file.h"
#include "shell/paths.h"
#include "shell/state.h"
#include "store/bunrui_store.h"
#include "store/cost_item_names.h"
#include "store/file_names.h"
#include "store/mei_store_a.h"
#include "store/sheet_recompute.h"
#include "store/slot_index.h"
#include "store/state.h"
#include "store/tanka_store_a.h"

namespace sample {

namespace {

using Class = std::array<uint8_t, 3>;

// Position gives the district number less one: 札幌 is district 1, 東京 is 13, 神戸 is 28.
// kDistrictFactor runs in the same order, so an entry moved here has to move there too.
const char* const kDistricts[28] = {
    "札幌",     "青森", "盛岡",   "仙台", "秋田", "山形", "福島", "水戸", "宇都宮", "前橋",
    "さいたま", "千葉", "東京",   "横浜", "新潟", "富山", "金沢", "福井", "甲府",   "長野",
    "岐阜",     "静岡", "名古屋", "津",   "大津", "京都", "大阪", "神戸",
};

// Price level of each district against the base price.
const double kDistrictFactor[28] = {
    1.02, 0.95, 0.96, 1.00, 0.95, 0.96, 0.97, 0.98, 0.98, 0.97, 1.03, 1.03, 1.08, 1.06,
    0.98, 0.97, 0.99, 0.96, 0.98, 0.98, 0.99, 1.01, 1.04, 0.98, 1.00, 1.03, 1.06, 1.04,
};

// A top-level class; its number is also the record number it is written under.
struct LargeClass {
    uint8_t no;
    const char* name;
    int16_t color;
};
// A middle class, identified by the pair of its own number and its large class; the middle number
// restarts at 1 within each large class.
struct MiddleClass {
    uint8_t large, middle;
    const char* name;
};
// The lowest class level, which the prices refer to: the cls triple of a price is the large,
// middle and small number in this order.
struct SmallClass {
    uint8_t large, middle, small;
    const char* name;
};

// The numbers run from 1 without gaps, and the two tables below refer to them, so renumbering a
// class here means changing its children and the cls of the prices as well.
const LargeClass kLarge[] = {
    {1, "労務", 1}, {2, "資材", 2}, {3, "機械", 4}, {4, "土工", 5}, {5, "コンクリート工", 3}, {6, "構造物工", 0},
};
// Each large number used here exists in kLarge, and each pair has at least one entry in kSmall.
const MiddleClass kMiddle[] = {
    {1, 1, "土木労務"},     {2, 1, "生コン・セメント"}, {2, 2, "骨材"},     {2, 3, "鋼材"},
    {2, 4, "燃料"},         {2, 5, "仮設材"},           {3, 1, "建設機械"}, {4, 1, "掘削工"},
    {5, 1, "コンクリート"}, {5, 2, "鉄筋・型枠"},       {6, 1, "擁壁工"},
};
// Every cls in kDirect and composed() is one of these triples; a new price in a new class needs
// its row here first.
const SmallClass kSmall[] = {
    {1, 1, 1, "普通・特殊作業員"},
    {1, 1, 2, "技能労働者"},
    {2, 1, 1, "生コンクリート"},
    {2, 1, 2, "セメント"},
    {2, 2, 1, "砕石・砂"},
    {2, 3, 1, "鉄筋"},
    {2, 4, 1, "燃料"},
    {2, 5, 1, "型枠材"},
    {3, 1, 1, "機械賃料"},
    {3, 1, 2, "機械運転"},
    {4, 1, 1, "掘削"},
    {5, 1, 1, "打設"},
    {5, 2, 1, "鉄筋"},
    {5, 2, 2, "型枠"},
    {6, 1, 1, "擁壁"},
};

// A price entered directly (the same base for every district, scaled by the
// district's price level).
struct Direct {
    // Number within the book; the stored code is the book's codeBase plus this. The lines of
    // composed() refer to the same unshifted numbers.
    int32_t code;
    const char* name;
    const char* spec;
    const char* unit;
    // Yen per unit before the book's level and the district factor are applied, and before
    // rounding.
    double base;
    const char* kind;  // 単価区分: "2" labour, "4" machine rental, "" material
    Class cls;
};

const Direct kDirect[] = {
    {101, "普通作業員", "", "人", 21600, "2", {1, 1, 1}},
    {102, "特殊作業員", "", "人", 25300, "2", {1, 1, 1}},
    {103, "軽作業員", "", "人", 16700, "2", {1, 1, 1}},
    {104, "土木一般世話役", "", "人", 28600, "2", {1, 1, 2}},
    {105, "運転手（特殊）", "", "人", 25900, "2", {1, 1, 2}},
    {106, "運転手（一般）", "", "人", 21300, "2", {1, 1, 2}},
    {107, "型わく工", "", "人", 27300, "2", {1, 1, 2}},
    {108, "鉄筋工", "", "人", 27700, "2", {1, 1, 2}},
    {109, "とび工", "", "人", 27500, "2", {1, 1, 2}},
    {201, "生コンクリート", "18-8-40 (高炉)", "ｍ3", 14500, "", {2, 1, 1}},
    {202, "生コンクリート", "21-8-40 (高炉)", "ｍ3", 15000, "", {2, 1, 1}},
    {203, "生コンクリート", "24-8-20 (高炉)", "ｍ3", 15800, "", {2, 1, 1}},
    {204, "高炉セメント", "B種 バラ", "t", 14000, "", {2, 1, 2}},
    {211, "砕石", "RC-40", "ｍ3", 3900, "", {2, 2, 1}},
    {212, "砕石", "C-40", "ｍ3", 4100, "", {2, 2, 1}},
    {213, "砂", "コンクリート用", "ｍ3", 4800, "", {2, 2, 1}},
    {221, "異形棒鋼", "SD295 D13", "t", 98000, "", {2, 3, 1}},
    {222, "異形棒鋼", "SD345 D16～D25", "t", 96000, "", {2, 3, 1}},
    {231, "軽油", "1.2号 パトロール給油", "㍑", 128, "", {2, 4, 1}},
    {232, "ガソリン", "レギュラー", "㍑", 160, "", {2, 4, 1}},
    {241, "型枠用合板", "12mm 900×1800", "枚", 1800, "", {2, 5, 1}},
    {242, "はく離剤", "", "㍑", 380, "", {2, 5, 1}},
    {301, "バックホウ", "排出ガス対策型 山積0.8m3 賃料", "日", 17500, "4", {3, 1, 1}},
    {302, "コンクリートポンプ車", "ブーム式 90～110m3/h 賃料", "日", 62000, "4", {3, 1, 1}},
    {303, "ダンプトラック", "10t積級 賃料", "日", 21000, "4", {3, 1, 1}},
    {304, "ラフテレーンクレーン", "油圧伸縮ジブ型 25t吊 賃料", "日", 40000, "4", {3, 1, 1}},
    // The monorail of group 16 item 1: its machine, cart and running by the
    // day, its rail by the metre and day of the route.
    {305, "モノレール", "本体 損料", "日", 4800, "4", {3, 1, 1}},
    {306, "モノレール", "台車 損料", "日", 900, "4", {3, 1, 1}},
    {307, "モノレール", "運転 損料", "日", 1500, "4", {3, 1, 1}},
    {308, "モノレール", "レール 損料", "m･日", 30, "4", {3, 1, 1}},
};

// One line of a composed price's detail sheet: a component with its quantity
// per sheet, or a rate line (negative code) whose quantity is the percentage.
struct Line {
    // Positive values are codes from kDirect or composed() before the book's codeBase is added; a
    // negative value marks a rate line and is stored as it stands.
    int32_t component;
    double qty;
    // Stored as Base2Flag "1" when set; otherwise the record's field keeps its initial value.
    bool base2 = false;
};

struct Composed {
    int32_t code;
    const char* name;
    const char* spec;
    const char* unit;
    // How many units the line quantities cover together. Sheet 5102 is for 10 m3 and takes 10.2 m3
    // of concrete, so 1.02 m3 for each m3 placed; sheet 5101 spreads 0.56 days of code 5001 over
    // 100 m3.
    int16_t sheetQty;
    const char* zappi;  // 諸雑費: "1" four digits, "2" three digits, "" none
    Class cls;
    std::vector<Line> lines;
};

// In an order where every sheet comes after the sheets it uses, so that
// recomputing them in this order leaves every price consistent.
const std::vector<Composed>& composed() {
    // Built on the first call and shared by later ones, so the reference handed out stays valid
    // until the program ends.
    static const std::vector<Composed> sheets = {
        {5001,
         "バックホウ運転",
         "排出ガス対策型 山積0.8m3",
         "日",
         1,
         "2",
         {3, 1, 2},
         {{105, 1.0, true}, {231, 93}, {301, 1.0}, {-2, 3}}},
        {5002,
         "コンクリートポンプ車運転",
         "ブーム式 90～110m3/h",
         "日",
         1,
         "1",
         {3, 1, 2},
         {{105, 1.0, true}, {231, 51}, {302, 1.0}, {-2, 2}}},
        {5003,
         "鉄筋加工組立",
         "一般構造物 D13～D25",
         "t",
         1,
         "1",
         {5, 2, 1},
         {{104, 0.6, true}, {108, 2.3, true}, {101, 0.9, true}, {222, 1.03}, {-2, 20}}},
        {5004,
         "型枠製作設置",
         "小型構造物",
         "㎡",
         1,
         "2",
         {5, 2, 2},
         {{104, 0.06, true}, {107, 0.16, true}, {101, 0.08, true}, {241, 0.35}, {242, 0.02}, {-2, 12}}},
        {5101,
         "掘削",
         "バックホウ 土砂 押土なし",
         "ｍ3",
         100,
         "",
         {4, 1, 1},
         {{5001, 0.56}, {101, 0.3, true}, {-2, 4}}},
        {5102,
         "コンクリート打設",
         "ポンプ車 18-8-40",
         "ｍ3",
         10,
         "2",
         {5, 1, 1},
         {{201, 10.2}, {104, 0.4, true}, {102, 0.8, true}, {101, 1.6, true}, {5002, 0.35}, {-2, 5}}},
        {5201,
         "もたれ式擁壁",
         "H=2.0m 基礎砕石共",
         "ｍ",
         1,
         "1",
         {6, 1, 1},
         {{5101, 4.5}, {211, 0.35}, {5102, 1.6, true}, {5004, 3.8, true}, {5003, 0.045, true}, {-3, 1.5}}},
    };
    return sheets;
}

// A district price: the base scaled by the district's level, kept to a
// sensible step (100 yen for labour and large prices, 10 for medium, 1 for
// small ones).
double districtPrice(double base, int district) {
    // The district counts from 1 to 28; anything else would read outside the factor table.
    const double p = base * kDistrictFactor[district - 1];
    // The step follows the scaled price, not the base. For district 1 (factor 1.02), 14500 becomes
    // 14790 and rounds to 14800, 3900 becomes 3978 and rounds to 3980, and 128 becomes 130.56 and
    // rounds to 131.
    const double step = p >= 10000 ? 100 : p >= 1000 ? 10 : 1;
    return std::round(p / step) * step;
}

void writeDistrictNames() {
    // Records are 30 bytes long, and each name is fitted to that same length, so the two numbers
    // must change together.
    vb::RecordFile f(shell::dataFile(store::files::kDistrictNames), 30);
    for (int d = 1; d <= 28; ++d) f.put(d, text::fitBytes(kDistricts[d - 1], 30));
}

// The work-type master: the 25 work types with the coefficients of the
// common temporary cost and the site management cost (limits in millions of
// yen, rates in percent).
struct WorkType {
    const char* name;
    float kyotuLowRate, kyotuA, kyotuB, kyotuHighRate;
    float genbaLowRate, genbaA, genbaB, genbaHighRate;
};
// The row order fixes the record number: 河川工事 is record 1 and 機械設備工事 record 25. Raising
// kKoshuCount without adding a row would still compile, but leave a last entry with a null name
// and zero rates.
const WorkType kWorkTypes[job::kKoshuCount] = {
    {"河川工事", 13.28f, 238.9f, -0.1882f, 5.03f, 42.02f, 1229.1f, -0.2433f, 14.94f},
    {"河川・道路構造物工事", 19.27f, 7778.3f, -0.3967f, 7.08f, 45.21f, 1201.2f, -0.2368f, 17.30f},
    {"海岸工事", 14.83f, 1553.9f, -0.3073f, 6.56f, 41.72f, 1032.6f, -0.2350f, 16.48f},
    {"道路改良工事", 12.53f, 54.6f, -0.0995f, 6.37f, 37.08f, 557.3f, -0.1853f, 17.77f},
    {"鋼橋架設工事", 27.70f, 1053.1f, -0.2488f, 13.69f, 43.56f, 2017.4f, -0.2787f, 13.75f},
    {"ＰＣ橋工事", 27.04f, 9410.8f, -0.3965f, 9.93f, 43.12f, 1137.5f, -0.2397f, 15.42f},
    {"舗装工事", 17.78f, 1162.7f, -0.2925f, 7.33f, 40.67f, 1082.6f, -0.2380f, 15.09f},
    {"砂防・地すべり等工事", 15.89f, 150.1f, -0.1583f, 7.48f, 38.01f, 432.1f, -0.1818f, 16.87f},
    {"公園工事", 12.78f, 81.4f, -0.1293f, 5.85f, 38.69f, 768.6f, -0.2091f, 14.39f},
    {"電線共同溝工事", 11.13f, 69.0f, -0.1272f, 4.94f, 49.78f, 2021.3f, -0.2674f, 19.85f},
    {"情報ボックス工事", 14.06f, 80.1f, -0.1236f, 6.68f, 56.44f, 3196.4f, -0.2902f, 20.06f},
    {"道路維持工事", 24.48f, 11100.0f, -0.4190f, 7.89f, 49.36f, 1345.1f, -0.2343f, 19.84f},
    {"河川維持工事", 10.24f, 66.3f, -0.1303f, 4.49f, 58.31f, 2576.5f, -0.2662f, 22.64f},
    {"共同溝等工事(1)", 15.24f, 102.8f, -0.1329f, 7.14f, 44.87f, 883.9f, -0.2084f, 18.55f},
    {"共同溝等工事(2)", 18.04f, 279.6f, -0.1800f, 7.18f, 32.87f, 328.4f, -0.1610f, 16.84f},
    {"トンネル工事", 29.39f, 3165.4f, -0.3100f, 11.22f, 29.01f, 161.9f, -0.1163f, 16.48f},
    {"下水道工事(1)", 9.93f, 67.1f, -0.1327f, 4.35f, 46.03f, 1306.6f, -0.2304f, 17.97f},
    {"下水道工事(2)", 9.62f, 37.1f, -0.0941f, 5.20f, 56.70f, 2286.3f, -0.2546f, 21.78f},
    {"下水道工事(3)", 15.42f, 197.2f, -0.1734f, 5.94f, 38.21f, 514.6f, -0.1772f, 16.37f},
    {"コンクリートダム工事", 19.40f, 3018.4f, -0.3366f, 6.98f, 22.34f, 249.8f, -0.1624f, 10.59f},
    {"フィルダム工事", 21.89f, 2128.5f, -0.3104f, 9.87f, 26.06f, 199.0f, -0.1376f, 13.52f},
    {"橋梁保全工事", 26.02f, 1086.9f, -0.2613f, 11.65f, 49.90f, 1449.6f, -0.2398f, 19.34f},
    {"電気設備工事", 8.75f, 97.9f, -0.1628f, 3.35f, 37.25f, 2102.4f, -0.2714f, 12.71f},
    {"通信設備工事", 7.26f, 44.8f, -0.1235f, 3.55f, 39.43f, 1867.5f, -0.2621f, 13.76f},
    {"機械設備工事", 8.08f, 80.2f, -0.1555f, 3.34f, 40.18f, 1537.8f, -0.2485f, 15.10f},
};

void writeKoshuMaster() {
    vb::RecordFile f(shell::dataFile(job::files::kKoshu), job::KoshuRecord::kLength);
    for (int n = 1; n <= job::kKoshuCount; ++n) {
        const WorkType& w = kWorkTypes[n - 1];
        job::KoshuRecord r;
        r.Name = w.name;
        // The limits are the same for all work types and both costs: 6 million yen below and 1,000
        // million yen above. Only the rates and coefficients come from the table.
        r.KyotuLow = r.GenbaLow = 6;
        r.KyotuHigh = r.GenbaHigh = 1000;
        r.KyotuLowRate = w.kyotuLowRate;
        r.KyotuA = w.kyotuA;
        r.KyotuB = w.kyotuB;
        r.KyotuHighRate = w.kyotuHighRate;
        r.GenbaLowRate = w.genbaLowRate;
        r.GenbaA = w.genbaA;
        r.GenbaB = w.genbaB;
        r.GenbaHighRate = w.genbaHighRate;
        f.put(n, r.encode());
    }
}

// Appends one record per entry of kDirect, with the prices of all 28 districts worked out here.
// These must be in place before the composed prices are calculated, since the sheets draw on them.
void writeDirectPrices(const PriceBook& book) {
    for (const auto& p : kDirect) {
        store::TankaRecordA b;
        b.Code = book.codeBase + p.code;
        b.Name = p.name;
        b.Spec = p.spec;
        b.Unit = p.unit;
        b.PriceKind = p.kind;
        b.ClassCode = p.cls;
        b.RegYearMonth = book.regYearMonth;
        // The book's level goes in before the rounding, so prices of a book at another level still
        // fall on whole steps. Price is indexed by district number, from 1.
        for (int d = 1; d <= 28; ++d) b.Price[d] = districtPrice(p.base * book.level, d);
        // The budget price is that of district 1, the district onArea also makes current.
        b.BudgetPrice = b.Price[1];
        store::AppendTankaA(b);
    }
}

// Appends each composed price with its sheet lines but sets no price; recomputeComposedPrices
// supplies that afterwards.
void writeComposedPrices(const PriceBook& book) {
    for (const auto& c : composed()) {
        store::TankaRecordA b;
        b.Code = book.codeBase + c.code;
        b.Name = c.name;
        b.Spec = c.spec;
        b.Unit = c.unit;
        b.SheetQty = c.sheetQty;
        b.ZappiMode = c.zappi;
        b.MeisaiMark = "+";
        b.ClassCode = c.cls;
        b.RegYearMonth = book.regYearMonth;
        store::AppendTankaA(b);
        for (const auto& l : c.lines) {
            store::MeiLineRecordA line;
            // Rate lines (negative codes) are the same in every book.
            line.ComponentCode = l.component > 0 ? book.codeBase + l.component : l.component;
            // Ties the line to its sheet by the shifted code, the same code by which
            // recomputeComposedPrices later asks for the lines.
            line.OwnerCode = b.Code;
            line.Quantity = l.qty;
            if (l.base2) line.Base2Flag = "1";
            store::AppendMeiLineA(line);
        }
    }
}

// Prices every composed sheet from its lines, in the order of composed(),
// where each sheet follows the sheets it uses.
void recomputeComposedPrices(const PriceBook& book) {
    // The order carries prices upwards: 5201 uses 5101, which uses 5001, so 5001 has to be priced
    // first. A sheet placed ahead of one of its components would be calculated from a price not
    // yet worked out.
    for (const auto& c : composed()) {
        const int32_t code = book.codeBase + c.code;
        const int32_t r = store::LookupTankaA(code).record;
        const store::BasicSheetLines lines = store::SheetLinesOfA(code);
        store::RecalcBasicSheetRecord(r, lines.lines, lines.prices, store::BasicSheetOptions{});
    }
}

// The files this generator writes, removed first so that a new run gives the
// same bytes.
void removeGeneratedFiles() {
    namespace f = store::files;
    // The writers append, so records left from an earlier run would stay in front of the new ones.
    // A file that does not exist is passed over without an error, which covers a fresh folder. A
    // writer that gains a new file needs its name added here.
    for (auto name : {f::kTankaData, f::kTankaCodeIndex, f::kTankaClassIndex, f::kTankaCode2Index, f::kTankaCode3Index,
                      f::kTankaCode12Index, f::kTankaCodeBIndex, f::kDistrictNames, f::kMeiLinesA,
                      f::kMeiComponentIndexA, f::kMeiOwnerIndexA, f::kCostItemNames, f::kBunrui1, f::kBunrui2,
                      f::kBunrui2Index, f::kBunrui3, f::kBunrui3Index, job::files::kKoshu})
        std::filesystem::remove(shell::dataFile(name));
}

// Runs `write` on the data area `folder` (created when missing) and puts the
// shared state of the shell and the stores back afterwards, also on failure.
template <class Write>
void onArea(const std::string& folder, Write write) {
    // Full copies, not references, because the work below changes the state itself.
    const shell::State savedShell = shell::state();
    const store::State savedStore = store::state();
    // Done before any shared state is changed, so a folder that cannot be created leaves the
    // caller's state as it was.
    std::filesystem::create_directories(folder);
    // The stored path ends in exactly the slash it needs: "area" becomes "area/", while "area/" is
    // kept.
    shell::state().DataFolderPath = folder.back() == '/' ? folder : folder + "/";
    shell::state().CurrentDistrict = 1;
    // Slot indexes remembered from work on another data area must not be applied to the files of
    // this one.
    store::SlotIndex::forgetAll();
    try {
        write();
    } catch (...) {
        // Both states are put back before the exception goes on, so a caller that catches it
        // continues with its own data folder.
        shell::state() = savedShell;
        store::state() = savedStore;
        throw;
    }
    shell::state() = savedShell;
    store::state() = savedStore;
}

// Must run inside onArea, since the files are found through the shared data folder. Removal comes
// first, and the composed prices are calculated only when direct prices, composed records and
// lines are all stored.
void writePriceMasters(const PriceBook& book) {
    removeGeneratedFiles();
    writeDistrictNames();
    writeKoshuMaster();
    writeClasses();
    writeDirectPrices(book);
    writeComposedPrices(book);
    recomputeComposedPrices(book);
    store::LoadCostItemNames();
}

}  // namespace

// Writes the three class levels into the current data folder, which the caller must have set. Each
// record is filled in the store's shared buffer and then written from there, so whatever the
// buffers held before is lost. Large classes are written under their own number, while middle and
// small ones are appended, so the files should start out empty.
void writeClasses() {
    auto& s = store::state();
    store::OpenBunrui1();
    store::OpenBunrui2();
    store::OpenBunrui3();
    for (const auto& l : kLarge) {
        // A fresh record clears what the previous one left in fields not set here.
        s.Bunrui1Buffer = store::Bunrui1Record{};
        s.Bunrui1Buffer.ClassNo = l.no;
        s.Bunrui1Buffer.ClassName = l.name;
        s.Bunrui1Buffer.ColorIndex = l.color;
        store::WriteBunrui1(l.no);
    }
    for (const auto& m : kMiddle) {
        s.Bunrui2Buffer = store::Bunrui2Record{};
        s.Bunrui2Buffer.LargeCode = m.large;
        s.Bunrui2Buffer.MiddleCode = m.middle;
        s.Bunrui2Buffer.ClassName = m.name;
        store::AppendBunrui2();
    }
    for (const auto& c : kSmall) {
        s.Bunrui3Buffer = store::Bunrui3Record{};
        s.Bunrui3Buffer.LargeCode = c.large;
        s.Bunrui3Buffer.MiddleCode = c.middle;
        s.Bunrui3Buffer.SmallCode = c.small;
        s.Bunrui3Buffer.ClassName = c.name;
        store::AppendBunrui3();
    }
}

// Returns 32 names, the 6 large, 11 middle and 15 small ones, each group in table order. Names can
// repeat: 燃料 is both a middle and a small class, and 鉄筋 occurs twice among the small ones.
std::vector<std::string> ClassNames() {
    std::vector<std::string> names;
    for (const auto& l : kLarge) names.push_back(l.name);
    for (const auto& m : kMiddle) names.push_back(m.name);
    for (const auto& c : kSmall) names.push_back(c.name);
    return names;
}

// Writes the masters for the given book without the sample calculations. The book is captured by
// reference, which is enough because onArea runs the work before it returns.
void writeMasters(const std::string& folder, const PriceBook& book) {
    onArea(folder, [&] { writePriceMasters(book); });
}

void writeSampleArea(const std::string& folder) {
    onArea(folder, [&] {
        writePriceMasters(kSamplePriceBook);
        // Gets the folder as the caller gave it, without an added slash, and runs while the shared
        // state still points at the new area and its masters are complete.
        writeSampleCalculations(folder);
    });
}

}  // namespace sample

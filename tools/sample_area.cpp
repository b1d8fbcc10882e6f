#include "tools/sample_area.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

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

const char* const kDistricts[28] = {
    "札幌", "青森", "盛岡", "仙台",   "秋田", "山形", "福島",   "水戸", "宇都宮", "前橋",
    "さいたま", "千葉", "東京", "横浜", "新潟", "富山", "金沢", "福井", "甲府", "長野",
    "岐阜", "静岡", "名古屋", "津", "大津", "京都", "大阪", "神戸",
};

// Price level of each district against the base price.
const double kDistrictFactor[28] = {
    1.02, 0.95, 0.96, 1.00, 0.95, 0.96, 0.97, 0.98, 0.98, 0.97, 1.03, 1.03, 1.08, 1.06,
    0.98, 0.97, 0.99, 0.96, 0.98, 0.98, 0.99, 1.01, 1.04, 0.98, 1.00, 1.03, 1.06, 1.04,
};

struct LargeClass {
    uint8_t no;
    const char* name;
    int16_t color;
};
struct MiddleClass {
    uint8_t large, middle;
    const char* name;
};
struct SmallClass {
    uint8_t large, middle, small;
    const char* name;
};

const LargeClass kLarge[] = {
    {1, "労務", 1}, {2, "資材", 2}, {3, "機械", 4}, {4, "土工", 5}, {5, "コンクリート工", 3}, {6, "構造物工", 0},
};
const MiddleClass kMiddle[] = {
    {1, 1, "土木労務"},   {2, 1, "コンクリート・セメント"}, {2, 2, "骨材"}, {2, 3, "鋼材"},
    {2, 4, "燃料"},       {2, 5, "仮設材"},                 {3, 1, "建設機械"}, {4, 1, "掘削工"},
    {5, 1, "コンクリート"}, {5, 2, "鉄筋・型枠"},            {6, 1, "擁壁工"},
};
const SmallClass kSmall[] = {
    {1, 1, 1, "普通・特殊作業員"}, {1, 1, 2, "技能労働者"}, {2, 1, 1, "生コンクリート"}, {2, 1, 2, "セメント"},
    {2, 2, 1, "砕石・砂"},         {2, 3, 1, "鉄筋"},       {2, 4, 1, "燃料"},           {2, 5, 1, "型枠材"},
    {3, 1, 1, "機械賃料"},         {3, 1, 2, "機械運転"},   {4, 1, 1, "掘削"},           {5, 1, 1, "打設"},
    {5, 2, 1, "鉄筋"},             {5, 2, 2, "型枠"},       {6, 1, 1, "擁壁"},
};

// A price entered directly (the same base for every district, scaled by the
// district's price level).
struct Direct {
    int32_t code;
    const char* name;
    const char* spec;
    const char* unit;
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
};

// One line of a composed price's detail sheet: a component with its quantity
// per sheet, or a rate line (negative code) whose quantity is the percentage.
struct Line {
    int32_t component;
    double qty;
    bool base2 = false;
};

struct Composed {
    int32_t code;
    const char* name;
    const char* spec;
    const char* unit;
    int16_t sheetQty;
    const char* zappi;  // 諸雑費: "1" four digits, "2" three digits, "" none
    Class cls;
    std::vector<Line> lines;
};

// In an order where every sheet comes after the sheets it uses, so that
// recomputing them in this order leaves every price consistent.
const std::vector<Composed>& composed() {
    static const std::vector<Composed> sheets = {
        {5001, "バックホウ運転", "排出ガス対策型 山積0.8m3", "日", 1, "2", {3, 1, 2},
         {{105, 1.0, true}, {231, 93}, {301, 1.0}, {-2, 3}}},
        {5002, "コンクリートポンプ車運転", "ブーム式 90～110m3/h", "日", 1, "1", {3, 1, 2},
         {{105, 1.0, true}, {231, 51}, {302, 1.0}, {-2, 2}}},
        {5003, "鉄筋加工組立", "一般構造物 D13～D25", "t", 1, "1", {5, 2, 1},
         {{104, 0.6, true}, {108, 2.3, true}, {101, 0.9, true}, {222, 1.03}, {-2, 20}}},
        {5004, "型枠製作設置", "小型構造物", "㎡", 1, "2", {5, 2, 2},
         {{104, 0.06, true}, {107, 0.16, true}, {101, 0.08, true}, {241, 0.35}, {242, 0.02}, {-2, 12}}},
        {5101, "掘削", "バックホウ 土砂 押土なし", "ｍ3", 100, "", {4, 1, 1},
         {{5001, 0.56}, {101, 0.3, true}, {-2, 4}}},
        {5102, "コンクリート打設", "ポンプ車 18-8-40", "ｍ3", 10, "2", {5, 1, 1},
         {{201, 10.2}, {104, 0.4, true}, {102, 0.8, true}, {101, 1.6, true}, {5002, 0.35}, {-2, 5}}},
        {5201, "もたれ式擁壁", "H=2.0m 基礎砕石共", "ｍ", 1, "1", {6, 1, 1},
         {{5101, 4.5}, {211, 0.35}, {5102, 1.6, true}, {5004, 3.8, true}, {5003, 0.045, true}, {-3, 1.5}}},
    };
    return sheets;
}

// A district price: the base scaled by the district's level, kept to a
// sensible step (100 yen for labour and large prices, 10 for medium, 1 for
// small ones).
double districtPrice(double base, int district) {
    const double p = base * kDistrictFactor[district - 1];
    const double step = p >= 10000 ? 100 : p >= 1000 ? 10 : 1;
    return std::round(p / step) * step;
}

void writeDistrictNames() {
    vb::RecordFile f(shell::dataFile(store::files::kDistrictNames), 30);
    for (int d = 1; d <= 28; ++d) f.put(d, text::fitBytes(kDistricts[d - 1], 30));
}

void writeClasses() {
    auto& s = store::state();
    store::OpenBunrui1();
    store::OpenBunrui2();
    store::OpenBunrui3();
    for (const auto& l : kLarge) {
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

void writeDirectPrices() {
    auto& b = store::state().TankaBufferA;
    for (const auto& p : kDirect) {
        store::ClearTankaRecordA();
        b.Code = p.code;
        b.Name = p.name;
        b.Spec = p.spec;
        b.Unit = p.unit;
        b.PriceKind = p.kind;
        b.ClassCode = p.cls;
        b.RegYearMonth = 201910;
        for (int d = 1; d <= 28; ++d) b.Price[d] = districtPrice(p.base, d);
        b.BudgetPrice = b.Price[1];
        store::AppendTankaA();
    }
}

void writeComposedPrices() {
    auto& s = store::state();
    for (const auto& c : composed()) {
        store::ClearTankaRecordA();
        auto& b = s.TankaBufferA;
        b.Code = c.code;
        b.Name = c.name;
        b.Spec = c.spec;
        b.Unit = c.unit;
        b.SheetQty = c.sheetQty;
        b.ZappiMode = c.zappi;
        b.MeisaiMark = "+";
        b.ClassCode = c.cls;
        b.RegYearMonth = 201910;
        store::AppendTankaA();
        for (const auto& l : c.lines) {
            store::ClearMeiLineA();
            auto& line = s.MeiLineBufferA;
            line.ComponentCode = l.component;
            line.OwnerCode = c.code;
            line.Quantity = l.qty;
            if (l.base2) line.Base2Flag = "1";
            store::AppendMeiLineA();
        }
    }
}

// Prices every composed sheet from its lines, in the order of composed(),
// where each sheet follows the sheets it uses.
void recomputeComposedPrices() {
    auto& s = store::state();
    for (const auto& c : composed()) {
        const int32_t r = store::FindTankaByCodeA(c.code);
        store::ListSheetLinesA();  // keyed by the sheet's code in TankaBufferA
        s.CurrentSheetRecordA = r;
        store::RecalcBasicSheet();
    }
}

// The files this generator writes, removed first so that a new run gives the
// same bytes.
void removeGeneratedFiles() {
    namespace f = store::files;
    for (auto name : {f::kTankaData, f::kTankaCodeIndex, f::kTankaClassIndex, f::kTankaCode2Index,
                      f::kTankaCode3Index, f::kTankaCode12Index, f::kTankaCodeBIndex, f::kDistrictNames,
                      f::kMeiLinesA, f::kMeiComponentIndexA, f::kMeiOwnerIndexA, f::kCostItemNames, f::kBunrui1,
                      f::kBunrui2, f::kBunrui2Index, f::kBunrui3, f::kBunrui3Index})
        std::filesystem::remove(shell::dataFile(name));
}

}  // namespace

void writeSampleArea(const std::string& folder) {
    const shell::State savedShell = shell::state();
    const store::State savedStore = store::state();
    std::filesystem::create_directories(folder);
    shell::state().DataFolderPath = folder.back() == '/' ? folder : folder + "/";
    shell::state().CurrentDistrict = 1;
    store::SlotIndex::forgetAll();
    try {
        removeGeneratedFiles();
        writeDistrictNames();
        writeClasses();
        writeDirectPrices();
        writeComposedPrices();
        recomputeComposedPrices();
        store::LoadCostItemNames();
    } catch (...) {
        shell::state() = savedShell;
        store::state() = savedStore;
        throw;
    }
    shell::state() = savedShell;
    store::state() = savedStore;
}

}  // namespace sample

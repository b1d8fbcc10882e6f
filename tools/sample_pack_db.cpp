#include "tools/sample_pack_db.h"

#include <string>
#include <vector>

#include "platform/db/sql_text.h"
#include "pricedb/pack_db.h"
#include "tools/sample_db_writer.h"

namespace sample {

namespace {

using db::Value;

void createTables(SampleDb& db, const std::vector<int>& workTypes) {
    db.table("大分類", {{"分類"}, {"分類名"}, {"id", kInteger}});
    std::vector<DbColumn> koushu = {{"XID", kInteger},   {"名称"},        {"単位"},
                                    {"表示順", kReal},   {"表示順治山", kReal}, {"表示順農林", kReal},
                                    {"分類"},            {"適用順1", kInteger}, {"適用順2", kInteger}};
    for (int i = 1; i <= 9; ++i) koushu.push_back({"条件" + std::to_string(i)});
    db.table("工種", koushu);
    std::vector<DbColumn> items = {{"ID1", kInteger}, {"ID2", kInteger}, {"標準単価", kReal}, {"junjo", kInteger}};
    std::vector<std::string> numbers;
    for (int i = 1; i <= 24; ++i) numbers.push_back((i < 10 ? "0" : "") + std::to_string(i));
    numbers.push_back("99");
    for (const auto& n : numbers) items.push_back({"名称" + n});
    for (const auto& n : numbers) items.push_back({"CODE" + n, kInteger});
    db.table("標準単価", items);
    for (int x : workTypes) {
        std::vector<DbColumn> cond = {{"IXNO", "INTEGER PRIMARY KEY"}, {"TREE", kInteger}};
        for (int i = 1; i <= 9; ++i) cond.push_back({"ID" + std::to_string(i), kInteger});
        cond.insert(cond.end(), {{"ID", kInteger}, {"名称"}, {"HNO", kInteger}});
        db.table(pricedb::ConditionTable(x), cond);
        std::vector<DbColumn> comp = {{"IXNO", "INTEGER PRIMARY KEY"}, {"ID", kInteger}, {"標準単価", kReal},
                                      {"K", kReal}, {"R", kReal}, {"Z", kReal}, {"S", kReal}};
        for (const char* n : {"K1", "K2", "K3", "R1", "R2", "R3", "R4", "Z1", "Z2", "Z3", "Z4"}) comp.push_back({n, kReal});
        for (const char* n : {"K1NO", "K2NO", "K3NO", "R1NO", "R2NO", "R3NO", "R4NO", "Z1NO", "Z2NO", "Z3NO", "Z4NO", "SNO"})
            comp.push_back({n, kInteger});
        comp.push_back({"基準値", kReal});
        comp.push_back({"備考"});
        db.table(pricedb::CompositionTable(x), comp);
    }
}

// A condition entry: its level, the path of entry numbers down to it (its
// own number last, 0 for a skipped level), ID (> 0 the composition, 0 the
// next level, -1 the level after next, below -1 a variant of entry 1 of its
// level whose material HNO is read as variant -ID), name and HNO.
struct Cond {
    int tree;
    std::vector<int> path;
    int id;
    const char* name;
    int hno = 0;
};

void conditions(SampleDb& db, int xid, const std::vector<Cond>& rows) {
    for (const Cond& c : rows) {
        std::vector<std::pair<std::string, Value>> cells = {
            {"TREE", c.tree}, {"ID", c.id}, {"名称", c.name}, {"HNO", c.hno}};
        for (std::size_t j = 0; j < 9; ++j)
            cells.emplace_back("ID" + std::to_string(j + 1), Value(j < c.path.size() ? c.path[j] : 0));
        db.insert(pricedb::ConditionTable(xid), cells);
    }
}

// A composition: ID, standard price, the group shares and the items (share
// and item number of 標準単価) of the machines (K), labour (R) and
// materials (Z), with the standard quantity of material 1.
struct Part {
    double share;
    int item;
};
struct Composition {
    int id;
    double stdPrice;
    double k, r, z;
    std::vector<Part> machines, labour, materials;
    double baseValue = 0;
    const char* remark = "";
};

void composition(SampleDb& db, int xid, const Composition& c) {
    std::vector<std::pair<std::string, Value>> cells = {{"ID", c.id}, {"標準単価", c.stdPrice}, {"K", c.k}, {"R", c.r},
                                                        {"Z", c.z},   {"S", 0.0},              {"SNO", 0},
                                                        {"基準値", c.baseValue}, {"備考", c.remark}};
    auto parts = [&](const char* group, const std::vector<Part>& list) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string n = group + std::to_string(i + 1);
            cells.emplace_back(n, list[i].share);
            cells.emplace_back(n + "NO", list[i].item);
        }
    };
    parts("K", c.machines);
    parts("R", c.labour);
    parts("Z", c.materials);
    db.insert(pricedb::CompositionTable(xid), cells);
}

// A standard item: group (1 machines, 2 labour, 3 materials), number,
// standard price, and its name and basic-price code (a second pair is the
// variant read as number 3).
struct Item {
    int group, no;
    double stdPrice;
    const char* name;
    int code;
    const char* variantName = nullptr;
    int variantCode = 0;
};

const Item kItems[] = {
    {1, 1, 56000, "ﾊﾞｯｸﾎｳ運転 山積0.8m3", 5001},
    {1, 2, 95000, "ｺﾝｸﾘｰﾄﾎﾟﾝﾌﾟ車運転", 5002},
    {2, 1, 21600, "普通作業員", 101},
    {2, 2, 25300, "特殊作業員", 102},
    {2, 3, 28600, "土木一般世話役", 104},
    {3, 1, 128, "軽油", 231},
    {3, 2, 14500, "生ｺﾝｸﾘｰﾄ 18-8-40", 201, "生ｺﾝｸﾘｰﾄ 21-8-40", 202},
    {3, 3, 3900, "砕石 RC-40", 211},
};

}  // namespace

void writeSamplePackDatabase(const std::string& path) {
    SampleDb db(path);
    createTables(db, {101, 102, 201});
    db.insert("大分類", {{"分類", "01"}, {"分類名", "土木工事"}, {"id", 1}});
    db.insert("大分類", {{"分類", "02"}, {"分類名", "舗装工事"}, {"id", 2}});
    auto workType = [&](int xid, const char* name, const char* unit, int order, const char* category,
                        std::vector<const char*> conds) {
        std::vector<std::pair<std::string, Value>> cells = {
            {"XID", xid},          {"名称", name},    {"単位", unit},   {"表示順", order},
            {"分類", category},    {"適用順1", 0},    {"適用順2", 0}};
        for (std::size_t i = 0; i < conds.size(); ++i) cells.emplace_back("条件" + std::to_string(i + 1), conds[i]);
        db.insert("工種", cells);
    };
    workType(101, "掘削工", "m3", 1, "01", {"土質", "障害"});
    workType(102, "コンクリート工", "m3", 2, "01", {"規模", "種別", "打設"});
    workType(201, "路盤工", "m2", 1, "02", {"材料", "厚さ"});

    // 掘削工: two levels; 軟岩 has only one entry.
    conditions(db, 101, {{1, {1}, 0, "土砂"},
                         {1, {2}, 0, "軟岩"},
                         {2, {1, 1}, 1, "障害なし"},
                         {2, {1, 2}, 2, "障害あり"},
                         {2, {2, 1}, 3, "障害なし"}});
    composition(db, 101, {1, 380, 62, 33, 5, {{62, 1}}, {{33, 1}}, {{5, 1}}});
    composition(db, 101, {2, 470, 55, 40, 5, {{55, 1}}, {{40, 1}}, {{5, 1}}, 0, "障害物のある現場"});
    composition(db, 101, {3, 1450, 60, 35, 5, {{60, 1}}, {{35, 1}}, {{5, 1}}});

    // コンクリート工: 小型 skips the kind to the placing; 大型 has 無筋 and
    // 鉄筋, and 無筋（高炉） is the 無筋 walk with its concrete read as the
    // variant; 特殊 is a dead end.
    conditions(db, 102, {{1, {1}, -1, "小型"},
                         {1, {2}, 0, "大型"},
                         {1, {3}, 0, "特殊"},
                         {3, {1, 0, 1}, 21, "人力打設"},
                         {3, {1, 0, 2}, 22, "ポンプ打設"},
                         {2, {2, 1}, 0, "無筋"},
                         {2, {2, 2}, 0, "鉄筋"},
                         {2, {2, 3}, -3, "無筋（高炉）", 2},
                         {3, {2, 1, 1}, 23, "ポンプ打設"},
                         {3, {2, 2, 1}, 24, "ポンプ打設"}});
    composition(db, 102, {21, 21500, 0, 45, 55, {}, {{25, 1}, {12, 2}, {8, 3}}, {{55, 2}}});
    composition(db, 102, {22, 17800, 5, 20, 75, {{5, 2}}, {{12, 1}, {8, 2}}, {{75, 2}}});
    composition(db, 102, {23, 16500, 6, 14, 80, {{6, 2}}, {{6, 1}, {8, 2}}, {{80, 2}}});
    composition(db, 102, {24, 17200, 6, 16, 78, {{6, 2}}, {{8, 1}, {8, 2}}, {{78, 2}}, 1.02, "ロス率 2 %"});

    // 路盤工: two thicknesses of one material.
    conditions(db, 201, {{1, {1}, 0, "再生ｸﾗｯｼｬｰﾗﾝ RC-40"},
                         {2, {1, 1}, 31, "厚さ150mm"},
                         {2, {1, 2}, 32, "厚さ200mm"}});
    composition(db, 201, {31, 1100, 20, 25, 55, {{20, 1}}, {{25, 1}}, {{55, 3}}});
    composition(db, 201, {32, 1450, 18, 22, 60, {{18, 1}}, {{22, 1}}, {{60, 3}}});

    for (const Item& i : kItems) {
        std::vector<std::pair<std::string, Value>> cells = {{"ID1", i.group}, {"ID2", i.no}, {"標準単価", i.stdPrice},
                                                            {"junjo", i.no},  {"名称01", i.name}, {"CODE01", i.code}};
        if (i.variantName) {
            cells.emplace_back("名称03", i.variantName);
            cells.emplace_back("CODE03", i.variantCode);
        }
        db.insert("標準単価", cells);
    }
}

}  // namespace sample

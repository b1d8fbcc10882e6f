/*
 * Writes the calculation files of a data area: the menu list and, for an item, its conditions,
 * tables, resource lines and codes. A writer joins the folder to a file name, for item files one
 * built from the group and item numbers, and puts its values out in a fixed order. That order is
 * the file format, so moving a write changes what a reader gets. writeSampleCalculations writes
 * the menu first and then runs the group writers, whose group and item numbers have to agree with
 * the positions in that menu. The calls share no state but the files on disk.
 */
#include "tools/calc_files.h"

#include "platform/vb/record_file.h"
#include "platform/vb/settings_file.h"

namespace sample {

namespace {

// An empty folder gives the bare name, and a folder that ends in '/' gets no second one: "data"
// and "data/" both lead to "data/x" for the name "x". Only '/' counts as an ending.
std::string in(const std::string& folder, const std::string& name) {
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

}  // namespace

// Counts go before the entries they count, and here they are true sizes, unlike the last indexes
// in writeConditions. A group without items still writes its name and a 0, so the groups after it
// keep their numbers.
void writeMenuList(const std::string& folder, const std::vector<calc::MenuGroup>& groups) {
    vb::SettingsWriter out(in(folder, calc::kMenuListFile));
    out.writeNumber(static_cast<double>(groups.size()));
    for (const calc::MenuGroup& g : groups) {
        out.writeText(g.name);
        out.writeNumber(static_cast<double>(g.items.size()));
        for (const std::string& item : g.items) out.writeText(item);
    }
    out.close();
}

void writeConditions(const std::string& folder, int group, int item, const std::string& title,
                     const std::vector<CondSpec>& conditions) {
    vb::SettingsWriter out(in(folder, calc::ConditionFileName(group, item)));
    out.writeText(title);
    // This is the last index counted from 0, not the count: five conditions give 4. The cast comes
    // before the subtraction, so an empty list gives -1 instead of wrapping round as an unsigned
    // size would.
    out.writeNumber(static_cast<double>(conditions.size()) - 1);
    for (const CondSpec& c : conditions) {
        out.writeText(c.name);
        // A negative number stands where the last option index would be and marks a condition
        // without texts; any options given are ignored. An empty option list with numeric 0 also
        // ends up as -1, so the two look the same in the file.
        if (c.numeric < 0) {
            out.writeNumber(c.numeric);
            continue;
        }
        out.writeNumber(static_cast<double>(c.options.size()) - 1);
        for (const std::string& o : c.options) out.writeText(o);
    }
    out.close();
}

void writeTablesA(const std::string& folder, int group, int item, const calc::TablesA& t) {
    vb::SettingsWriter out(in(folder, calc::TableFileName(group, item)));
    // Pointers are used so that the loop does not copy the tables. Each table is its three sizes
    // followed by its cells, counted from 1 with the last index running fastest.
    for (const calc::Table3* table : {&t.first, &t.second}) {
        out.writeNumber(table->n1);
        out.writeNumber(table->n2);
        out.writeNumber(table->n3);
        for (int a = 1; a <= table->n1; ++a)
            for (int b = 1; b <= table->n2; ++b)
                for (int c = 1; c <= table->n3; ++c) out.writeSingle(table->at(a, b, c));
    }
    // Element 0 of the list is a filler that is not written, so a list of four values stores 3 and
    // then elements 1 to 3. The test for an empty list keeps the length from becoming -1.
    const int k = t.list.empty() ? 0 : static_cast<int>(t.list.size()) - 1;
    out.writeNumber(k);
    for (int i = 1; i <= k; ++i) out.writeSingle(t.list[static_cast<std::size_t>(i)]);
    out.close();
}

void writeTablesB(const std::string& folder, int group, int item, const calc::TablesB& tables) {
    calc::WriteTablesB(in(folder, calc::TableFileName(group, item)), tables);
}

void writeResourceLines(const std::string& folder, int group, int item, const std::string& title,
                        const std::vector<std::string>& lines) {
    vb::SettingsWriter out(in(folder, calc::ResourceLineFileName(group, item)));
    out.writeText(title);
    // No count is written before the names. An empty name is written as well, because a name's
    // position is its line number and has to match the code at the same position.
    for (const std::string& l : lines) out.writeText(l);
    out.close();
}

void writeResourceCodes(const std::string& folder, int group, int item, const std::vector<int32_t>& codes) {
    const std::string path = in(folder, calc::ResourceCodeFileName(group, item));
    // The codes are stored one by one by line number, not through a new writer, so the old file
    // goes first and no codes of a longer earlier list can remain. With an empty list no file is
    // left at all.
    if (vb::fileExists(path)) vb::kill(path);
    for (std::size_t i = 0; i < codes.size(); ++i) calc::StoreResourceCode(path, static_cast<int>(i) + 1, codes[i]);
}

calc::Table3 filledTable(int a, int b, int c, const std::function<float(int, int, int)>& value) {
    calc::Table3 t;
    // The table must have its size before at() is used. The function is then called once per cell
    // with indexes from 1, and a size of 0 means that it is not called.
    t.resize(a, b, c);
    for (int i = 1; i <= a; ++i)
        for (int j = 1; j <= b; ++j)
            for (int k = 1; k <= c; ++k) t.at(i, j, k) = value(i, j, k);
    return t;
}

void writeSampleCalculations(const std::string& folder) {
    // A group's place in this list is its number, and an item's place in its group is the item
    // number used in the file names. The （予備） entries therefore hold places: without the empty
    // eleventh group, 土地改良土工 would become group 11 while its files are written for group 12.
    // Groups 5 and 7 take their names from functions declared beside their writers.
    writeMenuList(folder, {
                              {"土工",
                               {"バックホウ掘削積込", "ブルドーザ掘削押土", "ドラグライン掘削積込", "ブルドーザ敷均し",
                                "ダンプトラック運搬（土砂）", "ダンプトラック運搬（岩塊）", "ダンプトラック運搬（残土）",
                                "タイヤローラ締固め", "法面整形", "床掘り", "バックホウ掘削（日当り）",
                                "小規模土工（日当り）", "ブルドーザ押土運搬", "ダンプトラック運搬（一般）",
                                "バックホウ掘削積込（時間当り）"}},
                              {"仮設工", {"鋼矢板打込（バイブロハンマ）", "鋼矢板引抜（バイブロハンマ）", "鋼矢板打込（ディーゼルハンマ）",
                                          "鋼矢板圧入", "鋼矢板打込（油圧ハンマ）", "鋼矢板打込・引抜（バイブロハンマ）",
                                          "鋼矢板引抜（クレーン）", "Ｈ形鋼打込（バイブロハンマ）", "軽量鋼矢板打込・引抜",
                                          "鋼矢板切断", "コンクリート矢板打込", "広幅鋼矢板打込（バイブロハンマ）", "鋼矢板賃料",
                                          "覆工板賃料", "Ｈ形鋼賃料", "敷鉄板賃料", "軽量鋼矢板賃料", "鋼製マット賃料",
                                          "山留主部材賃料", "建込簡易土留材賃料"}},
                              {"コンクリート製品工",
                               {"ブロック運般", "袋詰式ｻﾝﾄﾞﾄﾞﾚｰﾝ工", "消波根固めﾌﾞﾛｯｸ製作", "擁壁工", "凾渠工",
                                "ｺﾝｸﾘｰﾄ打設量", "現場発生品及び支給品運般", "建設機械運搬費", "かごマット(多段積型)工",
                                "大型ﾌﾟﾚｷｬｽﾄﾎﾞｯｸｽｶﾙﾊﾞｰﾄ", "大型ﾌﾟﾚｷｬｽﾄﾎﾞｯｸｽｶﾙﾊﾞｰﾄ据付"}},
                              {"土留工", {"軽量鋼矢板たて込み", "建込簡易土留", "矢板土留", "土留支保工", "切梁腹起し", "覆工板", "軽量鋼矢板　賃料", "ウエルポイント工損料", "軽量鋼矢板　賃料（質量）"}},
                              {"舗装工", Group5ItemNames()},
                              {"地盤改良工",
                               {"薬液注入工 二重管ｽﾄﾚｰﾅ工法", "二重管ﾀﾞﾌﾞﾙﾊﾟｯｶｰ 削孔", "ﾀﾞﾌﾞﾙﾊﾟｯｶｰ 一次注入",
                                "ﾀﾞﾌﾞﾙﾊﾟｯｶｰ 二次注入", "（予備）", "高圧噴射攪拌工 単管工法", "高圧噴射攪拌工 二重管工法",
                                "三重管工法 削孔", "三重管工法 注入", "（予備）", "推進工機械器具損料(1)",
                                "推進工機械器具損料(2)"}},
                              {"市場単価", Group7ItemNames()},
                              {"基礎工", {"回転杭工", "ﾊﾟｲﾙﾊﾝﾏ工", "ﾀﾞｳﾝｻﾞﾎｰﾙﾊﾝﾏ工", "全回転式ｵｰﾙｹｰｼﾝﾝｸﾞ基礎工", "場所打杭工(ﾘﾊﾞｰｽ)",
                                          "場所打杭工(ｱｰｽｵｰｶﾞ)", "ｺﾝｸﾘｰﾄ杭打工(中掘工)", "深礎工 掘削土留",
                                          "場所打杭工(大口径ﾎﾞｰﾘﾝｸﾞﾏｼﾝ)", "鋼管ｿｲﾙｾﾒﾝﾄ杭"}},
                              {"コンクリート工", {"ｹｰﾌﾞﾙｸﾚｰﾝCON投入", "集水井工掘削土留", "集水井(ﾌﾟﾚｷｬｽﾄ土留壁)"}},
                              {"コンクリート人力打設", {"ｺﾝｸﾘｰﾄ【人力打設】"}},
                              {"（予備）", {}},
                              {"土地改良土工",
                               {"人力掘削", "集水路掘削（バックホウ）", "トラクタショベル掘削積込", "人力積込",
                                "ダンプトラック運般（土砂）", "ダンプトラック運般（標準外）", "スクレープドーザ掘削運搬",
                                "ダンプトラック運般（岩塊）", "骨材採取（バックホウ0.8m3）", "ダンプトラック運般（残土）",
                                "被けん引式スクレーパ掘削運搬", "ブルドーザ掘削押土", "機械掘削",
                                "ダンプトラック運般（運般量）", "小型クローラ運搬車運般", "掘削積込（クラス別）",
                                "岩塊・玉石処理", "クローラ運搬車運般"}},
                              {"農地造成工",
                               {"ほ場整備整地工", "（予備）", "レーキドーザ抜根", "レーキドーザ排根",
                                "リッパドーザ岩掘削  農用造成工用", "ブルドーザ階段工基盤造成", "ブルドーザ畑面整地工",
                                "リッパドーザ耕起・深耕", "ブル・レーキドーザしわよせ", "（予備）", "プラウイングハロー耕起",
                                "土壌改良材散布（人力）", "土壌改良材散布（機械）", "有機質資材散布（機械）",
                                "ディスクハロー砕土", "ロータリ(直接式）耕起砕土", "ケンブリッチローラ鎮圧"}},
                              {"管布設工",
                               {"遠心力鉄筋ｺﾝｸﾘｰﾄ管機械布設", "硬質塩化ﾋﾞﾆﾙ管布設", "ﾀﾞｸﾀｲﾙ鋳鉄管布設", "鋼管布設",
                                "鋼管布設（小口径）", "たて込み簡易土留"}},
                              {"打込工",
                               {"木杭打設（人力）", "木杭打設(ﾓﾝｹﾝ）", "ｺﾝｸﾘｰﾄ杭打設（ｳｲﾝﾁ+ﾓﾝｹﾝ）", "ｺﾝｸﾘｰﾄ杭打設（ｸﾚｰﾝ+ﾓﾝｹﾝ）",
                                "ｺﾝｸﾘｰﾄ矢板打設（ｳｲﾝﾁ+ﾓﾝｹﾝ）", "鋼矢板軽量鋼矢板打設(ｳｲﾝﾁ+ﾓﾝｹﾝ"}},
                              {"モノレール", {"ﾓﾉﾚｰﾙ架設･撤去", "ﾓﾉﾚｰﾙ運搬", "ｹｰﾌﾞﾙｸﾚｰﾝ運搬", "（予備）", "集材"}},
                          });
    // There is no call for group 11, which has no items in the menu.
    writeGroup1Items(folder);
    writeGroup2Items(folder);
    writeGroup3Items(folder);
    writeGroup4Items(folder);
    writeGroup6Items(folder);
    writeGroup7Items(folder);
    writeGroup8Items(folder);
    writeGroup12Items(folder);
    writeGroup5Items(folder);
    writeGroup9Items(folder);
    writeGroup10Items(folder);
    writeGroup16Items(folder);
    writeGroup13Items(folder);
    writeGroup14Items(folder);
    writeGroup15Items(folder);
}

}  // namespace sample

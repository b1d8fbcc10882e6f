#include "calc/groups/group13_names.h"

namespace calc::group13 {

ItemSetup ItemSetupOf(int item) {
    const std::string ha = "ha  ";
    switch (item) {
        case 1: return {PaddyName(0), 5, ha, 1};
        case 3: return {"レーキドーザ抜根", 1, ha, 1};
        case 4: return {"レーキドーザ排根", 1, ha, 1};
        case 5: return {"リッパドーザ岩掘削  農用造成工用", 1, "ｍ3 ", 1};
        case 6: return {"ブルドーザ階段工基盤造成", 1, "ｍ  ", 1};
        case 7: return {"ブルドーザ畑面整地工", 2, ha, 1};
        case 8: return {"リッパドーザ耕起・深耕", 1, ha, 1};
        case 9: return {"ブル・レーキドーザしわよせ", 1, "a  ", 10};
        case 11: return {"プラウイングハロー耕起", 1, ha, 1};
        case 12: return {"土壌改良材散布（人力）", 3, ha, 1};
        case 13: return {"土壌改良材散布（機械）", 4, ha, 1};
        case 14: return {"有機質資材散布（機械）", 5, ha, 1};
        case 15: return {"ディスクハロー砕土", 1, ha, 1};
        case 16: return {"ロータリ(直接式）耕起砕土", 1, ha, 1};
        case 17: return {"ケンブリッチローラ鎮圧", 1, ha, 1};
        default: return {};
    }
}

std::string PaddyName(int option) {
    switch (option) {
        case 1: case 2: case 3: case 12: return "ほ場整備整地工(順送り工法)";
        case 4: case 5: case 6: case 7: case 8: case 13: return "ほ場整備整地工(はぎ取り戻し)";
        default: return "ほ場整備整地工";
    }
}

}  // namespace calc::group13

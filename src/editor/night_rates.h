#pragma once
// Night labour rates: the 17 trades whose standard daytime labour price has a
// night (×1.5) and a night 8-hour / late-night 6-hour counterpart in the basic
// master, and the replacement of a sheet line's code by the counterpart the
// user asks for. Only the codes of this table are ever replaced.
#include <array>
#include <cstdint>
#include <optional>

namespace editor {

// The three rates of a trade, in the order of the window's code columns.
enum class NightRate : int { Standard = 0, Night = 1, NightLong = 2 };
inline constexpr int kNightRateCount = 3;

struct NightRateTrade {
    const char* Name;                                // 種別
    std::array<int32_t, kNightRateCount> Codes;      // standard, night (×1.5), night 8h / late-night 6h
};

inline constexpr std::array<NightRateTrade, 17> kNightRateTrades{{
    {"特殊作業員", {30002, 31920, 30482}},
    {"普通作業員", {30003, 31921, 30483}},
    {"軽作業員", {30004, 31922, 30484}},
    {"とび工", {30009, 31923, 30490}},
    {"石　工", {30005, 31924, 30485}},
    {"ブロック工", {30006, 31925, 30486}},
    {"電　工", {30010, 30479, 30480}},
    {"溶接工", {30012, 31926, 30491}},
    {"運転手（特殊）", {30007, 31927, 30487}},
    {"運転手（一般）", {30039, 31928, 30488}},
    {"助　手", {30008, 31929, 30489}},
    {"土木一般世話役", {30001, 31930, 30481}},
    {"型枠工", {30014, 31931, 30492}},
    {"大　工", {30030, 31932, 30493}},
    {"配管工", {30032, 31933, 30494}},
    {"交通誘導員Ａ", {30042, 31934, 30496}},
    {"交通誘導員Ｂ", {30067, 31935, 31936}},
}};

// The code that replaces a line's code for the wanted rate: the wanted code of
// the first trade whose code of one of the two other rates equals `code`.
// Nothing for a code of 0 or less, a code of no trade, or a code that already
// is a code of the wanted rate.
std::optional<int32_t> NightRateReplacement(int32_t code, NightRate wanted);

// The price of a code of the table in the basic master at `district`
// (1..28); nothing when the master does not hold the code.
std::optional<double> NightRatePrice(int32_t code, int district);

}  // namespace editor

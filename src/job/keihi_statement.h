#pragma once
// The indirect-cost statement of the current job as rows of data: what the
// statement window shows after each computation. Amounts and rates come from
// the job record in memory, the subtotals from the computation handed in.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace job {

// Row colours (0x00BBGGRR).
inline constexpr uint32_t kStatementYellow = 0x0096FFFF;  // RGB(255, 255, 150)
inline constexpr uint32_t kStatementGreen = 0x0000FF00;   // RGB(0, 255, 0)
inline constexpr uint32_t kStatementWhite = 0x00FFFFFF;
inline constexpr uint32_t kStatementMagenta = 0x00FF00FF;  // text of the initial columns

struct StatementRow {
    std::string Label;                 // column 1 摘要
    uint32_t Colour = kStatementWhite;
    std::optional<double> Amount;      // 2 金額
    std::string Rate;                  // 3 率
    std::optional<double> Amount0;     // 4 当初金額
    std::string Rate0;                 // 5 率
    std::optional<double> Taisho;      // 6 対象金額
};

struct KeihiStatement {
    bool ObjectColumnShown = true;  // hidden under 随時契約
    bool Written = false;           // false: no current direct cost, no row is written
    std::vector<StatementRow> Rows;
};

// A rate as the statement shows it: two decimals right-aligned in eight
// characters, then "%".
std::string StatementRateText(double rate);

struct KojiRecord;
// The rates a statement shows for column c (0 initial, 1 current): the
// common temporary and site management rates with their correction factor
// and adjustment, the general administrative rate with the advance-payment
// factor, the guarantee add-on and the adjustment, each rounded with the
// bias of the computation that made the amount (0.5001 for a job alone, 0.5
// for a job priced with its whole work's rates). Under 随時契約 the stored
// rates are already the job's effective shares and are shown as stored.
double StatementKyotuRate(const KojiRecord& r, int c);
// The site-environment rate with the image-up add-on it was applied with.
double StatementKankyoRate(const KojiRecord& r, int c);
double StatementGenbaRate(const KojiRecord& r, int c);
double StatementIppanRate(const KojiRecord& r, int c);

struct JobKeihi;
struct PiledUp;
// Builds the statement of job `job` from the results `keihi` of its last
// computation and its piled-up amounts `piled`, and puts the rounded work
// price into the job's current work price (memory only).
KeihiStatement BuildKeihiStatement(KojiRecord& job, const JobKeihi& keihi, const PiledUp& piled);

}  // namespace job

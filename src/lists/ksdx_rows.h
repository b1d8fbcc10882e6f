#pragma once
// The work-type rows of the open job: the estimate laid out as a tree of
// work rows (工種データ) and resource rows (山積みデータ) for the outside
// converter. The window KSDK shows them in its grid, the user may correct
// kinds and types and sort them, and ksdx_file.h writes them.
#include <cstdint>
#include <string>
#include <vector>

#include "job/koji_record.h"
#include "store/job_files.h"

namespace lists {

inline constexpr int16_t kKsdxWork = 0;      // 区分 工種データ
inline constexpr int16_t kKsdxResource = 1;  // 区分 山積みデータ

// The 区分 list and the Type lists of the two kinds (items in index order).
extern const std::vector<std::string> kKsdxKinds;
extern const std::vector<std::string> kKsdxWorkTypes;
extern const std::vector<std::string> kKsdxResourceTypes;

// Row colours: white, a work row below the breakdown level, a resource row.
enum class KsdxShade { White, Lower, Resource };
// RGB of each shade (0xRRGGBB).
uint32_t KsdxShadeRgb(KsdxShade shade);

// One grid row; the texts are those of the cells (columns 5..14).
struct KsdxRow {
    int32_t order = 0;             // 順序: the row's place in the build
    int16_t level = 0;             // 階層
    int16_t kind = kKsdxWork;      // 区分
    int16_t type = 0;              // Type index in the list of its kind
    std::string name, spec, unit;  // 名称, 規格, 単位
    std::string qty, price, amount;  // 数量, 単価, 金額
    std::string remark, daily, codeNo;  // 摘要, 日進量, ｺｰﾄﾞNo
    std::string subtotal;          // column 14: "大計(-1)" … of a heading row
    KsdxShade shade = KsdxShade::White;
};

struct KsdxBuild {
    std::vector<KsdxRow> rows;
    // A sheet nested too deep (or containing itself) ended the build: the
    // rows stay as far as they came and no file may be written from them.
    bool stopped = false;
    int16_t curLevel = 0;   // as the build left them; the 区分 correction
    int16_t baseLevel = 1;  // colours and types a row by them
    // The job as the build left it: recomputed and stored, or as given when
    // the build stopped first.
    job::KojiRecord job;
};

// Builds the rows of job `job` stored at `record` with its files `files`,
// whose indirect costs are recomputed and stored on the way
// (job::RecalcKojiKeihi, with the piled-up amounts of its own prices) so
// that the expense rows and the job's total are current.
KsdxBuild BuildKsdxRows(const store::JobFiles& files, const job::KojiRecord& job, int32_t record);

// The number text of a grid cell: no leading blank, no zero before the
// decimal point (.5, -.25), up to 15 significant digits.
std::string KsdxNumber(double value);

// The 区分 correction of a row: a resource row gets the Type 資材, a work
// row 内訳書内の工事, or より下の階層 when its level lies below `baseLevel`;
// the colour follows the build's rule with `curLevel` and `baseLevel`.
void SetKsdxKind(KsdxRow& row, int16_t kind, int16_t curLevel, int16_t baseLevel);

// The three orders of the window (every key ascending; texts by their
// character codes).
void SortKsdxByDataOrder(std::vector<KsdxRow>& rows);
void SortKsdxByKindAndType(std::vector<KsdxRow>& rows);
void SortKsdxByNameAndSpec(std::vector<KsdxRow>& rows);

// "KSDXファイル作成      No." + number + "  " + the job name lines trimmed.
std::string KsdxCaption(const job::KojiRecord& job);
// The job's name lines trimmed and joined ("" when both are blank).
std::string KsdxJobName(const job::KojiRecord& job);

}  // namespace lists

#pragma once
// The sample job of the sample data area: job 1, registered as the job form
// registers one, with its own unit prices (entered directly, composed ones
// whose detail sheets nest a job sheet and a basic sheet, one made by a
// productivity calculation whose answers the price keeps, and one priced
// by a construction package with its calculation), a breakdown
// with its 大計, 中計 and 小計 headings priced as the breakdown prices it,
// and its indirect costs computed within a whole work that carries a
// low-bid threshold rule. Everything goes through the program's own stores
// and engines, so the figures are those the program computes.
#include <array>
#include <cstdint>
#include <string>

namespace sample {

inline constexpr int32_t kSampleJobNo = 1;
inline constexpr int32_t kSampleWholeWorkNo = 1;
// The district the sample job is priced at (東京).
inline constexpr int16_t kSampleJobDistrict = 13;
// The job price made by a productivity calculation: group 5 item 1
// (透水性アスファルト舗装) with these answers (施工区分 1.4m以上, 仕上り厚
// 50 mm, the density of the tables, 規格 標準).
inline constexpr int32_t kCalculatedPrice = 2013;
inline constexpr int16_t kCalcGroup = 5;
inline constexpr int16_t kCalcItem = 1;
inline constexpr std::array<int16_t, 4> kCalcAnswers = {1, 50, 0, 1};
// The job price made by a construction-package calculation on the sample
// package database (tools/sample_pack_db.h): 路盤工 (再生ｸﾗｯｼｬｰﾗﾝ RC-40,
// 厚さ150mm), composition 31.
inline constexpr int32_t kPackagePrice = 2014;
inline constexpr int16_t kPackWorkType = 201;
inline constexpr int32_t kPackComposition = 31;
// The low-bid threshold rule of the sample whole work (kijun.mas in adata).
inline constexpr int16_t kSampleKijunRule = 1;

// Writes the job into the sample data area `folder` (writeSampleArea has
// written its masters); the job's files there are replaced. The shared state
// of the shell, the stores and the job is restored afterwards.
void writeSampleJob(const std::string& folder);

// Writes the low-bid threshold rules kijun.mas into the shared folder
// `adata`, with rule kSampleKijunRule in use.
void writeSampleKijunRules(const std::string& adata);

}  // namespace sample

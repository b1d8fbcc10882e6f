#pragma once
// New, copied and deleted basic sheets of the basic sheet window MEI_MAS:
// the code prompts of its four creating commands, a new sheet put on a row,
// a copy under a new basic code, a copy into the open job, and the deletion
// of the sheet with its lines. New records go at the end of their files with
// their index slots; a deleted record stays as a free record (code 0).
// Opening windows afterwards is the window's.
#include <cstdint>

#include "editor/mei_mas_rules.h"
#include "store/job_files.h"

namespace editor {

enum class MasCodeFor {
    NewSheet,    // 新規作成 > 明細表
    NewPrice,    // 新規作成 > 単価
    BasicCopy,   // 基本単価明細表コピー
    JobCopy,     // 積算ﾃﾞｰﾀの明細表へのコピー
};

// The first free basic code from the counter of n_code0.ini up (7000 when
// the counter cannot be read); NextBasicCode follows it. Beep and 0 when 99999
// itself is in use.
int32_t ProposeMasCode();

// Asks for the code of a command until one is accepted: its range (with the
// range message where the command has one), the question about user codes
// outside 1001..9999 inside an estimate (WorkArea 1; not for the job copy),
// and the refusal of a code in use (the basic master; the job's own prices
// for the job copy, of the job `job`). 0: the user gave up or nothing could
// be proposed.
int32_t AskMasCode(const store::JobFiles& job, MasCodeFor what);

// 新規作成 > 明細表: a new basic price under `code` composed by an empty
// sheet, put on row r of the sheet (the entry row adds a line, an existing
// line keeps its quantity, marks and note), the counter written to
// n_code0.ini. False when row r cannot take a line (a full sheet).
bool NewMasSheetOnRow(MeiMasSheet& sheet, int32_t r, int32_t code);

// 基本単価明細表コピー: the sheet's own record under `code` (code 2, 3 and
// Code12 blank, everything else copied, the prices too) and every line of
// the sheet in row order owned by the copy; the counter written. Returns the
// copy's nM-DATA.mas record.
int32_t CopyMasSheet(const MeiMasSheet& sheet, int32_t code);

// 積算ﾃﾞｰﾀの明細表へのコピー: a job price under `code` in the job `job` made
// from the sheet's own record (the prices of `district` as the
// current-estimate values) and its lines with their quantities as current
// quantities. Returns the job price's .RDM record.
int32_t CopyMasSheetToJob(const store::JobFiles& job, int district, const MeiMasSheet& sheet, int32_t code);

// 明細削除, after the window's first question: where other basic sheets use
// the code, a second question names the first of them and only Yes goes on.
// Then every line of the sheet owned by it (or by none) is cleared with its
// index slots, and so is its own record. True when the sheet was deleted.
bool DeleteMasSheet(const MeiMasSheet& sheet);

}  // namespace editor

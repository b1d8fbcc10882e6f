#pragma once
// Copy of the other masters (calculation tables, districts, tax rate,
// orderers, routes, piled-up cost items, work types, sheet cost items) from
// one data area (the program's open one) into another one, group by group. Every group but the
// tax rate is copied as whole files; the tax rate as its one record.
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace maint {

struct OtherMasterGroup {
    const char* caption;
    std::vector<std::string> files;  // in copy order; the first decides the questions
    const char* titleMissing;        // asked when the source lacks the first file
    const char* titlePresent;        // asked when the target has it
    const char* deleteQuestion;
};

inline constexpr int kOtherMasterGroups = 8;
inline constexpr int kCalcGroup = 0;  // 単価(歩掛)計算: sentaku.mas and the per-item files
inline constexpr int kTaxGroup = 2;   // 消費税: record 1 of zei.mas

// The groups in the order a run processes them.
const std::array<OtherMasterGroup, kOtherMasterGroups>& otherMasterGroups();

// The per-item calculation files a run tries after sentaku.mas, in order:
// for group 1..20, item 1..50: DK, nKI, KL, KM & group & "_" & item & ".MAS".
std::vector<std::string> calcMasterFileNames();

struct OtherCopyHooks {
    std::function<void(int)> gauge;  // percent
    // Empty: the form's own caption again; a text beginning " : " follows
    // the form's own caption; any other text replaces it.
    std::function<void(const std::string&)> caption;
    // A file copied into the target (its name there), with its group.
    std::function<void(int group, const std::string& file)> copied;
};

// What a run copied, for the message at its end: per group (by index) the
// names of the files it wrote.
using OtherCopyReport = std::array<std::vector<std::string>, kOtherMasterGroups>;
// "コピーしました。" and a line per group that copied something ("発注者  HACHU.MAS",
// "単価(歩掛)計算  sentaku.mas ほか 12 ファイル"), or the word that nothing was.
std::string otherCopyReportText(const OtherCopyReport& report, const std::string& targetFolder);

enum class OtherCopyEnd {
    Finished,  // every ticked group passed: the form goes back to the main menu
    Stopped,   // a question stopped the run, or a file error was answered by leaving
};

// The run over the ticked groups from `sourceFolder` into `targetFolder`
// (each with or without its closing separator). Questions go through vb::MsgBox. Each file keeps in the
// target the spelling of its name in the source ("SENTAKU.mas" stays so, a
// target file of the same name in another case is the one replaced). A whole-file copy that
// fails shows the error text titled with the file name and ends the program
// (shell::EndProgram); what was copied before stays. Every file the run
// writes is replaced whole (the tax rate's file too, deleted first), so no
// file of the target is written into as it stood: the target is not
// checked as the copies that write into its masters check theirs. What was
// copied is on the disk before the run returns.
OtherCopyEnd copyOtherMasters(const std::array<bool, kOtherMasterGroups>& ticked, const std::string& sourceFolder,
                              const std::string& targetFolder, const OtherCopyHooks& hooks = {});

}  // namespace maint

#pragma once
// The check by content of the files of a data area, one for every caller:
// the transfer program's check of a release unpacked beside its target, and
// every writer that changes another area's masters (the copies of unit
// prices and classes, the job copies, the transfer's merge) before it writes
// into them. A writer that finds damage refuses the area with nothing
// written: its records would go after a cut record, beside a price its
// index no longer finds (appended again), or over another record.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace area_check {

struct AreaFilesVerdict {
    // The damaged files among those asked about: in the order of
    // kIndexedMasters, kOtherAreaMasters, the job file and its index, then
    // the other names as asked; the tables' spelling for theirs.
    std::vector<std::string> damaged;
    // Whether nM-DATA.mas, when asked about, holds a price (a record of a
    // code other than 0).
    bool holdsPrice = false;
    // The files among those asked about that cannot be written
    // (vb::writeTargetAt), as asked: where the file should be, something
    // that is no file (a folder); a file that is read-only.
    std::vector<std::string> notFiles;
    std::vector<std::string> readOnly;
    // The area's folder itself cannot be written (vb::folderWritable): a
    // writer makes, renames and removes files in it.
    bool folderReadOnly = false;

    // Whether a writer into these files is refused.
    bool refused() const { return !damaged.empty() || !notFiles.empty() || !readOnly.empty() || folderReadOnly; }
};

// The files `names` (matched without regard to case; a file not there holds
// nothing and is sound) of the area in `folder`, each checked as its layout
// and its readers say:
// - a file of fixed records whose length is not what its layout holds (a
//   record cut short, fewer records than the file must hold);
// - a unit price that is a record of zero bytes (a free record the program
//   writes has blank texts, so only a hole or damage reads so), holds a
//   number that is none or beyond any amount, a code no index slot holds or
//   a class beyond 50; a sheet line with codes no slot holds; a class no
//   class file holds (store::InspectClassFiles); a work type no rate can
//   come from; an nKI record that holds no code;
// - a text master whose lines do not hold what its reader parses from them
//   (SENTAKU.mas, 31ritu1.MAS, ver.mas, the calculation items' KL, DK and
//   KM files);
// - an index that does not mirror its master's records (each record's slot
//   holds its key, the index reaches the last record's block and holds only
//   its fill past it). An index of a damaged master is not judged by its
//   records: the master is named.
// The job file and its index (JobListFiles) are checked where a job copy
// reads and writes them, in a time that does not grow with the jobs: whole
// records, the index reaching the last record's block, and the blocks the
// copy looks in or writes into mirroring their records (the last record's,
// the next record's, those of the slots the index finds for the numbers the
// copy looks up and of the records it reads, `jobs`), their records holding
// numbers that are numbers; a number looked up that the index does not find
// is free, none of the files that hold its work being there (a look at its
// own names), or, where they are, no record of the job file holding it (a
// job whose slot was lost would be replaced and registered twice).
// Each file is also looked at as a writer will write it (notFiles,
// readOnly); while one of them is no file or cannot be written, no content
// is read.
// Nothing is written, no missing file made.
struct JobListUse {
    std::vector<int32_t> numbers;  // looked up in the job index
    std::vector<int32_t> records;  // read from the job file by record
};
AreaFilesVerdict CheckAreaFiles(const std::string& folder, const std::vector<std::string>& names,
                                const JobListUse& jobs = {});
AreaFilesVerdict CheckAreaFiles(const std::string& folder, const std::vector<std::string_view>& names,
                                const JobListUse& jobs = {});

// Only whether the files `names` of the area in `folder`, and the folder
// itself, can be written (notFiles, readOnly, folderReadOnly), nothing
// read: for files a writer replaces whole.
AreaFilesVerdict CheckAreaFilesWritable(const std::string& folder, const std::vector<std::string_view>& names);

// The job file and its index, which the job copies write into.
std::vector<std::string_view> JobListFiles();

// "WHERE の A、B が壊れています。": the wording the transfer program refuses a
// release with and every writer refuses a damaged target with.
std::string DamagedFilesText(const std::string& where, const std::vector<std::string>& names);

// Every refusal of a verdict in one text: "WHERE の A が壊れています。",
// then "WHERE の B はファイルではないため、書き込めません。" and "WHERE の C
// は読み取り専用のため、書き込めません。" for the files that cannot be
// written, and "WHERE は書き込みが許されていないフォルダーのため、書き込め
// ません。" for the folder; empty when nothing is refused. Each writer adds
// what it could not do.
std::string RefusedFilesText(const std::string& where, const AreaFilesVerdict& verdict);

}  // namespace area_check

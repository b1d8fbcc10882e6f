#pragma once
// The step that puts the files of an extraction into their folder together
// (lha.h tells how); used by the command entry's "e" and by a caller that
// unpacks an archive now and puts its files in place later
// (unpackBesideFolder). The files are streamed into the work folder one
// piece at a time as they are decoded.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/lha/lha.h"
#include "platform/vb/disk_flush.h"
#include "platform/vb/error.h"

namespace lha {

class ExtractionStep {
public:
    // Clears what an earlier step left and makes the work folder; raises the
    // file error (vb::PlatformError) that prevents it, 75 when a journal is
    // there (finishInterruptedExtraction finishes it or leaves it). `owner`
    // (when not empty) is kept in the work folder, so that whoever finds the
    // folder a killed step left can tell whose it was (extractionOwner).
    explicit ExtractionStep(std::filesystem::path folder, std::string_view owner = {});
    // Removes the work folder: what was put in place stays, anything else
    // leaves the folder as it was.
    ~ExtractionStep();
    ExtractionStep(const ExtractionStep&) = delete;
    ExtractionStep& operator=(const ExtractionStep&) = delete;

    // The new file of `name` (the name in the folder, an existing file's own
    // spelling), written piece by piece; a second file of one name replaces
    // the first. False when it cannot be written, or when `name` is not one
    // file in the folder (empty, ".", "..", a "/" in it). Any other name is
    // kept by the journal as it is, a line break in it too.
    bool begin(const std::string& name);
    bool write(std::string_view piece);
    // Closes the file and gives it the member's time. It reaches the disk
    // with the others in putInPlace.
    bool end(int64_t mtime);

    // The folder the files wait in until they are put in place, and their
    // names there (each once, in the order first written): what a caller
    // checks before it lets them in.
    std::filesystem::path unpackedFolder() const;
    const std::vector<std::string>& names() const { return names_; }

    // Every file on the disk in one flush, then the journal, then each file
    // into its place. False when the files could not be flushed or put in
    // place; the folder is then as it was before.
    bool putInPlace();

    // Whether a file could not be written, flushed or put in place because
    // the disk (or the user's share of it) was full.
    bool outOfRoom() const { return outOfRoom_; }
    // The door's text naming what it refused where the step wrote or
    // renamed (a link, a FIFO, a folder: vb/door.h), when that failed the
    // step; empty otherwise.
    const std::string& refusal() const { return refusal_; }

    // Tests: where putInPlace kills its process (SIGKILL).
    enum class KillAt {
        Never,
        WrittenNotFlushed,    // every file written, none flushed
        FlushedNotCommitted,  // every file on the disk, the journal not yet named
        Renames,              // the journal on the disk and `renames` files in place
    };
    static void killForTest(KillAt at, int renames = 0);

private:
    std::filesystem::path folder_;
    std::optional<vb::FlushBatch> flushes_;  // the work folder's, opened before any unpacked file is written
    std::vector<std::string> names_;
    std::string current_;
    int fd_ = -1;
    bool outOfRoom_ = false;
    std::string refusal_;
    // Notes what a failure of the step was: a full disk, a refusal by name.
    void failedOn(const vb::PlatformError& e);
};

// What a caller of unpackBesideFolder asks besides the archive and folder.
struct BesideFolder {
    // The members to unpack (every one when empty); the others are decoded
    // and checked only.
    std::function<bool(const Member&)> wanted;
    // Kept in the work folder (ExtractionStep's owner).
    std::string owner;
};

// "e -cm ARCHIVE FOLDER/" up to its last stage: what a killed step left in
// the folder is finished first, then every member is decoded once, its
// length and CRC checked as it streams into the work folder, each file
// taking the name of the folder's file found without regard to case. The
// folder's own files are not touched; the step returned puts them in place
// (putInPlace), and dropping it removes the work folder. nullptr, with
// `result` set as Unlha answers (2 an archive that does not read whole,
// 3 a file that cannot be written, 4 no room for it on the disk) and no
// work folder left, when the archive cannot be unpacked; `refusal` (when
// given) then receives the door's text naming what stood where a file was
// read or written, when that was why (as Unlha's).
std::unique_ptr<ExtractionStep> unpackBesideFolder(const std::filesystem::path& archive,
                                                   const std::filesystem::path& folder, long& result,
                                                   const BesideFolder& how = {}, std::string* refusal = nullptr);

// The owner a step kept in the work folder it left in `folder` ("" when
// there is none, or it kept none).
std::string extractionOwner(const std::filesystem::path& folder);

}  // namespace lha

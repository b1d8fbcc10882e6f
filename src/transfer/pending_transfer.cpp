/*
 * Keeps a stopped transfer's stage and choices in a five-line text file in the target folder.
 * Writer and reader share one fixed line order under a common first line, so a change to one needs
 * the same change in the other. A new text is completed under a second name before it takes the
 * marker's name.
 */
#include "transfer/pending_transfer.h"

#include <cerrno>
#include <cstdio>
#include <sstream>

#include "platform/vb/disk_flush.h"
#include "platform/vb/error.h"
#include "platform/vb/own_entries.h"
#include "platform/vb/paths.h"
#include "platform/vb/record_file.h"

namespace transfer {

namespace {

constexpr const char* kHead = "tellam 1";

std::string markerOf(const std::string& targetFolder) { return vb::joinPath(targetFolder, kPendingTransfer); }

}  // namespace

void writePendingTransfer(const std::string& targetFolder, const PendingTransfer& pending) {
    std::ostringstream text;
    // A merge from another area without the class limit gives the lines "tellam 1", "merge", "1",
    // "0" and the user folder.
    text << kHead << '\n'
         << (pending.stage == PendingTransfer::Stage::Unpack ? "unpack" : "merge") << '\n'
         << (pending.fromArea ? 1 : 0) << '\n'
         << (pending.limitLarge ? 1 : 0) << '\n'
         << pending.userFolder << '\n';
    const std::string marker = markerOf(targetFolder);
    const std::string writing = vb::joinPath(targetFolder, area_check::kPendingTransferWriting);
    // Written only where nothing, or the transfer's own file, stands.
    vb::removeOwnEntryOrRefuse(writing, vb::kOwnFile);
    vb::writeFileFlushed(writing, text.str());
    vb::renameFileOver(writing, marker);
    // The rename changes the folder, so the folder is flushed too, after the file's own contents.
    vb::flushToDisk(targetFolder);
}

std::optional<PendingTransfer> readPendingTransfer(const std::string& targetFolder) {
    // Read through the door: anything but the transfer's own file at the
    // name (a FIFO, a folder, a link) is refused by name at once.
    std::string text;
    try {
        text = vb::BinaryFile::readAll(markerOf(targetFolder));
    } catch (const vb::PlatformError& e) {
        // Only an absent file means no marker; other errors reach the caller, so an unreadable
        // marker is not taken for none.
        if (e.number() == vb::err::FileNotFound) return std::nullopt;
        throw;
    }
    std::istringstream in(text);
    std::string head, stage, fromArea, limitLarge;
    PendingTransfer p;
    // A text cut short or with another first line counts as no marker.
    if (!std::getline(in, head) || head != kHead || !std::getline(in, stage) || !std::getline(in, fromArea) ||
        !std::getline(in, limitLarge) || !std::getline(in, p.userFolder))
        return std::nullopt;
    // Any word but "merge" falls back to the earlier stage, so the release is put in place before
    // merging.
    p.stage = stage == "merge" ? PendingTransfer::Stage::Merge : PendingTransfer::Stage::Unpack;
    p.fromArea = fromArea == "1";
    p.limitLarge = limitLarge == "1";
    return p;
}

void clearPendingTransfer(const std::string& targetFolder) {
    vb::removeOwnEntryOrRefuse(markerOf(targetFolder), vb::kOwnFile);
    vb::flushToDisk(targetFolder);
}

}  // namespace transfer

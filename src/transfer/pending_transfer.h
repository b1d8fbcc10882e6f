#pragma once
// The marker of a transfer under way in a target area. It is written once
// the user's records have been saved (the work copies, or another area named
// as the source) and before the release's masters are unpacked, says how far
// the transfer got, and goes only once the merge has finished. A program
// stopped on the way (killed, a full disk, the user leaving after a file
// error) thereby leaves what the next run needs to finish the transfer before
// anything else: the user's records are never lost, and since the merge
// replaces by code, finishing it again never merges a record twice.
#include <optional>
#include <string>

#include "area_check/area_files.h"

namespace transfer {

using area_check::kPendingTransfer;  // "~tellam.pending" (area_check/area_files.h)

struct PendingTransfer {
    enum class Stage { Unpack, Merge };
    Stage stage = Stage::Unpack;  // Unpack: the release may not be in place yet
    std::string userFolder;       // ends in "/"
    bool fromArea = false;
    bool limitLarge = false;
};

// Written whole (a temporary name renamed over it) and flushed to the disk.
// Raises the file error that stops it.
void writePendingTransfer(const std::string& targetFolder, const PendingTransfer& pending);
// The marker of the target; nullopt when there is none. Anything else at its
// name (a FIFO, a folder, a link) raises the door's refusal naming it.
std::optional<PendingTransfer> readPendingTransfer(const std::string& targetFolder);
void clearPendingTransfer(const std::string& targetFolder);

}  // namespace transfer

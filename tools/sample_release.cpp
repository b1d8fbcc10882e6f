/*
 * Builds the release archive by writing masters into a work folder, packing them and removing that
 * folder on success and failure alike.
 */
#include "tools/sample_release.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "maint/master_archive.h"
#include "platform/lha/lha.h"
#include "platform/vb/record_file.h"
#include "tools/sample_area.h"

namespace sample {

namespace fs = std::filesystem;

void writeSampleRelease(const std::string& folder) {
    const fs::path release(folder);
    const fs::path masters = release / "~release-masters";
    fs::create_directories(release);
    // Clears leftovers of an interrupted run, which would otherwise be packed too.
    fs::remove_all(masters);
    fs::remove(release / maint::kMasterArchiveName);
    long result = 1;
    std::error_code ec;
    try {
        writeMasters(masters.string(), kReleasePriceBook);
        // The record files must be closed before the archiver reads them.
        vb::closeOpenFiles();
        result = lha::Unlha(maint::compressMastersCommand(release.string() + "/", masters.string() + "/"));
    } catch (...) {
        // The error_code form does not throw, so the original exception is the one passed on.
        fs::remove_all(masters, ec);
        throw;
    }
    fs::remove_all(masters, ec);
    if (result != 0) throw std::runtime_error("the sample release cannot be packed into " + folder);
}

}  // namespace sample

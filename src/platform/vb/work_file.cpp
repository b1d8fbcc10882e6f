/*
 * Output is built in a uniquely named temporary file, and commit() then puts its bytes at the
 * chosen path; the destructor removes the temporary file either way.
 */
#include "platform/vb/work_file.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/vb/disk_flush.h"
#include "platform/vb/door.h"
#include "platform/vb/error.h"
#include "platform/vb/record_file.h"

namespace vb {

namespace {

std::string temporaryFolder() {
    const char* tmp = std::getenv("TMPDIR");
    return tmp != nullptr && *tmp != '\0' ? std::string(tmp) : std::string("/tmp");
}

}  // namespace

WorkFile::WorkFile(std::string chosen, std::string_view stem) : chosen_(std::move(chosen)) {
    ::close(door::createUnique(temporaryFolder(), stem, work_));
}

WorkFile::~WorkFile() {
    try {
        removeFileIfThere(work_);
    } catch (const PlatformError&) {
    }
}

bool WorkFile::commit(std::string* why) const {
    std::string bytes;
    try {
        // Bytes are copied because a rename cannot cross from the temporary folder to another file
        // system.
        bytes = BinaryFile::readAll(work_);
    } catch (const PlatformError&) {
        return false;
    }
    return putWhole(chosen_, bytes, why);
}

bool putWhole(const std::string& path, std::string_view bytes, std::string* why) {
    try {
        replaceFileWhole(path, bytes);
    } catch (const PlatformError& e) {
        // A text equal to the number's standard message is not passed on, so why keeps its earlier
        // value.
        if (why != nullptr && e.text() != errorText(e.number())) *why = e.text();
        return false;
    }
    return true;
}

}  // namespace vb

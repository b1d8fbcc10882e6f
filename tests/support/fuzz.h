#pragma once
// Damaged inputs for the readers of stored files: random bytes, a good sample
// cut short or with bytes changed, and texts made of the settings files' own
// characters (digits, signs, quotes, commas, line ends, huge exponents). The
// inputs follow from a fixed seed, so a failure repeats.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// `count` damaged variants of `good` (which may be empty).
std::vector<std::string> damagedInputs(std::string_view good, uint32_t seed, int count);

// True for the error numbers a file reader may refuse damaged input with:
// the file errors, overflow, subscript, type mismatch and invalid call.
bool isFileErrorNumber(int number);

// Runs `read` on every input; each must end normally or raise a
// vb::PlatformError whose number isFileErrorNumber. Returns a description
// of the first input that did something else (empty when all passed).
std::string firstBadRead(const std::vector<std::string>& inputs,
                         const std::function<void(const std::string& bytes)>& read);

// A reader of one stored file, with good contents to damage.
struct FileReader {
    std::string path;
    std::string good;
    std::function<void()> read;
};

// Writes `count` damaged variants of each reader's good contents to its file
// and runs the reader after each. A quiet reader must end normally; any other
// may also raise a file-error number. Returns a description of the first
// failure (empty when all passed).
std::string firstBadFileRead(const std::vector<FileReader>& readers, uint32_t seed, int count, bool quiet,
                             const std::function<void()>& beforeRead = {});

}  // namespace testsupport

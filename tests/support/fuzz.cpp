/*
 * Makes damaged byte strings out of a good sample and runs readers over them, reporting the first
 * one that ends in an unexpected way. firstBadFileRead ties the parts together: for each reader it
 * builds the inputs with damagedInputs, and firstBadRead writes and reads them one by one through
 * a callback, judging errors by isFileErrorNumber. Failures come back as text, with "" for a pass.
 * The random state is local to each damagedInputs call, so an input depends on the sample, seed
 * and index alone.
 */
#include "support/fuzz.h"

#include <random>
#include <typeinfo>

#include "platform/vb/error.h"
#include "platform/vb/record_file.h"

namespace testsupport {

namespace {

std::string randomBytes(std::mt19937& rng, std::size_t n) {
    // Drawn as int because the standard distribution does not accept char types.
    std::uniform_int_distribution<int> byte(0, 255);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(byte(rng));
    return s;
}

// Text as a settings file might hold it after damage.
std::string settingsText(std::mt19937& rng, std::size_t n) {
    static const std::string_view pieces[] = {
        "0", "1", "9", "-", "+", ".", "E", "e", "D", "&H", "\"", ",", " ", "\t", "\r\n", "\n", "\r",
        "32767", "32768", "-32769", "2147483648", "1E+308", "1E+400", "-1E+39", "3.4E+39", "NaN",
        "\x82\xa0", "\x82", "\x81\x40", "#TRUE#", "", "\0", "\x1a"};
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
    std::string s;
    while (s.size() < n) s += pieces[pick(rng)];
    return s;
}

}  // namespace

std::vector<std::string> damagedInputs(std::string_view good, uint32_t seed, int count) {
    std::mt19937 rng(seed);
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(count));
    const std::size_t len = good.size();
    // An empty sample still gives lengths from 0 to 64.
    std::uniform_int_distribution<std::size_t> anyLength(0, len * 2 + 64);
    for (int i = 0; i < count; ++i) {
        // The kinds take turns, so a count below 5 leaves some out, and a reported index tells its
        // kind: input 7 is 7 % 5 = 2, bytes changed.
        switch (i % 5) {
            case 0: out.push_back(randomBytes(rng, anyLength(rng))); break;
            case 1: {  // cut short anywhere
                std::uniform_int_distribution<std::size_t> cut(0, len);
                out.emplace_back(good.substr(0, cut(rng)));
                break;
            }
            case 2: {  // a few bytes changed
                std::string s(good);
                // With an empty string, size() - 1 would wrap round to a huge upper bound.
                if (!s.empty()) {
                    std::uniform_int_distribution<std::size_t> at(0, s.size() - 1);
                    std::uniform_int_distribution<int> times(1, 8);
                    std::uniform_int_distribution<int> byte(0, 255);
                    for (int k = times(rng); k > 0; --k) s[at(rng)] = static_cast<char>(byte(rng));
                }
                out.push_back(std::move(s));
                break;
            }
            case 3: out.push_back(settingsText(rng, anyLength(rng))); break;
            default: {  // whole good records followed by a cut one
                std::string s(good);
                // A 10-byte sample gives 10 + 5 + 3 = 18 bytes.
                s += good.substr(0, len / 2);
                s += randomBytes(rng, 3);
                out.push_back(std::move(s));
                break;
            }
        }
    }
    return out;
}

bool isFileErrorNumber(int number) {
    namespace e = vb::err;
    switch (number) {
        case e::InvalidCall:
        case e::Overflow:
        case e::SubscriptOutOfRange:
        case e::TypeMismatch:
        case e::BadFileNameOrNumber:
        case e::FileNotFound:
        case e::BadFileMode:
        case e::DeviceIoError:
        case e::BadRecordLength:
        case e::InputPastEnd:
        case e::BadRecordNumber:
        case e::BadFileName:
        case e::PathFileAccessError:
            return true;
        default: return false;
    }
}

std::string firstBadRead(const std::vector<std::string>& inputs,
                         const std::function<void(const std::string& bytes)>& read) {
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        try {
            read(inputs[i]);
        } catch (const vb::PlatformError& e) {
            if (!isFileErrorNumber(e.number()))
                return "input " + std::to_string(i) + " raised " + std::to_string(e.number());
        } catch (const std::exception& e) {
            // typeid gives the thrown object's own type, not just the base caught here.
            return "input " + std::to_string(i) + " threw " + typeid(e).name() + ": " + e.what();
        }
    }
    return {};
}

std::string firstBadFileRead(const std::vector<FileReader>& readers, uint32_t seed, int count, bool quiet,
                             const std::function<void()>& beforeRead) {
    for (const FileReader& reader : readers) {
        std::string raised;
        // Each reader gets the next seed, so adding one in the middle shifts the inputs of those
        // after it.
        const std::string bad = firstBadRead(damagedInputs(reader.good, seed++, count), [&](const std::string& bytes) {
            vb::BinaryFile::writeAll(reader.path, bytes);
            if (beforeRead) beforeRead();
            try {
                reader.read();
            } catch (const vb::PlatformError& e) {
                if (quiet && raised.empty()) raised = std::to_string(e.number());
                // Rethrown so that firstBadRead still judges the number; an accepted one lets the
                // remaining inputs run, and a quiet reader's first is reported only after them.
                throw;
            }
        });
        if (!bad.empty()) return reader.path + ": " + bad;
        if (!raised.empty()) return reader.path + ": raised " + raised + " instead of falling back";
    }
    return {};
}

}  // namespace testsupport

// Settings files of any content: every read of SettingsReader returns a value
// or refuses with a file-error number (62 past the end, 13 not a number, 6 out
// of range); nothing else escapes.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/vb/error.h"
#include "platform/vb/record_file.h"
#include "platform/vb/settings_file.h"
#include "support/fuzz.h"
#include "support/scratch.h"

namespace settings_fuzz_test {

TEST(SettingsReaderFuzz, DamagedFilesReadAsValuesOrFileErrors) {
    testsupport::ScratchDir dir;
    const std::string path = dir.file("damaged.ini");
    const std::string good = "\"工事名\",12\r\n-3.5\r\n1E+3\r\n\"a,b\"\r\n32767\r\n";
    const auto inputs = testsupport::damagedInputs(good, 2024u, 400);
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> kind(0, 5);
    EXPECT_EQ(testsupport::firstBadRead(inputs,
                                        [&](const std::string& bytes) {
                                            vb::BinaryFile::writeAll(path, bytes);
                                            vb::SettingsReader r(path);
                                            // Reads of mixed kinds until the end or a refusal.
                                            for (int i = 0; i < 40 && !r.atEnd(); ++i) {
                                                switch (kind(rng)) {
                                                    case 0: r.readText(); break;
                                                    case 1: r.readInteger(); break;
                                                    case 2: r.readLong(); break;
                                                    case 3: EXPECT_FALSE(std::isnan(r.readSingle())); break;
                                                    case 4: EXPECT_FALSE(std::isnan(r.readDouble())); break;
                                                    default: r.readLine(); break;
                                                }
                                            }
                                        }),
              "");
}

}  // namespace

/*
 * Writes one pack_su.ini after another into a scratch program folder and checks the flag read from
 * each: 1 for a file holding 1, and 0 for no file, an empty one or other text.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/vb/paths.h"
#include "pricedb/pack_settings.h"
#include "support/scratch.h"

namespace pack_settings_test {

TEST(PackSettings, QuantitySetting) {
    testsupport::ScratchDir dir;
    vb::setProgramFolder(dir.path().string());
    struct Case {
        const char* file;  // nullptr: none
        int16_t want;
    };
    const Case cases[] = {{nullptr, 0}, {"1\r\n", 1}, {"0\r\n", 0}, {"x\r\n", 0}, {"", 0}};
    for (const auto& c : cases) {
        std::filesystem::remove(dir.path() / "pack_su.ini");
        if (c.file) dir.writeText("pack_su.ini", c.file);
        // 7 is no expected result, so a read that leaves the flag alone fails.
        pricedb::packSettings().IncludePackQty = 7;
        pricedb::ReadPackQtySetting();
        EXPECT_EQ(pricedb::packSettings().IncludePackQty, c.want) << (c.file ? c.file : "(none)");
    }
    vb::setProgramFolder("");
}

}  // namespace

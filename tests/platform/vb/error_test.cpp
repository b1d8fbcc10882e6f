/*
 * Pins down the numbers and Japanese texts behind raise, errorText and errorFromErrno, then how
 * trySkip reports them. The texts are compared literally, so rewording one breaks its test.
 */
#include "platform/vb/error.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

#include "platform/vb/skip.h"

namespace error_test {

TEST(PlatformError, CarriesNumberAndStandardText) {
    try {
        vb::raise(53);
        // Without this, a raise that returned would skip the catch block and the test would pass
        // unchecked.
        FAIL() << "raise returned";
    } catch (const vb::PlatformError& e) {
        EXPECT_EQ(e.number(), 53);
        EXPECT_EQ(e.text(), "ファイルが見つかりません。");
        EXPECT_EQ(std::string(e.what()), "53: ファイルが見つかりません。");
    }
}

TEST(PlatformError, EveryNumberHasItsOwnText) {
    const int numbers[] = {5,  6,  7,  9,  11, 13, 52, 53, 54, 55, 57, 58, 59, 61, 62, 63, 64,
                           67, 68, 70, 71, 75, 76, 32755, 20477, -2147467259, static_cast<int>(0x80040E37u)};
    // Baseline for the loop: a listed number passes when its text is non-empty and differs from
    // the one for 12345.
    const std::string generic = vb::errorText(12345);
    for (int n : numbers) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(vb::errorText(n).empty());
        EXPECT_NE(vb::errorText(n), generic);
    }
    EXPECT_EQ(vb::errorText(6), "オーバーフローしました。");
    EXPECT_EQ(vb::errorText(11), "0 で除算しました。");
    EXPECT_EQ(vb::errorText(62), "ファイルにこれ以上データがありません。");
    EXPECT_EQ(vb::errorText(76), "パスが見つかりません。");
}

TEST(PlatformError, ErrnoMapsOntoTheRuntimeNumbers) {
    // Several errno values may share one number: EACCES, EPERM and EROFS all give 70.
    const struct {
        int err, number;
    } cases[] = {{ENOENT, 53}, {ENOTDIR, 76}, {EACCES, 70}, {EPERM, 70}, {EROFS, 70}, {ENOSPC, 61},
                 {EIO, 57},    {EMFILE, 67},  {ENAMETOOLONG, 52}, {EINVAL, 52}, {EEXIST, 58},
                 {EISDIR, 75}, {ENXIO, 68},   {EAGAIN, 75}};
    for (auto c : cases) EXPECT_EQ(vb::errorFromErrno(c.err), c.number) << std::strerror(c.err);
}

TEST(TrySkip, OnlyPlatformErrorsAreSkipped) {
    // Starts at -1 so that the 0 expected below proves trySkip writes err on success too.
    int err = -1;
    int done = 0;
    EXPECT_TRUE(vb::trySkip([&] { ++done; }, &err));
    EXPECT_EQ(err, 0);
    // The raise leaves the lambda before its ++done, so done stays at 1 from the first call.
    EXPECT_FALSE(vb::trySkip([&] { vb::raise(11); ++done; }, &err));
    EXPECT_EQ(err, 11);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(vb::trySkip([] { vb::raise(6); }));
    // Anything else is a real fault and goes on up.
    EXPECT_THROW(vb::trySkip([] { throw std::logic_error("bug"); }), std::logic_error);
}

}  // namespace

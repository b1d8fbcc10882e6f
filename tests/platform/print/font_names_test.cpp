// The print fonts are found by any of their names, whatever the locale the
// program starts in: a desktop in Japanese lists the IPA fonts as IPA明朝,
// IPAゴシック, … only. Qt's font database is made once per process, so each
// locale is tried in a child process of its own, where the font check is the
// first font question the process asks.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <clocale>
#include <cstdlib>
#include <string>

#include "platform/print/fonts.h"
#include "support/child_process.h"

namespace font_names_test {

// The two names each IPA font carries (fc-list : family shows both).
struct IpaFont {
    const char* latin;
    const char* japanese;
};
const IpaFont kMincho{"IPAMincho", "IPA明朝"};
const IpaFont kPMincho{"IPAPMincho", "IPA P明朝"};
const IpaFont kGothic{"IPAGothic", "IPAゴシック"};
const IpaFont kPGothic{"IPAPGothic", "IPA Pゴシック"};

// The locales the program is run in: the users', the C locale of servers and
// build machines, and an English desktop.
const char* const kLocales[] = {"ja_JP.UTF-8", "C.UTF-8", "en_US.UTF-8"};

TEST(PrintFontNames, EveryLocaleFindsTheIpaFontsAndDrawsWithThem) {
    for (const char* locale : kLocales) {
        SCOPED_TRACE(locale);
        testsupport::ChildOptions options;
        options.env = {{"LANG", locale}, {"LC_ALL", locale}};
        const testsupport::ChildRun run =
            testsupport::runTestInChild("PrintFontNames.InTheLocaleOfTheProcess", options);
        EXPECT_TRUE(run.passed) << run.output;
    }
}

// In the child: the font check before anything was drawn, then the family
// each stored font name is drawn with.
TEST(PrintFontNames, InTheLocaleOfTheProcess) {
    VARNEL_CHILD_ONLY();
    // The locale asked for is the one in force, not the C locale a missing
    // one falls back to.
    ASSERT_STREQ(std::setlocale(LC_CTYPE, nullptr), std::getenv("LC_ALL"));
    EXPECT_EQ(printdoc::missingPrintFonts(), QStringList{});
    for (const IpaFont& f : {kMincho, kPMincho, kGothic, kPGothic}) {
        EXPECT_TRUE(printdoc::fontconfigHasFamily(QString::fromUtf8(f.latin))) << f.latin;
        EXPECT_TRUE(printdoc::fontconfigHasFamily(QString::fromUtf8(f.japanese))) << f.japanese;
    }
    EXPECT_FALSE(printdoc::fontconfigHasFamily("IPA Nonexistent Mincho"));
    EXPECT_FALSE(printdoc::fontconfigHasFamily(""));

    const struct {
        const char* stored;
        IpaFont font;
    } cases[] = {
        {"ＭＳ 明朝", kMincho},       {"ＭＳ　明朝", kMincho},     {"ＭＳ Ｐ明朝", kPMincho},
        {"ＭＳＰ明朝", kPMincho},     {"ＭＳ ゴシック", kGothic},  {"ＭＳ　ゴシック", kGothic},
        {"ＭＳ Ｐゴシック", kPGothic}, {"ＭＳＰ ゴシック", kPGothic}, {"ＭＳＰゴシック", kPGothic},
        {"MS Mincho", kMincho},       {"MS Gothic", kGothic},      {"", kMincho},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(printdoc::substituteFamily(c.stored).toStdString(), c.font.latin);
        for (const bool bold : {false, true}) {
            const QString drawn = QFontInfo(printdoc::qtFont({c.stored, 11.0f, bold, false})).family();
            EXPECT_TRUE(drawn == QString::fromUtf8(c.font.latin) || drawn == QString::fromUtf8(c.font.japanese))
                << drawn.toStdString() << (bold ? " bold" : "");
        }
    }
}

}  // namespace font_names_test

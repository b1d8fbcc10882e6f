// The sample job's breakdown and detail sheets saved as PDF by a program
// started in the users' locale (ja_JP.UTF-8) are those of one started in the
// C locale: the same pages, the same words at the same places, drawn in the
// IPA fonts and embedding them. Each locale is its own child process (Qt
// reads the locale and the fonts once per process), running the test that
// saves the PDFs into a folder of its locale.
#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "pdf_words.h"
#include "support/child_process.h"
#include "support/program_output.h"
#include "support/scratch.h"

namespace pdf_locale_test {

const char* const kLocales[] = {"C.UTF-8", "ja_JP.UTF-8"};

std::string describe(const printtest::Word& w) {
    return "page " + std::to_string(w.page) + " \"" + w.text + "\" at " + std::to_string(w.x0) + "," +
           std::to_string(w.y0) + "-" + std::to_string(w.x1) + "," + std::to_string(w.y1);
}

TEST(PdfInEveryLocale, TheUsersLocalePrintsWordForWordWhatTheCLocalePrints) {
    if (!testsupport::ProgramAvailable("pdftotext") || !testsupport::ProgramAvailable("pdffonts"))
        GTEST_SKIP() << "no pdftotext or pdffonts (poppler-utils)";
    testsupport::ScratchDir out;
    for (const char* locale : kLocales) {
        SCOPED_TRACE(locale);
        std::filesystem::create_directories(out.path() / locale);
        testsupport::ChildOptions options;
        options.env = {{"LANG", locale}, {"LC_ALL", locale}, {"VARNEL_PDF_OUT", out.file(locale)}};
        const testsupport::ChildRun run = testsupport::runTestInChild(
            "SampleJobPdf.BreakdownAndEverySheetSavedAsPdf", options, std::chrono::seconds(120));
        ASSERT_TRUE(run.passed) << run.output;
    }

    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(out.path() / kLocales[0]))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    ASSERT_GE(names.size(), 2u) << "the breakdown and at least one sheet";
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const QString c = QString::fromStdString(out.file(std::string(kLocales[0]) + "/" + name));
        const QString ja = QString::fromStdString(out.file(std::string(kLocales[1]) + "/" + name));
        ASSERT_TRUE(std::filesystem::exists(ja.toStdString()));
        // Every font of the users' PDF is an IPA font, embedded.
        const std::string fonts = testsupport::ProgramOutput("pdffonts", {ja});
        std::istringstream lines(fonts);
        int listed = 0;
        for (std::string line; std::getline(lines, line);) {
            if (line.empty() || line.rfind("name", 0) == 0 || line.rfind("---", 0) == 0) continue;
            ++listed;
            std::vector<std::string> words;
            std::istringstream w(line);
            for (std::string word; w >> word;) words.push_back(word);
            ASSERT_GE(words.size(), 6u) << line;
            // The name, after the tag of a subset ("ABCDEF+"), and the column "emb".
            const std::string font = words[0].substr(words[0].find('+') + 1);
            EXPECT_EQ(font.rfind("IPA", 0), 0u) << line;
            EXPECT_EQ(words[words.size() - 5], "yes") << "embedded: " << line;
        }
        EXPECT_GT(listed, 0) << fonts;

        const std::vector<printtest::Word> inC =
            printtest::wordsOf(testsupport::ProgramOutput("pdftotext", {"-bbox", c, "-"}));
        const std::vector<printtest::Word> inJa =
            printtest::wordsOf(testsupport::ProgramOutput("pdftotext", {"-bbox", ja, "-"}));
        ASSERT_GT(inC.size(), 10u);
        EXPECT_EQ(inJa.size(), inC.size());
        for (std::size_t i = 0; i < std::min(inC.size(), inJa.size()); ++i) {
            const printtest::Word& a = inC[i];
            const printtest::Word& b = inJa[i];
            if (a.page == b.page && a.text == b.text && a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1)
                continue;
            ADD_FAILURE() << "word " << i << ": " << describe(a) << " in C.UTF-8, " << describe(b)
                          << " in ja_JP.UTF-8";
            break;
        }
    }
}

}  // namespace pdf_locale_test

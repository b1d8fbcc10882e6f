// tellam started from wherever a user or a launcher starts it, in the
// installation the build makes: the estimating program in app/varnel (its
// current-area file naming its area app/varnel/2019b6), tellam with the
// shipped set.ini in app/tellam, its release in app/tellam/release. Started
// from its own folder, the home folder, its release's folder or a release
// unpacked elsewhere, it proposes the estimating program's area, makes
// nothing beside the release, and a transfer with the merge keeps each of
// the user's prices once. The working folder alone led it to make an empty
// 2019b6 beside the release and propose that, and a transfer into the right
// area typed by hand stopped at the current-area file it could not find.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <map>
#include <string>
#include <vector>

#include "area_fixture.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/key_codes.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/paths.h"
#include "platform/vb/reset_registry.h"
#include "shell/file_error.h"
#include "shell/form_names.h"
#include "store/record_io.h"
#include "support/archive_damage.h"
#include "support/scratch.h"
#include "transfer/forms/register_forms.h"
#include "transfer/forms/tenmas.h"

namespace fs = std::filesystem;
using namespace transfertest;

namespace start_folders_test {

class StartFolders : public ::testing::Test {
protected:
    void SetUp() override {
        vb::resetSharedState();
        fs::create_directories(home);
        fs::create_directories(tellam);
        fs::copy_file(fs::path(VARNEL_TELLAM_SOURCE_DIR) / "set.ini", tellam / "set.ini");
        writeRelease(release);
        writeRelease(elsewhere);
        writeOldArea(area);
        fs::create_directories(program);
        std::ofstream(program / "d2019b6.ini", std::ios::binary) << "\"" << area.string() << "/\"\r\n";
        vb::setProgramFolder(tellam.string());
        saved = fs::current_path();
        shell::setProgramEndAction([this] { ended = true; });
        ui::forms().reset();
        transfer::registerForms();
    }
    void TearDown() override {
        ui::forms().reset();
        fs::current_path(saved);
        shell::setProgramEndAction(nullptr);
        vb::setProgramFolder("");
        vb::resetSharedState();
    }
    // tellam started with `start` as its working folder; false when the
    // program ended while loading.
    bool startFrom(const fs::path& start) {
        fs::current_path(start);
        try {
            ui::forms().load(shell::form::tenmas);
            return true;
        } catch (const shell::ProgramEnded&) {
            return false;
        }
    }
    transfer::tenmas& form() { return ui::forms().get<transfer::tenmas>(shell::form::tenmas); }
    // 転送開始 with the merge (no backup, every class); true when the
    // program ended after it.
    bool transferWithMerge() {
        dialogs.answer(vb::vbYes).answer(vb::vbNo).answer(vb::vbNo).answer(vb::vbOK);
        try {
            form().Command1_Click();
        } catch (const shell::ProgramEnded&) {
            return true;
        }
        return false;
    }
    // The codes of the area's prices, in record order.
    std::vector<int32_t> prices() const { return priceCodes(area / "nM-DATA.mas"); }
    std::string areaFile() const { return readBytes(program / "d2019b6.ini"); }

    testsupport::ScratchDir dir;
    const fs::path app = dir.path() / "app";
    const fs::path program = app / "varnel", area = program / "2019b6";
    const fs::path tellam = app / "tellam", release = tellam / "release";
    const fs::path home = dir.path() / "home" / "user";
    const fs::path elsewhere = dir.path() / "downloads" / "新リリース";
    fs::path saved;
    bool ended = false;
    ui::ScriptedDialogs dialogs;
    // The release's three prices, then the user's two, each once.
    const std::vector<int32_t> kReleaseAndUserPrices{10000, 10001, 10002, 1234, 5};
};

enum class Place { TellamsFolder, Home, TellamsRelease, Elsewhere };

struct Start {
    const char* name;
    Place start;   // the working folder
    Place source;  // where its release is taken from
};

void PrintTo(const Start& s, std::ostream* os) { *os << s.name; }

class FromEachFolder : public StartFolders, public ::testing::WithParamInterface<Start> {
protected:
    fs::path folder(Place p) const {
        switch (p) {
            case Place::TellamsFolder: return tellam;
            case Place::Home: return home;
            case Place::TellamsRelease: return release;
            case Place::Elsewhere: return elsewhere;
        }
        return {};
    }
};

TEST_P(FromEachFolder, ProposesTheAreaMakesNothingBesideTheReleaseAndKeepsTheUsersPricesOnce) {
    const fs::path start = folder(GetParam().start), source = folder(GetParam().source);
    const auto startBefore = testsupport::folderSnapshot(start);
    const auto sourceBefore = testsupport::folderSnapshot(source);
    ASSERT_TRUE(startFrom(start));
    EXPECT_EQ(form().imText1.text(), area.string());
    EXPECT_EQ(form().Dir1.path(), area.string());
    EXPECT_EQ(form().Label2.caption(), "(転送元:" + source.string() + "/)");
    EXPECT_EQ(testsupport::folderSnapshot(start), startBefore) << "made at start-up in the start folder";

    EXPECT_TRUE(transferWithMerge());
    EXPECT_EQ(dialogs.last().prompt, "プログラムを終了しました。");
    EXPECT_EQ(prices(), kReleaseAndUserPrices);
    EXPECT_EQ(areaFile(), "\"" + area.string() + "\"\r\n");
    EXPECT_EQ(testsupport::folderSnapshot(start), startBefore);
    EXPECT_EQ(testsupport::folderSnapshot(source), sourceBefore);
}

INSTANTIATE_TEST_SUITE_P(Tellam, FromEachFolder,
                         ::testing::Values(Start{"ItsOwnFolder", Place::TellamsFolder, Place::TellamsRelease},
                                           Start{"TheHomeFolder", Place::Home, Place::TellamsRelease},
                                           Start{"ItsReleaseFolder", Place::TellamsRelease, Place::TellamsRelease},
                                           Start{"AReleaseUnpackedElsewhere", Place::Elsewhere, Place::Elsewhere}),
                         [](const ::testing::TestParamInfo<Start>& i) { return std::string(i.param.name); });

// The estimating program not started yet (no current-area file): its
// default area, the edition's folder in the estimating program's folder, is
// made and proposed there and written as its current area, not beside the
// release tellam was started from.
TEST_F(StartFolders, BeforeTheEstimatingProgramRanItsDefaultAreaIsMadeInItsOwnFolder) {
    fs::remove(program / "d2019b6.ini");
    fs::remove_all(area);
    const auto elsewhereBefore = testsupport::folderSnapshot(elsewhere);
    ASSERT_TRUE(startFrom(elsewhere));
    EXPECT_EQ(form().imText1.text(), area.string());
    EXPECT_TRUE(fs::is_directory(area));
    EXPECT_EQ(areaFile(), "\"" + area.string() + "/\"\r\n");
    EXPECT_EQ(testsupport::folderSnapshot(elsewhere), elsewhereBefore);
}

// tellam alone, with no estimating program where set.ini leads from any
// folder: nothing is proposed and nothing made; a transfer into an area
// chosen by hand ends whole, and its final message says that the estimating
// program's current area was not changed, naming where its file was looked for.
TEST_F(StartFolders, WithoutTheEstimatingProgramNothingIsProposedAndTheTransferSaysTheAreaWasNotPointedAt) {
    fs::remove_all(program);
    const fs::path chosen = dir.path() / "est" / "AREA1";
    writeOldArea(chosen);
    const auto elsewhereBefore = testsupport::folderSnapshot(elsewhere);
    ASSERT_TRUE(startFrom(elsewhere));
    EXPECT_EQ(form().imText1.text(), "");
    EXPECT_EQ(testsupport::folderSnapshot(elsewhere), elsewhereBefore);

    form().imText1.setText(chosen.string());
    form().imText1_KeyPress(ui::kKeyReturn);
    ASSERT_EQ(form().Dir1.path(), chosen.string());
    EXPECT_TRUE(transferWithMerge());
    // Looked for where set.ini leads from the working folder, from tellam's
    // release folder and from tellam's folder (the first place again).
    EXPECT_EQ(dialogs.last().prompt,
              "プログラムを終了しました。\n" + chosen.string() +
                  "/ へのデータ転送は終わりました。積算プログラムの d2019b6.ini が見つからないため（" +
                  (dir.path() / "varnel/d2019b6.ini").string() + "、" + (program / "d2019b6.ini").string() +
                  "）、積算プログラムが次に開くデータ領域は変えていません。");
    EXPECT_EQ(store::recordCount<store::TankaRecordA>((chosen / "nM-DATA.mas").string()), 5);
    EXPECT_EQ(testsupport::folderSnapshot(elsewhere), elsewhereBefore);
    EXPECT_FALSE(fs::exists(program));
}

// The current-area file that cannot be written once the release is in place
// and the user's records merged (here a folder stands at its name): the
// file-error box, and given up, the transfer ends whole all the same,
// saying that the estimating program was not pointed at the area. It
// stopped there, the window left open with the masters replaced and nothing
// said about what was done.
TEST_F(StartFolders, ACurrentAreaFileThatCannotBeWrittenEndsAWholeTransferSayingSo) {
    ASSERT_TRUE(startFrom(release));
    fs::remove(program / "d2019b6.ini");
    fs::create_directories(program / "d2019b6.ini");
    dialogs.answer(vb::vbYes).answer(vb::vbNo).answer(vb::vbNo).cancel().answer(vb::vbOK);
    bool endedProgram = false;
    try {
        form().Command1_Click();
    } catch (const shell::ProgramEnded&) {
        endedProgram = true;
    }
    EXPECT_TRUE(endedProgram);
    EXPECT_EQ(dialogs.last().prompt, "プログラムを終了しました。\n" + area.string() +
                                         "/ へのデータ転送は終わりました。積算プログラムの " +
                                         (program / "d2019b6.ini").string() +
                                         " を書けなかったため、積算プログラムが次に開くデータ領域は変えていません。");
    EXPECT_EQ(prices(), kReleaseAndUserPrices);
}

}  // namespace start_folders_test

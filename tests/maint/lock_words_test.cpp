// Where the locks are not seen by every program that reaches an area (a
// view of its folder, or a computer, that keeps its locks for itself), the
// lock file's words hold it: a writer whose every lock succeeds but that
// finds another holder's words there is refused naming that holder and
// since when, where that holder runs on this computer; a holder whose
// process is gone is stale and taken over; one on another computer cannot
// be seen from here, and the user chooses to take the area over or to leave
// it (the program's own area: to open it for reading only). No real lock is
// held by anyone here: the words alone decide.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <sstream>
#include <string>

#include "job_copy_fixture.h"
#include "platform/vb/error.h"
#include "platform/vb/interaction.h"
#include "shell/area_lock.h"

namespace lock_words_test {

using namespace copytest;

constexpr const char* kToken = "0123456789abcdef0123456789abcdef";
constexpr const char* kSince = "2026/12/01 09:30:00";

std::string thisHost() {
    char name[HOST_NAME_MAX + 1] = {};
    ::gethostname(name, sizeof name - 1);
    return name;
}

// When process `pid` started, the 22nd field of its /proc/PID/stat.
std::string startOf(long pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    for (int k = 3; k <= 22 && fields >> field; ++k) {
    }
    return field;
}

// The number of a process that has ended (a child, waited for).
long goneProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// A holder's words: program, host, process, login, token, since, started
// and, where given, the folder's "device:inode" as the holder saw it.
std::string holderWords(const std::string& host, long pid, const std::string& started,
                        const std::string& folder = "") {
    return "/srv/other/prog\n" + host + "\n" + std::to_string(pid) + "\nestimator\n" + kToken + "\n" + kSince + "\n" +
           started + "\n" + (folder.empty() ? "" : folder + "\n");
}

// "device:inode" of `folder`.
std::string folderId(const fs::path& folder) {
    struct stat st {};
    ::stat(folder.c_str(), &st);
    return std::to_string(static_cast<unsigned long long>(st.st_dev)) + ":" +
           std::to_string(static_cast<unsigned long long>(st.st_ino));
}

class LockWords : public TwoAreas {
protected:
    void TearDown() override {
        shell::ReleaseDataArea();
        TwoAreas::TearDown();
    }
    fs::path lockFile() const { return other.path() / "VARNEL.LCK"; }
    void writeWords(const std::string& words) const {
        std::ofstream(lockFile(), std::ios::binary | std::ios::trunc) << words;
    }
    std::string lockFileText() const {
        std::ifstream in(lockFile(), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
};

TEST_F(LockWords, AWriterIsRefusedWhereTheWordsNameALiveHolderAndTakesAStaleOne) {
    const std::string here = thisHost();
    struct Row {
        const char* name;
        std::string words;
        int answer;          // to the box shown (0: none is shown)
        bool taken;          // the writer holds the area
        const char* saidPart;  // a part of what the refusal or the question says ("": nothing said)
    };
    const long bumped = std::stol(startOf(1)) + 12345;
    struct stat folder {};
    ASSERT_EQ(::stat(other.path().c_str(), &folder), 0);
    const std::string copiedFrom = std::to_string(static_cast<unsigned long long>(folder.st_dev)) + ":" +
                                   std::to_string(static_cast<unsigned long long>(folder.st_ino + 1));
    const Row rows[] = {
        {"the three lines of a build before", "/srv/old\n" + here + "\n1\n", 0, true, ""},
        {"the four lines of the build before this one", "/srv/old\n" + here + "\n1\nestimator\n", 0, true, ""},
        {"a holder that runs on this computer", holderWords(here, 1, startOf(1)), vb::vbOK, false, "プロセス番号：1"},
        {"a holder that runs on this computer, of this folder", holderWords(here, 1, startOf(1), folderId(other.path())),
         vb::vbOK, false, "プロセス番号：1"},
        // The lock file copied with its folder while its holder ran.
        {"a holder that runs on this computer, of the folder this one was copied from",
         holderWords(here, 1, startOf(1), copiedFrom), 0, true, ""},
        {"this process, by no take it holds now", holderWords(here, ::getpid(), startOf(::getpid())), 0, true, ""},
        {"a holder whose process is gone", holderWords(here, goneProcess(), ""), 0, true, ""},
        {"a holder whose number another process has now", holderWords(here, 1, std::to_string(bumped)), 0, true,
         ""},
        {"a holder on another computer, left to it", holderWords("elsewhere", 1, "5"), vb::vbNo, false,
         "コンピュータ：elsewhere"},
        {"a holder on another computer, taken over", holderWords("elsewhere", 1, "5"), vb::vbYes, true,
         "コンピュータ：elsewhere"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        writeWords(row.words);
        dialogs.clear();
        if (row.answer != 0) dialogs.answer(row.answer);
        {
            const shell::AreaWriteLock held(target());
            EXPECT_EQ(held.taken(), row.taken);
            if (held.taken()) {
                // The writer's words are the file's now: its process, a token.
                std::istringstream words(lockFileText());
                std::string line;
                std::vector<std::string> lines;
                while (std::getline(words, line)) lines.push_back(line);
                ASSERT_EQ(lines.size(), 8u) << lockFileText();
                EXPECT_EQ(lines[2], std::to_string(::getpid()));
                EXPECT_EQ(lines[4].size(), 32u);
                EXPECT_NE(lines[4], kToken);
                EXPECT_EQ(lines[6], startOf(::getpid()));
                EXPECT_EQ(lines[7], folderId(other.path()));
            } else {
                EXPECT_EQ(lockFileText(), row.words) << "a refused writer leaves the holder's words";
            }
        }
        // Let go, the writer's words are taken out again: no one is named.
        if (row.taken) {
            EXPECT_EQ(lockFileText(), "");
        }
        const std::vector<std::string> said = dialogs.messages();
        if (*row.saidPart == '\0') {
            EXPECT_TRUE(said.empty()) << testing::PrintToString(said);
        } else {
            ASSERT_EQ(said.size(), 1u) << testing::PrintToString(said);
            EXPECT_NE(said.front().find("このデータ領域は他のプログラムが使用中です。"), std::string::npos);
            EXPECT_NE(said.front().find(row.saidPart), std::string::npos) << said.front();
            EXPECT_NE(said.front().find(std::string("使用開始：") + kSince), std::string::npos) << said.front();
        }
        EXPECT_EQ(dialogs.pending(), 0u);
        vb::closeOpenFiles();
    }
}

// The program's own area, held on another computer by its words: left to
// it, the area opens for reading only and refuses every write, naming why;
// taken over, it is the program's to write.
TEST_F(LockWords, TheProgramsAreaHeldOnAnotherComputerOpensForReadingOnlyOrIsTakenOver) {
    for (const int answer : {vb::vbNo, vb::vbYes}) {
        SCOPED_TRACE(answer == vb::vbYes ? "taken over" : "left to it");
        shell::ReleaseDataArea();
        writeWords(holderWords("elsewhere", 1, "5"));
        dialogs.clear();
        dialogs.answer(answer);
        ASSERT_TRUE(shell::HoldDataArea(target()));
        EXPECT_EQ(shell::DataAreaLocked(), answer == vb::vbYes);
        EXPECT_EQ(shell::DataAreaReadOnly(), answer == vb::vbNo);
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_NE(dialogs.messages().front().find("いいえ：読み取り専用で開きます"), std::string::npos);
        std::string refused;
        try {
            vb::RecordFile((other.path() / "nM-DATA.mas").string(), 4).put(1, "WXYZ");
        } catch (const vb::PlatformError& e) {
            refused = e.text();
        }
        vb::closeOpenFiles();
        EXPECT_EQ(refused, answer == vb::vbYes ? ""
                                               : target() + " は別のコンピュータのプログラムが使用中のため、"
                                                            "このデータ領域には書き込めません。");
    }
}

}  // namespace lock_words_test

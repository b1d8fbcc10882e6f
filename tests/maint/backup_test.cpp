#include "maint/backup.h"

#include "platform/lha/lha.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/dates.h"
#include "platform/vb/interaction.h"
#include "support/scratch.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

class Backup : public ::testing::Test {
protected:
  void SetUp() override {
    vb::setToday(vb::Ymd{2026, 12, 10});
    fs::create_directories(dir.path() / "srv/est/AREA1/sub");
    dir.writeText("srv/est/AREA1/N_KOJI.RDM", "koji");
    dir.writeText("srv/est/AREA1/31KOSHU.MAS", "koshu");
    dir.writeText("srv/est/AREA1/sub/deep.dat", "deep");
    fs::create_directories(dir.path() / "media/bk");
    area = (dir.path() / "srv/est/AREA1").string() + "/";
    target = (dir.path() / "media/bk").string() + "/";
  }
  void TearDown() override {
    vb::setToday(std::nullopt);
    maint::setFreeSpaceSource({});
  }
  testsupport::ScratchDir dir;
  std::string area;
  std::string target;
};

}  // namespace

TEST(BackupNaming, FolderArchiveAndCommand) {
  vb::setToday(vb::Ymd{2026, 12, 10});
  struct Case {
    std::string source, target, subPath, folder;
  };
  const std::vector<Case> cases = {
      {"/srv/est/AREA1/", "/media/bk/", "est/AREA1", "/media/bk/est/AREA1"},
      {"/AREA1/", "/media/bk/", "AREA1", "/media/bk/AREA1"},
      {"/srv/est/text", "/media/bk/", "est/text", "/media/bk/est/text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const auto n = maint::backupNames(c.source, c.target);
    EXPECT_EQ(n.subPath, c.subPath);
    EXPECT_EQ(n.backupFolder, c.folder);
  }
  EXPECT_EQ(maint::areaArchiveName(), "1_20261210.lzh");
  EXPECT_EQ(maint::dbArchiveName(), "DB20261210.lzh");
  EXPECT_EQ(maint::archiveCommand("/media/bk/est/AREA1/1_20261210.lzh", "/srv/est/AREA1/"),
            "a -x1 -r2 /media/bk/est/AREA1/1_20261210.lzh /srv/est/AREA1/");
  vb::setToday(std::nullopt);
}

TEST_F(Backup, CompressedArchiveListsTheAreaAndAsksBeforeReplacingTodays) {
  ui::ScriptedDialogs dialogs;
  dialogs.answer(vb::vbOK);
  EXPECT_EQ(maint::backupAreaCompressed(area, target), maint::BackupOutcome::Done);
  EXPECT_EQ(dialogs.last().prompt, target + "est/AREA1 に 1_20261210.lzh でバックアップ");
  EXPECT_EQ(dialogs.last().title, "データバックアップ終了");
  const fs::path archive = dir.path() / "media/bk/est/AREA1/1_20261210.lzh";
  auto read = lha::readArchive(archive);
  ASSERT_TRUE(read);
  std::vector<std::string> names;
  for (const auto& m : *read) names.push_back(m.name);
  EXPECT_EQ(names, (std::vector<std::string>{"31KOSHU.MAS", "N_KOJI.RDM", "sub/deep.dat"}));

  // The same day again: No keeps the archive as it is.
  dialogs.clear();
  dialogs.answer(vb::vbNo);
  EXPECT_EQ(maint::backupAreaCompressed(area, target), maint::BackupOutcome::Declined);
  EXPECT_EQ(dialogs.last().title, "既にバックアップデータ " + target + "est/AREA1/1_20261210.lzh があります。");
  EXPECT_TRUE(fs::exists(archive));
}

TEST_F(Backup, FailedArchiveIsReported) {
  ui::ScriptedDialogs dialogs;
  dialogs.answer(vb::vbOK);
  EXPECT_EQ(maint::backupAreaCompressed((dir.path() / "srv/est/GONE").string() + "/", target),
            maint::BackupOutcome::Failed);
  EXPECT_EQ(dialogs.last().prompt, target + "est/GONE に 1_20261210.lzh でバックアップできませんでした。");
  EXPECT_EQ(dialogs.last().title, "エラー！！");
}

TEST_F(Backup, PlainCopyRefusedForLackOfSpace) {
  maint::setFreeSpaceSource([](const std::string&) -> int64_t { return 5; });
  ui::ScriptedDialogs dialogs;
  dialogs.answer(vb::vbOK);
  EXPECT_EQ(maint::backupAreaCopy(area, target), maint::BackupOutcome::NoSpace);
  EXPECT_EQ(dialogs.last().prompt, "バックアップ先を指定しなおしてください。");
  EXPECT_EQ(dialogs.last().title, "バックアップ先の容量が足りません。");
  EXPECT_FALSE(fs::exists(dir.path() / "media/bk/est/AREA1/N_KOJI.RDM"));
}

TEST_F(Backup, PlainCopyDeletesTheOldCopyByItsPatternsOnly) {
  maint::setFreeSpaceSource([](const std::string&) -> int64_t { return 1 << 30; });
  fs::create_directories(dir.path() / "media/bk/est/AREA1");
  const std::vector<std::string> doomed = {"N_KOJI.RDM", "x.ini", "x.uch", "x.UC2", "x.RX1", "x.REA",
                                           "old.mas", "x.COD"};
  const std::vector<std::string> kept = {"x.RD2", "x.txt", "x.RX12"};
  for (const auto& n : doomed) dir.writeText("media/bk/est/AREA1/" + n, "old");
  for (const auto& n : kept) dir.writeText("media/bk/est/AREA1/" + n, "old");
  ui::ScriptedDialogs dialogs;
  dialogs.answer(vb::vbYes).answer(vb::vbOK);
  EXPECT_EQ(maint::backupAreaCopy(area, target), maint::BackupOutcome::Done);
  EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{"上書きしていいですか？", target + "est/AREA1 に バックアップ"}));
  const fs::path folder = dir.path() / "media/bk/est/AREA1";
  for (const auto& n : doomed) {
    if (n == "N_KOJI.RDM") continue;
    EXPECT_FALSE(fs::exists(folder / n)) << n;
  }
  for (const auto& n : kept) EXPECT_TRUE(fs::exists(folder / n)) << n;
  EXPECT_EQ(dir.readText("media/bk/est/AREA1/N_KOJI.RDM"), "koji");
  EXPECT_EQ(dir.readText("media/bk/est/AREA1/31KOSHU.MAS"), "koshu");
  EXPECT_FALSE(fs::exists(folder / "deep.dat")) << "subfolders are not copied";
}

TEST_F(Backup, TextDatabaseCompressedAndCopied) {
  fs::create_directories(dir.path() / "srv/est/text");
  dir.writeText("srv/est/text/dic.db", "words");
  const std::string db = (dir.path() / "srv/est/text/dic.db").string();
  ui::ScriptedDialogs dialogs;
  dialogs.answer(vb::vbOK).answer(vb::vbOK);
  EXPECT_EQ(maint::backupDbCompressed(db, target), maint::BackupOutcome::Done);
  auto read = lha::readArchive(dir.path() / "media/bk/est/text/DB20261210.lzh");
  ASSERT_TRUE(read);
  ASSERT_EQ(read->size(), 1u);
  EXPECT_EQ(read->front().name, "dic.db");
  EXPECT_EQ(maint::backupDbCopy(db, target), maint::BackupOutcome::Done);
  EXPECT_EQ(dir.readText("media/bk/est/text/dic.db"), "words");
  EXPECT_EQ(dialogs.last().prompt, target + "est/text に バックアップ");
}

TEST(BackupTarget, RememberedAsOneQuotedLine) {
  testsupport::ScratchDir dir;
  EXPECT_EQ(maint::loadBackupTarget(dir.path().string()), "");
  maint::saveBackupTarget(dir.path().string(), "/media/bk/");
  EXPECT_EQ(dir.readText("Backup.ini"), "\"/media/bk/\"\r\n");
  EXPECT_EQ(maint::loadBackupTarget(dir.path().string()), "/media/bk/");
}

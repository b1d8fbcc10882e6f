/*
 * Checks the two name masters, orderers and routes, by saving and loading through the job
 * functions and then reading the raw file bytes. Each file is 99 records of 60 bytes, where the
 * row decides the code: vector index i, code i + 1 and byte offset i * 60 belong together. An
 * unused row holds the encoding of a default record and loads as an empty string.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "job/master_files.h"
#include "job_fixture.h"
#include "platform/text/cp932.h"
#include "platform/text/fixed_field.h"

namespace master_files_test {

using jobtest::JobFolders;

TEST_F(JobFolders, MasterFileIsCreatedWithNinetyNineEmptyEntries) {
    for (auto [kind, file] : {std::pair{job::MasterKind::Orderer, "area/HACHU.MAS"},
                              std::pair{job::MasterKind::Route, "area/ROSEN.MAS"}}) {
        const auto names = job::LoadMasterNames(kind);
        EXPECT_EQ(names, std::vector<std::string>(99)) << file;
        const std::string bytes = root.readText(file);
        // 99 * 60 = 5940; the load above has already created the file at full size, so later saves
        // can address any row by offset.
        ASSERT_EQ(bytes.size(), 5940u) << file;
        EXPECT_EQ(bytes.substr(60, 60), job::HachuRosenRecord().encode());
    }
}

TEST_F(JobFolders, MasterNamesAreStoredUnderTheirRowAndFreedWhenBlank) {
    std::vector<std::string> names(99);
    names[6] = "  大阪府土木事務所";                                   // code 7, leading blanks kept
    names[7] = "国土交通省近畿地方整備局大阪国道事務所管内工事課";   // 48 bytes: cut to 40
    names[8] = "   ";                                                // blanks only: free
    job::SaveMasterNames(job::MasterKind::Orderer, names);

    const std::string bytes = root.readText("area/HACHU.MAS");
    // The code is stored low byte first, so 7 becomes 07 00; the name follows at offset 2.
    EXPECT_EQ(bytes.substr(6 * 60, 2), std::string("\x07\x00", 2));
    EXPECT_EQ(bytes.substr(7 * 60 + 2, 40), text::toCp932(names[7]).substr(0, 40));
    EXPECT_EQ(bytes.substr(8 * 60, 60), job::HachuRosenRecord().encode());

    const auto back = job::LoadMasterNames(job::MasterKind::Orderer);
    EXPECT_EQ(back[6], "  大阪府土木事務所");
    EXPECT_EQ(back[8], "");
    EXPECT_EQ(text::rtrimBlanks(job::LookupOrdererName(7).value()), "  大阪府土木事務所");

    // Clearing row 7 frees code 7; lookups then leave the name box alone.
    names[6].clear();
    job::SaveMasterNames(job::MasterKind::Orderer, names);
    // 7 was just freed; 0, -1 and 150 lie outside 1 to 99 and must give no value instead of
    // reading past the table.
    for (int code : {7, 0, -1, 150}) EXPECT_FALSE(job::LookupOrdererName(code).has_value()) << code;
    EXPECT_FALSE(job::LookupRouteName(8).has_value()) << "the route master is separate";
}

TEST_F(JobFolders, ForeignRecordShowsEmptyAndIsWrittenBackEmpty) {
    job::HachuRosenRecord wrong;
    // A record counts only when its code equals its row. Loading hides this one, so saving the
    // loaded names replaces it with a free record at offset 120.
    wrong.MasterCode = 5;  // in record 3
    wrong.MasterName = "よそ";
    std::string bytes;
    for (int r = 1; r <= 99; ++r) bytes += (r == 3 ? wrong : job::HachuRosenRecord()).encode();
    root.writeText("area/ROSEN.MAS", bytes);
    auto names = job::LoadMasterNames(job::MasterKind::Route);
    EXPECT_EQ(names[2], "");
    job::SaveMasterNames(job::MasterKind::Route, names);
    EXPECT_EQ(root.readText("area/ROSEN.MAS").substr(120, 60), job::HachuRosenRecord().encode());
}

TEST_F(JobFolders, PickListOfRegisteredEntries) {
    std::vector<std::string> names(99);
    names[1] = "二";
    names[4] = "五";
    names[8] = "九";
    job::SaveMasterNames(job::MasterKind::Orderer, names);
    const auto list = job::LoadMasterPickList(job::MasterKind::Orderer);
    ASSERT_EQ(list.Names.size(), 3u);
    EXPECT_EQ(text::rtrimBlanks(list.Names[1]), "五");
    EXPECT_EQ(list.CodeAtPos, (std::vector<int16_t>{2, 5, 9}));
    // preselect takes the code as text and returns a list position, not a code: "5" is second in
    // {2, 5, 9}, hence 1. Free, out-of-range or non-numeric codes give nullopt, since 0 would
    // select the first entry.
    const std::pair<const char*, std::optional<int>> pre[] = {
        {"5", 1}, {"9", 2}, {"3", std::nullopt}, {"0", std::nullopt}, {"", std::nullopt},
        {"x", std::nullopt}, {"100", std::nullopt}};
    for (const auto& [code, index] : pre) EXPECT_EQ(list.preselect(code), index) << code;
}

}  // namespace

// Rerunning a stored calculation: the codes as stored, the packed conditions,
// the groups that read no files or run no engine, and the table layout each
// item reads.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <optional>

#include "calc/groups/groups.h"
#include "calc/registry.h"
#include "calc/rerun.h"
#include "platform/ui/scripted_dialogs.h"
#include "shell/file_error.h"
#include "store/tanka_record_a.h"
#include "store/tanka_record_b.h"
#include "support/data_area.h"
#include "tools/calc_files.h"

namespace rerun_test {

// The group and item a calculation is on.
std::array<int16_t, 2> chosen(const calc::Calculation& c) { return {c.input.group, c.input.item}; }

class RerunTest : public testsupport::DataArea {
protected:
    void SetUp() override {
        DataArea::SetUp();
        calc::registerGroups();
    }
    void TearDown() override {
        calc::clearGroups();
        DataArea::TearDown();
    }
    std::string folder() const { return area.path().string(); }
    // An item with two option conditions and two numeric ones, bare tables.
    void writeItem(int group, int item, int conditions = 4) {
        std::vector<sample::CondSpec> c;
        for (int i = 0; i < conditions; ++i) c.push_back({"条件" + std::to_string(i), {"一", "二"}});
        sample::writeConditions(folder(), group, item, "項目", c);
        calc::TablesA t;
        t.first.resize(1, 1, 1);
        t.first.at(1, 1, 1) = 5.0f;
        sample::writeTablesA(folder(), group, item, t);
    }
    void writeHeadedItem(int group, int item) {
        sample::writeConditions(folder(), group, item, "項目", {{"条件", {"一"}}});
        calc::TablesB t;
        t.title = "係数";
        for (int k : {1, 2, 3}) t.tables.sizeTable(k);
        sample::writeTablesB(folder(), group, item, t);
    }
    // An engine for `group` that notes its runs and answers `result`.
    int* engineFor(int group, double result) {
        static int runs;
        runs = 0;
        calc::GroupDefinition g = *calc::findGroup(group);
        g.engine = [result](const calc::CalcInput& in) {
            ++runs;
            calc::CalcResult r;
            r.answers = in.answers;
            r.value = result;
            return r;
        };
        calc::registerGroup(g);
        return &runs;
    }
};

TEST_F(RerunTest, AJobPriceReadsItsStoredCodesWithBlanksAsUnanswered) {
    writeItem(3, 5);
    store::TankaRecordB price;
    price.CalcGroup = 3;
    price.CalcItem = 5;
    price.CondCodes = {2, 1, 8224, 4};
    // A group without an engine: its files are read, nothing runs.
    calc::GroupDefinition g = *calc::findGroup(3);
    g.engine = nullptr;
    calc::registerGroup(g);
    const std::optional<calc::Calculation> s = calc::RunItemCalculation(calc::StoredCalculationOf(price));
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(chosen(*s), (std::array<int16_t, 2>{3, 5}));
    std::vector<int16_t> expected(51, 0);
    expected[0] = 2;
    expected[1] = 1;
    expected[3] = 4;
    EXPECT_EQ(s->input.answers, expected);
    EXPECT_EQ(s->input.texts.names.front(), "条件0");  // read from KL3_5.MAS
    EXPECT_EQ(s->input.texts.names.size(), 4u);  // cut to the item's conditions
    EXPECT_EQ(s->input.tabA1.at(1, 1, 1), 5.0f);
    // Nothing ran: no figures, and nothing another calculation held.
    EXPECT_EQ(s->result.invalid, 0);
    EXPECT_EQ(s->result.value, 0);
}

TEST_F(RerunTest, GroupEightItemThreeUnpacksItsLastFourConditions) {
    writeItem(8, 3, 16);
    store::TankaRecordA price;
    price.CalcGroup = 8;
    price.CalcItem = 3;
    price.CondCodes[12] = 305;
    price.CondCodes[13] = 1207;
    const std::vector<int16_t> c = calc::RunItemCalculation(calc::StoredCalculationOf(price)).value().input.answers;
    EXPECT_EQ((std::vector<int16_t>{c[12], c[13], c[14], c[15]}), (std::vector<int16_t>{5, 3, 7, 12}));
    // Another item of the group keeps its codes as stored.
    writeItem(8, 2, 14);
    price.CalcItem = 2;
    const std::vector<int16_t> kept = calc::RunItemCalculation(calc::StoredCalculationOf(price)).value().input.answers;
    EXPECT_EQ(kept[12], 305);
    EXPECT_EQ(kept[13], 1207);
}

TEST_F(RerunTest, StoredGroupsThatReadNoFiles) {
    struct Case {
        int16_t group;
        std::array<int16_t, 2> sel;
        bool codesKept;
    } cases[] = {
        {0, {0, 4}, false},
        {150, {0, 4}, false},
        {11, {11, 4}, true},
    };
    for (const Case& c : cases) {
        store::TankaRecordA price;
        price.CalcGroup = c.group;
        price.CalcItem = 4;
        price.CondCodes[0] = 3;
        // No file exists: nothing is read.
        const std::optional<calc::Calculation> s = calc::RunItemCalculation(calc::StoredCalculationOf(price));
        ASSERT_TRUE(s.has_value()) << c.group;
        EXPECT_EQ(chosen(*s), c.sel) << c.group;
        EXPECT_EQ(s->input.answers.size(), 51u) << c.group;
        EXPECT_EQ(s->input.answers[0], c.codesKept ? 3 : 0) << c.group;
        EXPECT_TRUE(s->input.texts.names.empty()) << c.group;
    }
}

// A damaged stored calculation (group and item numbers no calculation has,
// or an item whose files the area lacks) is refused with a message that it
// cannot be found: no file is read, the program goes on, nothing is written,
// and the caller opens no calculation on it.
TEST_F(RerunTest, AStoredCalculationThatCannotBeFoundIsRefusedWithAMessage) {
    writeItem(7, 3);
    writeHeadedItem(12, 2);
    std::filesystem::remove(area.path() / "DK7_3.MAS");  // an item whose table file is gone
    writeItem(7, 4);
    const auto before = areaFiles();
    struct Case {
        int16_t group, item;
    } cases[] = {{7, 999}, {7, 0}, {7, -5}, {3, 1}, {12, 40}, {1, 32767}, {7, 3}, {17, 4}, {99, 1}, {16, -32768}};
    for (const Case& c : cases) {
        store::TankaRecordB price;
        price.CalcGroup = c.group;
        price.CalcItem = c.item;
        int ended = 0;
        shell::setProgramEndAction([&ended] { ++ended; });
        ui::ScriptedDialogs d;
        d.onUnexpected = [](const std::string&) {};
        // Nothing to open on.
        EXPECT_FALSE(calc::RunItemCalculation(calc::StoredCalculationOf(price))) << c.group << "/" << c.item;
        ASSERT_EQ(d.calls().size(), 1u) << c.group << "/" << c.item;
        EXPECT_EQ(d.calls()[0].prompt, calc::MissingCalculationMessage(calc::StoredCalculationOf(price)));
        EXPECT_EQ(ended, 0) << c.group << "/" << c.item;
        shell::setProgramEndAction(nullptr);
    }
    EXPECT_EQ(areaFiles(), before);
    // A stored calculation that is there still runs.
    ui::ScriptedDialogs quiet;
    store::TankaRecordB found;
    found.CalcGroup = 7;
    found.CalcItem = 4;
    const std::optional<calc::Calculation> s = calc::RunItemCalculation(calc::StoredCalculationOf(found));
    EXPECT_TRUE(s.has_value());
    EXPECT_EQ(chosen(s.value()), (std::array<int16_t, 2>{7, 4}));
    EXPECT_TRUE(quiet.calls().empty());
}

// A stored calculation whose item file cannot be read whole (a table cut
// near its end, a condition file gone short) is refused after the message
// naming the file: nothing to open on or print, and the program goes on.
TEST_F(RerunTest, AStoredCalculationWhoseFilesCannotBeReadIsRefusedNamingTheFile) {
    writeItem(7, 3);
    writeItem(7, 5);
    const std::string table = area.readText("DK7_3.MAS");
    area.writeText("DK7_3.MAS", table.substr(0, table.size() - 3));
    area.writeText("KL7_5.MAS", "\"t\"\r\n3\r\n");
    struct Case {
        int16_t item;
        const char* file;
    } cases[] = {{3, "DK7_3.MAS"}, {5, "KL7_5.MAS"}};
    const auto before = areaFiles();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        store::TankaRecordA price;
        price.CalcGroup = 7;
        price.CalcItem = c.item;
        int ended = 0;
        shell::setProgramEndAction([&ended] { ++ended; });
        ui::ScriptedDialogs d;
        d.onUnexpected = [](const std::string&) {};
        EXPECT_FALSE(calc::RunItemCalculation(calc::StoredCalculationOf(price)));
        EXPECT_FALSE(calc::ComputeStoredCalculation(calc::StoredCalculationOf(price)));
        ASSERT_FALSE(d.messages().empty());
        EXPECT_EQ(d.messages().back(), std::string(c.file) + " が読めません。この計算はできません。");
        EXPECT_EQ(ended, 0);
        shell::setProgramEndAction(nullptr);
    }
    EXPECT_EQ(areaFiles(), before);
}

// Group 16's stored calculations on the sample items with codes below 0,
// which no box gives: refused like any group's damaged calculation (invalid,
// naming the condition) instead of computing a negative quantity; the same
// items with their codes whole still compute.
TEST_F(RerunTest, GroupSixteenRefusesDamagedStoredCodes) {
    sample::writeGroup16Items(folder());
    struct Case {
        int16_t item;
        std::array<int16_t, 14> codes;
        int refused;  // the condition named, -1 none
    } cases[] = {
        {1, {150, 1, 1, 10, 1}, -1},
        {1, {-150, 1, 1, 10, 1}, 0},
        {1, {150, 1, 1, -10, 1}, 3},
        {1, {150, -1, 1, 10, 1}, 1},
        {2, {120, 1, 7, 1}, -1},
        {2, {-120, 1, 7, 1}, 0},
        {3, {1, -501, 2}, 1},
        {5, {1, 1, 2, -2}, 3},
    };
    ui::ScriptedDialogs quiet;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "item " << c.item << " refused " << c.refused);
        store::TankaRecordA price;
        price.CalcGroup = 16;
        price.CalcItem = c.item;
        price.CondCodes = c.codes;
        const std::optional<calc::Calculation> s = calc::RunItemCalculation(calc::StoredCalculationOf(price));
        ASSERT_TRUE(s.has_value());
        EXPECT_EQ(s->result.valid(), c.refused < 0);
        if (c.refused < 0) {
            EXPECT_GT(s->result.value, 0);
            continue;
        }
        EXPECT_EQ(s->result.refusal.condition, c.refused);
        EXPECT_EQ(s->result.value, 0) << "nothing computed from a damaged code";
        const std::optional<calc::Calculation> printed = calc::ComputeStoredCalculation(calc::StoredCalculationOf(price));
        ASSERT_TRUE(printed.has_value());
        EXPECT_FALSE(printed->result.valid());
    }
    EXPECT_TRUE(quiet.calls().empty());
}

TEST_F(RerunTest, TheEngineRunsOnTheItemsThatRunOne) {
    writeItem(4, 2);
    writeItem(4, 5);
    int* runs = engineFor(4, 42);
    store::TankaRecordA price;
    price.CalcGroup = 4;
    price.CalcItem = 2;
    const std::optional<calc::Calculation> none = calc::RunItemCalculation(calc::StoredCalculationOf(price));
    ASSERT_TRUE(none.has_value());
    EXPECT_EQ(*runs, 0);
    // Nothing ran: no figures, and nothing another calculation held.
    EXPECT_EQ(none->result.value, 0);
    EXPECT_EQ(none->input.tabA1.at(1, 1, 1), 5.0f);  // read from DK4_2.MAS
    price.CalcItem = 5;
    const std::optional<calc::Calculation> ran = calc::RunItemCalculation(calc::StoredCalculationOf(price));
    ASSERT_TRUE(ran.has_value());
    EXPECT_EQ(*runs, 1);
    EXPECT_EQ(ran->result.value, 42);
    EXPECT_EQ(ran->result.invalid, 0);
}

TEST_F(RerunTest, AnEngineThatReadsOutsideItsTablesLeavesAnInvalidResult) {
    writeItem(5, 1);
    calc::GroupDefinition g = *calc::findGroup(5);
    g.engine = [](const calc::CalcInput& in) {
        calc::CalcResult r;
        r.value = in.tabA1.at(1, 1, 1);  // 5, read from the file
        r.value += in.tabA3.at(3);       // no list: outside
        return r;
    };
    calc::registerGroup(g);
    store::TankaRecordA price;
    price.CalcGroup = 5;
    price.CalcItem = 1;
    const std::optional<calc::Calculation> s = calc::RunItemCalculation(calc::StoredCalculationOf(price));
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->result.invalid, 1);
    EXPECT_EQ(s->result.value, 0);
}

TEST_F(RerunTest, EachItemReadsItsTablesInItsLayout) {
    // A table file in the other layout cannot be read: the rerun would end the program.
    struct Case {
        int16_t group, item;
        bool headed;
    } cases[] = {{12, 9, false}, {12, 14, true}, {12, 19, true}, {1, 14, false}, {1, 15, true}, {13, 2, false}};
    for (const Case& c : cases) {
        if (c.headed)
            writeHeadedItem(c.group, c.item);
        else
            writeItem(c.group, c.item);
        int* runs = engineFor(c.group, 3);
        store::TankaRecordA price;
        price.CalcGroup = c.group;
        price.CalcItem = c.item;
        const std::optional<calc::Calculation> s = calc::RunItemCalculation(calc::StoredCalculationOf(price));
        ASSERT_TRUE(s.has_value()) << c.group << "-" << c.item;
        EXPECT_EQ(*runs, 1) << c.group << "-" << c.item;
        EXPECT_EQ(s->input.texts.title, c.headed ? "係数" : "項目") << c.group << "-" << c.item;
    }
}

}  // namespace

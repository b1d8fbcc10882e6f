#include "platform/ui/im_date.h"

#include <gtest/gtest.h>

#include <QCalendarWidget>

#include "platform/ui/date_pattern.h"
#include "ui_keys.h"

namespace {

constexpr const char* kEraDisplay = "ggg ee年mm月dd日 (aaa)";
constexpr const char* kEraEdit = "ggg ee年mm月dd日";
constexpr const char* kGregDisplay = "yyyy年mm月dd日 (aaa)";
constexpr const char* kGregEdit = "yyyy年mm月dd日";

TEST(DatePattern, EraAndGregorianTexts) {
    struct Case {
        vb::Ymd date;
        const char* pattern;
        const char* era;
        const char* text;
    } cases[] = {
        {{2019, 4, 30}, kEraDisplay, "令和", "平成 31年04月30日 (火)"},
        {{2019, 5, 1}, kEraDisplay, "令和", "令和 01年05月01日 (水)"},
        {{2019, 12, 31}, kEraEdit, "令和", "令和 01年12月31日"},
        {{2020, 1, 1}, kEraDisplay, "令和", "令和 02年01月01日 (水)"},
        {{1989, 1, 8}, kEraEdit, "令和", "平成 01年01月08日"},
        {{2024, 3, 15}, kEraDisplay, "新元号", "新元号 06年03月15日 (金)"},  // era name as set
        {{2024, 3, 15}, kGregDisplay, "令和", "2024年03月15日 (金)"},
        {{2024, 3, 15}, kGregEdit, "令和", "2024年03月15日"},
        {{2024, 3, 5}, "gg e/m/d aaaa", "令和", "令 6/3/5 火曜日"},
        {{2024, 3, 5}, "g yy", "令和", "R 24"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ui::formatDate(c.date, c.pattern, c.era), c.text) << c.text;
        // Every shown text of a whole date reads back to its date.
        if (std::string(c.pattern) != "g yy") {
            EXPECT_EQ(ui::parseDate(c.text, c.pattern, c.era), c.date) << c.text;
        }
    }
}

TEST(DatePattern, ReadsTypedDates) {
    struct Case {
        const char* text;
        const char* pattern;
        std::optional<vb::Ymd> date;
    } cases[] = {
        {"令和 2年4月1日", kEraEdit, vb::Ymd{2020, 4, 1}},
        {"平成 31年04月30日", kEraEdit, vb::Ymd{2019, 4, 30}},
        {"02年05月01日", kEraEdit, vb::Ymd{2020, 5, 1}},  // no era name: the current era
        {"20200401", kEraEdit, vb::Ymd{2020, 4, 1}},      // as stored
        {"2020年02月30日", kGregEdit, std::nullopt},      // no such day
        {"2020年02月", kGregEdit, std::nullopt},
        {"abc", kGregEdit, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ui::parseDate(c.text, c.pattern), c.date) << c.text;
}

TEST(ImDate, HoldsADateOrNothingAndRaisesChangeOnADifferentOne) {
    ui::ImDate box;
    box.setDisplayFormat(kEraDisplay);
    box.setEditFormat(kEraEdit);
    int changes = 0;
    box.onChange = [&] { ++changes; };
    EXPECT_TRUE(box.isEmpty());
    EXPECT_EQ(box.valueText(), "");
    box.setValueText("20200401");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(box.text(), "令和 02年04月01日 (水)");
    box.setValueText("20200401");
    EXPECT_EQ(changes, 1);
    box.setValueText("        ");  // a blank stored date empties the box
    EXPECT_TRUE(box.isEmpty());
    EXPECT_EQ(changes, 2);
    box.setText("令和 02年04月30日 (木)");  // a remembered displayed text
    EXPECT_EQ(box.valueText(), "20200430");
    box.setText("no date");  // changes nothing
    EXPECT_EQ(box.valueText(), "20200430");
    EXPECT_EQ(changes, 3);
    box.setToday();
    EXPECT_EQ(box.valueText(), vb::todayText());
}

TEST(ImDate, SwitchingToGregorianKeepsTheDate) {
    ui::ImDate box;
    box.setDisplayFormat(kEraDisplay);
    box.setValueText("20190501");
    EXPECT_EQ(box.text(), "令和 01年05月01日 (水)");
    box.setDisplayFormat(kGregDisplay);
    EXPECT_EQ(box.text(), "2019年05月01日 (水)");
    EXPECT_EQ(box.valueText(), "20190501");
}

TEST(ImDate, TypingADateAndPickingFromTheCalendar) {
    uitest::Window w;
    ui::ImDate box(&w), other(&w);
    box.setDisplayFormat(kGregDisplay);
    box.setEditFormat(kGregEdit);
    box.show();
    other.show();
    std::vector<std::string> changes;
    box.onChange = [&] { changes.push_back(box.valueText()); };
    box.setFocus();
    uitest::type(&box, "20200405");
    EXPECT_EQ(box.valueText(), "20200405");
    other.setFocus();
    EXPECT_EQ(box.text(), "2020年04月05日 (日)");

    box.setFocus();
    box.dropDown();
    emit box.calendar()->clicked(QDate(2020, 4, 30));
    EXPECT_EQ(box.valueText(), "20200430");
    EXPECT_EQ(changes, (std::vector<std::string>{"20200405", "20200430"}));
}

}  // namespace

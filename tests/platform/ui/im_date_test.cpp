/*
 * Checks how dates turn into Japanese era or Gregorian text and back, and how a date box holds,
 * shows and takes in such a date. The pattern tests call the format and parse functions directly
 * from tables; the box tests compare the stored eight-digit text with the shown text, which
 * follows a display or an edit pattern depending on focus. Tests about typing put the box in a
 * window with a second one, since moving focus there ends the edit. Where a message is expected,
 * its answer is queued before the step that raises it.
 */
#include "platform/ui/im_date.h"

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QLineEdit>

#include "platform/ui/date_pattern.h"
#include "platform/ui/scripted_dialogs.h"
#include "ui_keys.h"

namespace im_date_test {

// The display patterns differ from the edit ones by the weekday: 1 May 2019 reads "令和 01年05月01日
// (水)" under this one and loses "(水)" while edited.
constexpr const char* kEraDisplay = "ggg ee年mm月dd日 (aaa)";
constexpr const char* kEraEdit = "ggg ee年mm月dd日";
constexpr const char* kGregDisplay = "yyyy年mm月dd日 (aaa)";
constexpr const char* kGregEdit = "yyyy年mm月dd日";

TEST(DatePattern, EraAndGregorianTexts) {
    struct Case {
        vb::Ymd date;
        const char* pattern;
        // Names the era that starts on 1 May 2019. Earlier dates keep their own name, so 30 April
        // 2019 is 平成 31 although 令和 is passed; 2024 under another name is still year 2024 - 2018 =
        // 6.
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
            // "g yy" is left out because its text, "R 24", holds neither month nor day to read
            // back.
            EXPECT_EQ(ui::parseDate(c.text, c.pattern, c.era), c.date) << c.text;
        }
    }
}

TEST(DatePattern, ReadsTypedDates) {
    struct Case {
        const char* text;
        const char* pattern;
        // Empty where the text must be refused: a day or month that does not exist, a part
        // missing, or anything left over after a whole date, such as the "x" or a fourth number.
        std::optional<vb::Ymd> date;
    } cases[] = {
        {"令和 2年4月1日", kEraEdit, vb::Ymd{2020, 4, 1}},
        {"平成 31年04月30日", kEraEdit, vb::Ymd{2019, 4, 30}},
        {"02年05月01日", kEraEdit, vb::Ymd{2020, 5, 1}},  // no era name: the current era
        {"20200401", kEraEdit, vb::Ymd{2020, 4, 1}},      // as stored
        {"2020年02月30日", kGregEdit, std::nullopt},      // no such day
        {"2020年02月", kGregEdit, std::nullopt},
        {"abc", kGregEdit, std::nullopt},
        // The Western forms under an era pattern, full-width as an input method types them.
        {"2027/01/10", kEraEdit, vb::Ymd{2027, 1, 10}},
        {"2027-1-10", kEraEdit, vb::Ymd{2027, 1, 10}},
        {"2027.1.10", kGregEdit, vb::Ymd{2027, 1, 10}},
        {"\uFF12\uFF10\uFF12\uFF17\uFF0F\uFF10\uFF11\uFF0F\uFF11\uFF10", kEraEdit, vb::Ymd{2027, 1, 10}},
        {"20121015", kEraEdit, vb::Ymd{2012, 10, 15}},  // not era year 20, December 10
        {"R9/1/10", kEraEdit, vb::Ymd{2027, 1, 10}},
        {"9/1/10", kEraEdit, vb::Ymd{2027, 1, 10}},
        {"H31.4.30", kEraEdit, vb::Ymd{2019, 4, 30}},
        {"2027/13/10", kEraEdit, std::nullopt},
        {"2027/01/10x", kEraEdit, std::nullopt},
        {"27/01/10/5", kGregEdit, std::nullopt},
    };
    // No era name is passed here, so the default applies: "9/1/10" is year 9 of the current era,
    // 2018 + 9 = 2027, while "H31" counts from 1988 and gives 2019.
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
    // The three are the first date, the emptying and the remembered text; the repeated date and
    // the unreadable text add none.
    EXPECT_EQ(changes, 3);
    box.setToday();
    EXPECT_EQ(box.valueText(), vb::todayText());
}

// The shown text is made anew from the held date when the pattern changes, so the year goes from
// 01 to 2019 with the value untouched.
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
    // Emitting the signal stands in for a mouse click on the day.
    emit box.calendar()->clicked(QDate(2020, 4, 30));
    EXPECT_EQ(box.valueText(), "20200430");
    // Eight keys give one change: the seven shorter texts on the way are no dates and raise
    // nothing, nor does leaving the box.
    EXPECT_EQ(changes, (std::vector<std::string>{"20200405", "20200430"}));
}

TEST(ImDate, ATextThatIsNoDateIsRefusedWithAMessageOnEnterAndOnLeaving) {
    ui::ScriptedDialogs dialogs;
    ui::ScopedDialogProvider scope(dialogs);
    uitest::Window w;
    ui::ImDate box(&w), other(&w);
    box.setDisplayFormat(kEraDisplay);
    box.setEditFormat(kEraEdit);
    box.setValueText("20270110");
    box.show();
    other.show();
    int enters = 0;
    // Counts code 13 alone, so other keys that reach the handler don't disturb the figure.
    box.onKeyPress = [&](int16_t& k) { enters += k == 13; };
    box.setFocus();
    // The shown date must be selected first, or the keys would be added to it instead of replacing
    // it.
    static_cast<QLineEdit*>(box.editor())->selectAll();
    uitest::type(box.editor(), "2027/1/35");
    dialogs.answer(ui::vbOK);
    uitest::enter(box.editor());
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{ui::kUnreadableDateMessage});
    EXPECT_EQ(enters, 0);  // the form never saw the Enter
    EXPECT_EQ(box.valueText(), "20270110");
    // Focus is still in the box, so the kept date returns in the edit pattern, without its
    // weekday; after leaving, the same date shows "(日)".
    EXPECT_EQ(box.text(), "令和 09年01月10日");

    // Leaving with an unreadable text: the message, and the kept date shown.
    static_cast<QLineEdit*>(box.editor())->selectAll();
    uitest::type(box.editor(), "x1");
    dialogs.answer(ui::vbOK);
    other.setFocus();
    EXPECT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(box.valueText(), "20270110");
    EXPECT_EQ(box.text(), "令和 09年01月10日 (日)");

    // A readable one passes Enter on to the form; a blank one empties the box.
    box.setFocus();
    static_cast<QLineEdit*>(box.editor())->selectAll();
    uitest::type(box.editor(), "20270215");
    uitest::enter(box.editor());
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(box.valueText(), "20270215");
    static_cast<QLineEdit*>(box.editor())->selectAll();
    uitest::key(box.editor(), Qt::Key_Backspace);
    uitest::enter(box.editor());
    EXPECT_EQ(enters, 2);
    EXPECT_TRUE(box.isEmpty());
    // Still the two messages from before: neither the good date nor the blank text raised one.
    EXPECT_EQ(dialogs.messages().size(), 2u);
}

TEST(ImDate, IsWideEnoughForAWholeDateUnderItsPatterns) {
    for (const char* display : {kEraDisplay, kGregDisplay}) {
        ui::ImDate box;
        box.setDisplayFormat(display);
        box.setEditFormat(kEraEdit);
        const QFontMetrics fm(box.font());
        // Two-digit month, day and era year (2028 - 2018 = 10) make this a full-length text. The
        // box must be strictly wider, as its frame and button need room too.
        const int text = fm.horizontalAdvance(QString::fromStdString(ui::formatDate({2028, 12, 27}, display)));
        EXPECT_GT(box.minimumSizeHint().width(), text) << display;
        EXPECT_GT(box.sizeHint().width(), text) << display;
    }
}

}  // namespace

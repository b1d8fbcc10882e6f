// The correction-rate settings as a person meets them: every block title,
// heading and formula line of the form, the limits repeated in the formula
// lines, and values typed outside what the rates allow (or read so from a
// damaged file) refused with a beep and a message, 31ritu1.MAS and the tables
// in force left as they were.
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "job/forms/hosei_mas.h"
#include "job/hosei_tables.h"
#include "job/state.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/ui/ui_keys.h"
#include "platform/vb/record_file.h"
#include "sample_area_fixture.h"

namespace hosei_mas_test {

class HoseiMas : public jobtest::SampleAreaForms {
protected:
    void SetUp() override {
        SampleAreaForms::SetUp();
        job::LoadHoseiTables();
    }
    std::string settingsFile() const { return vb::BinaryFile::readAll((root.path() / "area" / "31ritu1.MAS").string()); }
    job::hosei_mas& openForm() { return open<job::hosei_mas>("hosei_mas"); }
    // Every text the form shows: its labels and block titles.
    static std::set<std::string> texts(QWidget& w) {
        std::set<std::string> out;
        for (auto* l : w.findChildren<QLabel*>()) out.insert(l->text().toStdString());
        for (auto* g : w.findChildren<QGroupBox*>()) out.insert(g->title().toStdString());
        return out;
    }
    ui::ScriptedDialogs dialogs;
};

TEST_F(HoseiMas, ShowsEveryBlockTitleHeadingAndFormulaLine) {
    auto& h = openForm();
    EXPECT_EQ(h.Caption(), "補正率・一般管理費等");
    const std::set<std::string> shown = texts(h);
    for (const char* t :
         {"補正率の基本設定", "共通仮設費", "現場管理費", "ｲﾒｰｼﾞｱｯﾌﾟ", "市街地　一般交通の影響なし", "山間僻地及び離島",
          "一般交通影響有り①", "一般交通影響有り②", "大都市 (X)", "市街地 (X)", "施工地域・工場場所区分",
          "ｲﾒｰｼﾞｱｯﾌﾟ(水道)", "市街地", "地方部", "施工場所が一般交通等の影響を受ける場合",
          "施工場所が一般交通等の影響を受けない場合", "現場環境改善費", "イメージアップ", "億円以下", "億円を超える場合",
          "一般管理費等率", "工事原価", "一般管理費等", "水道工事", "万円以下", "億円を超えるもの", "万円を超え",
          "x LOG(工事原価) +", "一般管理費等率の補正", "前払支出割合区分", "0%から5%以下", "5%を超え15%以下",
          "15%を超え25%以下", "25%を超え35%以下", "補正係数", "契約保証による一般管理費等率の補正",
          "発注者が金銭的保証を必要とする", "発注者が役務的保証を必要とする"})
        EXPECT_TRUE(shown.count(t)) << t;
    // The formula lines repeat the limits, and follow them when they change.
    const std::pair<int, int> echoes[] = {{0, 22}, {1, 27}, {2, 49}, {3, 28}, {4, 55}, {5, 57}};
    for (auto [box, label] : echoes) {
        ASSERT_NE(h.Label1[static_cast<std::size_t>(label)], nullptr) << label;
        EXPECT_EQ(h.Label1[static_cast<std::size_t>(label)]->caption(), h.imNumber1[static_cast<std::size_t>(box)]->text())
            << label;
    }
    EXPECT_EQ(h.Label1[22]->caption(), "500");
    // The coefficients show as the Singles they are.
    EXPECT_EQ(h.imText1[0]->text(), "-5.48972");
    EXPECT_EQ(h.imText1[3]->text(), "-0.201");
    h.imNumber1[0]->setValue(600);
    EXPECT_EQ(h.Label1[22]->caption(), "600");
}

TEST_F(HoseiMas, ValuesOutsideWhatTheRatesAllowAreRefusedAndNothingIsStored) {
    // 閉じる without a change writes the values as the form writes them.
    openForm().cancel.click();
    ASSERT_FALSE(ui::forms().isLoaded("hosei_mas"));
    const std::string saved = settingsFile();
    const job::HoseiParameters inForce = job::state().Hosei;

    using Box = std::function<ui::ImNumber&(job::hosei_mas&)>;
    struct Case {
        const char* what;
        Box box;
        const char* typed;
        const char* message;
        const char* title;
    };
    const Case cases[] = {
        {"negative factor", [](auto& h) -> ui::ImNumber& { return *h.imHOSEIk[0]; }, "-", "0～9.9 の範囲で設定してください",
         "補正率の基本設定"},
        {"factor", [](auto& h) -> ui::ImNumber& { return *h.imHOSEIg2[5]; }, "10", "0～9.9 の範囲で設定してください",
         "補正率の基本設定"},
        {"advance factor", [](auto& h) -> ui::ImNumber& { return *h.imipanritu[1]; }, "99", "0～9.9 の範囲で設定してください",
         "一般管理費等率の補正"},
        {"rate", [](auto& h) -> ui::ImNumber& { return *h.imipan[0]; }, "1000", "0～100 の範囲で設定してください",
         "一般管理費等率"},
        {"negative rate", [](auto& h) -> ui::ImNumber& { return *h.imIMAGE[1]; }, "-", "0～100 の範囲で設定してください",
         "現場環境改善費"},
        {"add-on", [](auto& h) -> ui::ImNumber& { return *h.imHOSHO[0]; }, "100.5", "0～100 の範囲で設定してください",
         "契約保証による一般管理費等率の補正"},
        {"limit in 億円", [](auto& h) -> ui::ImNumber& { return *h.imNumber1[1]; }, "99999999",
         "0～9223372 の範囲で設定してください", "一般管理費等率"},
        {"limit in 万円", [](auto& h) -> ui::ImNumber& { return *h.imNumber1[5]; }, "999999999999",
         "0～92233720368 の範囲で設定してください", "一般管理費等率"},
        {"site limit", [](auto& h) -> ui::ImNumber& { return *h.imNumber1[2]; }, "-", "0～9223372 の範囲で設定してください",
         "現場環境改善費"},
    };
    for (const Case& c : cases) {
        auto& h = openForm();
        ui::ImNumber& box = c.box(h);
        const std::optional<double> was = box.value();
        dialogs.clear();
        dialogs.answer(ui::vbOK).answer(ui::vbOK);
        box.setFocus();
        uitest::type(box.editor(), c.typed);
        // 閉じる is a menu command: the focus stays in the box.
        h.cancel.click();
        ASSERT_EQ(dialogs.messages().size(), 1u) << c.what;
        EXPECT_EQ(dialogs.last().prompt, c.message) << c.what;
        EXPECT_EQ(dialogs.last().title, c.title) << c.what;
        EXPECT_EQ(dialogs.beeps(), 1) << c.what;
        EXPECT_EQ(box.value(), was) << c.what;
        EXPECT_EQ(settingsFile(), saved) << c.what;
        EXPECT_EQ(job::state().Hosei.IppanKanriRateTable[1].HighLimit, inForce.IppanKanriRateTable[1].HighLimit);
        EXPECT_EQ(job::state().Hosei.HoseiSpecialFactors, inForce.HoseiSpecialFactors) << c.what;
        ui::forms().unload("hosei_mas");
    }

    // A factor the tables hold outside the range (read from a damaged file)
    // is not written back either.
    job::state().Hosei.HoseiSpecialFactors[0] = -7;
    auto& d = openForm();
    dialogs.clear();
    dialogs.answer(ui::vbOK);
    d.cancel.click();
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"0～9.9 の範囲で設定してください"});
    EXPECT_TRUE(ui::forms().isLoaded("hosei_mas"));
    EXPECT_EQ(settingsFile(), saved);
    ui::forms().unload("hosei_mas");
    job::state().Hosei = inForce;

    // A coefficient beyond what its Single holds is refused too.
    auto& h = openForm();
    dialogs.clear();
    dialogs.answer(ui::vbOK);
    h.imText1[1]->setText("1e39");
    h.cancel.click();
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"オーバーフローしました。"});
    EXPECT_TRUE(ui::forms().isLoaded("hosei_mas"));
    EXPECT_EQ(settingsFile(), saved);
}

}  // namespace

// The rule editor KIJUNm on a scratch rule file: a rule typed and saved as
// typed (percentages to whole numbers, halves to even; the range in tenths;
// the filler bytes kept), a free number opening empty, a number outside
// 1..99 ignored, a rule deleted after the question.
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

#include "job/forms/kijunm.h"
#include "job/kijun.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/record_file.h"
#include "sample_area_fixture.h"

namespace kijunm_test {

using namespace job;

class KijunEditor : public jobtest::SampleAreaForms {
protected:
    void SetUp() override {
        SampleAreaForms::SetUp();
        std::filesystem::create_directories(root.path() / "adata");
        KijunFile f;
        KijunRecord k;
        k.KijunNo = 7;
        k.KijunName = "既存";
        k.KijunFiller.fill('x');
        f.write(7, k);
        k.KijunNo = 3;
        f.write(3, k);
    }
    void number(KIJUNm& e, const char* text) {
        e.imText2.setText(text);
        e.imText2.setFocus();
        QTest::keyClick(e.imText2.editor(), Qt::Key_Return);
    }
    ui::ScriptedDialogs dialogs;
};

TEST_F(KijunEditor, SaveOpenAndDelete) {
    auto& e = open<KIJUNm>("KIJUNm");
    EXPECT_EQ(e.ss2.getText(1, 7), "既存");
    EXPECT_EQ(e.ss2.getText(1, 8), "");
    EXPECT_FALSE(e.ComPUT.isVisibleTo(&e));

    for (const char* ignored : {"0", "100", "abc"}) {
        number(e, ignored);
        EXPECT_EQ(e.KijunEditNo, 0) << ignored;
        EXPECT_TRUE(e.imText2.isEnabled());
    }

    number(e, "8");  // free: empty boxes, no 削除
    EXPECT_EQ(e.KijunEditNo, 8);
    EXPECT_FALSE(e.imText2.isEnabled());
    EXPECT_TRUE(e.ComPUT.isVisibleTo(&e));
    EXPECT_FALSE(e.ComCUT.isVisibleTo(&e));
    e.ComCANCEL.click();

    number(e, "7");  // in use: shown, typed over and saved
    EXPECT_TRUE(e.ComCUT.isVisibleTo(&e));
    EXPECT_EQ(e.imText1.text(), "既存");
    e.imText1.setText("標準ルール");
    e.ss.setText(2, 1, "96.5");
    e.ss.setText(2, 2, "97.5");
    e.ss.setText(2, 3, "90");
    e.ss.setText(2, 4, "55");
    e.ss.setText(3, 1, "80");
    e.ss.setText(2, 6, "92");
    e.ss.setText(2, 7, "75");
    e.ComPUT.click();
    const KijunRecord k = KijunFile().read(7);
    EXPECT_EQ(k.KijunNo, 7);
    EXPECT_EQ(k.ChosaRateChoku, 96);
    EXPECT_EQ(k.ChosaRateKyotu, 98);
    EXPECT_EQ(k.SaiteiRateChoku, 80);
    EXPECT_EQ(k.SaiteiRateIppan, 0);
    EXPECT_EQ(k.ChosaUpper, 9.2f);
    EXPECT_EQ(k.ChosaLower, 7.5f);
    EXPECT_EQ(k.ChosaUpperDenom, 10);
    EXPECT_EQ(k.KijunFiller, store::filledBytes<108>('x'));
    EXPECT_EQ(e.ss2.getText(1, 7), "標準ルール");
    EXPECT_EQ(e.ss2.getText(2, 7), "96");
    EXPECT_EQ(e.KijunEditNo, 0);
    EXPECT_TRUE(e.imText2.text().empty());

    number(e, "7");
    EXPECT_EQ(std::stod(e.ss.getValue(2, 6)), 92);  // the stored 9.2 shows as 92 again

    e.ComCANCEL.click();
    number(e, "3");
    dialogs.answer(ui::vbNo);
    e.ComCUT.click();
    EXPECT_EQ(KijunFile().read(3).KijunNo, 3);
    dialogs.answer(ui::vbYes);
    e.ComCUT.click();
    EXPECT_EQ(dialogs.calls().back().prompt, "このデータを削除します。");
    EXPECT_EQ(KijunFile().read(3), KijunRecord());
    EXPECT_EQ(e.imText2.text(), "3");
    EXPECT_EQ(e.ss2.getText(1, 3), "");
}

// A rule saved with nothing typed over it keeps every byte: a limit whose
// tenfold text reads back as another Single (7.8333335 shows as 78.33333,
// 7.833333 read back) is the stored one; a limit typed is the one typed.
TEST_F(KijunEditor, ARuleSavedAsShownKeepsItsLimitsAsStored) {
    KijunRecord k = KijunFile().read(7);
    k.ChosaRateChoku = 97;
    k.ChosaUpper = 9.2f;
    k.ChosaLower = 7.5f + 1.0f / 3.0f;  // 40faaaab
    k.SaiteiUpper = 1.0f / 3.0f;        // 3eaaaaab
    k.SaiteiLower = 0.1f;
    k.ChosaUpperDenom = k.ChosaLowerDenom = k.SaiteiUpperDenom = k.SaiteiLowerDenom = 10;
    KijunFile().write(7, k);
    const std::string before = k.encode();

    auto& e = open<KIJUNm>("KIJUNm");
    number(e, "7");
    e.ComPUT.click();
    EXPECT_EQ(KijunFile().read(7).encode(), before);

    number(e, "7");
    e.ss.setText(2, 7, "78.4");
    e.ComPUT.click();
    EXPECT_EQ(KijunFile().read(7).ChosaLower, 7.84f) << "typed";
    EXPECT_EQ(KijunFile().read(7).SaiteiUpper, 1.0f / 3.0f) << "not typed";
}

// A percentage or a limit outside 0..100 is refused with a beep and the range
// message: typed into a cell, or shown in a cell and saved with 登録 (a value
// read from a damaged record); kijun.mas stays as it was.
TEST_F(KijunEditor, PercentagesAndLimitsOutsideTheirRangeAreRefused) {
    auto& e = open<KIJUNm>("KIJUNm");
    const std::string before = vb::BinaryFile::readAll(kijunFilePath());
    number(e, "7");
    const auto typeInCell = [&e](int col, int row, const char* text) {
        e.ss.setFocus();
        e.ss.setActiveCell(col, row);
        for (const char* p = text; *p; ++p) {
            QWidget* target = e.ss.editor() ? e.ss.editor() : static_cast<QWidget*>(e.ss.view());
            QTest::keyClicks(target, QString(QChar(*p)));
        }
        QTest::keyClick(e.ss.editor(), Qt::Key_Return);
    };
    struct Case {
        int col, row;
        const char* typed;
    };
    for (const Case c : {Case{2, 1, "-5"}, {3, 4, "1000"}, {2, 6, "100.5"}, {3, 7, "-1"}}) {
        const std::string shown = e.ss.getText(c.col, c.row);
        dialogs.clear();
        dialogs.answer(ui::vbOK);
        typeInCell(c.col, c.row, c.typed);
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"0～100 の範囲で設定してください"}) << c.typed;
        EXPECT_EQ(dialogs.last().title, "低入札価格調査基準値") << c.typed;
        EXPECT_EQ(dialogs.beeps(), 1) << c.typed;
        EXPECT_EQ(e.ss.getText(c.col, c.row), shown) << c.typed;
        QTest::keyClick(e.ss.editor(), Qt::Key_Escape);
    }
    typeInCell(2, 1, "100");
    EXPECT_EQ(e.ss.getValue(2, 1), "100");

    // Shown from a record, then saved: refused, the cell shown, nothing written.
    e.ss.setText(3, 2, "-5");
    dialogs.clear();
    dialogs.answer(ui::vbOK);
    e.ComPUT.click();
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"0～100 の範囲で設定してください"});
    EXPECT_EQ(dialogs.beeps(), 1);
    EXPECT_EQ(e.ss.activeCol(), 3);
    EXPECT_EQ(e.ss.activeRow(), 2);
    EXPECT_EQ(e.KijunEditNo, 7);
    EXPECT_EQ(vb::BinaryFile::readAll(kijunFilePath()), before);
}

}  // namespace

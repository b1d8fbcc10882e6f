// Renumbering a basic price: the typed code is checked, and after Yes every
// basic sheet line using the price and every line of its own sheet carry the
// new code, with their index slots.
#include <gtest/gtest.h>

#include "master/tanka_code_change.h"
#include "master_fixture.h"

namespace tanka_code_change_test {

using namespace master;
using mastertest::MasterTest;

// Runs ChangeTankaCodeA on small masters, with a state that holds the code being edited, its
// record number and the typed text. The result is checked in four places: the return value, the
// state, the dialogs and the files. A refusal or a No returns false and keeps EditCode; a Yes
// rewrites the sheet lines and their index slots and returns true with the new code. The price
// record itself is not rewritten by the call, so the caller has to store it afterwards.
class CodeChangeTest : public MasterTest {
protected:
    // The record number must match the price's place among the price() calls of the test, counted
    // from 1; nothing here looks it up.
    CodeChangeState loaded(int32_t code, int32_t record, const std::string& typed) {
        CodeChangeState st;
        st.EditCode = code;
        st.EditRecordNo = record;
        st.codeBox = typed;
        return st;
    }
};

TEST_F(CodeChangeTest, TypedCodeMustLieBetween1001And99999) {
    price(1234);
    line(7000, 1234);
    struct Case {
        const char* typed;
        bool inRange;
    } cases[] = {{"1000", false}, {"1001", true}, {"99999", true}, {"100000", false},
                 {"12ab", false}, {"abc", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ui::ScriptedDialogs dialogs;
        dialogs.answer(c.inRange ? ui::vbNo : ui::vbOK);  // the question comes only for a code in range
        auto st = loaded(1234, 1, c.typed);
        // False is expected on both paths: a code out of range is refused, and a code in range
        // reaches the question, which is answered No.
        EXPECT_FALSE(ChangeTankaCodeA(PriceForm::TANKA_MAS, st));
        EXPECT_EQ(st.EditCode, 1234);
        ASSERT_EQ(dialogs.calls().size(), 1u);
        if (c.inRange) {
            EXPECT_EQ(dialogs.last().prompt, "コードをつけかえていいですか？");
            EXPECT_EQ(dialogs.beeps(), 0);
        } else {
            EXPECT_EQ(dialogs.last().prompt, "コード１は1001から99999までです");
            EXPECT_EQ(dialogs.last().style, ui::vbOKOnly);
            EXPECT_EQ(dialogs.beeps(), 1);
            // A range refusal leaves the typed text in the box, while answering No puts the old
            // code back.
            EXPECT_EQ(st.codeBox, c.typed);
        }
    }
}

TEST_F(CodeChangeTest, TheDialogOnlyBeepsAtACodeOutOfRange) {
    price(1234);
    ui::ScriptedDialogs dialogs;
    auto st = loaded(1234, 1, "100000");
    // The form passed in decides how a refusal is shown: for TANKA_MAS the same code brings a
    // message as well as the beep.
    EXPECT_FALSE(ChangeTankaCodeA(PriceForm::MEITAN, st));
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(dialogs.beeps(), 1);
}

TEST_F(CodeChangeTest, AnUnchangedCodeIsAcceptedWithoutQuestionOrRewrite) {
    price(1500);
    price(1234);
    line(7000, 1234);
    line(1234, 1500);
    const std::string before = snapshot();
    ui::ScriptedDialogs dialogs;
    auto st = loaded(1234, 2, "1234");
    EXPECT_TRUE(ChangeTankaCodeA(PriceForm::TANKA_MAS, st));
    EXPECT_EQ(st.EditCode, 1234);
    EXPECT_TRUE(dialogs.calls().empty());
    // One line uses the price and another belongs to its own sheet, so a needless rewrite had
    // something to touch.
    EXPECT_EQ(snapshot(), before);
}

TEST_F(CodeChangeTest, YesRenumbersEveryUseAndEveryLineOfTheOwnSheet) {
    price(12345, "", "", true);  // record 1, composed by sheet 12345
    price(2000);
    line(7000, 12345);  // 1: two uses on one sheet
    line(7000, 12345);  // 2
    line(7001, 12345);  // 3: uses on three other sheets
    line(7002, 12345);  // 4
    line(7003, 12345);  // 5
    line(12345, 2000);  // 6: the price's own sheet
    line(12345, -2);    // 7: a rate line of it
    line(7004, 12);     // 8: "00012" and "34500" side by side: no use of 12345
    line(7004, 34500);  // 9
    line(12, 2000);     // 10: the same across the owner slots
    line(34500, 2000);  // 11

    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbYes);
    auto st = loaded(12345, 1, "5678");
    EXPECT_TRUE(ChangeTankaCodeA(PriceForm::TANKA_MAS, st));
    EXPECT_EQ(st.EditCode, 5678);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.last().title, "12345→5678");
    EXPECT_EQ(dialogs.last().style, ui::vbYesNo + ui::vbCritical + ui::vbDefaultButton1);

    for (int32_t n = 1; n <= 5; ++n) EXPECT_EQ(lineAt(n).ComponentCode, 5678) << n;
    EXPECT_EQ(lineAt(6).OwnerCode, 5678);
    EXPECT_EQ(lineAt(7).OwnerCode, 5678);
    EXPECT_EQ(lineAt(8).ComponentCode, 12);
    EXPECT_EQ(lineAt(9).ComponentCode, 34500);
    EXPECT_EQ(componentSlots(), block({"05678", "05678", "05678", "05678", "05678", "02000", "-0000",
                                       "00012", "34500", "02000", "02000"}));
    EXPECT_EQ(ownerSlots(), block({"07000", "07000", "07001", "07002", "07003", "05678", "05678",
                                   "07004", "07004", "00012", "34500"}));
    // The price record is the form's to store: untouched here.
    EXPECT_EQ(codeAt(1), 12345);
}

TEST_F(CodeChangeTest, ACodeAnotherPriceHoldsIsRefusedNamingThatPrice) {
    price(1234, "杭打ち", "鋼管");
    price(2345, "生コン", "18-8-40");
    line(7000, 1234);
    // Name and spec are filled to 30 bytes each, counted in CP932: 生コン is 6 bytes plus 24 blanks,
    // 18-8-40 is 7 plus 23.
    const std::string names = std::string("生コン") + std::string(24, ' ') + "18-8-40" + std::string(23, ' ');
    struct Case {
        PriceForm form;
        std::string prompt, title;
    } cases[] = {
        {PriceForm::TANKA_MAS, "No.2345:" + names, "2345コード１が重複しています。"},
        {PriceForm::MEITAN, names, "No:2345コード１が重複しています。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const std::string before = snapshot();
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbOK);
        auto st = loaded(1234, 1, "2345");
        EXPECT_FALSE(ChangeTankaCodeA(c.form, st));
        EXPECT_EQ(dialogs.last().prompt, c.prompt);
        EXPECT_EQ(dialogs.last().title, c.title);
        EXPECT_EQ(dialogs.last().style, ui::vbOKOnly);
        // The box keeps the typed code, so the next save checks it again.
        EXPECT_EQ(st.EditCode, 1234);
        EXPECT_EQ(st.codeBox, "2345");
        // The shared buffer is left holding the other price, so a caller cannot count on its own
        // record still being there after a refusal.
        EXPECT_EQ(store::state().TankaBufferA.Code, 2345);
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(CodeChangeTest, NoLeavesEveryFileAndPutsTheOldCodeBack) {
    price(1234, "", "", true);
    line(7000, 1234);
    line(1234, 7000);
    const std::string before = snapshot();
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbNo);
    // The leading blank does not matter: the text reads as 5678 and reaches the question. A range
    // refusal would have left the typed text in the box.
    auto st = loaded(1234, 1, " 5678");
    EXPECT_FALSE(ChangeTankaCodeA(PriceForm::MEITAN, st));
    EXPECT_EQ(st.EditCode, 1234);
    EXPECT_EQ(st.codeBox, "1234");
    EXPECT_EQ(snapshot(), before);
}

TEST_F(CodeChangeTest, AStaleSlotWarnsAndTheOtherLinesAreStillRenumbered) {
    price(1234, "", "", true);
    line(7000, 1234);  // 1
    line(7000, 999);   // 2: its component slot claims 1234
    line(1234, 500);   // 3
    line(7001, 500);   // 4: its owner slot claims 1234
    damageSlot(store::files::kMeiComponentIndexA, 2, "01234");
    damageSlot(store::files::kMeiOwnerIndexA, 4, "01234");
    // The index file is a 900-character block, so slot 6 exists although there are just four
    // lines; it takes characters 26 to 30.
    damageSlot(store::files::kMeiComponentIndexA, 6, "01234");  // past the last line

    ui::ScriptedDialogs dialogs;
    // Answers are used in order: Yes to the question, then OK to the warnings for component slots
    // 2 and 6 and for owner slot 4.
    dialogs.answer(ui::vbYes).answer(ui::vbOK).answer(ui::vbOK).answer(ui::vbOK);
    auto st = loaded(1234, 1, "4321");
    EXPECT_TRUE(ChangeTankaCodeA(PriceForm::TANKA_MAS, st));

    const std::string eo = "ｲﾝﾃﾞｯｸｽ(E_O)に異常があります。ｲﾝﾃﾞｯｸｽの修復を実行してください。";
    const std::string em = "ｲﾝﾃﾞｯｸｽ(E_M)に異常があります。ｲﾝﾃﾞｯｸｽの修復を実行してください。";
    EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{"コードをつけかえていいですか？", eo, eo, em}));
    EXPECT_EQ(dialogs.calls()[1].title, "基本単価ｺｰﾄﾞ付替");
    EXPECT_EQ(dialogs.calls()[1].style, ui::vbOKOnly + ui::vbExclamation);
    EXPECT_EQ(lineAt(1).ComponentCode, 4321);
    EXPECT_EQ(lineAt(2).ComponentCode, 999);
    EXPECT_EQ(lineAt(3).OwnerCode, 4321);
    EXPECT_EQ(lineAt(4).OwnerCode, 7001);
    // The stale slots are left for the index repair.
    EXPECT_EQ(componentSlots().substr(0, 30), "04321012340050000500" "0000001234");
    EXPECT_EQ(ownerSlots().substr(0, 20), "07000070000432101234");
}

}  // namespace

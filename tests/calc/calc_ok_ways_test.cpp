// OK of a calculation, on every way a calculation is opened, pressed as a
// user presses it: a click, its access key Alt+O, Enter on the button. Each
// way stores the made sheet into the sheet that asked (a new sheet of
// 歩掛計算新規明細 included) or puts the made price into the price form that
// asked, and no other sheet changes.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "calc/fixture_calc_form.h"
#include "calc/forms/calmenu.h"
#include "calc/forms/register_forms.h"
#include "calc/registry.h"
#include "editor/forms/command_windows.h"
#include "editor/forms/mei_mas.h"
#include "editor/forms/uchi.h"
#include "editor/mei_mas_window_fixture.h"
#include "job/koji_store.h"
#include "master/forms/meitan.h"
#include "master/forms/meitanb.h"
#include "master/forms/tanka_mas.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "shell/form_names.h"
#include "shellui/open_for_request.h"
#include "store/price_book.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"
#include "tools/calc_files.h"

namespace calc_ok_ways_test {

enum class Press { Click, AccessKey, EnterOnButton };

// Where the result of a way goes: a job or basic sheet by its code, or the
// boxes of a price form.
struct Target {
    enum Kind { JobSheet, BasicSheet, PriceForm } kind;
    int32_t code = 0;
    const char* form = nullptr;
};

class CalcOkWays : public editortest::MeiMasWindowTest {
protected:
    void SetUp() override {
        MeiMasWindowTest::SetUp();
        calc::registerForms();
        calctest::registerFixtureGroup(area.path().string());
        calctest::priceTheResource(area.path().string());
        u_ = &openBreakdown("OW1");
    }
    void TearDown() override {
        calc::clearGroups();
        MeiMasWindowTest::TearDown();
    }

    // OK of the form, pressed as asked, once the fixture item is chosen in
    // the open menu and answered 2 and 25.
    static void calculateAndPress(Press press) {
        ASSERT_TRUE(ui::forms().isLoaded(shell::form::CALMENU));
        calctest::FixtureForm& f = calctest::chooseTheItem();
        activate(f);
        f.setBox(0, "2");
        f.setBox(1, "25");
        ASSERT_EQ(f.CalcInvalid, 0);
        switch (press) {
        case Press::Click: QTest::mouseClick(&f.Command1, Qt::LeftButton); break;
        case Press::AccessKey:
            f.imNumber1(1).setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
            break;
        case Press::EnterOnButton:
            f.Command1.setFocus();
            QTest::keyClick(&f.Command1, Qt::Key_Return);
            break;
        }
        EXPECT_TRUE(QTest::qWaitFor([] { return !ui::forms().isLoaded(calctest::kFormName); }, 2000));
    }

    // The sheets of both books, each as its calculation and lines.
    static std::string sheetOf(bool job, int32_t code) {
        std::string out;
        int16_t group = 0, first = 0, second = 0;
        const int32_t record = job ? store::FindTankaByCodeB(job::ShownJobFiles(), code) : store::FindTankaByCodeA(code);
        if (record <= 0) return "none";
        if (job) {
            const store::TankaRecordB h = store::GetTankaB(job::ShownJobFiles(), record);
            group = h.CalcGroup, first = h.CondCodes[0], second = h.CondCodes[1];
        } else {
            const store::TankaRecordA h = store::GetTankaA(record);
            group = h.CalcGroup, first = h.CondCodes[0], second = h.CondCodes[1];
        }
        out = std::to_string(group) + ":" + std::to_string(first) + "," + std::to_string(second);
        for (const store::BookLine& l : (job ? store::JobPriceBook(job::ShownJobFiles()) : store::BasicPriceBook()).sheetLines(code))
            out += " " + std::to_string(l.ComponentCode) + "x" + std::to_string(l.Quantity);
        return out;
    }
    static std::string madeSheet() { return std::to_string(calctest::kGroup) + ":2,250 88801x4.000000"; }

    // A job sheet `code` opened from the breakdown's entry row in slot 1.
    editor::MEI_b& topSheet(int32_t code) {
        const int32_t record = jobSheet(code, {});
        editor::meiBSlots().unloadFrom(1);
        editor::meiMasSlots().unloadFrom(1);
        EXPECT_NE(editor::OpenMeiSheetB(1, record, *u_, editor::CommandOf(*u_, "ss")), nullptr);
        return slot(1);
    }
    master::TankaFormBase& priceForm(const char* name, int32_t code) {
        if (std::string(name) == shell::form::TANKA_MAS) {
            ui::forms().load(name);
        } else {
            // The price dialog of the breakdown's line.
            shell::HandPickRequest(name, {shell::CodeTaker::Breakdown, shell::CodeTaker::Breakdown});
            ui::forms().openCompanion(name, *u_, ui::OpenerMode::Keep);
        }
        auto& d = ui::forms().get<master::TankaFormBase>(name);
        activate(d);
        d.imText1.setText(std::to_string(code));
        d.ENTER.setValue(true);
        return d;
    }

    // A price form's 単価計算 on a stored price of its book: OK fills the form.
    std::function<Target(int32_t)> priceFormWay(const char* form) {
        return [this, form](int32_t code) {
            if (std::string(form) == shell::form::MEITANB) {
                store::TankaRecordB b;
                b.Code = code;
                store::AppendTankaB(job::ShownJobFiles(), b);
            } else {
                store::TankaRecordA a;
                a.Code = code;
                store::AppendTankaA(a);
            }
            priceForm(form, code).TANKACAL.click();
            return Target{Target::PriceForm, code, form};
        };
    }

    struct Way {
        const char* name;
        std::function<Target(int32_t)> open;  // opens the menu for a new code and says where OK goes
    };
    std::vector<Way> ways() {
        return {
            {"内訳 歩掛計算新規明細",
             [this](int32_t code) {
                 ui::ScriptedDialogs dlg;
                 dlg.answerText(std::to_string(code));
                 editor::meiBSlots().unloadFrom(1);
                 activate(*u_);
                 u_->ss.setActiveCell(2, u_->lines().count() + 1);
                 u_->Command2.click();
                 return Target{Target::JobSheet, code};
             }},
            {"明細 歩掛計算新規明細",
             [this](int32_t code) {
                 editor::MEI_b& top = topSheet(code + 1);
                 ui::ScriptedDialogs dlg;
                 dlg.answerText(std::to_string(code));
                 top.ss.setActiveCell(2, 1);
                 top.Command3.click();
                 return Target{Target::JobSheet, code};
             }},
            {"明細 歩掛計算",
             [this](int32_t code) {
                 topSheet(code).Command2.click();
                 return Target{Target::JobSheet, code};
             }},
            {"基本明細 歩掛計算",
             [this](int32_t code) {
                 editor::meiBSlots().unloadFrom(1);
                 editor::MEI_MAS* w =
                     editor::OpenMeiMasSheet(1, composed(code), nullptr, editor::CommandOf(shell::form::uchi, "ss"));
                 EXPECT_NE(w, nullptr);
                 activate(*w);
                 w->calc.click();
                 return Target{Target::BasicSheet, code};
             }},
            {"TANKA_MAS 単価計算", priceFormWay(shell::form::TANKA_MAS)},
            {"MEITAN 単価計算", priceFormWay(shell::form::MEITAN)},
            {"MEITANB 単価歩掛計算", priceFormWay(shell::form::MEITANB)},
        };
    }

    // The result of new code `code` where `t` says it belongs.
    static void expectStored(const Target& t, int32_t code) {
        switch (t.kind) {
        case Target::JobSheet:
        case Target::BasicSheet: EXPECT_EQ(sheetOf(t.kind == Target::JobSheet, t.code), madeSheet()); break;
        case Target::PriceForm: {
            auto& f = ui::forms().get<master::TankaFormBase>(t.form);
            EXPECT_TRUE(f.isLoaded());
            EXPECT_EQ(f.imText1.text(), std::to_string(code));
            EXPECT_EQ(f.imNumber1.value().value_or(-1), 800);
            EXPECT_TRUE(f.heldCalculation().has_value());
            ui::forms().unload(t.form);
            break;
        }
        }
    }

    // Every way, OK pressed as `press`: the result where it belongs, and
    // the sheet a new sheet was made from left as it was.
    void everyWayStores(Press press) {
        int32_t code = 71000;
        for (const Way& way : ways()) {
            SCOPED_TRACE(way.name);
            code += 10;
            const Target t = way.open(code);
            const std::string parentBefore = sheetOf(true, code + 1);
            calculateAndPress(press);
            expectStored(t, code);
            EXPECT_EQ(sheetOf(true, code + 1), parentBefore);
        }
    }

    // Another window of the kind `t` names, opened and made active while the
    // menu is open: a sheet `other` below the deepest sheet of that book, or
    // the other price form for `t`'s. Returns what the other window shows
    // or holds, for the check that OK left it alone.
    std::function<std::string()> anotherOfItsKind(const Target& t, int32_t other) {
        if (t.kind == Target::JobSheet) {
            const int32_t record = jobSheet(other, {{88801, 1}});
            int16_t deepest = 1;
            while (deepest < 8 && editor::meiBSlots().loaded(static_cast<int16_t>(deepest + 1))) ++deepest;
            editor::MEI_b* above = editor::meiBSlots().loaded(deepest);
            EXPECT_NE(above, nullptr);
            if (above == nullptr) return [] { return std::string(); };
            EXPECT_NE(editor::OpenMeiSheetB(static_cast<int16_t>(deepest + 1), record, *above,
                                            editor::CommandOf(*above, "ss")),
                      nullptr);
            activate(slot(static_cast<int16_t>(deepest + 1)));
            return [other] { return sheetOf(true, other); };
        }
        if (t.kind == Target::BasicSheet) {
            const int32_t record = composed(other);
            lineOf(other, 88801, 1);
            editor::MEI_MAS* above = editor::meiMasSlots().loaded(1);
            EXPECT_NE(above, nullptr);
            EXPECT_NE(editor::OpenMeiMasSheet(2, record, above, editor::CommandOf(*above, "ss")), nullptr);
            activate(slotA(2));
            return [other] { return sheetOf(false, other); };
        }
        const char* name = std::string(t.form) == shell::form::TANKA_MAS ? shell::form::MEITAN : shell::form::TANKA_MAS;
        if (std::string(name) == shell::form::TANKA_MAS) {
            ui::forms().load(name);
        } else {
            shell::HandPickRequest(name, {shell::CodeTaker::Breakdown, shell::CodeTaker::Breakdown});
            ui::forms().openCompanion(name, *u_, ui::OpenerMode::Keep);
        }
        auto& f = ui::forms().get<master::TankaFormBase>(name);
        activate(f);
        return [&f] { return f.imText1.text() + "/" + std::to_string(f.imNumber1.value().value_or(-1)); };
    }

    editor::uchi* u_ = nullptr;
};

TEST_F(CalcOkWays, AClickStoresOnEveryWayIn) { everyWayStores(Press::Click); }
TEST_F(CalcOkWays, TheAccessKeyStoresOnEveryWayIn) { everyWayStores(Press::AccessKey); }
TEST_F(CalcOkWays, EnterOnOkStoresOnEveryWayIn) { everyWayStores(Press::EnterOnButton); }

// Every way in, with another window of the same kind opened and made active
// after the menu opened (another sheet of the book, the other price form):
// OK stores into the window that asked and leaves the other as it was.
TEST_F(CalcOkWays, OkStoresForTheWindowThatAskedWhileAnotherOfItsKindIsActive) {
    int32_t code = 72000;
    for (const Way& way : ways()) {
        SCOPED_TRACE(way.name);
        code += 10;
        const Target t = way.open(code);
        ASSERT_TRUE(ui::forms().isLoaded(shell::form::CALMENU));
        const std::function<std::string()> other = anotherOfItsKind(t, code + 5);
        const std::string otherBefore = other();
        calculateAndPress(Press::Click);
        EXPECT_EQ(other(), otherBefore);
        expectStored(t, code);
        for (const char* form : {shell::form::TANKA_MAS, shell::form::MEITAN})
            if (ui::forms().isLoaded(form)) ui::forms().unload(form);
        editor::meiMasSlots().unloadFrom(1);
    }
}

}  // namespace calc_ok_ways_test

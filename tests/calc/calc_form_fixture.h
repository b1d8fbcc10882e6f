#pragma once
// What the calculation form tests share: a data area with the calculation
// windows registered (forms and groups cleared when a test ends), a basic
// unit price of district 1, a form opened on one item with every condition
// unanswered, answers typed into its boxes and the messages of its OK.
#include <QApplication>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/forms/calc_form.h"
#include "calc/forms/register_forms.h"
#include "calc/registry.h"
#include "platform/ui/form.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/ui/ui_keys.h"
#include "platform/vb/interaction.h"
#include "shell/calc_request.h"
#include "shell/state.h"
#include "store/tanka_store_a.h"
#include "support/data_area.h"

#include "form_request.h"

namespace calctest {

// A stand-in calculation form: it takes the request a real one takes.
class StandInForm : public ui::Form, public shell::CalcRequestTaker {
public:
    using ui::Form::Form;
};

// A basic unit price with its district-1 prices, unit 日, named "部材<code>"
// unless a name is given.
inline void basicPrice(int32_t code, double price, double niji = 0, double budget = 0, const std::string& name = {}) {
    store::TankaRecordA a;
    a.Code = code;
    a.Name = name.empty() ? "部材" + std::to_string(code) : name;
    a.Unit = "日";
    a.Price[1] = price;
    a.NijiPrice[1] = niji;
    a.BudgetPrice = budget;
    store::AppendTankaA(a);
}

// Types the answers into the boxes in order; a null entry leaves its box.
inline void answer(calc::CalcForm& f, const std::vector<const char*>& boxes) {
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i]) f.setBox(static_cast<int>(i), boxes[i]);
}

// Clicks OK and returns the messages it showed (each answered with OK).
inline std::vector<std::string> okMessages(calc::CalcForm& f) {
    ui::ScriptedDialogs dlg;
    dlg.answer(vb::vbOK);
    f.Command1.click();
    return dlg.messages();
}

// The message boxes OK shows, each as "title: message".
inline std::vector<std::string> okBoxes(calc::CalcForm& f) {
    ui::ScriptedDialogs dlg;
    dlg.answer(vb::vbOK);
    f.Command1.click();
    std::vector<std::string> out;
    for (const ui::DialogCall& c : dlg.calls()) out.push_back(c.title + ": " + c.prompt);
    return out;
}

// OK's refusal of a calculation with an invalid or unanswered condition.
inline const std::vector<std::string> kInvalidConditionBox{"条件設定エラー: 無効な条件があります"};
// OK's refusal naming what is at fault: 「無効な条件があります」, then on the
// next line the condition's caption and the reason (or the row, or the
// calculation's own reason); as a message, and as okBoxes gives it.
inline std::string refusedFor(const std::string& why) { return "無効な条件があります\n" + why; }
inline std::vector<std::string> refusedBox(const std::string& why) { return {"条件設定エラー: " + refusedFor(why)}; }
// The first line of each message, for the tables whose cases check only
// which message came.
inline std::vector<std::string> firstLines(std::vector<std::string> messages) {
    for (std::string& m : messages) m = m.substr(0, m.find('\n'));
    return messages;
}

// Enter on a text put into box `box` of the active form, or typed key by key
// over what it held: whether the focus moved on to the next box, and the
// messages it showed (each answered with OK).
struct Entered {
    bool movedOn = false;
    std::vector<std::string> said;
};
inline Entered enterTyped(calc::CalcForm& f, int box, const char* typed, bool byKeys = false) {
    f.activateWindow();
    QApplication::setActiveWindow(&f);
    f.imNumber1(box).setFocus();
    QApplication::processEvents();
    ui::ScriptedDialogs dlg;
    dlg.onUnexpected = [](const std::string&) {};
    if (byKeys)
        uitest::type(f.imNumber1(box).editor(), QString::fromUtf8(typed));
    else
        f.imNumber1(box).setText(typed);
    uitest::enter(f.imNumber1(box).editor());
    QApplication::processEvents();
    bool movedOn = false;
    if (box + 1 < f.conditionLines()) {
        const ui::ImNumber& next = f.imNumber1(box + 1);
        movedOn = next.hasFocus() || next.editor()->hasFocus();
    }
    return {movedOn, dlg.messages()};
}
// `typed` typed key by key over the whole text box `box` of `f` shows (a
// box the rules fill shows their figure), the box then left by `leaveKey`
// (Enter or Tab): the messages shown meanwhile (each answered with OK).
inline std::vector<std::string> typedOverAndLeft(calc::CalcForm& f, int box, const std::string& typed,
                                                 Qt::Key leaveKey = Qt::Key_Return) {
    f.activateWindow();
    QApplication::setActiveWindow(&f);
    f.imNumber1(box).setFocus();
    QApplication::processEvents();
    f.imNumber1(box).selectWhole();
    ui::ScriptedDialogs dlg;
    dlg.onUnexpected = [](const std::string&) {};
    uitest::type(f.imNumber1(box).editor(), QString::fromStdString(typed));
    if (leaveKey == Qt::Key_Return)
        uitest::enter(f.imNumber1(box).editor());
    else
        uitest::key(f.imNumber1(box).editor(), leaveKey);
    QApplication::processEvents();
    return dlg.messages();
}
// What a box that refuses a typed answer says.
inline std::vector<std::string> takesOnly(const std::string& condition, const std::string& range) {
    return {"「" + condition + "」は " + range + "で入力してください"};
}

// A data area with the calculation windows registered, at district 1.
class CalcFormFixture : public testsupport::DataArea {
protected:
    void SetUp() override {
        DataArea::SetUp();
        ui::forms().reset();
        calc::registerForms();
        shell::state().CurrentDistrict = 1;
    }
    void TearDown() override {
        ui::forms().reset();
        calc::clearGroups();
        DataArea::TearDown();
    }
    std::string folder() const { return area.path().string(); }
};

}  // namespace calctest

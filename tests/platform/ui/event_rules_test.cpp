// The event rules every control keeps: a change event when code sets a
// different value, none for the same value, and nested handlers that cannot
// recurse without bound.
#include <gtest/gtest.h>

#include <QTest>

#include <functional>
#include <new>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/im_date.h"
#include "platform/ui/im_number.h"
#include "platform/ui/im_secret.h"
#include "platform/ui/im_text.h"
#include "platform/ui/opt_list.h"
#include "platform/ui/spin.h"
#include "platform/ui/unhandled_error.h"
#include "platform/vb/error.h"
#include "ui_keys.h"

namespace event_rules_test {

// One control under test: how to count its change event and how to set the
// two values a and b by code.
struct Subject {
    std::string name;
    std::shared_ptr<QWidget> widget;
    std::function<void(int&)> count;
    std::function<void()> setA;
    std::function<void()> setB;
};

template <class T>
std::shared_ptr<T> make() {
    return std::make_shared<T>();
}

std::vector<Subject> subjects() {
    std::vector<Subject> out;
    {
        auto w = make<ui::ImText>();
        out.push_back({"ImText", w, [w](int& n) { w->onChange = [&n] { ++n; }; },
                       [w] { w->setText("工事"); }, [w] { w->setText(""); }});
    }
    {
        auto w = make<ui::ImSecret>();
        out.push_back({"ImSecret", w, [w](int& n) { w->onChange = [&n] { ++n; }; },
                       [w] { w->setText("abc"); }, [w] { w->setText("abd"); }});
    }
    {
        auto w = make<ui::ImNumber>();
        out.push_back({"ImNumber", w, [w](int& n) { w->onChange = [&n] { ++n; }; },
                       [w] { w->setValue(0.0); }, [w] { w->setValue(std::nullopt); }});
    }
    {
        auto w = make<ui::ImDate>();
        out.push_back({"ImDate", w, [w](int& n) { w->onChange = [&n] { ++n; }; },
                       [w] { w->setValueText("20200401"); }, [w] { w->setValueText(""); }});
    }
    {
        auto w = make<ui::OptList>();
        w->addItem("無");
        w->addItem("有");
        out.push_back({"OptList", w, [w](int& n) { w->onClick = [&n](int16_t) { ++n; }; },
                       [w] { w->setListIndex(1); }, [w] { w->setListIndex(0); }});
    }
    {
        auto w = make<ui::Spin>();
        out.push_back({"Spin", w, [w](int& n) { w->onChange = [&n] { ++n; }; },
                       [w] { w->setValue(3); }, [w] { w->setValue(-9); }});
    }
    {
        auto w = make<ui::ListBox>();
        w->addItem("a");
        w->addItem("b");
        out.push_back({"ListBox", w, [w](int& n) { w->onClick = [&n] { ++n; }; },
                       [w] { w->setListIndex(1); }, [w] { w->setListIndex(0); }});
    }
    {
        auto w = make<ui::ComboBox>();
        w->addItem("a");
        w->addItem("b");
        out.push_back({"ComboBox", w, [w](int& n) { w->onClick = [&n] { ++n; }; },
                       [w] { w->setListIndex(1); }, [w] { w->setListIndex(0); }});
    }
    {
        auto w = make<ui::CheckBox>();
        out.push_back({"CheckBox", w, [w](int& n) { w->onClick = [&n] { ++n; }; },
                       [w] { w->setValue(1); }, [w] { w->setValue(0); }});
    }
    return out;
}

TEST(EventRules, CodeSetRaisesTheChangeEventForADifferentValueOnly) {
    for (auto& s : subjects()) {
        int n = 0;
        s.count(n);
        s.setA();
        EXPECT_EQ(n, 1) << s.name << ": first value";
        s.setA();
        EXPECT_EQ(n, 1) << s.name << ": same value again";
        s.setB();
        EXPECT_EQ(n, 2) << s.name << ": other value";
        s.setA();
        EXPECT_EQ(n, 3) << s.name << ": back to the first";
    }
}

TEST(EventRules, HandlersThatKeepChangingEachOtherStop) {
    // Two boxes whose handlers each set the other to one more than itself:
    // without a bound this never ends.
    ui::ImNumber a, b;
    int runs = 0;
    a.onChange = [&] {
        ++runs;
        b.setValue(a.value().value_or(0) + 1);
    };
    b.onChange = [&] {
        ++runs;
        a.setValue(b.value().value_or(0) + 1);
    };
    a.setValue(1.0);
    EXPECT_GT(runs, 2);
    EXPECT_LE(runs, 2 * ui::kMaxEventNesting + 2);
    // Both boxes still work normally afterwards.
    int later = 0;
    a.onChange = [&] { ++later; };
    a.setValue(-5.0);
    EXPECT_EQ(later, 1);
}

TEST(EventRules, HandlersThatSetTheSameValueBackStopByThemselves) {
    // A spin clamped by its handler, as the print settings do (1..3).
    ui::Spin spin;
    int runs = 0;
    spin.onChange = [&] {
        ++runs;
        if (spin.value() > 3) spin.setValue(3);
        if (spin.value() < 1) spin.setValue(1);
    };
    spin.setValue(2);
    spin.stepUp();
    spin.stepUp();  // 4, put back to 3
    EXPECT_EQ(spin.value(), 3);
    EXPECT_EQ(runs, 4);  // 2, 3, 4 and the nested 3
    spin.setValue(-7);
    EXPECT_EQ(spin.value(), 1);
}

TEST(EventRules, ANestedChangeSeesTheNewValue) {
    // A box handler that sets a second box, whose handler reads the first:
    // the events run at once, inside the setting statement.
    ui::ImText code, name;
    std::string seen;
    code.onChange = [&] { name.setText("name of " + code.text()); };
    name.onChange = [&] { seen = code.text() + " -> " + name.text(); };
    code.setText("12");
    EXPECT_EQ(seen, "12 -> name of 12");
}

TEST(EventRules, AHandlersErrorReachesTheCodeThatSetTheValue) {
    // Setting a value by code hands the handler's error to the setting
    // statement, where the forms catch it.
    ui::ListBox list;
    list.addItem("a");
    list.onClick = [] { vb::raise(53); };
    try {
        list.setListIndex(0);
        FAIL() << "the error of the Click handler was lost";
    } catch (const vb::PlatformError& e) {
        EXPECT_EQ(e.number(), 53);
    }
    ui::ImNumber box;
    box.onChange = [] { vb::raise(11); };
    try {
        box.setValue(1.0);
        FAIL() << "the error of the Change handler was lost";
    } catch (const vb::PlatformError& e) {
        EXPECT_EQ(e.number(), 11);
    }
}

TEST(EventRules, AHandlersErrorOnTheUsersKeyGoesToTheProgramsErrorHandler) {
    std::vector<int> reported;
    auto previous = ui::setUnhandledErrorHandler([&](const vb::PlatformError& e) { reported.push_back(e.number()); });
    {
        uitest::Window w;
        ui::ImText box(&w);
        box.show();
        box.onKeyPress = [](int16_t& k) {
            if (k == 13) vb::raise(9);
        };
        box.onChange = [] { vb::raise(6); };
        box.setFocus();
        uitest::type(&box, "a");
        uitest::enter(&box);
        EXPECT_EQ(box.text(), "a");
    }
    ui::setUnhandledErrorHandler(previous);
    EXPECT_EQ(reported, (std::vector<int>{6, 9}));
}

// Anything else a handler run by the window system throws is a fault of
// the program: it goes to the fault handler once, with the number it is
// said with and the name of the command the user chose (the outermost
// guarded handler of the road that names itself, not one run inside it),
// and the command is left: nothing of it runs after the throw, and the
// program goes on.
TEST(EventRules, AnyOtherExceptionOfAHandlerGoesOnceToTheFaultHandlerNamingTheCommand) {
    struct Said {
        int number;
        std::string command;
    };
    std::vector<Said> said;
    auto previous = ui::setFaultHandler(
        [&](std::exception_ptr, int number, const std::string& command) { said.push_back({number, command}); });
    const struct {
        const char* what;
        std::function<void()> fault;
        int number;
    } cases[] = {
        {"an index out of range", [] { (void)std::vector<int>().at(1); }, vb::err::InternalError},
        {"memory run out", [] { throw std::bad_alloc(); }, vb::err::OutOfMemory},
        {"something that is no exception", [] { throw 42; }, vb::err::InternalError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        said.clear();
        uitest::Window w;
        w.setWindowTitle("内訳書");
        ui::CommandButton button(&w);
        button.setText("登録(&O)");
        bool after = false;
        // The click runs a guarded step of its own (as an activation would)
        // that throws.
        button.onClick = [&] {
            ui::runGuarded(c.fault, [] { return std::string("「内側」"); });
            after = true;
            c.fault();
            after = false;
        };
        w.show();
        QTest::mouseClick(&button, Qt::LeftButton);
        ASSERT_EQ(said.size(), 2u);
        EXPECT_EQ(said[0].number, c.number);
        EXPECT_EQ(said[0].command, "「登録」");
        EXPECT_EQ(said[1].command, "「登録」");
        EXPECT_TRUE(after) << "the inner step's fault left the command";
    }
    // A window closing, and a key where no caption names the command.
    said.clear();
    {
        uitest::Window w;
        w.setWindowTitle("内訳書");
        ui::ImText box(&w);
        box.onKeyPress = [](int16_t& k) {
            if (k == 13) throw std::out_of_range("index");
        };
        w.show();
        box.setFocus();
        uitest::enter(&box);
    }
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].command, "「内訳書」での操作");
    ui::setFaultHandler(previous);
}

TEST(EventRules, AHandlerMayDestroyItsOwnControl) {
    // Unloading a loaded element from its own Click handler.
    auto* button = new ui::CommandButton;
    int clicks = 0;
    button->onClick = [&] {
        ++clicks;
        delete button;
        button = nullptr;
    };
    button->setValue(true);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button, nullptr);
}

}  // namespace

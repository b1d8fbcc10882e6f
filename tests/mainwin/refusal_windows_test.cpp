// Every registered window opened as the program opens it, from the window
// its opening starts in, with a link, a folder or a FIFO in turn at each
// name of the area the opening uses: the refusal is said once in the program's words,
// the user is back in the window the opening started from, the area and
// the outside are as they were, and the program runs on.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "refusal_roads.h"

namespace refusal_windows_test {

// A window by its name, and its turn among the windows.
using NamedTurn = std::pair<std::string, std::size_t>;

class WindowOpenings : public refusalroads::RefusalRoads, public ::testing::WithParamInterface<NamedTurn> {
protected:
    // The opening of window `name`, from the window the program opens it
    // from: a window the main menu switches to from the menu, the
    // breakdown from the job form, the sheets from the breakdown, the
    // browsers and the package window from the job price dialog, a
    // calculation form from the calculation menu, the coefficients from
    // their calculation form, any other window from the job form showing
    // the sample job.
    Road roadTo(const std::string& name) {
        namespace f = shell::form;
        if (name == f::KTOROKU || name == f::STARTSET || name == f::TANKA_MAS || name == f::copymas ||
            name == f::copymas2 || name == f::copymas3 || name == f::backmas || name == f::bunrui_mas)
            return {name, [this, name]() -> Act {
                        shown(ui::forms().openMain(f::MainMenu));
                        return [name] { ui::forms().openMain(name); };
                    }};
        if (name == f::MainMenu)
            return {name, [this]() -> Act {
                        jobForm();
                        return [] { ui::forms().get<job::KTOROKU>(f::KTOROKU).cancel.click(); };
                    }};
        if (name == f::uchi)
            return {name, [this]() -> Act {
                        job::KTOROKU& k = jobForm();
                        return [&k] { k.ComOK.click(); };
                    }};
        if (name == f::DBpack || name == f::DBForm || name == f::DBFormBK || name == f::DBFormM || name == f::DBFormG)
            return {name, [this, name]() -> Act {
                        master::MEITANB& d = priceDialog();
                        ui::CommandButton& button = name == f::DBpack     ? d.Command7
                                                    : name == f::DBForm   ? d.ComDB
                                                    : name == f::DBFormBK ? d.ComBK
                                                    : name == f::DBFormM  ? d.Command1
                                                                          : d.Command2;
                        return [&button] { button.click(); };
                    }};
        if (name == f::MEI_b)
            return {name, [this]() -> Act {
                        editor::uchi& u = breakdown();
                        const int32_t rec = store::LookupTankaB(job::ShownJobFiles(), kComposedJob).record;
                        return [&u, rec] { editor::OpenMeiSheetB(1, rec, u, editor::CommandOf(u, "ss")); };
                    }};
        if (name == f::MEI_MAS)
            return {name, [this]() -> Act {
                        breakdown();
                        const int32_t rec = store::LookupTankaA(kComposedBasic).record;
                        return [rec] { editor::OpenMeiMasSheet(1, rec, nullptr, editor::CommandOf(f::uchi, "ss")); };
                    }};
        if (name == f::CALP1_1)
            return {name, [this]() -> Act {
                        calcGroup = 1;
                        calcItem = 3;
                        auto* calc = dynamic_cast<calc::CalcForm*>(openAlone(f::CAL1_1));
                        return [calc] {
                            if (calc) calc->PARAM.click();
                        };
                    }};
        if (name != f::CALMENU && name != f::CALS1_1 &&
            dynamic_cast<shell::CalcRequestTaker*>(&ui::forms().get(name)))
            return {name, [this, name]() -> Act {
                        if (!chooseFirstPricingItemOf(name)) return [] {};
                        auto* menu = dynamic_cast<calc::CALMENU*>(openAlone(f::CALMENU));
                        return [menu] {
                            if (menu) menu->JOKEN.click();
                        };
                    }};
        return {name, [this, name]() -> Act {
                    jobForm();
                    int32_t basic = 0, job = 0;
                    if (name == f::MEIcopy || name == f::tankaall) basic = store::LookupTankaA(kComposedBasic).record;
                    if (name == f::MEIcopyB) job = store::LookupTankaB(job::ShownJobFiles(), kComposedJob).record;
                    if (name == f::MEIcopyX) {
                        // The sheet of another job: the sample job looked at as that job.
                        store::state().OtherJobNo = sample::kSampleJobNo;
                        job = store::LookupTankaB(job::ReferenceJobFiles(), kComposedJob).record;
                    }
                    return [this, name, basic, job] {
                        if (name == f::MEIcopy) ui::forms().get<lists::SheetViewer>(name).takeSheetRecord(basic);
                        if (name == f::MEIcopyB || name == f::MEIcopyX)
                            ui::forms().get<lists::SheetViewer>(name).takeSheetRecord(job);
                        if (name == f::TANKATEI)
                            // The class of the composed price.
                            shell::HandSearch(f::TANKATEI, {.classKey = {static_cast<char>(3), static_cast<char>(1),
                                                                          static_cast<char>(2)}});
                        if (name == f::tankaall) ui::forms().get<master::tankaall>(f::tankaall).takeRecord(basic);
                        openAlone(name);
                    };
                }};
    }
};

// Each window's names hold the strangers in turn, the next window's from
// the next kind on.
TEST_P(WindowOpenings, EachNameTheOpeningUsesIsRefusedInPlace) {
    expectEveryNameRefusedInPlace(roadTo(GetParam().first), GetParam().second);
}

std::vector<NamedTurn> windowsInTurn() {
    std::vector<NamedTurn> windows;
    for (const std::string& name : mainwintest::registeredWindowNames()) windows.emplace_back(name, windows.size());
    return windows;
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, WindowOpenings, ::testing::ValuesIn(windowsInTurn()),
                         [](const auto& i) { return i.param.first; });

}  // namespace refusal_windows_test

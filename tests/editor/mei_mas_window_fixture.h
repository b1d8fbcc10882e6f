#pragma once
// The basic sheet windows on the sample data area: the windows of the master
// and of the editors registered, master maintenance in district 1, basic
// prices written through the store, and the windows of the slots by number.
#include <fstream>
#include <iterator>
#include <string>

#include "editor/forms/mei_mas.h"
#include "master/forms/register_forms.h"
#include "mei_window_fixture.h"
#include "shell/state.h"
#include "store/mei_store_a.h"
#include "store/state.h"
#include "store/tanka_store_a.h"

namespace editortest {

class MeiMasWindowTest : public MeiWindow {
protected:
    void SetUp() override {
        editor::meiMasSlots().reset();
        MeiWindow::SetUp();
        master::registerForms();
        editor::registerForms();
        shell::state().WorkArea = 0;
        shell::state().CurrentDistrict = 1;
        store::state().CostItemNames[2] = "諸　雑　費";
    }
    void TearDown() override {
        editor::meiMasSlots().reset();
        MeiWindow::TearDown();
    }

    // A plain basic price whose district-d price is base + step × d.
    static int32_t plain(int32_t code, double base, double step) {
        store::TankaRecordA a;
        a.Code = code;
        a.Name = "単価" + std::to_string(code);
        a.Unit = "m";
        for (int d = 1; d <= 28; ++d) a.Price[d] = base + step * d;
        return store::AppendTankaA(a);
    }
    static int32_t composed(int32_t code) {
        store::TankaRecordA a;
        a.Code = code;
        a.Name = "明細" + std::to_string(code);
        a.MeisaiMark = "+";
        return store::AppendTankaA(a);
    }
    // A line of `owner`'s sheet: `code` at `qty`.
    static int32_t lineOf(int32_t owner, int32_t code, double qty) {
        store::MeiLineRecordA l;
        l.OwnerCode = owner;
        l.ComponentCode = code;
        l.Quantity = qty;
        return store::AppendMeiLineA(l);
    }
    static std::string bytes(const char* name) {
        std::ifstream in(shell::state().DataFolderPath + name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    editor::MEI_MAS& slotA(int16_t s) {
        editor::MEI_MAS* w = editor::meiMasSlots().loaded(s);
        EXPECT_NE(w, nullptr) << "slot " << s;
        activate(*w);
        return *w;
    }

};

}  // namespace editortest

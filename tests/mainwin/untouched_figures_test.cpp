// What nobody typed is written back as it was read. Every registered window
// is opened the way the program opens it and closed with no key typed, on an
// area whose Singles and Doubles hold figures that their shown text does not
// give back (odd_figures_area.h); the sheet windows are also printed,
// converted and copied, and entered with Enter over their figures. Every file
// of the area and of the shared folder is compared byte for byte, record by
// record and field by field, so a difference names the field that moved
// (the settings beside the program are not the area's).
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "calc/forms/calc_form.h"
#include "editor/forms/sheet_window.h"
#include "every_window.h"
#include "job/kijun.h"
#include "job/koji_record.h"
#include "job/koshu_record.h"
#include "job/zentai_record.h"
#include "mainwin/window_print_recorder.h"
#include "odd_figures_area.h"
#include "platform/vb/math.h"
#include "store/bunrui_records.h"
#include "store/mei_line_record.h"
#include "store/pack_record.h"
#include "store/tanka_record_a.h"
#include "store/tanka_record_b.h"
#include "store/uchi_record.h"

namespace untouched_figures_test {

namespace fs = std::filesystem;
namespace f = shell::form;
using Files = std::map<std::string, std::string>;

// Every file below `root` by its path from root's parent ("area/nMEI.mas"),
// with its bytes.
Files treeFiles(const fs::path& root) {
    Files out;
    if (!fs::exists(root)) return out;
    const std::size_t from = root.parent_path().string().size() + 1;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        out[e.path().string().substr(from)] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return out;
}

// The fields of records of type R that differ between two versions of a
// file ("area/n0000001.RDM r3 SekouQty"), and the records added or cut off
// ("... +r7", "... -r7").
template <class R>
void fieldsChanged(const std::string& file, const std::string& a, const std::string& b, std::set<std::string>& out) {
    const std::size_t len = R::kLength;
    const std::size_t common = std::min(a.size(), b.size()) / len;
    for (std::size_t r = 0; r < common; ++r) {
        for (const auto& fld : R::fields()) {
            const std::size_t at = r * len + static_cast<std::size_t>(fld.offset);
            const std::size_t n = static_cast<std::size_t>(fld.size());
            if (a.compare(at, n, b, at, n) != 0) out.insert(file + " r" + std::to_string(r + 1) + " " + fld.name);
        }
    }
    for (std::size_t r = common; r < b.size() / len; ++r) out.insert(file + " +r" + std::to_string(r + 1));
    for (std::size_t r = common; r < a.size() / len; ++r) out.insert(file + " -r" + std::to_string(r + 1));
    if (a.size() % len != 0 || b.size() % len != 0) out.insert(file + " tail");
}

// What changed from `before` to `after`: a file added or removed, a field of
// a record file, or a file of any other kind as a whole.
std::set<std::string> changes(const Files& before, const Files& after) {
    std::set<std::string> out;
    for (const auto& [name, bytes] : after) {
        const auto was = before.find(name);
        if (was == before.end()) {
            out.insert(name + " added");
            continue;
        }
        if (was->second == bytes) continue;
        const std::string& a = was->second;
        std::string lower = name;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower.ends_with("nm-data.mas"))
            fieldsChanged<store::TankaRecordA>(name, a, bytes, out);
        else if (lower.ends_with("nmei.mas"))
            fieldsChanged<store::MeiLineRecordA>(name, a, bytes, out);
        else if (lower.ends_with("n0000001.rdm"))
            fieldsChanged<store::TankaRecordB>(name, a, bytes, out);
        else if (lower.ends_with("n0000001.rei"))
            fieldsChanged<store::MeiLineRecord>(name, a, bytes, out);
        else if (lower.ends_with("n0000001.uch"))
            fieldsChanged<store::UchiRecord>(name, a, bytes, out);
        else if (lower.ends_with("n0000001.rd2"))
            fieldsChanged<store::PackRecord>(name, a, bytes, out);
        else if (lower.ends_with("n0000001.uc2"))
            fieldsChanged<store::UchiExtRecord>(name, a, bytes, out);
        else if (lower.ends_with("n_koji.rdm"))
            fieldsChanged<job::KojiRecord>(name, a, bytes, out);
        else if (lower.ends_with("zkoji.rdm"))
            fieldsChanged<job::ZentaiRecord>(name, a, bytes, out);
        else if (lower.ends_with("31koshu.mas"))
            fieldsChanged<job::KoshuRecord>(name, a, bytes, out);
        else if (lower.ends_with("bun1.mas"))
            fieldsChanged<store::Bunrui1Record>(name, a, bytes, out);
        else if (lower.ends_with("kijun.mas"))
            fieldsChanged<job::KijunRecord>(name, a, bytes, out);
        else
            out.insert(name);
    }
    for (const auto& [name, bytes] : before)
        if (!after.contains(name)) out.insert(name + " removed");
    return out;
}

std::string listed(const std::set<std::string>& s) {
    std::string out;
    for (const auto& e : s) out += "\n  " + e;
    return out.empty() ? " nothing" : out;
}

// Files a window makes when the area has none, each made once with what it
// holds by default; any other file added is a fault.
const std::map<std::string, std::string>& madeWhenMissing() {
    static const std::map<std::string, std::string> t = {
        {"area/HACHU.MAS", "the orderer master, made empty"},
        {"area/ROSEN.MAS", "the route master, made empty"},
        {"area/KOUMOKUk.MAS", "the names of the piled-up items, made with their defaults"},
        {"adata/moji.mas", "the remembered search words, made empty"},
        {"area/VARNEL.LCK", "the area's lock, taken by the window that opens the area"},
    };
    return t;
}

// The month stamp of the basic sheet the windows open (nM-DATA.mas record 31).
const std::string kBasicSheetStamp = "area/nM-DATA.mas r31 RegYearMonth";

// What a window rewrites that nobody typed, and why: the records it
// legitimately adds or fields it renews. Each is named with its file, so
// everything else of that file is still compared field by field.
const std::map<std::string, std::map<std::string, std::string>>& rewrites() {
    static const std::map<std::string, std::map<std::string, std::string>> t = [] {
        std::map<std::string, std::map<std::string, std::string>> m;
        for (int r = 4; r <= 50; ++r)
            m[f::bunrui_mas]["area/bun1.mas +r" + std::to_string(r)] =
                "the class master window fills the large classes up to their 50 records as it opens";
        m[f::MEI_MAS][kBasicSheetStamp] = "the basic sheet window stamps the month it prices its sheet in";
        return m;
    }();
    return t;
}

class UntouchedFigures : public mainwintest::EveryWindow {
protected:
    void prepareArea() override {
        testsupport::copyWrittenOnce("odd figures area", oddfigures::writeOddFiguresArea, root.path());
    }
    void SetUp() override {
        EveryWindow::SetUp();
        // The correction tables are loaded by the job form as the program
        // starts the windows of a job; the indirect costs are computed with them.
        job::LoadHoseiTables();
    }
    void TearDown() override {
        printing.stopSending();
        EveryWindow::TearDown();
        printing.reset();
    }

    // The area and the shared folder.
    Files files() const {
        Files all = treeFiles(area.path());
        all.merge(treeFiles(root.path() / "adata"));
        return all;
    }

    // The changes from `before` that are not named for `window` (a file made
    // when missing, a record it adds), as a list.
    std::string unnamed(const std::string& window, const Files& before, const std::set<std::string>& allowed = {}) {
        std::set<std::string> left;
        const auto named = rewrites().find(window);
        for (const std::string& c : changes(before, files())) {
            if (c.ends_with(" added") && madeWhenMissing().contains(c.substr(0, c.size() - 6))) continue;
            if (named != rewrites().end() && named->second.contains(c)) continue;
            if (allowed.contains(c)) continue;
            left.insert(c);
        }
        return left.empty() ? "" : listed(left);
    }

    // Opens `name` as the program does; the parts picker from the
    // calculation form it belongs to.
    ui::Form* open(const std::string& name) {
        if (name != f::CALS1_1) return openAsTheProgramDoes(name);
        auto* form = dynamic_cast<calc::CalcForm*>(openFromCalcMenu(f::CAL5_1));
        if (!form) return nullptr;
        form->KIKAIM.click();
        return shown(ui::forms().find(name));
    }

    // Closes `form` with no key typed: its 閉じる, or the close box for a
    // window without one.
    void close(ui::Form& form) {
        try {
            if (!form.runCloseAction()) form.Unload();
        } catch (const shell::ProgramEnded&) {
        }
        QApplication::processEvents();
    }

    // The windows and sheet slots let go, as at the end of the program.
    void closeEverything() {
        ui::forms().reset();
        editor::meiBSlots().reset();
        editor::meiMasSlots().reset();
        QApplication::processEvents();
    }

    mainwintest::WindowPrintRecorder printing;
};

// ---- the area ----------------------------------------------------------------------

// The area holds what it is meant to: in each book a sheet whose Singles'
// shown text reads back as another Single, a Double 1/3, and a calculation
// group's quotient as the calculated price's work quantity.
TEST_F(UntouchedFigures, TheAreaHoldsFiguresTheirTextDoesNotGiveBack) {
    const auto readsBackAs = [](vb::Single s) { return vb::Single(vb::toSingle(vb::Val(vb::NumText(s)))); };
    const store::TankaRecordA basic = store::LookupTankaA(oddfigures::kBasicSheet).value;
    const store::TankaRecordB job = store::LookupTankaB(job::ShownJobFiles(), oddfigures::kJobSheet).value;
    const store::TankaRecordB other = store::LookupTankaB(job::ShownJobFiles(), oddfigures::kOtherJobSheet).value;
    const store::TankaRecordB calculated =
        store::LookupTankaB(job::ShownJobFiles(), sample::kCalculatedPrice).value;
    const struct {
        const char* what;
        vb::Single stored;
        float expected;
    } singles[] = {
        {"basic multiplier", basic.Multiplier, 1.0f / 3.0f},
        {"basic work quantity", basic.SekouQty, 123456.78f},
        {"job multiplier", job.Multiplier, 1.0f / 3.0f},
        {"job work quantity", job.SekouQty, 12345.678f},
        {"other multiplier", other.Multiplier, 1234.5678f},
        {"other work quantity", other.SekouQty, 15234.125f},
        {"a group's quotient", calculated.SekouQty, 1000.0f / 7.0f},
        {"work type 1's low rate", job::ReadKoshuRecord(1).KyotuLowRate, 1.0f / 3.0f},
    };
    for (const auto& c : singles) {
        EXPECT_EQ(c.stored, vb::Single(c.expected)) << c.what;
        EXPECT_NE(readsBackAs(c.stored), c.stored) << c.what << " reads back from " << vb::NumText(c.stored);
    }
    EXPECT_EQ(other.UnitBase, 1.0 / 3.0);
    // The records the named rewrites below are at.
    EXPECT_EQ(store::LookupTankaA(oddfigures::kBasicSheet).record, 31);
    EXPECT_EQ(store::LookupTankaB(job::ShownJobFiles(), oddfigures::kJobSheet).record, 3);
    EXPECT_NE(vb::Val(vb::NumText(other.UnitBase)), other.UnitBase);
}

// ---- every window, opened and closed ------------------------------------------------

class EveryWindowClosed : public UntouchedFigures, public ::testing::WithParamInterface<std::string> {};

TEST_P(EveryWindowClosed, KeepsEveryFileByteForByte) {
    const std::string name = GetParam();
    ui::forms().reset();
    shell::registerProgramForms();
    const Files before = files();
    ui::Form* form = nullptr;
    try {
        form = open(name);
    } catch (const shell::ProgramEnded&) {
    }
    ASSERT_NE(form, nullptr) << name << " did not open: " << unexpected;
    close(*form);
    closeEverything();
    EXPECT_EQ(unnamed(name, before), "") << name << " opened and closed with no key typed changed";
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, EveryWindowClosed, ::testing::ValuesIn(mainwintest::registeredWindowNames()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

// Every window named as rewriting something is a registered window.
TEST_F(UntouchedFigures, NamesOnlyRegisteredWindows) {
    for (const auto& [name, _] : rewrites()) EXPECT_TRUE(ui::forms().has(name)) << name;
}

// ---- the sheet windows' commands ----------------------------------------------------

// A command of a sheet window run with no figure typed: what it must write
// beside the figures it keeps.
struct SheetCommand {
    const char* name;
    bool basic;     // the basic sheet window (MEI_MAS) on its sheet, else the job's (MEI_b)
    int32_t sheet;  // the sheet's price
    // Runs the command (the dialogs it asks answered first).
    std::function<void(editor::SheetWindow&, ui::ScriptedDialogs&)> run;
    // The changes it makes on purpose, besides the records a copy appends.
    std::set<std::string> writes{};
    // A copy it makes, whose header keeps the sheet's figures: its code and book.
    int32_t copy = 0;
    bool copyBasic = false;
};

template <class W>
W& as(editor::SheetWindow& w) {
    return dynamic_cast<W&>(w);
}

void pressEnterIn(ui::ImNumber& box) {
    box.setFocus();
    QApplication::processEvents();
    QTest::keyClick(box.editor(), Qt::Key_Return);
    QApplication::processEvents();
}

// A copy's slots in the indexes of the book it is made in (and the basic
// master's code counter): each index is a file of slots, not of records.
const std::set<std::string> kJobIndexes = {"area/n0000001.REM", "area/n0000001.REO", "area/n0000001.RX",
                                           "area/n0000001.RX2", "area/n0000001.RX3"};
const std::set<std::string> kBasicIndexes = {"area/nM-IXO.mas",  "area/nM-IXO2.mas", "area/nM-IXO3.mas",
                                             "area/nM-IXO4.mas", "area/nM-IXO5.mas", "area/nM-IXR.mas",
                                             "area/nMEIXm.MAS",  "area/nMEIXo.MAS",  "area/n_code0.ini added"};

const std::vector<SheetCommand>& sheetCommands() {
    using editor::MEI_b;
    using editor::MEI_MAS;
    using oddfigures::kBasicSheet;
    using oddfigures::kJobSheet;
    using oddfigures::kOtherJobSheet;
    const auto enterOverFigures = [](editor::SheetWindow& w, ui::ScriptedDialogs&) {
        for (ui::ImNumber* b : {&w.imNumber2, &w.imBai, &w.imNsekou}) pressEnterIn(*b);
    };
    static const std::vector<SheetCommand> t = {
        {"job sheet closed", false, kJobSheet, [](editor::SheetWindow&, ui::ScriptedDialogs&) {}},
        {"other job sheet closed", false, kOtherJobSheet, [](editor::SheetWindow&, ui::ScriptedDialogs&) {}},
        {"calculated price's sheet closed", false, sample::kCalculatedPrice,
         [](editor::SheetWindow&, ui::ScriptedDialogs&) {}},
        {"job sheet, Enter over its figures", false, kJobSheet, enterOverFigures},
        {"job sheet previewed", false, kJobSheet,
         [](editor::SheetWindow& w, ui::ScriptedDialogs&) { as<MEI_b>(w).MEIVIEW.click(); }},
        {"job sheet printed", false, kOtherJobSheet,
         [](editor::SheetWindow& w, ui::ScriptedDialogs& d) {
             d.confirmPrint();
             as<MEI_b>(w).MEIPRINT.click();
         }},
        {"job sheet converted to a price", false, kJobSheet,
         [](editor::SheetWindow& w, ui::ScriptedDialogs& d) {
             d.answer(ui::vbYes);
             as<MEI_b>(w).TANHEN.click();
         },
         {"area/n0000001.RDM r3 MeisaiMark"}},
        {"job sheet copied", false, kOtherJobSheet,
         [](editor::SheetWindow& w, ui::ScriptedDialogs& d) {
             d.answerText("2999");
             as<MEI_b>(w).COPYMEI.click();
         },
         kJobIndexes, 2999, false},
        {"job sheet copied into the basic master", false, kJobSheet,
         [](editor::SheetWindow& w, ui::ScriptedDialogs& d) {
             d.answerText("8999");
             as<MEI_b>(w).COPYMEIA.click();
         },
         kBasicIndexes, 8999, true},
        {"basic sheet closed", true, kBasicSheet, [](editor::SheetWindow&, ui::ScriptedDialogs&) {}},
        {"basic sheet, Enter over its figures", true, kBasicSheet, enterOverFigures},
        {"basic sheet previewed", true, kBasicSheet,
         [](editor::SheetWindow& w, ui::ScriptedDialogs&) { as<MEI_MAS>(w).MEIVIEW.click(); }},
        {"basic sheet converted to a price", true, kBasicSheet,
         [](editor::SheetWindow& w, ui::ScriptedDialogs& d) {
             d.answer(ui::vbYes);
             as<MEI_MAS>(w).TANHEN.click();
         },
         {"area/nM-DATA.mas r31 MeisaiMark"}},
        {"basic sheet copied", true, kBasicSheet,
         [](editor::SheetWindow& w, ui::ScriptedDialogs& d) {
             d.answerText("8999");
             as<MEI_MAS>(w).COPYMEI.click();
         },
         kBasicIndexes, 8999, true},
        {"basic sheet copied into the job", true, kBasicSheet,
         [](editor::SheetWindow& w, ui::ScriptedDialogs& d) {
             d.answerText("2999");
             // The copy's code goes to the breakdown row the sheet was
             // opened from: a new line with its extension.
             as<MEI_MAS>(w).COPYMEIB.click();
         },
         kJobIndexes, 2999, false},
    };
    return t;
}

class SheetCommands : public UntouchedFigures, public ::testing::WithParamInterface<std::size_t> {
protected:
    // The sheet's window, opened from the breakdown as the program opens it.
    editor::SheetWindow* openSheet(const SheetCommand& c) {
        editor::uchi& u = breakdown();
        if (c.basic)
            return editor::OpenMeiMasSheet(1, store::LookupTankaA(c.sheet).record, &u, editor::CommandOf(u, "ss"));
        return editor::OpenMeiSheetB(1, store::LookupTankaB(job::ShownJobFiles(), c.sheet).record, u,
                                     editor::CommandOf(u, "ss"));
    }
    // The stored bytes of the figures a header's boxes show, by field.
    template <class R>
    static std::map<std::string, std::string> figures(const R& r) {
        std::map<std::string, std::string> out;
        const std::string bytes = r.encode();
        for (const auto& fld : R::fields())
            for (const char* name : {"SekouQty", "Multiplier", "UnitBase"})
                if (std::string(fld.name) == name)
                    out[name] = bytes.substr(static_cast<std::size_t>(fld.offset), static_cast<std::size_t>(fld.size()));
        return out;
    }
    static std::map<std::string, std::string> figuresOf(int32_t code, bool basic) {
        if (basic) return figures(store::LookupTankaA(code).value);
        return figures(store::LookupTankaB(job::ShownJobFiles(), code).value);
    }
};

TEST_P(SheetCommands, WriteTheFiguresNobodyTypedAsTheyWereRead) {
    const SheetCommand& c = sheetCommands()[GetParam()];
    printing.start(3, 9, ui::kPaperB4);
    shell::state().ScreenFactor = 1.0f;
    const std::map<std::string, std::string> sheetFigures = figuresOf(c.sheet, c.basic);
    const Files before = files();
    editor::SheetWindow* w = openSheet(c);
    ASSERT_NE(w, nullptr) << unexpected;
    c.run(*w, dialogs);
    QApplication::processEvents();
    if (c.copy != 0) {
        EXPECT_EQ(figuresOf(c.copy, c.copyBasic), sheetFigures) << "the copy's figures";
    }
    for (int16_t slot = editor::kMeiBDeepestSlot; slot >= 1; --slot)
        if (editor::MEI_b* s = editor::meiBSlots().loaded(slot)) close(*s);
    for (int16_t slot = editor::kMeiMasDeepestSlot; slot >= 1; --slot)
        if (editor::MEI_MAS* s = editor::meiMasSlots().loaded(slot)) close(*s);
    closeEverything();
    std::set<std::string> allowed = c.writes;
    if (c.basic) allowed.insert(kBasicSheetStamp);
    if (c.copy != 0)
        for (const std::string& ch : changes(before, files()))
            if (ch.find(" +r") != std::string::npos) allowed.insert(ch);
    EXPECT_EQ(unnamed("", before, allowed), "") << c.name << " changed";
}

INSTANTIATE_TEST_SUITE_P(BothBooks, SheetCommands, ::testing::Range<std::size_t>(0, sheetCommands().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& i) {
                             std::string n;
                             for (const char ch : std::string(sheetCommands()[i.param].name))
                                 n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return n;
                         });

}  // namespace untouched_figures_test

// A figure typed is the figure stored. Every registered window is opened the
// way the program opens it; into each editable number cell of its grids and
// each number box a figure of four integer digits or more with decimals is
// typed with keys (its widest figure where its range or pattern holds no four
// digits), then Enter, then Tab, as a user types it; then the window's own
// command that stores or hands on what was typed runs where Enter does not.
// The record must hold the typed figure: some field of a file of the area, the
// shared folder or the program folder written since (a Double, a Single, a
// Long or Integer, a Currency, a database's figure or a text), or, where
// nothing is stored, what the window hands on. A cell shown grouped
// ("4,321.876") and read back from that text is stored cut at its comma (4).
// The windows whose cells Enter does not store, or that must be brought to
// where their cells take figures, have their road in the table (roads()):
// how they are opened, the command that stores or hands on, what they hand
// on, the figure a code cell takes.
#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "calc/forms/cal7_1.h"
#include "calc/forms/calc_form.h"
#include "calc/forms/calp1_1.h"
#include "editor/forms/sheet_window.h"
#include "every_window.h"
#include "job/forms/hosei_mas.h"
#include "job/forms/keihimas.h"
#include "job/field_ranges.h"
#include "job/file_names.h"
#include "job/forms/zei_mas.h"
#include "job/forms/zentai.h"
#include "job/koji_record.h"
#include "job/koshu_record.h"
#include "job/record_checks.h"
#include "job/zentai_record.h"
#include "lists/forms/basic_price_list_form.h"
#include "lists/forms/number_list_form.h"
#include "maint/forms/copy_dat2.h"
#include "maint/forms/copy_data.h"
#include "maint/forms/copymas.h"
#include "job/state.h"
#include "master/forms/meitan.h"
#include "master/forms/tanka_mas.h"
#include "platform/ui/grid.h"
#include "platform/ui/grid_number.h"
#include "platform/ui/im_number.h"
#include "platform/ui/number_pattern.h"
#include "platform/vb/math.h"
#include "platform/vb/record_file.h"
#include "shell/value_range.h"
#include "support/strangers.h"

namespace typed_figures_test {

namespace f = shell::form;
using Files = std::map<std::string, std::string>;

// ---- the figures --------------------------------------------------------------------

// One editable number cell of a grid, or one number box.
struct NumberEntry {
    ui::Grid* grid = nullptr;
    int col = 0, row = 0;
    ui::ImNumber* box = nullptr;
    int index = 0;  // the grid's or the box's place among the window's

    // "grid 1 column 6 '数 量'", "box 3".
    std::string name() const {
        if (grid) return "grid " + std::to_string(index) + " column " + std::to_string(col) + " '" + grid->getText(col, 0) + "'";
        return "box " + std::to_string(index);
    }
    std::string shown() const { return grid ? grid->getText(col, row) : box->text(); }
};

// The integer digits a box's pattern takes (99 without a pattern).
int patternDigits(const std::string& pattern) {
    if (pattern.empty()) return 99;
    int digits = 0;
    for (const char c : pattern.substr(0, pattern.find('.')))
        if (c == '#' || c == '0') ++digits;
    return digits;
}

// The figure typed: 4321 with as many of the decimals .87654 as the entry
// takes; where its range or pattern holds no four integer digits, its
// widest figure.
double figureFor(const NumberEntry& e) {
    double max = 0;
    int decimals = 0, digits = 99;
    if (e.grid) {
        const ui::CellStyle s = e.grid->styleAt(e.col, e.row);
        max = std::stod(s.numMax);
        decimals = s.decimals;
    } else {
        const std::string pattern = e.box->editFormat().empty() ? e.box->displayFormat() : e.box->editFormat();
        max = e.box->maxValue();
        decimals = ui::NumberPattern(pattern).maxDecimals();
        if (decimals < 0) decimals = 2;
        digits = patternDigits(pattern);
    }
    decimals = std::min(decimals, 5);
    std::string t = "4321";
    if (decimals > 0) t += "." + std::string("87654").substr(0, static_cast<std::size_t>(decimals));
    const double typical = std::stod(t);
    const double step = std::pow(10.0, -decimals);
    double x = typical;
    if (typical > max || digits < 4) {
        const double widest = std::min(max, std::pow(10.0, std::min(digits, 12)) - step);
        x = std::floor(widest / step + 1e-6) * step;
    }
    // A figure the entry holds already would show no change: the next one down.
    const std::optional<double> held = e.grid ? ui::parseGridNumber(e.grid->getValue(e.col, e.row)) : e.box->value();
    if (held && *held == x) x = std::round((x - step) / step) * step;
    return x;
}

std::string typedText(double x) {
    std::ostringstream t;
    t.precision(15);
    t << x;
    return t.str();
}

// The ways a record holds a figure: a Double, a Single, a whole number as a
// Long or an Integer, a Currency (ten-thousandths in 64 bits), the same
// big-endian as a database page holds them, and its text.
std::vector<std::string> storedForms(double x) {
    std::vector<std::string> out;
    const auto bytes = [&out](const auto& v, bool bigEndian) {
        std::string b(reinterpret_cast<const char*>(&v), sizeof v);
        if (bigEndian) b.assign(b.rbegin(), b.rend());
        out.push_back(b);
    };
    for (const bool big : {false, true}) {
        bytes(x, big);
        bytes(static_cast<float>(x), big);
        if (x == std::floor(x) && std::fabs(x) < 2e9) {
            bytes(static_cast<int32_t>(x), big);
            if (std::fabs(x) < 32768) bytes(static_cast<int16_t>(x), big);
        }
        const double c = x * 10000;
        if (std::fabs(c - std::round(c)) < 1e-6) bytes(static_cast<int64_t>(std::llround(c)), big);
    }
    out.push_back(typedText(x));
    return out;
}

// Where the files written since `before` hold `x`: "./area/nMEI.mas@13 ".
std::string whereHeld(const Files& before, const Files& after, double x) {
    std::string found;
    for (const auto& [name, bytes] : after) {
        const auto was = before.find(name);
        const std::string old = was == before.end() ? std::string() : was->second;
        if (old == bytes) continue;
        for (const std::string& form : storedForms(x)) {
            bool here = false;
            for (std::size_t at = bytes.find(form); at != std::string::npos && !here; at = bytes.find(form, at + 1))
                here = !(old.size() >= at + form.size() && old.compare(at, form.size(), form) == 0);
            if (here) {
                found += name + " ";
                break;
            }
        }
    }
    return found;
}

// The files written since `before`, for a failure to name.
std::string written(const Files& before, const Files& after) {
    std::string out;
    for (const auto& [name, bytes] : after)
        if (!before.contains(name) || before.at(name) != bytes) out += " " + name;
    return out.empty() ? " none" : out;
}

// ---- the windows --------------------------------------------------------------------

// How the figures of one window reach their record.
struct Road {
    // Brings the window to where its number cells and boxes take figures
    // (default: opened as the program opens it). Null when it did not open.
    std::function<ui::Form*()> open{};
    // The window's own command that stores or hands on what was typed, run
    // after Enter and Tab (default: none, Enter stores).
    std::function<void(ui::Form&)> keep{};
    // What the window hands on, where a figure is not stored.
    std::function<std::vector<double>(ui::Form&)> handed{};
    // The figure a cell or box takes instead of the one figureFor gives (a
    // code that must name a price), by entry name.
    std::map<std::string, double> figures{};
    // The row a grid's figures are typed into, where the first row that
    // takes one is not a line (default: that first row).
    std::function<bool(const ui::Grid&, int row)> lineRow{};
};

class TypedFigures : public mainwintest::EveryWindow, public ::testing::WithParamInterface<std::string> {
protected:
    Files snapshot() {
        vb::closeOpenFiles();
        return testsupport::treeOf(root.path());
    }

    // The editable number cells (the first row of each column that takes
    // one) and the number boxes of `form` a user reaches: in sight, enabled.
    static std::vector<NumberEntry> numberEntries(ui::Form& form,
                                                  const std::function<bool(const ui::Grid&, int)>& lineRow = {}) {
        std::vector<NumberEntry> out;
        int grids = 0, boxes = 0;
        for (QWidget* w : form.findChildren<QWidget*>()) {
            if (auto* g = dynamic_cast<ui::Grid*>(w)) {
                ++grids;
                if (g->window() != &form || !g->isVisible() || !g->isEnabled()) continue;
                for (int c = 1; c <= g->maxCols(); ++c) {
                    if (g->isColHidden(c)) continue;
                    for (int r = 1; r <= g->maxRows(); ++r) {
                        const ui::CellType t = g->typeAt(c, r);
                        if ((t != ui::CellType::Number && t != ui::CellType::Currency) || !g->isEditable(c, r) ||
                            g->isRowHidden(r) || (lineRow && !lineRow(*g, r)))
                            continue;
                        out.push_back({.grid = g, .col = c, .row = r, .index = grids});
                        break;
                    }
                }
            } else if (auto* b = qobject_cast<ui::ImNumber*>(w)) {
                ++boxes;
                if (b->window() != &form || !b->isVisible() || !b->isEnabled()) continue;
                out.push_back({.box = b, .index = boxes});
            }
        }
        return out;
    }

    // Types `text` into the entry with keys, then Enter, then Tab.
    static void typeIn(const NumberEntry& e, const std::string& text) {
        if (e.grid) {
            e.grid->setActiveCell(e.col, e.row);
            e.grid->setFocus();
            QApplication::processEvents();
            const auto target = [&e]() -> QWidget* {
                return e.grid->editor() ? e.grid->editor() : static_cast<QWidget*>(e.grid->view());
            };
            for (const char ch : text) QTest::keyClicks(target(), QString(QChar(ch)));
            QTest::keyClick(target(), Qt::Key_Return);
        } else {
            e.box->setFocus();
            QApplication::processEvents();
            // The box's text selected, as when the user comes to it.
            if (auto* line = e.box->findChild<QLineEdit*>()) line->selectAll();
            for (const char ch : text) QTest::keyClicks(QApplication::focusWidget(), QString(QChar(ch)));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        QApplication::processEvents();
        if (QWidget* at = QApplication::focusWidget()) QTest::keyClick(at, Qt::Key_Tab);
        QApplication::processEvents();
    }

    // The roads of the windows that need one, by window name (their
    // openings use this fixture's helpers).
    std::map<std::string, Road> roads();
};

double boxValue(const ui::ImNumber& box) { return box.value().value_or(0); }

// The range a number list is made of.
std::vector<double> listRange(ui::Form& w) {
    auto& l = dynamic_cast<lists::NumberListForm&>(w);
    return {l.JobRangeLower, static_cast<double>(l.JobRangeUpper)};
}

// Every figure the window's number cells and boxes hold.
std::vector<double> everyValue(ui::Form& w) {
    std::vector<double> out;
    for (QWidget* c : w.findChildren<QWidget*>()) {
        if (auto* g = dynamic_cast<ui::Grid*>(c))
            for (int r = 1; r <= g->maxRows(); ++r)
                for (int col = 1; col <= g->maxCols(); ++col)
                    if (auto n = ui::parseGridNumber(g->getValue(col, r))) out.push_back(*n);
        if (auto* b = qobject_cast<ui::ImNumber*>(c)) out.push_back(boxValue(*b));
    }
    return out;
}

// The answers a calculation form hands the menu and its sheet: option
// numbers as they are, figures in the hundredths or thousandths its
// condition codes hold them in.
std::vector<double> calculationAnswers(ui::Form& w) {
    std::vector<double> out;
    for (const int16_t a : dynamic_cast<calc::CalcForm&>(w).calculation().input.answers)
        for (const double scale : {1.0, 10.0, 100.0, 1000.0}) out.push_back(a / scale);
    return out;
}

// A new price of `code` in a price form: its code entered, then its name,
// specification and unit typed into the boxes Enter leads to.
ui::Form* newPrice(ui::Form* form, const char* code) {
    auto* t = dynamic_cast<master::TankaFormBase*>(form);
    if (!t) return nullptr;
    t->imText1.setText(code);
    t->ENTER.click();
    QApplication::processEvents();
    for (const char* typed : {"SOKKO", "U300", "m"}) {
        QWidget* at = QApplication::focusWidget();
        if (!at) break;
        QTest::keyClicks(at, QString::fromUtf8(typed));
        QTest::keyClick(at, Qt::Key_Return);
        QApplication::processEvents();
    }
    return form;
}

// Presses a window's button or menu item of type W.
template <class W, class Control>
std::function<void(ui::Form&)> press(Control W::*control) {
    return [control](ui::Form& form) {
        (dynamic_cast<W&>(form).*control).click();
        QApplication::processEvents();
    };
}

std::map<std::string, Road> TypedFigures::roads() {
    // A four-digit code that names a price: a composed basic price outside
    // the sheet it goes into (whose own code a sheet refuses), and a plain
    // job price.
    constexpr double kBasicCode = 5002, kJobCode = 2001;
    return {
        // The sheets: Enter stores each line and figure; a line's code names
        // a price; the budget price box shows while 実行予算 is ticked.
        {f::MEI_MAS,
         {.open = [this]() -> ui::Form* {
              auto* w = dynamic_cast<editor::SheetWindow*>(openAsTheProgramDoes(f::MEI_MAS));
              if (w) w->CSCHK2.click();
              return w;
          },
          .figures = {{"grid 1 column 2 'ｺｰﾄﾞ'", kBasicCode}}}},
        {f::MEI_b,
         {.open = [this]() -> ui::Form* {
              auto* w = dynamic_cast<editor::SheetWindow*>(openAsTheProgramDoes(f::MEI_b));
              if (w) w->CSCHK2.click();
              return w;
          },
          .figures = {{"grid 1 column 2 'ｺｰﾄﾞ'", kJobCode}}}},
        // The price dialogs and the basic master store at 登録, a price loaded.
        {f::MEITANB, {.open = [this]() -> ui::Form* { return &priceDialog(); }, .keep = press(&master::MEITANB::ComPUT)}},
        {f::MEITAN,
         {.open = [this] { return newPrice(openAsTheProgramDoes(f::MEITAN), "7002"); },
          .keep = press(&master::MEITAN::ComPUT)}},
        {f::TANKA_MAS,
         {.open = [this] { return newPrice(openAsTheProgramDoes(f::TANKA_MAS), "7001"); },
          .keep = press(&master::TANKA_MAS::ComPUT)}},
        // The breakdown stores a line's quantity at Enter.
        {f::uchi, {.lineRow = [](const ui::Grid& g, int r) { return vb::Val(g.getValue(2, r)) > 0; }}},
        // The quantity totals refuse a factor above 99 at Enter: its widest.
        {f::suuryoub, {.figures = {{"grid 1 column 1 '補正'", 98.76}}}},
        // The corrections by class, on a class of plain prices (a composed
        // price's price is its sheet's).
        {f::TANKATEI,
         {.open = [this] {
              shell::HandSearch(f::TANKATEI, {.classKey = {static_cast<char>(2), static_cast<char>(1), static_cast<char>(1)}});
              return openAlone(f::TANKATEI);
          }}},
        // The job form stores the job at 登録, the job shown.
        {f::KTOROKU,
         {.open = [this]() -> ui::Form* {
              auto* k = dynamic_cast<job::KTOROKU*>(openAsTheProgramDoes(f::KTOROKU));
              if (k) k->CHOKUZEN.click();
              return k;
          },
          .keep = press(&job::KTOROKU::ComPUT)}},
        {f::ZENTAI, {.keep = press(&job::ZENTAI::ComPUT)}},
        // The masters of the indirect costs store as they close.
        // A lower limit takes no figure above its row's upper one (1000 in
        // the sample).
        {f::KEIHIMAS,
         {.keep = [](ui::Form& w) { dynamic_cast<job::KEIHIMAS&>(w).CANCEL.click(); },
          .figures = {{"grid 1 column 2 '下限額'", 876}}}},
        // The rate of water-supply works above the limit is no field of
        // the file: it holds for the session (job::state().Hosei).
        {f::hosei_mas,
         {.keep = [](ui::Form& w) { dynamic_cast<job::hosei_mas&>(w).cancel.click(); },
          .handed = [](ui::Form&) -> std::vector<double> { return {vb::ShownValue(job::state().Hosei.SuidoHighRate)}; }}},
        {f::zei_mas, {.keep = press(&job::zei_mas::Command1)}},
        // The indirect costs' table takes a price's code.
        {f::KANSETU, {.figures = {{"grid 1 column 3 'ｺｰﾄﾞ'", kJobCode}}}},
        // The coefficients are stored by 登録; a resource's code names a price.
        {f::CALP1_1,
         {.open = [this]() -> ui::Form* {
              // From an item whose tables it edits, the calculation opened
              // from the menu, which 登録 goes back to.
              calcGroup = 1;
              calcItem = 3;
              auto* menu = dynamic_cast<calc::CALMENU*>(openAlone(f::CALMENU));
              if (!menu) return nullptr;
              menu->JOKEN.click();
              auto* form = dynamic_cast<calc::CalcForm*>(shown(ui::forms().find(f::CAL1_1)));
              if (!form) return nullptr;
              form->PARAM.click();
              return shown(ui::forms().find(f::CALP1_1));
          },
          .keep = press(&calc::CALP1_1::Command1)}},
        {f::CALS1_1,
         {.open = [this]() -> ui::Form* {
              auto* form = dynamic_cast<calc::CalcForm*>(openFromCalcMenu(f::CAL5_1));
              if (!form) return nullptr;
              form->KIKAIM.click();
              return shown(ui::forms().find(f::CALS1_1));
          },
          .figures = {{"grid 1 column 1 'ｺｰﾄﾞ'", kBasicCode}}}},
        // The lists' range boxes: the range the list is made of.
        {f::koji_l, {.handed = listRange}},
        {f::koji_ly, {.handed = listRange}},
        {f::Zkoji_l, {.handed = listRange}},
        {f::tanka_d,
         {.handed = [](ui::Form& w) -> std::vector<double> {
              auto& l = dynamic_cast<lists::BasicPriceListForm&>(w);
              return {static_cast<double>(l.RangeFrom), static_cast<double>(l.RangeTo)};
          },
          // Codes: whole numbers.
          .figures = {{"box 1", 4321}, {"box 2", 4321}}}},
        // Group 7 hands its rules the boxes' figures as its panel.
        {f::CAL7_1,
         {.handed = [](ui::Form& w) -> std::vector<double> {
              std::vector<double> out;
              for (const auto& b : dynamic_cast<calc::CAL7_1&>(w).conditions().boxes) out.push_back(vb::Val(b.text));
              return out;
          }}},
        // The copies: the target job the copy writes, the source job and the
        // rate and range their 実行 reads from the boxes.
        {f::COPYDATA,
         {.handed = [](ui::Form& w) -> std::vector<double> {
              auto& c = dynamic_cast<maint::COPYDATA&>(w);
              return {static_cast<double>(c.TargetJobNo), boxValue(c.imNumber1[1])};
          }}},
        {f::copyDAT2,
         {.handed = [](ui::Form& w) -> std::vector<double> {
              auto& c = dynamic_cast<maint::copyDAT2&>(w);
              return {static_cast<double>(c.TargetJobNo), boxValue(c.imNumber1[1]), boxValue(c.imRITU)};
          },
          // The copy's rate goes to ±100 % (RateEntered): its widest.
          .figures = {{"box 1", 99.9}}}},
        {f::copymas,
         {.handed = [](ui::Form& w) -> std::vector<double> {
              auto& c = dynamic_cast<maint::copymas&>(w);
              return {boxValue(c.imcode[0]), boxValue(c.imcode[1])};
          }}},
        // Figures the window only shows (its own lookups and its package's
        // prices): nothing reads a figure typed there back, and the cell or
        // box keeps it as typed.
        {f::yakan, {.handed = everyValue}},
        {f::DBpack, {.handed = everyValue}},
    };
}

TEST_P(TypedFigures, KeepsTheFigureTypedIntoEveryNumberCellAndBox) {
    const std::string name = GetParam();
    dialogs.onUnexpected = [](const std::string&) {};
    const std::map<std::string, Road> all = roads();
    const auto found = all.find(name);
    Road road = found == all.end() ? Road{} : found->second;
    ui::Form* form = nullptr;
    try {
        form = road.open ? road.open() : openAsTheProgramDoes(name);
    } catch (const shell::ProgramEnded&) {
    }
    ASSERT_NE(form, nullptr) << name << " did not open: " << unexpected;
    // A calculation form hands its answers on (to the menu, and with the
    // price to the sheet or price form that asked for it).
    if (!road.handed && dynamic_cast<calc::CalcForm*>(form)) road.handed = calculationAnswers;
    std::vector<std::string> names;
    for (const NumberEntry& e : numberEntries(*form, road.lineRow)) names.push_back(e.name());
    for (const std::string& entryName : names) {
        SCOPED_TRACE(entryName);
        if (!form->isLoaded() || !form->isVisible()) {
            // Its command closed it: opened again for the next one.
            form = road.open ? road.open() : openAsTheProgramDoes(name);
            ASSERT_NE(form, nullptr) << name << " did not open again: " << unexpected;
        }
        const auto find = [&]() -> std::optional<NumberEntry> {
            for (const NumberEntry& e : numberEntries(*form, road.lineRow))
                if (e.name() == entryName) return e;
            return std::nullopt;
        };
        std::optional<NumberEntry> entry = find();
        if (!entry) {
            // The figures typed before hid it: the window opened afresh.
            ui::forms().reset();
            editor::meiBSlots().reset();
            editor::meiMasSlots().reset();
            shell::registerProgramForms();
            form = road.open ? road.open() : openAsTheProgramDoes(name);
            ASSERT_NE(form, nullptr) << name << " did not open again: " << unexpected;
            entry = find();
        }
        ASSERT_TRUE(entry) << entryName << " not found again";
        const NumberEntry& e = *entry;
        const auto own = road.figures.find(e.name());
        const double x = own != road.figures.end() ? own->second : figureFor(e);
        const Files before = snapshot();
        dialogs.clear();
        dialogs.onUnexpected = [](const std::string&) {};
        typeIn(e, typedText(x));
        if (road.keep) road.keep(*form);
        const Files after = snapshot();
        std::string held = whereHeld(before, after, x);
        if (held.empty() && road.handed)
            for (const double v : road.handed(*form))
                if (v == x) held = "handed on";
        EXPECT_NE(held, "") << name << " " << e.name() << ": " << typedText(x) << " typed, shown \"" << e.shown()
                            << "\", held nowhere; written:" << written(before, after)
                            << "; said: " << testing::PrintToString(dialogs.messages());
    }
}

// ---- the ranges of the fields --------------------------------------------------------

// A number field of a record file, where its bytes lie.
struct FieldSpot {
    std::string name;
    int offset = 0;
    store::codec::Kind kind{};
    int width = 0, count = 1;
};

// A record file whose fields have ranges: its records, and the check that
// tells a record its readers take from damage.
struct RangedFile {
    std::string_view name;
    int length = 0;
    std::vector<FieldSpot> fields;
    std::function<bool(std::string_view record)> cannotBe;
};

template <class R>
RangedFile rangedFile(std::string_view name, bool (*cannotBe)(const R&)) {
    RangedFile f{name, R::kLength, {}, [cannotBe](std::string_view bytes) { return cannotBe(R::decode(bytes)); }};
    for (const auto& field : R::fields())
        f.fields.push_back({field.name, field.offset, field.kind, field.width, field.count});
    return f;
}

const std::vector<RangedFile>& rangedFiles() {
    static const std::vector<RangedFile> files = {
        rangedFile<job::KojiRecord>(job::files::kJobs, job::KeihiFieldsCannotBe),
        rangedFile<job::ZentaiRecord>(job::files::kZentai, job::ZentaiRecordCannotBe),
        rangedFile<job::KoshuRecord>(job::files::kKoshu, job::KoshuRecordCannotBe),
        // The tax file: one record of the rate, an Integer, as the tax file reads it.
        RangedFile{job::files::kTaxRate, 2, {{"Rate", 0, store::codec::Kind::Integer, 2, 1}},
                   [](std::string_view b) {
                       const auto rate = static_cast<int16_t>(static_cast<uint8_t>(b[0]) | (static_cast<uint8_t>(b[1]) << 8));
                       return !job::kTaxRateRange.contains(rate);
                   }},
    };
    return files;
}

const RangedFile* rangedFileOf(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    for (const RangedFile& f : rangedFiles())
        if (name == f.name) return &f;
    return nullptr;
}

// What a file of the tree holds (the tree marks a file's bytes "file ").
std::string_view contents(const std::string& entry) {
    std::string_view s(entry);
    if (s.starts_with("file ")) s.remove_prefix(5);
    return s;
}

// One element of a field as a file holds it: the file, the element's place.
struct Written {
    std::string path;
    const RangedFile* file = nullptr;
    const FieldSpot* field = nullptr;
    std::size_t at = 0;  // the element's first byte in the file
    std::string name() const { return std::string(file->name) + " " + field->name; }
    double valueIn(const std::string& entry) const {
        const std::string_view bytes = contents(entry);
        if (bytes.size() < at + static_cast<std::size_t>(field->width)) return std::nan("");
        const char* p = bytes.data() + at;
        switch (field->kind) {
        case store::codec::Kind::Integer: { int16_t v; std::memcpy(&v, p, 2); return v; }
        case store::codec::Kind::Long: { int32_t v; std::memcpy(&v, p, 4); return v; }
        case store::codec::Kind::Single: { float v; std::memcpy(&v, p, 4); return vb::ShownValue(vb::Single(v)); }
        case store::codec::Kind::Double: { double v; std::memcpy(&v, p, 8); return v; }
        default: return std::nan("");
        }
    }
    // Whether the record holding the element is one its readers take.
    bool readable(const std::string& entry) const {
        const std::string_view bytes = contents(entry);
        const std::size_t start = at / static_cast<std::size_t>(file->length) * static_cast<std::size_t>(file->length);
        return !file->cannotBe(bytes.substr(start, static_cast<std::size_t>(file->length)));
    }
};

// The number fields of the ranged files whose bytes changed since `before`.
std::vector<Written> writtenFields(const Files& before, const Files& after) {
    std::vector<Written> out;
    for (const auto& [path, entry] : after) {
        const RangedFile* f = rangedFileOf(path);
        if (!f) continue;
        const std::string_view bytes = contents(entry);
        const auto was = before.find(path);
        const std::string_view old = was == before.end() ? std::string_view() : contents(was->second);
        for (std::size_t record = 0; record + static_cast<std::size_t>(f->length) <= bytes.size(); record += static_cast<std::size_t>(f->length))
            for (const FieldSpot& field : f->fields) {
                if (field.kind == store::codec::Kind::Text || field.kind == store::codec::Kind::Byte) continue;
                for (int i = 0; i < field.count; ++i) {
                    const std::size_t at = record + static_cast<std::size_t>(field.offset + i * field.width);
                    const std::size_t w = static_cast<std::size_t>(field.width);
                    if (old.size() >= at + w && old.substr(at, w) == bytes.substr(at, w)) continue;
                    out.push_back({path, f, &field, at});
                }
            }
    }
    return out;
}

// Every number box and number cell takes exactly the range of the stored
// field it writes (job/field_ranges.h), the range that field's readers take:
// a figure it takes is typed; the field it reaches is found among the ranged
// files' changed bytes; the record must be one its readers take. Then both
// edges of the field's range are typed and must be stored as typed, and a
// figure past each edge must be refused with the range in the box's words,
// the field holding no figure past its range.
TEST_P(TypedFigures, EveryBoxTakesTheRangeOfTheFieldItWrites) {
    const std::string name = GetParam();
    dialogs.onUnexpected = [](const std::string&) {};
    const std::map<std::string, Road> all = roads();
    const auto found = all.find(name);
    const Road road = found == all.end() ? Road{} : found->second;
    ui::Form* form = nullptr;
    const auto open = [&] {
        try {
            form = road.open ? road.open() : openAsTheProgramDoes(name);
        } catch (const shell::ProgramEnded&) {
            form = nullptr;
        }
    };
    open();
    ASSERT_NE(form, nullptr) << name << " did not open: " << unexpected;
    std::vector<std::string> names;
    for (const NumberEntry& e : numberEntries(*form, road.lineRow)) names.push_back(e.name());
    // The entry `entryName` found again, its window opened afresh where its
    // command closed it or the figures typed before hid it.
    const auto entryNamed = [&](const std::string& entryName) -> std::optional<NumberEntry> {
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (form && form->isLoaded() && form->isVisible())
                for (const NumberEntry& e : numberEntries(*form, road.lineRow))
                    if (e.name() == entryName) return e;
            ui::forms().reset();
            editor::meiBSlots().reset();
            editor::meiMasSlots().reset();
            shell::registerProgramForms();
            open();
        }
        return std::nullopt;
    };
    struct Typed {
        Files before, after;
        std::vector<std::string> said;
    };
    const auto typeAndKeep = [&](const NumberEntry& e, const std::string& text) {
        Typed t;
        t.before = snapshot();
        dialogs.clear();
        dialogs.onUnexpected = [](const std::string&) {};
        typeIn(e, text);
        if (road.keep && form && form->isLoaded()) road.keep(*form);
        t.after = snapshot();
        t.said = dialogs.messages();
        return t;
    };
    for (const std::string& entryName : names) {
        SCOPED_TRACE(entryName);
        std::optional<NumberEntry> entry = entryNamed(entryName);
        ASSERT_TRUE(entry) << entryName << " not found again";
        const auto own = road.figures.find(entry->name());
        const double x = own != road.figures.end() ? own->second : figureFor(*entry);
        const Typed first = typeAndKeep(*entry, typedText(x));
        const std::vector<Written> reached = writtenFields(first.before, first.after);
        for (const Written& w : reached)
            EXPECT_TRUE(w.readable(first.after.at(w.path)))
                << name << " " << entryName << ": " << typedText(x) << " typed and taken makes " << w.name()
                << " a record its readers call damage";
        // The ranged field the typed figure reached.
        std::optional<Written> field;
        for (const Written& w : reached)
            if (job::FieldRangeOf(w.file->name, w.field->name) && w.valueIn(first.after.at(w.path)) == x) field = w;
        if (!field) continue;
        const shell::ValueRange range = *job::FieldRangeOf(field->file->name, field->field->name);
        const std::string words = shell::RangeMessage(range);
        for (const double edge : {range.high, range.low}) {
            entry = entryNamed(entryName);
            ASSERT_TRUE(entry);
            const Typed t = typeAndKeep(*entry, typedText(edge));
            EXPECT_EQ(field->valueIn(t.after.at(field->path)), edge)
                << name << " " << entryName << " (" << field->name() << "): the edge " << typedText(edge)
                << " typed and not stored; said: " << testing::PrintToString(t.said);
        }
        for (const double past : {range.high + 1, range.low - 1}) {
            entry = entryNamed(entryName);
            ASSERT_TRUE(entry);
            const Typed t = typeAndKeep(*entry, typedText(past));
            const double held = field->valueIn(t.after.at(field->path));
            EXPECT_TRUE(range.contains(held))
                << name << " " << entryName << " (" << field->name() << "): " << typedText(past) << " typed, "
                << held << " stored, past " << words;
            EXPECT_NE(std::find(t.said.begin(), t.said.end(), words), t.said.end())
                << name << " " << entryName << " (" << field->name() << "): " << typedText(past)
                << " typed, refused without \"" << words << "\"; said: " << testing::PrintToString(t.said);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, TypedFigures, ::testing::ValuesIn(mainwintest::registeredWindowNames()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

}  // namespace typed_figures_test

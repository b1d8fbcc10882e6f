// A whole job typed through the windows as an estimator does it, with the
// figures shown on screen and the bytes of every file it wrote pinned: the
// job form, breakdown lines of a plain, a disposal, a pipe-material and a
// composed basic price, a new job sheet with a 諸雑費 rate line and a nested
// new sheet, and the chain closed back to the job form. Any change to the
// engines, the totals or the stores that moves a yen or a byte shows here.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "editor/forms/mei_b.h"
#include "editor/forms/mei_b_slots.h"
#include "editor/forms/uchi.h"
#include "job/forms/ktoroku.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/dates.h"
#include "store/sheet_recompute.h"
#include "store/state.h"
#include "store/tanka_record_b.h"
#include "store/tanka_store_a.h"

#include "mei_window_fixture.h"

namespace typed_job_regression_test {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// FNV-1a, 64 bits, in hex: a fingerprint of a file's bytes.
std::string fingerprint(const std::string& bytes) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    std::ostringstream out;
    out << std::hex << h;
    return out.str();
}

class TypedJob : public editortest::MeiWindow {
protected:
    void SetUp() override {
        MeiWindow::SetUp();
        // Two basic prices the sample area lacks: a disposal price with a
        // secondary-product and a budget price, and a pipe-material price.
        addBasic(901, "1", " ", 4200, 1500, 3900, 4200, 0);
        addBasic(902, " ", "1", 3300, 0, 3000, 0, 3300);
    }
    static void addBasic(int32_t code, const char* kind, const char* pipe, double price, double niji,
                         double budget, double shobun, double kanzai) {
        store::ClearTankaRecordA();
        auto& a = store::state().TankaBufferA;
        a.Code = code;
        a.Name = "追加" + std::to_string(code);
        for (int d = 1; d <= 28; ++d) {
            a.Price[d] = price + 10 * (d - 1);
            a.NijiPrice[d] = niji;
        }
        a.BudgetPrice = budget;
        a.PriceKind = kind;
        a.KanzaiFlag = pipe;
        a.ShobunAmount = shobun;
        a.KanzaiAmount = kanzai;
        store::AppendTankaA();
    }

    std::map<std::string, std::string> areaFiles() const {
        std::map<std::string, std::string> out;
        for (const auto& e : fs::directory_iterator(root.path() / "area"))
            if (e.is_regular_file()) out[e.path().filename().string()] = slurp(e.path());
        return out;
    }
    // The registration month stamped into the job's sheets is today's: it is
    // put at a fixed month so that the bytes do not depend on the clock.
    static std::string fixedMonth(const std::string& bytes) {
        const std::size_t n = store::TankaRecordB::kLength;
        std::string out;
        for (std::size_t at = 0; at + n <= bytes.size(); at += n) {
            store::TankaRecordB r = store::TankaRecordB::decode(bytes.substr(at, n));
            EXPECT_EQ(r.encode(), bytes.substr(at, n));
            if (r.RegYearMonth == store::CurrentYearMonth()) r.RegYearMonth = 202404;
            out += r.encode();
        }
        return out;
    }

    // Each file the job changed or added, with its size and fingerprint.
    std::string changedFiles(const std::map<std::string, std::string>& before) const {
        std::ostringstream out;
        for (auto [name, bytes] : areaFiles()) {
            auto it = before.find(name);
            if (it != before.end() && it->second == bytes) continue;
            if (name == "n0000061.RDM") bytes = fixedMonth(bytes);
            out << name << ' ' << bytes.size() << ' ' << fingerprint(bytes) << '\n';
        }
        return out.str();
    }
    static std::string shown(editor::uchi& u) {
        std::ostringstream out;
        for (const auto& r : rows(u)) out << r.code << '|' << r.name << '|' << r.qty << '|' << r.amount << '\n';
        for (int i = 0; i < 4; ++i) out << "kei" << i << '=' << u.Labelkei[i].caption() << '\n';
        for (int i = 0; i < 2; ++i)
            out << "niji" << i << '=' << u.LabelNIJI[i].caption() << " jikko" << i << '=' << u.LabelJIKO[i].caption()
                << '\n';
        return out.str();
    }
    static std::string shown(editor::MEI_b& m) {
        std::ostringstream out;
        for (int r = 1; r <= m.ss.maxRows(); ++r)
            out << m.ss.getText(2, r) << '|' << m.ss.getText(6, r) << '|' << m.ss.getText(7, r) << '|'
                << m.ss.getText(8, r) << '\n';
        for (int i = 0; i < 4; ++i) out << "kei" << i << '=' << m.Labelkei[i].caption() << '\n';
        out << "niji=" << m.LabelNIJI[1].caption() << " total=" << m.Label7.caption()
            << " zappi=" << m.Label5.caption() << '\n';
        return out.str();
    }
    static void doubleClick(ui::Grid& g, int col, int row) {
        g.showCell(col, row);
        const QPoint at = g.cellRect(col, row).center();
        QTest::mouseClick(g.view()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(g.view()->viewport(), Qt::LeftButton, {}, at);
    }
};

TEST_F(TypedJob, FiguresOnScreenAndBytesOnDiskStayAsPinned) {
    const auto before = areaFiles();

    // The job form: number, date, name, work type and district, then 見積作成.
    ui::forms().openMain("KTOROKU");
    auto& k = ui::forms().get<job::KTOROKU>("KTOROKU");
    activate(k);
    typeInto(k.imNO, "61");
    QTest::keyClick(k.imNO.editor(), Qt::Key_Return);
    ASSERT_EQ(k.newJobPending(), 1);
    k.imDate.setFocus();
    k.imDate.clear();
    uitest::type(k.imDate.editor(), "20240415");
    ASSERT_EQ(k.imDate.valueText(), "20240415");
    typeInto(k.imNAM1, "県道改良工事");
    typeInto(k.imKOSHU, "1");
    k.ComOK.click();
    ASSERT_TRUE(ui::forms().isLoaded("uchi"));
    auto& u = ui::forms().get<editor::uchi>("uchi");
    activate(u);
    u.ss.setFocus();
    shell::state().WorkArea = 1;
    shell::state().CurrentDistrict = 3;

    // Breakdown lines: a plain, a disposal, a pipe-material and a composed
    // basic price, then a heading of a new job sheet.
    for (auto [code, qty] : {std::pair{"101", "2.5"}, {"901", "3"}, {"902", "1.25"}, {"5201", "4"}}) {
        typeEnter(u, code);
        typeEnter(u, qty);
    }
    ASSERT_EQ(u.lines().count(), 4);
    dialogs.answerText("2600");
    doubleClick(u.ss, 4, 5);
    ASSERT_EQ(u.lines().count(), 5);
    editor::MEI_b& m = slot(1);

    // The new sheet: two prices, a nested new sheet and a 諸雑費 line of 5 %
    // over the first two lines.
    enterAt(m.ss, 2, 1, "102");
    typeEnter(m.ss, "2");
    typeEnter(m.ss, "901");
    typeEnter(m.ss, "1.5");
    dialogs.answerText("2601");
    m.ss.setActiveCell(4, 3);
    m.ss.onDblClick(4, 3);
    editor::MEI_b& n = slot(2);
    enterAt(n.ss, 2, 1, "201");
    typeEnter(n.ss, "1.5");
    typeEnter(n.ss, "902");
    typeEnter(n.ss, "2");
    typeEnter(n.ss, "-2");
    typeEnter(n.ss, "3");
    clickAt(n.ss, 11, 1);
    clickAt(n.ss, 11, 2);
    const std::string nested = shown(n);
    n.cancel.click();
    ASSERT_EQ(editor::meiBSlots().loaded(2), nullptr);
    enterAt(m.ss, 6, 3, "3");
    enterAt(m.ss, 2, 4, "-2");
    typeEnter(m.ss, "5");
    clickAt(m.ss, 11, 1);
    clickAt(m.ss, 11, 2);
    m.Option3[1].setValue(true);  // three significant digits
    const std::string top = shown(m);
    m.cancel.click();
    ASSERT_EQ(editor::meiBSlots().loaded(1), nullptr);
    enterAt(u.ss, 6, 5, "2");
    EXPECT_EQ(dialogs.beeps(), 0);
    const std::string breakdown = shown(u);

    // Worked by hand in district 3: 201 at 13,900 × 1.5 = 20,850 and the
    // pipe material 902 at 3,320 × 2 = 6,640 form the base 27,490 of the
    // 3 % line (824); the total 28,314 is cut to four digits by the -2 line.
    EXPECT_EQ(nested,
              "201|1.500|         0    |13,900\n"
              "902|2.000|         0    |3,320\n"
              "-2|3.000|         0    |27,490\n"
              "|||\n"
              "kei0=            0\n"
              "kei1=       28,310\n"
              "kei2=            0\n"
              "kei3=        6,640\n"
              "niji=            0 total=         28,314 zappi=\n");
    // 102: 24,300 × 2 = 48,600; the disposal price 901: 4,220 × 1.5 = 6,330
    // (its secondary 2,250); the nested sheet 28,310 × 3 = 84,930 with its
    // pipe material 19,920; 5 % of the base 54,930 adds 2,746 (secondary
    // 112): 142,606, lifted to three digits by 394 to 143,000.
    EXPECT_EQ(top,
              "102|2.000|         0    |24,300\n"
              "901|1.500|         0    |4,220\n"
              "2601|3.000|         0    |28,310\n"
              "-2|5.000|         0    |54,930\n"
              "|||\n"
              "kei0=            0\n"
              "kei1=      143,000\n"
              "kei2=        6,330\n"
              "kei3=       19,920\n"
              "niji=        2,362 total=        142,606 zappi=    394\n");
    // Direct cost 51,750 + 12,660 + 4,150 + 345,880 + 286,000 = 700,440;
    // disposal 12,660 + 2 × 6,330; pipe material 4,150 + 2 × 19,920;
    // secondary 3 × 1,500 + 2 × 2,362.
    EXPECT_EQ(breakdown,
              "101|    普通作業員\r    |2.500|51,750\n"
              "901|    追加901\r    |3.000|12,660\n"
              "902|    追加902\r    |1.250|4,150\n"
              "5201|    もたれ式擁壁\r    H=2.0m 基礎砕石共|4.000|345,880\n"
              "2600|    \r    |2.000|286,000\n"
              "|||\n"
              "kei0=              0\n"
              "kei1=        700,440\n"
              "kei2=       25,320\n"
              "kei3=       43,990\n"
              "niji0=              0 jikko0=              0\n"
              "niji1=          9,224 jikko1=        733,850\n");

    u.cancel.click();
    EXPECT_FALSE(ui::forms().isLoaded("uchi"));
    // The job record holds the typed date, not today's, so its bytes are fixed;
    // closing the breakdown has stored the indirect costs in it too.
    EXPECT_NE(slurp(root.path() / "area" / "N_KOJI.RDM").find("20240415"), std::string::npos);
    EXPECT_EQ(slurp(root.path() / "area" / "N_KOJI.RDM").find(vb::todayText()), std::string::npos);
    EXPECT_EQ(changedFiles(before),
              "KOUMOKUk.MAS 420 1603c76b29740508\n"
              "Kno.INI 4 a498b6ea7495d8af\n"
              "N_K-IXO.RDM 300 461cc636dd0f897a\n"
              "N_KOJI.RDM 931 46c52e7bf341dede\n"
              "N_kno.rdm 3 45e68b1818878dcb\n"
              "n0000061.RDM 666 2cd6cf47aee0ee08\n"
              "n0000061.REI 532 a3e44d6c1b623b41\n"
              "n0000061.REM 900 1cec0eb6a11672dc\n"
              "n0000061.REO 900 480bcfac0c57c9e7\n"
              "n0000061.RX 900 98bc7557ad1f34a2\n"
              "n0000061.RX2 300 513fd435cb4138d5\n"
              "n0000061.RX3 300 513fd435cb4138d5\n"
              "n0000061.UC2 1580 932df29ac4bde715\n"
              "n0000061.UCH 520 61f12fcf509a64e1\n"
              "zei.mas 2 8548407b5084f87\n");
}

}  // namespace

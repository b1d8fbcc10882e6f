// The breakdown window driven as a person drives it, offscreen, on a
// generated data area: the sample area's districts and work types, 100,000
// basic unit prices, and one job of 999 breakdown lines of which a third are
// composed job prices whose detail sheets of 20 to 50 lines nest three deep
// (the other lines priced from the basic master, with heading rows between).
//
//   bench_window_bench [--benchmark_filter=...]
//
// Cases: a quantity typed into `uchi` on a basic price's line and committed
// with Enter, opening `uchi` from the job form, the first opening of `uchi`
// in a session (the program just started: no file open, no index read, the
// master's indexes compared with its records; timed until the grid's rows
// are drawn on the exposed window, the time until the window was shown
// given beside), opening it after a price of
// the master was changed through its store, closing the top sheet window
// (MEI_b) back to `uchi`, the estimate-wide 再計算 (repeated, and as the
// first of a session after the breakdown was opened anew), the breakdown's
// print preview, and the quantity totals
// window (数量集計(B), `suuryoub`) opened from `uchi` as the first totals of
// a session (the program just started and the breakdown opened; the case
// counts the window's caption changes). Every case runs with
// the record layer keeping files open (argument 64) and with capacity 0 (one
// open per operation) from the same starting files; the table at the end
// gives the medians, their ratio, the load average, the peak memory of the
// case, and whether both runs left the same totals on screen and the same
// bytes in the job's files (the program exits with 1 when they differ),
// with a hash of them to hold against another build's.
//
// The area is written once into a temporary folder (VARNEL_BENCH_KEEP_AREA=1
// uses the one an earlier run wrote).
//
// Under a desktop (QT_QPA_PLATFORM=xcb on an X server with a window manager),
// VARNEL_BENCH_DESKTOP_PIDS="pid pid ..." names the X server and the window
// manager: the totals case then gives the CPU time they spent while it ran
// beside the program's own.
#include <benchmark/benchmark.h>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QPaintEvent>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_folders.h"
#include "bench/callgrind_count.h"
#include "bench/generated_job.h"
#include "bench/program_reset.h"
#include "bench/ratio_reporter.h"
#include "editor/forms/mei_b.h"
#include "editor/forms/mei_b_slots.h"
#include "editor/forms/uchi.h"
#include "job/forms/ktoroku.h"
#include "job/forms/register_forms.h"
#include "job/koji_store.h"
#include "job/state.h"
#include "lists/forms/suuryoub.h"
#include "platform/sys/heap.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/ui/ui_keys.h"
#include "platform/vb/paths.h"
#include "platform/vb/record_file.h"
#include "print/print_jobs.h"
#include "print/tanka_p.h"
#include "shell/print_handover.h"
#include "shell/settings.h"
#include "shell/startup_settings.h"
#include "shell/state.h"
#include "shellui/stop_dialogs.h"
#include "store/in_step_files.h"
#include "store/mei_store.h"
#include "store/recalc_runs.h"
#include "store/slot_index.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"
#include "store/uchi_store.h"
#include "tools/sample_area.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

using bench::CountedByCallgrind;

constexpr const char* kJobNo = "1";
constexpr int kQtyRow = 501;  // a basic price's line (checked as the case starts)
constexpr int kSheetRow = 2;  // a composed job price's line

const bench::BenchFolders& paths() {
    static const bench::BenchFolders f = bench::FoldersNamed("window_bench");
    return f;
}

void ProcessEvents() { QApplication::processEvents(); }

void Activate(QWidget& w) {
    w.show();
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    ProcessEvents();
}

void TypeInto(ui::InputBox& box, const char* text) {
    box.setFocus();
    uitest::type(box.editor(), QString::fromUtf8(text));
}

std::unique_ptr<ui::ScriptedDialogs>& Dialogs() {
    static std::unique_ptr<ui::ScriptedDialogs> d;
    return d;
}

void ResetProgram() {
    ui::forms().reset();
    editor::meiBSlots().reset();
    bench::ResetProgramOn(paths());
    job::registerForms();
    editor::registerForms();
    lists::registerQtyTotalsForms();
    print::registerForms();
    shell::registerStopDialogs();
    // The print settings the program reads at its start.
    shell::SetupListTexts();
    shell::ReadPrintFontSettings();
    shell::ReadLineSettings();
}

job::KTOROKU& JobForm() {
    if (!ui::forms().isLoaded("KTOROKU")) ui::forms().openMain("KTOROKU");
    auto& k = ui::forms().get<job::KTOROKU>("KTOROKU");
    Activate(k);
    return k;
}

// The job form showing the job, ready for 見積作成.
job::KTOROKU& JobShown() {
    job::KTOROKU& k = JobForm();
    k.imNO.setText("");
    TypeInto(k.imNO, kJobNo);
    QTest::keyClick(k.imNO.editor(), Qt::Key_Return);
    if (k.newJobPending() == 1) {
        TypeInto(k.imNAM1, "生成工事");
        TypeInto(k.imKOSHU, "1");
    }
    return k;
}

editor::uchi& Breakdown() {
    auto& u = ui::forms().get<editor::uchi>("uchi");
    return u;
}

void OpenBreakdown() {
    JobShown().ComOK.click();
    ProcessEvents();
    if (!ui::forms().isLoaded("uchi")) {
        std::fprintf(stderr, "the breakdown did not open\n");
        std::exit(2);
    }
    Activate(Breakdown());
}

void CloseBreakdown() {
    if (!ui::forms().isLoaded("uchi")) return;
    Breakdown().cancel.click();
    ProcessEvents();
}

// Writes the area and a pristine copy of it (the job's files are put back from
// there before each case).
void PrepareArea() {
    bench::PrepareFolders(paths(), [] {
        sample::writeSampleArea(paths().area.string());
        ResetProgram();
        shell::state().CurrentDistrict = 1;
        bench::WriteBasicPrices();
        OpenBreakdown();  // registers the job
        CloseBreakdown();
        ui::forms().reset();
        if (job::ShownJobFiles().base != "n0000001") {
            std::fprintf(stderr, "unexpected job files %s\n", job::ShownJobFiles().base.c_str());
            std::exit(2);
        }
        bench::WriteJobContents(job::ShownJobFiles());
        // Prices as a recalculation leaves them, so every case starts consistent.
        ResetProgram();
        OpenBreakdown();
        Dialogs()->answer(ui::vbYes);
        Breakdown().Command5.click();
        ProcessEvents();
        CloseBreakdown();
        ui::forms().reset();
    });
}

// The job's own files and the job file: what the cases change.
std::vector<fs::path> JobFiles(const fs::path& folder) {
    return bench::FilesStartingWith(folder, {"n0000001", "n_koji"});
}

void RestoreJobFiles() {
    for (const fs::path& f : JobFiles(paths().pristine))
        fs::copy_file(f, paths().area / f.filename(), fs::copy_options::overwrite_existing);
}

uint64_t HashJobFiles() { return bench::HashFiles(JobFiles(paths().area)); }

std::string ShownTotals() {
    editor::uchi& u = Breakdown();
    std::string s = u.Labelkei[1].caption() + "|" + u.LabelNIJI[1].caption() + "|" + u.LabelJIKO[1].caption() + "|" +
                    u.Labelkei[2].caption() + "|" + u.Label1TAISHOU.caption() + "|" + u.LabelNISU.caption();
    // Every row's amount and ratios as shown.
    uint64_t h = 1469598103934665603ull;
    for (int r = 1; r <= u.ss.maxRows(); ++r)
        for (int c : {2, 6, 8, 9, 16, 18, 20, 21})
            for (char ch : u.ss.getText(c, r) + '\t') {
                h ^= static_cast<unsigned char>(ch);
                h *= 1099511628211ull;
            }
    return s + "|rows " + std::to_string(h);
}

// ---- the cases ------------------------------------------------------------------

struct Outcome {
    std::string totals;
    uint64_t files = 0;
};
std::map<std::string, std::map<int64_t, Outcome>>& Outcomes() {
    static std::map<std::string, std::map<int64_t, Outcome>> o;
    return o;
}

// The first repetition of a case and capacity starts from the pristine job
// with the breakdown open; later repetitions go on from where the last left.
void StartCase(const benchmark::State& bs, const std::string& name) {
    static std::string current;
    const std::string key = name + "/" + std::to_string(bs.range(0));
    if (key == current) return;
    current = key;
    CloseBreakdown();
    ResetProgram();
    RestoreJobFiles();
    vb::setOpenFileCapacity(static_cast<std::size_t>(bs.range(0)));
    OpenBreakdown();
}

void EndCase(const benchmark::State& bs, const std::string& name) {
    ProcessEvents();
    Outcomes()[name][bs.range(0)] = Outcome{ShownTotals(), HashJobFiles()};
}

// What is timed is also what callgrind counts when run with
// --collect-atstart=no (the instructions of a case, beside its times).
template <class F>
double Timed(F&& f) {
    const auto start = Clock::now();
    CountedByCallgrind(true);
    f();
    ProcessEvents();
    CountedByCallgrind(false);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Watches the breakdown's grid, whether its window is loaded yet or not,
// until its rows are drawn: a paint of the grid's whole viewport with the
// rows in it while the window is exposed. On a desktop the window is drawn only once the window manager
// has mapped it and the X server has exposed it, after the events of the
// show are handled.
class RowsDrawn : public QObject {
public:
    RowsDrawn() { qApp->installEventFilter(this); }
    ~RowsDrawn() override { qApp->removeEventFilter(this); }

    // Handles events, waiting for them, until the rows were drawn (false
    // after 10 s without).
    bool wait() {
        bool late = false;
        QTimer::singleShot(10000, this, [&late] { late = true; });
        while (!drawn_ && !late) {
            ProcessEvents();
            if (!drawn_ && !late) QAbstractEventDispatcher::instance()->processEvents(QEventLoop::WaitForMoreEvents);
        }
        return drawn_;
    }

    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Paint && !drawn_ && ui::forms().isLoaded("uchi")) {
            const ui::Grid& grid = Breakdown().ss;
            const QWidget* viewport = grid.view()->viewport();
            const QWindow* window = Breakdown().windowHandle();
            drawn_ = watched == viewport && grid.maxRows() > 0 && window != nullptr && window->isExposed() &&
                     static_cast<QPaintEvent*>(e)->region().contains(viewport->rect());
        }
        return QObject::eventFilter(watched, e);
    }

private:
    bool drawn_ = false;
};

// The click on the job form's 見積作成 until the breakdown's rows are drawn,
// and the time until the window was shown and the events of the show handled.
struct OpeningTimes {
    double shown = 0, drawn = 0;
};
// Per case and capacity: the times until the window was shown, one a run.
std::map<std::string, std::map<int64_t, std::vector<double>>>& ShownTimes() {
    static std::map<std::string, std::map<int64_t, std::vector<double>>> t;
    return t;
}
OpeningTimes TimedOpening(job::KTOROKU& k) {
    RowsDrawn rows;
    const auto start = Clock::now();
    k.ComOK.click();
    ProcessEvents();
    OpeningTimes t;
    t.shown = std::chrono::duration<double>(Clock::now() - start).count();
    if (!rows.wait()) {
        std::fprintf(stderr, "the breakdown's rows were not drawn\n");
        std::exit(2);
    }
    t.drawn = std::chrono::duration<double>(Clock::now() - start).count();
    return t;
}

void BM_UchiQuantityCommit(benchmark::State& bs) {
    StartCase(bs, "UchiQuantityCommit");
    editor::uchi& u = Breakdown();
    if (store::GetUchiLine(u.lines().Files, u.lines().recordOf(kQtyRow)).line.Code < bench::kPlainFirst) {
        bs.SkipWithError("the quantity row is not a basic price's line");
        return;
    }
    // Each run of the pair types the same quantities in the same order, so
    // both end with the same figures, whatever the number of repetitions.
    static std::map<int64_t, int> turns;
    int& turn = turns[bs.range(0)];
    for (auto _ : bs) {
        const QString qty = QString::number(1.5 + (turn++ % 7) * 0.25);
        u.ss.setActiveCell(6, kQtyRow);
        u.ss.setText(6, kQtyRow, "");
        QWidget* target = u.ss.editor() ? u.ss.editor() : static_cast<QWidget*>(u.ss.view());
        QTest::keyClicks(target, qty);
        target = u.ss.editor() ? u.ss.editor() : static_cast<QWidget*>(u.ss.view());
        bs.SetIterationTime(Timed([&] { QTest::keyClick(target, Qt::Key_Return); }));
    }
    EndCase(bs, "UchiQuantityCommit");
}

void BM_UchiOpen(benchmark::State& bs) {
    StartCase(bs, "UchiOpen");
    for (auto _ : bs) {
        CloseBreakdown();
        job::KTOROKU& k = JobShown();
        bs.SetIterationTime(Timed([&] { k.ComOK.click(); }));
        Activate(Breakdown());
    }
    EndCase(bs, "UchiOpen");
}

// The breakdown opened as the first time after the program started: every
// file closed, no index read, the master's indexes not yet found in step.
void BM_UchiFirstOpen(benchmark::State& bs) {
    StartCase(bs, "UchiFirstOpen");
    for (auto _ : bs) {
        CloseBreakdown();
        ResetProgram();
        const OpeningTimes t = TimedOpening(JobShown());
        bs.SetIterationTime(t.drawn);
        ShownTimes()["UchiFirstOpen"][bs.range(0)].push_back(t.shown);
        Activate(Breakdown());
    }
    EndCase(bs, "UchiFirstOpen");
}

// The breakdown opened after a price of the master was written (its record
// and slots, by the store, as the master's windows and 再計算 write them).
void BM_UchiOpenAfterMasterChange(benchmark::State& bs) {
    StartCase(bs, "UchiOpenAfterMasterChange");
    for (auto _ : bs) {
        CloseBreakdown();
        store::WriteTankaA(bench::kBasicRecords / 2, store::GetTankaA(bench::kBasicRecords / 2));
        job::KTOROKU& k = JobShown();
        bs.SetIterationTime(Timed([&] { k.ComOK.click(); }));
        Activate(Breakdown());
    }
    EndCase(bs, "UchiOpenAfterMasterChange");
}

void BM_SheetCloseToUchi(benchmark::State& bs) {
    StartCase(bs, "SheetCloseToUchi");
    editor::uchi& u = Breakdown();
    for (auto _ : bs) {
        u.ss.showCell(4, kSheetRow);
        u.ss.setActiveCell(4, kSheetRow);
        QTest::mouseClick(u.ss.view()->viewport(), Qt::RightButton, {}, u.ss.cellRect(4, kSheetRow).center());
        ProcessEvents();
        editor::MEI_b* sheet = editor::meiBSlots().loaded(1);
        if (sheet == nullptr) {
            bs.SkipWithError("the sheet did not open");
            break;
        }
        bs.SetIterationTime(Timed([&] { sheet->cancel.click(); }));
    }
    EndCase(bs, "SheetCloseToUchi");
}

void BM_EstimateRecalc(benchmark::State& bs) {
    StartCase(bs, "EstimateRecalc");
    editor::uchi& u = Breakdown();
    for (auto _ : bs) {
        Dialogs()->answer(ui::vbYes);
        bs.SetIterationTime(Timed([&] { u.Command5.click(); }));
    }
    EndCase(bs, "EstimateRecalc");
}

// 再計算 as the first of a session: the program's state reset and the
// breakdown opened anew (untimed) before each.
void BM_EstimateRecalcFirst(benchmark::State& bs) {
    StartCase(bs, "EstimateRecalcFirst");
    for (auto _ : bs) {
        CloseBreakdown();
        ResetProgram();
        // 再計算 is clicked on the drawn window once the desktop has made it
        // the active one and settled (as before a person's click), not
        // while the window manager's answers to its showing still come in.
        TimedOpening(JobShown());
        Activate(Breakdown());
        (void)QTest::qWaitForWindowActive(&Breakdown());
        QTest::qWait(100);
        Dialogs()->answer(ui::vbYes);
        bs.SetIterationTime(Timed([&] { Breakdown().Command5.click(); }));
    }
    EndCase(bs, "EstimateRecalcFirst");
}

// The breakdown's print preview (印刷 → プレビュー): until the preview window
// shows the drawn statement (counter "pages").
void BM_BreakdownPreview(benchmark::State& bs) {
    const std::string name = "BreakdownPreview";
    StartCase(bs, name);
    for (auto _ : bs) {
        if (ui::forms().isLoaded(shell::kPreviewForm)) ui::forms().get(shell::kPreviewForm).Unload();
        ProcessEvents();
        bs.SetIterationTime(Timed([&] { Breakdown().uchiview.click(); }));
        if (!ui::forms().isLoaded(shell::kPreviewForm)) {
            bs.SkipWithError("the preview did not open");
            break;
        }
        const printdoc::Document& drawn = ui::forms().get<print::tanka_p>(shell::kPreviewForm).VSPrinter;
        bs.counters["pages"] = static_cast<double>(drawn.pages().size());
    }
    if (ui::forms().isLoaded(shell::kPreviewForm)) ui::forms().get(shell::kPreviewForm).Unload();
    EndCase(bs, name);
}

// ---- the quantity totals window ----------------------------------------------------

// CPU time (s) used so far by this process, and by the processes named in
// VARNEL_BENCH_DESKTOP_PIDS (0 when none are named).
double OwnCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}
double DesktopCpuSeconds() {
    const char* pids = std::getenv("VARNEL_BENCH_DESKTOP_PIDS");
    if (pids == nullptr) return 0;
    std::istringstream in(pids);
    double total = 0;
    std::string pid;
    while (in >> pid) {
        std::ifstream stat("/proc/" + pid + "/stat");
        std::string text;
        std::getline(stat, text);
        // Fields after the command's closing parenthesis: state is field 3,
        // utime and stime fields 14 and 15.
        std::istringstream fields(text.substr(text.rfind(')') + 2));
        std::string f;
        unsigned long long utime = 0, stime = 0;
        for (int i = 3; i <= 15 && fields >> f; ++i) {
            if (i == 14) utime = std::stoull(f);
            if (i == 15) stime = std::stoull(f);
        }
        total += static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    return total;
}

// Per case and capacity: the caption changes of its last run, and the CPU
// time of each run of the program and of the desktop.
struct DesktopCost {
    int captions = -1;
    std::vector<double> own, desktop;
};
std::map<std::string, std::map<int64_t, DesktopCost>>& DesktopCosts() {
    static std::map<std::string, std::map<int64_t, DesktopCost>> c;
    return c;
}

// "; captions 8 / 8; desktop CPU 12 ms / 15 ms, the program's 380 ms / 2.1 s"
// (files kept / capacity 0) for a case that counts them.
std::string DesktopText(const std::string& name) {
    const auto it = DesktopCosts().find(name);
    if (it == DesktopCosts().end()) return {};
    std::string captions, desktop, own;
    for (const int64_t capacity : {64, 0}) {
        const auto c = it->second.find(capacity);
        if (c == it->second.end()) continue;
        const std::string sep = captions.empty() ? "" : " / ";
        captions += sep + std::to_string(c->second.captions);
        desktop += sep + bench::Duration(bench::Median(c->second.desktop));
        own += sep + bench::Duration(bench::Median(c->second.own));
    }
    std::string out = "; captions " + captions;
    if (std::getenv("VARNEL_BENCH_DESKTOP_PIDS")) out += "; desktop CPU " + desktop + ", the program's " + own;
    return out;
}

// "; shown 110 ms / 290 ms" (files kept / capacity 0): the median time until
// the window was shown and the events of the show handled, for a case timed
// until the rows are drawn.
std::string ShownText(const std::string& name) {
    const auto it = ShownTimes().find(name);
    if (it == ShownTimes().end()) return {};
    std::string out;
    for (const int64_t capacity : {64, 0}) {
        const auto t = it->second.find(capacity);
        if (t != it->second.end()) out += (out.empty() ? "" : " / ") + bench::Duration(bench::Median(t->second));
    }
    return "; shown " + out;
}

// The rows the totals window shows, as one text to compare runs by.
std::string ShownQtyRows(const lists::suuryoub& s) {
    uint64_t h = 1469598103934665603ull;
    for (int r = 1; r <= s.QtyGrid.maxRows(); ++r)
        for (int c : {0, 2, 3, 9})
            for (char ch : s.QtyGrid.getText(c, r) + '\t') {
                h ^= static_cast<unsigned char>(ch);
                h *= 1099511628211ull;
            }
    return s.Caption() + "|rows " + std::to_string(h);
}

// 数量集計(B) from the breakdown, as the first totals after the program
// started and the job's breakdown opened: until the window shows its rows.
void BM_QtyTotalsFirst(benchmark::State& bs) {
    const std::string name = "QtyTotalsFirst";
    StartCase(bs, name);
    std::string shown;
    DesktopCost& cost = DesktopCosts()[name][bs.range(0)];
    for (auto _ : bs) {
        if (ui::forms().isLoaded("suuryoub")) ui::forms().get<lists::suuryoub>("suuryoub").cancel.click();
        CloseBreakdown();
        ResetProgram();
        OpenBreakdown();
        auto& totals = ui::forms().get<lists::suuryoub>("suuryoub");
        int captions = 0;
        const QMetaObject::Connection counting =
            QObject::connect(&totals, &QWidget::windowTitleChanged, [&captions] { ++captions; });
        const double own = OwnCpuSeconds(), desktop = DesktopCpuSeconds();
        bs.SetIterationTime(Timed([&] { Breakdown().SUUB.click(); }));
        // What the X server and the window manager do with the window's
        // changes they do as the program goes on; let them finish.
        QTest::qWait(200);
        cost.own.push_back(OwnCpuSeconds() - own);
        cost.desktop.push_back(DesktopCpuSeconds() - desktop);
        QObject::disconnect(counting);
        cost.captions = captions;
        if (!totals.isLoaded()) {
            bs.SkipWithError("the totals window did not open");
            break;
        }
        shown = ShownQtyRows(totals);
        totals.cancel.click();
        ProcessEvents();
    }
    EndCase(bs, name);
    Outcomes()[name][bs.range(0)].totals += "|" + shown;
}

BENCHMARK(BM_UchiQuantityCommit)->Apply(bench::CapacityPair<21>);
BENCHMARK(BM_UchiOpen)->Apply(bench::CapacityPair<7>);
BENCHMARK(BM_UchiFirstOpen)->Apply(bench::CapacityPair<5>);
BENCHMARK(BM_UchiOpenAfterMasterChange)->Apply(bench::CapacityPair<5>);
BENCHMARK(BM_SheetCloseToUchi)->Apply(bench::CapacityPair<9>);
BENCHMARK(BM_EstimateRecalc)->Apply(bench::CapacityPair<3>);
BENCHMARK(BM_EstimateRecalcFirst)->Apply(bench::CapacityPair<3>);
BENCHMARK(BM_BreakdownPreview)->Apply(bench::CapacityPair<5>);
BENCHMARK(BM_QtyTotalsFirst)->Apply(bench::CapacityPair<3>);

// Both runs of a case left the same totals on screen and the same bytes in the job's files.
bench::Agreement Agreement(const std::string& name) {
    return bench::AgreementOf(Outcomes()[name], [](const Outcome& a, const Outcome& b) {
        return a.totals == b.totals && a.files == b.files;
    });
}

// " (hash)" of a case's totals on screen and job's files, so that the runs of
// two builds can be compared; "" for a case that notes no outcome.
std::string OutcomeHash(const std::string& name) {
    const auto& byCapacity = Outcomes()[name];
    if (byCapacity.empty()) return "";
    const Outcome& o = byCapacity.begin()->second;
    uint64_t h = o.files;
    for (char c : o.totals) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    char text[32];
    std::snprintf(text, sizeof text, " (%016llx)", static_cast<unsigned long long>(h));
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    sys::KeepFreedHeapForReuse();  // as the program does at start-up
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    ui::installWindowInteraction();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Dialogs() = std::make_unique<ui::ScriptedDialogs>();
    PrepareArea();
    benchmark::AddCustomContext("load average at start", bench::LoadAverage());
    bench::RatioReporter reporter;
    reporter.extraTitle = "same totals and bytes; caption changes, desktop CPU; shown";
    bool differed = false;
    reporter.extra = [&differed](const std::string& name) {
        const bench::Agreement same = Agreement(name);
        differed = differed || same == bench::Agreement::Differ;
        return std::string(bench::AgreementText(same)) + OutcomeHash(name) + DesktopText(name) + ShownText(name);
    };
    benchmark::RunSpecifiedBenchmarks(&reporter);
    CloseBreakdown();
    ui::forms().reset();
    benchmark::Shutdown();
    return differed ? 1 : 0;
}

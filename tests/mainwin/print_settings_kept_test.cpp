// What a print draws with is its own: the change-estimate form draws three
// lines to a row and nine rows to a page, a print on B5 paper at no more
// than 11 points, and the user's settings are as they were afterwards,
// whether the print ends, is stopped or fails part way.
#include <gtest/gtest.h>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editor/print_settings.h"
#include "editor/uchi_window_fixture.h"
#include "job/forms/kansetu.h"
#include "job/koji_store.h"
#include "mainwin/window_print_recorder.h"
#include "platform/print/document.h"
#include "platform/ui/printer.h"
#include "platform/vb/error.h"
#include "print/drawing_settings.h"
#include "print/state.h"
#include "print/tanka_p.h"
#include "shell/form_names.h"
#include "shell/print_handover.h"
#include "shellui/stop_dialogs.h"

namespace print_settings_kept_test {

// Measures as the fixed metrics do, but fails with a device error on a text
// that holds `word`: a print that breaks off part way.
class FailingMetrics : public printdoc::Metrics {
public:
    explicit FailingMetrics(std::string word) : word_(std::move(word)) {}
    double textWidth(const std::string& text, const printdoc::Font& font) const override {
        if (text.find(word_) != std::string::npos) vb::raise(vb::err::DeviceIoError);
        return fixed_->textWidth(text, font);
    }
    double textHeight(const printdoc::Font& font) const override { return fixed_->textHeight(font); }

private:
    std::string word_;
    std::shared_ptr<printdoc::Metrics> fixed_ = printdoc::fixedMetrics();
};

enum class Ending { Ends, Stopped, Fails };

const char* nameOf(Ending e) {
    switch (e) {
        case Ending::Ends:
            return "ends";
        case Ending::Stopped:
            return "stopped";
        case Ending::Fails:
            return "fails";
    }
    return "";
}

// Rows to a page and lines to a row of the table on the first page: the
// dashed rules across the whole frame, and how many text lines apart they lie.
std::pair<int, long> drawnTable(const printdoc::Document& doc) {
    std::vector<printdoc::Op> rules;
    for (const printdoc::Op& op : doc.pages().at(0).ops)
        if (op.kind == printdoc::Op::Kind::Line && op.penStyle == printdoc::kPenDash && op.y1 == op.y2)
            rules.push_back(op);
    if (rules.size() < 2) return {0, 0};
    double widest = 0;
    for (const printdoc::Op& r : rules) widest = std::max(widest, r.x2 - r.x1);
    std::vector<double> ys;
    for (const printdoc::Op& r : rules)
        if (r.x2 - r.x1 == widest) ys.push_back(r.y1);
    std::sort(ys.begin(), ys.end());
    return {static_cast<int>(ys.size()) - 1, std::lround((ys[1] - ys[0]) / print::state().PrintLineHeight)};
}

class PrintSettingsKept : public editortest::UchiWindow {
protected:
    void SetUp() override {
        UchiWindow::SetUp();
        printing.start(2, 14, ui::kPaperB4);
        // Two lines to a row, stored as the print-settings dialog stores them.
        editor::LineLayoutPanel layout = editor::LineLayoutFromSettings();
        layout.linesIndex = 1;
        ASSERT_TRUE(editor::StoreLineLayout(layout));
    }
    void TearDown() override {
        printing.stopSending();
        UchiWindow::TearDown();
        printing.reset();
    }
    static print::tanka_p& preview() { return ui::forms().get<print::tanka_p>(shell::kPreviewForm); }
    mainwintest::WindowPrintRecorder printing;

    // Job 1234567 with one breakdown line in its first change estimate, its
    // breakdown open.
    editor::uchi& changeEstimate() {
        editor::uchi& first = openBreakdown("1234567");
        typeEnter(first, "101");
        typeEnter(first, "5000");
        first.cancel.click();
        job::ReadKojiRecord(job::state().CurrentJobRecord);
        job::state().JobRecordBuffer.ChangeCount = 1;
        job::state().JobRecordBuffer.DirectCost[0] = 100000000;
        job::WriteKojiRecord(job::state().CurrentJobRecord);
        return openBreakdown("1234567");
    }

    // Runs the print behind `command` to the ending asked for: the stop
    // button pressed once the stop dialog shows, or a drawing that fails on
    // the direct-cost row.
    static void run(ui::MenuItem& command, Ending ending) {
        preview().VSPrinter.setMetrics(ending == Ending::Fails ? std::make_shared<FailingMetrics>("直")
                                                               : printdoc::fixedMetrics());
        QTimer stopper;
        shell::StopToken asked;  // the stop of the print the dialog watched
        QObject::connect(&stopper, &QTimer::timeout, [&stopper, &asked] {
            auto* stop = dynamic_cast<shell::prstop*>(ui::forms().find("prstop"));
            if (stop == nullptr || !stop->isLoaded()) return;
            stopper.stop();
            asked = stop->watched();
            stop->Command1.click();
        });
        if (ending == Ending::Stopped) stopper.start(0);
        if (ending == Ending::Fails)
            EXPECT_THROW(command.click(), vb::PlatformError);
        else
            command.click();
        stopper.stop();
        EXPECT_EQ(asked.stopRequested(), ending == Ending::Stopped);
    }
};

// The change-estimate commands of the breakdown (statement and continuous
// print) and of the indirect-cost window with the user's two lines and 14
// rows: three lines and nine rows drawn, two lines and 14 rows kept.
TEST_F(PrintSettingsKept, TheChangeFormDrawsThreeLinesAndNineRowsAndLeavesTheSetting) {
    editor::uchi& u = changeEstimate();
    ASSERT_TRUE(u.uchiviewhen.visible());
    // The plain form draws with the setting.
    run(u.uchiview, Ending::Ends);
    EXPECT_EQ(drawnTable(preview().VSPrinter), (std::pair<int, long>{14, 2}));

    struct Case {
        const char* what;
        std::function<ui::MenuItem&()> command;
    } cases[] = {
        {"breakdown", [&u]() -> ui::MenuItem& { return u.uchiviewhen; }},
        {"continuous print", [&u]() -> ui::MenuItem& { return u.uchivie2; }},
        {"indirect-cost statement",
         [&u]() -> ui::MenuItem& {
             if (!ui::forms().isLoaded(shell::form::KANSETU)) u.KANSETUKEIHI.click();
             return ui::forms().get<job::KANSETU>(shell::form::KANSETU).KEIVIEWHEN;
         }},
    };
    for (const Case& c : cases) {
        for (const Ending ending : {Ending::Ends, Ending::Stopped, Ending::Fails}) {
            SCOPED_TRACE(std::string(c.what) + ", " + nameOf(ending));
            ui::MenuItem& command = c.command();
            ASSERT_TRUE(command.visible() && command.enabled());
            run(command, ending);
            if (ending == Ending::Ends) {
                ASSERT_TRUE(preview().VSPrinter.complete());
                EXPECT_EQ(drawnTable(preview().VSPrinter), (std::pair<int, long>{9, 3}));
            }
            EXPECT_EQ(shell::state().PrintLinesPerRow, 2);
            EXPECT_EQ(shell::state().PrintRowsPerPage, 14);
            EXPECT_EQ(print::LinesPerRow(), 2) << "outside the print";
        }
    }
}

// B5 paper with 14 points set: the document is drawn at 11 (the job's name
// on the cover at 11 + 8), and the setting is 14 again after the job, also
// after one that failed.
TEST_F(PrintSettingsKept, AB5PrintDrawsAtElevenPointsAndLeavesTheSetting) {
    editor::uchi& u = openBreakdown("1234567");
    typeEnter(u, "101");
    typeEnter(u, "5000");
    ui::printer().PaperSize = ui::kPaperB5;
    shell::state().PrintFontSize = 14;
    shell::state().ScreenFactor = 1.0f;
    for (const Ending ending : {Ending::Ends, Ending::Fails, Ending::Ends}) {
        SCOPED_TRACE(nameOf(ending));
        run(u.uchiview, ending);
        if (ending == Ending::Ends) {
            const auto drawn = printdoc::texts(preview().VSPrinter);
            const auto total = std::find_if(drawn.begin(), drawn.end(), [](const auto& e) {
                return e.text.find("直接工事費") != std::string::npos;
            });
            ASSERT_NE(total, drawn.end());
            EXPECT_FLOAT_EQ(total->font.size, 10.8f) << "11 points are set as 10.8";
        }
        EXPECT_EQ(shell::state().PrintFontSize, 14);
        EXPECT_EQ(print::PrintFontSize(), 14) << "no document is drawn";
    }
    run(u.HYOSIVIEW1, Ending::Ends);
    const auto cover = printdoc::texts(preview().VSPrinter);
    const auto name = std::find_if(cover.begin(), cover.end(),
                                   [](const auto& e) { return e.text.find("水路工事") != std::string::npos; });
    ASSERT_NE(name, cover.end());
    EXPECT_FLOAT_EQ(name->font.size, 19.0f);
    EXPECT_EQ(shell::state().PrintFontSize, 14);
}

}  // namespace print_settings_kept_test

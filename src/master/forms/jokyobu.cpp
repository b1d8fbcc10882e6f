/*
 * Draws a chart of the basic codes in use from the code index file, 1000 codes to a row. Loading
 * disables the basic price form, sizes and shows the window, draws, and enables that form again.
 * The drawing lets events in between index blocks so that the stop dialog can end it;
 * DrawingFinished keeps the window from closing meanwhile.
 */
#include "master/forms/jokyobu.h"

#include <QVBoxLayout>

#include <cmath>

#include "platform/ui/colors.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/screen.h"
#include "platform/vb/math.h"
#include "platform/vb/record_file.h"
#include "shell/form_names.h"
#include "shell/format.h"
#include "shell/paths.h"
#include "shell/state.h"
#include "shellui/stop_dialogs.h"
#include "store/file_names.h"

namespace master {

namespace {

constexpr int kBlock = 900;   // characters of one index block
constexpr int kSlot = 5;      // characters of one code slot
constexpr double kCodeWidth = 6;  // twips per code along a row

// Does nothing when the basic price form is not loaded.
void enableOpener(bool on) {
    if (ui::Form* f = ui::forms().find(shell::form::TANKA_MAS); f && f->isLoaded()) f->setEnabled(on);
}

}  // namespace

JOKYOBU::JOKYOBU() : ui::Form(shell::form::JOKYOBU), canvas(this), menuBar(this), cancel(menuBar.addItem("閉じる(&Q)")) {
    setCaption("基本単価登録状況");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(&menuBar);
    scroll_.setWidget(&canvas);
    layout->addWidget(&scroll_);
    // Closing waits for the drawing to end (or be stopped).
    cancel.onClick = [this] {
        // A close click can arrive through doEvents in the middle of drawChart; it is dropped
        // until the flag is 1.
        if (DrawingFinished != 1) return;
        ui::forms().unload(shell::form::kenstop);
        Unload();
    };
    setCloseAction([this] { cancel.click(); });
}

void JOKYOBU::Form_Load() {
    enableOpener(false);
    // The chart's measures come from its 10.5-point font, at every opening.
    canvas.setFontSize(10.5);
    const double h = canvas.TextHeight("H") * 0.93;
    const double w = canvas.TextWidth("H") * 1.2 * 0.9;
    // 1000 codes of 6 twips make the 6000; the 10 w leave room for the row labels on the left and
    // a margin on the right. drawChart works out the same h and w, so both places must change
    // together.
    canvas.setFixedSize(ui::pixelsFromTwips(6000 + 10 * w), ui::pixelsFromTwips(104 * h));
    setWidth(6000 + 10 * w + 600);
    setHeight(ui::screenHeightTwips() * 0.95);
    placeBy([this] { Move(ui::screenWidthTwips() - Width(), 285); });
    Show();
    setCaption("基本単価登録状況");
    drawChart();
    enableOpener(true);
}

void JOKYOBU::drawChart() {
    DrawingFinished = 0;
    const shell::StopToken stop;
    shell::ShowStopDialog(shell::form::kenstop, stop);
    canvas.Cls();
    canvas.setFontSize(10.5);
    const double h = canvas.TextHeight("H") * 0.93;
    const double w = canvas.TextWidth("H") * 1.2 * 0.9;
    canvas.box(w / 2, 1.5 * h, 6000 + 8 * w, 102 * h, ui::qbColor(7), false);
    // One line per 100 codes; the last, at 6000 + 8 w, falls on the frame's right edge.
    for (int v = 0; v <= 1000; v += 100) canvas.line(6 * v + 8 * w, 1.5 * h, 6 * v + 8 * w, 102 * h, ui::qbColor(5));
    for (int v = 100; v <= 900; v += 100) {
        canvas.CurrentX = 6 * v + 6 * w;
        canvas.CurrentY = h / 2;
        canvas.print(std::to_string(v));
    }
    for (int r = 1; r <= 100; ++r) {
        canvas.CurrentX = w;
        canvas.CurrentY = (r - 1) * h + 2 * h;
        canvas.print(shell::FormatAligned((r - 1) * 1000 + 1, "#####", 0) + "～");
    }

    const std::string path = shell::dataFile(store::files::kTankaCodeIndex);
    const std::string index = vb::fileExists(path) ? vb::BinaryFile::readAll(path) : std::string();
    int32_t count = 0;
    bool stopped = false;
    // A block holds 180 slots of five characters. The division drops a remainder shorter than a
    // block, and a missing file gives no blocks and a count of 0.
    const std::size_t blocks = index.size() / kBlock;
    for (std::size_t e = 0; e < blocks && !stopped; ++e) {
        // Without this the click on the stop dialog would not be handled before the loop ends.
        ui::doEvents();
        if (stop.stopRequested()) {
            stopped = true;
            break;
        }
        for (std::size_t p = 0; p < kBlock; p += kSlot) {
            const double v = vb::Val(std::string_view(index).substr(e * kBlock + p, kSlot));
            // Blank and zero slots are codes not in use.
            if (!(v > 0)) continue;
            ++count;
            if (count % 100 == 0)
                // cut: a typed code, a whole number
                setCaption("基本単価 " + vb::Str(count) + "件 登録  " + "No." + vb::Str(static_cast<int32_t>(v)));
            const int32_t code = static_cast<int32_t>(v);  // cut: a typed code, a whole number
            // Code 2345 gives r = 3 and c = 344: the mark starts at 2064 + 8 w across and lies in
            // the line from 4 h down, level with the label 2001. The highest five-digit code,
            // 99999, falls in row 100, the last.
            const int32_t r = (code - 1) / 1000 + 1, c = (code - 1) % 1000;
            const double x = kCodeWidth * c + 8 * w, g = h + h * r;
            // cut: a size or position on the screen, not a figure
            canvas.box(std::round(x), std::round(g + h / 4), std::round(x + 5), std::round(g + h - h / 4),
                       canvas.ForeColor, true);
        }
    }
    // After a stop the caption keeps the last progress text, while MarkedCount holds the codes
    // drawn so far.
    if (!stopped) setCaption("基本単価 " + vb::Str(count) + "件 登録  ");
    MarkedCount = count;
    DrawingFinished = 1;
    ui::forms().unload(shell::form::kenstop);
    ui::setMousePointer(ui::vbDefault);
}

}  // namespace master

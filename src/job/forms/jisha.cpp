/*
 * Edits one own-company record at a time: its text lines, the fonts of the first five lines, and
 * the number that picks the record. The boxes and the font dialog write straight into
 * state().CompanyBuffer, so the buffer is the copy being edited. A change of number writes the
 * buffer under the old number before the new record is read, and back writes it once more before
 * the window closes. The sample cover is reached from the menu or by Enter in a text box.
 */
#include "job/forms/jisha.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "job/company_record.h"
#include "job/forms/command_windows.h"
#include "job/printed_job.h"
#include "job/state.h"
#include "platform/text/cp932.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/entry_chain.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/help.h"
#include "platform/ui/key_codes.h"
#include "platform/ui/screen.h"
#include "platform/vb/math.h"
#include "platform/vb/skip.h"
#include "shell/form_names.h"
#include "shell/print_request.h"
#include "shell/product_caption.h"
#include "shell/state.h"

namespace job {

namespace {

// The order is that of CompanyLine: caption i stands beside imText1[i], which edits
// CompanyLine[i].
constexpr const char* kLineCaptions[CompanyRecord::kLines] = {"会 社 名", "住    所", "代表者名", "電    話",
                                                             "Ｆ Ａ Ｘ", "取引銀行１", "取引銀行２"};
// Used when the font dialog is accepted with an empty name, so that the line still gets a font
// name.
constexpr const char* kDefaultFont = "ＭＳ ゴシック";
// Screen and printer fonts, scalable only, what you see is what you get.
constexpr int32_t kFontFlags = 163843;


// Writes the company shown; while the main menu is the main window its
// caption follows the company name.
void writeCompany() {
    // Takes no number: it works from the shared state, so CurrentCompanyNo must still be the
    // number of the company in the buffer when this runs.
    WriteCompanyRecord();
    if (shell::state().WorkArea == 0 && ui::forms().isLoaded(shell::form::MainMenu))
        ui::forms().get(shell::form::MainMenu).setCaption(shell::MainMenuCaption(state().CompanyBuffer.CompanyLine[0]));
}

}  // namespace

JISHA::JISHA()
    : ui::Form(shell::form::JISHA),
      imText1{ui::ImText(this), ui::ImText(this), ui::ImText(this), ui::ImText(this), ui::ImText(this),
              ui::ImText(this), ui::ImText(this)},
      ComFONT{ui::CommandButton(this), ui::CommandButton(this), ui::CommandButton(this), ui::CommandButton(this),
              ui::CommandButton(this)},
      Labfname{ui::Label(this), ui::Label(this), ui::Label(this), ui::Label(this), ui::Label(this)},
      LabSIZE{ui::Label(this), ui::Label(this), ui::Label(this), ui::Label(this), ui::Label(this)},
      LabfSTYL{ui::Label(this), ui::Label(this), ui::Label(this), ui::Label(this), ui::Label(this)},
      imNO(this), CSSpin1(this), menuBar(this), cancel(menuBar.addItem("戻る(&Q)")),
      viewmenu(menuBar.addItem("表紙プレビュー(&V)")), PRINTMENU(menuBar.addItem("表紙印刷(&P)")),
      printerset(menuBar.addItem("プリンタ設定(&S)")), FONT(menuBar.addItem("フォント(&F)")),
      HELP(menuBar.addItem("ヘルプ(&H)")) {
    setCaption("自 社 の 登 録");
    auto* outer = new QVBoxLayout(this);
    outer->setMenuBar(&menuBar);
    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    auto* noCaption = new ui::Label(this);
    noCaption->setCaption("会社ＮＯ");
    grid->addWidget(noCaption, 0, 0);
    grid->addWidget(&imNO, 0, 1);
    grid->addWidget(&CSSpin1, 0, 2);
    for (int i = 0; i < CompanyRecord::kLines; ++i) {
        auto* caption = new ui::Label(this);
        caption->setCaption(kLineCaptions[i]);
        grid->addWidget(caption, i + 1, 0);
        grid->addWidget(&imText1[i], i + 1, 1);
        imText1[i].setMaxLength(CompanyRecord::kLineWidth);
        imText1[i].setImeMode(ui::kImeOn);
        // Font controls exist for the first five lines; the two bank lines have none, and ComFONT
        // and the label arrays end at index 4.
        if (i < 5) {
            ComFONT[i].setCaption("フォント");
            grid->addWidget(&ComFONT[i], i + 1, 2);
            grid->addWidget(&Labfname[i], i + 1, 3);
            grid->addWidget(&LabSIZE[i], i + 1, 4);
            grid->addWidget(&LabfSTYL[i], i + 1, 5);
            ComFONT[i].onClick = [this, i] { chooseFont(i); };
        }
        ui::ImText* box = &imText1[i];
        ui::highlightOnFocus(*box);
        // The edit reaches the buffer at once, so the later write needs no pass over the boxes.
        box->onChange = [this, i] { state().CompanyBuffer.CompanyLine[i] = imText1[i].text(); };
        // Enter is swallowed and brings up the sample cover. The focus is set last, after preview
        // has shown this window again; from the last box there is nowhere to go on to.
        box->onKeyPress = [this, i](int16_t& k) {
            if (k != 13) return;
            k = 0;
            preview(false);
            if (i < CompanyRecord::kLines - 1) imText1[i + 1].setFocus();
        };
        box->onKeyDown = [this, i](int16_t& code, int16_t shift) {
            if (!(shift & ui::kCtrlMask)) return;
            if (code == ui::kKeyDown && i < CompanyRecord::kLines - 1) {
                code = 0;
                imText1[i + 1].setFocus();
            } else if (code == ui::kKeyUp && i > 1) {
                code = 0;
                imText1[i - 1].setFocus();
            }
        };
    }
    // One digit at most, so the number runs from 0 to 9, and 0 is turned away by numberChanged and
    // back.
    imNO.setMaxLength(1);
    imNO.setCharFilter(ui::CharFilter::Digits);
    imNO.setImeMode(ui::kImeDisable);
    imNO.onChange = [this] { numberChanged(); };
    // A spin value of 1 to 9 goes into imNO, whose change handler does the writing and reading.
    // Outside that range the spin is set back from the box: at 10 with 9 in the box it returns to
    // 9.
    CSSpin1.onChange = [this] {
        const int v = CSSpin1.value();
        if (v >= 1 && v <= 9)
            imNO.setText(std::to_string(v));
        else
            // cut: a typed number (job, record, class), a whole number
            CSSpin1.setValue(static_cast<int16_t>(imNO.number()));
    };
    cancel.onClick = [this] { back(); };
    viewmenu.onClick = [this] { preview(false); };
    PRINTMENU.onClick = [this] { preview(true); };
    printerset.onClick = [] {
        ui::PrintRequest request;
        request.setupOnly = true;
        request.Flags = 64;
        vb::trySkip([&] { ui::showPrinter(request); });
    };
    FONT.onClick = [this] {
        // Disabled before fontset is loaded and enabled after it is unloaded, so this window takes
        // no input in between.
        setEnabled(false);
        shell::ListedWindow(CommandWindows(), formName(), "FONT", shell::form::fontset).Load();
        ui::forms().unload(shell::form::fontset);
        setEnabled(true);
        Show();
    };
    HELP.onClick = [] { ui::help().showContext(shell::state().HelpFilePath, 7006); };
    // Closing with the window's box writes nothing: the edits stay in memory.
    setCloseAction([this] { Unload(); });
    resize(640, 300);
}

void JISHA::Form_Load() {
    // The clearing comes before ReadCompanyRecord because the change handlers copy box text into
    // CompanyBuffer; the read then replaces whatever they put there.
    for (auto& b : imText1) b.setText("");
    // The cover preview and print belong to the printing part of the program.
    viewmenu.setEnabled(shell::hasPrint(shell::kCover2PrintJob));
    PRINTMENU.setEnabled(shell::hasPrint(shell::kCover2PrintJob));
    placeBy([this] { Move(0, ui::screenHeightTwips() - Height()); });
    ReadCompanyRecord();
    Show();
    showCompanyRecord();
    CSSpin1.setValue(state().CurrentCompanyNo);
}

void JISHA::showCompanyRecord() {
    const State& s = state();
    for (int i = 0; i < CompanyRecord::kLines; ++i) imText1[i].setText(text::rtrimBlanks(s.CompanyBuffer.CompanyLine[i]));
    for (int i = 0; i < 5; ++i) showLineFont(i);
    imNO.setText(std::to_string(s.CurrentCompanyNo));
}

void JISHA::showLineFont(int i) {
    const CompanyRecord& c = state().CompanyBuffer;
    const float size = c.CompanyLineSize[i];
    std::string sizeText = vb::Str(size);
    LabSIZE[i].setCaption(sizeText);
    Labfname[i].setCaption(text::rtrimBlanks(c.CompanyLineFont[i]));
    if (auto style = CompanyStyleText(c.CompanyLineBold[i], c.CompanyLineItalic[i])) LabfSTYL[i].setCaption(*style);
}

// The order matters, since reading and writing both go by CurrentCompanyNo. Going from 2 to 5
// writes company 2, sets the number to 5 and reads company 5. If the box reads as 0 in between, 2
// is written and nothing is read; the next digit then finds 0 as the old number and skips the
// write.
void JISHA::numberChanged() {
    State& s = state();
    if (s.CurrentCompanyNo > 0) writeCompany();
    // cut: a typed number (job, record, class), a whole number
    s.CurrentCompanyNo = static_cast<int16_t>(imNO.number());
    if (s.CurrentCompanyNo > 0) {
        ReadCompanyRecord();
        showCompanyRecord();
    } else {
        ui::beep();
    }
}

void JISHA::chooseFont(int i) {
    CompanyRecord& c = state().CompanyBuffer;
    ui::FontRequest request;
    request.FontSize = c.CompanyLineSize[i];
    request.FontName = text::rtrimBlanks(c.CompanyLineFont[i]);
    request.FontBold = c.CompanyLineBold[i] != 0;
    request.FontItalic = c.CompanyLineItalic[i] != 0;
    request.Flags = kFontFlags;
    request.CancelError = true;
    bool chosen = false;
    // With CancelError set, a cancelled dialog comes back as an error; trySkip drops it, chosen
    // stays false and the buffer is left as it was.
    vb::trySkip([&] { chosen = ui::showFont(request); });
    if (!chosen) return;
    c.CompanyLineFont[i] = request.FontName.empty() ? kDefaultFont : request.FontName;
    c.CompanyLineSize[i] = static_cast<float>(request.FontSize);  // cut: a font size into its Single field
    // The record keeps its flags as -1 for true and 0 for false; chooseFont reads them back with a
    // test against 0.
    c.CompanyLineBold[i] = request.FontBold ? -1 : 0;
    c.CompanyLineItalic[i] = request.FontItalic ? -1 : 0;
    showLineFont(i);
}

// The preview of the sample cover closes with the window.
void JISHA::Form_QueryUnload(int16_t&, int) {
    ui::forms().unload(shell::kPreviewForm);
}

// A number of 0 names no company, so the window stays open with a beep and nothing is written.
void JISHA::back() {
    State& s = state();
    // cut: a typed number (job, record, class), a whole number
    s.CurrentCompanyNo = static_cast<int16_t>(imNO.number());
    if (s.CurrentCompanyNo == 0) {
        ui::beep();
        return;
    }
    writeCompany();
    Unload();
}

// Cover 2 as the sample of the company block, previewed or printed.
void JISHA::preview(bool print) {
    // Checked here as well as in Form_Load, because Enter in a text box comes here without passing
    // the disabled menu items.
    if (!shell::hasPrint(shell::kCover2PrintJob)) return;
    shell::PrintRequest request;
    request.CoverFromCompanyForm = 1;
    request.DirectPrint = print ? 1 : 0;
    request.Job = ShownJobToPrint();
    shell::runPrint(shell::kCover2PrintJob, request);
    Show();
}

}  // namespace job

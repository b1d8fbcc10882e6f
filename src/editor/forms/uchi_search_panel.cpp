// The unit-price search panel of the breakdown window (基本単価検索): words
// and scope are collected here and handed to the result window bunken (basic
// master) or bunkenB (the job's own prices), which lists the hits and writes
// a picked code back into the grid. Also the way to the editor of the
// remembered search words and to the text-database maintenance.
#include <QGridLayout>
#include <QVBoxLayout>

#include "editor/forms/command_windows.h"
#include "editor/forms/uchi.h"
#include "master/forms/tanka_form_base.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/input_box.h"
#include "shell/form_names.h"
#include "shell/price_search.h"
#include "shell/state.h"
#include "shellui/open_for_request.h"
#include "shellui/search_word_list_box.h"

namespace editor {

namespace {

constexpr int16_t kSearchBoxNo = 1;  // FocusedBoxNo of imTextMJ
constexpr const char* kBasicResults = shell::form::bunken;
constexpr const char* kJobResults = shell::form::bunkenB;
constexpr const char* kWordEditor = shell::form::mojiedit;
constexpr const char* kDicMaintenance = shell::form::DicCfg;

// A result window of `search` whose picks and copies come back into the
// breakdown. It opens over the breakdown, which is active again when the
// window closes (also when it closes at once, having found nothing), so that
// the keys go on reaching it.
void openForBreakdown(const char* name, const shell::PriceSearch& search, ui::Form& breakdown) {
    shell::HandSearch(name, search);
    shell::HandPickRequest(name, {shell::CodeTaker::Breakdown, shell::CodeTaker::Breakdown});
    shell::OpenListedCompanion(CommandWindows(), breakdown, "ComKensaku", name, ui::OpenerMode::Keep);
}

}  // namespace

void uchi::buildSearchPanel(QVBoxLayout& side) {
    FrameMJ.setParent(this);
    FrameMJ.setCaption("基本単価検索");
    auto* g = new QGridLayout(&FrameMJ);
    Label1.setParent(&FrameMJ);
    Label1.setCaption(
        "文字列を入力してください。スペースで区切れば複数の文字列をAND検索できます。　単位も検索できます。");
    Label1.setWordWrap(true);
    g->addWidget(&Label1, 0, 0, 1, 3);
    imTextMJ.setParent(&FrameMJ);
    imTextMJ.setImeMode(ui::kImeOn);
    g->addWidget(&imTextMJ, 1, 0, 1, 3);
    CheckMJ1.setCaption("単価");
    CheckMJ2.setCaption("明細");
    OptionMJ[0].setCaption("基本単価");
    OptionMJ[1].setCaption("臨時単価");
    for (int i = 0; i < 2; ++i) {
        g->addWidget(i == 0 ? &CheckMJ1 : &CheckMJ2, 2, i);
        g->addWidget(&OptionMJ[i], 3, i);
    }
    ComKensaku.setCaption("検索");
    ComCANm.setCaption("中止");
    ComEDITmoji.setCaption("検索文字編集");
    g->addWidget(&ComKensaku, 4, 0);
    g->addWidget(&ComCANm, 4, 1);
    g->addWidget(&ComEDITmoji, 4, 2);
    g->addWidget(&Listdic2, 5, 0, 1, 3);
    side.addWidget(&FrameMJ);
    FrameMJ.setVisible(false);

    moji.onClick = [this] { moji_Click(); };
    imTextMJ.onGotFocus = [this] { FocusedBoxNo = kSearchBoxNo; };
    imTextMJ.onLostFocus = [this] { FocusedBoxNo = 0; };
    // Enter and 検索 search, Esc brings back the last words or closes the
    // panel as 中止 does, as in every price search panel.
    master::WireSearchFrame(FrameMJ, imTextMJ, ComKensaku, ComCANm, Listdic2, [this] { return searchLastText_; },
                            [this] { startSearch(); });
    ComEDITmoji.onClick = [this] { shell::OpenListedWindow(CommandWindows(), *this, "ComEDITmoji", kWordEditor); };
    editSERCH.onClick = [this] { shell::OpenListedWindow(CommandWindows(), *this, "editSERCH", kWordEditor); };
    DicMente.onClick = [this] {
        shell::OpenForRequest(CommandWindows(), *this, "DicMente", kDicMaintenance, {shell::CodeTaker::Breakdown});
    };
}

// The windows the panel opens are part of the program (the program's start
// checks editor::BreakdownCommandWindows), so its commands are always there.
void uchi::loadSearchPanel() {
    OptionMJ[0].setValue(true);
    OptionMJ[1].setValue(false);
}

void uchi::moji_Click() {
    FrameMJ.setVisible(true);
    shell::SearchWordListBox words(Listdic2);
    shell::FillSearchWordList(words);
    ui::EnterBox(imTextMJ);
}

void uchi::startSearch() {
    shell::PriceSearch search;
    switch (shell::StartPriceSearch(imTextMJ.text(), CheckMJ1.value() == 1, CheckMJ2.value() == 1, searchLastText_,
                                    search)) {
        case shell::PriceSearchStart::Closed: FrameMJ.setVisible(false); return;
        case shell::PriceSearchStart::Refused: return;
        case shell::PriceSearchStart::Started: break;
    }
    HideUchiEntryPanels();
    // The result windows of an earlier search go first.
    for (const char* name : {shell::form::BUN_SENTAKU, kBasicResults, kJobResults}) ui::forms().unload(name);
    if (OptionMJ[0].value()) openForBreakdown(kBasicResults, search, *this);
    if (OptionMJ[1].value()) openForBreakdown(kJobResults, search, *this);
}

}  // namespace editor

/*
 * Searches the text database for what is typed and binds the result to the grid ss for editing.
 * Form_Load opens connection_; search() opens words_ on it, wraps that in rows_ and binds the
 * grid, and closeResult takes the three apart before the next search or the end of the window.
 * Clicks and block selections in the grid keep selFrom_ and selTo_, which the delete button uses.
 * The two setting boxes work apart from the search and are written out as soon as they are
 * clicked.
 */
#include "maint/forms/dic_cfg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "maint/dic_db.h"
#include "maint/dic_maintenance.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/help.h"
#include "platform/ui/screen.h"
#include "platform/vb/error.h"
#include "platform/vb/skip.h"
#include "shell/file_error.h"
#include "shell/form_names.h"
#include "shell/state.h"

namespace maint {

namespace {

constexpr int kHelpContext = 10184;

}  // namespace

DicCfg::DicCfg()
    : ui::Form(shell::form::DicCfg), imText1(this), Label1(this), Frame1(this), Frame2(this), Check1(this),
      Check2(this), Command4(this), Command3(this), Command1(this), ss(this), menuBar(this),
      FormCancel(menuBar.addItem("閉じる(&X)")), HELP(menuBar.addItem("ヘルプ(&H)")) {
    setCaption("文字データベースメンテナンス");
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(&menuBar);
    auto* top = new QHBoxLayout;
    auto* searchBox = new QVBoxLayout;
    Label1.setCaption("検索文字 　　　** ですべて表示します");
    searchBox->addWidget(&Label1);
    searchBox->addWidget(&imText1);
    top->addLayout(searchBox, 1);
    Frame1.setTitle("種類");
    Frame2.setTitle("表示順");
    auto* kinds = new QVBoxLayout(&Frame1);
    auto* orders = new QVBoxLayout(&Frame2);
    const char* kindCaptions[] = {"小計", "種別"};
    const char* orderCaptions[] = {"文字", "読み"};
    for (std::size_t k = 0; k < 2; ++k) {
        Option1[k].setCaption(kindCaptions[k]);
        kinds->addWidget(&Option1[k]);
        Option2[k].setCaption(orderCaptions[k]);
        orders->addWidget(&Option2[k]);
    }
    top->addWidget(&Frame1);
    top->addWidget(&Frame2);
    auto* settings = new QVBoxLayout;
    Check1.setCaption("文字データベースを使用する");
    Check2.setCaption("Enterキーによる自動追加をする");
    settings->addWidget(&Check1);
    settings->addWidget(&Check2);
    top->addLayout(settings);
    auto* buttons = new QVBoxLayout;
    Command4.setCaption("追加");
    Command3.setCaption("削除");
    Command1.setCaption("入力モード切替");
    buttons->addWidget(&Command4);
    buttons->addWidget(&Command3);
    buttons->addWidget(&Command1);
    top->addLayout(buttons);
    layout->addLayout(top);
    layout->addWidget(&ss, 1);

    imText1.onKeyUp = [this](int16_t& key, int16_t) { search(key); };
    for (std::size_t k = 0; k < 2; ++k) {
        // The rows shown belong to the kind chosen before, so they are hidden and their row
        // numbers forgotten until a new search is made.
        Option1[k].onClick = [this] {
            hideResult();
            selFrom_ = selTo_ = 0;
        };
        Option2[k].onClick = [this] {
            imText1.setFocus();
            search(13);  // the search again, in the new order
        };
    }
    Check1.onClick = [this] {
        if (settingsLoading_) return;
        dicState().DicDbEnabled = static_cast<int16_t>(Check1.value());
        WriteDicSettings();
    };
    Check2.onClick = [this] {
        if (settingsLoading_) return;
        dicState().DicAutoAdd = static_cast<int16_t>(Check2.value());
        WriteDicSettings();
    };
    Command4.onClick = [this] { Command4_Click(); };
    Command3.onClick = [this] { Command3_Click(); };
    Command1.onClick = [this] { ss.setEditModePermanent(!ss.editModePermanent()); };
    ss.onBlockSelected = [this](int, int row, int, int row2) {
        selFrom_ = row;
        selTo_ = row2;
    };
    ss.onClick = [this](int, int row) { selFrom_ = selTo_ = row; };
    ss.onKeyPress = [this](int16_t& key) {
        // Enter adds a row only from column 2 at the bottom of the grid: with maxRows 6, row 5
        // passes the test and row 4 does not.
        if (key != 13 || ss.activeCol() != 2 || ss.activeRow() < ss.maxRows() - 1) return;
        ss.setMaxRows(ss.maxRows() + 1);
        ss.setActiveCell(1, ss.maxRows() - 1);
    };
    FormCancel.onClick = [this] { Unload(); };
    setCloseAction([this] { FormCancel.click(); });
    HELP.onClick = [] { ui::help().showContext(shell::state().HelpFilePath, kHelpContext); };
}

DicCfg::~DicCfg() { closeResult(); }

void DicCfg::Form_Load() {
    Show();
    placeBy([this] { Move(0, 0, ui::screenWidthTwips(), ui::screenHeightTwips() * 0.95); });
    // While this flag is set, the click handlers of the two boxes return at once, so filling the
    // boxes from the settings cannot write the settings back.
    settingsLoading_ = true;
    Check1.setValue(dicState().DicDbEnabled == 1 ? 1 : 0);
    Check2.setValue(dicState().DicAutoAdd == 1 ? 1 : 0);
    settingsLoading_ = false;
    Option2[0].setValue(true);
    // Opened from the breakdown or the master form, the dictionary starts on
    // its subtotal names, from a sheet on its item names.
    const shell::CodeTaker askedBy = request().pickTo;
    const bool subtotals = askedBy == shell::CodeTaker::Breakdown || askedBy == shell::CodeTaker::BasicPriceForm;
    Option1[0].setValue(subtotals);
    Option1[1].setValue(!subtotals);
    hideResult();
    try {
        // A failure here leaves the window open without a usable connection; an error from the
        // user's own stop shows no message.
        connection_ = OpenDicDb();
    } catch (const vb::PlatformError& e) {
        if (!vb::stoppedByUser(e))
            ui::msgBox(shell::ErrorMessage(e), ui::vbOKOnly, std::string("エラー"));
    }
    imText1.setFocus();
}

void DicCfg::hideResult() {
    ss.setVisible(false);
    Command4.setVisible(false);
    Command3.setVisible(false);
    Command1.setVisible(false);
}

// The order matters: the grid lets go of rows_ before it is destroyed, and rows_, built on words_,
// goes before words_ is closed. It runs at unload and again in the destructor, so it has to cope
// with a result already closed.
void DicCfg::closeResult() {
    ss.bindRows(nullptr);
    rows_.reset();
    vb::trySkip([&] { words_.close(); });
}

void DicCfg::search(int keyCode) {
    // The empty test comes before the key test, so emptying the box hides the result whichever key
    // did it.
    const std::string typed = text::trimBlanks(imText1.text());
    if (typed.empty()) {
        hideResult();
        return;
    }
    // Codes 8 to 31 and from 46 up start a search, so the 13 sent by the order buttons gets
    // through; codes 32 to 45 leave the result on screen untouched.
    if (keyCode < 8 || (keyCode >= 32 && keyCode <= 45)) return;
    closeResult();
    try {
        openDicSearch(words_, connection_, Option1[0].value(), Option2[1].value(), typed);
    } catch (const vb::PlatformError& e) {
        hideResult();
        ui::msgBox(shell::ErrorMessage(e), ui::vbOKOnly, std::string("エラー"));
        return;
    }
    Command1.setVisible(false);
    const int32_t count = words_.recordCount();
    if (count < 1) {
        hideResult();
        closeResult();
        return;
    }
    // Row numbers and edit mode from the previous result mean nothing for the new one, so both
    // start afresh.
    ss.setEditModePermanent(false);
    selFrom_ = selTo_ = 0;
    ss.setVisible(true);
    Command3.setVisible(true);
    Command4.setVisible(true);
    Command1.setVisible(true);
    rows_ = std::make_unique<db::RecordsetRows>(words_);
    ss.bindRows(rows_.get());
    // One row more than the records gives the empty row for a new word: 5 records make 6 rows.
    ss.setMaxRows(count + 1);
    ss.setColWidth(1, 24);
    ss.setColWidth(2, 35);
    // The length limit of the word depends on the kind searched, 24 for 小計 and 30 for 種別, so it is
    // set again with each result.
    ss.setTypeMaxEditLen(1, -1, Option1[0].value() ? 24 : 30);
    ss.setTypeMaxEditLen(2, -1, 50);
}

void DicCfg::Command3_Click() {
    // Row 0 stands for no selection, the state after a search, a deletion or a change of kind.
    if (selFrom_ < 1 || selTo_ < 1) return;
    if (ui::msgBox(dicDeletePrompt(selFrom_, selTo_), ui::vbOKCancel | ui::vbExclamation, std::string("削除")) != ui::vbOK)
        return;
    // Both ends of the selection count: rows 3 to 5 give 3. The row total is read before
    // deleteRows, so 11 rows end as 8 whatever the grid does to its total in that call.
    const int count = selTo_ - selFrom_ + 1;
    const int rows = ss.maxRows();
    ss.deleteRows(selFrom_, count);
    ss.setMaxRows(rows - count);
    // The rows now under those numbers hold other words: nothing stays selected.
    selFrom_ = selTo_ = 0;
}

// With 5 records the grid has 6 rows; this makes 7 and puts the cursor in row 6, which was the
// empty one, leaving row 7 empty below it.
void DicCfg::Command4_Click() {
    ss.setEditModePermanent(true);
    ss.setMaxRows(ss.maxRows() + 1);
    ss.setActiveCell(1, ss.maxRows() - 1);
    ss.setFocus();
}

void DicCfg::Form_QueryUnload(int16_t&, int) {
    forgetRequest();
    closeResult();
}

}  // namespace maint

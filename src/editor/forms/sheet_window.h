#pragma once
// What the two detail-sheet windows share: the job's MEI_b and the basic
// MEI_MAS show the same header boxes, totals, grid, entry buttons, rounding
// frame and search panel, and their header boxes behave alike (focus colour,
// Enter to the next box, Esc back to the text last stored, the number boxes'
// checks). Each window stores into its own price book and adds its own
// controls and commands.
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "editor/forms/sheet_widgets.h"
#include "editor/sheet_header.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/im_number.h"
#include "platform/ui/im_text.h"
#include "platform/ui/menus.h"
#include "shell/code_receiver.h"
#include "store/price_book.h"

class QBoxLayout;

namespace editor {

class SheetWindow : public ui::Form, public shell::PriceCodeReceiver {
public:
    ~SheetWindow() override;

    // The unit box stored into the sheet's own price (Enter, or a unit
    // picked in the list).
    virtual void SaveSheetUnit() = 0;

    // ---- header ------------------------------------------------------------
    ui::Label Label2;  // the sheet's own code
    // The code Label2 shows, kept as the number its caption is written
    // from (a caption is never read back as a code).
    int32_t shownCode() const { return shownCode_; }
    ui::Label Label4;  // the line under the header; the grid starts below it
    ui::ImText imText1, imText2, imText3, imText4, imText5, imMEMO;  // name, spec, unit, code 2, code 3, memo
    ui::ImNumber imNumber1;  // 単位当り (sheet quantity)
    ui::ImNumber imNumber2;  // 換算値
    ui::ImNumber imBai;      // 倍
    ui::ImNumber imNsekou;   // 施工量
    ui::ImNumber imNumber3;  // execution-budget unit price (while 実行予算 is ticked)
    ui::CheckBox Check1;     // ﾒﾓ印字
    ui::CheckBox Check2;     // 有効数字4桁
    ui::CheckBox Check3;     // ｸﾞﾘｯﾄﾞ半角設定
    ui::CheckBox CSCHK2;     // 実行予算
    ui::ListBox List1;       // unit names (tani.MAS)
    ui::ListBox ListDic;     // words of the text database for the name boxes

    // ---- totals ------------------------------------------------------------
    ui::Label Label7;                   // total before the miscellaneous-cost rounding
    ui::Label Label5;                   // the miscellaneous-cost amount
    std::array<ui::Label, 4> Labelkei;  // 2 disposal, 3 pipe material (the job's: 1 price, 0 initial price)
    ui::Label Labelkz;                  // 管材費

    // ---- grid and its buttons ----------------------------------------------
    ui::Grid ss;
    std::array<ui::CommandButton, 4> ENTER;    // hidden: 0 code, 1 code 2/3, 2 quantity, 3 note
    std::array<ui::CommandButton, 3> comzapi;  // rate lines -2, -3, -4
    ui::CommandButton commae, ComTUGI;         // 前, 次
    ui::CommandButton Comdel, Comins;          // 行削除, 行挿入
    ui::CommandButton CommandZAPI;             // 諸雑費
    ui::Frame FrameZAPI;                       // 端数処理の諸雑費
    std::array<ui::OptionButton, 3> Option3;   // 有効桁数４桁, 有効桁数３桁, 諸雑費なし
    ui::CommandButton Command9;                // 閉じる (of FrameZAPI)

    // Search panel.
    ui::Frame FrameMJ;  // 基本単価検索
    ui::ImText imTextMJ;
    ui::CheckBox CheckMJ1, CheckMJ2;  // 単価, 明細
    ui::CommandButton ComKensaku, ComCANm, ComEDITmoji;
    ui::ListBox Listdic2;
    ui::Label Label10;

    ui::MenuBar menuBar;

    // ---- window state ----------------------------------------------------------
    std::array<std::string, 12> LastBoxText;  // by box number: the text last stored with Enter
    int16_t DicWordPicked = 0;                // 1 while a word picked in ListDic returns to its box
    int16_t FocusedBoxNo = 0;                 // number of the header box with the focus, 0 none

protected:
    // The numbers of the header's text boxes (FocusedBoxNo while one has the focus).
    static constexpr int kName = 1, kSpec = 2, kUnit = 3, kCode2 = 4, kCode3 = 5, kClass = 6, kMemo = 7, kSearch = 8;

    // `blankUnitForgotten`: Enter in the unit box remembers only a text
    // that is more than blanks (the basic window's rule; the job window
    // remembers any text that is not empty).
    SheetWindow(const char* formName, bool blankUnitForgotten);

    // The book the sheet belongs to and the record of its header.
    virtual store::PriceBook book() const = 0;
    virtual int32_t headerRecord() const = 0;

    // ---- what each window does its own way -----------------------------------
    // Hides the entry buttons and the panels over the grid.
    virtual void hideEntryAids() = 0;
    // Shows or hides 前, 次 and the rate buttons.
    virtual void showEntryButtons(bool on) = 0;
    // A header text stored into the sheet's own price.
    virtual void storeHeaderText(MeiHeaderText field, const std::string& text) = 0;
    // A text box of the window's own committed by Enter (the basic window's
    // class box); nothing by default.
    virtual void storeOwnBox(int /*boxNo*/) {}
    // A number box left: its field stored and the box showing what was stored.
    virtual void storeNumberBox(ui::ImNumber& box) = 0;
    // The sheet quantity a refused Enter in imNumber1 shows again.
    virtual int16_t storedSheetQty() = 0;
    // After Enter in the memo box: the entry row of the grid, column 2.
    virtual void enterGridFromMemo() = 0;

    // ---- shared pieces -----------------------------------------------------------
    // Wires the header boxes: the text boxes with their numbers, and every
    // number box.
    void wireHeaderBoxes(std::initializer_list<std::pair<ui::ImText*, int>> texts);
    // The header's fields in the boxes and options both windows have.
    void showHeaderBoxes(const store::SheetHeader& h);
    // What the header boxes hold, for storing the whole header.
    MeiHeaderBoxes headerBoxes() const;
    // A header number box's figure, for whichever field it is stored into.
    static HeaderFigure figureOf(const ui::ImNumber& box);
    // The box showing the figure stored into `field`: a Single field's as
    // the Single, so that it is stored again with the same bytes.
    static void showStored(ui::ImNumber& box, MeiHeaderNumber field, const HeaderFigure& stored);
    // The first two rows of the header: code, name, spec, unit and sheet
    // quantity; codes 2 and 3, conversion, multiplier, work quantity and memo,
    // each after its caption (the captions that differ between the windows
    // are given).
    struct HeaderCaptions {
        const char *code, *name, *spec, *multiplier, *memo;
    };
    void placeHeaderBoxes(SheetHeaderRows& rows, const HeaderCaptions& captions);
    // The unit list and the word list, hidden, below the header; once the
    // window is laid out, floatHeaderLists shows them over the grid below
    // their boxes, and the rounding frame below 諸雑費.
    void addHeaderLists(QBoxLayout& outer);
    void floatHeaderLists();
    // The rounding frame, shown below 諸雑費, and the four hidden hand-over
    // buttons (each pressing `enter` with its index).
    void buildZappiFrame(QBoxLayout& outer);
    template <class Enter>
    void buildEnterButtons(Enter enter) {
        for (int i = 0; i < 4; ++i) {
            ENTER[static_cast<std::size_t>(i)].setParent(this);
            ENTER[static_cast<std::size_t>(i)].setCaption("確定");
            ENTER[static_cast<std::size_t>(i)].setVisible(false);
            ENTER[static_cast<std::size_t>(i)].onClick = [enter, i] { enter(i); };
        }
    }
    // The search panel: `moji` shows it with the selected name text (else
    // the selected spec text) as the search words and the remembered words
    // listed, the focus in the search box; Enter or 検索 runs `search`.
    void wireSearchBox(ui::MenuItem& moji, std::function<void()> search);
    // The search panel closed (中止, or Enter on no words): the entry buttons
    // of the grid's cell show again.
    void closeSearchPanel();
    // 前, 次 and the rate buttons shown while the grid's cursor is in a code
    // column and no search panel covers the grid.
    void showButtonsForCell();
    // Another window opens for the sheet (a search list, a price dialog, the
    // package window, a deeper sheet, the calculation): the entry aids go
    // while it is open, and the buttons of the grid's cell come back when the
    // sheet is active again, whether that window handed a code back, was
    // closed, or found nothing.
    void leaveForOtherWindow();
    void backFromOtherWindow();
    // The captions both windows give their shared controls.
    void captionSharedControls();
    // The choices a sheet opens with, set without their Click: four
    // significant digits on, the grid's half-width setting off, the budget
    // price not set by hand.
    void resetChoices();

    // Enter in a text box: its field stored.
    void storeTextBox(int boxNo);
    // The header field of a number box (imNumber3 is the budget price).
    MeiHeaderNumber numberFieldOf(const ui::ImNumber& box) const;

    // Header box events.
    void boxGotFocus(ui::InputBox& box, int boxNo);
    void boxLostFocus(ui::InputBox& box, int boxNo);
    void textBoxKey(ui::ImText& box, int boxNo, int16_t& key);
    void numberBoxKey(ui::ImNumber& box, int16_t& key);

    bool showingHeader_ = false;  // the check boxes follow the header being shown

private:
    int32_t shownCode_ = 0;  // the code Label2 shows
    bool blankUnitForgotten_;
    bool buttonsOnReturn_ = false;
};

}  // namespace editor

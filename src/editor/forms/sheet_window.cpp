/*
 * Runs the header boxes and the search panel around a sheet's grid: it shows a stored header,
 * reads the boxes back and passes on what the user enters. wireHeaderBoxes gives the boxes their
 * handlers. Text boxes are stored by Enter in textBoxKey, number boxes when they lose the focus in
 * boxLostFocus. FocusedBoxNo tells which text box is in use, also for a click in the word list,
 * and LastBoxText keeps one remembered text for each box number.
 */
#include "editor/forms/sheet_window.h"

#include <QBoxLayout>
#include <QHBoxLayout>

#include <utility>

#include "editor/forms/mei_search.h"
#include "editor/forms/sheet_widgets.h"
#include "maint/dic_db.h"
#include "master/forms/tanka_form_base.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/colors.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/input_box.h"
#include "platform/ui/placement.h"
#include "shell/state.h"
#include "store/state.h"

namespace editor {

namespace {

constexpr int kRed = 4, kBlack = 0;

// An empty box counts as 0, which numberBoxKey refuses for the sheet quantity but accepts for the
// work quantity.
double boxValue(const ui::ImNumber& box) { return box.value().value_or(0.0); }

}  // namespace

SheetWindow::SheetWindow(const char* formName, bool blankUnitForgotten)
    : ui::Form(formName), blankUnitForgotten_(blankUnitForgotten) {
    // A sheet window: Esc brings back a header box's last entry or cancels
    // a cell's edit, never closes the sheet.
    setEscapeCloses(false);
}

SheetWindow::~SheetWindow() = default;

void SheetWindow::wireHeaderBoxes(std::initializer_list<std::pair<ui::ImText*, int>> texts) {
    for (auto [box, no] : texts) {
        // The handlers copy the pointer and the number, since the loop's own variables are gone by
        // the time an event comes.
        ui::ImText* b = box;
        const int n = no;
        b->onGotFocus = [this, b, n] { boxGotFocus(*b, n); };
        b->onLostFocus = [this, b, n] { boxLostFocus(*b, n); };
        b->onKeyPress = [this, b, n](int16_t& key) { textBoxKey(*b, n, key); };
    }
    for (ui::ImText* b : {&imText1, &imText2})
        b->onKeyUp = [this, b](int16_t& key, int16_t) { ListNameWords(*b, ListDic, key); };
    // Number boxes are wired with box number 0, by which boxLostFocus tells them from text boxes.
    for (ui::ImNumber* b : {&imNumber1, &imNumber2, &imBai, &imNsekou, &imNumber3}) {
        b->onGotFocus = [this, b] { boxGotFocus(*b, 0); };
        b->onLostFocus = [this, b] { boxLostFocus(*b, 0); };
        b->onKeyPress = [this, b](int16_t& key) { numberBoxKey(*b, key); };
    }
    // A factor other than 1 (or 0, which stands for 1) shows in red.
    for (ui::ImNumber* b : {&imBai, &imNumber2})
        b->onChange = [b] {
            const double v = boxValue(*b);
            b->setForeColor(QColor::fromRgb(ui::qbColorRgb(v != 1 && v != 0 ? kRed : kBlack)));
        };
}

void SheetWindow::showHeaderBoxes(const store::SheetHeader& h) {
    shownCode_ = h.Code;
    Label2.setCaption(std::to_string(h.Code));
    imText1.setText(text::rtrimBlanks(h.Name));
    imText2.setText(text::rtrimBlanks(h.Spec));
    imText3.setText(text::rtrimBlanks(h.Unit));
    imText4.setText(text::rtrimBlanks(h.Code2));
    imText5.setText(text::rtrimBlanks(h.Code3));
    imNumber1.setValue(h.SheetQty);
    imMEMO.setText(text::rtrimBlanks(h.Memo));
    imNumber2.setValue(h.UnitBase);
    // A work quantity of 0 is shown as an empty box, and headerBoxes reads that back as 0.
    if (h.SekouQty > 0)
        imNsekou.setValue(h.SekouQty);
    else
        imNsekou.clear();
    imBai.setValue(ShownMultiplier(h.Multiplier));
    // "1" picks option 0 and "2" option 1; any other mode, a blank one included, picks option 2,
    // no rounding item.
    const std::size_t option = h.ZappiMode == "1" ? 0 : h.ZappiMode == "2" ? 1 : 2;
    Option3[option].setValue(true);
    // The stored flag is the reverse of the check: "1" in Sig4Off clears the four-digit check,
    // anything else ticks it.
    Check2.setValue(h.Sig4Off == "1" ? 0 : 1);
    CSCHK2.setValue(h.BudgetManual == "1" ? 1 : 0);
    Check1.setValue(h.MemoPrint == "1" ? 1 : 0);
}

// Texts are taken as they stand in the boxes, untrimmed, and every number in both precisions
// through figureOf.
MeiHeaderBoxes SheetWindow::headerBoxes() const {
    MeiHeaderBoxes b;
    b.name = imText1.text();
    b.spec = imText2.text();
    b.unit = imText3.text();
    b.code2 = imText4.text();
    b.code3 = imText5.text();
    b.memo = imMEMO.text();
    b.sheetQty = figureOf(imNumber1);
    b.conversion = figureOf(imNumber2);
    b.multiplier = figureOf(imBai);
    b.workQty = figureOf(imNsekou);
    return b;
}

HeaderFigure SheetWindow::figureOf(const ui::ImNumber& box) {
    return {box.value().value_or(0.0), box.single().value_or(vb::Single(0))};
}

void SheetWindow::showStored(ui::ImNumber& box, MeiHeaderNumber field, const HeaderFigure& stored) {
    // A single-precision 0.1 is about 0.1000000015 and differs from the double 0.1, so the field's
    // own precision decides which of the two figures is shown.
    if (IsSingleField(field))
        box.setValue(stored.single);
    else
        box.setValue(stored.value);
}

// With every caption given, both rows fill 14 columns: 2+4+4+2+2 in the first and 2+2+2+2+2+4 in
// the second. A changed span in one row breaks the match.
void SheetWindow::placeHeaderBoxes(SheetHeaderRows& rows, const HeaderCaptions& c) {
    rows.place(Label2, c.code);
    rows.place(imText1, c.name, 3);
    rows.place(imText2, c.spec, 3);
    rows.place(imText3, "単位");
    rows.place(imNumber1, "単位当り");
    rows.nextRow();
    rows.place(imText4, "ｺｰﾄﾞ2");
    rows.place(imText5, "ｺｰﾄﾞ3");
    rows.place(imNumber2, "換算値");
    rows.place(imBai, c.multiplier);
    rows.place(imNsekou, "施工量");
    rows.place(imMEMO, c.memo, 3);
    rows.nextRow();
}

void SheetWindow::addHeaderLists(QBoxLayout& outer) {
    // Both lists start hidden; the unit list appears when the unit box gets the focus, the word
    // list when ListNameWords finds words.
    for (ui::ListBox* l : {&List1, &ListDic}) {
        l->setParent(this);
        l->setVisible(false);
        outer.addWidget(l);
    }
}

void SheetWindow::floatHeaderLists() {
    ui::floatOver(List1, imText3, ui::FloatPlace::Below);
    // The two name boxes share this list, so it opens below imText1 even while imText2 is typed
    // in.
    ui::floatOver(ListDic, imText1, ui::FloatPlace::Below);
    ui::floatOver(FrameZAPI, CommandZAPI, ui::FloatPlace::Below);
}

void SheetWindow::buildZappiFrame(QBoxLayout& outer) {
    FrameZAPI.setParent(this);
    // The layout belongs to FrameZAPI through Qt's parent rule and needs no delete.
    auto* zapi = new QHBoxLayout(&FrameZAPI);
    for (ui::OptionButton* o : {&Option3[0], &Option3[1], &Option3[2]}) {
        o->setParent(&FrameZAPI);
        zapi->addWidget(o);
    }
    Command9.setParent(&FrameZAPI);
    zapi->addWidget(&Command9);
    FrameZAPI.setVisible(false);
    outer.addWidget(&FrameZAPI);
    // The two buttons only show and hide the frame; neither stores the chosen option.
    CommandZAPI.onClick = [this] { FrameZAPI.setVisible(true); };
    Command9.onClick = [this] { FrameZAPI.setVisible(false); };
}

void SheetWindow::wireSearchBox(ui::MenuItem& moji, std::function<void()> search) {
    moji.onClick = [this] {
        // The selection has to be read before the lines below clear it. When it gives no search
        // text, the search box keeps what it had.
        if (auto words = SearchTextFromSelection(imText1.selText(), imText2.selText())) imTextMJ.setText(*words);
        imText1.setSelLength(0);
        imText2.setSelLength(0);
        FrameMJ.setVisible(true);
        FillSearchWords(Listdic2);
        ui::EnterBox(imTextMJ);
    };
    imTextMJ.onGotFocus = [this] { FocusedBoxNo = kSearch; };
    imTextMJ.onLostFocus = [this] { FocusedBoxNo = 0; };
    // The remembered text is fetched through a function, so the search frame gets the text of that
    // moment and not the one at wiring.
    master::WireSearchFrame(FrameMJ, imTextMJ, ComKensaku, ComCANm, Listdic2, [this] { return LastBoxText[kSearch]; },
                            std::move(search));
    ComCANm.onClick = [this] { closeSearchPanel(); };
}

void SheetWindow::closeSearchPanel() {
    // The panel must be hidden first, because showButtonsForCell does nothing while it is visible.
    FrameMJ.setVisible(false);
    showButtonsForCell();
}

void SheetWindow::leaveForOtherWindow() {
    hideEntryAids();
    // Remembers that the buttons went away for another window, so that backFromOtherWindow brings
    // them back.
    buttonsOnReturn_ = true;
}

void SheetWindow::backFromOtherWindow() {
    // Reading the flag also clears it, so a second return without a new leave shows nothing.
    if (std::exchange(buttonsOnReturn_, false)) showButtonsForCell();
}

void SheetWindow::showButtonsForCell() {
    const int c = ss.activeCol();
    // The buttons belong to the two code columns, 2 and 3, of a real row, and stay away while the
    // search panel is open.
    if (FrameMJ.isVisible() || ss.activeRow() < 1 || (c != 2 && c != 3)) return;
    showEntryButtons(true);
}

void SheetWindow::resetChoices() {
    // The flag is up only while the checks are set here, so these changes can be told from the
    // user's clicks.
    showingHeader_ = true;
    Check2.setValue(1);
    Check3.setValue(0);
    CSCHK2.setValue(0);
    showingHeader_ = false;
}

void SheetWindow::captionSharedControls() {
    Check1.setCaption("ﾒﾓ印字");
    Check2.setCaption("有効数字4桁");
    Check3.setCaption("ｸﾞﾘｯﾄﾞ半角設定");
    CSCHK2.setCaption("実行予算");
    Labelkz.setCaption("管材費");
    commae.setCaption("前");
    ComTUGI.setCaption("次");
    Comins.setCaption("行挿入");
    Comdel.setCaption("行削除");
    CommandZAPI.setCaption("諸雑費");
    FrameZAPI.setCaption("端数処理の諸雑費");
    // The order of the options must match the indexes showHeaderBoxes picks from the stored mode.
    Option3[0].setCaption("有効桁数４桁");
    Option3[1].setCaption("有効桁数３桁");
    Option3[2].setCaption("諸雑費なし");
    Command9.setCaption("閉じる");
    FrameMJ.setCaption("基本単価検索");
    CheckMJ1.setCaption("単価");
    CheckMJ2.setCaption("明細");
    ComKensaku.setCaption("検索");
    ComCANm.setCaption("中止");
    ComEDITmoji.setCaption("検索文字編集");
}

// ---- header box events ------------------------------------------------------------

void SheetWindow::boxGotFocus(ui::InputBox& box, int boxNo) {
    // Without the budget check ticked, the budget price box is not painted as focused and the
    // entry aids stay as they are.
    if (&box == &imNumber3 && CSCHK2.value() != 1) return;
    box.paintFocused(true);
    // Number boxes come with 0 and leave FocusedBoxNo as it was.
    if (boxNo != 0) FocusedBoxNo = static_cast<int16_t>(boxNo);
    // A name box clears the selection of the other one.
    if (boxNo == kName) imText2.setSelLength(0);
    if (boxNo == kSpec) imText1.setSelLength(0);
    // Coming back from the word list, a name box leaves the rest as it is.
    const bool nameBox = boxNo == kName || boxNo == kSpec;
    if (!nameBox || DicWordPicked != 1) {
        hideEntryAids();
        if (boxNo == kName) imText1.setImeMode(ui::kImeOn);
    }
    if (boxNo == kUnit) List1.setVisible(true);
}

void SheetWindow::boxLostFocus(ui::InputBox& box, int boxNo) {
    box.paintFocused(false);
    if (boxNo == kName || boxNo == kSpec) {
        // With the text database on, the name box stays the focused box so
        // that a click in the word list still knows where its word goes.
        if (maint::dicState().DicDbEnabled == 0) {
            FocusedBoxNo = 0;
        } else {
            // The picked mark is used up here, so the next time a name box gets the focus it hides
            // the entry aids again.
            DicWordPicked = 0;
            ListDic.setVisible(false);
        }
    } else if (boxNo != 0) {
        FocusedBoxNo = 0;
        if (boxNo == kUnit) List1.setVisible(false);
    }
    // The cast relies on 0 being the number of number boxes alone, so no text box may be wired
    // with 0.
    if (boxNo == 0) storeNumberBox(static_cast<ui::ImNumber&>(box));
}

// Enter stores the box and moves on; before the store, the text is
// remembered for the box, and Esc puts the text remembered last back without
// storing anything. Codes 2 and 3 ignore Esc. The remembered text belongs to
// the box the key was typed in (the box that has the focus and set
// FocusedBoxNo to its number), never to another box.
void SheetWindow::textBoxKey(ui::ImText& box, int boxNo, int16_t& key) {
    const auto no = static_cast<std::size_t>(boxNo);
    if (key == 27) {
        if (boxNo != kCode2 && boxNo != kCode3 && !LastBoxText[no].empty()) box.setText(LastBoxText[no]);
        return;
    }
    if (key != 13) return;
    key = 0;
    const bool blankOnly = text::trimBlanks(box.text()).empty();
    // An empty text is never remembered, so Esc still brings back the last entry. Blanks alone are
    // remembered, except in the unit box when blankUnitForgotten_ is set.
    if (!box.text().empty() && !(blankUnitForgotten_ && boxNo == kUnit && blankOnly)) LastBoxText[no] = box.text();
    storeTextBox(boxNo);
    // The word is added after the store, so an error of the text database does not keep the header
    // text from being stored.
    if (boxNo == kName || boxNo == kSpec) AddNameWord(box, ListDic);
    switch (boxNo) {
    case kName: imText2.setFocus(); break;
    case kSpec: imText3.setFocus(); break;
    case kUnit: imNumber1.setFocus(); break;
    case kCode2: imText5.setFocus(); break;
    case kCode3: imNumber1.setFocus(); break;
    case kMemo: enterGridFromMemo(); break;
    default: break;  // the class box keeps the focus
    }
}

void SheetWindow::storeTextBox(int boxNo) {
    switch (boxNo) {
    case kName: storeHeaderText(MeiHeaderText::Name, imText1.text()); break;
    case kSpec: storeHeaderText(MeiHeaderText::Spec, imText2.text()); break;
    case kUnit: SaveSheetUnit(); break;
    case kCode2: storeHeaderText(MeiHeaderText::Code2, imText4.text()); break;
    case kCode3: storeHeaderText(MeiHeaderText::Code3, imText5.text()); break;
    case kMemo: storeHeaderText(MeiHeaderText::Memo, imMEMO.text()); break;
    // Box numbers other than the six above go to storeOwnBox, and the unit has its own
    // SaveSheetUnit.
    default: storeOwnBox(boxNo); break;
    }
}

MeiHeaderNumber SheetWindow::numberFieldOf(const ui::ImNumber& box) const {
    if (&box == &imNumber1) return MeiHeaderNumber::SheetQty;
    if (&box == &imNumber2) return MeiHeaderNumber::Conversion;
    if (&box == &imBai) return MeiHeaderNumber::Multiplier;
    if (&box == &imNumber3) return MeiHeaderNumber::BudgetPrice;
    // Any box not named above counts as the work quantity, so a new number box needs its own line
    // here.
    return MeiHeaderNumber::WorkQty;
}

// Enter stores nothing itself: moving the focus to the grid makes boxLostFocus store the box. A
// refused value keeps the focus where it is.
void SheetWindow::numberBoxKey(ui::ImNumber& box, int16_t& key) {
    if (key != 13) return;
    key = 0;
    if (&box == &imNumber3) {
        ss.setFocus();
        return;
    }
    const double v = boxValue(box);
    // Quantity and conversion must be above 0, and the multiplier may be negative but not 0: -1
    // passes, 0 beeps. The work quantity may be 0.
    const bool ok = (&box == &imNumber1 || &box == &imNumber2) ? v > 0 : &box == &imBai ? v != 0 : v >= 0;
    if (!ok) {
        ui::beep();
        // Only the sheet quantity goes back to its stored value; the other boxes keep what was
        // typed.
        if (&box == &imNumber1) imNumber1.setValue(storedSheetQty());
        return;
    }
    // Kind 1 starts entry in the second code column; kinds 0 and 2 start in column 2.
    ss.setCol(store::state().CodeKind == 1 ? 3 : 2);
    ss.activateCurrentCell();
    ss.setFocus();
    showEntryButtons(true);
}

}  // namespace editor

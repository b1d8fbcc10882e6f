// The header of the sheet window: the boxes above the grid, the check boxes
// and the miscellaneous-cost rounding options, each stored into the sheet's
// own unit price; the unit list and the word list of the name boxes.
#include <cmath>

#include "editor/forms/mei_b.h"
#include "editor/forms/sheet_widgets.h"
#include "editor/mei_options.h"
#include "editor/mei_words.h"
#include "maint/dic_db.h"
#include "platform/db/connection.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/colors.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/error.h"
#include "platform/vb/settings_file.h"
#include "platform/vb/skip.h"
#include "shell/file_names.h"
#include "shell/form_names.h"
#include "shell/paths.h"
#include "shell/state.h"
#include "store/sheet_recompute.h"
#include "store/state.h"
#include "store/tanka_store_b.h"

namespace editor {

namespace {

constexpr int kRed = 4, kBlack = 0;
constexpr int kName = 1, kSpec = 2, kUnit = 3, kCode2 = 4, kCode3 = 5, kMemo = 7;

int16_t& focusedBoxNo() { return shell::state().FocusFieldNo; }

// Guards the check and option handlers while the window shows the header:
// the values come from the header, there is nothing to store.
struct Showing {
    bool& flag;
    explicit Showing(bool& f) : flag(f) { flag = true; }
    ~Showing() { flag = false; }
};

store::TankaRecordB& readHeader(int32_t record) {
    store::BlankTankaStringsB();
    store::ReadTankaB(record);
    return store::state().TankaBufferB;
}

double boxValue(const ui::ImNumber& box) { return box.value().value_or(0.0); }

}  // namespace

void MEI_b::wireHeader() {
    const std::pair<ui::ImText*, int> texts[] = {{&imText1, kName}, {&imText2, kSpec}, {&imText3, kUnit},
                                                 {&imText4, kCode2}, {&imText5, kCode3}, {&imMEMO, kMemo}};
    for (auto [box, no] : texts) {
        ui::ImText* b = box;
        const int n = no;
        b->onGotFocus = [this, b, n] { boxGotFocus(*b, n); };
        b->onLostFocus = [this, b, n] { boxLostFocus(*b, n); };
        b->onKeyPress = [this, b, n](int16_t& key) { textBoxKey(*b, n, key); };
    }
    for (ui::ImText* b : {&imText1, &imText2})
        b->onKeyUp = [this, b](int16_t& key, int16_t) { nameBoxKeyUp(*b, key); };
    for (ui::ImNumber* b : {&imNumber1, &imNumber2, &imBai, &imNsekou, &imNumber3}) {
        b->onGotFocus = [this, b] { boxGotFocus(*b, 0); };
        b->onLostFocus = [this, b] { boxLostFocus(*b, 0); };
        b->onKeyPress = [this, b](int16_t& key) { numberBoxKey(*b, key); };
    }
    for (ui::ImNumber* b : {&imBai, &imNumber2})
        b->onChange = [b] {
            const double v = boxValue(*b);
            b->setForeColor(QColor::fromRgb(ui::qbColorRgb(v != 1 && v != 0 ? kRed : kBlack)));
        };
    for (ui::CheckBox* c : {&Check1, &Check4, &CSCHK2}) c->onClick = [this, c] { checkClicked(*c); };
    Check2.onClick = [this] { check2Clicked(); };
    for (auto& o : Option3) o.onClick = [this] { zappiOptionClicked(); };
    CommandZAPI.onClick = [this] { FrameZAPI.setVisible(true); };
    Command9.onClick = [this] { FrameZAPI.setVisible(false); };
    ListDic.onClick = [this] { listDicClicked(); };
    List1.onClick = [this] { list1Clicked(); };
    Command8.onClick = [] {
        if (ui::forms().has(shell::form::yakan)) ui::forms().open(shell::form::yakan);
    };
}

void MEI_b::ShowMeiHeader() {
    Showing showing(showingHeader_);
    store::TankaRecordB& h = store::state().TankaBufferB;
    Label2.setCaption(std::to_string(h.Code));
    imText1.setText(text::rtrimBlanks(h.Name));
    imText2.setText(text::rtrimBlanks(h.Spec));
    imText3.setText(text::rtrimBlanks(h.Unit));
    imText4.setText(text::rtrimBlanks(h.Code2));
    imText5.setText(text::rtrimBlanks(h.Code3));
    imNumber1.setValue(h.SheetQty);
    imMEMO.setText(text::rtrimBlanks(h.Memo));
    imNumber2.setValue(h.UnitBase);
    if (h.SekouQty > 0)
        imNsekou.setValue(h.SekouQty);
    else
        imNsekou.clear();
    if (h.Multiplier == 0 || std::fabs(h.Multiplier) < 0.0001 || h.Multiplier > 1000000) h.Multiplier = 1.0f;
    imBai.setValue(h.Multiplier);
    const int option = h.ZappiMode == "1" ? 0 : h.ZappiMode == "2" ? 1 : 2;
    Option3[option].setValue(true);
    Check2.setValue(h.Sig4Off == "1" ? 0 : 1);
    CSCHK2.setValue(h.BudgetManual == "1" ? 1 : 0);
    Check1.setValue(h.MemoPrint == "1" ? 1 : 0);
    Check4.setValue(h.NoPrint == "1" ? 0 : 1);
}

// ---- boxes ----------------------------------------------------------------------

void MEI_b::boxGotFocus(ui::InputBox& box, int boxNo) {
    if (&box == &imNumber3 && CSCHK2.value() != 1) return;
    box.paintFocused(true);
    if (boxNo != 0) focusedBoxNo() = static_cast<int16_t>(boxNo);
    const bool nameBox = boxNo == kName || boxNo == kSpec;
    if (!nameBox || DicWordPicked != 1) {
        HideSheetPopups();
        if (boxNo == kName) imText1.setImeMode(ui::kImeOn);
    }
    if (boxNo == kUnit) List1.setVisible(true);
}

void MEI_b::boxLostFocus(ui::InputBox& box, int boxNo) {
    box.paintFocused(false);
    if (boxNo == kName || boxNo == kSpec) {
        if (maint::dicState().DicDbEnabled == 0) {
            focusedBoxNo() = 0;
        } else {
            DicWordPicked = 0;
            ListDic.setVisible(false);
        }
    } else if (boxNo != 0) {
        focusedBoxNo() = 0;
        if (boxNo == kUnit) List1.setVisible(false);
    }
    if (boxNo == 0) storeNumberBox(static_cast<ui::ImNumber&>(box));
}

void MEI_b::textBoxKey(ui::ImText& box, int boxNo, int16_t& key) {
    if (key == 27) {
        if (boxNo == kName || boxNo == kSpec || boxNo == kUnit || boxNo == kMemo) {
            const std::string& last = LastBoxText[static_cast<std::size_t>(focusedBoxNo())];
            if (!last.empty()) box.setText(last);
        }
        return;
    }
    if (key != 13) return;
    key = 0;
    if (!box.text().empty()) LastBoxText[static_cast<std::size_t>(focusedBoxNo())] = box.text();
    storeTextBox(boxNo);
    if (boxNo == kName || boxNo == kSpec) AddNameWord(box, ListDic);
    switch (boxNo) {
    case kName: imText2.setFocus(); break;
    case kSpec: imText3.setFocus(); break;
    case kUnit: imNumber1.setFocus(); break;
    case kCode2: imText5.setFocus(); break;
    case kCode3: imNumber1.setFocus(); break;
    case kMemo:
        UnhighlightMeiRow();
        ss.setRow(ss.maxRows());
        HighlightMeiRow();
        ss.setCol(2);
        ss.activateCurrentCell();
        ss.setFocus();
        break;
    default: break;
    }
}

void MEI_b::storeTextBox(int boxNo) {
    switch (boxNo) {
    case kName: StoreMeiHeaderText(sheet_, MeiHeaderText::Name, imText1.text()); break;
    case kSpec: StoreMeiHeaderText(sheet_, MeiHeaderText::Spec, imText2.text()); break;
    case kUnit: SaveSheetUnit(); break;
    case kCode2: StoreMeiHeaderText(sheet_, MeiHeaderText::Code2, imText4.text()); break;
    case kCode3: StoreMeiHeaderText(sheet_, MeiHeaderText::Code3, imText5.text()); break;
    case kMemo: StoreMeiHeaderText(sheet_, MeiHeaderText::Memo, imMEMO.text()); break;
    default: break;
    }
}

void MEI_b::numberBoxKey(ui::ImNumber& box, int16_t& key) {
    if (key != 13) return;
    key = 0;
    if (&box == &imNumber3) {
        ss.setFocus();
        return;
    }
    const double v = boxValue(box);
    const bool ok = (&box == &imNumber1 || &box == &imNumber2) ? v > 0 : &box == &imBai ? v != 0 : v >= 0;
    if (!ok) {
        ui::beep();
        if (&box == &imNumber1) imNumber1.setValue(readHeader(sheet_.SheetRecord).SheetQty);
        return;
    }
    ss.setCol(store::state().CodeKind == 1 ? 3 : 2);
    ss.activateCurrentCell();
    ss.setFocus();
    showEntryButtons(true);
}

void MEI_b::storeNumberBox(ui::ImNumber& box) {
    const double v = boxValue(box);
    if (&box == &imNumber3) {
        if (CSCHK2.value() != 1) return;
        StoreMeiHeaderNumber(sheet_, MeiHeaderNumber::BudgetPrice, v);
        return;
    }
    const MeiHeaderNumber field = &box == &imNumber1   ? MeiHeaderNumber::SheetQty
                                  : &box == &imNumber2 ? MeiHeaderNumber::Conversion
                                  : &box == &imBai     ? MeiHeaderNumber::Multiplier
                                                       : MeiHeaderNumber::WorkQty;
    const double stored = StoreMeiHeaderNumber(sheet_, field, v);
    if (field == MeiHeaderNumber::WorkQty && stored == 0)
        box.clear();
    else
        box.setValue(stored);
    if (field != MeiHeaderNumber::WorkQty) showTotals();
}

void MEI_b::SaveSheetHeader() {
    MeiHeaderBoxes b;
    b.name = imText1.text();
    b.spec = imText2.text();
    b.unit = imText3.text();
    b.code2 = imText4.text();
    b.code3 = imText5.text();
    b.memo = imMEMO.text();
    b.sheetQty = boxValue(imNumber1);
    b.conversion = boxValue(imNumber2);
    b.multiplier = boxValue(imBai);
    b.workQty = boxValue(imNsekou);
    SaveMeiHeader(sheet_, b);
}

void MEI_b::SaveSheetUnit() {
    if (!imText3.text().empty()) LastBoxText[static_cast<std::size_t>(focusedBoxNo())] = imText3.text();
    StoreMeiHeaderText(sheet_, MeiHeaderText::Unit, imText3.text());
}

void MEI_b::LoadSheetUnitList() { LoadUnitNames(List1); }

// ---- check boxes and options ----------------------------------------------------

void MEI_b::checkClicked(ui::CheckBox& box) {
    if (showingHeader_) return;
    const int v = box.value();
    if (v != 0 && v != 1) return;
    store::TankaRecordB& h = readHeader(sheet_.SheetRecord);
    std::string& field = &box == &Check1 ? h.MemoPrint : &box == &Check4 ? h.NoPrint : h.BudgetManual;
    const std::string want = &box == &Check4 ? (v == 1 ? " " : "1") : (v == 1 ? "1" : " ");
    if (text::fitText(field, 1) == want) return;
    field = want;
    if (&box == &CSCHK2) h.RegYearMonth = store::CurrentYearMonth();
    store::WriteTankaB(sheet_.SheetRecord);
    if (&box == &CSCHK2 && v == 0) ComputeMeiTotals();
}

void MEI_b::check2Clicked() {
    if (showingHeader_) return;
    const int v = Check2.value();
    store::TankaRecordB& h = readHeader(sheet_.SheetRecord);
    const bool off = h.Sig4Off == "1";
    if ((v == 1 && off) || (v == 0 && !off)) {
        h.Sig4Off = v == 1 ? " " : "1";
        h.RegYearMonth = store::CurrentYearMonth();
        store::WriteTankaB(sheet_.SheetRecord);
    }
    ComputeMeiTotals();
}

void MEI_b::zappiOptionClicked() {
    if (showingHeader_) return;
    StoreSozappiOption(sheet_, Option3[1].value()   ? SozappiChoice::ThreeDigits
                               : Option3[0].value() ? SozappiChoice::FourDigits
                                                    : SozappiChoice::None);
    showTotals();
}

// ---- lists ----------------------------------------------------------------------

void MEI_b::listDicClicked() {
    const std::string word = ListDic.text();
    ui::ImText* box = focusedBoxNo() == kName ? &imText1 : focusedBoxNo() == kSpec ? &imText2 : nullptr;
    if (!box) return;
    box->setText(word);
    DicWordPicked = 1;
    box->setFocus();
}

void MEI_b::list1Clicked() {
    imText3.setText(List1.text());
    SaveSheetUnit();
    imText3.setFocus();
}

void MEI_b::nameBoxKeyUp(ui::ImText& box, int16_t key) { ListNameWords(box, ListDic, key); }

}  // namespace editor

// The header of the sheet window: the boxes above the grid, the check boxes
// and the miscellaneous-cost rounding options, each stored into the sheet's
// own unit price; the unit list and the word list of the name boxes.
#include <cmath>

#include "editor/forms/command_windows.h"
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
#include "store/tanka_store_b.h"

namespace editor {

namespace {

// Guards the check and option handlers while the window shows the header:
// the values come from the header, there is nothing to store.
struct Showing {
    // The flag is set for the lifetime of the object and cleared by the destructor, so every way
    // out of the showing code ends it. The destructor writes false and does not restore an earlier
    // value, so two of these must not be nested on the same flag.
    bool& flag;
    explicit Showing(bool& f) : flag(f) { flag = true; }
    ~Showing() { flag = false; }
};

}  // namespace

store::PriceBook MEI_b::book() const { return store::JobPriceBook(shownFiles()); }

void MEI_b::wireHeader() {
    wireHeaderBoxes({{&imText1, kName}, {&imText2, kSpec}, {&imText3, kUnit}, {&imText4, kCode2}, {&imText5, kCode3},
                     {&imMEMO, kMemo}});
    // One handler serves the three boxes, and the captured pointer tells it which one was clicked.
    // Check2 has its own handler because it recomputes the totals on each click.
    for (ui::CheckBox* c : {&Check1, &Check4, &CSCHK2}) c->onClick = [this, c] { checkClicked(*c); };
    Check2.onClick = [this] { check2Clicked(); };
    for (auto& o : Option3) o.onClick = [this] { zappiOptionClicked(); };
    CommandZAPI.onClick = [this] { FrameZAPI.setVisible(true); };
    Command9.onClick = [this] { FrameZAPI.setVisible(false); };
    ListDic.onClick = [this] { listDicClicked(); };
    List1.onClick = [this] { list1Clicked(); };
    Command8.onClick = [this] { shell::OpenListedWindow(CommandWindows(), *this, "Command8", shell::form::yakan); };
}

void MEI_b::ShowMeiHeader() {
    Showing showing(showingHeader_);
    store::TankaRecordB& h = sheet_.Header;
    // An unusable multiplier is shown and kept in the window's header as 1.
    h.Multiplier = ShownMultiplier(h.Multiplier);
    showHeaderBoxes(store::HeaderOf(h));
    // The box reads the other way round from its field: NoPrint "1" shows it unchecked, any other
    // value checked. checkClicked stores it with the same inversion.
    Check4.setValue(h.NoPrint == "1" ? 0 : 1);
}

// ---- boxes ----------------------------------------------------------------------

int16_t MEI_b::storedSheetQty() { return readHeader().SheetQty; }

void MEI_b::enterGridFromMemo() {
    // The old row loses its highlight before setRow makes the last grid row the current one.
    UnhighlightMeiRow();
    ss.setRow(ss.maxRows());
    HighlightMeiRow();
    ss.setCol(2);
    ss.activateCurrentCell();
    ss.setFocus();
}

void MEI_b::storeNumberBox(ui::ImNumber& box) {
    const HeaderFigure v = figureOf(box);
    if (&box == &imNumber3) {
        // The budget price is stored only while CSCHK2 is checked; otherwise the typed figure is
        // ignored. This branch neither redraws the box nor refreshes the totals.
        if (CSCHK2.value() != 1) return;
        StoreMeiHeaderNumber(sheet_, MeiHeaderNumber::BudgetPrice, v);
        return;
    }
    const MeiHeaderNumber field = numberFieldOf(box);
    const HeaderFigure stored = StoreMeiHeaderNumber(sheet_, field, v);
    // The box shows what the store call returned, not what was typed. A work quantity stored as 0
    // appears as an empty box.
    if (field == MeiHeaderNumber::WorkQty && stored.value == 0)
        box.clear();
    else
        showStored(box, field, stored);
    if (field != MeiHeaderNumber::WorkQty) showTotals();
}

void MEI_b::SaveSheetHeader() { SaveMeiHeader(sheet_, headerBoxes()); }

void MEI_b::SaveSheetUnit() {
    // An empty unit is still stored in the sheet, but does not replace the remembered text.
    if (!imText3.text().empty()) LastBoxText[static_cast<std::size_t>(FocusedBoxNo)] = imText3.text();
    StoreMeiHeaderText(sheet_, MeiHeaderText::Unit, imText3.text());
}

void MEI_b::LoadSheetUnitList() { LoadUnitNames(List1); }

// ---- check boxes and options ----------------------------------------------------

void MEI_b::checkClicked(ui::CheckBox& box) {
    if (showingHeader_) return;
    const int v = box.value();
    // A check box state other than 0 or 1 stores nothing.
    if (v != 0 && v != 1) return;
    store::TankaRecordB h = readHeader();
    std::string& field = &box == &Check1 ? h.MemoPrint : &box == &Check4 ? h.NoPrint : h.BudgetManual;
    // Check4 is inverted: checking it makes NoPrint a blank, unchecking it makes it "1". For the
    // other two, checked is "1" and unchecked a blank.
    const std::string want = &box == &Check4 ? (v == 1 ? " " : "1") : (v == 1 ? "1" : " ");
    // Compared at the field's width of one character; an unchanged value causes no write.
    if (text::fitText(field, 1) == want) return;
    field = want;
    if (&box == &CSCHK2) h.RegYearMonth = store::CurrentYearMonth();
    store::WriteTankaB(shownFiles(), sheet_.SheetRecord, h);
    sheet_.Header = h;
    // The totals are computed again only when CSCHK2 is cleared, after sheet_.Header has taken the
    // new value.
    if (&box == &CSCHK2 && v == 0) ComputeMeiTotals();
}

void MEI_b::check2Clicked() {
    if (showingHeader_) return;
    const int v = Check2.value();
    store::TankaRecordB h = readHeader();
    const bool off = h.Sig4Off == "1";
    // Sig4Off is the opposite of the box, so a write is needed only when the two disagree. With
    // the box checked and Sig4Off "1", the field becomes a blank; with the box checked and the
    // field already blank, the record and its month stay untouched.
    if ((v == 1 && off) || (v == 0 && !off)) {
        h.Sig4Off = v == 1 ? " " : "1";
        h.RegYearMonth = store::CurrentYearMonth();
        store::WriteTankaB(shownFiles(), sheet_.SheetRecord, h);
        sheet_.Header = h;
    }
    ComputeMeiTotals();
}

void MEI_b::zappiOptionClicked() {
    if (showingHeader_) return;
    // Option3[1] is tested first, then Option3[0]; with neither set the choice is None.
    StoreSozappiOption(sheet_, Option3[1].value()   ? SozappiChoice::ThreeDigits
                               : Option3[0].value() ? SozappiChoice::FourDigits
                                                    : SozappiChoice::None);
    showTotals();
}

// ---- lists ----------------------------------------------------------------------

void MEI_b::listDicClicked() {
    const std::string word = ListDic.text();
    ui::ImText* box = FocusedBoxNo == kName ? &imText1 : FocusedBoxNo == kSpec ? &imText2 : nullptr;
    // A word is taken only when the name or the specification box was the last one noted in
    // FocusedBoxNo.
    if (!box) return;
    box->setText(word);
    DicWordPicked = 1;
    box->setFocus();
}

void MEI_b::list1Clicked() {
    // The box is filled first because SaveSheetUnit reads the unit from it.
    imText3.setText(List1.text());
    SaveSheetUnit();
    imText3.setFocus();
}

}  // namespace editor

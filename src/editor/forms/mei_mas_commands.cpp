// The header boxes and options of the basic sheet window, its menus (new,
// copied and deleted sheets, conversion to a plain price, printing, the
// companion windows) and the search panel with the words of the text database.
#include <cmath>
#include <optional>

#include "calc/rerun.h"
#include "editor/forms/command_windows.h"
#include "editor/forms/mei_b.h"
#include "editor/forms/mei_b_slots.h"
#include "editor/forms/sheet_chain_root.h"
#include "editor/forms/mei_mas.h"
#include "editor/forms/price_form_open.h"
#include "editor/forms/sheet_widgets.h"
#include "editor/forms/uchi.h"
#include "editor/mei_mas_sheets.h"
#include "editor/mei_options.h"
#include "editor/mei_words.h"
#include "job/job_settings.h"
#include "job/koji_store.h"
#include "job/state.h"
#include "maint/dic_db.h"
#include "master/forms/tanka_form_base.h"
#include "master/tanka_form_data.h"
#include "platform/db/connection.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/colors.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keys.h"
#include "platform/vb/error.h"
#include "platform/vb/math.h"
#include "platform/vb/settings_file.h"
#include "platform/vb/skip.h"
#include "shell/file_names.h"
#include "shell/form_names.h"
#include "shell/paths.h"
#include "shell/price_search.h"
#include "shell/print_request.h"
#include "shell/search_words.h"
#include "shell/settings.h"
#include "shell/refresh_hold.h"
#include "shell/state.h"
#include "shellui/open_for_request.h"
#include "store/class_master.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "store/uchi_store.h"

namespace editor {

namespace {


// An empty box counts as 0, which lets it be compared with a stored figure.
double boxValue(const ui::ImNumber& box) { return box.value().value_or(0.0); }

// Raises a flag for the length of a scope and lowers it on every way out, exceptions included. It
// sets false rather than the earlier value, so a nested use on the same flag would lower it too
// early.
struct Showing {
    bool& flag;
    explicit Showing(bool& f) : flag(f) { flag = true; }
    ~Showing() { flag = false; }
};

}  // namespace

// ---- header ----------------------------------------------------------------------------

void MEI_MAS::ShowSheetHeader() {
    Showing showing(showingHeader_);
    const store::TankaRecordA h = store::GetTankaA(sheet_.SheetRecord);
    showHeaderBoxes(store::HeaderOf(h));
    imText6.setText(master::ClassBoxText(h.ClassCode));
    Label13.setCaption(master::LookUpClassNames(h.ClassCode[0], h.ClassCode[1], h.ClassCode[2]).label);
}

void MEI_MAS::LoadUnitList() { LoadUnitNames(List1); }

void MEI_MAS::SaveSheetUnit() { StoreMeiMasText(sheet_, MeiHeaderText::Unit, imText3.text()); }

// Writes what the boxes hold now, including text not yet confirmed. Copying, converting, printing
// and closing call it first so that they work on the current header.
void MEI_MAS::SaveSheetHeader() { SaveMeiMasHeader(sheet_, headerBoxes()); }

store::PriceBook MEI_MAS::book() const { return store::BasicPriceBook(); }

void MEI_MAS::wireHeader() {
    // Each box is paired with the number that later identifies it: FocusedBoxNo is compared with
    // these numbers, and storeOwnBox receives them. The class box is the one this window stores
    // itself.
    wireHeaderBoxes({{&imText1, kName}, {&imText2, kSpec}, {&imText3, kUnit}, {&imText4, kCode2}, {&imText5, kCode3},
                     {&imText6, kClass}, {&imMEMO, kMemo}});
    for (int i = 0; i < 3; ++i)
        Option3[static_cast<std::size_t>(i)].onClick = [this] {
            if (showingHeader_) return;
            // The three options share one handler that reads the buttons instead of the index: the
            // second gives '2', the first '1', and the third leaves a blank. The change can alter
            // row contents as well as the price, so the rows are redrawn after the totals.
            SetMeiMasSozappiMode(sheet_, Option3[1].value() ? '2' : Option3[0].value() ? '1' : ' ');
            showTotals();
            RefreshSheetRows();
        };
    Check2.onClick = [this] {
        // Values other than 0 and 1 are ignored, so a third check state stores nothing. The same
        // test guards the other two check boxes.
        if (showingHeader_ || (Check2.value() != 0 && Check2.value() != 1)) return;
        SetMeiMasFourDigits(sheet_, Check2.value() == 1);
        showTotals();
    };
    CSCHK2.onClick = [this] {
        if (showingHeader_ || (CSCHK2.value() != 0 && CSCHK2.value() != 1)) return;
        SetMeiMasBudgetManual(sheet_, CSCHK2.value() == 1);
        showTotals();
    };
    Check1.onClick = [this] {
        if (showingHeader_ || (Check1.value() != 0 && Check1.value() != 1)) return;
        // Concerns printing of the memo alone, so no total is redrawn.
        SetMeiMasMemoPrint(sheet_, Check1.value() == 1);
    };
    Option3[0].onGotFocus = [this] { HideEntryAids(); };
    Option3[1].onGotFocus = [this] { HideEntryAids(); };
    Option3[2].onGotFocus = [this] { HideEntryAids(); };
    CSCHK2.onGotFocus = [this] { HideEntryAids(); };
    ListDic.onClick = [this] {
        DicWordPicked = 1;
        // A picked word goes to the box that had the focus last, if that is the name or the
        // specification. For any other box nothing is copied.
        ui::ImText* box = FocusedBoxNo == kName ? &imText1 : FocusedBoxNo == kSpec ? &imText2 : nullptr;
        if (!box) return;
        box->setText(ListDic.text());
        box->setFocus();
    };
    List1.onClick = [this] {
        // The box must be filled first, since SaveSheetUnit stores the text of the box and not the
        // entry of the list.
        imText3.setText(List1.text());
        SaveSheetUnit();
        imText3.setFocus();
    };
}

int16_t MEI_MAS::storedSheetQty() { return store::GetTankaA(sheet_.SheetRecord).SheetQty; }

void MEI_MAS::storeOwnBox(int boxNo) {
    if (boxNo == kClass) classBoxEnter();
}

// The old row has to lose its colour before the current row changes, because both highlight
// methods work on the current row. moveTo comes last, as HighlightRow leaves the column at -1.
void MEI_MAS::enterGridFromMemo() {
    ClearRowHighlight();
    ss.setRow(LineCount() + 1);
    HighlightRow();
    moveTo(2, LineCount() + 1);
    ss.setFocus();
}

void MEI_MAS::takePickedClass(const std::string& classBox) {
    // The text goes in first because classBoxEnter reads the class back from the box. A picked
    // class thus passes the same check as a typed one and can be refused in the same way.
    imText6.setText(classBox);
    imText6.setFocus();
    classBoxEnter();
    Show();
    activate();
}

void MEI_MAS::classBoxEnter() {
    const std::array<uint8_t, 3> cls = master::ClassOfBox(imText6.text());
    const master::ClassNames names = master::CheckTypedClass(cls[0], cls[1], cls[2]);
    // The large class must exist; a middle or small class must exist only when its number is not
    // 0. So 3-0-0 needs just the large class, while 3-5-0 also needs middle class 5 to be found.
    const bool ok = names.large && (cls[1] == 0 || names.middle) && (cls[2] == 0 || names.small);
    Label13.setCaption(names.label);  // the names found up to a level that is missing
    if (!ok) {
        // A refused class empties the box but leaves the stored class of the sheet unchanged, as
        // the store call below is not reached.
        ui::beep();
        imText6.setText("");
        return;
    }
    StoreMeiMasClass(sheet_, cls);
}

// Stores a confirmed number, then brings the display in line with what was really stored, which
// may differ from what was typed.
void MEI_MAS::storeNumberBox(ui::ImNumber& box) {
    if (&box == &imNumber3) {
        // The budget price is taken from the box only while it is set to manual entry; otherwise
        // the typed figure is not stored.
        if (CSCHK2.value() != 1) return;
        StoreMeiMasNumber(sheet_, MeiHeaderNumber::BudgetPrice, figureOf(box));
        showTotals();
        return;
    }
    const MeiHeaderNumber field = numberFieldOf(box);
    const HeaderFigure stored = StoreMeiMasNumber(sheet_, field, figureOf(box));
    // A work quantity of 0 is shown as an empty box. Other figures are written back only when
    // value or precision differs from the box, so an unchanged entry is not touched.
    if (field == MeiHeaderNumber::WorkQty && stored.value == 0)
        box.clear();
    else if (boxValue(box) != stored.value || box.single() != stored.single)
        showStored(box, field, stored);
    // The work quantity changes neither totals nor rows here; the remaining figures can change
    // both.
    if (field != MeiHeaderNumber::WorkQty) {
        showTotals();
        RefreshSheetRows();
    }
}

// ---- companion windows ------------------------------------------------------------------

void MEI_MAS::wireCommands() {
    calc.onClick = [this] {
        HideEntryAids();
        // The menu opens on the calculation the sheet's price holds (the
        // rerun's validity is not looked at), and the result goes to this
        // price. One that cannot be found is refused (said by the rerun): no menu.
        const std::optional<shell::CalcRequest> request =
            calc::RequestOnStored({shell::CalcTaker::BasicSheet, OwnSlot, sheet_.SheetRecord}, sheet_.SheetCode,
                                  calc::StoredCalculationOf(store::GetTankaA(sheet_.SheetRecord)));
        if (!request) return;
        // Done only once a request exists, so a refused calculation leaves an open class picker as
        // it was.
        ui::forms().unload(shell::form::BUN_SENTAKU);
        shell::OpenCalcMenuFor(CommandWindows(), *this, "calc", shell::form::CALMENU, *request);
    };
    Command3D1.onClick = [this] {
        // The picker starts from the sheet's current class; its first pick
        // files this sheet under a class, later ones search for it.
        shell::PickRequest setting = searchRequest();
        setting.classTo = shell::ClassTaker::BasicSheet;
        shell::HandPickRequest(shell::form::BUN_SENTAKU, setting);
        // The starting class is taken from the box as it stands, so a class typed but not yet
        // confirmed counts too. Request and class are both handed over before the picker opens.
        shell::HandSearch(shell::form::BUN_SENTAKU, {.classKey = store::ClassKey(master::ClassOfBox(imText6.text()))});
        shell::OpenListedWindow(CommandWindows(), *this, "Command3D1", shell::form::BUN_SENTAKU);
    };
    BUNKENsaku.onClick = [this] {
        FrameMJ.setVisible(false);
        HideEntryAids();
        shell::HandPickRequest(shell::form::BUN_SENTAKU, searchRequest());
        shell::OpenListedWindow(CommandWindows(), *this, "BUNKENsaku", shell::form::BUN_SENTAKU);
    };
    KOUMOUKU.onClick = [this] {
        HideEntryAids();
        shell::OpenListedWindow(CommandWindows(), *this, "KOUMOUKU", shell::form::KOUMOKUZ);
    };
    DicMente.onClick = [this] {
        shell::OpenForRequest(CommandWindows(), *this, "DicMente", shell::form::DicCfg, searchRequest());
    };
    ComEDITmoji.onClick = [this] {
        shell::OpenListedWindow(CommandWindows(), *this, "ComEDITmoji", shell::form::mojiedit);
    };
}

// ---- new, copied and deleted sheets, conversion -------------------------------------------

void MEI_MAS::openSheetInSlot(const char* command, int32_t record, int32_t) {
    const auto slot = static_cast<int16_t>(OwnSlot + 1);
    if (slot > kMeiMasDeepestSlot) return;
    OpenMeiMasSheet(slot, record, this, CommandOf(*this, command));
}

void MEI_MAS::wireSheetCommands() {
    SINKIMEI.onClick = [this] {
        FrameMJ.setVisible(false);
        // Without an active row the entry row is used. A full sheet refuses only a row beyond its
        // lines; on an existing line the code can still be replaced.
        const int r = ss.activeRow() >= 1 ? ss.activeRow() : LineCount() + 1;
        if (r > LineCount() && LineCount() >= kMaxMeiLines) {
            ui::beep();
            return;
        }
        // Asked before anything changes; 0 means no code was given, and sheet and grid stay as
        // they are.
        const int32_t code = AskMasCode(job::ShownJobFiles(), MasCodeFor::NewSheet, chainForBreakdown());
        if (code == 0) return;
        moveTo(2, r);
        ss.setText(2, r, std::to_string(code));
        HideEntryAids();
        if (!NewMasSheetOnRow(sheet_, r, code)) return;
        // The line may have been added at the end, so the grid needs its new entry row before the
        // rows are redrawn. The cursor is then set on the new line, from which OpenLineSheet opens
        // the sheet.
        growGrid();
        RefreshSheetRows();
        moveTo(2, r);
        OpenLineSheet("SINKIMEI");
    };
    SINKITANKA.onClick = [this] {
        FrameMJ.setVisible(false);
        const int32_t code = AskMasCode(job::ShownJobFiles(), MasCodeFor::NewPrice, chainForBreakdown());
        if (code == 0) return;
        HideEntryAids();
        // OpenLinePrice receives only the command name, so the new code travels in the sheet state
        // and must be set before the call.
        sheet_.EntryCode = code;
        OpenLinePrice("SINKITANKA");
    };
    COPYMEI.onClick = [this] {
        const int32_t code = AskMasCode(job::ShownJobFiles(), MasCodeFor::BasicCopy, chainForBreakdown());
        if (code == 0) return;
        HideEntryAids();
        // The header is stored before copying so that edits still in the boxes reach the copy. The
        // copy then opens as a nested sheet, leaving this one open.
        SaveSheetHeader();
        const int32_t rec = CopyMasSheet(sheet_, code);
        openSheetInSlot("COPYMEI", rec, code);
    };
    COPYMEIB.onClick = [this] {
        if (shell::state().WorkArea == 0) return;
        const int32_t code = AskMasCode(job::ShownJobFiles(), MasCodeFor::JobCopy, chainForBreakdown());
        if (code == 0) return;
        SaveSheetHeader();
        {
            // The inner block ends the wait cursor as soon as the copy is done, before the windows
            // start closing.
            ui::WaitCursor wait;
            CopyMasSheetToJob(job::ShownJobFiles(), shell::state().CurrentDistrict, sheet_, code);
        }
        // Every basic sheet window closes; the code goes to the job's window
        // the chain was opened from (a job sheet or the breakdown).
        ui::Form* back = meiMasSlots().TopOpener;
        // Closes from the deepest slot up, so that each nested sheet stores its price before the
        // sheet above it is recomputed. This window is among them; its object stays in the table,
        // so the handler can finish.
        for (int16_t s = kMeiMasDeepestSlot; s >= 0; --s)
            if (MEI_MAS* w = meiMasSlots().loaded(s)) w->Unload();
        meiMasSlots().CurMeiMasIndex = 0;
        if (auto* w = dynamic_cast<MEI_b*>(back); w != nullptr && w->isLoaded()) {
            w->Show();
            w->takePriceCode(std::to_string(code));
        } else if (auto* u = dynamic_cast<uchi*>(back); u != nullptr && u->isLoaded()) {
            meiBSlots().CurMeiBIndex = 0;
            u->setEnabled(true);
            u->Show();
            u->takePriceCode(std::to_string(code));
        }
    };
    MEISAKUJO.onClick = [this] {
        // The second button, No, is the default, so a stray Enter does not delete the sheet.
        if (ui::msgBox("本明細書を削除します。", ui::vbYesNo | ui::vbCritical | ui::vbDefaultButton2, std::string()) !=
            ui::vbYes)
            return;
        HideEntryAids();
        // If the deletion is not carried out, the window stays open on its sheet.
        if (!DeleteMasSheet(sheet_)) return;
        CloseSheetChain();
    };
    TANHEN.onClick = [this] {
        if (ui::msgBox("本明細表を単価に変換します。", ui::vbYesNo | ui::vbCritical, std::string()) != ui::vbYes) return;
        HideEntryAids();
        // Boxes are stored while the record is still a sheet; the conversion follows, and then the
        // window closes because it has no sheet left to show.
        SaveSheetHeader();
        ConvertMeiMasToPrice(sheet_);
        CloseSheetChain();
    };
}

// ---- printing --------------------------------------------------------------------------------

void MEI_MAS::printSheet(int16_t direct) {
    HideEntryAids();
    SaveSheetHeader();
    shell::PrintRequest h;
    h.UseTankaB = 0;
    h.CalcBasisPrintFlag = store::ReadCalcBasisFlag();
    h.PrintRecordList = sheet_.LineRecords;
    h.PrintPriceRecordList = sheet_.LinePriceRecords;
    h.PrintSheetRecord = sheet_.SheetRecord;
    const MeiMasTotals& t = sheet_.Totals;
    h.setRateBases({t.BaseBPrice, t.BaseBNiji, 0}, {t.BaseAPrice, t.BaseANiji, 0});
    h.Residual = t.residual;
    // Read once before printing, so that the same range of slots is enabled afterwards as was
    // disabled, even if the index changes meanwhile.
    const int16_t upTo = meiMasSlots().CurMeiMasIndex;
    auto setWindows = [&](bool on) {
        for (int16_t s = 1; s <= upTo; ++s)
            if (MEI_MAS* w = meiMasSlots().loaded(s)) w->setEnabled(on);
    };
    std::optional<shell::ActivateRefreshHold> hold;
    if (direct == 1) {
        setWindows(false);
        ui::forms().unload(shell::form::BUN_SENTAKU);
        hold.emplace();
    }
    h.DirectPrint = direct;
    try {
        shell::runPrint(shell::kMeiPrintJob, h);
    } catch (...) {
        // Windows must be enabled again on failure too, or the chain would stay locked. The hold
        // would end by itself during unwinding, the disabled state would not. The error then goes
        // on to the caller.
        if (direct == 1) {
            hold.reset();
            setWindows(true);
        }
        throw;
    }
    if (direct == 1) {
        hold.reset();
        setWindows(true);
        // Looked up again through the table, since the window may have been unloaded while the job
        // ran.
        if (MEI_MAS* w = meiMasSlots().loaded(OwnSlot)) w->ss.setFocus();
    }
}

void MEI_MAS::wirePrintCommands() {
    // Without a registered print job both commands stay disabled. setMenusEnabled switches just
    // the menu above them, so activating the window does not enable them again.
    const bool job = shell::hasPrint(shell::kMeiPrintJob);
    MEIPRINT.setEnabled(job);
    MEIVIEW.setEnabled(job);
    MEIPRINT.onClick = [this] { printSheet(1); };
    MEIVIEW.onClick = [this] { printSheet(0); };
    PRINTCODE.onClick = [this] {
        const bool on = !PRINTCODE.checked();
        PRINTCODE.setChecked(on);
        // The stored setting is the reverse of the check mark: checked means codes are printed and
        // is kept as 0. Form_Load applies the same reversal when it sets the mark.
        job::state().CodePrintOff = on ? 0 : 1;
        job::WritePrnCodeSetting(job::state().CodePrintOff);
    };
    KEISANP.onClick = [this] { KEISANP.setChecked(ToggleCalcBasisPrint(KEISANP.checked())); };
    TANKANUKI.onClick = [this] {
        const bool on = !TANKANUKI.checked();
        TANKANUKI.setChecked(on);
        job::state().PriceOmitPrint = on ? 1 : 0;
        job::WriteNukipSetting(job::state().PriceOmitPrint);
    };
}

// ---- search panel ----------------------------------------------------------------------------

void MEI_MAS::wireSearchPanel() {
    moji.setEnabled(true);
    wireSearchBox(moji, [this] { startSearch(); });
}

void MEI_MAS::startSearch() {
    shell::PriceSearch search;
    const auto start = shell::StartPriceSearch(imTextMJ.text(), CheckMJ1.value() == 1, CheckMJ2.value() == 1,
                                               LastBoxText[kSearch], search);
    // An outcome of Closed also hides the panel, and any outcome other than Started ends here,
    // before another window is touched.
    if (start == shell::PriceSearchStart::Closed) closeSearchPanel();
    if (start != shell::PriceSearchStart::Started) return;
    leaveForOtherWindow();
    // An open result list is unloaded before it gets the new search, so that it loads again with
    // these words.
    for (const char* name : {shell::form::BUN_SENTAKU, shell::form::bunken}) ui::forms().unload(name);
    shell::HandSearch(shell::form::bunken, search);
    // Over the sheet, which is active again when the list closes.
    shell::HandPickRequest(shell::form::bunken, searchRequest());
    shell::OpenListedCompanion(CommandWindows(), *this, "ComKensaku", shell::form::bunken, ui::OpenerMode::Keep);
}

// A pick of this window's searches, and a price stored in the price dialog
// it opens, come back into this window; its searches offer no copy into
// the job (a basic sheet takes no job price).
bool MEI_MAS::chainForBreakdown() { return BasicChainRoot() == ChainRoot::Breakdown; }

shell::PickRequest MEI_MAS::searchRequest() const {
    // The slot goes along so that a result reaches the sheet that asked for it, even if another
    // sheet window has been active since.
    return {shell::CodeTaker::BasicSheet, shell::CodeTaker::None, OwnSlot};
}

}  // namespace editor

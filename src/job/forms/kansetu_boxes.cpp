// The condition boxes of KANSETU: their table (commit steps, Enter order,
// the choice list of the code boxes), the work-type cascade, the whole-work
// number, the tax rate and the caption refreshes.
#include "job/forms/kansetu.h"

#include <algorithm>
#include <initializer_list>

#include "job/header_labels.h"
#include "job/job_header.h"
#include "job/kansetu_rules.h"
#include "job/keihi_compute.h"
#include "job/state.h"
#include "job/zentai_store.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/key_codes.h"
#include "platform/ui/unhandled_error.h"
#include "platform/vb/math.h"
#include "platform/vb/skip.h"

namespace job {

namespace {

double numOf(const std::string& text) { return vb::Val(text); }
std::string numText(double v) { return vb::NumText(v); }
// A factor or rate box for its Single field (empty is 0).
vb::Single valueOf(const ui::ImNumber& b) { return b.single().value_or(vb::Single(0)); }
int koshuClass(int workType) { return workType > 22 ? 1 : 0; }

}  // namespace

bool KANSETU::codeAccepted(const ui::ImText& box) const {
    const std::pair<const ui::ImText*, HeaderField> fields[] = {
        {&imKOSHU, kFieldWorkType}, {&imZUIno, kFieldWorkType}, {&imMAE, kFieldAdvance}, {&imHOSHO, kFieldGuarantee},
        {&imIMAGE, kFieldEnv},      {&imEntei, kFieldLevee},    {&imHOSEI, kFieldCorrection}};
    for (const auto& [b, field] : fields)
        if (b == &box) return EnterAccepted(field, box.text());
    return true;
}

void KANSETU::factorChanged(ui::ImNumber& box, bool kyotu) {
    if (IsLoading == 1 || !box.inRange()) return;
    // Class 6 has no factor 0: a typed 0 becomes 1 (an empty box stays empty).
    if (imHOSEI.number() == 6 && box.value() && *box.value() == 0) {
        IsLoading = 1;
        box.setValue(1);
        IsLoading = 0;
    }
    const vb::Single v = valueOf(box);
    commit([kyotu, v](KojiRecord& r) { (kyotu ? r.KyotuFactor : r.GenbaFactor)[1] = v; }, true, &box);
}

void KANSETU::wireBoxes() {
    const State& s = state();
    const HoseiParameters& h = s.Hosei;
    // cut: a typed code, a whole number
    const auto num = [](const ui::ImText& b) { return static_cast<int>(b.number()); };
    const auto accepted = [this](const ui::ImText& box) {
        return [this, &box](const std::string&) { return codeAccepted(box); };
    };
    const auto koshuNames = [&s](ui::ListBox& l) {
        for (int i = 1; i <= kKoshuCount; ++i) l.addItem(s.KoshuNames[static_cast<std::size_t>(i)]);
    };
    // Changes: the commit step of each box. A code its field cannot take,
    // or a number outside the box's range, is not stored and not computed
    // with: the computation waits for a valid value.
    const auto codeChange = [this](ui::ImText& box, std::function<void(KojiRecord&, const std::string&)> set) {
        return [this, &box, set] {
            if (!codeAccepted(box)) return;
            const std::string t = box.text();
            commit([set, t](KojiRecord& r) { set(r, t); }, true, &box);
        };
    };
    const auto rateChange = [this](ui::ImNumber& box, SinglePair KojiRecord::*field) {
        return [this, &box, field] {
            if (!box.inRange()) return;
            const vb::Single v = valueOf(box);
            commit([field, v](KojiRecord& r) { (r.*field)[1] = v; }, true, &box);
        };
    };
    ui::EntryChain::Options o;
    // A code outside its field's range is refused as the job form refuses
    // it: a beep, and the focus stays until the code is put right.
    o.beepOnRefusal = true;
    // A row selected by the program when the list opens never overwrites
    // what the box holds: only a pick by the user commits.
    o.preselectPicks = false;
    // Under the caption of the box, as wide as the longest entry and wholly
    // inside the window.
    o.placeList = [this](QWidget* under) {
        const QPoint at = under->mapTo(this, QPoint(4, under->height()));
        const int w = std::min(std::max(420, List1.sizeHint().width()), width());
        List1.setGeometry(std::clamp(at.x(), 0, std::max(0, width() - w)), at.y(), w, 160);
    };
    chain_.setOptions(std::move(o));
    chain_.setFillingFlag(IsLoading);
    chain_.wire({
        {.box = &imKOSHU, .number = kBoxKoshu, .sideLabel = &LabKOSHU, .check = accepted(imKOSHU),
         .enter = [this] { ShowKoshuCaption(); }, .next = &imMAE,
         .change = [this] { koshuCascade(); },
         .options = [num, koshuNames, this](ui::ListBox& l) -> std::optional<int> {
             koshuNames(l);
             return num(imKOSHU) - 1;
         },
         .pick = [this, &s](int r) {
             imKOSHU.setText(numText(r + 1));
             LabKOSHU.setCaption(s.KoshuNames[static_cast<std::size_t>(r + 1)]);
         },
         .listNext = &imMAE},
        {.box = &imMAE, .number = kBoxMae, .sideLabel = &LabMAE, .check = accepted(imMAE),
         .enter = [this] { ShowMaeCaption(); }, .next = &imHOSHO,
         .change = codeChange(imMAE, [](KojiRecord& r, const std::string& t) { r.AdvanceClass[1] = t; }),
         .options = [num, &h, this](ui::ListBox& l) -> std::optional<int> {
             for (int i = 1; i <= h.MaeOptionCount; ++i) l.addItem(h.MaeHoseiTexts[static_cast<std::size_t>(i)]);
             return num(imMAE) - 1;
         },
         .pick = [this, &h](int r) {
             imMAE.setText(numText(r + 1));
             LabMAE.setCaption(h.MaeHoseiTexts[static_cast<std::size_t>(r + 1)]);
         },
         .listNext = &imHOSHO},
        {.box = &imHOSHO, .number = kBoxHosho, .sideLabel = &LabHOSHO, .check = accepted(imHOSHO),
         .enter = [this] { ShowHoshoCaption(); }, .next = &imIMAGE,
         .change = codeChange(imHOSHO,
                              [](KojiRecord& r, const std::string& t) { r.GuaranteeClass[1] = numOf(t) != 0 ? t : "0"; }),
         .options = [num, &h, this](ui::ListBox& l) -> std::optional<int> {
             for (int i = 1; i <= h.HoshoOptionCount; ++i) l.addItem(h.HoshoTexts[static_cast<std::size_t>(i)]);
             return num(imHOSHO) - 1;
         },
         .pick = [this, &h](int r) {
             imHOSHO.setText(numText(r + 1));
             LabHOSHO.setCaption(h.HoshoTexts[static_cast<std::size_t>(r + 1)]);
         },
         .listNext = &imIMAGE},
        {.box = &imIMAGE, .number = kBoxImage, .sideLabel = &LabIMAGE, .check = accepted(imIMAGE),
         .enter = [this] { ShowKankyoCaption(); }, .next = &imHOSEI,
         .change = [this] {
             if (!codeAccepted(imIMAGE)) return;
             imNuHOSEII.setEnabled(false);
             const std::string t = imIMAGE.text();
             commit([t](KojiRecord& r) {
                 r.EnvClass[1] = t;
                 r.ImageUpRate[1] = 0;
             }, true, &imIMAGE);
         },
         .options = [num, this](ui::ListBox& l) -> std::optional<int> {
             for (const char* x : kImageTexts) l.addItem(x);
             return num(imIMAGE);
         },
         .pick = [this](int r) {
             imIMAGE.setText(numText(r));
             LabIMAGE.setCaption(kImageTexts[static_cast<std::size_t>(std::min(r, 2))]);
         },
         .listNext = &imHOSEI},
        {.box = &imEntei, .number = kBoxEntei, .sideLabel = &LaEntei, .check = accepted(imEntei),
         .enter = [this] { ShowEnteiCaption(); }, .next = &imEntei,
         .change = codeChange(imEntei, [](KojiRecord& r, const std::string& t) { r.LeveeHeightClass = t; }),
         .options = [num, this](ui::ListBox& l) -> std::optional<int> {
             for (const char* x : kEnteiTexts) l.addItem(x);
             return num(imEntei);
         },
         .pick = [this](int r) {
             imEntei.setText(numText(r));
             LaEntei.setCaption(kEnteiTexts[r == 0 ? 0 : 1]);
         }},
        {.box = &imHOSEI, .number = kBoxHosei, .sideLabel = &LabHOSEI, .check = accepted(imHOSEI),
         .enter = [this] { ShowHoseiCaption(); }, .next = &ss,
         .change = [this] {
             if (!codeAccepted(imHOSEI)) return;
             Frame1.setVisible(true);
             const std::string t = numText(imHOSEI.number());
             // The statement is rewritten but its window is not brought back.
             commit([t](KojiRecord& r) { r.CorrectionClass[1] = t; }, false, &imHOSEI);
         },
         .options = [num, &h, this](ui::ListBox& l) -> std::optional<int> {
             const int t = num(imKOSHU);
             for (int i = 1; i <= h.HoseiOptionCount; ++i)
                 l.addItem(h.HoseiKubunTexts[static_cast<std::size_t>(koshuClass(t))][static_cast<std::size_t>(i)]);
             return num(imHOSEI) - 1;
         },
         .pick = [this, &h, num](int r) {
             const int t = num(imKOSHU);
             imHOSEI.setText(numText(r + 1));
             ShowHoseiCaption();
             LabHOSEI.setCaption(h.HoseiKubunTexts[static_cast<std::size_t>(koshuClass(t))][static_cast<std::size_t>(r + 1)]);
             ApplyHoseiClass(imHOSEI.text(), t);
             const int cls = num(imHOSEI);
             if (imIMAGE.number() == 1 && (cls < 5 || cls == 6))
                 imNuHOSEII.setValue(0);
             else
                 imNuHOSEII.clear();
             ResetHoseiMarks();
             HideChoiceList();
         },
         .listNext = &ss},
        {.box = &imZUIno, .number = kBoxZuiji, .sideLabel = &Label3, .check = accepted(imZUIno),
         .enter = [this] { ShowZuijiKoshuCaption(); },
         .change = codeChange(imZUIno,
                              // cut: a typed code, a whole number
                              [](KojiRecord& r, const std::string& t) { r.ZuijiWorkType = static_cast<int16_t>(numOf(t)); }),
         .options = [num, koshuNames, this](ui::ListBox& l) -> std::optional<int> {
             koshuNames(l);
             return num(imZUIno) - 1;
         },
         .pick = [this, &s](int r) {
             imZUIno.setText(numText(r + 1));
             Label3.setCaption(s.KoshuNames[static_cast<std::size_t>(r + 1)]);
         },
         .listAnchor = &Frame1},
        {.box = &imNuHOSEIK, .next = &imNuHOSEIG, .change = [this] { factorChanged(imNuHOSEIK, true); }},
        {.box = &imNuHOSEIG,
         .nextOf = [this]() -> QWidget* {
             if (imIMAGE.text() == "1" && imNuHOSEII.isVisible()) return &imNuHOSEII;
             return nullptr;
         },
         .change = [this] { factorChanged(imNuHOSEIG, false); }},
        {.box = &imNuHOSEII, .change = rateChange(imNuHOSEII, &KojiRecord::ImageUpRate)},
        {.box = &imKyotuhosei, .next = &imgenbahosei, .change = rateChange(imKyotuhosei, &KojiRecord::KyotuAddRate)},
        {.box = &imgenbahosei, .next = &imipanhosei, .change = rateChange(imgenbahosei, &KojiRecord::GenbaAddRate)},
        {.box = &imipanhosei, .change = rateChange(imipanhosei, &KojiRecord::IppanAddRate)},
        {.box = &imZEI, .enter = [this] { commitTax(); }},
        {.box = &imNO, .enter = [this] { commitZentaiNo(); }},
    });
    for (ui::InputBox* b : std::initializer_list<ui::InputBox*>{&imKOSHU, &imMAE, &imHOSHO, &imIMAGE, &imEntei, &imHOSEI,
                                                               &imZUIno, &imNuHOSEIK, &imNuHOSEIG, &imNuHOSEII,
                                                               &imKyotuhosei, &imgenbahosei, &imipanhosei, &imZEI})
        waitForCommit(*b);
}

void KANSETU::koshuCascade() {
    if (IsLoading == 1 || !codeAccepted(imKOSHU)) return;
    const int t = static_cast<int>(imKOSHU.number());  // cut: a typed code, a whole number
    Label1[8]->setVisible(t == 8);
    if (t == 8) {
        imEntei.setEnabled(true);
        imEntei.setVisible(true);
        LaEntei.setVisible(true);
    } else {
        imHOSEI.setEnabled(true);
        imEntei.setEnabled(false);
        imEntei.setText("");
        LaEntei.setCaption("");
        imEntei.setVisible(false);
        LaEntei.setVisible(false);
    }
    LaBCHOKO2.setVisible(t > 22);
    Labelkz.setVisible(t > 22);
    imNuHOSEII.setVisible(false);
    Label1[18]->setVisible(false);
    if (shownJob().CorrectionClass[1] == "1") imNuHOSEII.setValue(0);
    ApplyHoseiClass(imHOSEI.text(), t);
    ResetHoseiMarks();
    const vb::Single k = valueOf(imNuHOSEIK), g = valueOf(imNuHOSEIG);
    storeAndRecompute([t, k, g](KojiRecord& r) {
        r.WorkType = static_cast<int16_t>(t);
        r.KyotuFactor[1] = k;
        r.GenbaFactor[1] = g;
    }, true, &imKOSHU);
    if (imHOSEI.text() != "6") {
        Frame1.setVisible(true);
    } else {
        Frame1.setVisible(false);
        Check1.setValue(0);
        for (ui::ImNumber* b : {&imKyotuhosei, &imgenbahosei, &imipanhosei}) b->setEnabled(true);
    }
}

void KANSETU::commitZentaiNo() {
    State& s = state();
    const double n = imNO.number();
    s.CurrentZentaiNo = static_cast<int32_t>(n);  // cut: a typed number (job, record, class), a whole number
    if (n < 0 || n > 9999999) {
        ui::beep();
        return;
    }
    if (n == 0) {
        storeField([](KojiRecord& r) {
            r.ContractMode = 0;
            r.ZentaiNo = 0;
        });
        takePriced(CalcKojiKeihi(shownJob(), s.CurrentJobRecord, shownPiled_));
        WriteKeihiStatement();
        for (auto& l : Label2) l->setCaption("");
        Frame1.setVisible(false);
    // cut: a typed number (job, record, class), a whole number
    } else if (LoadZentaiByNumber(static_cast<int32_t>(n))) {
        const bool zuiji = Check1.value() == 1;
        for (ui::ImNumber* b : {&imKyotuhosei, &imgenbahosei, &imipanhosei}) b->setEnabled(!zuiji);
        storeField([&](KojiRecord& r) {
            r.ContractMode = zuiji ? 2 : 1;
            r.ZentaiNo = static_cast<int32_t>(n);  // cut: a typed number (job, record, class), a whole number
        });
        takePriced(RecomputeByContractMode(shownJob(), s.CurrentJobRecord, shownZentai(), shownPiled_));
        WriteKeihiStatement();
        ShowZentaiName();
        tellUnpricedZentai();
        Frame1.setVisible(shownJob().CorrectionClass[1] != "6");
    }
    ShowKeihiSheet();
    ss.setFocus();
}

void KANSETU::commitTax() {
    const double v = imZEI.value().value_or(0);
    if (v < 0) {
        ui::beep();
        return;
    }
    // cut: the tax rate typed in whole percent
    storeAndRecompute([v](KojiRecord& r) { r.JobTaxRate[1] = vb::CInt(v); }, true, &imZEI);
}

// --- captions -----------------------------------------------------------------------

void KANSETU::ShowKoshuCaption() {
    const double v = vb::CLng(imKOSHU.number());  // cut: a typed code, a whole number
    // cut: a typed code, a whole number
    if (v > 0 && v <= kKoshuCount) LabKOSHU.setCaption(state().KoshuNames[static_cast<std::size_t>(v)]);
}

void KANSETU::ShowMaeCaption() {
    const HoseiParameters& h = state().Hosei;
    const double v = vb::CLng(imMAE.number());  // cut: a typed code, a whole number
    // cut: a typed code, a whole number
    if (v > 0 && v <= h.MaeOptionCount) LabMAE.setCaption(h.MaeHoseiTexts[static_cast<std::size_t>(v)]);
}

void KANSETU::ShowHoshoCaption() {
    const HoseiParameters& h = state().Hosei;
    const double v = vb::CLng(imHOSHO.number());  // cut: a typed code, a whole number
    // cut: a typed code, a whole number
    if (v > 0 && v <= h.HoshoOptionCount) LabHOSHO.setCaption(h.HoshoTexts[static_cast<std::size_t>(v)]);
}

void KANSETU::ShowKankyoCaption() {
    const double v = vb::CLng(imIMAGE.number());  // cut: a typed code, a whole number
    // cut: a typed code, a whole number
    if (v >= 0 && v <= 2) LabIMAGE.setCaption(kImageTexts[static_cast<std::size_t>(v)]);
}

void KANSETU::ShowEnteiCaption() {
    const double v = vb::CLng(imEntei.number());  // cut: a typed code, a whole number
    // cut: a typed code, a whole number
    if (v == 0 || v == 1) LaEntei.setCaption(kEnteiTexts[static_cast<std::size_t>(v)]);
}

void KANSETU::ShowZuijiKoshuCaption() {
    const double v = vb::CLng(imZUIno.number());  // cut: a typed code, a whole number
    // cut: a typed code, a whole number
    if (v > 0 && v <= kKoshuCount) Label3.setCaption(state().KoshuNames[static_cast<std::size_t>(v)]);
}

void KANSETU::ShowHoseiCaption() {
    const HoseiParameters& h = state().Hosei;
    const double v = vb::CLng(imHOSEI.number());  // cut: a typed code, a whole number
    if (v <= 0 || v > h.HoseiOptionCount) return;
    const int t = static_cast<int>(imKOSHU.number());  // cut: a typed code, a whole number
    // The sixth class has no text for the work types above 22.
    if (t > 22 && imHOSEI.text() == "6") imHOSEI.setText("5");
    const auto cls = static_cast<std::size_t>(vb::CLng(imHOSEI.number()));  // cut: a typed code, a whole number
    LabHOSEI.setCaption(h.HoseiKubunTexts[static_cast<std::size_t>(koshuClass(t))][cls]);
    ResetHoseiMarks();
}

void KANSETU::ResetHoseiMarks() {
    for (auto& l : hoseiX) l->setCaption("(Ｘ)");
}

void KANSETU::ApplyHoseiClass(const std::string& cls, int workType) {
    if (const auto f = FactorsOfClass(state().Hosei, cls, workType)) {
        imNuHOSEIK.setValue(f->Kyotu);
        imNuHOSEIG.setValue(f->Genba);
    }
}

}  // namespace job

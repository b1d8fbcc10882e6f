// The condition boxes of KANSETU: their commit steps, the work-type cascade,
// the whole-work number, the tax rate, the caption refreshes and the choice
// list shared by the code boxes.
#include "job/forms/kansetu.h"

#include <algorithm>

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

#include <QKeyEvent>

namespace job {

namespace {

double numOf(const std::string& text) { return vb::Val(text); }
std::string numText(double v) { return vb::NumText(v); }
float valueOf(const ui::ImNumber& b) { return static_cast<float>(b.value().value_or(0)); }
int koshuClass(int workType) { return workType > 22 ? 1 : 0; }

const char* const kImageTexts[3] = {"なし", "地方部", "市街地"};
const char* const kEnteiTexts[2] = {"20m未満", "20m以上"};

}  // namespace

void KANSETU::codeBoxFocused(ui::ImText& box, int no) {
    FocusedBoxNo = no;
    HideChoiceList();
    box.paintFocused(true);
    ShowChoiceList();
}

void KANSETU::numberBoxFocused(ui::InputBox& box) {
    FocusedBoxNo = 0;
    HideChoiceList();
    box.paintFocused(true);
}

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
    if (numOf(imHOSEI.text()) == 6 && box.value() && *box.value() == 0) {
        IsLoading = 1;
        box.setValue(1);
        IsLoading = 0;
    }
    const float v = valueOf(box);
    commit([kyotu, v](KojiRecord& r) { (kyotu ? r.KyotuFactor : r.GenbaFactor)[1] = v; });
}

void KANSETU::wireBoxes() {
    const std::pair<ui::ImText*, int> codeBoxes[] = {{&imKOSHU, kBoxKoshu}, {&imMAE, kBoxMae},   {&imIMAGE, kBoxImage},
                                                      {&imHOSEI, kBoxHosei}, {&imHOSHO, kBoxHosho}, {&imZUIno, kBoxZuiji},
                                                      {&imEntei, kBoxEntei}};
    for (auto [box, no] : codeBoxes) {
        box->onGotFocus = [this, box, no] { codeBoxFocused(*box, no); };
        box->onLostFocus = [box] { box->paintFocused(false); };
        box->onKeyDown = [this](int16_t& key, int16_t) {
            if (key == ui::kKeyUp || key == ui::kKeyDown) List1.setFocus();
        };
    }
    for (ui::ImNumber* box : {&imNuHOSEIK, &imNuHOSEIG, &imNuHOSEII, &imKyotuhosei, &imgenbahosei, &imipanhosei, &imZEI}) {
        box->onGotFocus = [this, box] { numberBoxFocused(*box); };
        box->onLostFocus = [box] { box->paintFocused(false); };
    }
    imNuHOSEIK.onLostFocus = [this] {
        imNuHOSEIK.paintFocused(false);
        FocusedBoxNo = 0;
    };
    imNO.onGotFocus = [this] {
        imNO.paintFocused(true);
        HideChoiceList();
        FocusedBoxNo = 0;
    };
    imNO.onLostFocus = [this] {
        imNO.paintFocused(false);
        FocusedBoxNo = 0;
    };
    // Enter: the caption and the next box.
    const auto onEnter = [](ui::InputBox& box, std::function<void()> action) {
        box.onKeyPress = [action](int16_t& key) {
            if (key != 13) return;
            key = 0;
            action();
        };
    };
    // A code outside its field's range is refused as the job form refuses
    // it: a beep, and the focus stays until the code is put right.
    const auto onCodeEnter = [this, onEnter](ui::ImText& box, std::function<void()> action) {
        onEnter(box, [this, &box, action] {
            if (!codeAccepted(box)) {
                ui::beep();
                return;
            }
            action();
        });
    };
    onCodeEnter(imKOSHU, [this] { ShowKoshuCaption(); imMAE.setFocus(); });
    onCodeEnter(imMAE, [this] { ShowMaeCaption(); imHOSHO.setFocus(); });
    onCodeEnter(imHOSHO, [this] { ShowHoshoCaption(); imIMAGE.setFocus(); });
    onCodeEnter(imIMAGE, [this] { ShowKankyoCaption(); imHOSEI.setFocus(); });
    onCodeEnter(imEntei, [this] { ShowEnteiCaption(); imEntei.setFocus(); });
    onCodeEnter(imHOSEI, [this] { ShowHoseiCaption(); ss.setFocus(); });
    onCodeEnter(imZUIno, [this] { ShowZuijiKoshuCaption(); });
    onEnter(imNuHOSEIK, [this] { imNuHOSEIG.setFocus(); });
    onEnter(imNuHOSEIG, [this] {
        if (imIMAGE.text() == "1" && imNuHOSEII.isVisible()) imNuHOSEII.setFocus();
    });
    onEnter(imKyotuhosei, [this] { imgenbahosei.setFocus(); });
    onEnter(imgenbahosei, [this] { imipanhosei.setFocus(); });
    onEnter(imZEI, [this] { commitTax(); });
    onEnter(imNO, [this] { commitZentaiNo(); });

    // Changes: the commit step of each box. A code its field cannot take,
    // or a number outside the box's range, is not stored and not computed
    // with: the computation waits for a valid value.
    imKOSHU.onChange = [this] { koshuCascade(); };
    imMAE.onChange = [this] {
        if (!codeAccepted(imMAE)) return;
        const std::string t = imMAE.text();
        commit([t](KojiRecord& r) { r.AdvanceClass[1] = t; });
    };
    imHOSHO.onChange = [this] {
        if (!codeAccepted(imHOSHO)) return;
        const std::string t = numOf(imHOSHO.text()) != 0 ? imHOSHO.text() : "0";
        commit([t](KojiRecord& r) { r.GuaranteeClass[1] = t; });
    };
    imIMAGE.onChange = [this] {
        if (IsLoading == 1 || !codeAccepted(imIMAGE)) return;
        imNuHOSEII.setEnabled(false);
        const std::string t = imIMAGE.text();
        commit([t](KojiRecord& r) {
            r.EnvClass[1] = t;
            r.ImageUpRate[1] = 0;
        });
    };
    imEntei.onChange = [this] {
        if (!codeAccepted(imEntei)) return;
        const std::string t = imEntei.text();
        commit([t](KojiRecord& r) { r.LeveeHeightClass = t; });
    };
    imHOSEI.onChange = [this] {
        if (IsLoading == 1 || !codeAccepted(imHOSEI)) return;
        Frame1.setVisible(true);
        const std::string t = numText(numOf(imHOSEI.text()));
        // The statement is rewritten but its window is not brought back.
        commit([t](KojiRecord& r) { r.CorrectionClass[1] = t; }, false);
    };
    imZUIno.onChange = [this] {
        if (!codeAccepted(imZUIno)) return;
        const auto v = static_cast<int16_t>(numOf(imZUIno.text()));
        commit([v](KojiRecord& r) { r.ZuijiWorkType = v; });
    };
    imNuHOSEIK.onChange = [this] { factorChanged(imNuHOSEIK, true); };
    imNuHOSEIG.onChange = [this] { factorChanged(imNuHOSEIG, false); };
    imNuHOSEII.onChange = [this] {
        if (!imNuHOSEII.inRange()) return;
        const float v = valueOf(imNuHOSEII);
        commit([v](KojiRecord& r) { r.ImageUpRate[1] = v; });
    };
    imKyotuhosei.onChange = [this] {
        if (!imKyotuhosei.inRange()) return;
        const float v = valueOf(imKyotuhosei);
        commit([v](KojiRecord& r) { r.KyotuAddRate[1] = v; });
    };
    imgenbahosei.onChange = [this] {
        if (!imgenbahosei.inRange()) return;
        const float v = valueOf(imgenbahosei);
        commit([v](KojiRecord& r) { r.GenbaAddRate[1] = v; });
    };
    imipanhosei.onChange = [this] {
        if (!imipanhosei.inRange()) return;
        const float v = valueOf(imipanhosei);
        commit([v](KojiRecord& r) { r.IppanAddRate[1] = v; });
    };

    List1.onClick = [this] {
        // Only a pick by the user commits: a row selected by the program
        // (showing the list) never overwrites what the box holds.
        if (listFromCode_) return;
        pickFromList();
    };
    List1.onDblClick = [this] { List1.setVisible(false); };
    List1.installEventFilter(this);
}

void KANSETU::koshuCascade() {
    if (IsLoading == 1 || !codeAccepted(imKOSHU)) return;
    const int t = static_cast<int>(numOf(imKOSHU.text()));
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
    if (state().JobRecordBuffer.CorrectionClass[1] == "1") imNuHOSEII.setValue(0);
    ApplyHoseiClass(imHOSEI.text(), t);
    ResetHoseiMarks();
    const float k = valueOf(imNuHOSEIK), g = valueOf(imNuHOSEIG);
    storeAndRecompute([t, k, g](KojiRecord& r) {
        r.WorkType = static_cast<int16_t>(t);
        r.KyotuFactor[1] = k;
        r.GenbaFactor[1] = g;
    });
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
    const double n = numOf(imNO.text());
    s.CurrentZentaiNo = static_cast<int32_t>(n);
    if (n < 0 || n > 9999999) {
        ui::beep();
        return;
    }
    if (n == 0) {
        StoreJobField([](KojiRecord& r) {
            r.ContractMode = 0;
            r.ZentaiNo = 0;
        });
        CalcKojiKeihi();
        WriteKeihiStatement();
        for (auto& l : Label2) l->setCaption("");
        Frame1.setVisible(false);
    } else if (LoadZentaiByNumber(static_cast<int32_t>(n))) {
        const bool zuiji = Check1.value() == 1;
        for (ui::ImNumber* b : {&imKyotuhosei, &imgenbahosei, &imipanhosei}) b->setEnabled(!zuiji);
        StoreJobField([&](KojiRecord& r) {
            r.ContractMode = zuiji ? 2 : 1;
            r.ZentaiNo = static_cast<int32_t>(n);
        });
        RecomputeByContractMode();
        WriteKeihiStatement();
        ShowZentaiName();
        Frame1.setVisible(s.JobRecordBuffer.CorrectionClass[1] != "6");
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
    storeAndRecompute([v](KojiRecord& r) { r.JobTaxRate[1] = vb::CInt(v); });
}

// --- captions -----------------------------------------------------------------------

void KANSETU::ShowKoshuCaption() {
    const double v = vb::CLng(numOf(imKOSHU.text()));
    if (v > 0 && v <= kKoshuCount) LabKOSHU.setCaption(state().KoshuNames[static_cast<std::size_t>(v)]);
}

void KANSETU::ShowMaeCaption() {
    const HoseiParameters& h = state().Hosei;
    const double v = vb::CLng(numOf(imMAE.text()));
    if (v > 0 && v <= h.MaeOptionCount) LabMAE.setCaption(h.MaeHoseiTexts[static_cast<std::size_t>(v)]);
}

void KANSETU::ShowHoshoCaption() {
    const HoseiParameters& h = state().Hosei;
    const double v = vb::CLng(numOf(imHOSHO.text()));
    if (v > 0 && v <= h.HoshoOptionCount) LabHOSHO.setCaption(h.HoshoTexts[static_cast<std::size_t>(v)]);
}

void KANSETU::ShowKankyoCaption() {
    const double v = vb::CLng(numOf(imIMAGE.text()));
    if (v >= 0 && v <= 2) LabIMAGE.setCaption(kImageTexts[static_cast<std::size_t>(v)]);
}

void KANSETU::ShowEnteiCaption() {
    const double v = vb::CLng(numOf(imEntei.text()));
    if (v == 0 || v == 1) LaEntei.setCaption(kEnteiTexts[static_cast<std::size_t>(v)]);
}

void KANSETU::ShowZuijiKoshuCaption() {
    const double v = vb::CLng(numOf(imZUIno.text()));
    if (v > 0 && v <= kKoshuCount) Label3.setCaption(state().KoshuNames[static_cast<std::size_t>(v)]);
}

void KANSETU::ShowHoseiCaption() {
    const HoseiParameters& h = state().Hosei;
    const double v = vb::CLng(numOf(imHOSEI.text()));
    if (v <= 0 || v > h.HoseiOptionCount) return;
    const int t = static_cast<int>(numOf(imKOSHU.text()));
    // The sixth class has no text for the work types above 22.
    if (t > 22 && imHOSEI.text() == "6") imHOSEI.setText("5");
    const auto cls = static_cast<std::size_t>(vb::CLng(numOf(imHOSEI.text())));
    LabHOSEI.setCaption(h.HoseiKubunTexts[static_cast<std::size_t>(koshuClass(t))][cls]);
    ResetHoseiMarks();
}

void KANSETU::ResetHoseiMarks() {
    for (auto& l : hoseiX) l->setCaption("(Ｘ)");
}

void KANSETU::ApplyHoseiClass(const std::string& cls, int workType) {
    const HoseiParameters& h = state().Hosei;
    if (cls != "1") {
        const auto k = static_cast<int>(vb::CLng(numOf(cls)));
        if (k < 0 || k > 6) return;  // classes 7..9 have no factors
        imNuHOSEIK.setValue(h.HoseiKyotuFactors[0][static_cast<std::size_t>(k)]);
        imNuHOSEIG.setValue(h.HoseiGenbaFactors[0][static_cast<std::size_t>(k)]);
    } else if (workType == 5 || workType == 7 || workType == 10 || workType == 11 || workType == 21) {
        imNuHOSEIK.setValue(h.HoseiSpecialFactors[0]);
        imNuHOSEIG.setValue(h.HoseiSpecialFactors[1]);
    } else {
        imNuHOSEIK.setValue(h.HoseiKyotuFactors[0][1]);
        imNuHOSEIG.setValue(h.HoseiGenbaFactors[0][1]);
    }
}

// --- choice list ----------------------------------------------------------------------

void KANSETU::ShowChoiceList() {
    const State& s = state();
    const HoseiParameters& h = s.Hosei;
    List1.clear();
    const int t = static_cast<int>(numOf(imKOSHU.text()));
    QWidget* under = nullptr;
    int selected = -1;
    const auto num = [](const ui::ImText& b) { return static_cast<int>(numOf(b.text())); };
    switch (FocusedBoxNo) {
        case kBoxKoshu:
        case kBoxZuiji:
            for (int i = 1; i <= kKoshuCount; ++i) List1.addItem(s.KoshuNames[static_cast<std::size_t>(i)]);
            under = FocusedBoxNo == kBoxKoshu ? static_cast<QWidget*>(&LabKOSHU) : &Frame1;
            selected = num(FocusedBoxNo == kBoxKoshu ? imKOSHU : imZUIno) - 1;
            break;
        case kBoxMae:
            for (int i = 1; i <= h.MaeOptionCount; ++i) List1.addItem(h.MaeHoseiTexts[static_cast<std::size_t>(i)]);
            under = &LabMAE;
            selected = num(imMAE) - 1;
            break;
        case kBoxImage:
            for (const char* x : kImageTexts) List1.addItem(x);
            under = &LabIMAGE;
            selected = num(imIMAGE);
            break;
        case kBoxHosei:
            for (int i = 1; i <= h.HoseiOptionCount; ++i)
                List1.addItem(h.HoseiKubunTexts[static_cast<std::size_t>(koshuClass(t))][static_cast<std::size_t>(i)]);
            under = &LabHOSEI;
            selected = num(imHOSEI) - 1;
            break;
        case kBoxHosho:
            for (int i = 1; i <= h.HoshoOptionCount; ++i) List1.addItem(h.HoshoTexts[static_cast<std::size_t>(i)]);
            under = &LabHOSHO;
            selected = num(imHOSHO) - 1;
            break;
        case kBoxEntei:
            for (const char* x : kEnteiTexts) List1.addItem(x);
            under = &LaEntei;
            selected = num(imEntei);
            break;
        default: return;
    }
    if (under) {
        // Under the caption of the box, as wide as the longest entry and
        // wholly inside the window.
        const QPoint at = under->mapTo(this, QPoint(4, under->height()));
        const int w = std::min(std::max(420, List1.sizeHint().width()), width());
        List1.setGeometry(std::clamp(at.x(), 0, std::max(0, width() - w)), at.y(), w, 160);
    }
    if (selected >= 0 && selected < List1.listCount()) {
        listFromCode_ = true;
        vb::trySkip([&] { List1.setListIndex(selected); });
        listFromCode_ = false;
    }
    List1.setVisible(true);
    List1.raise();
}

void KANSETU::pickFromList() {
    const int r = List1.listIndex();
    if (r < 0) return;
    const State& s = state();
    switch (FocusedBoxNo) {
        case kBoxKoshu:
            imKOSHU.setText(numText(r + 1));
            LabKOSHU.setCaption(s.KoshuNames[static_cast<std::size_t>(r + 1)]);
            break;
        case kBoxMae:
            imMAE.setText(numText(r + 1));
            LabMAE.setCaption(s.Hosei.MaeHoseiTexts[static_cast<std::size_t>(r + 1)]);
            break;
        case kBoxHosho:
            imHOSHO.setText(numText(r + 1));
            LabHOSHO.setCaption(s.Hosei.HoshoTexts[static_cast<std::size_t>(r + 1)]);
            break;
        case kBoxZuiji:
            imZUIno.setText(numText(r + 1));
            Label3.setCaption(s.KoshuNames[static_cast<std::size_t>(r + 1)]);
            break;
        case kBoxImage:
            imIMAGE.setText(numText(r));
            LabIMAGE.setCaption(kImageTexts[std::min(r, 2)]);
            break;
        case kBoxEntei:
            imEntei.setText(numText(r));
            LaEntei.setCaption(kEnteiTexts[r == 0 ? 0 : 1]);
            break;
        case kBoxHosei: {
            const int t = static_cast<int>(numOf(imKOSHU.text()));
            imHOSEI.setText(numText(r + 1));
            ShowHoseiCaption();
            LabHOSEI.setCaption(s.Hosei.HoseiKubunTexts[static_cast<std::size_t>(koshuClass(t))][static_cast<std::size_t>(r + 1)]);
            ApplyHoseiClass(imHOSEI.text(), t);
            const int cls = static_cast<int>(numOf(imHOSEI.text()));
            if (numOf(imIMAGE.text()) == 1 && (cls < 5 || cls == 6))
                imNuHOSEII.setValue(0);
            else
                imNuHOSEII.clear();
            ResetHoseiMarks();
            List1.setVisible(false);
            break;
        }
        default: break;
    }
}

bool KANSETU::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &List1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui::runGuarded([this] { listEnter(); });
            return true;
        }
    }
    return ui::Form::eventFilter(watched, event);
}

void KANSETU::listEnter() {
    List1.setVisible(false);
    switch (FocusedBoxNo) {
        case kBoxKoshu: imMAE.setFocus(); break;
        case kBoxMae: imHOSHO.setFocus(); break;
        case kBoxImage: imHOSEI.setFocus(); break;
        case kBoxHosei: ss.setFocus(); break;
        case kBoxHosho: imIMAGE.setFocus(); break;
        default: break;
    }
}

}  // namespace job

/*
 * Edits the rules one at a time: a number typed in imText2, or a double-click in the list, opens a
 * rule, and saving, deleting or cancelling goes back to choosing a number. KijunEditNo is the
 * number of the open rule and 0 while none is open; OpenRuleNumber and toChoosing switch it
 * together with the enabled state of the boxes. SaveRule converts the cells into local arrays
 * before it changes the record, so a refused cell leaves the file as it was. The list is a copy of
 * the file and must be filled again after a write.
 */
#include "job/forms/kijunm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "job/kijun.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/entry_chain.h"
#include "platform/vb/math.h"
#include "shell/form_names.h"
#include "shellui/bounded_numbers.h"

namespace job {

namespace {

// The value cells of the entry grid: rows 1..4 (percentages), 6 and 7 (range).
constexpr int kValueRows[6] = {1, 2, 3, 4, 6, 7};
constexpr const char* kTitle = "低入札価格調査基準値";

}  // namespace

KIJUNm::KIJUNm()
    : ui::Form(shell::form::KIJUNm), imText2(this), imText1(this), LabelNo(this), LabelName(this), ss(this), ss2(this),
      ComPUT(this), ComCANCEL(this), ComCUT(this), FormCancel(this) {
    setCaption(kTitle);
    LabelNo.setCaption("No");
    LabelName.setCaption("摘要");
    ComPUT.setCaption("登録(&O)");
    ComCANCEL.setCaption("中止(&N)");
    ComCUT.setCaption("削除(&D)");
    FormCancel.setCaption("閉じる(&C)");
    imText2.setMaxLength(4);
    // The limit is the width of the record field, the same one SaveRule fits the text to, so both
    // follow a change of the record.
    imText1.setMaxLength(KijunRecord::width("KijunName"));

    ss.setMaxCols(3);
    ss.setMaxRows(7);
    ss.setColWidth(0, 0);
    ss.setColWidth(1, 18);
    ss.setColWidth(2, 12);
    ss.setColWidth(3, 12);
    const char* heads[4] = {"", "費目名", "調査基準(%)", "最低制限(%)"};
    for (int c = 1; c <= 3; ++c) ss.setText(c, 0, heads[c]);
    // The empty first entry lets the index be the grid row: rows[6] is 上限 in row 6.
    const char* rows[8] = {"", "直接工事費", "共通仮設費", "現場管理費", "一般管理費", "基準価格の設定範囲", "上限", "下限"};
    for (int r = 1; r <= 7; ++r) {
        ss.setText(1, r, rows[r]);
        ss.setRow(r);
        ss.setCol(1);
        ss.setCellType(ui::CellType::Static);
        for (int c = 2; c <= 3; ++c) {
            ss.setCol(c);
            // Row 5 is a heading inside the grid, fixed text that repeats the column titles. That
            // is why kValueRows goes from 4 to 6.
            if (r == 5) {
                ss.setCellType(ui::CellType::Static);
                ss.setText(c == 2 ? "調査基準(%)" : "最低制限(%)");
            } else {
                ss.setCellType(ui::CellType::Number);
                ss.setTypeNumberDecPlaces(1);
                ss.setTypeNumberMin(vb::NumText(kKijunPercentRange.low));
                ss.setTypeNumberMax(vb::NumText(kKijunPercentRange.high));
            }
        }
    }
    ss.setEditEnterAction(ui::kEnterDown);
    shell::SayRefusedGridNumbers(ss, kTitle);

    ss2.setMaxCols(9);
    ss2.setMaxRows(kKijunRuleCount);
    const char* listHeads[10] = {"No", "摘要", "調査（直工)", "(共通仮設)", "(現場管理)", "(一般管理)",
                                 "最低（直工)", "(共通仮設)", "(現場管理)", "(一般管理)"};
    for (int c = 0; c <= 9; ++c) {
        ss2.setText(c, 0, listHeads[c]);
        ss2.setColWidth(c, c == 0 ? 3 : c == 1 ? 30 : 10);
    }
    for (int r = 1; r <= kKijunRuleCount; ++r) ss2.setText(0, r, std::to_string(r));
    // Row and column -1 address the whole sheet, so the lock covers the list and not a single
    // cell.
    ss2.setRow(-1);
    ss2.setCol(-1);
    ss2.setLock(true);

    auto* outer = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    top->addWidget(&LabelNo, 0, 0);
    top->addWidget(&imText2, 0, 1);
    top->addWidget(&LabelName, 1, 0);
    top->addWidget(&imText1, 1, 1, 1, 3);
    auto* buttons = new QHBoxLayout;
    for (ui::CommandButton* b : {&ComPUT, &ComCANCEL, &ComCUT, &FormCancel}) buttons->addWidget(b);
    top->addLayout(buttons, 0, 4, 1, 1);
    outer->addLayout(top);
    outer->addWidget(&ss, 1);
    outer->addWidget(&ss2, 2);
    ss.setMinimumHeight(180);
    resize(900, 700);

    // Setting key to 0 swallows the Enter, so the box does not handle it a second time after the
    // rule has opened.
    imText2.onKeyPress = [this](int16_t& key) {
        if (key != 13) return;
        key = 0;
        OpenRuleNumber();
    };
    imText1.onKeyPress = [this](int16_t& key) {
        if (key != 13) return;
        key = 0;
        ss.setFocus();
        ss.setRow(1);
        ss.setCol(2);
        ss.activateCurrentCell();
    };
    for (ui::ImText* b : {&imText2, &imText1}) ui::highlightOnFocus(*b);
    // While a rule is open imText2 is disabled, and a double-click is ignored so that values being
    // typed are not replaced. The heading row puts 0 in the box instead of a row number.
    ss2.onDblClick = [this](int, int row) {
        if (!imText2.isEnabled()) return;
        imText2.setText(row >= 1 ? std::to_string(row) : "0");
        imText2.setFocus();
        OpenRuleNumber();
    };
    ComPUT.onClick = [this] { SaveRule(); };
    ComCANCEL.onClick = [this] { CancelEdit(); };
    ComCUT.onClick = [this] { DeleteRule(); };
    FormCancel.onClick = [this] { Unload(); };
    setCloseAction([this] { FormCancel.click(); });
}

void KIJUNm::Form_Load() {
    FillKijunList();
    ClearKijunEdit();
    toChoosing(true);
}

void KIJUNm::FillKijunList() {
    // Numbers not in use are skipped below, so without this clearing the text of a rule just
    // deleted would stay in its row.
    ss2.clearRange(1, 1, 9, kKijunRuleCount);
    const KijunFile f;
    for (int r = 1; r <= kKijunRuleCount; ++r) {
        const KijunRecord k = f.read(r);
        if (!k.inUse(r)) continue;
        ss2.setText(1, r, text::rtrimBlanks(k.KijunName));
        // The order must match listHeads: v[0] goes to column 2, the first 調査 rate, and v[7] to
        // column 9, the last 最低 rate.
        const int16_t v[8] = {k.ChosaRateChoku,  k.ChosaRateKyotu,  k.ChosaRateGenba,  k.ChosaRateIppan,
                              k.SaiteiRateChoku, k.SaiteiRateKyotu, k.SaiteiRateGenba, k.SaiteiRateIppan};
        for (int c = 0; c < 8; ++c) ss2.setText(c + 2, r, std::to_string(v[c]));
    }
}

void KIJUNm::ShowKijunRule(const KijunRecord& k) {
    imText1.setText(text::rtrimBlanks(k.KijunName));
    const int16_t chosa[4] = {k.ChosaRateChoku, k.ChosaRateKyotu, k.ChosaRateGenba, k.ChosaRateIppan};
    const int16_t saitei[4] = {k.SaiteiRateChoku, k.SaiteiRateKyotu, k.SaiteiRateGenba, k.SaiteiRateIppan};
    for (int r = 1; r <= 4; ++r) {
        ss.setText(2, r, std::to_string(chosa[r - 1]));
        ss.setText(3, r, std::to_string(saitei[r - 1]));
    }
    // The limits are kept in tenths: 9.2 shows as 92 again.
    ss.setText(2, 6, KijunLimitText(k.ChosaUpper));
    ss.setText(2, 7, KijunLimitText(k.ChosaLower));
    ss.setText(3, 6, KijunLimitText(k.SaiteiUpper));
    ss.setText(3, 7, KijunLimitText(k.SaiteiLower));
}

// Empties the name and the twelve value cells only; the row names and the heading in row 5 stay.
void KIJUNm::ClearKijunEdit() {
    imText1.setText("");
    for (int r : kValueRows)
        for (int c = 2; c <= 3; ++c) ss.setText(c, r, "");
}

// Leaves the editing state and forgets the open number, so anything that still needs KijunEditNo
// must run before this call. With emptyNumber false the number stays in the box, ready to be
// opened again.
void KIJUNm::toChoosing(bool emptyNumber) {
    for (ui::CommandButton* b : {&ComPUT, &ComCANCEL, &ComCUT}) b->setVisible(false);
    imText1.setEnabled(false);
    ss.setEnabled(false);
    imText2.setEnabled(true);
    KijunEditNo = 0;
    if (emptyNumber) imText2.setText("");
    imText2.setFocus();
}

void KIJUNm::OpenRuleNumber() {
    const int n = KijunEditNoFromText(imText2.text());
    // A text that gives no rule number changes nothing, and the user can go on typing.
    if (n == 0) return;
    KijunEditNo = n;
    for (ui::CommandButton* b : {&ComPUT, &ComCANCEL, &ComCUT}) b->setVisible(true);
    imText1.setEnabled(true);
    ss.setEnabled(true);
    imText2.setEnabled(false);
    const KijunRecord k = KijunFile().read(n);
    if (k.inUse(n)) {
        ShowKijunRule(k);
    } else {
        ClearKijunEdit();
        // A free number has nothing to delete, so the button shown with the others above is hidden
        // again.
        ComCUT.setVisible(false);
    }
    imText1.setFocus();
}

void KIJUNm::SaveRule() {
    if (KijunEditNo < 1) return;
    KijunFile f;
    KijunRecord k = f.read(KijunEditNo);  // the filler stays as it is on disk
    // The first index is the grid column (0 調査基準, 1 最低制限) and the second the row. For c = 1 and r
    // = 0 the limit loop reads column 3, row 6 into lim[1][0], which becomes SaiteiUpper.
    int16_t pct[2][4];
    vb::Single lim[2][2];
    const vb::Single stored[2][2] = {{k.ChosaUpper, k.ChosaLower}, {k.SaiteiUpper, k.SaiteiLower}};
    // A value the rule cannot use (one shown from a damaged record among
    // them) is refused: nothing is written and the cell is shown.
    const auto refuse = [this](int col, int row) {
        shell::RefuseOutOfRange(kKijunPercentRange, kTitle);
        ss.setFocus();
        ss.setRow(row);
        ss.setCol(col);
        ss.activateCurrentCell();
    };
    for (int c = 0; c < 2; ++c) {
        for (int r = 0; r < 4; ++r) {
            if (!KijunPercentFromText(ss.getValue(c + 2, r + 1), pct[c][r])) return refuse(c + 2, r + 1);
        }
        for (int r = 0; r < 2; ++r) {
            if (!KijunLimitOfCell(ss.getValue(c + 2, r + 6), stored[c][r], lim[c][r])) return refuse(c + 2, r + 6);
        }
    }
    k.KijunNo = static_cast<int16_t>(KijunEditNo);
    k.KijunName = text::fitText(text::rtrimBlanks(imText1.text()), KijunRecord::width("KijunName"));
    k.ChosaRateChoku = pct[0][0];
    k.ChosaRateKyotu = pct[0][1];
    k.ChosaRateGenba = pct[0][2];
    k.ChosaRateIppan = pct[0][3];
    k.SaiteiRateChoku = pct[1][0];
    k.SaiteiRateKyotu = pct[1][1];
    k.SaiteiRateGenba = pct[1][2];
    k.SaiteiRateIppan = pct[1][3];
    k.ChosaUpper = lim[0][0];
    k.ChosaLower = lim[0][1];
    k.SaiteiUpper = lim[1][0];
    k.SaiteiLower = lim[1][1];
    // The limits are tenths, so each denominator is 10: 9.2 over 10 is 0.92, the 92 percent shown
    // in the cell.
    k.ChosaUpperDenom = k.ChosaLowerDenom = k.SaiteiUpperDenom = k.SaiteiLowerDenom = 10;
    f.write(KijunEditNo, k);
    FillKijunList();
    ClearKijunEdit();
    toChoosing(true);
}

void KIJUNm::CancelEdit() {
    ClearKijunEdit();
    toChoosing(true);
}

void KIJUNm::DeleteRule() {
    if (ui::msgBox("このデータを削除します。", ui::vbYesNo | ui::vbCritical | ui::vbDefaultButton2, "") != ui::vbYes) return;
    ClearKijunEdit();
    // An empty record over the old one is the deletion. It has to be written before toChoosing
    // sets KijunEditNo to 0.
    KijunFile().write(KijunEditNo, KijunRecord());
    toChoosing(false);
    FillKijunList();
}

}  // namespace job

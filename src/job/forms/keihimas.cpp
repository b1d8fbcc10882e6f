#include "job/forms/keihimas.h"

#include <QVBoxLayout>

#include "job/field_ranges.h"
#include "job/forms/kansetu.h"
#include "job/koshu_record.h"
#include "job/state.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/math.h"
#include "shell/form_names.h"
#include "shell/value_range.h"
#include "shellui/window_help.h"

namespace job {

namespace {

struct Column {
    const char* header;
    double width;
    int decimals;  // -1: the name
    shell::ValueRange range;  // of the field the column writes (job/field_ranges.h)
};
constexpr Column kColumns[8] = {{"No", 3, 0, {}},
                                {"工種区分", 28, -1, {}},
                                {"下限額", 6, 0, kKoshuLimitRange},
                                {"上限額", 6, 0, kKoshuLimitRange},
                                {"以下", 8, 2, kKoshuRateRange},
                                {"Ａ", 9, 1, kKoshuARange},
                                {"ｂ", 10, 4, kKoshuBRange},
                                {"以上", 8, 2, kKoshuRateRange}};

// A limit as a grid cell's bound: its digits without an exponent.
std::string limitText(double v) { return vb::NumText(v); }

// The six coefficients of one half of a work type, in grid order.
struct Half {
    int16_t* low;
    int16_t* high;
    vb::Single* lowRate;
    vb::Single* a;
    vb::Single* b;
    vb::Single* highRate;
};
Half halfOf(KoshuRecord& k, int half) {
    if (half == 0) return {&k.KyotuLow, &k.KyotuHigh, &k.KyotuLowRate, &k.KyotuA, &k.KyotuB, &k.KyotuHighRate};
    return {&k.GenbaLow, &k.GenbaHigh, &k.GenbaLowRate, &k.GenbaA, &k.GenbaB, &k.GenbaHighRate};
}

}  // namespace

KEIHIMAS::KEIHIMAS()
    : ui::Form(shell::form::KEIHIMAS), Label1(this), ss(this), menuBar(this), CANCEL(menuBar.addItem("閉じる(&Q)")),
      KIRIKAE(menuBar.addItem("切り替え(&A)")), KASETU(KIRIKAE.addItem("共通仮設費(&K)")),
      GENBA(KIRIKAE.addItem("現場管理費(&G)")), HELP(menuBar.addItem("ヘルプ(&H)")) {
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(&menuBar);
    layout->addWidget(&Label1);
    layout->addWidget(&ss, 1);
    Label1.setCaption("限界額の単位：１００万円");
    ss.setMaxRows(kKoshuCount);
    ss.setMaxCols(7);
    for (int c = 0; c <= 7; ++c) {
        ss.setColWidth(c, kColumns[c].width);
        ss.setText(c, 0, kColumns[c].header);
        if (c < 2) continue;
        for (int r = 1; r <= kKoshuCount; ++r) {
            ss.setRow(r);
            ss.setCol(c);
            ss.setCellType(ui::CellType::Number);
            ss.setTypeNumberDecPlaces(kColumns[c].decimals);
            ss.setTypeNumberMin(limitText(kColumns[c].range.low));
            ss.setTypeNumberMax(limitText(kColumns[c].range.high));
        }
    }
    // A figure past its column's range is refused at the cell in the
    // column's words.
    ss.onEditRefused = [](int c, int) {
        ui::msgBox(shell::RangeMessage(kColumns[c].range), ui::vbOKOnly, kColumns[c].header);
    };
    CANCEL.onClick = [this] {
        if (!StoreGrid()) return;
        if (auto* k = dynamic_cast<KANSETU*>(ui::forms().find(shell::form::KANSETU)); k && k->isLoaded()) {
            k->Show();
            k->Comkeka.setValue(true);
        }
        Unload();
    };
    KASETU.onClick = [this] {
        if (!StoreGrid()) return;
        ShowHalf(0);
    };
    GENBA.onClick = [this] {
        if (!StoreGrid()) return;
        ShowHalf(1);
    };
    HELP.onClick = [] { shell::ShowHelpContents(); };
    resize(760, 560);
}

void KEIHIMAS::ShowHalf(int half) {
    Half = half;
    KASETU.setChecked(half == 0);
    GENBA.setChecked(half == 1);
    setCaption(half == 0 ? "共通仮設費" : "現場管理費");
    for (int n = 1; n <= kKoshuCount; ++n) {
        KoshuRecord k = ReadKoshuRecord(n);
        const job::Half h = halfOf(k, half);
        ss.setText(0, n, std::to_string(n));
        ss.setText(1, n, text::rtrimBlanks(k.Name));
        ss.setRow(n);
        ss.setCol(2);
        ss.setValue(*h.low);
        ss.setCol(3);
        ss.setValue(*h.high);
        const vb::Single singles[4] = {*h.lowRate, *h.a, *h.b, *h.highRate};
        for (int c = 4; c <= 7; ++c) {
            ss.setCol(c);
            ss.setValue(singles[c - 4]);
        }
    }
}

bool KEIHIMAS::StoreGrid() {
    // A lower limit above the upper one is no table the indirect costs can
    // read: refused naming the row's range, nothing written.
    for (int n = 1; n <= kKoshuCount; ++n) {
        const double low = vb::Val(ss.getValue(2, n)), high = vb::Val(ss.getValue(3, n));
        if (low <= high) continue;
        shell::RefuseOutOfRange({kKoshuLimitRange.low, high}, kColumns[2].header);
        ss.setActiveCell(2, n);
        ss.setFocus();
        return false;
    }
    for (int n = 1; n <= kKoshuCount; ++n) {
        KoshuRecord k = ReadKoshuRecord(n);
        k.Name = ss.getText(1, n);
        const job::Half h = halfOf(k, Half);
        const auto number = [&](int c) { return vb::Val(ss.getValue(c, n)); };
        // A coefficient not typed over is written back as it was read.
        const auto single = [&](int c) { return ss.single(c, n).value_or(vb::Single(0)); };
        *h.low = vb::CInt(number(2));  // cut: an amount limit typed in millions of yen, a whole number
        *h.high = vb::CInt(number(3));  // cut: an amount limit typed in millions of yen, a whole number
        *h.lowRate = single(4);
        *h.a = single(5);
        *h.b = single(6);
        *h.highRate = single(7);
        WriteKoshuRecord(n, k);
    }
    return true;
}

void KEIHIMAS::Form_Load() {
    placeCentred();
    ShowHalf(0);
    Show();
}

}  // namespace job

#pragma once
// A scratch data area for the classification windows: classes and basic
// prices (with detail sheets where a test needs them) written through the
// stores, and the windows of the picker, the basic price forms, the stop
// dialogs and the print jobs registered.
#include <QApplication>
#include <QTableView>
#include <QTest>

#include <string>

#include "bunrui/bun_sentaku.h"
#include "master/forms/register_forms.h"
#include "platform/print/document.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/grid.h"
#include "platform/ui/scripted_dialogs.h"
#include "print/print_jobs.h"
#include "print/state.h"
#include "print/tanka_p.h"
#include "shell/print_handover.h"
#include "shell/state.h"
#include "shellui/open_for_request.h"
#include "shellui/stop_dialogs.h"
#include "store/class_master.h"
#include "store/sheet_area.h"

namespace bunruitest {

// What the picker's openers ask of it.
inline constexpr shell::PickRequest kNowhere{.classTo = shell::ClassTaker::None};  // a pick goes nowhere
inline constexpr shell::PickRequest kClassBox{.classTo = shell::ClassTaker::BasicPriceForm};  // TANKA_MAS's 分類設定
inline constexpr shell::PickRequest kCorrection{.classTo = shell::ClassTaker::CorrectionForm};  // its 分類別処理
inline constexpr shell::PickRequest kRange{.classTo = shell::ClassTaker::RangeSetting};  // tanka_d's 分類設定
inline constexpr shell::PickRequest kBreakdownSearch{shell::CodeTaker::Breakdown, shell::CodeTaker::Breakdown};
inline constexpr shell::PickRequest kSheetSearch{shell::CodeTaker::JobSheet, shell::CodeTaker::JobSheet, 1};
inline constexpr shell::PickRequest kResourceSearch{shell::CodeTaker::ResourcePicker};
inline constexpr shell::PickRequest kPackageSearch{shell::CodeTaker::Package, shell::CodeTaker::StaysInJob};

class BunruiWindowTest : public storetest::SheetArea {
protected:
    void SetUp() override {
        SheetArea::SetUp();
        ui::forms().reset();
        shell::registerStopDialogs();
        master::registerForms();
        print::registerForms();
        bunrui::registerForms();
        shell::state().CurrentDistrict = 1;
    }
    void TearDown() override {
        ui::forms().reset();
        SheetArea::TearDown();
    }

    // A priced basic price filed under a class; its record number.
    int32_t classed(int32_t code, double price, store::ClassCode cls, const std::string& name = "") {
        return basic(code, price, [&](store::TankaRecordA& t) {
            t.ClassCode = cls;
            t.Name = name;
        });
    }
    int32_t classedSheet(int32_t code, store::ClassCode cls, const std::string& name = "") {
        return basicSheet(code, [&](store::TankaRecordA& t) {
            t.ClassCode = cls;
            t.Name = name;
        });
    }

    // The picker opened for `request`, as its opener hands it.
    bunrui::BUN_SENTAKU& openPicker(const shell::PickRequest& request, const std::string& picked = "") {
        shell::HandPickRequest(shell::form::BUN_SENTAKU, request);
        auto& f = ui::forms().get<bunrui::BUN_SENTAKU>(shell::form::BUN_SENTAKU);
        f.takeSearch({.classKey = picked});
        ui::forms().load(shell::form::BUN_SENTAKU);
        QApplication::processEvents();
        return f;
    }
    static void click(ui::Grid& g, int row) {
        QTest::mouseClick(g.view()->viewport(), Qt::LeftButton, {}, g.cellRect(1, row).center());
    }

    ui::ScriptedDialogs dialogs;
};

}  // namespace bunruitest

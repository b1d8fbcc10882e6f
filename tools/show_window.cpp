// Opens one window of the basic unit-price master (or the basic sheet window
// MEI_MAS of a composed price), of the classification or the calculation
// menu on a data area, for a look at it under a virtual X server
// (scripts/screenshot.sh --window NAME): a developer's aid, not part of the
// program.
// Usage: show_window <program folder> <data area> <window> [code]
// (for TANKATEI the fourth argument is the class, large-middle-small: 2-1-1;
// for a calculation window the group and item: 1-11; for bunken the search
// words, or a class as for TANKATEI; bunkenB lists the prices of a job
// n9999999 that it makes in the data area from basic prices 201 to 242 when
// the area has none; DBpack opens the package window from MEITANB on that
// job's price of the code, and an argument "code:i,j,..." then picks entry i
// of the category list, j of the work types and so on down the conditions;
// suuryoub and KSDK show that job with a breakdown of ten of those prices;
// uchi shows the breakdown of the sample job as 見積作成 opens it from the job
// form; DBForm, DBFormBK, DBFormM and DBFormG open the browser from MEITANB
// on a new price 2101 of the sample job, list node CODE (default: the first
// node with prices) and hand its first row over to MEITANB)
#include <QApplication>
#include <QTimer>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bunrui/bun_sentaku.h"
#include "calc/calculation.h"
#include "calc/forms/register_forms.h"
#include "editor/forms/command_windows.h"
#include "editor/forms/mei_mas.h"
#include "editor/forms/uchi.h"
#include "job/forms/ktoroku.h"
#include "job/forms/register_forms.h"
#include "job/koji_store.h"
#include "job/state.h"
#include "lists/forms/mei_copy.h"
#include "lists/forms/register_forms.h"
#include "lists/job_price_copy.h"
#include "maint/forms/copy_data.h"
#include "maint/forms/register_forms.h"
#include "master/forms/meitanb.h"
#include "master/forms/register_forms.h"
#include "master/forms/tanka_form_base.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/translations.h"
#include "platform/vb/paths.h"
#include "pricedb/forms/db_browser.h"
#include "pricedb/forms/db_pk_frame.h"
#include "pricedb/forms/dbpack.h"
#include "pricedb/forms/register_forms.h"
#include "print/print_jobs.h"
#include "shell/calc_request.h"
#include "shell/form_names.h"
#include "shell/settings.h"
#include "shell/startup_settings.h"
#include "shell/state.h"
#include "shellui/open_for_request.h"
#include "shellui/stop_dialogs.h"
#include "store/class_master.h"
#include "store/cost_item_names.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"
#include "store/uchi_store.h"

namespace {

// Opens the sample job (job 1) as the job form does; false when the area
// has none.
bool openSampleJob() {
    job::FindJobSlot(1);
    job::State& s = job::state();
    if (s.CurrentJobRecord <= 0) return false;
    s.CurrentJobNo = 1;
    job::ReadKojiRecord(s.CurrentJobRecord);
    shell::state().CurrentDistrict = s.JobRecordBuffer.District;
    return true;
}

// What the breakdown asks of the windows it opens: picks and copies come
// back into it.
constexpr shell::PickRequest kBreakdownRequest{shell::CodeTaker::Breakdown, shell::CodeTaker::Breakdown};
// What the master form asks of its lists: a pick is loaded into it.
constexpr shell::PickRequest kMasterFormRequest{shell::CodeTaker::BasicPriceForm, shell::CodeTaker::None};

// A window that serves another is opened for the request its usual opener
// hands: the class picker for the master form's 分類別処理 (with its print and
// recalculation menus), the basic lists and the text database for the
// master form, the job's lists, viewers and dialogs for the breakdown, a
// calculation as `calcOn` asks (for nobody), the where-used list for `code`.
void handUsualRequest(const std::string& name, int32_t code, const shell::CalcRequest& calcOn) {
    ui::Form& f = ui::forms().get(name);
    if (dynamic_cast<shell::CalcRequestTaker*>(&f)) {
        shell::HandCalcRequest(name.c_str(), calcOn);
    } else if (dynamic_cast<shell::CodeQueryTaker*>(&f)) {
        shell::HandQueriedCode(name.c_str(), code);
    } else if (dynamic_cast<shell::PickRequestTaker*>(&f)) {
        if (name == shell::form::BUN_SENTAKU)
            shell::HandPickRequest(name.c_str(), {.classTo = shell::ClassTaker::CorrectionForm});
        else if (name == shell::form::bunken || name == shell::form::tanka_d || name == shell::form::DicCfg)
            shell::HandPickRequest(name.c_str(), kMasterFormRequest);
        else
            shell::HandPickRequest(name.c_str(), kBreakdownRequest);
    }
}

// MEITANB of the open job on a new price `code`, as the breakdown opens it.
master::MEITANB& priceDialog(const std::string& code) {
    shell::state().WorkArea = 1;
    auto& d = dynamic_cast<master::MEITANB&>(shell::OpenForRequest(shell::form::MEITANB, kBreakdownRequest));
    d.imText1.setText(code);
    d.ENTER.click();
    return d;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: show_window <program folder> <data area> <window> [code]\n");
        return 2;
    }
    QApplication app(argc, argv);
    ui::installJapaneseQtTexts();
    ui::installWindowInteraction();
    std::setlocale(LC_NUMERIC, "C");
    vb::setProgramFolder(argv[1]);
    shell::state().DataFolderPath = std::string(argv[2]) + "/";
    store::LoadCodeKind();
    store::LoadCurrentDistrict();
    store::LoadDistrictNames();
    store::LoadCostItemNames();
    master::registerForms();
    bunrui::registerForms();
    calc::registerForms();
    lists::registerForms();
    print::registerForms();
    maint::registerForms();
    pricedb::registerForms();
    job::registerForms();
    editor::registerForms();
    shell::registerStopDialogs();
    shell::InitDataPaths();
    // The print settings the program's start reads, so that the windows'
    // prints draw as in the program.
    shell::SetupListTexts();
    shell::ReadPrintFontSettings();
    shell::ReadLineSettings();
    // The sample installation's help file, as the program's start finds it.
    shell::state().HelpFilePath = std::string(argv[1]) + "/../zuvader/vxhelp.chm";
    const std::string name = argv[3];
    if (name == "MEI_MAS") {
        const int32_t record = argc > 4 ? store::LookupTankaA(std::atoi(argv[4])).record : 0;
        if (editor::OpenMeiMasSheet(1, record, nullptr, editor::CommandOf(shell::form::uchi, "ss")) == nullptr) {
            std::fprintf(stderr, "no composed price of that code\n");
            return 1;
        }
        return app.exec();
    }
    if (name == "TANKATEI" && argc > 4) {
        int l = 0, m = 0, s = 0;
        std::sscanf(argv[4], "%d-%d-%d", &l, &m, &s);
        shell::HandSearch(shell::form::TANKATEI,
                          {.classKey = {static_cast<char>(l), static_cast<char>(m), static_cast<char>(s)}});
        argc = 4;
    }
    // What a calculation window is opened for: nobody, on the item named.
    shell::CalcRequest calcOn;
    if (name.rfind("CAL", 0) == 0 && name != "CALMENU" && argc > 4) {
        // A calculation window on group-item, and on stored answers when
        // they follow (group-item:a0,a1,...), as a stored price reopens it.
        int g = 0, i = 0;
        std::sscanf(argv[4], "%d-%d", &g, &i);
        calc::Calculation onItem;
        onItem.input.group = static_cast<int16_t>(g);
        onItem.input.item = static_cast<int16_t>(i);
        if (const char* answers = std::strchr(argv[4], ':')) {
            std::vector<int16_t> codes(16, 0);
            std::size_t k = 0;
            for (const char* p = answers + 1; *p != '\0' && k < codes.size(); ++k) {
                codes[k] = static_cast<int16_t>(std::atoi(p));
                const char* comma = std::strchr(p, ',');
                if (!comma) break;
                p = comma + 1;
            }
            onItem.input.answers = codes;
        }
        calcOn.calculation = std::make_shared<const calc::Calculation>(onItem);
        argc = 4;
    }
    if (name == "bunken") {
        // Words, or a class as large-middle-small.
        auto& sh = shell::state();
        sh.WorkArea = 0;
        shell::PriceSearch search{.kind = 3};
        int l = 0, m = 0, s = 0;
        const std::string arg = argc > 4 ? argv[4] : "";
        if (std::sscanf(arg.c_str(), "%d-%d-%d", &l, &m, &s) == 3) {
            search.classKey = store::ClassKey({static_cast<uint8_t>(l), static_cast<uint8_t>(m), static_cast<uint8_t>(s)});
        } else {
            search.words = arg;
        }
        shell::HandSearch(shell::form::bunken, search);
        argc = 4;
    }
    if (name == "bunkenB") {
        auto& sh = shell::state();
        sh.WorkArea = 1;
        job::state().CurrentJobNo = 9999999;
        if (store::TankaRecordCountB(job::ShownJobFiles()) == 0) {
            for (int32_t code = 201; code <= 242; ++code)
                if (const auto p = store::LookupTankaA(code)) lists::CopyBasicPriceToJob(job::ShownJobFiles(), p.record, code + 1800);
        }
    }
    if (name == "uchi") {
        if (!openSampleJob()) {
            std::fprintf(stderr, "no sample job in the data area\n");
            return 1;
        }
        ui::forms().openMain(shell::form::KTOROKU);
        auto& k = ui::forms().get<job::KTOROKU>(shell::form::KTOROKU);
        k.CHOKUZEN.click();
        k.ComOK.click();
        return app.exec();
    }
    if (name == "DBForm" || name == "DBFormBK" || name == "DBFormM" || name == "DBFormG") {
        if (!openSampleJob()) {
            std::fprintf(stderr, "no sample job in the data area\n");
            return 1;
        }
        master::MEITANB& d = priceDialog("2101");
        ui::CommandButton& button = name == "DBForm" ? d.ComDB : name == "DBFormBK" ? d.ComBK
                                    : name == "DBFormM"  ? d.Command1
                                                         : d.Command2;
        button.click();
        if (!ui::forms().isLoaded(name)) return 1;
        auto& b = ui::forms().get<pricedb::DbBrowser>(name);
        // The first node that lists prices, or the one asked for.
        ui::Tree& tree = *b.SSTree[0];
        const int16_t first = argc > 4 ? static_cast<int16_t>(std::atoi(argv[4])) : 1;
        for (int16_t node = first; node <= tree.nodeCount(); ++node) {
            tree.select(node);
            tree.onNodeClick(node);
            if (b.ss[0]->isVisible() && b.ss[0]->maxRows() > 0) break;
        }
        tree.expandAll();
        if (b.ss[0]->maxRows() > 0) {
            b.ss[0]->setActiveCell(4, 1);
            b.ss[0]->onClick(4, 1);
            b.ss[0]->onDblClick(4, 1);
        }
        return app.exec();
    }
    if (name == "DBpack") {
        pricedb::registerForms();
        auto& sh = shell::state();
        if (sh.PackDbPath.empty()) sh.PackDbPath = std::string(argv[1]) + "/../adata/h31packA.mdb";
        if (!openSampleJob()) {
            job::state().CurrentJobNo = 9999999;
            if (store::TankaRecordCountB(job::ShownJobFiles()) == 0) {
                for (int32_t code = 201; code <= 242; ++code)
                    if (const auto p = store::LookupTankaA(code)) lists::CopyBasicPriceToJob(job::ShownJobFiles(), p.record, code + 1800);
            }
        }
        const std::string arg = argc > 4 ? argv[4] : "2001";
        master::MEITANB& d = priceDialog(arg.substr(0, arg.find(':')));
        d.Command7.click();
        auto& p = ui::forms().get<pricedb::DBpack>(shell::form::DBpack);
        if (const auto colon = arg.find(':'); colon != std::string::npos) {
            std::vector<int> picks;
            for (std::size_t at = colon + 1; at < arg.size();) {
                picks.push_back(std::atoi(arg.c_str() + at));
                const auto comma = arg.find(',', at);
                at = comma == std::string::npos ? arg.size() : comma + 1;
            }
            for (std::size_t i = 0; i < picks.size(); ++i) {
                ui::ComboBox& box = i == 0 ? p.Combo2 : *p.Combo1[i - 1];
                if (picks[i] < box.listCount()) box.setListIndex(picks[i]);
            }
        }
        return app.exec();
    }
    if (name == "COPYDATA" && argc > 4) {
        // The job copy (COPYDATA 0 or 1) with 参照 of its target (0) or
        // source (1) side pressed, for a look at that side's dialog.
        auto& f = dynamic_cast<maint::COPYDATA&>(ui::forms().open(name));
        const std::size_t side = std::atoi(argv[4]) == 1 ? 1 : 0;
        QTimer::singleShot(500, [&f, side] { f.chooser[side].Command3.click(); });
        return app.exec();
    }
    if (name.rfind("db_pk", 0) == 0) {
        // A package table editor on adata's package database; a number
        // argument chooses that entry of its list, "p" after it (or alone)
        // shows the print in the page view.
        auto& sh = shell::state();
        if (sh.PackDbPath.empty()) sh.PackDbPath = std::string(argv[1]) + "/../adata/h31packA.mdb";
        auto& e = dynamic_cast<pricedb::PackTableEditor&>(ui::forms().open(name));
        const std::string arg = argc > 4 ? argv[4] : "";
        if (!arg.empty() && arg[0] != 'p' && std::atoi(arg.c_str()) < e.Combo1.listCount())
            e.Combo1.setListIndex(std::atoi(arg.c_str()));
        if (arg.find('p') != std::string::npos) e.ssprint_Click();
        return app.exec();
    }
    if (name == "MEIcopy" && argc > 4) {
        // The basic sheet viewer on the composed price of that code.
        ui::forms().get<lists::MEIcopy>(name).takeSheetRecord(store::LookupTankaA(std::atoi(argv[4])).record);
        argc = 4;
    }
    if (name == "suuryoub" || name == "KSDK") {
        // A small job 9999999 (files n9999999) made in the data area when it
        // has no breakdown yet: basic prices 201 to 242 copied in as job
        // prices 2001 to 2042, ten of them on the breakdown.
        job::state().CurrentJobNo = 9999999;
        if (store::TankaRecordCountB(job::ShownJobFiles()) == 0) {
            for (int32_t code = 201; code <= 242; ++code)
                if (const auto p = store::LookupTankaA(code)) lists::CopyBasicPriceToJob(job::ShownJobFiles(), p.record, code + 1800);
        }
        if (store::UchiLineCount(job::ShownJobFiles()) == 0) {
            for (int32_t i = 1; i <= 10; ++i) {
                store::UchiLine line;
                line.line.Code = 2000 + i;
                line.line.Quantity = {0, 1.5 * i};
                store::WriteUchiLine(job::ShownJobFiles(), i, line);
            }
        }
        job::ClearJobRecord();
        job::state().JobRecordBuffer.JobNo = 9999999;
        job::state().JobRecordBuffer.JobName1 = "道路改良";
        job::state().CurrentJobNo = 9999999;
        if (name == "suuryoub") shell::HandQtyTotalsRequest(name.c_str(), {.scope = 1});
    }
    handUsualRequest(name, argc > 4 ? std::atoi(argv[4]) : 0, calcOn);
    ui::forms().open(name);
    if (argc > 4) {
        if (auto* f = dynamic_cast<master::TankaFormBase*>(&ui::forms().get(name))) {
            f->imText1.setText(argv[4]);
            f->ENTER.click();
        }
    }
    return app.exec();
}

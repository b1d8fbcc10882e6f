#pragma once
// The price-database browser: one window design over the four published
// price databases (DBForm 積算資料, DBFormBK 建設物価, DBFormM 機械損料,
// DBFormG 参考単価 with three trees). The window opens its database through
// the location settings, builds the classification tree, lists prices by
// node, page or search, hands a listed price to the job's temporary
// unit-price form MEITANB while a job is open, and prints the list. The
// databases are only read.
#include <QColor>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/db_grid/grid_rows.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/im_text.h"
#include "platform/ui/menus.h"
#include "platform/ui/tree.h"
#include "pricedb/browser_kind.h"
#include "pricedb/class_tree.h"
#include "pricedb/price_lists.h"
#include "shell/pick_request.h"
#include "shell/stop_token.h"

namespace master {
class MEITANB;
}

namespace pricedb {

class DbBrowser : public ui::Form {
public:
    DbBrowser(const char* name, Browser kind);
    ~DbBrowser() override;

    Browser kind() const { return kind_; }
    int treeCount() const { return TreeCount(kind_); }

    ui::MenuBar menuBar;
    ui::MenuItem &fmcancel, &dbmojiKEN, &dbbikouKEN, &pageKEN, &dbset, &ssprint, &setDISP;
    std::array<ui::MenuItem*, 2> shosai{};  // 詳細表示, 簡易表示 (DBFormM)

    ui::Frame Frame1;  // the preparation panel
    ui::Label Label2;
    ui::CommandButton ComDBcan;
    ui::Frame FrameMJ;  // the search panel
    ui::Label Label3;
    ui::ImText imTextMJ;
    ui::ListBox Listdic2;
    ui::CommandButton ComKensaku, ComCANm;
    std::array<ui::Tree*, 3> SSTree{};  // 0 only, except DBFormG
    std::array<ui::Grid*, 3> ss{};
    ui::Grid ss2;  // the legend of the trade codes (DBForm, DBFormBK)
    ui::Frame Frame2;  // 転記区分 (DBFormM)
    ui::Label Label1;
    std::array<ui::OptionButton*, 3> Option1{};

    int16_t DbOpenStatus = 0;
    int16_t SearchMode = kListByNode;
    int16_t UpperNodeCount = 0;
    int16_t RentalDbLayout = 0;
    int16_t CurrentTreeIndex = 0;
    ui::GridColor LegendBackColor = 0;
    std::vector<CodeRule> PipeCostRules, DisposalRules;

    // The commands as the events run them.
    void ListNodePrices(int tree = 0);
    void ListRelatedPrices(int grid, int16_t button);
    void TakeOverPrice(int grid, int row);
    void FormatPriceGrid(int grid = 0);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int16_t& cancel, int mode) override;

private:
    void buildControls();
    void buildLegend();
    void wireEvents();
    // Builds the trees; false when the user stopped the build (中止).
    bool BuildClassTree();
    void fillTree(int t, const std::vector<std::vector<ClassRow>>& levels, bool* stopped);
    // A browser whose opening was stopped or whose database was not found
    // is of no use: it closes itself.
    void closeUnbuilt();
    void afterFileError();
    std::string windowTitle() const;
    // False when the database refused the statement (reported; the list
    // stays as it was).
    bool loadPriceList(int grid, const ListQuery& q, bool whiten = false);
    void clearRowHighlight(int grid);
    void resetLegendColours();
    void highlightLegendCodes(int row);
    void markCurrentRow(int grid, int row, int newRow);
    void showJobPriceForm();
    // The job price dialog a price is taken over into (master maintenance
    // has none): the open one, whose request the browser keeps, or, once it
    // has closed, the dialog opened again for that request. Nullptr when no
    // dialog ever asked.
    master::MEITANB* jobPriceDialog();
    // The request of the job price dialog while it is open.
    void keepDialogRequest();
    void openSearch(int16_t mode);
    void runSearch();
    void printList();
    void runDbSet();
    void setRentalColumnWidths();
    int boundFields(int grid) const;

    // The stop of the tree build running now (ComDBcan asks it).
    shell::StopToken buildStop_;

    Browser kind_;
    std::array<db::Recordset, 3> ListRecordset;
    std::array<std::unique_ptr<db::RecordsetRows>, 3> rows_;
    int16_t frameMode_ = kWordSearch;  // the search the frame was opened for
    std::string yearText_;
    std::string baseCaption_;
    // The request of the job price dialog this browser takes prices over into.
    std::optional<shell::PickRequest> dialogRequest_;
};

class DBForm : public DbBrowser {
public:
    DBForm();
};
class DBFormBK : public DbBrowser {
public:
    DBFormBK();
};
class DBFormM : public DbBrowser {
public:
    DBFormM();
};
class DBFormG : public DbBrowser {
public:
    DBFormG();
};

}  // namespace pricedb

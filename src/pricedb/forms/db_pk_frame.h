#pragma once
// The frame of the four package table editors (db_pkKSH, db_pkTNK, db_pkKJN,
// db_pkTAN): a grid `ss` written back cell by cell on Enter, the list
// `Combo1` of the editors that show one work type or price group, the
// cursor-move choice `ComSS` and the row deletion of the per-work-type
// editors, and the landscape table print shown first in the page view
// `FramePRE` with 印刷 and 中止. The editor that is loaded holds the package
// database connection: it opens it when it loads and closes it when it
// unloads.
//
// What each editor stores on Enter is plain code (pricedb/pack_tables.h).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/print/document.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/im_text.h"
#include "platform/ui/menus.h"
#include "pricedb/pack_tables.h"

namespace printdoc { class PreviewView; }
namespace db { class Recordset; }

namespace pricedb {

struct PackTableLayout {
    const char* formName;
    const char* caption;
    const char* printTitle;
    const char* listLabel;  // nullptr: no choice list
    bool rowTools = false;  // cursor-move choice and row deletion
    bool searchMenu = false;  // 分類(&R)
};

class PackTableEditor : public ui::Form {
public:
    explicit PackTableEditor(const PackTableLayout& layout);
    ~PackTableEditor() override;

    ui::MenuBar menuBar;
    ui::MenuItem &fmcancel, &ssprint;
    ui::MenuItem* GYOdelete = nullptr;
    ui::MenuItem* BUNKENsaku = nullptr;
    ui::Label Label1, Label2;
    ui::ComboBox Combo1;
    ui::ImText imText3;  // the work type's unit
    ui::Frame FrameSS;
    std::array<ui::OptionButton*, 5> ComSS{};
    ui::Grid ss;
    ui::Frame FramePRE;
    printdoc::PreviewView* ssPreview = nullptr;
    ui::Label Lapage;
    ui::CommandButton ComPREP, ComPcan;

    int32_t EditRow = 0, EditCol = 0;
    std::array<int32_t, 2> SelectedRow{};

    // The steps of the frame, reachable by the tests as the menus reach them.
    void ssprint_Click();
    void ComPREP_Click();
    void ComPcan_Click();
    void GYOdelete_Click();
    void ComSS_Click(int index);
    // Enter in the grid at the active cell.
    void commitActiveCell();
    // The page label from the page view's position.
    void ShowPreviewPage();

    // The table the per-work-type editors delete from.
    virtual std::string rowTable() const { return {}; }

protected:
    void Form_Load() override;
    void Form_QueryUnload(int16_t& cancel, int mode) override;

    virtual void loadEditor() = 0;          // the editor's own steps of Form_Load
    virtual void commitCell(int col, int row) = 0;
    virtual void listChosen(int index) {}
    virtual void unloadEditor() {}

    const db::Connection& conn() const;
    // Runs a database step; a failure is shown and the editor stays usable.
    bool guarded(const std::function<void()>& step);
    // Applies a store's outcome: beep or message, the stored cell, one more
    // empty row after a new record. False when nothing was stored.
    bool applyStore(const CellStore& s, int col, int row);
    void appendEmptyRow();
    // ss cell (col, row) := number or text of a value, empty for 0 or Null.
    void setNumberCell(int col, int row, double v);
    // The item lookup: number and 名称01 of a standard item into col, col + 1.
    void ShowStandardItem(int32_t number, int group, int col, int row);

    const PackTableLayout layout_;

private:
    void build();
    void showPreview(bool on);

    printdoc::Document doc_;
};

}  // namespace pricedb

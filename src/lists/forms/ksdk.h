#pragma once
// KSDK (KSDXファイル作成): the work-type rows of the open job
// (lists/ksdx_rows.h) in a grid, with three sort orders, the 区分 correction,
// the file output for the outside converter (lists/ksdx_file.h) and its
// operating instructions. Opened modeless beside the breakdown editor by its
// KSDXファイル作成; the rows are built once while the window loads.
#include <cstdint>
#include <string>
#include <vector>

#include "lists/ksdx_rows.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/menus.h"

namespace lists {

class KSDK : public ui::Form {
public:
    KSDK();

    ui::Grid ss;
    ui::MenuBar menuBar;
    ui::MenuItem &fmcancel, &makeKSDX, &SORTX, &openPDF;
    std::vector<ui::MenuItem*> sortZ;  // データ順序順, 区分,Type順, 名称,規格順

    // The rows as the grid shows them (row r of the grid is Rows[r - 1]).
    std::vector<KsdxRow> Rows;
    int16_t CurLevel = 0;
    int16_t BaseLevel = 1;
    // The job exported: the job shown when the window loads, then as the
    // build recomputed and stored it.
    job::KojiRecord Job;

    // The program started after the files are written: the converter, or
    // the configured replacement where the converter cannot be started;
    // empty when neither exists.
    static std::string ConverterToStart();

protected:
    void Form_Load() override;

private:
    void fill();
    void showRow(int r);
    void correctKind(int r);
    void sortBy(int index);
    void writeFiles();
    void openInstructions();
};

void registerWorkTypeForms();

}  // namespace lists

#pragma once
// A small line editor built the way the estimate editors are, used only by
// the tests of the grid: a grid `ss` of lines (code, name, quantity) with an
// entry row at the end, a code box `imText1`, and the hidden commit button
// `ENTER` through which every code reaches a line, whether typed into the
// grid, typed into the box, or handed over by another window (`PICK`).
#include <map>
#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/im_text.h"

namespace griddemo {

// Grid columns.
inline constexpr int kColCode = 1;
inline constexpr int kColName = 2;
inline constexpr int kColQty = 3;

// ENTER indexes: which cell of the active row is committed.
inline constexpr int kCommitCode = 0;
inline constexpr int kCommitQty = 1;

struct Line {
    int code = 0;
    double qty = 0;
};

class DemoForm : public ui::Form {
public:
    explicit DemoForm(QWidget* parent = nullptr);

    // Registered codes and their names.
    std::map<int, std::string> catalog{{101, "土工"}, {102, "舗装工"}, {103, "側溝工"}};
    // The stored lines: grid row r shows lines[r - 1]; the row after the last
    // line is the entry row.
    std::vector<Line> lines;

    ui::Grid* ss;
    ui::ImText* imText1;
    // Hidden commit buttons; `ENTER`[i] commits the active row's cell for index i.
    ui::CommandButton* ENTER[2];

protected:
    void Form_Load() override;

private:
    void commitCode();
    void commitQty();
    void showRow(int row);
    void paintRow(int row, ui::GridColor color);
    void commitGridCell();
};

// The picker: another window that hands a code to its opener's grid.
class PickForm : public ui::Form {
public:
    explicit PickForm(DemoForm& target, QWidget* parent = nullptr);

    ui::ImText* imText1;
    ui::CommandButton* OK;

private:
    DemoForm& target_;
};

}  // namespace griddemo

#include "print/excel_form.h"

#include <QAbstractTableModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "job/state.h"
#include "platform/sheet/xlsx.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/fitted_font.h"
#include "platform/ui/item_text_room.h"
#include "platform/ui/screen.h"
#include "platform/vb/error.h"
#include "platform/vb/math.h"
#include "print/excel_export.h"
#include "print/output_files.h"
#include "print/request.h"
#include "print/state.h"
#include "shell/file_error.h"
#include "shell/form_names.h"
#include "shell/paths.h"
#include "shell/state.h"

namespace print {

namespace {

inline constexpr SaveFileKind kWorkbookFile{sheet::kFileExtension, sheet::kDefaultFileName, sheet::kFileFilter};

// The export grid shown read-only: texts as they stand, numbers in their
// column's format (thousands separators, the cell's or column's decimals).
class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(const sheet::Grid& g, QObject* parent) : QAbstractTableModel(parent), g_(g) {}
    int rowCount(const QModelIndex& = {}) const override { return g_.rowCount(); }
    int columnCount(const QModelIndex& = {}) const override { return g_.columnCount(); }
    QVariant data(const QModelIndex& index, int role) const override {
        const sheet::Cell& c = g_.cell(index.row() + 1, index.column() + 1);
        if (role == Qt::TextAlignmentRole && (c.kind == sheet::CellKind::Number || c.kind == sheet::CellKind::Currency))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (role != Qt::DisplayRole) return {};
        switch (c.kind) {
        case sheet::CellKind::Empty: return {};
        case sheet::CellKind::Number:
        case sheet::CellKind::Currency: {
            const int d = c.decimals >= 0 ? c.decimals : g_.numberColumn(index.column() + 1).decimals;
            return QString::fromStdString(vb::Format(c.number, d > 0 ? "#,##0." + std::string(d, '0') : "#,##0"));
        }
        case sheet::CellKind::Date: return QString::fromStdString(c.text);
        case sheet::CellKind::Text: return QString::fromStdString(c.text);
        }
        return {};
    }
    void reset() {
        beginResetModel();
        endResetModel();
    }

private:
    const sheet::Grid& g_;
};

// A figure (a number cell, or a text of digits and what frames them: a
// share "(12%)") wider than its cell shows whole in a font narrowed just
// enough, as the program's grids show their figures: never cut short with
// "…".
class FigureDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& idx) const override {
        QStyledItemDelegate::initStyleOption(o, idx);
        static const QRegularExpression kFigure(QStringLiteral("^[ 0-9,.%()\\[\\]\\-]+$"));
        if (o->text.isEmpty() || !((o->displayAlignment & Qt::AlignRight) || kFigure.match(o->text).hasMatch()))
            return;
        const QFont fitted = ui::FontFitting(o->font, o->text, ui::ItemTextRoom(*o));
        if (fitted == o->font) return;
        o->font = fitted;
        o->fontMetrics = QFontMetrics(fitted);
    }
};

}  // namespace

EXCEL::EXCEL()
    : ui::Form(shell::form::EXCEL),
      menuBar(this),
      fmcancel(menuBar.addItem("閉じる(&Q)")),
      makeEXCL(menuBar.addItem("Excelファイルに変換(&H)")),
      mail(menuBar.addItem("メーラー及びエクスプローラ起動(&M)")),
      ss1(new QTableView(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(&menuBar);
    layout->addWidget(ss1);
    ss1->setModel(new GridModel(sheet_.grid, ss1));
    ss1->setItemDelegate(new FigureDelegate(ss1));
    ss1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ss1->setWordWrap(false);
    fmcancel.onClick = [this] { Unload(); };
    makeEXCL.onClick = [this] { SaveWorkbook(); };
    mail.onClick = [this] {
        OpenMailerAndSaveFolder();
        Unload();
    };
    setCloseAction([this] { Unload(); });
}

void EXCEL::Form_Load() {
    const ActiveRequest active(request_);
    const job::KojiRecord& j = requestedJobRecord();
    setCaption("EXCELファイル作成      No." + std::to_string(j.JobNo) + "  " + text::trimBlanks(j.JobName1) +
               text::trimBlanks(j.JobName2));
    State& s = state();
    s.JobConfirmStyle = 52;
    s.PrintFirstItemDone = 0;
    fill();
}

void EXCEL::fill() {
    // Each filling is an operation of its own: a stop of an earlier one does
    // not skip it.
    request_.Stop = shell::StopToken{};
    complete_ = false;
    closeAfterFill_ = false;
    // The commands wait for the filling; the window itself stays enabled so
    // that its close box can stop the filling.
    makeEXCL.setEnabled(false);
    fmcancel.setEnabled(false);
    mail.setEnabled(false);
    ui::setMousePointer(ui::vbHourglass);
    Move(0, 0, ui::screenWidthTwips(), ui::screenHeightTwips() * 0.9);
    ss1->hide();
    Show();
    filling_ = true;
    try {
        complete_ = FillExcelExport(sheet_) == ExcelFillEnd::Completed;
    } catch (const vb::PlatformError& e) {
        filling_ = false;
        ui::setMousePointer(ui::vbDefault);
        // A file error opens no window: it goes to the handler of the
        // command that opened it. Any other failure ends the filling like
        // a stop.
        if (shell::IsFileError(e)) throw;
        ui::msgBox(shell::ErrorMessage(e), ui::vbCritical, Caption());
    }
    filling_ = false;
    static_cast<GridModel*>(ss1->model())->reset();
    if (complete_) showGrid();
    makeEXCL.setEnabled(complete_);
    fmcancel.setEnabled(true);
    mail.setEnabled(true);
    ui::setMousePointer(ui::vbDefault);
    if (closeAfterFill_) Unload();
}

void EXCEL::showGrid() {
    const QFontMetrics fm(ss1->font());
    const sheet::Grid& g = sheet_.grid;
    for (int c = 1; c <= g.columnCount(); ++c)
        // cut: a column width on the screen, not a figure
        ss1->setColumnWidth(c - 1, static_cast<int>(g.columnWidth(c) * fm.horizontalAdvance('0')) + 8);
    // A text longer than its column runs on over the empty cells to its
    // right, as a spreadsheet shows it.
    ss1->clearSpans();
    for (int r = 1; r <= g.rowCount(); ++r) {
        for (int c = 1; c <= g.columnCount(); ++c) {
            const sheet::Cell& cell = g.cell(r, c);
            if (cell.kind != sheet::CellKind::Text || cell.text.empty()) continue;
            const int needed = fm.horizontalAdvance(QString::fromStdString(cell.text)) + 6;
            int width = ss1->columnWidth(c - 1), last = c;
            while (width < needed && last < g.columnCount() && g.cell(r, last + 1).kind == sheet::CellKind::Empty)
                width += ss1->columnWidth(last++);
            if (last > c) ss1->setSpan(r - 1, c - 1, 1, last - c + 1);
            c = last;
        }
    }
    ss1->show();
}

void EXCEL::Form_QueryUnload(int16_t& cancel, int) {
    // Closing while the grid fills stops the filling; the window closes
    // when it has ended.
    if (!filling_) return;
    cancel = 1;
    closeAfterFill_ = true;
    request_.Stop.requestStop();
}

void EXCEL::SaveWorkbook() {
    const std::optional<std::string> path = AskSavePath(kWorkbookFile);
    if (!path) return;
    State& s = state();
    s.LastSaveFile = *path;
    std::string why;
    if (!sheet::saveXlsx(sheet_.grid, *path, "sheet1", &why)) {
        ui::beep();
        ui::msgBox(why.empty() ? *path + "で保存できません。" : why, ui::vbExclamation, "エラー");
        return;
    }
    s.LastSaveFolder = shell::FolderPart(*path);
    ui::msgBox(*path + "で保存しました。", ui::vbOKOnly, "EXCELﾌｧｲﾙ保存");
}

}  // namespace print

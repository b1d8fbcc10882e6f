#include "platform/ui/grid.h"

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QStyleHints>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "platform/ui/colors.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/fitted_font.h"
#include "platform/ui/grid_number.h"
#include "platform/ui/im_text.h"
#include "platform/ui/item_text_room.h"
#include "platform/ui/key_codes.h"
#include "platform/ui/keys.h"
#include "platform/ui/typed_figures.h"
#include "platform/ui/command_name.h"
#include "platform/ui/unhandled_error.h"

namespace ui {

namespace {

QColor colorOf(GridColor bgr) { return toQColor(bgr); }

QString qs(const std::string& s) { return QString::fromStdString(s); }

// A multi-line cell keeps CR (character 13) as its line break; the screen wants LF.
QString shownText(const std::string& s) {
    QString t = qs(s);
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

// Default column captions: A..Z, AA..
QString columnLetters(int col) {
    QString s;
    while (col > 0) {
        int m = (col - 1) % 26;
        s.prepend(QChar('A' + m));
        col = (col - 1) / 26;
    }
    return s;
}

// The grid goes without the input method: grids take codes and numbers.
void inputMethodOff(QWidget* w) { SetImeOpen(w, 0); }

}  // namespace

// ---- the Qt model over the grid model ------------------------------------------

class GridTableModel : public QAbstractTableModel {
public:
    explicit GridTableModel(Grid* g) : QAbstractTableModel(g), g_(g) {}

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : g_->maxRows(); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : g_->maxCols(); }

    QVariant data(const QModelIndex& idx, int role) const override {
        if (!idx.isValid()) return {};
        int c = idx.column() + 1, r = idx.row() + 1;
        switch (role) {
        case Qt::DisplayRole: {
            CellType t = g_->styleAt(c, r).type;
            if (t == CellType::Button || t == CellType::Check) return {};
            return shownText(g_->getText(c, r));
        }
        case Qt::BackgroundRole: return QBrush(colorOf(g_->styleAt(c, r).backColor));
        case Qt::ForegroundRole: return QBrush(colorOf(g_->styleAt(c, r).foreColor));
        case Qt::TextAlignmentRole: {
            CellStyle st = g_->styleAt(c, r);
            Qt::Alignment h = Qt::AlignLeft;
            const bool number = st.type == CellType::Number || st.type == CellType::Currency;
            if (st.align == HAlign::Right || (st.align == HAlign::Default && number))
                h = Qt::AlignRight;
            else if (st.align == HAlign::Center)
                h = Qt::AlignHCenter;
            return QVariant::fromValue(h | Qt::AlignVCenter);
        }
        case Qt::FontRole: {
            CellStyle st = g_->styleAt(c, r);
            if (st.fontName.empty() && st.fontSize <= 0 && !st.underline) return {};
            QFont f = g_->font();
            if (!st.fontName.empty()) f.setFamily(qs(st.fontName));
            if (st.fontSize > 0) f.setPointSizeF(st.fontSize);
            f.setUnderline(st.underline);
            return f;
        }
        default: return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (role != Qt::DisplayRole) return {};
        if (o == Qt::Horizontal) {
            std::string t = g_->getText(section + 1, 0);
            return t.empty() ? columnLetters(section + 1) : shownText(t);
        }
        std::string t = g_->getText(0, section + 1);
        return t.empty() ? QString::number(section + 1) : shownText(t);
    }

    Qt::ItemFlags flags(const QModelIndex& idx) const override {
        return idx.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    void refresh() {
        beginResetModel();
        endResetModel();
    }

    // Rows first..last (grid numbers) were added at the end.
    void appended(int first, int last) {
        beginInsertRows({}, first - 1, last - 1);
        endInsertRows();
    }

    void changed(int c1, int r1, int c2, int r2) {
        if (r1 == 0) emit headerDataChanged(Qt::Horizontal, std::max(c1, 1) - 1, std::max(c2, 1) - 1);
        if (c1 == 0) emit headerDataChanged(Qt::Vertical, std::max(r1, 1) - 1, std::max(r2, 1) - 1);
        int fr = std::max(r1, 1), fc = std::max(c1, 1);
        if (fr > r2 || fc > c2 || r2 > g_->maxRows() || c2 > g_->maxCols()) return;
        emit dataChanged(index(fr - 1, fc - 1), index(r2 - 1, c2 - 1));
    }

private:
    Grid* g_;
};

// ---- painting of button and check-box cells and of the user's block ------------

class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(Grid* g) : QStyledItemDelegate(g), g_(g) {}

    // A figure (a number cell, a cell set right, or a text of digits and
    // their separators alone, as the aligned formatting makes them) whose one
    // line is wider than its cell shows whole in a font narrowed just enough:
    // never cut short with "…", wrapped at a comma or cut at the left.
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& idx) const override {
        QStyledItemDelegate::initStyleOption(o, idx);
        if (o->text.isEmpty()) return;
        const CellStyle st = g_->styleAt(idx.column() + 1, idx.row() + 1);
        const bool figure = st.type == CellType::Number || st.type == CellType::Currency ||
                            st.align == HAlign::Right || alignedFigure(o->text);
        if (!figure || st.multiLine || o->text.contains(QLatin1Char('\n'))) return;
        const QFont fitted = FontFitting(o->font, o->text, ItemTextRoom(*o));
        if (fitted == o->font) return;
        o->font = fitted;
        o->fontMetrics = QFontMetrics(fitted);
        o->features &= ~QStyleOptionViewItem::WrapText;
    }

    void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& idx) const override {
        QStyleOptionViewItem plain(opt);
        plain.state &= ~QStyle::State_HasFocus;  // the grid draws its own cursor frame
        QStyledItemDelegate::paint(p, plain, idx);
        int c = idx.column() + 1, r = idx.row() + 1;
        CellStyle st = g_->styleAt(c, r);
        QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
        if (st.type == CellType::Button) {
            QStyleOptionButton b;
            b.rect = opt.rect.adjusted(1, 1, -1, -1);
            b.text = qs(st.buttonText);
            b.state = QStyle::State_Enabled | QStyle::State_Raised;
            b.palette = opt.palette;
            b.palette.setColor(QPalette::Button, colorOf(st.buttonColor));
            b.palette.setColor(QPalette::ButtonText, colorOf(st.buttonTextColor));
            p->fillRect(b.rect, colorOf(st.buttonColor));
            style->drawControl(QStyle::CE_PushButton, &b, p, opt.widget);
        } else if (st.type == CellType::Check) {
            QStyleOptionButton b;
            int side = std::min(opt.rect.height(), 16);
            b.rect = QRect(opt.rect.center().x() - side / 2, opt.rect.center().y() - side / 2, side, side);
            b.state = QStyle::State_Enabled | (g_->getValue(c, r) == "1" ? QStyle::State_On : QStyle::State_Off);
            style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &b, p, opt.widget);
        }
        if (st.border) {
            p->save();
            p->setPen(QPen(Qt::black, 1));
            const QRect& rc = opt.rect;
            if (st.border & kBorderLeft) p->drawLine(rc.topLeft(), rc.bottomLeft());
            if (st.border & kBorderTop) p->drawLine(rc.topLeft(), rc.topRight());
            if (st.border & kBorderRight) p->drawLine(rc.topRight(), rc.bottomRight());
            if (st.border & kBorderBottom) p->drawLine(rc.bottomLeft(), rc.bottomRight());
            p->restore();
        }
        if (c == g_->activeCol() && r == g_->activeRow()) {
            p->save();
            p->setPen(QPen(colorOf(g_->focusHighlightColor()), 2));
            p->drawRect(opt.rect.adjusted(1, 1, -1, -1));
            p->restore();
        }
        if (g_->inUserBlock(c, r)) {
            QColor h = opt.palette.color(QPalette::Highlight);
            h.setAlpha(80);
            p->fillRect(opt.rect, h);
        }
    }

private:
    // A text of digits and their separators alone, as the aligned
    // formatting writes a figure into a text cell.
    static bool alignedFigure(const QString& text) {
        for (QChar c : text) {
            const char16_t u = c.unicode();
            if (!((u >= u'0' && u <= u'9') || u == u' ' || u == u',' || u == u'.' || u == u'-')) return false;
        }
        return true;
    }

    Grid* g_;
};

// ---- the row labels --------------------------------------------------------------

// The grid gives its row-header column a width of its own: the header then
// needs no size from the labels, and reading them would write rows that
// are written when first needed (the header looks at 200 of them).
class GridRowHeader : public QHeaderView {
public:
    explicit GridRowHeader(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {}

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override {
        if (minimumWidth() == maximumWidth()) return {maximumWidth(), sectionSize(logicalIndex)};
        return QHeaderView::sectionSizeFromContents(logicalIndex);
    }
};

// ---- the table view: every user input goes to the grid -------------------------

class GridView : public QTableView {
public:
    explicit GridView(Grid* g) : QTableView(g), g_(g) {
        auto* rows = new GridRowHeader(this);
        rows->setHighlightSections(true);
        setVerticalHeader(rows);
    }

    void scrollTo(const QModelIndex& idx, ScrollHint hint = EnsureVisible) override {
        // Sideways the grid scrolls by whole columns itself (frozen columns).
        QTableView::scrollTo(idx, hint);
        horizontalScrollBar()->setValue(0);
    }

    // The part of the viewport that shows the cells of rows r1..r2 and
    // columns c1..c2 (0-based); empty when none of them is on screen.
    QRect cellsArea(int r1, int c1, int r2, int c2) const {
        int top = -1, bottom = -1, left = -1, right = -1;
        for (int r = r1; r <= r2; ++r) {
            if (isRowHidden(r)) continue;
            const int y = rowViewportPosition(r);
            if (top < 0 || y < top) top = y;
            bottom = std::max(bottom, y + rowHeight(r));
        }
        for (int c = c1; c <= c2; ++c) {
            if (isColumnHidden(c)) continue;
            const int x = columnViewportPosition(c);
            if (left < 0 || x < left) left = x;
            right = std::max(right, x + columnWidth(c));
        }
        if (top < 0 || left < 0) return {};
        return QRect(QPoint(left, top), QPoint(right, bottom)).intersected(viewport()->rect());
    }

protected:
    // A change of a few rows repaints the cells it covers instead of the whole
    // view: a commit rewrites a row and the ratio cells of many others, each
    // row on its own. Larger changes (a whole sheet after a fill) repaint all.
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) override {
        constexpr int kRowsPaintedByArea = 64;
        if (!topLeft.isValid() || !bottomRight.isValid() || topLeft == bottomRight || !isVisible() ||
            bottomRight.row() - topLeft.row() >= kRowsPaintedByArea) {
            QTableView::dataChanged(topLeft, bottomRight, roles);
            return;
        }
        const QRect area = cellsArea(topLeft.row(), topLeft.column(), bottomRight.row(), bottomRight.column());
        if (!area.isEmpty()) viewport()->update(area);
    }

    // A runtime error out of a form's handler goes to the program's handler,
    // never through the window system.
    void keyPressEvent(QKeyEvent* ev) override {
        runGuarded([&] { g_->keyPressed(ev); }, [this] { return commandNameOf(this); });
    }
    void keyReleaseEvent(QKeyEvent* ev) override { runGuarded([&] { g_->keyReleased(ev); }); }
    void mousePressEvent(QMouseEvent* ev) override { runGuarded([&] { g_->mousePressed(ev); }); }
    void mouseMoveEvent(QMouseEvent* ev) override { runGuarded([&] { g_->mouseDragged(ev); }); }
    void mouseReleaseEvent(QMouseEvent* ev) override { runGuarded([&] { g_->mouseReleased(ev); }); }
    void mouseDoubleClickEvent(QMouseEvent* ev) override { runGuarded([&] { g_->mouseDoubleClicked(ev); }); }
    void scrollContentsBy(int dx, int dy) override {
        QTableView::scrollContentsBy(dx, dy);
        g_->placeEditor();
    }
    // Focus coming or going changes nothing drawn in the cells (the grid
    // draws its own cursor frame and no selection), so only the frame around
    // them, the headers and the cursor's cell are painted again; the widget
    // and item view handlers would repaint the whole view each time an editor
    // over a cell takes the focus or gives it back.
    void focusInEvent(QFocusEvent*) override {
        // The table goes without the input method, also when an edit hands
        // the focus back to it: half-width keys reach the grid's own key
        // handling (a code typed opens its cell, Enter, the arrows) and are
        // never composed. Full-width digits that still come, as a key's text
        // or as a commit sent to the table, open the cell
        // (Grid::keyPressed, inputMethodEvent).
        setAttribute(Qt::WA_InputMethodEnabled, false);
        updateAroundCells();
    }
    void focusOutEvent(QFocusEvent*) override { updateAroundCells(); }
    // An input method's commit that reaches a cell not yet edited opens it
    // with what was committed, as a key would (full-width digits on a number or code
    // cell are read as the digits they are).
    void inputMethodEvent(QInputMethodEvent* ev) override {
        const QString committed = ev->commitString();
        if (committed.isEmpty()) return QTableView::inputMethodEvent(ev);
        runGuarded([&] { g_->imeCommitted(committed); });
        ev->accept();
    }
    void updateAroundCells() {
        update(QRegion(rect()).subtracted(QRegion(viewport()->geometry())));
        if (currentIndex().isValid()) viewport()->update(visualRect(currentIndex()));
    }
    // The room for the columns changes with the view's own scroll bar and
    // headers as well as with the grid's size: the sideways bar follows it.
    // While the grid is disabled (a window disabled for a long run under its
    // stop dialog) the cells are drawn in the disabled colours whether the
    // window is active or not, so the window losing or taking the activation
    // (to and from the stop dialog) paints nothing new: the item view would
    // repaint every visible cell for it. Enabling it again repaints them.
    bool viewportEvent(QEvent* ev) override {
        if ((ev->type() == QEvent::WindowActivate || ev->type() == QEvent::WindowDeactivate) && !isEnabled())
            return true;
        const bool done = QTableView::viewportEvent(ev);
        if (ev->type() == QEvent::Resize) g_->applyColumnVisibility();
        return done;
    }

private:
    Grid* g_;
};

// ---- construction ----------------------------------------------------------------

Grid::Grid(QWidget* parent) : QWidget(parent) {
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    table_ = new GridTableModel(this);
    view_ = new GridView(this);
    view_->setModel(table_);
    view_->setItemDelegate(new GridDelegate(this));
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionMode(QAbstractItemView::NoSelection);
    view_->setTabKeyNavigation(false);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->horizontalHeader()->setMinimumSectionSize(1);
    view_->verticalHeader()->setMinimumSectionSize(1);
    view_->horizontalHeader()->setSectionsClickable(true);
    view_->verticalHeader()->setSectionsClickable(true);
    lay->addWidget(view_);
    hbar_ = new QScrollBar(Qt::Horizontal, this);
    lay->addWidget(hbar_);
    setFocusProxy(view_);

    connect(view_->horizontalHeader(), &QHeaderView::sectionPressed, this,
            [this](int s) { runGuarded([&] { headerPressed(true, s); }); });
    connect(view_->verticalHeader(), &QHeaderView::sectionPressed, this,
            [this](int s) { runGuarded([&] { headerPressed(false, s); }); });
    if (auto* corner = view_->findChild<QAbstractButton*>()) {
        connect(corner, &QAbstractButton::clicked, this, [this] { runGuarded([&] { cornerPressed(); }); });
    }
    connect(hbar_, &QScrollBar::valueChanged, this, [this](int v) {
        if (v == leftCol_) return;
        leftCol_ = v;
        applyColumnVisibility();
        placeEditor();
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* o, QWidget* n) { runGuarded([&] { focusMoved(o, n); }); });
    inputMethodOff(view_);
    syncView();
}

Grid::~Grid() {
    disconnect(qApp, nullptr, this, nullptr);
    // The view and its model read the cells: they go before the cells do.
    delete editor_;
    editor_ = nullptr;
    delete view_;
    view_ = nullptr;
    delete table_;
    table_ = nullptr;
}

QTableView* Grid::view() const { return view_; }

int Grid::charWidth() const {
    QFontMetrics fm(view_->font());
    return std::max(1, fm.horizontalAdvance(QLatin1Char('0')));
}

QRect Grid::cellRect(int col, int row) const {
    if (col < 1 || row < 1 || col > maxCols() || row > maxRows()) return {};
    return view_->visualRect(table_->index(row - 1, col - 1));
}

// ---- model notifications -----------------------------------------------------------

void Grid::cellsChanged(int col, int row, int col2, int row2) {
    // A row written when first read: the view is reading it right now.
    if (fillingRow()) return;
    if (editor_ && editCol_ >= col && editCol_ <= col2 && editRow_ >= row && editRow_ <= row2) {
        // Code rewrote the cell being edited: the editor shows the new content.
        QString now = qs(styleAt(editCol_, editRow_).type == CellType::Number ? getValue(editCol_, editRow_)
                                                                                 : getText(editCol_, editRow_));
        if (now != editorText()) {
            if (auto* le = qobject_cast<QLineEdit*>(editor_)) le->setText(now);
            if (auto* pe = qobject_cast<QPlainTextEdit*>(editor_)) pe->setPlainText(shownText(now.toStdString()));
            if (auto* cb = qobject_cast<QComboBox*>(editor_)) cb->setCurrentIndex(comboIndex(editCol_, editRow_));
        }
        editOriginal_ = editorText();
    }
    if (!redraw_) {
        dirty_ = true;
        // Captions and row labels decide the headers' sizes.
        if ((row <= 0 && row2 >= 0) || (col <= 0 && col2 >= 0)) layoutDirty_ = true;
        return;
    }
    if (table_ && view_) table_->changed(col, row, col2, row2);
    // A column is never narrower than its caption (the rows keep their sizes).
    if (view_ && row <= 0 && row2 >= 0) applyColumnWidths();
}

void Grid::clampCursor() {
    // The cursor stays where it was, within the new bounds.
    if (maxRows() < 1 || maxCols() < 1) {
        activeRow_ = activeCol_ = -1;
    } else {
        activeRow_ = activeRow_ < 1 ? 1 : std::min(activeRow_, maxRows());
        activeCol_ = activeCol_ < 1 ? 1 : std::min(activeCol_, maxCols());
    }
}

void Grid::rowsAppended(int first, int last) {
    if (!view_) return;
    bool hadCursor = activeRow_ >= 1;
    clampCursor();
    if (!redraw_) {
        // Rows added at the end are announced as such when drawing resumes;
        // the view keeps its place instead of being laid out afresh.
        dirty_ = true;
        if (appendedFrom_ == 0 || first < appendedFrom_) appendedFrom_ = first;
        if (!hadCursor) appendedCursor_ = true;
        return;
    }
    table_->appended(first, last);
    for (int r = first; r <= last; ++r) applyRowHeight(r);
    if (!hadCursor) syncCursor();
}

void Grid::rowResized(int row) {
    if (!view_) return;
    if (!redraw_) {
        dirty_ = layoutDirty_ = true;
        return;
    }
    applyRowHeight(row);
    placeEditor();
}

int Grid::rowPixels(double points) const {
    // cut: a size or position on the screen, not a figure
    return std::max(1, static_cast<int>(points * view_->logicalDpiY() / 72.0 + 0.5));
}

// Rows of the standard height take the header's default size; only a row
// of another height (or a hidden one) is given a size of its own, so that
// a long list costs the header nothing per row.
void Grid::applyRowHeight(int r) {
    if (r == 0) {
        applySizes();
        return;
    }
    const double h = rowHeight(r);
    const bool hidden = h <= 0;
    if (view_->isRowHidden(r - 1) != hidden) view_->setRowHidden(r - 1, hidden);
    if (hidden) return;
    const int px = rowPixels(h);
    if (view_->rowHeight(r - 1) != px) view_->setRowHeight(r - 1, px);
}

void Grid::runRowFill(const RowFill& fill, int row) {
    try {
        fill(row);
    } catch (const vb::PlatformError&) {
        // The view asked for the row while drawing, where no message can be
        // shown: the row is written again once the drawing is over, and an
        // error then goes to the program's handler (which may retry it).
        QTimer::singleShot(0, this, [this, fill, row] {
            if (row <= maxRows()) runGuarded([&] { fill(row); });
        });
    }
}

void Grid::structureChanged() {
    if (!view_) return;  // still constructing
    if (editor_ && (editCol_ > maxCols() || editRow_ > maxRows())) cancelEdit();
    clampCursor();
    if (!redraw_) {
        dirty_ = layoutDirty_ = true;
        return;
    }
    syncView();
}

void Grid::syncView() {
    table_->refresh();
    applySizes();
    syncCursor();
    placeEditor();
    dirty_ = layoutDirty_ = false;
    appendedFrom_ = 0;
    appendedCursor_ = false;
}

void Grid::setReDraw(bool on) {
    if (on == redraw_) return;
    redraw_ = on;
    view_->setUpdatesEnabled(on);
    if (!on || !dirty_) return;
    if (layoutDirty_) {
        syncView();
        return;
    }
    if (appendedFrom_ > 0 && appendedFrom_ <= maxRows()) {
        table_->appended(appendedFrom_, maxRows());
        for (int r = appendedFrom_; r <= maxRows(); ++r) applyRowHeight(r);
        if (appendedCursor_) syncCursor();
    }
    appendedFrom_ = 0;
    appendedCursor_ = false;
    // Only cell contents changed: one notice for the whole sheet; the
    // cursor and the scrolled position stay as they are.
    table_->changed(1, 1, maxCols(), maxRows());
    dirty_ = false;
}

void Grid::resizeEvent(QResizeEvent* ev) {
    QWidget::resizeEvent(ev);
    applyColumnVisibility();
}

// ---- sizes, frozen columns, scrolling ------------------------------------------------

void Grid::applySizes() {
    applyColumnWidths();
    const int cw = charWidth();
    const double pxPerPoint = view_->logicalDpiY() / 72.0;
    auto* hh = view_->horizontalHeader();
    auto* vh = view_->verticalHeader();
    double w0 = colWidth(0);
    // cut: a size or position on the screen, not a figure
    if (w0 > 0 && !vh->isHidden()) vh->setFixedWidth(static_cast<int>(w0 * cw + 0.5) + 4);
    const int standard = rowPixels(defaultRowHeight() > 0 ? defaultRowHeight() : kStandardRowHeight);
    if (vh->defaultSectionSize() != standard) vh->setDefaultSectionSize(standard);
    for (int r = 1; r <= maxRows(); ++r) applyRowHeight(r);
    double h0 = rowHeight(0);
    // cut: a size or position on the screen, not a figure
    if (h0 > 0 && !hh->isHidden()) hh->setFixedHeight(std::max(1, static_cast<int>(h0 * pxPerPoint + 0.5)));
    applyColumnVisibility();
}

void Grid::applyColumnWidths() {
    const int cw = charWidth();
    auto* hh = view_->horizontalHeader();
    // A width in characters holds that many digits besides the cell's text
    // margins, and never less than the column's caption.
    const int margin = 2 * (view_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view_) + 1) + 2;
    const int headerMargin = 2 * view_->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, hh) + 2;
    const QFontMetrics headerFont(hh->font());
    for (int c = 1; c <= maxCols(); ++c) {
        double w = colWidth(c);
        if (w <= 0) continue;
        int px = static_cast<int>(w * cw + 0.5) + margin;  // cut: a size or position on the screen, not a figure
        if (!hh->isHidden()) {
            const std::string caption = getText(c, 0);
            for (const QString& line : shownText(caption).split(QLatin1Char('\n')))
                px = std::max(px, headerFont.horizontalAdvance(line) + headerMargin);
        }
        view_->setColumnWidth(c - 1, px);
    }
    applyColumnVisibility();
}

void Grid::applyColumnVisibility() {
    const int frozen = std::min(colsFrozen(), maxCols());
    leftCol_ = std::clamp(leftCol_, frozen + 1, std::max(frozen + 1, maxCols()));
    int total = 0;
    for (int c = 1; c <= maxCols(); ++c) {
        bool hidden = isColHidden(c) || (c > frozen && c < leftCol_);
        view_->setColumnHidden(c - 1, hidden);
        if (!isColHidden(c)) total += view_->columnWidth(c - 1);
    }
    QSignalBlocker block(hbar_);
    hbar_->setRange(frozen + 1, std::max(frozen + 1, maxCols()));
    hbar_->setValue(leftCol_);
    hbar_->setVisible(total > view_->viewport()->width() && maxCols() > frozen);
    view_->horizontalScrollBar()->setValue(0);
}

void Grid::setFocusHighlightColor(GridColor c) {
    focusColor_ = c;
    view_->viewport()->update();
}

void Grid::setColHeadersShow(bool on) {
    view_->horizontalHeader()->setVisible(on);
    applySizes();
}

void Grid::setRowHeadersShow(bool on) {
    view_->verticalHeader()->setVisible(on);
    applySizes();
}

void Grid::showCell(int col, int row) {
    if (row >= 1 && row <= maxRows()) view_->scrollTo(table_->index(row - 1, std::max(col, 1) - 1));
    if (col > colsFrozen() && col <= maxCols()) {
        leftCol_ = col;
        applyColumnVisibility();
        placeEditor();
    }
}

void Grid::syncCursor() {
    if (activeRow_ < 1 || activeCol_ < 1) return;
    QModelIndex idx = table_->index(activeRow_ - 1, activeCol_ - 1);
    view_->selectionModel()->setCurrentIndex(idx, QItemSelectionModel::NoUpdate);
    view_->scrollTo(idx);
    // Sideways: bring the column into view next to the frozen columns.
    const int frozen = colsFrozen();
    if (activeCol_ > frozen) {
        if (activeCol_ < leftCol_) {
            leftCol_ = activeCol_;
        } else {
            int avail = view_->viewport()->width();
            for (int c = 1; c <= frozen; ++c)
                if (!isColHidden(c)) avail -= view_->columnWidth(c - 1);
            auto used = [&] {
                int u = 0;
                for (int c = leftCol_; c <= activeCol_; ++c)
                    if (!isColHidden(c)) u += view_->columnWidth(c - 1);
                return u;
            };
            while (leftCol_ < activeCol_ && used() > avail) ++leftCol_;
        }
        applyColumnVisibility();
    }
    // The cursor frame is drawn in its cell: the cell it leaves and the one
    // it reaches are painted again (the view's current index moved with it),
    // not the whole view.
    view_->viewport()->update(view_->visualRect(idx));
}

// ---- the cursor ---------------------------------------------------------------------

bool Grid::setActiveCell(int col, int row) { return moveTo(col, row); }

bool Grid::moveTo(int col, int row) {
    if (col < 1 || row < 1 || col > maxCols() || row > maxRows()) return false;
    if (editor_) {
        commitEdit();
        closeEditor();
    }
    if (col == activeCol_ && row == activeRow_) {
        syncCursor();
        if (permanentEdit_ && inside_) beginEdit(nullptr, true);
        return true;
    }
    if (activeRow_ >= 1 && activeCol_ >= 1) {
        bool cancel = false;
        unsigned serial = ++moveSerial_;
        onLeaveCell(activeCol_, activeRow_, col, row, cancel);
        if (cancel) {
            syncCursor();
            if (permanentEdit_ && inside_) beginEdit(nullptr, true);
            return false;
        }
        // A handler that moved the cursor itself has the last word.
        if (serial != moveSerial_) return activeCol_ == col && activeRow_ == row;
    }
    ++moveSerial_;
    activeCol_ = col;
    activeRow_ = row;
    syncCursor();
    if (permanentEdit_ && inside_) beginEdit(nullptr, true);
    return true;
}

int Grid::visibleCol(int from, int dir) const {
    for (int c = from; c >= 1 && c <= maxCols(); c += dir)
        if (!isColHidden(c)) return c;
    return -1;
}

int Grid::visibleRow(int from, int dir) const {
    for (int r = from; r >= 1 && r <= maxRows(); r += dir)
        if (!isRowHidden(r)) return r;
    return -1;
}

void Grid::step(int dcol, int drow) {
    if (activeRow_ < 1) return;
    int c = activeCol_, r = activeRow_;
    if (dcol != 0) {
        int n = visibleCol(c + dcol, dcol > 0 ? 1 : -1);
        if (n > 0) c = n;
    }
    if (drow != 0) {
        int dir = drow > 0 ? 1 : -1;
        for (int k = 0; k < std::abs(drow); ++k) {
            int n = visibleRow(r + dir, dir);
            if (n < 0) break;
            r = n;
        }
    }
    moveTo(c, r);
}

void Grid::next() {
    if (activeRow_ < 1) return;
    int c = visibleCol(activeCol_ + 1, 1);
    if (c > 0) {
        moveTo(c, activeRow_);
        return;
    }
    int r = visibleRow(activeRow_ + 1, 1);
    int first = visibleCol(1, 1);
    if (r > 0 && first > 0)
        moveTo(first, r);
    else
        moveTo(activeCol_, activeRow_);
}

void Grid::enterAction() {
    switch (enterAction_) {
    case kEnterUp: step(0, -1); break;
    case kEnterDown: step(0, 1); break;
    case kEnterLeft: step(-1, 0); break;
    case kEnterNext: next(); break;
    default: moveTo(activeCol_, activeRow_); break;
    }
}

// ---- editing ---------------------------------------------------------------------------

bool Grid::editMode() const { return editor_ != nullptr; }

void Grid::setEditMode(bool on) {
    if (on) {
        beginEdit();
    } else if (editor_) {
        commitEdit();
        closeEditor();
    }
}

void Grid::setEditModePermanent(bool on) {
    permanentEdit_ = on;
    if (on && inside_ && !editor_) beginEdit();
}

QString Grid::editorText() const {
    if (auto* le = qobject_cast<QLineEdit*>(editor_)) return le->text();
    if (auto* pe = qobject_cast<QPlainTextEdit*>(editor_)) {
        QString t = pe->toPlainText();
        t.replace(QLatin1Char('\n'), QLatin1Char('\r'));
        return t;
    }
    if (auto* cb = qobject_cast<QComboBox*>(editor_)) return cb->currentIndex() < 0 ? QString() : cb->currentText();
    return {};
}

void Grid::beginEdit(const QString* typed, bool selectAll) {
    if (editor_ || activeRow_ < 1 || activeCol_ < 1) return;
    const int c = activeCol_, r = activeRow_;
    if (!isEditable(c, r)) return;
    CellStyle st = styleAt(c, r);
    QString original = qs(st.type == CellType::Number ? getValue(c, r) : getText(c, r));
    // Typing on a number cell replaces its content (a number never grows by
    // the digits typed after it); a text cell appends unless set to replace.
    const bool number = st.type == CellType::Number;
    QString start = original;
    if (typed) {
        bool dropped = false;
        const QString kept = ImText::storableOnly(*typed, false, dropped);
        if (dropped) beep();
        start = (st.editReplace || number) ? kept : original + kept;
    }
    // What the first key or an input method's commit opened the cell with is
    // read as the editor reads what follows (typed_figures.h).
    const auto figures = number ? TypedFigures::Number : static_cast<TypedFigures>(st.figures);
    start = narrowTyped(start, figures);

    QPalette pal;
    pal.setColor(QPalette::Base, colorOf(st.backColor));
    pal.setColor(QPalette::Text, colorOf(st.foreColor));
    switch (st.type) {
    case CellType::Edit:
    case CellType::Number:
        if (st.type == CellType::Edit && st.multiLine) {
            auto* pe = new QPlainTextEdit(view_->viewport());
            pe->setFrameShape(QFrame::NoFrame);
            pe->setPlainText(shownText(start.toStdString()));
            pe->moveCursor(QTextCursor::End);
            connect(pe, &QPlainTextEdit::textChanged, this, [this] { keepStorableText(); });
            editor_ = pe;
        } else {
            auto* le = new QLineEdit(view_->viewport());
            le->setFrame(false);
            if (st.type == CellType::Number) {
                // Figures typed in any width are read as the digits and signs
                // they are (typed_figures.h).
                // A point and decimals are taken as typed, also past the
                // cell's places: the commit refuses the whole figure then.
                const QString pat = QStringLiteral("-?[0-9,]*\\.?[0-9]*");
                le->setValidator(new FigureValidator(TypedFigures::Number, QRegularExpression(pat), le));
                le->setAlignment(Qt::AlignRight);
            } else {
                if (st.maxLen > 0) le->setMaxLength(st.maxLen);
                // A code cell reads full-width digits, however they come, as
                // the digits they are; any other text is kept for its commit
                // to take or refuse.
                if (figures != TypedFigures::None)
                    le->setValidator(new FigureValidator(figures, QRegularExpression(), le));
                connect(le, &QLineEdit::textEdited, this, [this] { keepStorableText(); });
            }
            le->setText(start);
            le->end(false);
            // Opened by the cursor reaching the cell: the next key typed replaces.
            if (selectAll && !typed) le->selectAll();
            // A key the number cell refuses is said, never dropped in silence.
            if (st.type == CellType::Number) connect(le, &QLineEdit::inputRejected, this, [] { beep(); });
            editor_ = le;
        }
        break;
    case CellType::Combo: {
        auto* cb = new QComboBox(view_->viewport());
        for (const auto& item : comboItems(c, r)) cb->addItem(qs(item));
        cb->setMaxVisibleItems(std::max(1, cb->count()));  // every item in view when the list drops
        cb->setCurrentIndex(comboIndex(c, r));
        connect(cb, &QComboBox::activated, this, [this](int i) { runGuarded([&] { comboPicked(i); }); });
        editor_ = cb;
        original = cb->currentIndex() < 0 ? QString() : cb->currentText();
        break;
    }
    default: return;
    }
    editor_->setPalette(pal);
    editor_->setFont(view_->font());
    inputMethodOff(editor_);
    editor_->installEventFilter(this);
    editCol_ = c;
    editRow_ = r;
    editOriginal_ = original;
    placeEditor();
    editor_->show();
    editor_->setFocus();
}

void Grid::placeEditor() {
    if (!editor_) return;
    QRect rect = cellRect(editCol_, editRow_);
    if (!rect.isValid()) return;
    if (qobject_cast<QComboBox*>(editor_)) rect.setHeight(std::max(rect.height(), editor_->sizeHint().height()));
    editor_->setGeometry(rect);
}

bool Grid::commitEdit() {
    if (!editor_) return true;
    QString t = editorText();
    if (t == editOriginal_) return true;
    const int c = editCol_, r = editRow_;
    std::string s = t.toStdString();
    CellStyle st = styleAt(c, r);
    if (st.type == CellType::Number && HasDecimalsPast(t, st.decimals)) {
        // More decimals than the cell takes: the whole figure is refused in
        // words under the column's heading, never cut.
        if (auto* le = qobject_cast<QLineEdit*>(editor_)) {
            le->setText(editOriginal_);
            le->selectAll();
        }
        beep();
        msgBox(DecimalsRefusal(st.decimals), vbOKOnly, getText(c, 0));
        return false;
    }
    if (st.type == CellType::Number && s.find_first_not_of(' ') != std::string::npos) {
        const std::optional<double> v = parseGridNumber(s);
        auto lo = parseGridNumber(st.numMin), hi = parseGridNumber(st.numMax);
        if (!v || (lo && *v < *lo) || (hi && *v > *hi)) {
            // No number, or outside the cell's limits: refused. The cell keeps
            // its value, and the editor shows it again, selected, so that the
            // next key typed replaces it.
            refuseEdit();
            return false;
        }
        // What the user sees is what the cell keeps.
        s = formatGridNumber(*v, st.decimals, false);
    }
    std::string before = rawAt(c, r);
    userEdit(c, r, s);  // a bound table may refuse: the error goes up, the editor stays open
    if (rawAt(c, r) != before) onChange(c, r);
    return true;
}

void Grid::refuseEdit() {
    if (auto* le = qobject_cast<QLineEdit*>(editor_)) {
        le->setText(editOriginal_);
        le->selectAll();
    }
    beep();
    onEditRefused(editCol_, editRow_);
}

void Grid::keepStorableText() {
    bool dropped = false;
    if (auto* le = qobject_cast<QLineEdit*>(editor_)) {
        const QString now = le->text();
        const QString kept = ImText::storableOnly(now, false, dropped);
        if (!dropped) return;
        bool before = false;
        const int cursor = static_cast<int>(ImText::storableOnly(now.left(le->cursorPosition()), false, before).size());
        le->setText(kept);
        le->setCursorPosition(cursor);
    } else if (auto* pe = qobject_cast<QPlainTextEdit*>(editor_)) {
        const QString now = pe->toPlainText();
        const QString kept = ImText::storableOnly(now, true, dropped);
        if (!dropped) return;
        bool before = false;
        const int cursor =
            static_cast<int>(ImText::storableOnly(now.left(pe->textCursor().position()), true, before).size());
        const QSignalBlocker quiet(pe);
        pe->setPlainText(kept);
        QTextCursor c = pe->textCursor();
        c.setPosition(cursor);
        pe->setTextCursor(c);
    } else {
        return;
    }
    beep();
}

void Grid::cancelEdit() { closeEditor(); }

void Grid::closeEditor() {
    if (!editor_) return;
    QWidget* ed = editor_;
    editor_ = nullptr;
    editCol_ = editRow_ = -1;
    ed->removeEventFilter(this);
    if (ed->hasFocus() || (ed->focusWidget() && ed->focusWidget()->hasFocus())) view_->setFocus();
    ed->hide();
    ed->deleteLater();
}

void Grid::comboPicked(int index) {
    if (!editor_) return;
    const int c = editCol_, r = editRow_;
    std::string before = rawAt(c, r);
    auto items = comboItems(c, r);
    std::string v = (index >= 0 && index < static_cast<int>(items.size())) ? items[static_cast<size_t>(index)] : "";
    editOriginal_ = qs(v);
    closeEditor();
    userEdit(c, r, v);
    if (rawAt(c, r) != before) onChange(c, r);
}

// ---- keys ------------------------------------------------------------------------------

void Grid::keyPressed(QKeyEvent* ev) {
    held_.pressed(*ev);
    int16_t code = keyCodeOf(*ev);
    const int16_t shift = shiftStateOf(*ev);
    const int16_t original = code;
    onKeyDown(code, shift);
    if (original != 0 && code == 0) return;
    int16_t ascii = keyAsciiOf(*ev);
    const int16_t typed = ascii;
    if (ascii != 0) {
        onKeyPress(ascii);
        if (ascii == 0) return;
    }
    switch (ev->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: clearUserBlock(); enterAction(); return;
    case Qt::Key_Up: clearUserBlock(); step(0, -1); return;
    case Qt::Key_Down: clearUserBlock(); step(0, 1); return;
    case Qt::Key_Left: clearUserBlock(); step(-1, 0); return;
    case Qt::Key_Right: clearUserBlock(); step(1, 0); return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        int rowPx = std::max(1, view_->rowHeight(std::max(0, activeRow_ - 1)));
        int page = std::max(1, view_->viewport()->height() / rowPx - 1);
        clearUserBlock();
        step(0, ev->key() == Qt::Key_PageUp ? -page : page);
        return;
    }
    // Home and End go to the row's first and last column; with Ctrl, to the
    // first cell of the first row and the last cell of the last row.
    case Qt::Key_Home: {
        clearUserBlock();
        const bool top = (ev->modifiers() & Qt::ControlModifier) && visibleRow(1, 1) > 0;
        moveTo(visibleCol(1, 1), top ? visibleRow(1, 1) : activeRow_);
        return;
    }
    case Qt::Key_End: {
        clearUserBlock();
        const bool bottom = (ev->modifiers() & Qt::ControlModifier) && visibleRow(maxRows(), -1) > 0;
        moveTo(visibleCol(maxCols(), -1), bottom ? visibleRow(maxRows(), -1) : activeRow_);
        return;
    }
    case Qt::Key_F2: beginEdit(); return;
    case Qt::Key_Escape: ev->ignore(); return;  // on to the window: a dialog closes
    case Qt::Key_Delete:
    case Qt::Key_Backspace: {
        // Both start editing the cell with its content cleared; Enter stores
        // the empty cell, Escape keeps what it held.
        const QString none;
        const CellType t = activeRow_ >= 1 ? styleAt(activeCol_, activeRow_).type : CellType::Static;
        if (t == CellType::Edit || t == CellType::Number) {
            beginEdit(&none);
            if (auto* le = qobject_cast<QLineEdit*>(editor_)) le->clear();
            if (auto* pe = qobject_cast<QPlainTextEdit*>(editor_)) pe->clear();
        }
        return;
    }
    default: break;
    }
    if (ascii >= 32 || ascii < 0) {
        if (ascii == 127) return;  // Delete as text: never a character of a cell
        QString t = ascii == typed ? ev->text() : QString(QChar(static_cast<char16_t>(ascii)));
        if (!t.isEmpty()) beginEdit(&t);
    } else if (typed == 0 && ev->text().toUcs4().value(0) > 0x7FFF && activeRow_ >= 1 &&
               (styleAt(activeCol_, activeRow_).type == CellType::Edit ||
                styleAt(activeCol_, activeRow_).type == CellType::Number)) {
        // A character beyond the key codes still opens a text cell; what a
        // stored text cannot hold is refused there.
        const QString t = ev->text();
        beginEdit(&t);
    }
}

void Grid::imeCommitted(const QString& committed) {
    if (editor_ || activeRow_ < 1 || activeCol_ < 1) return;
    const CellType t = styleAt(activeCol_, activeRow_).type;
    if (t == CellType::Edit || t == CellType::Number) beginEdit(&committed);
}

void Grid::keyReleased(QKeyEvent* ev) {
    if (!held_.released(*ev)) return;
    int16_t code = keyCodeOf(*ev);
    onKeyUp(code, shiftStateOf(*ev));
}

bool Grid::eventFilter(QObject* obj, QEvent* ev) {
    if (obj != editor_ || !editor_) return QWidget::eventFilter(obj, ev);
    if (ev->type() != QEvent::KeyPress && ev->type() != QEvent::KeyRelease) return QWidget::eventFilter(obj, ev);
    bool handled = true;
    runGuarded([&] { handled = editorKey(ev); });
    return handled;
}

bool Grid::editorKey(QEvent* ev) {
    if (ev->type() == QEvent::KeyRelease) {
        keyReleased(static_cast<QKeyEvent*>(ev));
        return false;
    }
    auto* ke = static_cast<QKeyEvent*>(ev);
    held_.pressed(*ke);
    const int16_t shift = shiftStateOf(*ke);
    const bool plain = qobject_cast<QPlainTextEdit*>(editor_) != nullptr;
    const bool combo = qobject_cast<QComboBox*>(editor_) != nullptr;

    if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
        if (plain && (ke->modifiers() & Qt::ControlModifier)) {
            static_cast<QPlainTextEdit*>(editor_)->insertPlainText(QStringLiteral("\n"));
            return true;
        }
        // The typed text goes into the cell before the form sees the key.
        if (!commitEdit()) return true;
        closeEditor();
        int16_t code = kKeyReturn;
        onKeyDown(code, shift);
        if (code == 0) return true;
        int16_t ascii = kKeyReturn;
        onKeyPress(ascii);
        if (ascii == 0) return true;
        clearUserBlock();
        enterAction();
        return true;
    }

    int16_t code = keyCodeOf(*ke);
    const int16_t original = code;
    onKeyDown(code, shift);
    if (original != 0 && code == 0) return true;
    switch (ke->key()) {
    case Qt::Key_Escape: {
        int16_t ascii = kKeyEscape;
        onKeyPress(ascii);
        if (ascii != 0) cancelEdit();
        return true;
    }
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (combo && (ke->modifiers() & Qt::AltModifier)) return false;
        if (plain) return false;
        clearUserBlock();
        step(0, ke->key() == Qt::Key_Up ? -1 : 1);
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        keyPressed(ke);
        return true;
    default: break;
    }
    // An Alt chord nobody took as a shortcut types nothing into the cell.
    if (isAltChord(*ke) && !ke->text().isEmpty()) return true;
    int16_t ascii = keyAsciiOf(*ke);
    if (ascii != 0) {
        const int16_t typed = ascii;
        onKeyPress(ascii);
        if (ascii == 0) return true;
        if (combo && isSpaceForDropDown(*ke)) return true;
        if (ascii != typed && ascii >= 32) {
            if (auto* le = qobject_cast<QLineEdit*>(editor_)) le->insert(QString(QChar(static_cast<char16_t>(ascii))));
            if (auto* pe = qobject_cast<QPlainTextEdit*>(editor_))
                pe->insertPlainText(QString(QChar(static_cast<char16_t>(ascii))));
            return true;
        }
    }
    return false;
}

// ---- mouse -------------------------------------------------------------------------------

namespace {
int16_t buttonOf(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}
int16_t shiftOf(Qt::KeyboardModifiers m) {
    int16_t s = 0;
    if (m & Qt::ShiftModifier) s |= kShiftMask;
    if (m & Qt::ControlModifier) s |= kCtrlMask;
    if (m & Qt::AltModifier) s |= kAltMask;
    return s;
}
}  // namespace

void Grid::mousePressed(QMouseEvent* ev) {
    const QPoint p = ev->position().toPoint();
    const QModelIndex idx = view_->indexAt(p);
    // The second press of a double-click belongs to the DblClick that follows
    // it: the form sees one Click, then DblClick.
    const bool second = ev->button() == Qt::LeftButton && lastPressTime_ != 0 &&
                        ev->timestamp() - lastPressTime_ <
                            static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval()) &&
                        idx == lastPressIndex_;
    lastPressTime_ = second ? 0 : (ev->button() == Qt::LeftButton ? ev->timestamp() : 0);
    lastPressIndex_ = idx;
    if (second) return;
    if (!owns(QApplication::focusWidget())) view_->setFocus(Qt::MouseFocusReason);
    const int16_t button = buttonOf(ev->button());
    const int16_t shift = shiftOf(ev->modifiers());
    const QPoint gp = view_->viewport()->mapTo(this, p);
    // cut: a size or position on the screen, not a figure
    onMouseDown(button, shift, static_cast<float>(gp.x() * 15), static_cast<float>(gp.y() * 15));
    if (button != 1 || !idx.isValid()) return;
    const int c = idx.column() + 1, r = idx.row() + 1;
    if ((shift & kShiftMask) && activeRow_ >= 1) {
        setUserBlock(activeCol_, activeRow_, c, r);
        onBlockSelected(blockC1_, blockR1_, blockC2_, blockR2_);
        return;
    }
    clearUserBlock();
    dragging_ = true;
    dragCol_ = c;
    dragRow_ = r;
    clickCell(c, r);
}

void Grid::clickCell(int c, int r) {
    moveTo(c, r);
    onClick(c, r);
    if (activeCol_ != c || activeRow_ != r || !isEditable(c, r)) return;
    CellType t = styleAt(c, r).type;
    if (t == CellType::Check) {
        std::string now = getValue(c, r) == "1" ? "0" : "1";
        userEdit(c, r, now);
        onChange(c, r);
        onButtonClicked(c, r, now == "1" ? 1 : 0);
    } else if (t == CellType::Button) {
        onButtonClicked(c, r, 0);
    } else if (t == CellType::Combo) {
        beginEdit();
        if (auto* cb = qobject_cast<QComboBox*>(editor_)) cb->showPopup();
    }
}

void Grid::mouseDragged(QMouseEvent* ev) {
    if (!dragging_ || !(ev->buttons() & Qt::LeftButton)) return;
    const QModelIndex idx = view_->indexAt(ev->position().toPoint());
    if (!idx.isValid()) return;
    const int c = idx.column() + 1, r = idx.row() + 1;
    if (c == dragCol_ && r == dragRow_) {
        clearUserBlock();
        return;
    }
    setUserBlock(dragCol_, dragRow_, c, r);
}

void Grid::mouseReleased(QMouseEvent* ev) {
    if (!dragging_ || ev->button() != Qt::LeftButton) return;
    dragging_ = false;
    if (hasBlock_) onBlockSelected(blockC1_, blockR1_, blockC2_, blockR2_);
}

void Grid::mouseDoubleClicked(QMouseEvent* ev) {
    const QModelIndex idx = view_->indexAt(ev->position().toPoint());
    if (ev->button() != Qt::LeftButton || !idx.isValid()) return;
    const int c = idx.column() + 1, r = idx.row() + 1;
    onDblClick(c, r);
    if (activeCol_ == c && activeRow_ == r && inside_ && !editor_) {
        CellType t = styleAt(c, r).type;
        if (t == CellType::Edit || t == CellType::Number) beginEdit();
    }
}

void Grid::headerPressed(bool horizontal, int section) {
    const bool shift = QApplication::keyboardModifiers() & Qt::ShiftModifier;
    if (horizontal) {
        const int c = section + 1;
        onClick(c, 0);
        int from = (shift && hasBlock_ && blockR1_ < 0 && blockC1_ > 0) ? blockC1_ : c;
        setUserBlock(from, -1, c, -1);
    } else {
        const int r = section + 1;
        onClick(0, r);
        int from = (shift && hasBlock_ && blockC1_ < 0 && blockR1_ > 0) ? blockR1_ : r;
        setUserBlock(-1, from, -1, r);
    }
    onBlockSelected(blockC1_, blockR1_, blockC2_, blockR2_);
}

void Grid::cornerPressed() {
    setUserBlock(-1, -1, -1, -1);
    onBlockSelected(-1, -1, -1, -1);
}

void Grid::setUserBlock(int c1, int r1, int c2, int r2) {
    hasBlock_ = true;
    blockC1_ = c1 < 0 ? -1 : std::min(c1, c2);
    blockC2_ = c1 < 0 ? -1 : std::max(c1, c2);
    blockR1_ = r1 < 0 ? -1 : std::min(r1, r2);
    blockR2_ = r1 < 0 ? -1 : std::max(r1, r2);
    view_->viewport()->update();
}

void Grid::clearUserBlock() {
    if (!hasBlock_) return;
    hasBlock_ = false;
    view_->viewport()->update();
}

bool Grid::inUserBlock(int col, int row) const {
    if (!hasBlock_) return false;
    bool inCols = blockC1_ < 0 || (col >= blockC1_ && col <= blockC2_);
    bool inRows = blockR1_ < 0 || (row >= blockR1_ && row <= blockR2_);
    return inCols && inRows;
}

int Grid::selBlockCol() const { return hasBlock_ ? blockC1_ : activeCol_; }
int Grid::selBlockRow() const { return hasBlock_ ? blockR1_ : activeRow_; }
int Grid::selBlockCol2() const { return hasBlock_ ? blockC2_ : activeCol_; }
int Grid::selBlockRow2() const { return hasBlock_ ? blockR2_ : activeRow_; }

// ---- focus ---------------------------------------------------------------------------------

bool Grid::owns(const QWidget* w) const {
    for (; w; w = w->parentWidget())
        if (w == this) return true;
    return false;
}

void Grid::focusMoved(QWidget* old, QWidget* now) {
    // Focus going to another window (a message box, a companion form) or
    // leaving the program is no move between controls: nothing is raised, and
    // coming back raises nothing either. Keys held meanwhile are released
    // elsewhere.
    if (!owns(now)) held_.clear();
    if (!now || (now->window() != window() && !owns(now))) return;
    const bool in = owns(now);
    if (!inside_ && in) {
        inside_ = true;
        inputMethodOff(view_);
        onGotFocus();
        if (permanentEdit_ && !editor_ && owns(QApplication::focusWidget())) beginEdit();
    } else if (inside_ && !in) {
        inside_ = false;
        if (editor_) {
            commitEdit();
            closeEditor();
        }
        if (activeRow_ >= 1 && activeCol_ >= 1) {
            bool cancel = false;  // the focus is gone already; cancel cannot keep it
            onLeaveCell(activeCol_, activeRow_, -1, -1, cancel);
        }
        onLostFocus();
    }
}

}  // namespace ui

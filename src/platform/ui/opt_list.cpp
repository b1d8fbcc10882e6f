/*
 * Shows a title above a single-selection list and reports picks through onClick. Two signals feed
 * it: a change of the current row, and a click for an entry that was already current. The flag
 * changedByPress_, cleared by the event filter at each mouse press, keeps one press from reporting
 * through both. While quiet_ is set, row changes made by code report nothing.
 */
#include "platform/ui/opt_list.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "platform/ui/list_focus.h"
#include "platform/ui/unhandled_error.h"
#include "platform/vb/error.h"

namespace ui {

namespace {
constexpr int kInvalidPropertyValue = 380;

// The entries: a move to another entry is a pick, so Tab and Shift+Tab into
// them choose nothing (list_focus.h).
class Entries : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void focusInEvent(QFocusEvent* e) override {
        focusInChoosingNothingByTab(*this, e, [&] { QListWidget::focusInEvent(e); });
    }
};
}  // namespace

OptList::OptList(QWidget* parent) : QWidget(parent) {
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(2);
    title_ = new QLabel(this);
    title_->setTextFormat(Qt::PlainText);
    list_ = new Entries(this);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    lay->addWidget(title_);
    lay->addWidget(list_);
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (quiet_ || row < 0) return;
        changedByPress_ = true;
        runGuarded([&] { onClick(static_cast<int16_t>(row)); });
    });
    // A click on the entry already selected picks it again.
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
        // On a press that moves the row, currentRowChanged has already reported it and set the
        // flag by the time the click arrives.
        if (changedByPress_ || !it) return;
        runGuarded([&] { onClick(static_cast<int16_t>(list_->row(it))); });
    });
    // Mouse presses in a Qt item view arrive at its viewport, so a filter on the list itself would
    // miss them.
    list_->viewport()->installEventFilter(this);
}

void OptList::clear() {
    quiet_ = true;
    list_->clear();
    quiet_ = false;
}

void OptList::setTitle(const std::string& t) { title_->setText(QString::fromStdString(t)); }

std::string OptList::title() const { return title_->text().toStdString(); }

void OptList::addItem(const std::string& text, int position) {
    // A position equal to the count is allowed and appends: with 3 entries, 3 is accepted and 4
    // raises the error.
    if (position > list_->count()) vb::raise(kInvalidPropertyValue);
    quiet_ = true;
    list_->insertItem(position < 0 ? list_->count() : position, QString::fromStdString(text));
    quiet_ = false;
}

int OptList::listCount() const { return list_->count(); }

std::string OptList::list(int position) const {
    const QListWidgetItem* it = list_->item(position);
    return it ? it->text().toStdString() : std::string();
}

int OptList::listIndex() const { return list_->currentRow(); }

void OptList::setListIndex(int position) {
    if (position < -1 || position >= list_->count()) vb::raise(kInvalidPropertyValue);
    if (position == -1) {
        quiet_ = true;
        list_->setCurrentRow(-1);
        // Qt keeps the current row and the selection apart; both are cleared so that no entry
        // stays highlighted.
        list_->clearSelection();
        quiet_ = false;
        return;
    }
    if (position == list_->currentRow()) return;
    // The signal is muted and the handler called directly, outside runGuarded, once quiet_ is down
    // again, so row changes the handler causes are not muted.
    quiet_ = true;
    list_->setCurrentRow(position);
    quiet_ = false;
    onClick(static_cast<int16_t>(position));
}

std::string OptList::text() const { return list(list_->currentRow()); }

void OptList::setLayoutProperty(int id, int value) {
    // The values given are small item-layout figures of the original list;
    // the list here sizes its entries itself, so they are kept only.
    layoutProperties_[id] = value;
}

int OptList::layoutProperty(int id) const {
    const auto it = layoutProperties_.find(id);
    // An id that was never set reads as 0.
    return it == layoutProperties_.end() ? 0 : it->second;
}

bool OptList::eventFilter(QObject* obj, QEvent* ev) {
    if (obj == list_->viewport() && ev->type() == QEvent::MouseButtonPress) changedByPress_ = false;
    return QWidget::eventFilter(obj, ev);
}

}  // namespace ui

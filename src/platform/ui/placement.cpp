/*
 * Keeps a form steady while controls come and go, mostly through small event filter objects. Each
 * filter is a QObject child of the panel or caption it serves, so Qt deletes it along with that
 * widget and nobody has to hold it. A floated panel is moved to its anchor's window and out of the
 * layouts, and its filter then recomputes the geometry when panel, anchor or window report a
 * change.
 */
#include "platform/ui/placement.h"

#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QWidget>
#include <algorithm>

#include "platform/ui/controls.h"

namespace ui {

void keepPlaceWhenHidden(std::initializer_list<QWidget*> controls) {
    for (QWidget* w : controls) {
        // sizePolicy() returns a copy, so the changed policy has to be set back.
        QSizePolicy p = w->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        w->setSizePolicy(p);
    }
}

namespace {

// Removes a widget from whatever layout of its parent holds it.
void takeOutOfLayouts(QWidget& w) {
    QWidget* parent = w.parentWidget();
    if (!parent || !parent->layout()) return;
    // indexOf sees only a layout's direct items, so nested layouts are searched by recursion; the
    // lambda is passed to itself because it cannot name itself.
    auto take = [&](auto&& self, QLayout* l) -> bool {
        if (l->indexOf(&w) >= 0) {
            l->removeWidget(&w);
            return true;
        }
        for (int i = 0; i < l->count(); ++i)
            if (QLayout* sub = l->itemAt(i)->layout(); sub && self(self, sub)) return true;
        return false;
    };
    take(take, parent->layout());
}

class Floater : public QObject {
public:
    // The filter lives as long as the panel, but the anchor may be destroyed earlier; the QPointer
    // then turns null and place() does nothing.
    Floater(QWidget& panel, QWidget& anchor, FloatPlace where)
        : QObject(&panel), panel_(&panel), anchor_(&anchor), where_(where) {
        panel.installEventFilter(this);
        anchor.installEventFilter(this);
        // A panel whose size hint changes (a list given other entries) asks
        // its window to lay out again: it is placed again then too.
        if (QWidget* host = panel.parentWidget()) host->installEventFilter(this);
    }

    bool eventFilter(QObject* obj, QEvent* ev) override {
        const auto t = ev->type();
        if (obj == panel_ && (t == QEvent::Show || t == QEvent::LayoutRequest)) place();
        if (panel_ && obj == panel_->parentWidget() && t == QEvent::LayoutRequest) place();
        if (obj == anchor_ && (t == QEvent::Move || t == QEvent::Resize || t == QEvent::Show)) place();
        return false;
    }

private:
    void place() {
        if (!panel_ || !anchor_ || !panel_->isVisibleTo(panel_->parentWidget())) return;
        QWidget* host = panel_->parentWidget();
        if (!host) return;
        QSize want = panel_->sizeHint().expandedTo(panel_->minimumSizeHint());
        if (where_ == FloatPlace::OverRight) want = QSize(std::max(want.width(), anchor_->width()), anchor_->height());
        // The anchor may sit deep inside other widgets, while the panel's geometry counts from the
        // window, so the corner is mapped to the window first.
        const QPoint a = anchor_->mapTo(host, QPoint(0, 0));
        QRect r(a, want);
        switch (where_) {
            case FloatPlace::Below: r.moveTopLeft(a + QPoint(0, anchor_->height())); break;
            case FloatPlace::BelowRight: r.moveTopLeft(a + QPoint(anchor_->width(), anchor_->height())); break;
            case FloatPlace::Right: r.moveTopLeft(a + QPoint(anchor_->width(), 0)); break;
            case FloatPlace::InsideTop: break;
            case FloatPlace::InsideTopRight:
            // A panel wider than its anchor gets a negative offset: 260 over an anchor of 200
            // starts 60 to the left of it.
            case FloatPlace::OverRight: r.moveTopLeft(a + QPoint(anchor_->width() - want.width(), 0)); break;
        }
        // Wholly inside the window.
        r.setWidth(std::min(r.width(), host->width()));
        r.setHeight(std::min(r.height(), host->height()));
        // The size is cut to the window first, so a position that fits exists: in a window 800
        // wide, a panel 300 wide at 650 moves to 500.
        r.moveLeft(std::clamp(r.left(), 0, std::max(0, host->width() - r.width())));
        r.moveTop(std::clamp(r.top(), 0, std::max(0, host->height() - r.height())));
        if (panel_->geometry() != r) panel_->setGeometry(r);
        panel_->raise();
    }

    QPointer<QWidget> panel_;
    QPointer<QWidget> anchor_;
    FloatPlace where_;
};

}  // namespace

void floatOver(QWidget& panel, QWidget& anchor, FloatPlace where) {
    QWidget* host = anchor.window();
    if (panel.parentWidget() != host) {
        // setParent hides a widget, so its state is read before and restored after.
        const bool shown = !panel.isHidden();
        panel.setParent(host);
        panel.setVisible(shown);
    }
    takeOutOfLayouts(panel);
    // Over the controls below it the panel paints its own background; a
    // plain frame is transparent, and the grid's header and rows would show
    // through its captions.
    panel.setAutoFillBackground(true);
    // Comes after the move, because the constructor installs its window filter on the parent the
    // panel has at that moment.
    new Floater(panel, anchor, where);
}

namespace {

// Mirrors the shown/hidden state a control is given onto its caption.
class CaptionFollower : public QObject {
public:
    CaptionFollower(QWidget& control, QWidget& caption) : QObject(&caption), caption_(&caption) {
        control.installEventFilter(this);
    }
    // ShowToParent and HideToParent tell of the control itself being shown or hidden; hiding the
    // whole window leaves the caption's own state alone.
    bool eventFilter(QObject*, QEvent* ev) override {
        if (ev->type() == QEvent::ShowToParent) caption_->setVisible(true);
        if (ev->type() == QEvent::HideToParent) caption_->setVisible(false);
        return false;
    }

private:
    QPointer<QWidget> caption_;
};

}  // namespace

Label* captionFor(QWidget& control, const std::string& text) {
    auto* caption = new Label(control.parentWidget());
    caption->setCaption(text);
    caption->setBuddy(&control);
    // The follower reacts only to later changes, so the present state is copied here. isHidden()
    // is used because isVisible() is false for every control of a window not yet shown.
    caption->setVisible(!control.isHidden());
    new CaptionFollower(control, *caption);
    return caption;
}

}  // namespace ui

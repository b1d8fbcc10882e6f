/*
 * Lays a short-lived red patch over whatever has the keyboard focus. flashFocus works out the
 * rectangle in the coordinates of the focused window, drops a patch still showing, puts up the new
 * one and starts the timer that ends it. The pointer it shares with currentBeepFlash is guarded,
 * so it turns null by itself once the patch is destroyed.
 */
#include "platform/ui/beep_flash.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QTableView>
#include <QTimer>
#include <QWidget>

#include "platform/ui/grid.h"

namespace ui {

namespace {

// A translucent red patch laid over the flashed rectangle; it takes no mouse
// input and removes itself.
class FlashPatch : public QWidget {
public:
    explicit FlashPatch(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("beepFlash"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(255, 0, 0, 110));
        p.setPen(QPen(QColor(220, 0, 0), 2));
        // Inset by one pixel, so that the two pixel wide pen stays whole inside the patch.
        p.drawRect(rect().adjusted(1, 1, -1, -1));
    }
};

QPointer<QWidget>& current() {
    static QPointer<QWidget> flash;
    return flash;
}

Grid* gridOf(QWidget* w) {
    for (; w; w = w->parentWidget())
        if (auto* g = dynamic_cast<Grid*>(w)) return g;
    return nullptr;
}

}  // namespace

void flashFocus() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return;
    QWidget* top = focus->window();
    QRect area;
    if (Grid* g = gridOf(focus)) {
        const QRect cell = g->cellRect(g->activeCol(), g->activeRow());
        // The patch is a child of the window, so the cell's corner is mapped from the grid's
        // viewport to the window.
        if (cell.isValid()) area = QRect(g->view()->viewport()->mapTo(top, cell.topLeft()), cell.size());
    }
    if (!area.isValid()) {
        // An entry box is a frame around its edit line: flash the whole box.
        QWidget* box = focus;
        // The walk goes on after a match, so the outermost ancestor that passes its focus to this
        // control wins.
        for (QWidget* p = focus->parentWidget(); p && p != top; p = p->parentWidget())
            if (p->focusProxy() == focus) box = p;
        area = QRect(box->mapTo(top, QPoint(0, 0)), box->size());
    }
    // Deleting the old patch also cancels its pending timer, which has the patch as its context
    // object.
    if (current()) delete current().data();
    auto* patch = new FlashPatch(top);
    patch->setGeometry(area);
    patch->raise();
    patch->show();
    current() = patch;
    QTimer::singleShot(kBeepFlashMs, patch, [patch] { patch->deleteLater(); });
}

QWidget* currentBeepFlash() { return current().data(); }

}  // namespace ui

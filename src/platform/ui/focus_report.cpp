#include "platform/ui/focus_report.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QEvent>
#include <QFile>
#include <QHash>
#include <QStringList>
#include <QWidget>

namespace ui {

namespace {

QString windowName(const QWidget* window) {
    if (!window) return QStringLiteral("-");
    const QString name = window->objectName();
    return name.isEmpty() ? QString::fromLatin1(window->metaObject()->className()) : name;
}

// The control's object name, else its class and its place among the
// widgets of that class under its parent, from the window down.
QString controlName(const QWidget* control) {
    if (!control) return QStringLiteral("-");
    if (!control->objectName().isEmpty() && !control->isWindow()) return control->objectName();
    QStringList parts;
    for (const QWidget* w = control; w && !w->isWindow(); w = w->parentWidget()) {
        const char* cls = w->metaObject()->className();
        int index = 0;
        if (const QWidget* parent = w->parentWidget())
            for (const QObject* sibling : parent->children()) {
                if (sibling == w) break;
                if (sibling->isWidgetType() && qstrcmp(sibling->metaObject()->className(), cls) == 0) ++index;
            }
        parts.prepend(QString::fromLatin1(cls) + QLatin1Char(':') + QString::number(index));
    }
    if (parts.isEmpty()) return QStringLiteral("(window)");
    // A button says its caption too, so that a report is read at a glance.
    if (const auto* button = qobject_cast<const QAbstractButton*>(control); button && !button->text().isEmpty())
        parts.last() += QLatin1Char('[') + QString(button->text()).remove(QLatin1Char('&')).remove(QLatin1Char(' ')) +
                        QLatin1Char(']');
    return parts.join(QLatin1Char('/'));
}

class FocusReport : public QObject {
public:
    explicit FocusReport(const QString& path) : QObject(qApp), file_(path) {
        // outside the door: the desktop tests' report, at the name their environment gives
        file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
        qApp->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focus(now); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && watched->isWidgetType() &&
            !event->spontaneous()) {
            auto* w = static_cast<QWidget*>(watched);
            const bool shown = event->type() == QEvent::Show;
            if (w->isWindow() && !shown) write(QStringLiteral("hidden %1 %2").arg(windowName(w)).arg(w->internalWinId()));
            if (w->isWindow() && shown && w->internalWinId())
                write(QStringLiteral("window %1 %2").arg(w->internalWinId()).arg(windowName(w)));
            // A list inside a window shown or hidden (a list drawn open for a box).
            if (!w->isWindow() && qobject_cast<QListView*>(w))
                write(QStringLiteral("list %1 %2 %3")
                          .arg(windowName(w->window()), controlName(w),
                               shown ? QStringLiteral("open") : QStringLiteral("closed")));
            if (!w->isWindow() && qobject_cast<QAbstractButton*>(w)) button(w);
        } else if (event->type() == QEvent::WindowActivate && watched->isWidgetType() &&
                   static_cast<QWidget*>(watched)->isWindow()) {
            focus(QApplication::focusWidget());
        }
        return false;
    }

private:
    // A button's place in its window, written when it changes (a window
    // going out of sight leaves its buttons where they are).
    void button(QWidget* w) {
        const bool inSight = w->isVisibleTo(w->window());
        const auto known = buttons_.constFind(w);
        if (known != buttons_.constEnd() && *known == inSight) return;
        if (known == buttons_.constEnd()) connect(w, &QObject::destroyed, this, [this, w] { buttons_.remove(w); });
        buttons_.insert(w, inSight);
        write(QStringLiteral("button %1 %2 %3").arg(windowName(w->window()), controlName(w)).arg(inSight ? 1 : 0));
    }
    void focus(QWidget* now) {
        const QWidget* window = now ? now->window() : nullptr;
        write(QStringLiteral("focus %1 %2 %3")
                  .arg(windowName(window), controlName(now))
                  .arg(window ? window->internalWinId() : 0));
        follow(now);
    }
    // What the control with the keys holds, now and at each change: a box's
    // text, the current cell of a list or grid.
    void follow(QWidget* now) {
        disconnect(followed_);
        if (auto* line = qobject_cast<QLineEdit*>(now)) {
            const auto text = [this, line] {
                write(QStringLiteral("text %1 %2 %3").arg(windowName(line->window()), controlName(line), line->text()));
            };
            text();
            followed_ = connect(line, &QLineEdit::textChanged, this, text);
        } else if (auto* view = qobject_cast<QAbstractItemView*>(now); view && view->selectionModel()) {
            const auto current = [this, view] {
                const QModelIndex at = view->currentIndex();
                write(QStringLiteral("current %1 %2 %3 %4")
                          .arg(windowName(view->window()), controlName(view))
                          .arg(at.isValid() ? at.row() + 1 : 0)
                          .arg(at.isValid() ? at.column() + 1 : 0));
            };
            current();
            followed_ = connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this, current);
        }
    }
    void write(const QString& line) {
        if (!file_.isOpen()) return;
        file_.write((line + QLatin1Char('\n')).toUtf8());
        file_.flush();
    }

    QFile file_;
    QMetaObject::Connection followed_;
    QHash<const QWidget*, bool> buttons_;
};

}  // namespace

std::string reportedWindowName(const QWidget* window) { return windowName(window).toStdString(); }

void reportFocusChanges(const std::string& path) {
    if (!qApp) return;
    new FocusReport(QString::fromStdString(path));
}

}  // namespace ui

#include "platform/ui/focus_report.h"

#include <QAbstractButton>
#include <QApplication>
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
        file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
        qApp->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focus(now); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && watched->isWidgetType() &&
            !event->spontaneous()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow() && event->type() == QEvent::Hide)
                write(QStringLiteral("hidden %1 %2").arg(windowName(w)).arg(w->internalWinId()));
            if (w->isWindow() && event->type() == QEvent::Show && w->internalWinId())
                write(QStringLiteral("window %1 %2").arg(w->internalWinId()).arg(windowName(w)));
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
    }
    void write(const QString& line) {
        if (!file_.isOpen()) return;
        file_.write((line + QLatin1Char('\n')).toUtf8());
        file_.flush();
    }

    QFile file_;
    QHash<const QWidget*, bool> buttons_;
};

}  // namespace

void reportFocusChanges(const std::string& path) {
    if (!qApp) return;
    new FocusReport(QString::fromStdString(path));
}

}  // namespace ui

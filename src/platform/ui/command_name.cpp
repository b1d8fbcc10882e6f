#include "platform/ui/command_name.h"

#include <QAbstractButton>
#include <QRegularExpression>
#include <QWidget>

namespace ui {

namespace {

// A caption as the user reads it: "見積作成(&M)" is "見積作成", "&Help" "Help".
std::string shownCaption(QString caption) {
    caption.remove(QRegularExpression(QStringLiteral("\\(&.\\)$")));
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return caption.trimmed().toStdString();
}

// The window as its title bar shows it; "" for one without a title.
std::string windowNameOf(const QWidget* widget) {
    const std::string caption = shownCaption(widget->window()->windowTitle());
    return caption.empty() ? std::string() : "「" + caption + "」";
}

}  // namespace

std::string commandNameOf(const QWidget* widget, std::string_view what) {
    if (!widget) return {};
    std::string command = shownCaption(QString::fromUtf8(what.data(), static_cast<qsizetype>(what.size())));
    if (command.empty())
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) command = shownCaption(button->text());
    if (!command.empty()) return "「" + command + "」";
    const std::string window = windowNameOf(widget);
    return window.empty() ? std::string("この操作") : window + "での操作";
}

std::string closingNameOf(const QWidget* widget) {
    if (!widget) return {};
    const std::string window = windowNameOf(widget);
    return (window.empty() ? std::string("この画面") : window) + "を閉じる操作";
}

}  // namespace ui

/*
 * Text access to the desktop clipboard; without a GUI application board gives null, so writes do
 * nothing and a read gives nullopt.
 */
#include "platform/ui/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace ui {

namespace {

QClipboard* board() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

}  // namespace

void clipboardClear() {
    if (QClipboard* c = board()) c->clear();
}

void clipboardSetText(const std::string& text) {
    if (QClipboard* c = board()) c->setText(QString::fromStdString(text));
}

std::optional<std::string> clipboardGetText() {
    QClipboard* c = board();
    if (!c) return std::nullopt;
    // A clipboard holding no text gives an empty string, not nullopt.
    return c->text().toStdString();
}

}  // namespace ui

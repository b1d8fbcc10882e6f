// A PDF written by its name: the writer made on the heap with the name.
#include <QPainter>
#include <QPdfWriter>
#include <memory>
#include <string>

bool writeEstimate(const std::string& path) {
    auto writer = std::make_unique<QPdfWriter>(QString::fromStdString(path));
    QPainter painter;
    if (!painter.begin(writer.get())) return false;
    painter.drawText(100, 100, QStringLiteral("estimate"));
    return painter.end();
}

/*
 * Shows a text, a gauge and a stop button while the caller works. A stop is only a flag: the
 * caller calls progress() between steps, which handles waiting clicks and keys, and ends its work
 * when that returns false.
 */
#include "platform/ui/progress_window.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace ui {

ProgressWindow::ProgressWindow(const std::string& caption, const std::string& text)
    : QDialog(QApplication::activeWindow()),
      text_(new QLabel(QString::fromStdString(text), this)),
      gauge_(new QProgressBar(this)),
      stop_(new QPushButton(QStringLiteral("中止 (Esc)"), this)) {
    setObjectName(QString::fromLatin1(kName));
    setWindowTitle(QString::fromStdString(caption));
    setWindowModality(Qt::ApplicationModal);
    text_->setWordWrap(true);
    text_->setMinimumWidth(420);
    gauge_->setRange(0, 100);
    gauge_->setValue(0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(gauge_);
    layout->addWidget(stop_, 0, Qt::AlignHCenter);
    connect(stop_, &QPushButton::clicked, this, [this] { stopRequested_ = true; });
    stop_->setDefault(true);
}

bool ProgressWindow::progress(int percent) {
    gauge_->setValue(std::clamp(percent, 0, 100));
    QApplication::processEvents();
    // Read after the events have run, so a stop pressed since the last step counts at once.
    return !stopRequested_;
}

std::string ProgressWindow::text() const { return text_->text().toStdString(); }

int ProgressWindow::percent() const { return gauge_->value(); }

// QDialog::reject() would hide the window, so it is deliberately not called.
void ProgressWindow::reject() { stopRequested_ = true; }

}  // namespace ui

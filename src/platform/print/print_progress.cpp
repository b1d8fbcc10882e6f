/*
 * A progress box that a print loop drives by calling page() before each page. The cancel button
 * only sets a flag, which page() reports back once events have run, so the loop itself does the
 * stopping.
 */
#include "platform/print/print_progress.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace printdoc {

namespace {

const char* const kCaption = "印刷中....";
const char* const kCancel = "ｷｬﾝｾﾙ";
const char* const kTarget = "出力先 %s ( %s )";
const char* const kPage = "%d ﾍﾟｰｼﾞ目を印刷中";

// The box's texts are kept with their printf-style fields; the values are
// put in as they stand.
QString filled(const char* format, const QStringList& values) {
    QString out = QString::fromUtf8(format);
    for (const QString& v : values) {
        // Each value takes the first field still there, %s or %d alike, so values must come in the
        // order of the fields; values left over are dropped.
        const qsizetype at = out.indexOf(QRegularExpression(QStringLiteral("%[sd]")));
        if (at < 0) break;
        out.replace(at, 2, v);
    }
    return out;
}

}  // namespace

PrintProgress::PrintProgress(const QString& printer, const QString& port, QWidget* parent)
    : QDialog(parent),
      target_(new QLabel(filled(kTarget, {printer, port}), this)),
      pageLine_(new QLabel(this)),
      cancel_(new QPushButton(QString::fromUtf8(kCancel), this)) {
    setWindowTitle(QString::fromUtf8(kCaption));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QString::fromUtf8(kCaption), this));
    layout->addWidget(target_);
    layout->addWidget(pageLine_);
    layout->addWidget(cancel_, 0, Qt::AlignHCenter);
    connect(cancel_, &QPushButton::clicked, this, [this] { cancelled_ = true; });
    setWindowFlag(Qt::WindowCloseButtonHint, false);
}

bool PrintProgress::page(int n) {
    pageLine_->setText(filled(kPage, {QString::number(n)}));
    // A press is noticed only when events run, so it may show in the result of a later call than
    // the one during which it happened.
    if (pacer_.due()) QApplication::processEvents();
    return !cancelled_;
}

QString PrintProgress::text() const {
    return QString::fromUtf8(kCaption) + QLatin1Char('\n') + target_->text() + QLatin1Char('\n') + pageLine_->text();
}

}  // namespace printdoc

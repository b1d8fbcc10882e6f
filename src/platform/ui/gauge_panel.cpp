/*
 * Stacks a centred caption over a progress bar that stays hidden until a nonzero gauge style is
 * set; colour and percentage reach the bar even while it is hidden.
 */
#include "platform/ui/gauge_panel.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <algorithm>

namespace ui {

GaugePanel::GaugePanel(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(2, 2, 2, 2);
    caption_ = new QLabel(this);
    caption_->setTextFormat(Qt::PlainText);
    caption_->setAlignment(Qt::AlignCenter);
    bar_ = new QProgressBar(this);
    bar_->setRange(0, 100);
    bar_->setValue(0);
    bar_->setTextVisible(true);
    lay->addWidget(caption_);
    lay->addWidget(bar_);
    bar_->hide();
    // Applies the default colour, which otherwise would sit in color_ without reaching the bar's
    // palette.
    setGaugeColor(color_);
}

void GaugePanel::setCaption(const std::string& c) { caption_->setText(QString::fromStdString(c)); }

std::string GaugePanel::caption() const { return caption_->text().toStdString(); }

void GaugePanel::setGaugeStyle(int style) {
    style_ = style;
    bar_->setVisible(style != 0);
}

void GaugePanel::setGaugeColor(const QColor& c) {
    color_ = c;
    QPalette p = bar_->palette();
    p.setColor(QPalette::Highlight, c);
    bar_->setPalette(p);
}

// QProgressBar ignores values outside its range: unclamped, 120 would leave the bar where it was
// instead of full.
void GaugePanel::setPercent(int p) { bar_->setValue(std::clamp(p, 0, 100)); }

int GaugePanel::percent() const { return bar_->value(); }

}  // namespace ui

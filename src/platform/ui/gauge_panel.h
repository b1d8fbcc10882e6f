#pragma once
// Panel with a caption and a progress gauge that fills from the left.  The
// forms switch the gauge on (style 1), give it a colour of the 16-colour
// palette (1, dark blue) and set a percentage on every pass of a long loop.
#include <QColor>
#include <QFrame>
#include <string>

class QLabel;
class QProgressBar;

namespace ui {

class GaugePanel : public QFrame {
public:
    explicit GaugePanel(QWidget* parent = nullptr);

    void setCaption(const std::string& c);
    std::string caption() const;

    // 0 no gauge, 1 a gauge filling from the left.
    void setGaugeStyle(int style);
    int gaugeStyle() const { return style_; }
    void setGaugeColor(const QColor& c);
    QColor gaugeColor() const { return color_; }
    // The filled share, 0..100 (values outside are held at the ends).
    void setPercent(int p);
    int percent() const;

    QProgressBar* gauge() const { return bar_; }

private:
    QLabel* caption_;
    QProgressBar* bar_;
    int style_ = 0;
    QColor color_{0, 0, 128};
};

}  // namespace ui

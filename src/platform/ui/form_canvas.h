#pragma once
// A surface a form draws on directly, in twips: lines, outlined and filled
// boxes, and text at CurrentX/CurrentY, with TextWidth/TextHeight of the
// current font. Everything drawn is kept in a list (painted again whenever the
// window needs it, and read back by tests).
#include <QFont>
#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

namespace ui {

class FormCanvas : public QWidget {
    Q_OBJECT
public:
    struct Op {
        enum Kind { Line, Box, FilledBox, Text } kind;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // twips; text: x1/y1 is the top left
        int32_t color = 0;                      // 0x00BBGGRR
        std::string text;
        double fontSize = 0;
        bool operator==(const Op&) const = default;
    };

    explicit FormCanvas(QWidget* parent = nullptr);

    double CurrentX = 0;
    double CurrentY = 0;
    int32_t ForeColor = 0;

    void setFontSize(double points);
    double FontSize() const { return font_.pointSizeF(); }
    void setFontName(const std::string& name);

    // Line (x1, y1)-(x2, y2), colour; the end becomes the current point.
    void line(double x1, double y1, double x2, double y2, int32_t color);
    // Line …, B (outline) and Line …, BF (filled).
    void box(double x1, double y1, double x2, double y2, int32_t color, bool filled);
    // Print: the text at the current point in ForeColor; the current point
    // moves to the start of the next line (CurrentX 0).
    void print(const std::string& text);
    // Size of a text in the current font, in twips.
    double TextWidth(const std::string& text) const;
    double TextHeight(const std::string& text) const;
    // Clears the drawing and the current point.
    void Cls();

    const std::vector<Op>& ops() const { return ops_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void add(Op op);

    QFont font_;
    std::vector<Op> ops_;
};

}  // namespace ui

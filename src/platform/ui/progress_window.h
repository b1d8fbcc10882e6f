#pragma once
// The window of vb::ProgressWindow (platform/vb/interaction.h): a long piece
// of work, what it works on, its gauge and 中止. It keeps the keys and the
// mouse to itself while it is up (application-modal), so nothing else starts
// while the work runs; 中止, Esc and the close box ask the work to stop.
#include <QDialog>
#include <string>

class QLabel;
class QProgressBar;
class QPushButton;

namespace ui {

class ProgressWindow : public QDialog {
public:
    // The window's name in the focus report and for tests finding it.
    static constexpr const char* kName = "ProgressWindow";

    ProgressWindow(const std::string& caption, const std::string& text);

    // Sets the gauge and lets pending events run; false once a stop was asked.
    bool progress(int percent);
    bool stopRequested() const { return stopRequested_; }

    std::string text() const;
    int percent() const;
    QPushButton* stopButton() const { return stop_; }

    // Esc and the close box ask the stop; the window stays up until the work
    // closes it.
    void reject() override;

private:
    QLabel* text_;
    QProgressBar* gauge_;
    QPushButton* stop_;
    bool stopRequested_ = false;
};

}  // namespace ui

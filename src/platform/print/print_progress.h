#pragma once
// The progress box shown while a document goes to the printer: the printer
// and where it prints to, the page being printed, and a cancel button.
#include <QDialog>
#include <QString>

#include "platform/vb/pacer.h"

class QLabel;
class QPushButton;

namespace printdoc {

class PrintProgress : public QDialog {
    Q_OBJECT
public:
    // `printer` is the printer's name, `port` where its output goes (the
    // file, or the printer's location).
    PrintProgress(const QString& printer, const QString& port, QWidget* parent = nullptr);

    // Shows that page `n` is being printed and lets the window system run
    // (a few times a second: the box and its button stay live, and a long
    // document does not spend its time redrawing them); false once the cancel
    // button was pressed.
    bool page(int n);
    bool cancelled() const { return cancelled_; }

    QString text() const;
    QPushButton* cancelButton() const { return cancel_; }

private:
    QLabel* target_;
    QLabel* pageLine_;
    QPushButton* cancel_;
    bool cancelled_ = false;
    vb::Pacer pacer_;
};

}  // namespace printdoc

/*
 * Passes questions, beeps, event pumping and waits on to one shared Interaction pointer. The free
 * functions read it at each call, while the two scope classes read it once, in their constructors,
 * and keep to it. Nothing here locks the pointer.
 */
#include "platform/vb/interaction.h"

#include <stdexcept>

namespace vb {

namespace {

Interaction*& installed() {
    static Interaction* interaction = nullptr;
    return interaction;
}

}  // namespace

// Nothing is deleted here: a replaced implementation must outlive the WaitCursor and
// ProgressWindow scopes opened under it, whose destructors still call it.
Interaction* installInteraction(Interaction* interaction) {
    Interaction* previous = installed();
    installed() = interaction;
    return previous;
}

int MsgBox(const std::string& prompt, int style, std::optional<std::string> title) {
    if (!installed()) throw std::logic_error("message box \"" + prompt + "\" asked with no window layer installed");
    return installed()->msgBox(prompt, style, title);
}

std::string InputBox(const std::string& prompt, std::optional<std::string> title, const std::string& defaultText) {
    if (!installed()) throw std::logic_error("input box \"" + prompt + "\" asked with no window layer installed");
    return installed()->inputBox(prompt, title, defaultText);
}

void Beep() {
    if (installed()) installed()->beep();
}

void DoEvents() {
    if (installed()) installed()->doEvents();
}

WaitCursor::WaitCursor() : shownBy_(installed()) {
    if (shownBy_) shownBy_->beginWait();
}

WaitCursor::~WaitCursor() {
    if (shownBy_) shownBy_->endWait();
}

ProgressWindow::ProgressWindow(const std::string& caption, const std::string& text) : shownBy_(installed()) {
    if (shownBy_) shownBy_->beginProgress(caption, text);
}

ProgressWindow::~ProgressWindow() {
    if (shownBy_) shownBy_->endProgress();
}

bool ProgressWindow::update(int percent) {
    // After a stop the first test fails, so progress() is not called again and no events run from
    // here.
    if (!stopped_ && shownBy_ && !shownBy_->progress(percent)) stopped_ = true;
    return !stopped_;
}

}  // namespace vb

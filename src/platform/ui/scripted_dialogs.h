#pragma once
// Dialog provider for tests: records every message box, input box, common
// dialog and beep, and answers from a queue filled by the test beforehand.
//
//   ui::ScriptedDialogs dlg;            // installed until the end of the scope
//   dlg.answer(ui::vbYes).answerText("12");
//   form.ENTER_Click();
//   EXPECT_EQ(dlg.calls()[0].prompt, "削除しますか？");
//
// A dialog that finds no answer for itself (queue empty, the next answer is
// for another kind of dialog, or the answer is a button the box does not
// show) is unexpected: it is recorded and reported. A test that expects it
// sets onUnexpected; otherwise the handler the test program installs
// (setUnexpectedDialogHandler: a failure of the running test) is told, and
// the dialog is cancelled so the program goes on; with no handler it raises
// ui::UnexpectedDialog.
#include "platform/ui/dialogs.h"

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ui {

enum class DialogKind { MsgBox, InputBox, OpenFile, SaveFile, Folder, Font, Print };

const char* dialogKindName(DialogKind kind);

struct DialogCall {
    DialogKind kind = DialogKind::MsgBox;
    std::string prompt;       // message or input prompt; the dialog title for the others
    std::string title;        // window title as shown
    int style = 0;            // message box style as passed
    int buttons = 0;          // style parts
    int icon = 0;
    int defaultButton = 0;
    std::string defaultText;  // input box default
    FileDialogRequest file;   // open/save/folder request (folder: InitDir)
    FontRequest font;
    PrintRequest print;
    bool unexpected = false;  // no fitting answer was queued
};

class UnexpectedDialog : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Where a dialog nobody answers is reported (one a ScriptedDialogs has no
// answer for, or any dialog on the offscreen platform with no provider
// installed). An exception cannot be trusted to reach the test: thrown from
// a window's event handler or a function that may not throw it ends the
// whole test program. So a test program installs a handler that fails the
// running test; the dialog is then cancelled (a message box answers as its
// Escape, or its default button, would) and the program goes on. Returns the
// handler it replaces; with none installed an unanswered dialog raises
// UnexpectedDialog.
using UnexpectedDialogHandler = std::function<void(const std::string&)>;
UnexpectedDialogHandler setUnexpectedDialogHandler(UnexpectedDialogHandler handler);
// Hands `message` to the installed handler; with none, raises UnexpectedDialog.
void reportUnexpectedDialog(const std::string& message);

class ScriptedDialogs : public DialogProvider {
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // Queue answers, used in order.
    ScriptedDialogs& answer(int result);                 // message box button
    ScriptedDialogs& answerText(const std::string& text);  // input box OK with this text
    ScriptedDialogs& answerFile(const std::string& path);  // open or save dialog
    ScriptedDialogs& answerFolder(const std::string& path);
    ScriptedDialogs& answerFont(const FontRequest& chosen);  // name, size, bold, italic
    // printer, paper, orientation, copies, collation, duplex, page range, output file
    ScriptedDialogs& answerPrint(const PrintRequest& chosen);
    ScriptedDialogs& confirmPrint();                     // confirm with the settings as they are
    // Cancel the next dialog of any kind (a message box answers as Escape would).
    ScriptedDialogs& cancel();

    const std::vector<DialogCall>& calls() const { return calls_; }
    const DialogCall& last() const;
    // Prompts of the message boxes in order, the most common thing a test checks.
    std::vector<std::string> messages() const;
    int beeps() const { return beeps_; }
    // Answers queued but not used yet.
    std::size_t pending() const { return answers_.size(); }
    void clear();

    // Called with a description instead of the program's handler (or the
    // throw of UnexpectedDialog); the dialog is then cancelled (a message box
    // gets its Escape or default answer).
    std::function<void(const std::string&)> onUnexpected;

    int msgBox(const std::string& prompt, int style, const std::string& title) override;
    std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;
    std::optional<std::string> fileDialog(const FileDialogRequest& request, bool save) override;
    std::optional<std::string> folderDialog(const std::string& title, const std::string& initDir) override;
    bool fontDialog(FontRequest& request) override;
    bool printDialog(PrintRequest& request) override;
    void beep() override { ++beeps_; }

private:
    struct Answer {
        std::optional<DialogKind> kind;  // empty: cancel, fits any dialog
        int result = 0;
        std::string text;
        FontRequest font;
        PrintRequest print;
        bool keepPrint = false;
    };
    // Takes the next answer if it fits `kind`; otherwise reports the call as unexpected.
    std::optional<Answer> take(DialogCall call);
    void unexpected(DialogCall& call, const std::string& why);

    std::vector<DialogCall> calls_;
    std::deque<Answer> answers_;
    int beeps_ = 0;
    DialogProvider* previous_ = nullptr;
};

}  // namespace ui

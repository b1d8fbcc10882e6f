/*
 * Stands in for the real dialogs: each call is turned into a DialogCall, recorded, and matched by
 * take() against the front of the answer queue. A fitting answer is removed and translated into
 * the return value of that dialog; a missing or unfitting one is reported through onUnexpected,
 * the installed handler or an exception, in that order of preference. Answers must therefore be
 * queued before the code under test runs, in the order its dialogs appear.
 */
#include "platform/ui/scripted_dialogs.h"

namespace ui {

namespace {

// Open and save dialogs are interchangeable here, because answerFile queues the same kind for
// both; other kinds must match exactly.
bool fits(DialogKind answer, DialogKind call) {
    auto isFile = [](DialogKind k) { return k == DialogKind::OpenFile || k == DialogKind::SaveFile; };
    return answer == call || (isFile(answer) && isFile(call));
}

// Only message boxes carry a style. Font and print calls leave prompt and title empty, so their
// text shows empty quotes.
std::string describe(const DialogCall& call) {
    std::string s = std::string(dialogKindName(call.kind)) + " \"" + call.prompt + "\"";
    if (call.kind == DialogKind::MsgBox) s += " style " + std::to_string(call.style);
    s += " title \"" + call.title + "\"";
    return s;
}

// A function-local static, so the handler exists from its first use, even if that happens during
// another file's static initialisation. It starts out empty.
UnexpectedDialogHandler& unexpectedHandler() {
    static UnexpectedDialogHandler handler;
    return handler;
}

}  // namespace

// The old handler is moved out before the slot is overwritten, so a caller can install its own for
// a while and then pass the returned one back.
UnexpectedDialogHandler setUnexpectedDialogHandler(UnexpectedDialogHandler handler) {
    UnexpectedDialogHandler previous = std::move(unexpectedHandler());
    unexpectedHandler() = std::move(handler);
    return previous;
}

void reportUnexpectedDialog(const std::string& message) {
    if (!unexpectedHandler()) throw UnexpectedDialog(message);
    unexpectedHandler()(message);
}

const char* dialogKindName(DialogKind kind) {
    switch (kind) {
    case DialogKind::MsgBox: return "message box";
    case DialogKind::InputBox: return "input box";
    case DialogKind::OpenFile: return "open dialog";
    case DialogKind::SaveFile: return "save dialog";
    case DialogKind::Folder: return "folder dialog";
    case DialogKind::Font: return "font dialog";
    case DialogKind::Print: return "print dialog";
    }
    return "dialog";
}

ScriptedDialogs::ScriptedDialogs() : previous_(installDialogProvider(this)) {}

// Puts back the provider that the constructor displaced. Nested instances must end in reverse
// order of creation, as scopes do; otherwise a provider that is already destroyed could be
// installed again.
ScriptedDialogs::~ScriptedDialogs() { installDialogProvider(previous_); }

ScriptedDialogs& ScriptedDialogs::answer(int result) {
    Answer a;
    a.kind = DialogKind::MsgBox;
    a.result = result;
    answers_.push_back(a);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerText(const std::string& text) {
    Answer a;
    a.kind = DialogKind::InputBox;
    a.text = text;
    answers_.push_back(a);
    return *this;
}

// Queued as OpenFile, yet it also answers a save dialog, since fits() treats the two alike.
ScriptedDialogs& ScriptedDialogs::answerFile(const std::string& path) {
    Answer a;
    a.kind = DialogKind::OpenFile;
    a.text = path;
    answers_.push_back(a);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerFolder(const std::string& path) {
    Answer a;
    a.kind = DialogKind::Folder;
    a.text = path;
    answers_.push_back(a);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerFont(const FontRequest& chosen) {
    Answer a;
    a.kind = DialogKind::Font;
    a.font = chosen;
    answers_.push_back(a);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerPrint(const PrintRequest& chosen) {
    Answer a;
    a.kind = DialogKind::Print;
    a.print = chosen;
    answers_.push_back(a);
    return *this;
}

// Sets keepPrint, which makes printDialog return true without copying the default-constructed
// print settings of this answer over the caller's.
ScriptedDialogs& ScriptedDialogs::confirmPrint() {
    Answer a;
    a.kind = DialogKind::Print;
    a.keepPrint = true;
    answers_.push_back(a);
    return *this;
}

// The default Answer has no kind, which take() accepts for any dialog that can be cancelled.
ScriptedDialogs& ScriptedDialogs::cancel() {
    answers_.push_back(Answer{});
    return *this;
}

// The reference points into calls_, so the next dialog or clear() can invalidate it; copy the call
// to keep it longer.
const DialogCall& ScriptedDialogs::last() const {
    if (calls_.empty()) throw std::logic_error("no dialog was shown");
    return calls_.back();
}

std::vector<std::string> ScriptedDialogs::messages() const {
    std::vector<std::string> out;
    for (const auto& c : calls_)
        if (c.kind == DialogKind::MsgBox) out.push_back(c.prompt);
    return out;
}

// Drops recorded calls, unused answers and the beep count, but leaves onUnexpected set and this
// provider installed.
void ScriptedDialogs::clear() {
    calls_.clear();
    answers_.clear();
    beeps_ = 0;
}

void ScriptedDialogs::unexpected(DialogCall& call, const std::string& why) {
    // Marks the recorded entry rather than `call`, which is take()'s own copy. This relies on
    // take() having just pushed that entry.
    calls_.back().unexpected = true;
    std::string message = "unexpected " + describe(call) + ": " + why;
    if (onUnexpected) {
        onUnexpected(message);
        return;
    }
    reportUnexpectedDialog(message);
}

// The call is recorded before any check, so even one that ends in an exception shows up in
// calls(). An answer is removed only after it passes all the checks: with answerText("12") queued,
// a message box is unexpected, and the "12" still waits for the next input box.
std::optional<ScriptedDialogs::Answer> ScriptedDialogs::take(DialogCall call) {
    calls_.push_back(call);
    if (answers_.empty()) {
        unexpected(call, "no answer queued");
        return std::nullopt;
    }
    // Copied, because pop_front() below destroys the queued element.
    Answer a = answers_.front();
    if (a.kind && !fits(*a.kind, call.kind)) {
        unexpected(call, std::string("the next answer is for a ") + dialogKindName(*a.kind));
        return std::nullopt;
    }
    if (a.kind == DialogKind::MsgBox && !offersResult(call.style, a.result)) {
        unexpected(call, "the box has no button for answer " + std::to_string(a.result));
        return std::nullopt;
    }
    // An escapeResult of 0 marks a box without a way to cancel, so a queued cancel() does not fit
    // it and stays in the queue.
    if (!a.kind && call.kind == DialogKind::MsgBox && escapeResult(call.style) == 0) {
        unexpected(call, "the box cannot be cancelled");
        return std::nullopt;
    }
    answers_.pop_front();
    return a;
}

// The style is split into its parts for the test to check. The result then has three sources:
// unansweredResult when nothing fitted, escapeResult for a queued cancel, and otherwise the queued
// button, which take() has checked against the style.
int ScriptedDialogs::msgBox(const std::string& prompt, int style, const std::string& title) {
    DialogCall call;
    call.kind = DialogKind::MsgBox;
    call.prompt = prompt;
    call.title = title;
    call.style = style;
    call.buttons = styleButtons(style);
    call.icon = styleIcon(style);
    call.defaultButton = styleDefaultButton(style);
    auto a = take(call);
    if (!a) return unansweredResult(style);
    if (!a->kind) return escapeResult(style);
    return a->result;
}

std::optional<std::string> ScriptedDialogs::inputBox(const std::string& prompt, const std::string& title,
                                                     const std::string& defaultText) {
    DialogCall call;
    call.kind = DialogKind::InputBox;
    call.prompt = prompt;
    call.title = title;
    call.defaultText = defaultText;
    auto a = take(call);
    // Unanswered and cancelled look the same to the caller. Confirming with empty text differs: it
    // returns an optional that holds "".
    if (!a || !a->kind) return std::nullopt;
    return a->text;
}

std::optional<std::string> ScriptedDialogs::fileDialog(const FileDialogRequest& request, bool save) {
    DialogCall call;
    call.kind = save ? DialogKind::SaveFile : DialogKind::OpenFile;
    call.prompt = request.DialogTitle;
    call.title = request.DialogTitle;
    call.file = request;
    auto a = take(call);
    if (!a || !a->kind) return std::nullopt;
    return a->text;
}

std::optional<std::string> ScriptedDialogs::folderDialog(const std::string& title, const std::string& initDir) {
    DialogCall call;
    call.kind = DialogKind::Folder;
    call.prompt = title;
    call.title = title;
    call.file.DialogTitle = title;
    call.file.InitDir = initDir;
    auto a = take(call);
    if (!a || !a->kind) return std::nullopt;
    return a->text;
}

bool ScriptedDialogs::fontDialog(FontRequest& request) {
    DialogCall call;
    call.kind = DialogKind::Font;
    call.font = request;
    auto a = take(call);
    if (!a || !a->kind) return false;
    // Only these four fields are taken over; anything else in the request stays as the caller
    // passed it. On cancel the request is untouched.
    request.FontName = a->font.FontName;
    request.FontSize = a->font.FontSize;
    request.FontBold = a->font.FontBold;
    request.FontItalic = a->font.FontItalic;
    return true;
}

bool ScriptedDialogs::printDialog(PrintRequest& request) {
    DialogCall call;
    call.kind = DialogKind::Print;
    call.print = request;
    auto a = take(call);
    if (!a || !a->kind) return false;
    // Either all the listed settings are replaced, including ones the test left at their defaults,
    // or none are.
    if (!a->keepPrint) {
        request.printerName = a->print.printerName;
        request.paperSize = a->print.paperSize;
        request.orientation = a->print.orientation;
        request.copies = a->print.copies;
        request.collate = a->print.collate;
        request.duplex = a->print.duplex;
        request.fromPage = a->print.fromPage;
        request.toPage = a->print.toPage;
        request.outputFile = a->print.outputFile;
    }
    return true;
}

}  // namespace ui

#pragma once
// Modal interaction of the whole program: message box, input box, the common
// dialogs (open, save, folder, font, print), beep and event pumping.
//
// Every call goes through one DialogProvider. The program runs with the Qt
// provider; tests install ui::ScriptedDialogs (scripted_dialogs.h), which
// records each call and answers from a queue.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/vb/interaction.h"

namespace ui {

// Message box styles and results are the ones of platform/vb/interaction.h.
using vb::vbOKOnly;
using vb::vbOKCancel;
using vb::vbAbortRetryIgnore;
using vb::vbYesNoCancel;
using vb::vbYesNo;
using vb::vbRetryCancel;
using vb::vbCritical;
using vb::vbQuestion;
using vb::vbExclamation;
using vb::vbInformation;
using vb::vbDefaultButton1;
using vb::vbDefaultButton2;
using vb::vbDefaultButton3;
using vb::vbEscapeStops;
using vb::vbOK;
using vb::vbCancel;
using vb::vbAbort;
using vb::vbRetry;
using vb::vbIgnore;
using vb::vbYes;
using vb::vbNo;

// The parts of a style number.
inline int styleButtons(int style) { return style & 7; }
inline int styleIcon(int style) { return style & 0x70; }
inline int styleDefaultButton(int style) { return style & 0x300; }

// The results a button set offers, in the order the buttons are shown
// (OK; OK Cancel; Abort Retry Ignore; Yes No Cancel; Yes No; Retry Cancel).
// Unknown button sets count as OK only.
std::string_view buttonsOf(int buttons);  // result numbers as chars 1..7
bool offersResult(int style, int result);
// The result of the button that has the focus when the box opens.
int defaultResult(int style);
// What closing the box with Escape (or the close box) answers: Cancel where
// the set has it, OK for the OK-only box, No for Yes/No (Esc never says yes
// to a question) except Yes for a question asking whether to stop
// (vbEscapeStops: Esc never carries work on), nothing (0) for
// Abort/Retry/Ignore, which cannot be dismissed that way.
int escapeResult(int style);
// What a box nobody answered gives a test program that goes on past it:
// Cancel, or the one OK, where the box has them, else its default button,
// so the program goes the way the box leans.
int unansweredResult(int style);

// Title used when a caller gives none.
void setAppTitle(const std::string& title);
const std::string& appTitle();

// Shows a message box and returns the pressed button (vbOK … vbNo).
// No title → the application title; an explicitly empty title is handed on
// empty, and the box on screen shows the application title for it.
int msgBox(const std::string& prompt, int style = 0, std::optional<std::string> title = {});

// Asks for a line of text; Cancel returns "". No title → the application title.
std::string inputBox(const std::string& prompt, std::optional<std::string> title = {},
                     const std::string& defaultText = {});

// The open/save dialog as the forms fill it in. Filter is "desc|pattern|desc|pattern…"
// (a trailing "|" is allowed); the first pair is preselected unless FilterIndex says
// otherwise (1-based). FileName is preset and receives the chosen full path.
struct FileDialogRequest {
    std::string DialogTitle;
    std::string Filter;
    std::string InitDir;
    std::string DefaultExt;
    std::string FileName;
    int32_t Flags = 0;
    bool CancelError = false;
    int FilterIndex = 1;
};

// Flag bits of the open/save dialog that change what we do.
inline constexpr int32_t cdlOFNOverwritePrompt = 2;
inline constexpr int32_t cdlOFNFileMustExist = 0x1000;

// Font dialog: preset on the way in, the choice on the way out. Confirmed,
// the dialog changes only the fields the user changed in it: OK on the
// preset hands it back as it came.
struct FontRequest {
    std::string FontName;
    double FontSize = 0;
    bool FontBold = false;
    bool FontItalic = false;
    int32_t Flags = 0;
    bool CancelError = false;
    // The installed family FontName is drawn with, when the name is one the
    // fonts here do not carry (a Windows font name): the dialog proposes
    // this family, and leaving it chosen hands FontName back as it was.
    std::string ShownFamily{};
};

// Print and print-setup dialogs. The chosen printer, paper and orientation
// come back here for the print document to use on its next output.
struct PrintRequest {
    bool setupOnly = false;        // the print-setup dialog (Flags 64)
    int32_t Flags = 0;
    bool PrinterDefault = true;
    bool CancelError = true;
    std::string printerName;       // in: current, out: chosen
    int paperSize = 0;             // paper code (9 A4, 8 A3, …), 0 = leave as is
    int orientation = 0;           // 1 portrait, 2 landscape, 0 = leave as is
    int copies = 1;
    // What the print dialog chose for the one output it is shown for.
    bool collate = false;
    int duplex = 0;                // 0 one-sided, 1 long edge, 2 short edge
    int fromPage = 0, toPage = 0;  // a page range; 0 = every page
    std::string outputFile;        // "print to file": the file chosen; "" = the printer
};

// The seam: one implementation shows real windows, the scripted one answers tests.
// A cancelled dialog returns std::nullopt / false; the wrappers below turn that
// into error 32755 where the caller asked for CancelError.
class DialogProvider {
public:
    virtual ~DialogProvider() = default;
    // `title` is final here: the application title has already been filled in.
    virtual int msgBox(const std::string& prompt, int style, const std::string& title) = 0;
    virtual std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                                const std::string& defaultText) = 0;
    // Returns the chosen full path.
    virtual std::optional<std::string> fileDialog(const FileDialogRequest& request, bool save) = 0;
    virtual std::optional<std::string> folderDialog(const std::string& title, const std::string& initDir) = 0;
    virtual bool fontDialog(FontRequest& request) = 0;
    virtual bool printDialog(PrintRequest& request) = 0;
    virtual void beep() = 0;
};

// The provider in use: the installed one, else the Qt provider. On the
// offscreen platform (tests) nobody could answer a real dialog, so there an
// unscripted dialog raises ui::UnexpectedDialog instead of waiting forever.
DialogProvider& dialogs();
// Installs a provider (nullptr restores the Qt one) and returns the previous one.
DialogProvider* installDialogProvider(DialogProvider* provider);

// Keeps a provider installed for a scope.
class ScopedDialogProvider {
public:
    explicit ScopedDialogProvider(DialogProvider& provider) : previous_(installDialogProvider(&provider)) {}
    ~ScopedDialogProvider() { installDialogProvider(previous_); }
    ScopedDialogProvider(const ScopedDialogProvider&) = delete;
    ScopedDialogProvider& operator=(const ScopedDialogProvider&) = delete;

private:
    DialogProvider* previous_;
};

// Open dialog: returns the chosen full path and stores it in request.FileName.
// Cancel raises 32755 with CancelError, otherwise returns "" and leaves FileName.
std::string showOpen(FileDialogRequest& request);
// Save dialog, same rules. For both, a proposed FileName the dialog cannot
// show (characters no file name may hold, or a folder that does not exist)
// raises 20477 before the dialog opens.
std::string showSave(FileDialogRequest& request);
// Folder pick: the chosen folder, "" on cancel.
std::string pickFolder(const std::string& title, const std::string& initDir = {});
// Font dialog: true and the request updated when the user confirms. Cancel
// raises 32755 with CancelError, otherwise returns false with the preset kept.
bool showFont(FontRequest& request);
// Print or print-setup dialog: true when confirmed; Cancel raises 32755 with
// CancelError (the default), otherwise returns false. Printer, paper and
// orientation left empty start from the current printer (printer.h), and a
// confirmed choice becomes the current printer when PrinterDefault is set.
bool showPrinter(PrintRequest& request);

// Sound the bell.
void beep();
// Let pending events run (long loops call this, then look whether a stop was asked).
void doEvents();

// Installs msgBox, inputBox, beep, doEvents, WaitCursor below and
// ui::ProgressWindow (progress_window.h) as the answers of the window-free
// seam (vb::MsgBox, vb::InputBox, vb::Beep, vb::DoEvents, vb::WaitCursor,
// vb::ProgressWindow) that rules and stores use.
void installWindowInteraction();

// The hourglass while a scope runs; nests, and is restored on every exit path.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool applied_ = false;
};
// How many WaitCursor scopes are open now.
int waitCursorDepth();

// The program-wide mouse pointer the forms set and reset across handlers
// (an hourglass set by one form and reset by the next form's Load):
// 11 hourglass, 0 default. Independent of WaitCursor scopes.
inline constexpr int16_t vbDefault = 0;
inline constexpr int16_t vbHourglass = 11;
void setMousePointer(int16_t pointer);
int16_t mousePointer();

}  // namespace ui

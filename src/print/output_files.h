#pragma once
// The save dialog and the mail command of the output windows (the preview
// and the spreadsheet export): the file named after the job's name lines, or
// the document name when both are blank or the document is not the job's,
// and the job's number when the dialog refuses the name; the mail program and the folder of the last file
// saved.
#include <optional>
#include <string>

namespace print {

struct SaveFileKind {
    const char* extension;     // "PDF", "xlsx"
    const char* documentName;  // offered when the job has no name
    const char* filter;
};
inline constexpr SaveFileKind kPdfFile{"PDF", "Document.PDF", "PDFﾌｧｲﾙ(*.PDF)|*.PDF"};

// The path chosen in the save dialog (overwrite prompt, cancel as an
// error); nothing when it was cancelled or failed. `ofJob` false: the
// document is none of a job's (a sheet of the basic master) and is offered
// under the document name.
std::optional<std::string> AskSavePath(const SaveFileKind& kind, bool ofJob = true);

// Starts the mail program with a new message ("mailto:") and shows the
// folder of the last file saved; no file is attached.
void OpenMailerAndSaveFolder();

}  // namespace print

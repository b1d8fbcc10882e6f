#pragma once
// The print preview's document saved as a PDF at `path` through the
// preview's own command (its file dialog answered with `path`, its message
// with OK), read back by pdftotext -layout; empty, a failure added, when no
// file was written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/ui/scripted_dialogs.h"
#include "print/tanka_p.h"
#include "support/program_output.h"

namespace testsupport {

inline std::string SavedPdfText(ui::ScriptedDialogs& dialogs, print::tanka_p& preview, const std::string& path) {
    dialogs.answerFile(path).answer(ui::vbOK);
    preview.makePDF.click();
    if (!std::filesystem::exists(path)) {
        ADD_FAILURE() << "no PDF saved at " << path;
        return {};
    }
    return ProgramOutput("pdftotext", {"-layout", QString::fromStdString(path), "-"});
}

}  // namespace testsupport

/*
 * Asks where to save an output document, offering a name built from the job shown and trying once
 * more under the job's number, and starts the mailer beside the folder of the last save.
 */
#include "print/output_files.h"

#include "job/state.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/shell_open.h"
#include "platform/vb/error.h"
#include "print/state.h"

namespace print {

std::optional<std::string> AskSavePath(const SaveFileKind& kind, bool ofJob) {
    const job::KojiRecord& j = job::state().JobRecordBuffer;
    ui::FileDialogRequest request;
    request.DefaultExt = kind.extension;
    const std::string base = ofJob ? text::trimBlanks(j.JobName1) + text::trimBlanks(j.JobName2) : std::string();
    request.FileName = base.empty() ? kind.documentName : base + "." + kind.extension;
    request.Filter = kind.filter;
    request.Flags = ui::cdlOFNOverwritePrompt;
    request.CancelError = true;
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            return ui::showSave(request);
        } catch (const vb::PlatformError& e) {
            // A cancel also arrives here as an error and ends with nothing. Only a refused name on
            // the first try, for a job's document, goes round again.
            if (e.number() != vb::err::DialogBadFileName || attempt > 0 || !ofJob) return std::nullopt;
            request.FileName = std::to_string(j.JobNo) + "." + kind.extension;
        }
    }
    return std::nullopt;
}

void OpenMailerAndSaveFolder() {
    ui::shellOpen("mailto:");
    ui::shellExplore(state().LastSaveFolder);
}

}  // namespace print

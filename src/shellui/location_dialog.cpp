/*
 * Asks for a file and puts it in force through the pointer in the setting, then stores it.
 */
#include "shellui/location_dialog.h"

#include "platform/ui/dialogs.h"
#include "platform/vb/error.h"
#include "shell/paths.h"

namespace shell {

int16_t AskLocation(const LocationSetting& setting) {
    ui::FileDialogRequest request;
    request.DialogTitle = setting.dialogTitle;
    request.Filter = setting.filter;
    request.InitDir = FolderPart(*setting.path);
    // Makes a cancelled dialog throw, which is how the catch tells it from a choice.
    request.CancelError = true;
    try {
        *setting.path = ui::showOpen(request);
    } catch (const vb::PlatformError& e) {
        // A dialog that failed otherwise leaves everything as it was.
        return e.number() == vb::err::DialogCancelled ? kLocationCancelled : kLocationRead;
    }
    // The path is already replaced here, so a failed write still ends in kLocationRead.
    try {
        StoreLocation(setting);
    } catch (const vb::PlatformError& e) {
        ui::msgBox(e.text(), ui::vbOKOnly, "エラー" + std::to_string(e.number()));
    }
    return kLocationRead;
}

}  // namespace shell

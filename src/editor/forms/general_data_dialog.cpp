#include "editor/forms/general_data_dialog.h"

#include "shell/state.h"
#include "store/job_files.h"
#include "store/state.h"

namespace editor {

ui::FileDialogRequest GeneralDataDialog() {
    ui::FileDialogRequest r;
    const std::string folder = shell::state().DataFolderPath;
    r.FileName = store::OpenJobFiles().path(".CSV");
    r.Flags = ui::cdlOFNOverwritePrompt;
    r.DefaultExt = "CSV";
    r.InitDir = !folder.empty() && folder.back() == '/' ? folder.substr(0, folder.size() - 1) : folder;
    r.Filter = "CVSﾌｧｲﾙ(*.CSV)|*.CSV|ﾃｷｽﾄﾌｧｲﾙ(*.TXT)|*.TXT||";
    r.DialogTitle = "汎用データ作成";
    r.CancelError = true;
    return r;
}

}  // namespace editor

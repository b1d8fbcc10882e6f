/*
 * Prepares, without showing it, the file dialog that proposes the job's .CSV name.
 */
#include "editor/forms/general_data_dialog.h"


namespace editor {

ui::FileDialogRequest GeneralDataDialog(const store::JobFiles& job) {
    ui::FileDialogRequest r;
    const std::string& folder = job.folder;
    r.FileName = job.path(".CSV");
    r.Flags = ui::cdlOFNOverwritePrompt;
    r.DefaultExt = "CSV";
    // A closing slash is cut, so data/k1/ becomes data/k1; an empty folder passes unchanged.
    r.InitDir = !folder.empty() && folder.back() == '/' ? folder.substr(0, folder.size() - 1) : folder;
    r.Filter = "CVSﾌｧｲﾙ(*.CSV)|*.CSV|ﾃｷｽﾄﾌｧｲﾙ(*.TXT)|*.TXT||";
    r.DialogTitle = "汎用データ作成";
    r.CancelError = true;
    return r;
}

}  // namespace editor

#include "editor/forms/general_data_dialog.h"

#include "shell/state.h"
#include "store/paths.h"
#include "store/state.h"

namespace editor {

ui::FileDialogRequest GeneralDataDialog() {
    ui::FileDialogRequest r;
    const std::string folder = shell::state().DataFolderPath;
    r.FileName = store::jobPath(store::state().JobFileBase, ".CSV");
    r.Flags = ui::cdlOFNOverwritePrompt;
    r.DefaultExt = "CSV";
    r.InitDir = !folder.empty() && folder.back() == '/' ? folder.substr(0, folder.size() - 1) : folder;
    r.Filter = "CVSﾌｧｲﾙ(*.CSV)|*.CSV|ﾃｷｽﾄﾌｧｲﾙ(*.TXT)|*.TXT||";
    r.DialogTitle = "汎用データ作成";
    r.CancelError = true;
    return r;
}

}  // namespace editor

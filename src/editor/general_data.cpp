#include "editor/general_data.h"

#include <filesystem>

#include "platform/text/cp932.h"
#include "platform/text/fixed_field.h"
#include "platform/vb/error.h"
#include "platform/vb/math.h"
#include "platform/vb/record_file.h"
#include "shell/file_error.h"
#include "shell/state.h"
#include "store/paths.h"
#include "store/state.h"

namespace editor {

namespace {

std::string field(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string line(std::initializer_list<std::string> fields) {
    std::string out;
    bool first = true;
    for (const std::string& f : fields) {
        if (!first) out += ",";
        out += field(f);
        first = false;
    }
    return out + "\r\n";
}

}  // namespace

std::string CellValueField(const std::string& cellText, double value) {
    return cellText.empty() ? std::string() : vb::NumText(value);
}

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

std::string GeneralDataText(const job::KojiRecord& job, const std::vector<GeneralDataRow>& rows) {
    std::string out = line({text::fitText(job.JobName1, 50) + text::fitText(job.JobName2, 50)});
    out += line({""});
    out += line({""});
    out += line({"工　　種", "単位", "数  量", "単   価", "金   額"});
    for (const GeneralDataRow& r : rows) {
        std::string name = r.name;
        if (const auto cr = name.find('\r'); cr != std::string::npos) name.erase(cr, 1);
        out += line({name, r.unit, r.quantity, r.price});
    }
    return out;
}

bool WriteGeneralData(const std::string& path, const std::string& text) {
    if (std::filesystem::exists(path)) {
        const std::string name = std::filesystem::path(path).filename().string();
        const int answer = ui::msgBox(name + " は既にあります。置き換えますか？",
                                      ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2,
                                      std::string("汎用データ作成"));
        if (answer != ui::vbYes) return false;
    }
    const std::string bytes = text::toCp932(text);
    for (;;) {
        try {
            vb::BinaryFile::writeAll(path, bytes);
            return true;
        } catch (const vb::PlatformError& e) {
            // Retry writes again; skipping the write or leaving gives up.
            if (shell::HandleFileError(e) != shell::kFileErrorRetry) return false;
        }
    }
}

}  // namespace editor

/*
 * Turns breakdown rows into quoted, comma-separated text and stores it on disk in two separate
 * steps. GeneralDataText builds the whole text in memory from cells that are already strings,
 * touching no file. WriteGeneralData then asks before replacing, converts the encoding once and
 * writes everything in one call, repeating that call while the file-error box answers retry.
 */
#include "editor/general_data.h"

#include <filesystem>

#include "platform/text/cp932.h"
#include "platform/text/fixed_field.h"
#include "platform/vb/error.h"
#include "platform/vb/interaction.h"
#include "platform/vb/math.h"
#include "platform/vb/record_file.h"
#include "shell/file_error.h"

namespace editor {

namespace {

// The text 3"A comes out as "3""A", so a comma or quotation mark inside a field does not end it.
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
    // Testing the text, not the value, keeps an empty cell distinct from one that shows zero.
    return cellText.empty() ? std::string() : vb::NumText(value);
}

std::string GeneralDataText(const job::KojiRecord& job, const std::vector<GeneralDataRow>& rows) {
    std::string out = line({text::fitText(job.JobName1, 50) + text::fitText(job.JobName2, 50)});
    out += line({""});
    out += line({""});
    out += line({"工　　種", "単位", "数  量", "単   価", "金   額"});
    for (const GeneralDataRow& r : rows) {
        std::string name = r.name;
        // Only the first carriage return goes, with no blank in its place: A, return, B becomes
        // AB.
        if (const auto cr = name.find('\r'); cr != std::string::npos) name.erase(cr, 1);
        out += line({name, r.unit, r.quantity, r.price});
    }
    return out;
}

bool WriteGeneralData(const std::string& path, const std::string& text) {
    if (std::filesystem::exists(path)) {
        const std::string name = std::filesystem::path(path).filename().string();
        // The second button, No, is the default, so a bare Enter keeps the existing file.
        const int answer = vb::MsgBox(name + " は既にあります。置き換えますか？",
                                      vb::vbYesNo | vb::vbExclamation | vb::vbDefaultButton2,
                                      std::string("汎用データ作成"));
        if (answer != vb::vbYes) return false;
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

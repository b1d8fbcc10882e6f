/*
 * Decides whether the folder picked in a chooser may be used, stopping at the first check that
 * fails. Forbidden characters are tested for every form, then the path splits: copy forms go
 * through stricter tests than backup and archive forms. The data area and program folder are read
 * from the shell at each call.
 */
#include "maint/area_checks.h"

#include <algorithm>
#include <cctype>

#include "platform/vb/interaction.h"
#include "shell/paths.h"
#include "shell/state.h"

namespace maint {

namespace {

std::string lower(std::string s) {
    // The unsigned char parameter matters: a negative char passed to tolower is undefined
    // behaviour.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Stops at one character so the root "/" is not emptied; "/data//" becomes "/data".
std::string withoutClosingSeparator(std::string s) {
    while (s.size() > 1 && (s.back() == '/' || s.back() == '\\')) s.pop_back();
    return s;
}

bool isCopyForm(ChooserForm form) {
    return form == ChooserForm::CopyMaster || form == ChooserForm::CopyClass || form == ChooserForm::CopyOther;
}

}  // namespace

bool hasForbiddenCharacter(const std::string& text) { return text.find_first_of("*?\\") != std::string::npos; }

bool sameFolder(const std::string& a, const std::string& b) {
    return lower(withoutClosingSeparator(a)) == lower(withoutClosingSeparator(b));
}

bool isProgramFolder(const std::string& folder) { return sameFolder(folder, shell::programFolder()); }

FolderCheck checkChosenFolder(ChooserForm form, const std::string& text, const std::string& folder,
                              const std::function<bool()>& rangeCheck) {
    if (hasForbiddenCharacter(text)) {
        vb::Beep();
        return FolderCheck::Refused;
    }
    if (!isCopyForm(form)) {
        if (text.empty()) {
            vb::Beep();
            return FolderCheck::RefusedFocusText;
        }
        // MasterArchive and JobCopy skip this test, so the data area itself is accepted for them.
        if ((form == ChooserForm::Backup || form == ChooserForm::BackupDb) &&
            shell::withClosingSeparator(folder) == shell::state().DataFolderPath) {
            vb::Beep();
            vb::MsgBox("バックアップ先を設定してください。", vb::vbExclamation, std::string("データバックアップ"));
            return FolderCheck::Refused;
        }
        return FolderCheck::Accepted;
    }
    const std::string& area = shell::state().DataFolderPath;
    // The typed text must match the list's folder, ignoring case. The area is compared exactly,
    // with either separator added: area "/srv/a/" matches folder "/srv/a".
    if (text.empty() || lower(text) != lower(folder) || area == folder || area == folder + "/" ||
        area == folder + "\\") {
        vb::Beep();
        if (form != ChooserForm::CopyOther) vb::MsgBox("コピー先領域を確認してください");
        return FolderCheck::RefusedFocusText;
    }
    // An empty rangeCheck counts as passed; a failing one adds no beep or message here.
    if (rangeCheck && !rangeCheck()) return FolderCheck::Refused;
    if (isProgramFolder(folder)) {
        vb::Beep();
        vb::MsgBox("システム領域にはコピーできません。", vb::vbExclamation, std::string());
        return FolderCheck::RefusedFocusText;
    }
    return FolderCheck::Accepted;
}

}  // namespace maint

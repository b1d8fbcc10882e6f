/*
 * Judges data-area paths by their text alone, without looking at the disk. The check at the start
 * of a transfer stops at its first failing test and tells the user itself, while the checks of
 * typed text only return a verdict.
 */
#include "transfer/target_checks.h"

#include <algorithm>
#include <cctype>

#include "platform/vb/interaction.h"

namespace transfer {

namespace {

std::string lower(std::string s) {
    // Taking each byte as unsigned char keeps UTF-8 bytes above 127 within the range std::tolower
    // accepts.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

int characterCount(const std::string& utf8) {
    // Skips UTF-8 continuation bytes (binary 10xxxxxx), so a name of two kanji, six bytes long,
    // counts as 2.
    return static_cast<int>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

int lastNameLength(const std::string& path) {
    const size_t slash = path.rfind('/');
    return characterCount(slash == std::string::npos ? path : path.substr(slash + 1));
}

bool looksLikeAreaPath(const std::string& text) { return !text.empty() && text.front() == '/'; }

TargetCheck checkTransferTarget(const std::string& text, const std::string& folder, const std::string& workFolder) {
    if (text.find('/') == std::string::npos) {
        vb::Beep();
        return TargetCheck::Refused;
    }
    if (lastNameLength(text) > 8) {
        vb::MsgBox("データ領域は　半角8文字以内で入力してください。", vb::vbOKOnly + vb::vbExclamation,
                   std::string("基本単価ﾏｽﾀｰ転送"));
        return TargetCheck::Refused;
    }
    // Lets "/work/" and "/work" compare as equal; the size test keeps the root "/" from becoming
    // empty.
    auto trimmed = [](std::string s) {
        while (s.size() > 1 && s.back() == '/') s.pop_back();
        return s;
    };
    if (lower(trimmed(folder)) == lower(trimmed(workFolder))) {
        vb::Beep();
        vb::MsgBox("システム領域にはコピーできません。", vb::vbOKOnly + vb::vbExclamation, std::string());
        return TargetCheck::Refused;
    }
    // Letter case is ignored here, but a trailing slash on one side only still counts as a
    // difference.
    if (!looksLikeAreaPath(text) || lower(text) != lower(folder) || text.empty()) {
        vb::Beep();
        vb::MsgBox("転送先が正しくありません。", vb::vbOKOnly + vb::vbExclamation, std::string("マスターデータ転送"));
        return TargetCheck::RefusedFocusText;
    }
    return TargetCheck::Accepted;
}

// The first failing test decides: "/abcdefghi*" has a last name of 10 characters and gives
// TooLong, not BadCharacter.
TypedPath checkTypedTarget(const std::string& text) {
    if (!looksLikeAreaPath(text)) return TypedPath::NotAPath;
    if (lastNameLength(text) > 8) return TypedPath::TooLong;
    if (text.find_first_of("*? \\") != std::string::npos) return TypedPath::BadCharacter;
    return TypedPath::Accepted;
}

// Blanks, relative paths, long names and an empty text are accepted here.
TypedPath checkTypedUserArea(const std::string& text) {
    if (text.find_first_of("*?\\") != std::string::npos) return TypedPath::BadCharacter;
    return TypedPath::Accepted;
}

}  // namespace transfer

#include "store/damage.h"

#include <algorithm>

#include "shell/paths.h"
#include "store/state.h"

namespace store {

namespace {

void note(std::string message) {
    State& s = state();
    ++s.DamageNoteCount;
    auto has = [&](const std::vector<std::string>& v) { return std::find(v.begin(), v.end(), message) != v.end(); };
    if (!has(s.DamageNotes) && !has(s.DamageShown)) s.DamageNotes.push_back(std::move(message));
}

}  // namespace

void NoteIndexDamage(const std::string& indexPath) {
    note(shell::FileNamePart(indexPath) + " の索引が壊れています。「ｲﾝﾃﾞｯｸｽ修復」を実行してください。");
}

void NoteUnreadableRecord(const std::string& path, int32_t r) {
    note(shell::FileNamePart(path) + " の " + std::to_string(r) + " 番目のデータが読めません。");
}

int64_t DamageNoteCount() { return state().DamageNoteCount; }

std::vector<std::string> TakeDamageNotes() {
    State& s = state();
    std::vector<std::string> out;
    out.swap(s.DamageNotes);
    s.DamageShown.insert(s.DamageShown.end(), out.begin(), out.end());
    return out;
}

std::string TakeDamageMessage() {
    std::string message;
    for (const std::string& m : TakeDamageNotes()) {
        if (!message.empty()) message += "\n";
        message += m;
    }
    return message;
}

void ForgetDamageNotes() {
    state().DamageNotes.clear();
    state().DamageShown.clear();
}

}  // namespace store

/*
 * Collects damage messages in the shared state, where a text waits in one list until it is taken
 * and then moves to a second list of those already shown. A text found in either list is not
 * queued again. Beside them stand a running counter and, per file path, the unreadable records of
 * an earlier check, valid while the file's stamp is unchanged.
 */
#include "store/damage.h"

#include <algorithm>

#include "platform/vb/record_file.h"
#include "shell/paths.h"
#include "store/state.h"

namespace store {

void NoteDamage(std::string message) {
    State& s = state();
    // Counted before the duplicate test: the same message noted three times queues one text but
    // raises the counter by three, so a later computation still sees that it met damage.
    ++s.DamageNoteCount;
    auto has = [&](const std::vector<std::string>& v) { return std::find(v.begin(), v.end(), message) != v.end(); };
    if (!has(s.DamageNotes) && !has(s.DamageShown)) s.DamageNotes.push_back(std::move(message));
}

void NoteIndexDamage(const std::string& indexPath) {
    NoteDamage(shell::FileNamePart(indexPath) + " の索引が壊れています。「ｲﾝﾃﾞｯｸｽ修復」を実行してください。");
}

void NoteUnreadableRecord(const std::string& path, int32_t r) {
    NoteDamage(shell::FileNamePart(path) + " の " + std::to_string(r) + " 番目のデータが読めません。");
}

void KeepDamagedRecords(const std::string& path, std::vector<int32_t> records) {
    auto& kept = state().DamagedRecords;
    if (records.empty()) {
        kept.erase(path);
        return;
    }
    kept[path] = {vb::fileStamp(path), std::move(records)};
}

bool NoteKnownDamagedRecords(const std::string& path) {
    auto& kept = state().DamagedRecords;
    const auto it = kept.find(path);
    if (it == kept.end()) return false;
    if (!(it->second.first == vb::fileStamp(path))) {
        kept.erase(it);  // changed since: the next check says again
        return false;
    }
    // Each look-up that gets here raises the counter again, even when the texts were shown long
    // ago.
    for (int32_t r : it->second.second) NoteUnreadableRecord(path, r);
    return true;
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

// The counter and the kept records stay, as only the texts are forgotten.
void ForgetDamageNotes() {
    state().DamageNotes.clear();
    state().DamageShown.clear();
}

}  // namespace store

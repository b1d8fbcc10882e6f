/*
 * Keeps one short text per job, naming a figure, in a file at the job's own path. KeptSumsFigure
 * does the reading for the others: MarkKeptSums compares with it before writing, and
 * KeptSumsRefusal turns its answer into a message. An empty answer means that there is no note, so
 * a note without usable text must still give a name.
 */
#include "store/kept_sums.h"

#include "platform/vb/error.h"
#include "platform/vb/math.h"
#include "platform/vb/record_file.h"
#include "platform/vb/settings_file.h"
#include "store/damage.h"
#include "store/file_names.h"

namespace store {

namespace {

std::string notePath(const JobFiles& job) { return job.path(files::kJobKeptSums); }

// Looked for and removed as every file of the area is, through the door and
// by its name in any case.
bool noteThere(const std::string& path) { return vb::fileExists(path); }

}  // namespace

std::string KeptSumsFigure(const JobFiles& job) {
    if (job.none()) return {};
    const std::string path = notePath(job);
    if (!noteThere(path)) return {};
    std::string figure;
    try {
        vb::SettingsReader in(path);
        figure = in.readText();
    } catch (const vb::PlatformError&) {
        // Text taken before the error is dropped, so the fallback name below applies.
        figure.clear();
    }
    return figure.empty() ? "内訳表の合計" : figure;
}

void MarkKeptSums(const JobFiles& job, const std::string& figure) {
    if (job.none()) return;
    // Also spares a write when an unreadable note already answers with the fallback name being
    // marked.
    if (KeptSumsFigure(job) == figure) return;
    vb::SettingsWriter out(notePath(job));
    out.writeText(figure);
    out.close();
}

void ClearKeptSums(const JobFiles& job) {
    if (job.none()) return;
    const std::string path = notePath(job);
    if (noteThere(path)) vb::kill(path);
}

std::string KeptSumsWords(const std::string& figure) {
    return figure + "が " + vb::Format(kAmountBound, "0") + " を超えるため、工事の合計を保存できません。";
}

std::string KeptSumsRefusal(const JobFiles& job) {
    const std::string figure = KeptSumsFigure(job);
    return figure.empty() ? figure : KeptSumsWords(figure);
}

}  // namespace store

/*
 * Turns yyyymmdd date strings into the era label, year text and date-box formats that state()
 * selects, and fills the work-week correction tables. ReadEraSetting has to run first, because the
 * label and year functions read DateMode and EraName on each call. DateMode "1" gives Western
 * years; other values give era years, with EraName used from May 2019 and 平成 before.
 */
#include "shell/era.h"

#include "platform/text/fixed_field.h"
#include "platform/vb/math.h"
#include "platform/vb/settings_file.h"
#include "platform/vb/skip.h"
#include "shell/file_names.h"
#include "shell/format.h"
#include "shell/paths.h"
#include "shell/state.h"

namespace shell {

namespace {

constexpr const char* kDefaultEra = "令和";

// Characters `from` (1-based) .. from + len - 1 of the date, as Mid$ takes them.
std::string mid(std::string_view s, std::size_t from, std::size_t len) {
    // substr throws when its start is past the end, so a short date gives an empty part instead.
    if (from - 1 >= s.size()) return {};
    return std::string(s.substr(from - 1, len));
}

double yearOf(std::string_view d) { return vb::Val(mid(d, 1, 4)); }
double monthOf(std::string_view d) { return vb::Val(mid(d, 5, 2)); }

// The current era starts in May 2019 (the day is not looked at).
bool inCurrentEra(std::string_view d) {
    double y = yearOf(d);
    return y >= 2020 || (y == 2019 && monthOf(d) >= 5);
}

}  // namespace

void ReadEraSetting() {
    State& s = state();
    bool failed = false;
    {
        int err = 0;
        vb::trySkip(
            [&] {
                vb::SettingsReader r(sharedFile(files::kEraSetting));
                s.DateMode = r.readText();
                s.EraName = r.readText();
            },
            &err);
        failed = err != 0;
    }
    // A failure after the first read would leave a new DateMode beside the old EraName, so both
    // are reset.
    if (failed) {
        s.EraName.clear();
        s.DateMode = "0";
    }
    if (text::trimBlanks(s.EraName).empty()) s.EraName = kDefaultEra;
}

void WriteEraSetting() {
    const State& s = state();
    vb::SettingsWriter w(sharedFile(files::kEraSetting));
    // Same order as the reads in ReadEraSetting, which tell the two texts apart by position only.
    w.writeText(s.DateMode);
    w.writeText(s.EraName);
    w.close();
}

std::string EraLabelForDate(std::string_view d) {
    const State& s = state();
    if (s.DateMode == "1") return {};
    if (inCurrentEra(d)) return s.EraName + " ";
    if (!text::trimBlanks(d).empty()) return "平成 ";
    return "     ";
}

std::string EraYearText(std::string_view d) {
    const double y = yearOf(d);
    if (state().DateMode == "1") return FormatAligned(y, "####", 0);
    if (inCurrentEra(d)) {
        std::string t = FormatAligned(y - 2018, "##", 0);
        // 2019 - 2018 is padded to " 1", and an era's first year is written 元.
        return t == " 1" ? "元" : t;
    }
    // April 2019 still comes here: 2019 - 1988 = 31.
    return FormatAligned(y - 1988, "##", 0);
}

DateBoxFormats ApplyDateFormats() {
    if (state().DateMode == "1") return {"yyyy年mm月dd日 (aaa)", "yyyy年mm月dd日", "mmm(m) yyyy"};
    return {"ggg ee年mm月dd日 (aaa)", "ggg ee年mm月dd日", "ggg ee mm"};
}

std::string FormatYmdSlash(std::string_view d) {
    return mid(d, 1, 4) + "/" + mid(d, 5, 2) + "/" + mid(d, 7, 2);
}

void InitWorkWeekFactors() {
    State& s = state();
    // Labels and factor rows share an index: row 1 holds in columns 3 and 4 the 1.01 and 1.02 its
    // label shows.
    s.WorkWeekLabels = {"補正なし", "4週6休 (共通x1.01 現場x1.02)", "4週7休 (共通x1.03 現場x1.04)",
                        "4週8休 (共通x1.04 現場x1.05)"};
    // Column 1 is read by the package calculation, 3 (common temporary cost)
    // and 4 (site management) by the indirect costs of whole works.
    s.WorkWeekFactors[0] = {0, 1.0f, 1.0f, 1.0f, 1.0f};
    s.WorkWeekFactors[1] = {0, 1.01f, 1.01f, 1.01f, 1.02f};
    s.WorkWeekFactors[2] = {0, 1.03f, 1.03f, 1.03f, 1.04f};
    s.WorkWeekFactors[3] = {0, 1.05f, 1.04f, 1.04f, 1.05f};
    s.WorkWeekMaxIndex = 3;
}

}  // namespace shell

#include "calc/item_files.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "job/record_checks.h"
#include "platform/vb/door.h"
#include "platform/vb/error.h"
#include "platform/vb/interaction.h"
#include "platform/vb/math.h"
#include "platform/vb/paths.h"
#include "platform/vb/record_file.h"
#include "platform/vb/settings_file.h"
#include "shell/file_error.h"
#include "shell/paths.h"
#include "store/damage.h"

namespace calc {

namespace {

constexpr int kMaxCondition = 99;       // conditions 0..99
constexpr int kMaxOptionCondition = 30; // option texts only for conditions 0..30
constexpr int kMaxOption = 70;          // options 0..70
constexpr const char* kDamageNotesTitle = "単価計算";

std::string itemName(const char* prefix, int group, int item) {
    return std::string(prefix) + std::to_string(group) + "_" + std::to_string(item) + ".MAS";
}

// A count read from an item file that the tables cannot take.
void checkCount(int n, int highest) {
    if (n < 0 || n > highest) vb::raise(vb::err::SubscriptOutOfRange);
}

int16_t readBound(vb::SettingsReader& in) {
    const int16_t n = in.readInteger();
    checkCount(n, 32766);
    return n;
}

// A damaged file's counts must not make the program take all memory: a
// table beyond a few million cells is refused as the runtime refuses an
// array it cannot make.
void checkCells(std::size_t a, std::size_t b, std::size_t c = 1) {
    constexpr std::size_t kMaxCells = 4'000'000;
    if ((a + 1) * (b + 1) * (c + 1) > kMaxCells) vb::raise(vb::err::OutOfMemory);
}

// A table file is written one field a line: one whose last field runs to
// the end of the file without its line end was cut, perhaps inside that
// number, and is read as a file cut short.
void requireWholeLastField(const vb::SettingsReader& in) {
    if (!in.lastFieldDelimited()) vb::raise(vb::err::InputPastEnd);
}

// A loader reads one file of the item whole or refuses the calculation: a
// file error shows its box (Retry reads the file again), then the message
// naming the file (a file refused by name is said once, in its own words);
// false then. Nothing ends the program, and no calculation
// goes on with half a file.
template <class Load>
bool loadOrRefuse(const std::string& path, Load&& load) {
    for (;;) {
        try {
            load(path);
            return true;
        } catch (const vb::PlatformError& e) {
            const bool retry = shell::IsFileError(e) && shell::FileErrorBox(e) == shell::kFileErrorRetry;
            if (retry) continue;
            // A file refused by name has been said in its own words.
            if (!vb::refusedByName(e))
                vb::MsgBox(UnreadableItemFileMessage(path), vb::vbExclamation, std::string(kDamageNotesTitle));
            return false;
        }
    }
}

// The shortest text that reads back as the same Single.
std::string singleText(float v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, r.ptr);
    for (char& c : s)
        if (c == 'e') c = 'E';
    return s;
}

void writeSingle(vb::SettingsWriter& out, float v) { out.writeRawLine(singleText(v)); }

}  // namespace

std::string ConditionFileName(int group, int item) { return itemName("KL", group, item); }
std::string TableFileName(int group, int item) { return itemName("DK", group, item); }
std::string ResourceLineFileName(int group, int item) { return itemName("KM", group, item); }
std::string ResourceCodeFileName(int group, int item) { return itemName("nKI", group, item); }
ItemFileKind ItemFileKindOf(std::string_view name) {
    struct Prefix {
        const char* text;
        ItemFileKind kind;
    };
    for (const Prefix p : {Prefix{"KL", ItemFileKind::Text}, Prefix{"DK", ItemFileKind::Text},
                           Prefix{"KM", ItemFileKind::Text}, Prefix{"nKI", ItemFileKind::ResourceCodes}}) {
        const std::size_t length = std::strlen(p.text);
        if (name.size() <= length || !vb::sameFileName(name.substr(0, length), p.text)) continue;
        // The group and the item as the name builder writes them: read
        // them, write the name again and compare.
        int group = 0, item = 0;
        const char* const end = name.data() + name.size();
        const auto g = std::from_chars(name.data() + length, end, group);
        if (g.ec != std::errc() || g.ptr == end || *g.ptr != '_') continue;
        const auto i = std::from_chars(g.ptr + 1, end, item);
        if (i.ec != std::errc() || group < 1 || item < 1) continue;
        if (vb::sameFileName(name, itemName(p.text, group, item))) return p.kind;
    }
    return ItemFileKind::None;
}

std::string ItemFilePath(const std::string& fileName) { return shell::dataFile(fileName); }

std::string UnreadableItemFileMessage(const std::string& path) {
    return shell::FileNamePart(path) + " が読めません。この計算はできません。";
}

Conditions ReadConditions(const std::string& path) {
    vb::SettingsReader in(path);
    Conditions c;
    c.title = in.readText();
    c.count = in.readInteger();
    checkCount(c.count, kMaxCondition);
    const auto n = static_cast<std::size_t>(c.count + 1);
    c.names.resize(n);
    c.optCounts.resize(n);
    c.options.resize(n);
    for (int k = 0; k <= c.count; ++k) {
        const auto at = static_cast<std::size_t>(k);
        c.names[at] = in.readText();
        c.optCounts[at] = in.readInteger();
        if (c.optCounts[at] < 0) continue;
        if (k > kMaxOptionCondition) vb::raise(vb::err::SubscriptOutOfRange);
        checkCount(c.optCounts[at], kMaxOption);
        for (int o = 0; o <= c.optCounts[at]; ++o) c.options[at].push_back(in.readText());
    }
    return c;
}

TablesA ReadTablesA(const std::string& path) {
    vb::SettingsReader in(path);
    TablesA t;
    for (Table3* table : {&t.first, &t.second}) {
        const int16_t a = readBound(in), b = readBound(in), c = readBound(in);
        checkCells(static_cast<std::size_t>(a), static_cast<std::size_t>(b), static_cast<std::size_t>(c));
        table->resize(a, b, c);
        for (int i = 1; i <= a; ++i)
            for (int j = 1; j <= b; ++j)
                for (int k = 1; k <= c; ++k) table->at(i, j, k) = in.readSingle();
    }
    const int16_t k = readBound(in);
    t.list.assign(static_cast<std::size_t>(k + 1), 0.0f);
    for (int i = 1; i <= k; ++i) t.list[static_cast<std::size_t>(i)] = in.readSingle();
    requireWholeLastField(in);
    return t;
}

TablesB ReadTablesB(const std::string& path) {
    vb::SettingsReader in(path);
    TablesB f;
    HeadedTables& t = f.tables;
    f.title = in.readText();
    for (int k = 1; k <= 2; ++k) {
        t.Rows[k] = readBound(in);
        t.Cols[k] = readBound(in);
        t.Extra[k] = in.readInteger();
        checkCells(static_cast<std::size_t>(t.Rows[k]), static_cast<std::size_t>(t.Cols[k]));
        t.sizeTable(k);
        auto h = [&t, k](int r, int c) -> std::string& { return k == 1 ? t.h1(r, c) : t.h2(r, c); };
        auto v = [&t, k](int r, int c) -> float& { return k == 1 ? t.v1(r, c) : t.v2(r, c); };
        for (int r = 0; r <= t.Rows[k]; ++r) h(r, 0) = in.readText();
        for (int c = 1; c <= t.Cols[k]; ++c) h(0, c) = in.readText();
        for (int r = 1; r <= t.Rows[k]; ++r)
            for (int c = 1; c <= t.Cols[k]; ++c) v(r, c) = in.readSingle();
    }
    t.Rows[3] = readBound(in);
    t.Cols[3] = readBound(in);
    t.Extra[3] = in.readInteger();
    t.Planes = readBound(in);
    checkCells(static_cast<std::size_t>(t.Planes), static_cast<std::size_t>(t.Rows[3]),
               static_cast<std::size_t>(t.Cols[3]));
    t.sizeTable(3);
    for (int r = 0; r <= t.Rows[3]; ++r) t.h3(t.rowHeadingPlane(), r, 0) = in.readText();
    for (int p = 1; p <= t.Planes; ++p)
        for (int c = 1; c <= t.Cols[3]; ++c) t.h3(p, 0, c) = in.readText();
    for (int p = 1; p <= t.Planes; ++p)
        for (int r = 1; r <= t.Rows[3]; ++r)
            for (int c = 1; c <= t.Cols[3]; ++c) t.v3(p, r, c) = in.readSingle();
    requireWholeLastField(in);
    return f;
}

void WriteTablesB(const std::string& path, const TablesB& f) {
    const HeadedTables& t = f.tables;
    vb::SettingsWriter out(path);
    out.writeText(f.title);
    for (int k = 1; k <= 2; ++k) {
        out.writeNumber(t.Rows[k]);
        out.writeNumber(t.Cols[k]);
        out.writeNumber(t.Extra[k]);
        auto h = [&t, k](int r, int c) { return k == 1 ? t.h1(r, c) : t.h2(r, c); };
        auto v = [&t, k](int r, int c) { return k == 1 ? t.v1(r, c) : t.v2(r, c); };
        for (int r = 0; r <= t.Rows[k]; ++r) out.writeText(h(r, 0));
        for (int c = 1; c <= t.Cols[k]; ++c) out.writeText(h(0, c));
        for (int r = 1; r <= t.Rows[k]; ++r)
            for (int c = 1; c <= t.Cols[k]; ++c) writeSingle(out, v(r, c));
    }
    out.writeNumber(t.Rows[3]);
    out.writeNumber(t.Cols[3]);
    out.writeNumber(t.Extra[3]);
    out.writeNumber(t.Planes);
    for (int r = 0; r <= t.Rows[3]; ++r) out.writeText(t.h3(t.rowHeadingPlane(), r, 0));
    for (int p = 1; p <= t.Planes; ++p)
        for (int c = 1; c <= t.Cols[3]; ++c) out.writeText(t.h3(p, 0, c));
    for (int p = 1; p <= t.Planes; ++p)
        for (int r = 1; r <= t.Rows[3]; ++r)
            for (int c = 1; c <= t.Cols[3]; ++c) writeSingle(out, t.v3(p, r, c));
    out.close();
}

ResourceLines ReadResourceLines(const std::string& path) {
    ResourceLines lines;
    try {
        vb::SettingsReader in(path);
        lines.title = in.readText();
        lines.titleRead = true;
        while (!in.atEnd()) lines.names.push_back(in.readText());
        lines.whole = true;
    } catch (const vb::PlatformError&) {
        // What was read stands; the rest of a damaged file is left out.
    }
    return lines;
}

std::optional<int32_t> ResourceCodeOf(float stored) {
    // cut: whether a figure is whole: nothing is cut
    if (!std::isfinite(stored) || stored != std::trunc(stored)) return std::nullopt;
    if (stored < kLowestResourceCode || stored > kHighestResourceCode) return std::nullopt;
    return static_cast<int32_t>(stored);  // cut: a stored resource code, whole (tested above)
}

namespace {

float storedSingle(const std::string& bytes) {
    float v = 0;
    std::memcpy(&v, bytes.data(), 4);
    return v;
}

}  // namespace

std::vector<int32_t> PadAndReadResourceCodes(const std::string& path, int lineCount) {
    std::vector<int32_t> codes(static_cast<std::size_t>(std::max(lineCount, 0)), 0);
    // In an area opened for reading only the file is read as it is: a line
    // it does not reach has no choice, as its padding would say.
    const bool readOnly = vb::door::inReadOnlyArea(path);
    if (readOnly && !vb::fileExists(path)) return codes;
    vb::OpenRecordFile file(path, kResourceCodeLength);
    const float zero = 0.0f;
    std::string zeroBytes(4, '\0');
    std::memcpy(zeroBytes.data(), &zero, 4);
    if (!readOnly)
        for (int32_t r = file.recordCount() + 1; r <= lineCount; ++r) file.put(r, zeroBytes);
    const int32_t whole = file.recordCount();
    for (int n = 1; n <= lineCount && n <= whole; ++n) {
        const std::optional<int32_t> code = ResourceCodeOf(storedSingle(file.get(n)));
        // A record that holds no code is left as it is and reported; its
        // line shows no choice.
        if (!code)
            store::NoteUnreadableRecord(path, n);
        else
            codes[static_cast<std::size_t>(n - 1)] = *code;
    }
    return codes;
}

int32_t ReadResourceCode(const std::string& path, int line) {
    vb::OpenRecordFile file(path, kResourceCodeLength);
    if (line < 1 || line > file.recordCount()) return 0;
    const std::optional<int32_t> code = ResourceCodeOf(storedSingle(file.get(line)));
    if (!code) {
        // Nothing is priced with a choice that cannot be read.
        store::NoteUnreadableRecord(path, line);
        job::ShowDamageNotes(kDamageNotesTitle);
        vb::raise(vb::err::InputPastEnd);
    }
    return *code;
}

void StoreResourceCode(const std::string& path, int line, int32_t code) {
    const auto v = static_cast<float>(code);  // cut: a resource code into its Single field
    std::string bytes(4, '\0');
    std::memcpy(bytes.data(), &v, 4);
    vb::OpenRecordFile(path, kResourceCodeLength).put(line, bytes);
}

// ---- a calculation's input ------------------------------------------------------

ConditionTexts TextsOf(const Conditions& c) {
    ConditionTexts t;
    t.title = c.title;
    const auto n = static_cast<std::size_t>(c.count + 1);
    t.names.assign(n, std::string{});
    t.optionCounts.assign(n, 0);
    t.options.assign(kMaxOptionCondition + 1, std::vector<std::string>(kMaxOption + 1));
    for (int k = 0; k <= c.count; ++k) {
        const auto at = static_cast<std::size_t>(k);
        t.names[at] = c.names[at];
        t.optionCounts[at] = c.optCounts[at];
        for (std::size_t o = 0; o < c.options[at].size(); ++o) t.options[at][o] = c.options[at][o];
    }
    return t;
}

bool ReadItemConditions(CalcInput& in) {
    return loadOrRefuse(ItemFilePath(ConditionFileName(in.group, in.item)), [&](const std::string& path) {
        const Conditions c = ReadConditions(path);
        in.texts = TextsOf(c);
        in.lastCondition = c.count;
    });
}

std::optional<CalcInput> ReadItemInput(int group, int item, std::vector<int16_t> answers, bool headedTables) {
    CalcInput in;
    in.group = static_cast<int16_t>(group);
    in.item = static_cast<int16_t>(item);
    in.answers = std::move(answers);
    if (!ReadItemConditions(in)) return std::nullopt;
    if (headedTables) {
        std::optional<TablesB> t = LoadItemTablesB(group, item);
        if (!t) return std::nullopt;
        in.texts.title = std::move(t->title);
        in.tabB = std::move(t->tables);
    } else {
        std::optional<TablesA> t = LoadItemTablesA(group, item);
        if (!t) return std::nullopt;
        in.tabA1 = std::move(t->first);
        in.tabA2 = std::move(t->second);
        in.tabA3 = std::move(t->list);
    }
    return in;
}

std::optional<TablesA> LoadItemTablesA(int group, int item) {
    TablesA t;
    if (!loadOrRefuse(ItemFilePath(TableFileName(group, item)), [&](const std::string& path) { t = ReadTablesA(path); }))
        return std::nullopt;
    return t;
}

std::optional<TablesB> LoadItemTablesB(int group, int item) {
    TablesB t;
    if (!loadOrRefuse(ItemFilePath(TableFileName(group, item)), [&](const std::string& path) { t = ReadTablesB(path); }))
        return std::nullopt;
    return t;
}

bool SaveItemTablesB(int group, int item, const TablesB& file) {
    for (;;) {
        try {
            WriteTablesB(ItemFilePath(TableFileName(group, item)), file);
            return true;
        } catch (const vb::PlatformError& e) {
            const int answer = shell::FileErrorBox(e);
            if (answer == shell::kFileErrorRetry) continue;
            if (answer == shell::kFileErrorFatal) shell::EndWithErrorBox(e);
            return false;
        }
    }
}

}  // namespace calc

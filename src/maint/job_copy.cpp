#include "maint/job_copy.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "job/koji_store.h"
#include "platform/decimal/cut.h"
#include "platform/text/fixed_field.h"
#include "platform/vb/error.h"
#include "platform/vb/interaction.h"
#include "platform/vb/paths.h"
#include "platform/vb/record_file.h"
#include "shell/paths.h"
#include "store/figure_bound.h"
#include "store/file_names.h"
#include "store/index_rebuild.h"
#include "store/mei_line_record.h"
#include "store/pack_record.h"
#include "store/price_lookup.h"
#include "store/record_io.h"
#include "store/slot_index.h"
#include "store/stored_records.h"
#include "store/tanka_store_b.h"
#include "store/uchi_record.h"
#include "store/write_step.h"

namespace maint {

namespace fs = std::filesystem;
namespace sf = store::files;

// ---- the job record and its index slot ----------------------------------------

int32_t FindJobInArea(const std::string& folder, int32_t jobNo) {
    if (jobNo < 1 || jobNo > job::kMaxJobNo) return 0;
    // A missing index holds no number, and is not made by a look-up.
    const std::string path = vb::resolveExisting(job::jobIndexPath(shell::withClosingSeparator(folder)));
    if (!vb::fileExists(path)) return 0;
    const store::SlotIndex index(path, job::kJobSlots);
    return index.findFirst(job::JobNumberText(jobNo));
}

namespace {

std::string comparable(const std::string& folder) {
    std::string path = vb::resolveExisting(vb::hostPath(folder));
    std::error_code ec;
    const fs::path canonical = fs::weakly_canonical(fs::path(path), ec);
    if (!ec) path = canonical.string();
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    std::transform(path.begin(), path.end(), path.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return path;
}

}  // namespace

bool SameArea(const std::string& a, const std::string& b) { return comparable(a) == comparable(b); }

bool ConfirmOverwriteTargetJob() {
    return vb::MsgBox("上書きしますか？", vb::vbYesNo | vb::vbExclamation | vb::vbDefaultButton2,
                      std::string("コピー先に同じ番号があります。")) == vb::vbYes;
}

job::KojiRecord CopiedJobRecord(const job::KojiRecord& source, int32_t targetNo, const JobRecordOptions& options) {
    job::KojiRecord out = source;
    out.JobNo = targetNo;
    if (options.noDesignChange) out.ChangeCount = 0;
    if (options.noWholeWork) {
        out.ContractMode = 0;
        out.ZentaiNo = 0;
        out.ZuijiWorkType = 0;
    }
    out.Reserved15 = {};
    if (source.EstimateKind == "0") {
        out.PipeMaterialCost = {};
        out.DisposalInDirect = {};
        out.DisposalInJunbi = {};
    }
    return out;
}

int32_t StoreJobRecordInArea(const std::string& folder, int32_t targetRecord, const job::KojiRecord& record) {
    const std::string area = shell::withClosingSeparator(folder);
    const std::string dataPath = job::jobFilePath(area);
    const int32_t r =
        targetRecord > 0 ? targetRecord : vb::RecordFile(dataPath, job::KojiRecord::kLength).recordCount() + 1;
    if (r > job::kMaxJobRecords) vb::raise(vb::err::Overflow);
    store::WriteStep step;
    step.put(dataPath, job::KojiRecord::kLength, r, store::StorableBytes(record, dataPath, r));
    step.writeSlot(store::SlotIndex(job::jobIndexPath(area), job::kJobSlots), r, job::JobNumberText(record.JobNo));
    step.done();
    return r;
}

int32_t CopyJobRecord(const job::KojiRecord& source, const std::string& targetFolder, int32_t targetNo,
                      int32_t targetRecord, const JobRecordOptions& options) {
    return StoreJobRecordInArea(targetFolder, targetRecord, CopiedJobRecord(source, targetNo, options));
}

// ---- prices ------------------------------------------------------------------

store::TankaRecordB ConvertedMasterPrice(const store::TankaRecordA& a, int district, bool dropCalc) {
    const int d = district == 0 ? 1 : district;
    if (d < 1 || d > 28) vb::raise(vb::err::SubscriptOutOfRange);
    store::TankaRecordB b;
    b.Code = a.Code;
    store::CopyBasicSettings(a, b);
    b.Price = {a.Price[d], a.Price[d]};
    b.NijiPrice = {a.NijiPrice[d], a.NijiPrice[d]};
    b.BudgetPrice = {a.BudgetPrice, a.BudgetPrice};
    b.GCode = a.GCode;
    b.ShobunAmount = {a.ShobunAmount, a.ShobunAmount};
    b.QtyPrintMark = a.QtyPrintMark;
    b.QtyFactor = a.QtyFactor;
    b.KanzaiAmount = {a.KanzaiAmount, a.KanzaiAmount};
    b.MeisaiMark = "";
    b.PackWorkType = 0;
    if (dropCalc) {
        b.CalcGroup = 0;
        b.CalcItem = 0;
        b.CondCodes = {};
    }
    return b;
}

double RescaledPrice(const dec::Decimal& factor, double price) {
    // Whole yen of the magnitude with its guard, the sign kept; above 9,999
    // whole tens, cut with the same guard.
    const dec::Decimal x = factor * dec::Decimal::fromDouble(price);
    const dec::Cut guarded = dec::Cut::intPlus("0.00001");
    const dec::Decimal yen = dec::cut(x.isNegative() ? -x : x, 0, guarded);
    if (x > dec::Decimal::fromInt(9999)) return dec::cut(yen, -1, guarded).toDouble();
    return (x.isNegative() ? -yen : yen).toDouble() + 0.0;  // no -0
}

void RescaleCurrentPrices(store::TankaRecordB& price, const dec::Decimal& factor, bool labourFixed) {
    if (price.MeisaiMark == "+") return;
    if (labourFixed && price.PriceKind == "2") return;
    price.Price[1] = RescaledPrice(factor, price.Price[1]);
    price.NijiPrice[1] = RescaledPrice(factor, price.NijiPrice[1]);
}

// ---- the job's own files ----------------------------------------------------

std::vector<std::string_view> BetweenAreasDeletions() {
    return {sf::kJobUchi,       sf::kJobTankaData,  sf::kJobCodeIndex,
            sf::kJobCode2Index, sf::kJobCode3Index, sf::kJobPackData};
}

std::vector<std::string_view> InAreaDeletions() {
    std::vector<std::string_view> all{std::begin(sf::kJobWorkFiles), std::end(sf::kJobWorkFiles)};
    // The note of kept sums (store/kept_sums.h) is never copied: it tells of
    // the totals of the job that stood at the number, and goes with them.
    all.push_back(sf::kJobKeptSums);
    return all;
}

namespace {

int32_t codeOf(std::string_view bytes) {
    if (bytes.size() < 4) return 0;
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
    return static_cast<int32_t>(v);
}

// Files of the target set aside inside the step: put back when the step
// fails, removed once it is done.
class SetAside {
public:
    explicit SetAside(store::WriteStep& step) : step_(step) {}
    void file(const std::string& path) {
        const std::string actual = vb::resolveExisting(path);
        if (!vb::fileExists(actual)) return;
        const std::string moved = actual + ".del";
        step_.other(
            [&] {
                if (vb::fileExists(moved)) vb::kill(moved);
                vb::renameFile(actual, moved);
            },
            [actual, moved] { vb::renameFile(moved, actual); });
        moved_.push_back(moved);
        store::SlotIndex::forgetBeside(actual);
    }
    // After the step is done: what was set aside goes (a file that cannot be
    // removed is passed over).
    void removeAll() {
        for (const std::string& m : moved_) {
            try {
                vb::removeFileIfThere(m);
            } catch (const vb::PlatformError&) {
            }
        }
        moved_.clear();
    }

private:
    store::WriteStep& step_;
    std::vector<std::string> moved_;
};

// One index file made anew: slot n holds texts[n - 1].
struct IndexPlan {
    std::string path;
    store::SlotLayout layout;
    std::vector<std::string> texts;
};

// The plans as one list, their texts moved in (a list built from braces
// would copy every text).
template <class... Plans>
std::vector<IndexPlan> plansOf(Plans&&... plans) {
    std::vector<IndexPlan> all;
    all.reserve(sizeof...(plans));
    (all.push_back(std::move(plans)), ...);
    return all;
}

std::string slotFile(const IndexPlan& plan) {
    const store::SlotLayout l = plan.layout;
    const auto count = static_cast<int32_t>(plan.texts.size());
    const int32_t blocks = count == 0 ? 0 : l.blockOf(count);
    std::string out(static_cast<std::size_t>(blocks) * static_cast<std::size_t>(l.blockLength), l.fill);
    for (int32_t n = 1; n <= count; ++n) {
        // The text cut to the slot's width, written over the fill bytes.
        const std::string& text = plan.texts[static_cast<std::size_t>(n - 1)];
        const std::size_t width = std::min(text.size(), static_cast<std::size_t>(l.slotWidth));
        const std::size_t at = static_cast<std::size_t>(l.blockOf(n) - 1) * static_cast<std::size_t>(l.blockLength) +
                               static_cast<std::size_t>(l.positionOf(n) - 1);
        text.copy(out.data() + at, width);
    }
    return out;
}

// Writes the plans' index files in place of the old ones; a failure leaves
// the old ones and reaches the caller (whose step then puts back its writes).
void rebuildIndexes(std::vector<IndexPlan> plans) {
    std::vector<std::string> paths;
    for (IndexPlan& p : plans) {
        p.path = vb::resolveExisting(p.path);
        paths.push_back(p.path);
    }
    store::RebuildIndexFiles(paths, [&plans] {
        for (const IndexPlan& p : plans) vb::BinaryFile::writeAll(p.path, slotFile(p));
    }).raiseIfFailed();
}

// One step of the copy as one run over the files: the source is looked at
// once, and so are the copy's own files, which it builds in its folder of
// the target area under the area's lock, where nobody else writes them.
// Each step is a run of its own, so a retry after a file error looks again.
struct CopyRun {
    const vb::FileRun run{vb::RunWrites::Owned};
};

// Records appended one after the other are written in runs of about this
// many bytes, one write each.
constexpr std::size_t kRunBytes = 64 * 1024;

// Records of one file written one after the other from record `first` on,
// in such runs (the step counts and puts back each record of a run as a
// write of its own).
class RecordRun {
public:
    RecordRun(store::WriteStep& step, const std::string& path, int recordLength, int32_t first = 1)
        : step_(step), path_(path), recordLength_(recordLength), next_(first) {}
    void add(std::string_view record) {
        bytes_ += record;
        if (bytes_.size() >= kRunBytes) write();
    }
    // The records added and not yet written.
    void write() {
        if (bytes_.empty()) return;
        step_.putMany(path_, recordLength_, next_, bytes_);
        next_ += static_cast<int32_t>(bytes_.size() / static_cast<std::size_t>(recordLength_));
        bytes_.clear();
    }

private:
    store::WriteStep& step_;
    const std::string& path_;
    const int recordLength_;
    int32_t next_;
    std::string bytes_;
};

// A price's texts in its code, code 2 and code 3 index slots.
using SlotTexts = std::array<std::string, 3>;
SlotTexts slotTexts(int32_t code, std::string_view code2, std::string_view code3) {
    return {store::codeSlotText(code), text::fitBytes(code2, 10), text::fitBytes(code3, 10)};
}
SlotTexts slotTextsOf(const store::TankaRecordB& b) { return slotTexts(b.Code, b.Code2, b.Code3); }

// The same from a price's stored bytes, as a read of the record gives them:
// its three fields decoded alone (a price the copy appends is encoded just
// before, and the rest of it is not read again).
SlotTexts slotTextsOfStored(std::string_view bytes) {
    using B = store::TankaRecordB;
    static const int codeAt = B::offset("Code"), code2At = B::offset("Code2"), code3At = B::offset("Code3");
    static const int code2Width = B::width("Code2"), code3Width = B::width("Code3");
    if (bytes.size() != static_cast<std::size_t>(B::kLength)) vb::raise(vb::err::BadRecordLength);
    return slotTexts(store::codec::storedNumber<int32_t>(bytes.data() + codeAt),
                     store::codec::storedText(bytes.data() + code2At, code2Width),
                     store::codec::storedText(bytes.data() + code3At, code3Width));
}

// The writes of one step into the target's price files. The prices that
// the conversion appends get their index slots when the step rebuilds the
// three price indexes at its end (slotPlans of every price), not one slot
// at a time: until then the step finds them by code in memory.
class TargetPrices {
public:
    TargetPrices(const JobFilesCopy& copy, store::WriteStep& step) : copy_(copy), step_(step) {}

    // Record of `code` among the target's prices (its code index, or a
    // price converted in this step), 0 none.
    int32_t find(int32_t code) const {
        if (code < 1 || code > 99999) return 0;
        if (const auto it = converted_.find(code); it != converted_.end()) return it->second;
        // The step writes the index only at its end: it is there or not, and
        // holds what it holds, for the whole step, so its records by code are
        // taken once.
        if (!indexed_) {
            const std::string path = copy_.target.path(sf::kJobCodeIndex);
            indexed_ = vb::fileExists(path) ? store::SlotIndex(path, store::kCodeSlots).findFirstOfEveryCode()
                                            : std::vector<int32_t>();
        }
        return indexed_->empty() ? 0 : (*indexed_)[static_cast<std::size_t>(code)];
    }

    // Appends a price with its package record (its index slots come with
    // the indexes the step rebuilds at its end); its record. Prices appended
    // one after the other are written in runs, one write for each file
    // (writePending; allSlotPlans writes what is pending first).
    int32_t append(const store::TankaRecordB& price, const std::string& pack) {
        store::checkSlotCode(price.Code, 0);
        if (pendingPrices_.empty()) {
            pendingFirst_ = vb::RecordFile(dataPath(), store::TankaRecordB::kLength).recordCount() + 1;
            // Record n of .RD2 belongs to price n: a shorter file is filled
            // up with cleared records first.
            const int32_t packs = vb::RecordFile(packPath(), store::kPackRecordLength).recordCount();
            for (int32_t r = packs + 1; r < pendingFirst_; ++r)
                step_.put(packPath(), store::kPackRecordLength, r, clearedPack_);
        }
        const int32_t n = pendingFirst_ + static_cast<int32_t>(pendingPrices_.size() / store::TankaRecordB::kLength);
        const std::string bytes = store::StorableBytes(price, dataPath(), n);
        pendingPrices_ += bytes;
        pendingPacks_ += pack;
        // Its slots as a read of the record would give them.
        if (appended_.empty()) firstAppended_ = n;
        appended_.push_back(slotTextsOfStored(bytes));
        if (pendingPrices_.size() >= kRunBytes) writePending();
        return n;
    }

    // The prices appended and not yet written, with their package records.
    void writePending() {
        if (pendingPrices_.empty()) return;
        step_.putMany(dataPath(), store::TankaRecordB::kLength, pendingFirst_, pendingPrices_);
        step_.putMany(packPath(), store::kPackRecordLength, pendingFirst_, pendingPacks_);
        pendingPrices_.clear();
        pendingPacks_.clear();
    }

    // The three index plans of the given prices (price n at slot n).
    std::vector<IndexPlan> slotPlans(const std::vector<SlotTexts>& prices) const {
        IndexPlan code{copy_.target.path(sf::kJobCodeIndex), store::kCodeSlots, {}};
        IndexPlan code2{copy_.target.path(sf::kJobCode2Index), store::kText10Slots, {}};
        IndexPlan code3{copy_.target.path(sf::kJobCode3Index), store::kText10Slots, {}};
        for (const SlotTexts& t : prices) {
            code.texts.push_back(t[0]);
            code2.texts.push_back(t[1]);
            code3.texts.push_back(t[2]);
        }
        return plansOf(std::move(code), std::move(code2), std::move(code3));
    }

    // Whether convertIfMaster may convert `code` (no price of the copy yet).
    bool mayConvert(int32_t code) const { return copy_.convertMasterPrices && code >= 1 && find(code) == 0; }

    // A code used by a copied line: when it is a master price of the source
    // area and no price of the copy yet, the master price becomes one, with
    // the factor `factorOf(master record)`.
    void convertIfMaster(int32_t code, const std::function<dec::Decimal(int32_t)>& factorOf) {
        if (!mayConvert(code)) return;
        const store::ResolvedPrice found = store::ResolvePrice(copy_.source, code);
        if (!found.isBasic()) return;
        store::TankaRecordB b = ConvertedMasterPrice(found.basic(), copy_.district, copy_.dropCalc);
        if (copy_.adjust.rescale && factorOf) {
            // The initial prices stay those of the master.
            if (!(copy_.adjust.labourFixed && found.basic().PriceKind == "2")) {
                const dec::Decimal f = factorOf(-found.record);
                b.Price[1] = RescaledPrice(f, b.Price[1]);
                b.NijiPrice[1] = RescaledPrice(f, b.NijiPrice[1]);
            }
        }
        converted_.emplace(code, append(b, clearedPack_));
    }

    // A cleared package record, as stored.
    const std::string& clearedPack() const { return clearedPack_; }

    // The three price index plans made from every price of the target:
    // those stored before the step read, those it appended as appended.
    std::vector<IndexPlan> allSlotPlans() {
        writePending();
        const std::string data = copy_.target.path(sf::kJobTankaData);
        const int32_t have = vb::RecordFile(data, store::TankaRecordB::kLength).recordCount();
        const int32_t before = appended_.empty() ? have : firstAppended_ - 1;
        std::vector<SlotTexts> all;
        all.reserve(static_cast<std::size_t>(have));
        for (int32_t n = 1; n <= before; ++n)
            all.push_back(slotTextsOf(store::readRecord<store::TankaRecordB>(data, n)));
        for (SlotTexts& t : appended_) all.push_back(std::move(t));
        appended_.clear();
        return slotPlans(all);
    }

    // Whether the step converted a price (whose slots are still to be written).
    bool converted() const { return !converted_.empty(); }

private:
    const JobFilesCopy& copy_;
    store::WriteStep& step_;
    // The target's price files, named once: every appended price's check
    // of its figures names its file.
    const std::string dataPath_ = copy_.target.path(sf::kJobTankaData);
    const std::string packPath_ = copy_.target.path(sf::kJobPackData);
    const std::string& dataPath() const { return dataPath_; }
    const std::string& packPath() const { return packPath_; }

    const std::string clearedPack_ = store::ClearedPackRecord().encode();
    std::string pendingPrices_, pendingPacks_;  // whole records from pendingFirst_ on
    int32_t pendingFirst_ = 0;
    std::unordered_map<int32_t, int32_t> converted_;  // code → record of a price converted in this step
    // The slot texts of the prices appended in this step, from record
    // firstAppended_ on.
    std::vector<SlotTexts> appended_;
    mutable std::optional<std::vector<int32_t>> indexed_;  // the code index's record of each code, once read
    int32_t firstAppended_ = 0;
};

}  // namespace

void CopyJobBreakdown(const JobFilesCopy& copy) {
    vb::closeOpenFiles();
    const CopyRun files;
    store::WriteStep step;
    SetAside aside(step);
    for (std::string_view ext : copy.deletedFirst) aside.file(copy.target.path(ext));

    const std::string srcLinesPath = copy.source.path(sf::kJobUchi);
    const std::string srcExtPath = copy.source.path(sf::kJobUchiExt);
    const int32_t srcExtCount =
        vb::fileExists(srcExtPath) ? vb::RecordFile(srcExtPath, store::UchiExtRecord::kLength).recordCount() : 0;
    const std::string cleared = store::UchiExtRecord{}.encode();
    const std::string tgtLines = copy.target.path(sf::kJobUchi);
    const std::string tgtExt = copy.target.path(sf::kJobUchiExt);
    TargetPrices prices(copy, step);

    const int32_t count =
        vb::fileExists(srcLinesPath) ? vb::RecordFile(srcLinesPath, store::UchiRecord::kLength).recordCount() : 0;
    // The kept lines and their extensions go to the target in runs of
    // records, one write each.
    RecordRun lineRun(step, tgtLines, store::UchiRecord::kLength);
    RecordRun extRun(step, tgtExt, store::UchiExtRecord::kLength);
    int32_t n = 0;
    for (int32_t i = 1; i <= count; ++i) {
        const std::string line = vb::RecordFile(srcLinesPath, store::UchiRecord::kLength).get(i);
        const int32_t code = codeOf(line);
        if (code == 0) continue;
        ++n;
        lineRun.add(line);
        extRun.add(i <= srcExtCount ? vb::RecordFile(srcExtPath, store::UchiExtRecord::kLength).get(i) : cleared);
        if (code > 0 && prices.mayConvert(code)) {
            // The lines up to this one are written before its price is
            // converted, as one at a time would have them: a step that
            // fails at one of their writes has not yet opened the price files.
            lineRun.write();
            extRun.write();
            const auto& lineFactor = copy.adjust.lineMasterFactor;
            prices.convertIfMaster(
                code, [&lineFactor, n](int32_t) { return lineFactor ? lineFactor(n) : dec::Decimal::fromInt(1); });
        }
    }
    lineRun.write();
    extRun.write();
    // The extensions reach as far as the source's lines did, blank past the
    // copied lines: an overwritten job's own past them stay in its file but
    // are cleared, since an extension holding data past the last line reads
    // as a line lost.
    const int32_t have = vb::RecordFile(tgtExt, store::UchiExtRecord::kLength).recordCount();
    if (have > n) {
        std::string past;
        vb::OpenRecordFile(tgtExt, store::UchiExtRecord::kLength).getMany(n + 1, have - n, past);
        for (int32_t r = n + 1; r <= have; ++r) {
            const std::string_view ext(past.data() + static_cast<std::size_t>(r - n - 1) * cleared.size(),
                                       cleared.size());
            if (ext != cleared) step.put(tgtExt, store::UchiExtRecord::kLength, r, cleared);
        }
    }
    for (int32_t r = have + 1; r <= count; ++r) step.put(tgtExt, store::UchiExtRecord::kLength, r, cleared);
    if (prices.converted()) rebuildIndexes(prices.allSlotPlans());
    step.done();
    aside.removeAll();
}

void CopyJobUnitPrices(const JobFilesCopy& copy) {
    vb::closeOpenFiles();
    const CopyRun files;
    store::WriteStep step;
    // The target's old price files went with the breakdown step, which may
    // have appended converted prices since: the copied prices follow them.
    const std::string srcData = copy.source.path(sf::kJobTankaData);
    const std::string srcPack = copy.source.path(sf::kJobPackData);
    const int32_t count =
        vb::fileExists(srcData) ? vb::RecordFile(srcData, store::TankaRecordB::kLength).recordCount() : 0;
    TargetPrices prices(copy, step);
    // The prices are read straight through, their package records by record
    // number from one open file (a cleared one past its end).
    std::optional<vb::OpenRecordFile> packs;
    if (count > 0 && vb::fileExists(srcPack)) packs.emplace(srcPack, store::kPackRecordLength);
    const int32_t packCount = packs ? packs->recordCount() : 0;
    int32_t k = 0;
    if (count > 0)
        store::ForEachStoredRecord<store::TankaRecordB>(srcData, [&](std::string_view bytes) {
            ++k;
            store::TankaRecordB b = store::TankaRecordB::decode(bytes);
            if (b.Code == 0) return;
            if (copy.dropCalc) {
                b.CalcGroup = 0;
                b.CalcItem = 0;
                b.CondCodes = {};
            }
            if (copy.adjust.rescale)
                RescaleCurrentPrices(
                    b, copy.adjust.jobPriceFactor ? copy.adjust.jobPriceFactor(k) : dec::Decimal::fromInt(1),
                    copy.adjust.labourFixed);
            prices.append(b, k <= packCount ? packs->get(k) : prices.clearedPack());
        });
    // The indexes made from every price of the target, those the conversion
    // appended before included.
    rebuildIndexes(prices.allSlotPlans());
    step.done();
}

void CopyJobDetailLines(const JobFilesCopy& copy) {
    vb::closeOpenFiles();
    const CopyRun files;
    store::WriteStep step;
    SetAside aside(step);
    for (std::string_view ext : {sf::kJobMeiLines, sf::kJobMeiComponentIndex, sf::kJobMeiOwnerIndex})
        aside.file(copy.target.path(ext));

    const std::string srcPath = copy.source.path(sf::kJobMeiLines);
    const int32_t count =
        vb::fileExists(srcPath) ? vb::RecordFile(srcPath, store::MeiLineRecord::kLength).recordCount() : 0;
    const std::string tgtPath = copy.target.path(sf::kJobMeiLines);
    TargetPrices prices(copy, step);
    IndexPlan components{copy.target.path(sf::kJobMeiComponentIndex), store::kCodeSlots, {}};
    IndexPlan owners{copy.target.path(sf::kJobMeiOwnerIndex), store::kCodeSlots, {}};
    // The kept lines go to the target in runs of records, one write each.
    RecordRun run(step, tgtPath, store::MeiLineRecord::kLength);
    int32_t m = 0;
    if (count > 0)
        store::ForEachStoredRecord<store::MeiLineRecord>(srcPath, [&](std::string_view bytes) {
            // The component and owner codes are the record's first two Longs.
            const int32_t component = codeOf(bytes);
            if (component == 0) return;
            ++m;
            run.add(bytes);
            components.texts.push_back(store::codeSlotText(component));
            owners.texts.push_back(store::codeSlotText(codeOf(bytes.substr(4))));
            prices.convertIfMaster(component, copy.adjust.sheetMasterFactor);
        });
    run.write();
    // A job without sheet lines gets an empty line file and empty indexes.
    if (m == 0) step.wholeFile(tgtPath, [&tgtPath] { vb::BinaryFile::writeAll(tgtPath, ""); });
    std::vector<IndexPlan> plans = plansOf(std::move(components), std::move(owners));
    if (prices.converted())
        for (IndexPlan& p : prices.allSlotPlans()) plans.push_back(std::move(p));
    rebuildIndexes(std::move(plans));
    step.done();
    aside.removeAll();
}

}  // namespace maint

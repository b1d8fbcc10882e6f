/*
 * Saves a target area's own records into work copies before new masters replace them, and clears
 * those copies away again. extractUserData filters prices and detail lines by code and copies the
 * three classification masters whole. Its copies need flushWorkCopies before anything relies on
 * them, and removeWorkCopies belongs after the merge that reads them. The folder's files are the
 * only state shared between these calls.
 */
#include "transfer/user_records.h"

#include "area_check/unfinished_work.h"

#include "platform/vb/disk_flush.h"
#include "platform/vb/error.h"
#include "platform/vb/interaction.h"
#include "platform/vb/own_entries.h"
#include "platform/vb/paths.h"
#include "platform/vb/record_file.h"
#include "store/file_names.h"
#include "store/record_io.h"

namespace transfer {

namespace {

void deleteQuietly(const std::string& path) {
    try {
        vb::kill(path);
    } catch (const vb::PlatformError&) {
    }
}

}  // namespace

// The product is taken in 64 bits, since 100 * i would overflow int32_t from record 21474837 on.
// The division rounds down, so 7 of 200 gives 3, and an empty file gives 0 instead of dividing by
// zero.
int gaugePercent(int32_t i, int32_t n) { return n > 0 ? static_cast<int>(100LL * i / n) : 0; }

bool isUserCode(int32_t code) { return code > 0 && code < 10000; }

bool isUserLine(const store::MeiLineRecordA& line) {
    return isUserCode(line.ComponentCode) || isUserCode(line.OwnerCode);
}

store::TankaRecordA workCopyOf(const store::TankaRecordA& price) {
    // Starts from the merged form, so a field cleared there is cleared in the work copies too.
    store::TankaRecordA copy = mergedCopyOf(price);
    copy.CalcGroup = 0;
    copy.CalcItem = 0;
    copy.CondCodes.fill(0);
    return copy;
}

store::TankaRecordA mergedCopyOf(const store::TankaRecordA& price) {
    store::TankaRecordA copy = price;
    copy.Reserved737 = 0;
    return copy;
}

bool holdsUserPrice(const std::string& dataFile, Progress& progress) {
    const int32_t n = store::storedRecordCount<store::TankaRecordA>(dataFile);
    for (int32_t i = n; i >= 1; --i) {
        // The scan runs backwards, so the percentage is turned round: of 200 records, number 200
        // shows 0 and number 50 shows 75.
        progress.gauge(100 - gaugePercent(i, n));
        if (isUserCode(store::readRecord<store::TankaRecordA>(dataFile, i).Code)) return true;
    }
    return false;
}

void extractUserData(const std::string& targetFolder, Progress& progress) {
    // Old copies must go first: the writes below start again at record 1, and a longer old file
    // would keep its surplus records behind the new ones.
    for (const area_check::WorkName& w : area_check::kUnfinishedWork)
        if (w.work == area_check::Work::TransferCopy)
            vb::removeOwnEntryOrRefuse(vb::resolveExisting(vb::joinPath(targetFolder, w.name)), vb::kOwnFile);

    progress.text("転送先のユーザー基本単価データを抽出しています。");
    const std::string prices = vb::joinPath(targetFolder, store::files::kTankaData);
    const std::string userPrices = vb::joinPath(targetFolder, kUserTanka);
    const int32_t n = store::storedRecordCount<store::TankaRecordA>(prices);
    store::recordCount<store::TankaRecordA>(userPrices);  // the work copy exists even when empty
    int32_t j = 0;
    for (int32_t i = 1; i <= n; ++i) {
        progress.gauge(gaugePercent(i, n));
        const store::TankaRecordA price = store::readRecord<store::TankaRecordA>(prices, i);
        // j moves only on a match, so the copy has no gaps: user prices at records 3, 7 and 9
        // become 1, 2 and 3. Their old record numbers are not kept.
        if (isUserCode(price.Code)) store::writeRecord(userPrices, ++j, workCopyOf(price));
    }

    progress.text("転送先のユーザー基本明細データを抽出しています。");
    const std::string lines = vb::joinPath(targetFolder, store::files::kMeiLinesA);
    const std::string userLines = vb::joinPath(targetFolder, kUserMei);
    const int32_t lineCount = store::storedRecordCount<store::MeiLineRecordA>(lines);
    store::recordCount<store::MeiLineRecordA>(userLines);
    int32_t m = 0;
    for (int32_t k = 1; k <= lineCount; ++k) {
        progress.gauge(gaugePercent(k, lineCount));
        const store::MeiLineRecordA line = store::readRecord<store::MeiLineRecordA>(lines, k);
        // The line is stored unchanged, unlike a price, and one user code on either side is enough
        // to keep it.
        if (isUserLine(line)) store::writeRecord(userLines, ++m, line);
    }

    vb::fileCopy(vb::joinPath(targetFolder, store::files::kBunrui1), vb::joinPath(targetFolder, kUserBunrui1));
    vb::fileCopy(vb::joinPath(targetFolder, store::files::kBunrui2), vb::joinPath(targetFolder, kUserBunrui2));
    vb::fileCopy(vb::joinPath(targetFolder, store::files::kBunrui3), vb::joinPath(targetFolder, kUserBunrui3));
    progress.hide();
}

void flushWorkCopies(const std::string& targetFolder) { vb::FlushBatch(targetFolder).flush(); }

void removeWorkCopies(const std::string& targetFolder) {
    // Walks the same table entries as the start of extractUserData, so a work copy added to the
    // table is covered in both places. Errors are not caught here, unlike in removeLeftWorkFiles,
    // and reach the caller.
    for (const area_check::WorkName& w : area_check::kUnfinishedWork)
        if (w.work == area_check::Work::TransferCopy)
            vb::removeOwnEntryOrRefuse(vb::resolveExisting(vb::joinPath(targetFolder, w.name)), vb::kOwnFile);
}

void removeLeftWorkFiles(const std::string& targetFolder) {
    for (const std::string& path : area_check::LeftWorkFiles(targetFolder)) deleteQuietly(path);
}

}  // namespace transfer

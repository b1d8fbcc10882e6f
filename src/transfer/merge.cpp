#include "transfer/merge.h"

#include "platform/vb/interaction.h"
#include "platform/vb/paths.h"
#include "shell/file_error.h"
#include "store/bunrui_records.h"
#include "store/file_names.h"
#include "store/mei_line_record.h"
#include "store/record_io.h"
#include "store/slot_index.h"
#include "store/tanka_record_a.h"
#include "store/write_step.h"
#include "transfer/user_records.h"

namespace transfer {

namespace {

std::string in(const std::string& folder, std::string_view name) { return vb::joinPath(folder, name); }

void appendPrice(const std::string& target, const store::TankaRecordA& price) {
  const std::string data = in(target, store::files::kTankaData);
  const int32_t r = store::recordCount<store::TankaRecordA>(data) + 1;
  const std::string bytes = price.encode();
  store::WriteStep step;
  step.put(data, store::TankaRecordA::kLength, r, bytes);
  step.writeSlot(store::SlotIndex(in(target, store::files::kTankaCodeIndex), store::kCodeSlots), r,
                 store::codeSlotText(price.Code));
  step.writeSlot(store::SlotIndex(in(target, store::files::kTankaClassIndex), store::kClassSlots), r,
                 bytes.substr(572, 3));
  step.writeSlot(store::SlotIndex(in(target, store::files::kTankaCode2Index), store::kText10Slots), r,
                 bytes.substr(577, 10));
  step.writeSlot(store::SlotIndex(in(target, store::files::kTankaCode3Index), store::kText10Slots), r,
                 bytes.substr(587, 10));
  step.done();
}

void appendLine(const std::string& target, const store::MeiLineRecordA& line) {
  const std::string data = in(target, store::files::kMeiLinesA);
  const int32_t r = store::recordCount<store::MeiLineRecordA>(data) + 1;
  store::WriteStep step;
  step.put(data, store::MeiLineRecordA::kLength, r, line.encode());
  step.writeSlot(store::SlotIndex(in(target, store::files::kMeiComponentIndexA), store::kCodeSlots), r,
                 store::codeSlotText(line.ComponentCode));
  step.writeSlot(store::SlotIndex(in(target, store::files::kMeiOwnerIndexA), store::kCodeSlots), r,
                 store::codeSlotText(line.OwnerCode));
  step.done();
}

// Appends record `r` of a classification file with its index slot as one step.
template <class R>
void appendClass(const std::string& data, const std::string& index, store::SlotLayout layout, const R& record,
                 const std::string& slot) {
  const int32_t r = store::recordCount<R>(data) + 1;
  store::WriteStep step;
  step.put(data, R::kLength, r, record.encode());
  step.writeSlot(store::SlotIndex(index, layout), r, slot);
  step.done();
}

bool sameClass(const store::Bunrui2Record& a, const store::Bunrui2Record& b) {
  return a.LargeCode == b.LargeCode && a.MiddleCode == b.MiddleCode;
}
bool sameClass(const store::Bunrui3Record& a, const store::Bunrui3Record& b) {
  return a.LargeCode == b.LargeCode && a.MiddleCode == b.MiddleCode && a.SmallCode == b.SmallCode;
}

// Linear search of the target file from its first record.
template <class R>
bool targetHolds(const std::string& data, const R& wanted) {
  const int32_t n = store::recordCount<R>(data);
  for (int32_t t = 1; t <= n; ++t)
    if (sameClass(store::readRecord<R>(data, t), wanted)) return true;
  return false;
}

// Middle or small classes of the user file that the target lacks, appended.
template <class R>
bool mergeClassLevel(const std::string& userFile, const std::string& data, const std::string& index,
                     store::SlotLayout layout, int from, int to, Progress& progress,
                     std::string (*slotOf)(const R&)) {
  const int32_t n = store::recordCount<R>(userFile);
  for (int32_t k = 1; k <= n; ++k) {
    progress.gauge(gaugePercent(k, n));
    const bool goOn = shell::TrapFileErrors([&] {
      const R record = store::readRecord<R>(userFile, k);
      if (record.LargeCode < from || record.LargeCode > to) return;
      if (targetHolds(data, record)) return;
      appendClass(data, index, layout, record, slotOf(record));
    });
    if (!goOn) return false;
  }
  return true;
}

std::string middleSlot(const store::Bunrui2Record& r) { return std::string(1, static_cast<char>(r.LargeCode)); }
std::string smallSlot(const store::Bunrui3Record& r) {
  return {static_cast<char>(r.LargeCode), static_cast<char>(r.MiddleCode)};
}

}  // namespace

bool mergeUserData(const MergeSource& source, Progress& progress) {
  const std::string& target = source.targetFolder;
  vb::DoEvents();
  progress.text("転送先にユーザー基本単価データを合成しています。");
  const std::string userPrices = in(source.userFolder, source.fromArea ? store::files::kTankaData : kUserTanka);
  const int32_t n = store::recordCount<store::TankaRecordA>(userPrices);
  for (int32_t i = 1; i <= n; ++i) {
    const bool goOn = shell::TrapFileErrors([&] {
      progress.gauge(gaugePercent(i, n));
      const store::TankaRecordA price = store::readRecord<store::TankaRecordA>(userPrices, i);
      if (isUserCode(price.Code)) appendPrice(target, mergedCopyOf(price));
    });
    if (!goOn) return false;
  }

  vb::DoEvents();
  progress.text("転送先にユーザー明細データを合成しています。");
  const std::string userLines = in(source.userFolder, source.fromArea ? store::files::kMeiLinesA : kUserMei);
  const int32_t lines = store::recordCount<store::MeiLineRecordA>(userLines);
  for (int32_t k = 1; k <= lines; ++k) {
    progress.gauge(gaugePercent(k, lines));
    const bool goOn = shell::TrapFileErrors([&] {
      const store::MeiLineRecordA line = store::readRecord<store::MeiLineRecordA>(userLines, k);
      if (isUserLine(line)) appendLine(target, line);
    });
    if (!goOn) return false;
  }
  progress.hide();
  return mergeUserClasses(source, progress);
}

bool mergeUserClasses(const MergeSource& source, Progress& progress) {
  const std::string& target = source.targetFolder;
  const int from = source.limitLarge ? 29 : 1;
  const int to = source.limitLarge ? 32 : 99;
  progress.text(source.limitLarge ? "分類のユーザーデータを合成しています。(大分類29～32)"
                                  : "分類のユーザーデータを合成しています。(大分類1～すべて)");
  auto userFile = [&](std::string_view master, const char* work) {
    return in(source.userFolder, source.fromArea ? master : std::string_view(work));
  };
  const std::string user1 = userFile(store::files::kBunrui1, kUserBunrui1);
  const std::string user2 = userFile(store::files::kBunrui2, kUserBunrui2);
  const std::string user3 = userFile(store::files::kBunrui3, kUserBunrui3);

  const std::string target1 = in(target, store::files::kBunrui1);
  const int32_t largeCount = store::recordCount<store::Bunrui1Record>(user1);
  for (int v = from; v <= to; ++v) {
    if (v > largeCount) break;
    const bool goOn = shell::TrapFileErrors([&] {
      const store::Bunrui1Record large = store::readRecord<store::Bunrui1Record>(user1, v);
      if (large.ClassNo > 0) store::writeRecord(target1, v, large);
    });
    if (!goOn) return false;
  }

  vb::DoEvents();
  progress.text("中分類のユーザーデータを合成しています。");
  if (!mergeClassLevel<store::Bunrui2Record>(user2, in(target, store::files::kBunrui2),
                                             in(target, store::files::kBunrui2Index), store::kBunrui2Slots, from,
                                             to, progress, &middleSlot))
    return false;
  vb::DoEvents();
  progress.text("小中分類のユーザーデータを合成しています。");
  if (!mergeClassLevel<store::Bunrui3Record>(user3, in(target, store::files::kBunrui3),
                                             in(target, store::files::kBunrui3Index), store::kBunrui3Slots, from,
                                             to, progress, &smallSlot))
    return false;
  progress.hide();
  return true;
}

}  // namespace transfer

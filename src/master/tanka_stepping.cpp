#include "master/tanka_stepping.h"

#include <algorithm>

#include "platform/vb/interaction.h"
#include "store/state.h"
#include "store/tanka_store_a.h"

namespace master {

namespace {

// Record i into TankaBufferA; its stored code.
int32_t readCode(int32_t i) {
    store::BlankTankaStringsA();
    store::ReadTankaA(i);
    return store::state().TankaBufferA.Code;
}

}  // namespace

int32_t StepNextTankaA(int32_t lastRecordNo, int32_t editRecordNo) {
    const int32_t count = store::TankaRecordCountA();
    if (count == 0) {
        vb::Beep();
        return 0;
    }
    for (int32_t i = lastRecordNo < 0 ? 0 : lastRecordNo; i < count;) {
        ++i;
        if (readCode(i) != 0) return i;
    }
    vb::Beep();
    if (editRecordNo > 0 && editRecordNo <= count) readCode(editRecordNo);
    return 0;
}

int32_t StepPreviousTankaA(int32_t lastRecordNo) {
    if (lastRecordNo <= 0) {
        vb::Beep();
        return 0;
    }
    const int32_t count = store::TankaRecordCountA();
    if (count == 0) {
        vb::Beep();
        return 0;
    }
    // One round of the file at most: back to the start record, or, when the
    // start lies past the end of the file, once over every record.
    int32_t i = lastRecordNo;
    const int32_t rounds = std::max(lastRecordNo, count) + 2;
    for (int32_t round = 0; round < rounds; ++round) {
        --i;
        if (i == lastRecordNo) return 0;
        if (i <= 0) {
            i = count + 1;  // the next round reads the last record
            continue;
        }
        if (i > count) continue;
        if (readCode(i) != 0) return i;
    }
    return 0;
}

}  // namespace master

#include "master/tanka_new_code.h"

#include "platform/vb/interaction.h"
#include "shell/settings.h"
#include "shell/state.h"
#include "store/tanka_store_a.h"

namespace master {

namespace {
constexpr int32_t kHighestCode = 99999;
}

int32_t ProposeNewTankaCode() {
    shell::LoadTankaCodeCounter();
    int32_t& counter = shell::state().NextBasicCode;
    // A counter beyond the last code has nothing to offer: its five-digit
    // slot text would name another code.
    if (counter > kHighestCode) {
        vb::Beep();
        return 0;
    }
    while (store::FindTankaByCodeA(counter) > 0) {
        if (counter >= kHighestCode) {
            vb::Beep();
            return 0;
        }
        ++counter;
    }
    const int32_t code = counter;
    store::ClearTankaRecordA();
    if (counter < kHighestCode) ++counter;
    return code;
}

}  // namespace master

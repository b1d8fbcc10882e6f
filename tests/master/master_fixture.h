#pragma once
// A scratch data area with small basic masters and basic sheets built
// through the stores, for the record commands of the basic price forms.
#include <string>

#include "platform/ui/scripted_dialogs.h"
#include "shell/paths.h"
#include "store/file_names.h"
#include "store/mei_store_a.h"
#include "store/slot_index.h"
#include "store/state.h"
#include "store/store_fixture.h"
#include "store/tanka_store_a.h"

namespace mastertest {

class MasterTest : public storetest::StoreTest {
protected:
    // A basic price appended to nM-DATA.mas; its record number.
    int32_t price(int32_t code, const std::string& name = "", const std::string& spec = "",
                  bool composed = false) {
        store::ClearTankaRecordA();
        auto& b = store::state().TankaBufferA;
        b.Code = code;
        b.Name = name;
        b.Spec = spec;
        if (composed) b.MeisaiMark = "+";
        return store::AppendTankaA();
    }
    // A free record (a deleted price) appended.
    int32_t freeRecord() { return price(0); }

    // A basic sheet line appended to nMEI.mas; its line number.
    int32_t line(int32_t owner, int32_t component) {
        store::ClearMeiLineA();
        store::state().MeiLineBufferA.OwnerCode = owner;
        store::state().MeiLineBufferA.ComponentCode = component;
        return store::AppendMeiLineA();
    }
    store::MeiLineRecordA lineAt(int32_t n) {
        store::ReadMeiLineA(n);
        return store::state().MeiLineBufferA;
    }
    int32_t codeAt(int32_t r) {
        store::ReadTankaA(r);
        return store::state().TankaBufferA.Code;
    }

    // Index slots written behind the stores' back, as a damaged index holds them.
    void damageSlot(std::string_view file, int32_t n, const std::string& slot) {
        store::SlotIndex(shell::dataFile(file), store::kCodeSlots).writeSlot(n, slot);
    }
    std::string componentSlots() { return area.readText("nMEIXo.MAS"); }
    std::string ownerSlots() { return area.readText("nMEIXm.MAS"); }

    // Every file of the basic master and sheets, to show nothing was written.
    std::string snapshot() {
        std::string all;
        for (const char* f : {"nM-DATA.mas", "nM-IXO.mas", "nMEI.mas", "nMEIXo.MAS", "nMEIXm.MAS"}) {
            all += std::string(f) + "|" + area.readText(f) + "|";
        }
        return all;
    }

    // Slot texts of the first lines of a code index, "00000" for the rest of
    // its 900-character block.
    static std::string block(std::initializer_list<const char*> slotTexts) {
        std::string b;
        for (const char* s : slotTexts) b += s;
        b.resize(900, '0');
        return b;
    }
};

}  // namespace mastertest

#pragma once
// The program's shared state (the shell's, the stores', the job's and the
// program folder) kept while a writer of sample files works through the
// program's own code, and put back when it is done, however it ends.
#include <string>

#include "job/state.h"
#include "platform/vb/paths.h"
#include "shell/state.h"
#include "store/slot_index.h"
#include "store/state.h"

namespace sample {

class KeptProgramState {
public:
    KeptProgramState()
        : program_(vb::programFolder()), shell_(shell::state()), store_(store::state()), job_(job::state()) {}
    ~KeptProgramState() {
        shell::state() = shell_;
        store::state() = store_;
        job::state() = job_;
        store::SlotIndex::forgetAll();
        vb::setProgramFolder(program_);
    }
    KeptProgramState(const KeptProgramState&) = delete;
    KeptProgramState& operator=(const KeptProgramState&) = delete;

private:
    std::string program_;
    shell::State shell_;
    store::State store_;
    job::State job_;
};

}  // namespace sample

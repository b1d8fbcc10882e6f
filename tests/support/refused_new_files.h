#pragma once
// While a RefusedNewFiles lives, every new file the program makes for itself
// under a name no one can guess (the temporary file a whole file is written
// to before it takes its name) cannot be made: the door raises a full disk
// there, so a test sees a save fail at its first step.
#include "platform/vb/door.h"
#include "platform/vb/error.h"

namespace testsupport {

class RefusedNewFiles {
public:
    RefusedNewFiles() {
        vb::door::setBeforeUseForTest([](vb::door::Touch touch, const std::string&) {
            if (touch == vb::door::Touch::Create) vb::raise(vb::err::DiskFull);
        });
    }
    ~RefusedNewFiles() { vb::door::setBeforeUseForTest(nullptr); }
    RefusedNewFiles(const RefusedNewFiles&) = delete;
    RefusedNewFiles& operator=(const RefusedNewFiles&) = delete;
};

}  // namespace testsupport

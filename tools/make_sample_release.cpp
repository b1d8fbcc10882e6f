// Writes the sample release (vxdata.lzh with masters of publisher codes)
// into the release folder given as the only argument.
#include <cstdio>
#include <exception>

#include "tools/sample_release.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sample_release <release folder>\n");
        return 2;
    }
    try {
        sample::writeSampleRelease(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_sample_release: %s\n", e.what());
        return 1;
    }
    return 0;
}

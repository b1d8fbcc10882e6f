// Writes the sample data area, with its sample job, into the folder given as
// the only argument.
#include <cstdio>
#include <exception>

#include "tools/sample_area.h"
#include "tools/sample_job.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sample_area <data-area folder>\n");
        return 2;
    }
    try {
        sample::writeSampleArea(argv[1]);
        sample::writeSampleJob(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_sample_area: %s\n", e.what());
        return 1;
    }
    return 0;
}

// Writes the empty text database (the template that a new text database is
// copied from) to the path given on the command line.
#include <cstdio>

#include "platform/db/text_db_template.h"
#include "platform/vb/error.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>/DicOrg.mdb\n", argv[0]);
        return 2;
    }
    try {
        db::buildTextDatabaseTemplate(argv[1]);
    } catch (const vb::PlatformError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

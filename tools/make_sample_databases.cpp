// Writes the sample installation's databases into the shared folder given as
// the only argument: the three published price databases and the
// construction-package database, each an SQLite file under its published name,
// and the low-bid threshold rules that the sample job's whole work uses.
#include <cstdio>
#include <exception>
#include <string>

#include "shell/file_names.h"
#include "tools/sample_job.h"
#include "tools/sample_pack_db.h"
#include "tools/sample_price_dbs.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sample_databases <adata folder>\n");
        return 2;
    }
    try {
        const std::string adata = std::string(argv[1]) + "/";
        sample::writeSamplePriceDatabases(adata);
        sample::writeSamplePackDatabase(adata + std::string(shell::files::kPackDb));
        sample::writeSampleKijunRules(adata);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_sample_databases: %s\n", e.what());
        return 1;
    }
    return 0;
}

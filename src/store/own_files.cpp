/*
 * Builds the lists of files a command is about to write and checks them before the first write.
 * The joined list puts the job's files ahead of the basic ones, so a refusal among the job's names
 * comes first.
 */
#include "store/own_files.h"

#include <string_view>

#include "platform/vb/record_file.h"
#include "store/file_names.h"

namespace store {

void RequireOwnFiles(const std::vector<std::string>& paths) {
    // The call is made for the refusal it raises; its answer is dropped, so a missing file passes.
    for (const std::string& path : paths) (void)vb::fileExists(path);
}

std::vector<std::string> JobWorkPaths(const JobFiles& job) {
    std::vector<std::string> paths;
    // Without a job the list is empty.
    if (job.none()) return paths;
    for (std::string_view extension : files::kJobWorkFiles) paths.push_back(job.path(extension));
    return paths;
}

std::vector<std::string> BasicPricePaths(const std::string& folder) {
    std::vector<std::string> paths;
    for (std::string_view name : files::kBasicPriceFiles) paths.push_back(folder + std::string(name));
    return paths;
}

std::vector<std::string> JobAndBasicPricePaths(const JobFiles& job, const std::string& folder) {
    std::vector<std::string> paths = JobWorkPaths(job);
    const std::vector<std::string> basic = BasicPricePaths(folder);
    paths.insert(paths.end(), basic.begin(), basic.end());
    return paths;
}

}  // namespace store

#pragma once
// The file a build of a database makes beside where its result goes (an
// import cache, the converted copy of a published file): made exclusively
// under a stem and sixteen random hexadecimal digits (vb::door::createUnique)
// and held (flock) for as long as the build runs, so that what a build killed
// on the way left can be told from a build at work: the next build of the
// same stem removes the files no build holds, with their journals.
#include <string>

namespace db {

class BuildFile {
public:
    // Removes what killed builds of `stem` left in `folder`, then makes the
    // new file. Raises the file error that prevents it.
    BuildFile(const std::string& folder, const std::string& stem);
    // Lets the file go (its removal, when the build failed, is the
    // builder's).
    ~BuildFile();
    BuildFile(const BuildFile&) = delete;
    BuildFile& operator=(const BuildFile&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
    int fd_ = -1;  // holds the lock
};

// Removes the files of `stem` in `folder` that no build holds, and their
// journals; anything else of such a name (a link, a folder) stays.
void removeAbandonedBuilds(const std::string& folder, const std::string& stem);

}  // namespace db

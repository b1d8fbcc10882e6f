// Reads, and the program's own functions of writing names: none of these
// writes a file by its name outside the door.
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>
#include <algorithm>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vb::door {
enum class Use { Read, ReadOrWrite, Write };
int openFile(const std::string& path, int flags, Use use, bool* hardLinked, mode_t mode, struct stat* opened);
void rename(const std::string& from, const std::string& to, bool folder, bool replace);
void removeFile(const std::string& path);
}  // namespace vb::door

struct StagingFolder {
    bool remove() const;
    void rename(const std::string& to);
};

long readJob(const std::string& path, StagingFolder& staging) {
    // Through the door, for writing too.
    const int fd = vb::door::openFile(path, O_RDWR | O_CREAT, vb::door::Use::Write, nullptr, 0644, nullptr);
    char head[64];
    long got = ::read(fd, head, sizeof head) + ::pread(fd, head, sizeof head, 64);
    struct stat st {};
    if (::fstat(fd, &st) == 0 && ::stat(path.c_str(), &st) == 0 && ::lstat(path.c_str(), &st) == 0) got += st.st_size;
    if (FILE* f = ::fdopen(fd, "rb")) std::fclose(f);
    vb::door::rename(path, path + ".old", false, true);
    vb::door::removeFile(path + ".old");
    // The program's own functions of the same names.
    if (staging.remove()) staging.rename(path);
    // Looks at names.
    std::error_code ec;
    got += std::filesystem::status(path, ec).type() == std::filesystem::file_type::regular;
    got += static_cast<long>(std::filesystem::file_size(path, ec));
    got += std::filesystem::last_write_time(path, ec).time_since_epoch().count() > 0;
    for (const auto& entry : std::filesystem::directory_iterator(path, ec)) got += entry.is_regular_file();
    if (DIR* dir = ::opendir(path.c_str())) ::closedir(dir);
    const QString q = QString::fromStdString(path);
    got += QFileInfo(q).size() + QDir(q).entryList().size() + QFile::exists(q);
    // A PDF drawn into memory.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    got += writer.resolution();
    // The algorithm, not the removal of a file.
    std::vector<int> v{1, 0, 2};
    v.erase(std::remove(v.begin(), v.end(), 0), v.end());
    std::istringstream text("12");
    long n = 0;
    text >> n;
    return got + n + static_cast<long>(v.size());
}

#pragma once
// Reading a compiled help file (.chm) through chmlib: its pages by path, the
// page of a context id, and the page it opens on.
//
// The context ids are kept in the file's "#IVB" map: a byte count, then
// pairs of (id, offset into "#STRINGS"), each string naming the page of the
// id, relative to the file's root ("pages/uchi.htm") as the Windows help
// compiler writes it, or as the full path the page had on the compiling
// machine ("/home/…/pages/uchi.htm") as chmcmd writes it. The page is the
// stored one whose path ends the string.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct chmFile;

namespace ui {

class ChmFile {
public:
    // nullptr when the file is missing or not a compiled help file.
    static std::unique_ptr<ChmFile> open(const std::string& path);
    ~ChmFile();
    ChmFile(const ChmFile&) = delete;
    ChmFile& operator=(const ChmFile&) = delete;

    // The bytes of a stored object ("/pages/uchi.htm"); nullopt when absent.
    std::optional<std::string> read(const std::string& objectPath) const;
    // The stored page of a context id ("/pages/uchi.htm", an anchor kept as
    // "#name"); "" when the map does not name the id or its page is absent.
    std::string topicOf(int32_t contextId) const;
    // The page the file opens on (its default topic); "" when it has none.
    std::string defaultTopic() const;
    // The stored objects' paths.
    const std::vector<std::string>& objects() const { return objects_; }

private:
    explicit ChmFile(chmFile* handle);
    // The stored page a path of the map or of the system file names.
    std::string storedPage(std::string path) const;

    chmFile* handle_;
    std::vector<std::string> objects_;
};

}  // namespace ui

#pragma once
// Writing an archive member by member, each streamed from its file through
// the compressor in pieces, so that neither the archive nor any member is
// ever held whole: a member's header is written first with room for its
// sizes and CRC and completed once its data is through. The archive goes to
// "<name>.tmp" (writingPathOf) and replaces `path` only on commit, flushed
// to the disk; an archive not committed is removed. While it is written the
// writer holds a lock on that file, which tells it from one a killed writer
// left (removeAbandonedWriting, lha.h).
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lha {

struct NewMember;
class Lh5Encoder;

class ArchiveWriter {
public:
    explicit ArchiveWriter(std::filesystem::path path);
    ~ArchiveWriter();
    ArchiveWriter(const ArchiveWriter&) = delete;
    ArchiveWriter& operator=(const ArchiveWriter&) = delete;

    enum class Added { Ok, SourceUnreadable, WriteFailed };
    // The file's bytes as member `name` (UTF-8, "/" between folders). A name
    // whose file name no reader takes (isUsableFileName) fails the archive.
    Added addFile(const std::string& name, const std::filesystem::path& file, int64_t mtime);
    Added addMember(const NewMember& member);
    // `length` bytes of another archive from `offset` as they are (a member's
    // header and packed data, kept from an archive being added to).
    Added addRaw(const std::filesystem::path& archive, uint64_t offset, uint64_t length);

    // The end mark, the flush and the rename over `path`. False (with the
    // reason in error()) when anything failed on the way; `path` is then as
    // it was.
    bool commit();
    const std::string& error() const { return error_; }
    // After SourceUnreadable, in the user's words: the file that could not
    // be read and why (the door's refusal naming what stood there, or the
    // system's reason); empty for a source in memory.
    const std::string& unreadable() const { return unreadable_; }

    // Where a member's bytes come from (a file, or bytes in memory).
    struct Source;

private:
    Added add(const std::string& name, int64_t mtime, Source& source);
    bool fail(const std::string& why);
    bool writeAt(uint64_t offset, std::string_view bytes);
    bool append(std::string_view bytes);

    std::filesystem::path path_, temp_;
    std::FILE* out_ = nullptr;
    int lock_ = -1;  // a descriptor of temp_ holding its lock while it is written
    // One compressor and one read buffer for every member.
    std::unique_ptr<Lh5Encoder> encoder_;
    std::vector<char> chunk_;
    uint64_t end_ = 0;  // where the next member goes
    std::string unreadable_;
    bool failed_ = false;
    bool committed_ = false;
    bool madeTemp_ = false;  // temp_ is this writer's (else it is left as it is)
    std::string error_;
};

}  // namespace lha

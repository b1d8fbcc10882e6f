#include "platform/lha/archive_writer.h"

#include "platform/lha/lh5_encoder.h"
#include "platform/lha/lha.h"
#include "platform/lha/member_name.h"
#include "platform/vb/disk_flush.h"
#include "platform/vb/door.h"
#include "platform/vb/error.h"
#include "platform/vb/error_reason.h"
#include "platform/vb/open_files.h"
#include "platform/vb/own_entries.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <system_error>
#include <vector>

namespace lha {

namespace {

constexpr size_t kChunk = 256 * 1024;

void putLe(std::string& out, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void putExtended(std::string& h, uint8_t type, std::string_view body) {
    putLe(h, 3 + body.size(), 2);
    h.push_back(static_cast<char>(type));
    h.append(body);
}

// A level-2 header: the common part, then the extended headers (header CRC,
// file name, folder name with 0xFF after each part) ending in a zero size.
// Its length depends on the name alone, so a header written before the
// member's data is replaced in place once the sizes and CRC are known.
std::string levelTwoHeader(const std::string& path, int64_t mtime, std::string_view method, uint64_t packed,
                           uint64_t size, uint16_t crc) {
    const NameFields name = nameFieldsOf(path);

    std::string h;
    putLe(h, 0, 2);  // total header size, filled in below
    h.append(method);
    putLe(h, packed, 4);
    putLe(h, size, 4);
    putLe(h, static_cast<uint64_t>(mtime), 4);
    h.push_back('\x20');  // archive attribute
    h.push_back('\x02');  // header level
    putLe(h, crc, 2);
    h.push_back('w');
    const size_t crcAt = h.size() + 3;
    putExtended(h, 0x00, std::string(2, '\0'));
    putExtended(h, 0x01, name.file);
    if (!name.folder.empty()) putExtended(h, 0x02, name.folder);
    putLe(h, 0, 2);
    // Readers of older levels take a first byte 0 as the end of the archive.
    if ((h.size() & 0xFF) == 0) h.push_back('\0');
    h[0] = static_cast<char>(h.size() & 0xFF);
    h[1] = static_cast<char>((h.size() >> 8) & 0xFF);
    const uint16_t headerCrc = crc16(h);
    h[crcAt] = static_cast<char>(headerCrc & 0xFF);
    h[crcAt + 1] = static_cast<char>(headerCrc >> 8);
    return h;
}

}  // namespace

// Where a member's bytes come from; read from the start again when a member
// is stored rather than compressed.
struct ArchiveWriter::Source {
    virtual ~Source() = default;
    virtual bool rewind() = 0;
    // Bytes read, 0 at the end, -1 on an error.
    virtual long read(char* into, size_t size) = 0;
    // Why the last rewind or read failed, naming the source; empty when it
    // has no name of its own.
    virtual std::string whyUnreadable() const { return {}; }
    // The source changed between two reads.
    virtual std::string whyChanged() const { return {}; }
};

namespace {

struct FileSource final : ArchiveWriter::Source {
    explicit FileSource(const std::filesystem::path& p) : path(p) {}
    ~FileSource() override {
        if (fd >= 0) ::close(fd);
    }
    bool rewind() override {
        if (fd < 0) {
            try {
                fd = vb::door::openFile(path.string(), O_RDONLY, vb::door::Use::Read);
            } catch (const vb::PlatformError& e) {
                // The door's refusal names what stood at the name; any other
                // error is said beside the file's name.
                why = vb::refusedByName(e) ? e.text() : unreadableText(vb::errorReason(e.number()));
                return false;
            }
        }
        if (::lseek(fd, 0, SEEK_SET) == 0) return true;
        why = unreadableText(vb::errorReason(vb::errorFromErrno(errno)));
        return false;
    }
    long read(char* into, size_t size) override {
        for (;;) {
            const ssize_t n = ::read(fd, into, size);
            if (n >= 0 || errno != EINTR) {
                if (n < 0) why = unreadableText(vb::errorReason(vb::errorFromErrno(errno)));
                return static_cast<long>(n);
            }
        }
    }
    std::string whyUnreadable() const override { return why; }
    std::string whyChanged() const override { return path.string() + " が読んでいる間に変わりました。"; }
    std::string unreadableText(const std::string& reason) const {
        return path.string() + " が読めません（" + reason + "）。";
    }
    std::filesystem::path path;
    int fd = -1;
    std::string why;
};

struct MemorySource final : ArchiveWriter::Source {
    explicit MemorySource(std::string_view d) : data(d) {}
    bool rewind() override {
        at = 0;
        return true;
    }
    long read(char* into, size_t size) override {
        const size_t n = std::min(size, data.size() - at);
        std::copy_n(data.data() + at, n, into);
        at += n;
        return static_cast<long>(n);
    }
    std::string_view data;
    size_t at = 0;
};

}  // namespace

std::filesystem::path writingPathOf(const std::filesystem::path& path) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    return temp;
}

bool removeAbandonedWriting(const std::filesystem::path& path) {
    // A writer at work holds the lock until its commit has renamed the file.
    return vb::removeUnheldFile(writingPathOf(path).string());
}

ArchiveWriter::ArchiveWriter(std::filesystem::path path) : path_(std::move(path)), temp_(writingPathOf(path_)) {
    // The name is written only where nothing, or a file a writer left,
    // stands: never through a link, nor over anything else.
    if (vb::lookAtOwnEntry(temp_.string(), vb::kOwnFile) == vb::OwnEntry::NotOwn) {
        fail("not a file of this writer: " + temp_.string());
        return;
    }
    int fd = -1;
    try {
        fd = vb::door::openFile(temp_.string(), O_WRONLY | O_CREAT | O_TRUNC, vb::door::Use::Write);
    } catch (const vb::PlatformError& e) {
        fail(e.text());
        return;
    }
    out_ = ::fdopen(fd, "wb");
    if (!out_) {
        ::close(fd);
        fail("cannot create " + temp_.string());
        return;
    }
    madeTemp_ = true;
    // Held until the file is renamed or removed, so that a clean-up of what
    // a killed writer left (removeAbandonedWriting) leaves this one alone:
    // a second descriptor of the same open file, which the lock stays with
    // when the writing one is closed.
    lock_ = ::dup(fd);
    if (lock_ >= 0) ::flock(lock_, LOCK_EX);
    std::setvbuf(out_, nullptr, _IOFBF, kChunk);
    encoder_ = std::make_unique<Lh5Encoder>([this](std::string_view bytes) { append(bytes); });
    chunk_.resize(kChunk);
}

ArchiveWriter::~ArchiveWriter() {
    if (out_) std::fclose(out_);
    if (!committed_ && madeTemp_) {
        try {
            vb::door::removeFile(temp_.string());
        } catch (const vb::PlatformError&) {
        }
    }
    if (lock_ >= 0) ::close(lock_);
}

bool ArchiveWriter::fail(const std::string& why) {
    if (!failed_) error_ = why;
    failed_ = true;
    return false;
}

bool ArchiveWriter::writeAt(uint64_t offset, std::string_view bytes) {
    if (failed_) return false;
    if (::fseeko(out_, static_cast<off_t>(offset), SEEK_SET) != 0) return fail("cannot write " + temp_.string());
    return append(bytes);
}

bool ArchiveWriter::append(std::string_view bytes) {
    if (failed_) return false;
    // Counted as the file layer counts its writes, so that a test can have
    // the process killed part-way through the archive.
    vb::openfiles::aboutToChangeDisk();
    if (std::fwrite(bytes.data(), 1, bytes.size(), out_) != bytes.size()) return fail("cannot write " + temp_.string());
    return true;
}

ArchiveWriter::Added ArchiveWriter::add(const std::string& name, int64_t mtime, Source& source) {
    if (failed_) return Added::WriteFailed;
    // A name every reader refuses (a line break in it, "..") would make the
    // whole archive unreadable: it is not written.
    if (!isUsableFileName(fileNameOf(name))) {
        fail("unusable member name: " + name);
        return Added::WriteFailed;
    }
    if (!source.rewind()) {
        fail("cannot read " + name);
        unreadable_ = source.whyUnreadable();
        return Added::SourceUnreadable;
    }
    const uint64_t headerAt = end_;
    const size_t headerSize = levelTwoHeader(name, mtime, "-lh5-", 0, 0, 0).size();
    if (!writeAt(headerAt, std::string(headerSize, '\0'))) return Added::WriteFailed;
    const uint64_t dataAt = headerAt + headerSize;

    // Reads the source to its end in pieces, handing each to `use`, and counts
    // its length and CRC; false when the source cannot be read.
    const auto readAll = [&](uint64_t& size, uint16_t& crc, const auto& use) {
        size = 0;
        crc = 0;
        for (;;) {
            const long n = source.read(chunk_.data(), chunk_.size());
            if (n < 0) {
                unreadable_ = source.whyUnreadable();
                return fail("cannot read " + name);
            }
            if (n == 0) return true;
            const std::string_view piece(chunk_.data(), static_cast<size_t>(n));
            crc = crc16(piece, crc);
            size += piece.size();
            use(piece);
        }
    };

    uint64_t size = 0;
    uint16_t crc = 0;
    Lh5Encoder& encoder = *encoder_;
    encoder.restart();
    if (!readAll(size, crc, [&](std::string_view piece) { encoder.add(piece); })) return Added::SourceUnreadable;
    encoder.finish();
    if (size > 0xFFFFFFFFull) {
        fail("member too large: " + name);
        return Added::WriteFailed;
    }
    uint64_t packed = encoder.written();
    // A member compression does not shrink is stored as it is, read again.
    const bool stored = packed >= size;
    if (stored) {
        if (!source.rewind() || ::fseeko(out_, static_cast<off_t>(dataAt), SEEK_SET) != 0) {
            fail("cannot read " + name);
            unreadable_ = source.whyUnreadable();
            return Added::SourceUnreadable;
        }
        uint64_t again = 0;
        uint16_t againCrc = 0;
        if (!readAll(again, againCrc, [&](std::string_view piece) { append(piece); })) return Added::SourceUnreadable;
        // A file that changed between the two reads has no one content to keep.
        if (again != size || againCrc != crc) {
            fail("changed while read: " + name);
            unreadable_ = source.whyChanged();
            return Added::SourceUnreadable;
        }
        packed = size;
    }
    if (!writeAt(headerAt, levelTwoHeader(name, mtime, stored ? "-lh0-" : "-lh5-", packed, size, crc)))
        return Added::WriteFailed;
    end_ = dataAt + packed;
    if (::fseeko(out_, static_cast<off_t>(end_), SEEK_SET) != 0) fail("cannot write " + temp_.string());
    return failed_ ? Added::WriteFailed : Added::Ok;
}

ArchiveWriter::Added ArchiveWriter::addFile(const std::string& name, const std::filesystem::path& file, int64_t mtime) {
    FileSource source(file);
    return add(name, mtime, source);
}

ArchiveWriter::Added ArchiveWriter::addMember(const NewMember& member) {
    MemorySource source(member.data);
    return add(member.name, member.mtime, source);
}

ArchiveWriter::Added ArchiveWriter::addRaw(const std::filesystem::path& archive, uint64_t offset, uint64_t length) {
    if (failed_) return Added::WriteFailed;
    FileSource source(archive);
    if (!source.rewind() || ::lseek(source.fd, static_cast<off_t>(offset), SEEK_SET) != static_cast<off_t>(offset)) {
        fail("cannot read " + archive.string());
        return Added::SourceUnreadable;
    }
    std::vector<char>& chunk = chunk_;
    uint64_t left = length;
    while (left > 0) {
        const long n = source.read(chunk.data(), static_cast<size_t>(std::min<uint64_t>(left, chunk.size())));
        if (n <= 0) {
            fail("cannot read " + archive.string());
            return Added::SourceUnreadable;
        }
        if (!append(std::string_view(chunk.data(), static_cast<size_t>(n)))) return Added::WriteFailed;
        left -= static_cast<uint64_t>(n);
    }
    end_ += length;
    return Added::Ok;
}

bool ArchiveWriter::commit() {
    // An archive without a member cannot be told from a damaged one.
    if (!failed_ && end_ == 0) fail("no member to write: " + path_.string());
    if (failed_) return false;
    append(std::string(1, '\0'));
    // A stored member may have been written over a longer compressed attempt.
    if (!failed_ && (std::fflush(out_) != 0 || ::ftruncate(::fileno(out_), static_cast<off_t>(end_ + 1)) != 0))
        fail("cannot write " + temp_.string());
    const int closed = std::fclose(out_);
    out_ = nullptr;
    if (closed != 0) fail("cannot write " + temp_.string());
    if (failed_) return false;
    // On the disk before its name replaces the old archive's.
    try {
        vb::flushToDisk(temp_.string());
    } catch (const vb::PlatformError&) {
        return fail("cannot write " + temp_.string());
    }
    try {
        vb::door::rename(temp_.string(), path_.string());
    } catch (const vb::PlatformError& e) {
        return fail(e.text() == vb::errorText(e.number()) ? "cannot replace " + path_.string() : e.text());
    }
    committed_ = true;
    try {
        vb::flushToDisk(path_.parent_path().empty() ? "." : path_.parent_path().string());
    } catch (const vb::PlatformError&) {
    }
    return true;
}

}  // namespace lha

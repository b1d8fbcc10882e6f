#include "platform/lha/lha.h"

#include "platform/lha/member_name.h"

#include "platform/vb/door.h"
#include "platform/vb/error.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

extern "C" {
#include <lhasa.h>
}

namespace lha {

namespace {

constexpr size_t kHeaderRead = 4096;
constexpr size_t kPiece = 256 * 1024;

uint32_t little(std::string_view b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return v;
}

// The methods a member may have: liblhasa decodes them all.
bool knownMethod(std::string_view m) {
    if (m.size() != 5 || m[0] != '-' || m[4] != '-') return false;
    const std::string_view id = m.substr(1, 3);
    if (id == "lhd" || id == "lzs" || id == "lz4" || id == "lz5") return true;
    return id[0] == 'l' && id[1] == 'h' && id[2] >= '0' && id[2] <= '7';
}

// The member whose header begins at b[0], with `remaining` bytes of the
// archive from there (b holds the first of them): its length (header and
// packed data), or 0 when the header is cut, its check sum or CRC is wrong,
// its method unknown or its data runs past the end. `needMore` is set, and
// 0 returned, when the header runs past the bytes at hand but not past the
// archive. `name` gets the member's name (memberNameOf) from the header's
// name fields: the name field of levels 0 and 1, and the extended headers
// of the file name (1) and the folder (2), which take the place of the name
// field's file name and folders.
uint64_t memberLength(std::string_view b, uint64_t remaining, bool* needMore, std::string* name) {
    *needMore = false;
    const auto have = [&](uint64_t n) {
        if (n <= b.size()) return true;
        if (n <= remaining) *needMore = true;
        return false;
    };
    if (!have(22)) return 0;
    if (!knownMethod(b.substr(2, 5))) return 0;
    const uint64_t packed = little(b, 7, 4);
    const int level = static_cast<unsigned char>(b[20]);
    std::string_view folderField, fileField;
    bool hasFolder = false, hasFile = false;
    const auto nameField = [&](char type, std::string_view body) {
        if (type == 0x01) {
            fileField = body;
            hasFile = true;
        } else if (type == 0x02) {
            folderField = body;
            hasFolder = true;
        }
    };
    const auto named = [&](uint64_t length) {
        *name = memberNameOf(folderField, fileField);
        return length;
    };
    if (level == 0 || level == 1) {
        // Header size (bytes after the first two) and an 8-bit sum over them.
        const size_t header = static_cast<size_t>(static_cast<unsigned char>(b[0])) + 2;
        if (!have(header)) return 0;
        unsigned sum = 0;
        for (size_t i = 2; i < header; ++i) sum += static_cast<unsigned char>(b[i]);
        if ((sum & 0xFF) != static_cast<unsigned char>(b[1])) return 0;
        const size_t nameLength = static_cast<unsigned char>(b[21]);
        if (level == 0) {
            if (22 + nameLength > header) return 0;
            if (header + packed > remaining) return 0;
            fileField = b.substr(22, nameLength);
            return named(header + packed);
        }
        // Level 1: the extended headers follow and count in the packed size.
        if (22 + nameLength + 5 > header) return 0;
        size_t next = little(b, header - 2, 2);
        size_t p = header;
        uint64_t extended = 0;
        while (next != 0) {
            if (next < 3 || !have(p + next)) return 0;
            nameField(b[p], b.substr(p + 1, next - 3));
            extended += next;
            p += next;
            next = little(b, p - 2, 2);
        }
        if (extended > packed || header + packed > remaining) return 0;
        // The name field's folders and file name, each unless an extended
        // header gives it.
        const std::string own = memberNameOf({}, b.substr(22, nameLength));
        const std::string_view ownFile = fileNameOf(own);
        *name = (hasFolder ? std::string() : own.substr(0, own.size() - ownFile.size())) +
                memberNameOf(hasFolder ? folderField : std::string_view(), hasFile ? fileField : std::string_view()) +
                (hasFile ? std::string() : std::string(ownFile));
        return header + packed;
    }
    if (level == 2) {
        const size_t header = little(b, 0, 2);
        if (header < 26 || !have(header)) return 0;
        // Extended headers: a size (counting itself), a type and the body, up
        // to a size of 0; a padding byte may follow within the header.
        size_t p = 24;
        size_t crcAt = 0;
        for (;;) {
            if (p + 2 > header) return 0;
            const size_t next = little(b, p, 2);
            if (next == 0) {
                p += 2;
                break;
            }
            if (next < 3 || p + next > header) return 0;
            if (b[p + 2] == 0x00 && next >= 5) crcAt = p + 3;
            nameField(b[p + 2], b.substr(p + 3, next - 3));
            p += next;
        }
        if (header - p > 1) return 0;
        if (crcAt != 0) {
            std::string copy(b.substr(0, header));
            const uint16_t stored = static_cast<uint16_t>(little(b, crcAt, 2));
            copy[crcAt] = copy[crcAt + 1] = '\0';
            if (crc16(copy) != stored) return 0;
        }
        if (header + packed > remaining) return 0;
        return named(header + packed);
    }
    return 0;
}

// A member's place in the archive and its name.
struct Span {
    uint64_t offset, length;
    std::string name;
};

// The walk over an archive of `size` bytes; `read(at, n)` gives up to n
// bytes from `at` (all of them unless the archive ends first, or none on an
// error). Every member's place when the archive is whole. A member whose
// file name cannot be made in a folder as it stands (isUsableFileName) is
// damage: the archive is not whole.
template <class Read>
std::optional<std::vector<Span>> walkLayout(uint64_t size, Read read) {
    std::vector<Span> members;
    uint64_t at = 0;
    for (;;) {
        if (at >= size) return std::nullopt;  // no end mark
        size_t want = kHeaderRead;
        std::string_view head = read(at, want);
        if (head.empty()) return std::nullopt;
        if (head[0] == '\0') break;
        bool needMore = false;
        std::string name;
        uint64_t length = memberLength(head, size - at, &needMore, &name);
        while (needMore) {
            want *= 4;
            head = read(at, want);
            if (head.empty()) return std::nullopt;
            length = memberLength(head, size - at, &needMore, &name);
        }
        if (length == 0) return std::nullopt;
        if (head.substr(2, 5) != "-lhd-" && !isUsableFileName(fileNameOf(name))) return std::nullopt;
        members.push_back({at, length, std::move(name)});
        at += length;
    }
    if (members.empty()) return std::nullopt;
    // The end mark, then nothing but the padding some archivers add.
    for (uint64_t p = at + 1; p < size;) {
        const std::string_view tail = read(p, kPiece);
        if (tail.empty()) return std::nullopt;
        for (char c : tail)
            if (c != '\0' && c != '\x1A') return std::nullopt;
        p += tail.size();
    }
    return members;
}

// An archive file open for the walk (by pread) and for liblhasa (a stream
// over the same open file). It is opened through the door's read check: a
// FIFO, a folder, a device or anything else that is no plain file raises the
// door's refusal naming it (vb::PlatformError 75) at once, never waited on;
// a file that is missing or cannot be opened is not open.
class ArchiveFile {
public:
    explicit ArchiveFile(const std::filesystem::path& path) : file_(nullptr) {
        struct stat st {};
        int fd = -1;
        try {
            fd = vb::door::openFile(path.string(), O_RDONLY, vb::door::Use::Read, nullptr, 0, &st);
        } catch (const vb::PlatformError& e) {
            if (vb::refusedByName(e)) throw;
            return;
        }
        file_ = ::fdopen(fd, "rb");
        if (!file_) {
            ::close(fd);
            return;
        }
        // liblhasa reads in small pieces through stdio.
        std::setvbuf(file_, nullptr, _IOFBF, kPiece);
        size_ = static_cast<uint64_t>(st.st_size);
    }
    ~ArchiveFile() { close(); }
    ArchiveFile(const ArchiveFile&) = delete;
    ArchiveFile& operator=(const ArchiveFile&) = delete;

    bool open() const { return file_ != nullptr; }
    std::optional<std::vector<Span>> layout() {
        return walkLayout(size_, [this](uint64_t at, size_t n) -> std::string_view {
            buffer_.resize(n);
            size_t got = 0;
            while (got < n) {
                const ssize_t r = ::pread(::fileno(file_), buffer_.data() + got, n - got, static_cast<off_t>(at + got));
                if (r < 0 && errno == EINTR) continue;
                if (r <= 0) break;
                got += static_cast<size_t>(r);
            }
            return std::string_view(buffer_.data(), got);
        });
    }
    std::FILE* file() const { return file_; }

private:
    void close() {
        if (file_) std::fclose(file_);
        file_ = nullptr;
    }
    std::FILE* file_;
    uint64_t size_ = 0;
    std::string buffer_;
};

// The header as liblhasa read it; the name is the walk's (liblhasa takes
// every 0x5C of a level-0 or level-1 name for a separator, the trail byte of
// "ソ" too).
Member headerOf(const LHAFileHeader* header) {
    Member m;
    m.method.assign(header->compress_method, ::strnlen(header->compress_method, 5));
    m.size = header->length;
    m.packed = header->compressed_length;
    m.crc = header->crc;
    m.mtime = header->timestamp;
    m.level = header->header_level;
    m.os = static_cast<char>(header->os_type);
    return m;
}

// liblhasa over the archive's open file: each member's header in turn.
class LhasaReader {
public:
    explicit LhasaReader(std::FILE* file) : stream_(lha_input_stream_from_FILE(file)) {
        if (stream_) reader_ = lha_reader_new(stream_);
    }
    ~LhasaReader() {
        if (reader_) lha_reader_free(reader_);
        if (stream_) lha_input_stream_free(stream_);
    }
    LhasaReader(const LhasaReader&) = delete;
    LhasaReader& operator=(const LhasaReader&) = delete;
    LHAReader* get() const { return reader_; }

private:
    LHAInputStream* stream_ = nullptr;
    LHAReader* reader_ = nullptr;
};

// One member's packed data decoded by liblhasa's decoder of its method,
// read from the archive's file by position (the reader over the same file
// passes the data over afterwards). The decoder keeps the CRC-16 of what it
// gives out, so the data is gone over once, not checked again here.
class MemberDecoder {
public:
    MemberDecoder(int fd, uint64_t at, uint64_t packed, const std::string& method, uint64_t size)
        : fd_(fd), at_(at), left_(packed) {
        std::string name = method;
        if (LHADecoderType* type = lha_decoder_for_name(name.data()))
            decoder_ = lha_decoder_new(type, &MemberDecoder::packedBytes, this, static_cast<size_t>(size));
    }
    ~MemberDecoder() {
        if (decoder_) lha_decoder_free(decoder_);
    }
    MemberDecoder(const MemberDecoder&) = delete;
    MemberDecoder& operator=(const MemberDecoder&) = delete;

    bool open() const { return decoder_ != nullptr; }
    size_t decode(char* out, size_t n) { return lha_decoder_read(decoder_, reinterpret_cast<uint8_t*>(out), n); }
    uint16_t crc() const { return lha_decoder_get_crc(decoder_); }

private:
    // The decoder asks for a few bytes at a time: they come from a buffer
    // filled by large reads.
    static size_t packedBytes(void* out, size_t n, void* self) {
        auto& d = *static_cast<MemberDecoder*>(self);
        if (d.next_ == d.buffer_.size()) {
            const size_t want = static_cast<size_t>(std::min<uint64_t>(kPiece, d.left_));
            d.buffer_.resize(want);
            size_t got = 0;
            while (got < want) {
                const ssize_t r = ::pread(d.fd_, d.buffer_.data() + got, want - got, static_cast<off_t>(d.at_ + got));
                if (r < 0 && errno == EINTR) continue;
                if (r <= 0) break;
                got += static_cast<size_t>(r);
            }
            d.buffer_.resize(got);
            d.next_ = 0;
            d.at_ += got;
            d.left_ -= got;
        }
        const size_t give = std::min(n, d.buffer_.size() - d.next_);
        std::memcpy(out, d.buffer_.data() + d.next_, give);
        d.next_ += give;
        return give;
    }

    int fd_;
    uint64_t at_, left_;  // the packed bytes not yet read into the buffer
    std::string buffer_;
    size_t next_ = 0;
    LHADecoder* decoder_ = nullptr;
};

// The walk, then liblhasa's pass over the same file: `each` is given every
// header with its place, and its decoding when `decode` is set.
template <class Each>
Decoded readMembers(const std::filesystem::path& path, bool decode, Each each) {
    ArchiveFile file(path);
    if (!file.open()) return Decoded::Damaged;
    const auto layout = file.layout();
    if (!layout) return Decoded::Damaged;
    LhasaReader reader(file.file());
    if (!reader.get()) return Decoded::Damaged;
    size_t headers = 0;
    std::vector<char> piece(decode ? kPiece : 0);
    while (LHAFileHeader* header = lha_reader_next_file(reader.get())) {
        if (headers >= layout->size()) return Decoded::Damaged;
        Member m = headerOf(header);
        m.name = (*layout)[headers].name;
        m.offset = (*layout)[headers].offset;
        m.length = (*layout)[headers].length;
        ++headers;
        if (m.method == "-lhd-") continue;
        const MemberSink sink = each(m);
        if (!decode) continue;
        // A member only to be checked is decoded by liblhasa alone, which checks
        // its length and CRC as it goes.
        if (!sink) {
            if (!lha_reader_check(reader.get(), nullptr, nullptr)) return Decoded::Damaged;
            continue;
        }
        // The packed data ends the member (after a level-1 header's extended headers).
        if (m.packed > m.length) return Decoded::Damaged;
        MemberDecoder decoder(::fileno(file.file()), m.offset + m.length - m.packed, m.packed, m.method, m.size);
        if (!decoder.open()) return Decoded::Damaged;
        uint64_t got = 0;
        while (got < m.size) {
            const size_t n =
                decoder.decode(piece.data(), static_cast<size_t>(std::min<uint64_t>(piece.size(), m.size - got)));
            if (n == 0) break;
            const std::string_view bytes(piece.data(), n);
            got += n;
            if (!sink(bytes)) return Decoded::Unwritable;
        }
        if (got != m.size || decoder.crc() != m.crc) return Decoded::Damaged;
        if (!sink(std::string_view())) return Decoded::Unwritable;
    }
    // Every member the walk found was decoded, none more.
    return headers == layout->size() ? Decoded::Whole : Decoded::Damaged;
}

}  // namespace

std::optional<size_t> wholeArchiveMembers(std::string_view bytes) {
    const auto layout = walkLayout(bytes.size(), [&](uint64_t at, size_t n) {
        return at >= bytes.size() ? std::string_view() : bytes.substr(static_cast<size_t>(at), n);
    });
    if (!layout) return std::nullopt;
    return layout->size();
}

Decoded decodeArchive(const std::filesystem::path& path,
                      const std::function<MemberSink(const Member& header)>& sinkFor) {
    return readMembers(path, true, [&](const Member& m) { return sinkFor(m); });
}

std::optional<std::vector<Member>> checkArchive(const std::filesystem::path& path) {
    std::vector<Member> members;
    const Decoded result = readMembers(path, true, [&](const Member& m) {
        members.push_back(m);
        return MemberSink();
    });
    if (result != Decoded::Whole) return std::nullopt;
    return members;
}

std::optional<std::vector<Member>> listArchive(const std::filesystem::path& path) {
    std::vector<Member> members;
    const Decoded result = readMembers(path, false, [&](const Member& m) {
        members.push_back(m);
        return MemberSink();
    });
    if (result != Decoded::Whole) return std::nullopt;
    return members;
}

std::optional<std::vector<Member>> readArchive(const std::filesystem::path& path) {
    std::vector<Member> members;
    const Decoded result = readMembers(path, true, [&](const Member& m) {
        members.push_back(m);
        return [&members](std::string_view piece) {
            members.back().data.append(piece);
            return true;
        };
    });
    if (result != Decoded::Whole) return std::nullopt;
    return members;
}

}  // namespace lha

namespace {

// Set on the thread whose call reached the definition of lha_crc16_buf below.
thread_local bool libraryCalledOurCrc = false;

}  // namespace

// liblhasa checks each member's CRC-16 through this function, a byte at a
// time, and calls it through its exported name: this definition, eight
// bytes a step (lha::crc16) with the same result, takes its place.
extern "C" void lha_crc16_buf(uint16_t* crc, uint8_t* buf, size_t length) {
    libraryCalledOurCrc = true;
    *crc = lha::crc16(std::string_view(reinterpret_cast<const char*>(buf), length), *crc);
}

namespace lha {

bool libraryCrcIsOurs() {
    // A stored member of a few bytes, decoded by the library's decoder.
    std::string method = "-lh0-";
    LHADecoderType* type = lha_decoder_for_name(method.data());
    if (type == nullptr) return false;
    std::string_view packed = "crc";
    const LHADecoderCallback give = [](void* out, size_t n, void* from) -> size_t {
        auto& rest = *static_cast<std::string_view*>(from);
        const size_t given = std::min(n, rest.size());
        std::memcpy(out, rest.data(), given);
        rest.remove_prefix(given);
        return given;
    };
    LHADecoder* decoder = lha_decoder_new(type, give, &packed, packed.size());
    if (decoder == nullptr) return false;
    libraryCalledOurCrc = false;
    uint8_t out[8];
    const size_t got = lha_decoder_read(decoder, out, sizeof out);
    const bool ours = libraryCalledOurCrc && got == 3 && lha_decoder_get_crc(decoder) == crc16("crc");
    lha_decoder_free(decoder);
    return ours;
}

}  // namespace lha

#pragma once
// Archives made by hand, member by member, at header levels 0, 1 and 2 with
// the name bytes an attacker or another archiver writes (a line break, "..",
// a 0x5C that is the second byte of "ソ"), and the table of hostile
// archives every reader of archives is tried on (the area restore, the
// master restore, the transfer's unpacking): each refused with the folder
// byte-identical, or restored into exactly the files a Windows area would
// hold; a member in a folder of the archive is never written into the
// folder.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/lha/lha.h"

namespace testsupport {

namespace crafted {

inline void le(std::string& out, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// 2023-11-14 12:00:00 as an MS-DOS time.
constexpr uint32_t kDosTime = (43u << 25) | (11u << 21) | (14u << 16) | (12u << 11);

inline void checkSum(std::string& h) {
    unsigned sum = 0;
    for (size_t i = 2; i < h.size(); ++i) sum += static_cast<unsigned char>(h[i]);
    h[0] = static_cast<char>(h.size() - 2);
    h[1] = static_cast<char>(sum & 0xFF);
}

// The part levels 0 and 1 share, up to the data's CRC (size and check sum
// left for checkSum).
inline std::string levelZeroOneHead(char level, std::string_view name, uint64_t packed, std::string_view data) {
    std::string h(2, '\0');
    h += "-lh0-";
    le(h, packed, 4);
    le(h, data.size(), 4);
    le(h, kDosTime, 4);
    h += '\x20';
    h += level;
    h += static_cast<char>(name.size());
    h += name;
    le(h, lha::crc16(data), 2);
    return h;
}

}  // namespace crafted

// One stored (-lh0-) member with a level-0 header: `name` is the raw name
// field (CP932, "\" between folders).
inline std::string levelZeroMember(std::string_view name, std::string_view data) {
    std::string h = crafted::levelZeroOneHead('\x00', name, data.size(), data);
    crafted::checkSum(h);
    return h + std::string(data);
}

// Extended headers of a member: (type, body), e.g. {1, file name}, {2, folders}.
using Extended = std::vector<std::pair<char, std::string>>;

// One stored member with a level-1 header: the name field, then the extended
// headers (which count in the packed size).
inline std::string levelOneMember(std::string_view name, const Extended& extended, std::string_view data) {
    using namespace crafted;
    std::string ext;
    for (size_t i = 0; i < extended.size(); ++i) {
        ext += extended[i].first;
        ext += extended[i].second;
        le(ext, i + 1 < extended.size() ? 3 + extended[i + 1].second.size() : 0, 2);
    }
    std::string h = levelZeroOneHead('\x01', name, data.size() + ext.size(), data);
    h += 'M';
    le(h, extended.empty() ? 0 : 3 + extended[0].second.size(), 2);
    checkSum(h);
    return h + ext + std::string(data);
}

// One stored member with a level-2 header (header CRC, then the extended
// headers as given), whatever bytes its name fields hold.
inline std::string levelTwoMember(const Extended& extended, std::string_view data) {
    using namespace crafted;
    std::string h(2, '\0');
    h += "-lh0-";
    le(h, data.size(), 4);
    le(h, data.size(), 4);
    le(h, 1700000000, 4);
    h += '\x20';
    h += '\x02';
    le(h, lha::crc16(data), 2);
    h += 'w';
    const size_t crcAt = h.size() + 3;
    le(h, 5, 2);
    h += '\x00';
    h += std::string(2, '\0');
    for (const auto& [type, body] : extended) {
        le(h, 3 + body.size(), 2);
        h += type;
        h += body;
    }
    le(h, 0, 2);
    if ((h.size() & 0xFF) == 0) h.push_back('\0');
    h[0] = static_cast<char>(h.size() & 0xFF);
    h[1] = static_cast<char>(h.size() >> 8);
    const uint16_t crc = lha::crc16(h);
    h[crcAt] = static_cast<char>(crc & 0xFF);
    h[crcAt + 1] = static_cast<char>(crc >> 8);
    return h + std::string(data);
}

// The members, then the end mark.
inline std::string archiveOf(const std::vector<std::string>& members) {
    std::string a;
    for (const std::string& m : members) a += m;
    return a + std::string(1, '\0');
}

// The folder every hostile archive is unpacked into.
inline std::map<std::string, std::string> hostileTargetFiles() {
    return {{"old.mas", "an old master"}, {"N_KOJI.RDM", "the jobs"}};
}

struct HostileArchive {
    const char* what;
    std::string bytes;
    // The folder's files once the archive is unpacked (the target's own files
    // included); empty when the archive is to be refused.
    std::map<std::string, std::string> restored;
    // The file name of the hostile member when it lies in a folder of the
    // archive: read and checked, never written (a reader that names what it
    // leaves out names it).
    std::string inFolder = {};
};

// Every archive holds a whole master beside its hostile member, so that
// nothing but that member decides whether it is refused.
inline std::vector<HostileArchive> hostileArchives() {
    const std::string good = levelZeroMember("good.mas", "a good master");
    const auto refused = [&](const char* what, const std::string& hostile) {
        return HostileArchive{what, archiveOf({good, hostile}), {}};
    };
    const auto restored = [&](const char* what, const std::string& hostile, std::map<std::string, std::string> added) {
        std::map<std::string, std::string> files = hostileTargetFiles();
        files["good.mas"] = "a good master";
        for (auto& [name, bytes] : added) files[name] = bytes;
        return HostileArchive{what, archiveOf({good, hostile}), files};
    };
    const auto inFolder = [&](const char* what, const std::string& hostile, const std::string& fileName) {
        HostileArchive h = restored(what, hostile, {});
        h.inFolder = fileName;
        return h;
    };
    // CP932: ソ 83 5C, 表 95 5C, 能 94 5C, 十 8F 5C, 外 8A 4F, 力 97 CD.
    const std::string so = "\x83\x5C", hyo = "\x95\x5C", no = "\x94\x5C", ju = "\x8F\x5C", gai = "\x8A\x4F";
    return {
        refused("level 0, a line break and .. (ESC_nl LF ..)", levelZeroMember("ESC_nl\n..", "x")),
        refused("level 2, a line break and ..", levelTwoMember({{1, "ESC_nl\n.."}}, "x")),
        refused("level 1, a tab in the file-name header", levelOneMember("a.mas", {{1, "a\tb.mas"}}, "x")),
        refused("level 0, DEL in the name", levelZeroMember("x\x7F.mas", "x")),
        refused("level 0, ..", levelZeroMember("..", "x")),
        refused("level 0, .. after a folder", levelZeroMember("sub\\..", "x")),
        refused("level 2, .", levelTwoMember({{1, "."}}, "x")),
        refused("level 2, a folder and no file name", levelTwoMember({{1, ""}, {2, "sub\xFF"}}, "x")),
        refused("level 0, a name ending in a separator", levelZeroMember("sub\\", "x")),
        restored("level 0, 表ソ.mas", levelZeroMember(hyo + so + ".mas", "hyoso"), {{"表ソ.mas", "hyoso"}}),
        inFolder("level 1, 能力\\十.mas in the name field", levelOneMember(no + "\x97\xCD\\" + ju + ".mas", {}, "ju"),
                 "十.mas"),
        inFolder("level 1, folder ソ and file 表.mas in extended headers",
                 levelOneMember("x.mas", {{1, hyo + ".mas"}, {2, so + "\xFF"}}, "hyo"), "表.mas"),
        inFolder("level 2, folders .. and an absolute path",
                 levelTwoMember({{1, gai + ".mas"}, {2, "\xFF..\xFF..\xFF"}}, "gai"), "外.mas"),
        inFolder("level 0, ..\\..\\up.mas", levelZeroMember("..\\..\\up.mas", "up"), "up.mas"),
        inFolder("level 2, a folder member named as a file of the folder",
                 levelTwoMember({{1, "old.mas"}, {2, "JOBCOPY.TMP\xFF"}}, "staged"), "old.mas"),
        {"two members differing only in case: one file, the later one's",
         archiveOf({good, levelTwoMember({{1, "case.mas"}}, "lower"), levelTwoMember({{1, "CASE.MAS"}}, "upper")}),
         [&] {
             std::map<std::string, std::string> files = hostileTargetFiles();
             files["good.mas"] = "a good master";
             files["case.mas"] = "upper";
             return files;
         }()},
    };
}

}  // namespace testsupport

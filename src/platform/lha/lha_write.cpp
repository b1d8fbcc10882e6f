#include "platform/lha/lha.h"

#include "platform/text/cp932.h"
#include "platform/vb/disk_flush.h"
#include "platform/vb/error.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <queue>
#include <system_error>

namespace lha {

uint16_t crc16(std::string_view data, uint16_t crc) {
  static const std::array<uint16_t, 256> table = [] {
    std::array<uint16_t, 256> t{};
    for (unsigned i = 0; i < 256; ++i) {
      unsigned c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ 0xA001u : c >> 1;
      t[i] = static_cast<uint16_t>(c);
    }
    return t;
  }();
  for (unsigned char b : data) crc = static_cast<uint16_t>(table[(crc ^ b) & 0xFF] ^ (crc >> 8));
  return crc;
}

namespace {

constexpr int kDicBits = 13;
constexpr int kDicSize = 1 << kDicBits;
constexpr int kMaxMatch = 256;
constexpr int kThreshold = 3;
constexpr int kNC = 256 + kMaxMatch - kThreshold + 1;  // literals and lengths
constexpr int kNT = 19;
constexpr int kTBits = 5;
constexpr int kCBits = 9;
constexpr int kNP = kDicBits + 1;
constexpr int kPBits = 4;
constexpr int kMaxCodeLength = 16;
constexpr size_t kBlockTokens = 32768;

class BitWriter {
public:
  void put(int bits, unsigned value) {
    for (int i = bits - 1; i >= 0; --i) {
      acc_ = static_cast<unsigned>((acc_ << 1) | ((value >> i) & 1u));
      if (++count_ == 8) {
        out_.push_back(static_cast<char>(acc_ & 0xFF));
        acc_ = 0;
        count_ = 0;
      }
    }
  }
  std::string finish() {
    if (count_ > 0) out_.push_back(static_cast<char>((acc_ << (8 - count_)) & 0xFF));
    acc_ = 0;
    count_ = 0;
    return std::move(out_);
  }

private:
  std::string out_;
  unsigned acc_ = 0;
  int count_ = 0;
};

// Huffman code lengths of at most kMaxCodeLength bits; unused symbols get 0.
// Where the tree runs too deep the frequencies are halved (never below 1)
// and the tree built again.
std::vector<int> codeLengths(std::vector<uint64_t> freq) {
  const int n = static_cast<int>(freq.size());
  for (;;) {
    std::vector<int> parent(2 * n, -1);
    using Node = std::pair<uint64_t, int>;
    std::priority_queue<Node, std::vector<Node>, std::greater<>> heap;
    for (int i = 0; i < n; ++i)
      if (freq[i] > 0) heap.push({freq[i], i});
    std::vector<int> len(n, 0);
    if (heap.size() < 2) return len;
    int next = n;
    while (heap.size() > 1) {
      auto [wa, a] = heap.top();
      heap.pop();
      auto [wb, b] = heap.top();
      heap.pop();
      parent[a] = next;
      parent[b] = next;
      heap.push({wa + wb, next});
      ++next;
    }
    int deepest = 0;
    for (int i = 0; i < n; ++i) {
      if (freq[i] == 0) continue;
      int d = 0;
      for (int p = i; parent[p] >= 0; p = parent[p]) ++d;
      len[i] = d;
      deepest = std::max(deepest, d);
    }
    if (deepest <= kMaxCodeLength) return len;
    for (auto& f : freq)
      if (f > 0) f = (f + 1) / 2;
  }
}

// Canonical codes: shorter codes first, in symbol order within one length.
std::vector<unsigned> canonicalCodes(const std::vector<int>& len) {
  std::array<unsigned, kMaxCodeLength + 2> count{};
  for (int l : len) count[l]++;
  count[0] = 0;
  std::array<unsigned, kMaxCodeLength + 2> nextCode{};
  unsigned code = 0;
  for (int bits = 1; bits <= kMaxCodeLength; ++bits) {
    code = (code + count[bits - 1]) << 1;
    nextCode[bits] = code;
  }
  std::vector<unsigned> codes(len.size(), 0);
  for (size_t i = 0; i < len.size(); ++i)
    if (len[i] > 0) codes[i] = nextCode[len[i]]++;
  return codes;
}

int usedSymbol(const std::vector<uint64_t>& freq, int* used) {
  int count = 0;
  int symbol = 0;
  for (size_t i = 0; i < freq.size(); ++i)
    if (freq[i] > 0) {
      ++count;
      symbol = static_cast<int>(i);
    }
  *used = count;
  return symbol;
}

// The lengths of a small tree (the length tree or the position tree).
void writePtLengths(BitWriter& w, const std::vector<int>& len, int bits, int special) {
  int n = static_cast<int>(len.size());
  while (n > 0 && len[n - 1] == 0) --n;
  w.put(bits, static_cast<unsigned>(n));
  int i = 0;
  while (i < n) {
    const int k = len[i++];
    if (k <= 6)
      w.put(3, static_cast<unsigned>(k));
    else
      w.put(k - 3, (1u << (k - 3)) - 2);
    if (i == special) {
      while (i < 6 && len[i] == 0) ++i;
      w.put(2, static_cast<unsigned>((i - 3) & 3));
    }
  }
}

struct Token {
  uint16_t code;  // literal byte or 256 + length - kThreshold
  uint16_t distance;  // distance - 1 for a match
};

void writeBlock(BitWriter& w, const std::vector<Token>& tokens) {
  std::vector<uint64_t> cfreq(kNC, 0);
  std::vector<uint64_t> pfreq(kNP, 0);
  auto positionSymbol = [](unsigned d) {
    int s = 0;
    while (d) {
      ++s;
      d >>= 1;
    }
    return s;
  };
  for (const Token& t : tokens) {
    cfreq[t.code]++;
    if (t.code >= 256) pfreq[positionSymbol(t.distance)]++;
  }
  w.put(16, static_cast<unsigned>(tokens.size()));

  int cUsed = 0;
  const int cOnly = usedSymbol(cfreq, &cUsed);
  std::vector<int> clen(kNC, 0);
  if (cUsed <= 1) {
    w.put(kTBits, 0);
    w.put(kTBits, 0);
    w.put(kCBits, 0);
    w.put(kCBits, static_cast<unsigned>(cOnly));
  } else {
    clen = codeLengths(cfreq);
    int n = kNC;
    while (n > 0 && clen[n - 1] == 0) --n;
    // The lengths of the literal/length tree go through the length tree:
    // 0 one zero, 1 a run of 3-18 zeros, 2 a run of 20 or more, k+2 length k.
    struct Step {
      int symbol;
      int extraBits;
      unsigned extra;
    };
    std::vector<Step> steps;
    for (int i = 0; i < n;) {
      const int k = clen[i++];
      if (k != 0) {
        steps.push_back({k + 2, 0, 0});
        continue;
      }
      int run = 1;
      while (i < n && clen[i] == 0) {
        ++i;
        ++run;
      }
      if (run <= 2) {
        for (int r = 0; r < run; ++r) steps.push_back({0, 0, 0});
      } else if (run <= 18) {
        steps.push_back({1, 4, static_cast<unsigned>(run - 3)});
      } else if (run == 19) {
        steps.push_back({0, 0, 0});
        steps.push_back({1, 4, 15});
      } else {
        steps.push_back({2, kCBits, static_cast<unsigned>(run - 20)});
      }
    }
    std::vector<uint64_t> tfreq(kNT, 0);
    for (const Step& s : steps) tfreq[s.symbol]++;
    int tUsed = 0;
    const int tOnly = usedSymbol(tfreq, &tUsed);
    std::vector<int> tlen(kNT, 0);
    if (tUsed <= 1) {
      w.put(kTBits, 0);
      w.put(kTBits, static_cast<unsigned>(tOnly));
    } else {
      tlen = codeLengths(tfreq);
      writePtLengths(w, tlen, kTBits, 3);
    }
    const auto tcode = canonicalCodes(tlen);
    w.put(kCBits, static_cast<unsigned>(n));
    for (const Step& s : steps) {
      w.put(tlen[s.symbol], tcode[s.symbol]);
      if (s.extraBits) w.put(s.extraBits, s.extra);
    }
  }
  const auto ccode = canonicalCodes(clen);

  int pUsed = 0;
  const int pOnly = usedSymbol(pfreq, &pUsed);
  std::vector<int> plen(kNP, 0);
  if (pUsed <= 1) {
    w.put(kPBits, 0);
    w.put(kPBits, static_cast<unsigned>(pOnly));
  } else {
    plen = codeLengths(pfreq);
    writePtLengths(w, plen, kPBits, -1);
  }
  const auto pcode = canonicalCodes(plen);

  for (const Token& t : tokens) {
    w.put(clen[t.code], ccode[t.code]);
    if (t.code < 256) continue;
    const int s = positionSymbol(t.distance);
    w.put(plen[s], pcode[s]);
    if (s > 1) w.put(s - 1, t.distance - (1u << (s - 1)));
  }
}

}  // namespace

std::string compressLh5(std::string_view data) {
  BitWriter w;
  const size_t size = data.size();
  constexpr int kHashSize = 1 << 15;
  constexpr int kChainLimit = 256;
  std::vector<int64_t> head(kHashSize, -1);
  std::vector<int64_t> prev(kDicSize, -1);
  auto hashAt = [&](size_t p) {
    const auto* u = reinterpret_cast<const unsigned char*>(data.data()) + p;
    return static_cast<int>(((u[0] << 10) ^ (u[1] << 5) ^ u[2]) & (kHashSize - 1));
  };
  auto insert = [&](size_t p) {
    if (p + kThreshold > size) return;
    const int h = hashAt(p);
    prev[p & (kDicSize - 1)] = head[h];
    head[h] = static_cast<int64_t>(p);
  };
  std::vector<Token> tokens;
  tokens.reserve(kBlockTokens);
  size_t pos = 0;
  while (pos < size) {
    size_t bestLen = 0;
    size_t bestDist = 0;
    if (pos + kThreshold <= size) {
      const size_t maxLen = std::min<size_t>(kMaxMatch, size - pos);
      int64_t cand = head[hashAt(pos)];
      for (int chain = 0; cand >= 0 && chain < kChainLimit; ++chain) {
        const size_t dist = pos - static_cast<size_t>(cand);
        if (dist > static_cast<size_t>(kDicSize)) break;
        size_t l = 0;
        while (l < maxLen && data[cand + l] == data[pos + l]) ++l;
        if (l > bestLen) {
          bestLen = l;
          bestDist = dist;
          if (l == maxLen) break;
        }
        const int64_t next = prev[cand & (kDicSize - 1)];
        if (next >= cand) break;
        cand = next;
      }
    }
    if (bestLen >= static_cast<size_t>(kThreshold)) {
      tokens.push_back({static_cast<uint16_t>(256 + bestLen - kThreshold),
                        static_cast<uint16_t>(bestDist - 1)});
      for (size_t k = 0; k < bestLen; ++k) insert(pos + k);
      pos += bestLen;
    } else {
      tokens.push_back({static_cast<uint8_t>(data[pos]), 0});
      insert(pos);
      ++pos;
    }
    if (tokens.size() == kBlockTokens) {
      writeBlock(w, tokens);
      tokens.clear();
    }
  }
  if (!tokens.empty()) writeBlock(w, tokens);
  return w.finish();
}

namespace {

void putLe(std::string& out, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void putExtended(std::string& h, uint8_t type, std::string_view body) {
  putLe(h, 3 + body.size(), 2);
  h.push_back(static_cast<char>(type));
  h.append(body);
}

// A level-2 header: the common part, then the extended headers (header CRC,
// file name, folder name with 0xFF between parts) ending in a zero size.
std::string levelTwoHeader(const NewMember& m, std::string_view method, uint64_t packed,
                           uint16_t crc) {
  std::string name = m.name;
  std::string folder;
  if (auto slash = name.rfind('/'); slash != std::string::npos) {
    folder = name.substr(0, slash + 1);
    name = name.substr(slash + 1);
  }
  std::string folderBytes = text::toCp932(folder);
  std::replace(folderBytes.begin(), folderBytes.end(), '/', '\xFF');

  std::string h;
  putLe(h, 0, 2);  // total header size, filled in below
  h.append(method);
  putLe(h, packed, 4);
  putLe(h, m.data.size(), 4);
  putLe(h, static_cast<uint64_t>(m.mtime), 4);
  h.push_back('\x20');  // archive attribute
  h.push_back('\x02');  // header level
  putLe(h, crc, 2);
  h.push_back('w');
  const size_t crcAt = h.size() + 3;
  putExtended(h, 0x00, std::string(2, '\0'));
  putExtended(h, 0x01, text::toCp932(name));
  if (!folderBytes.empty()) putExtended(h, 0x02, folderBytes);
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

bool writeArchive(const std::filesystem::path& path, const std::vector<NewMember>& members,
                  std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  // An archive without a member cannot be told from a damaged one.
  if (members.empty()) return fail("no member to write: " + path.string());
  std::filesystem::path temp = path;
  temp += ".tmp";
  std::error_code ec;
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return fail("cannot create " + temp.string());
    for (const NewMember& m : members) {
      if (m.data.size() > 0xFFFFFFFFull) {
        out.close();
        std::filesystem::remove(temp, ec);
        return fail("member too large: " + m.name);
      }
      const uint16_t crc = crc16(m.data);
      std::string packed = m.data.empty() ? std::string() : compressLh5(m.data);
      const bool stored = packed.size() >= m.data.size();
      if (stored) packed = m.data;
      out << levelTwoHeader(m, stored ? "-lh0-" : "-lh5-", packed.size(), crc);
      out.write(packed.data(), static_cast<std::streamsize>(packed.size()));
    }
    out.put('\0');
    out.flush();
    out.close();
    if (!out) {
      std::filesystem::remove(temp, ec);
      return fail("cannot write " + temp.string());
    }
  }
  // On the disk before its name replaces the old archive's.
  try {
    vb::flushToDisk(temp.string());
  } catch (const vb::PlatformError&) {
    std::filesystem::remove(temp, ec);
    return fail("cannot write " + temp.string());
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return fail("cannot replace " + path.string());
  }
  try {
    vb::flushToDisk(path.parent_path().empty() ? "." : path.parent_path().string());
  } catch (const vb::PlatformError&) {
  }
  return true;
}

}  // namespace lha

#include "platform/lha/lh5_encoder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <queue>

namespace lha {

namespace {

constexpr int kDicBits = 13;
constexpr int64_t kDicSize = int64_t{1} << kDicBits;
// The farthest match: every reader's ring holds kDicSize bytes; one less
// keeps clear of the slot being written.
constexpr int64_t kMaxDistance = kDicSize - 1;
constexpr int kMaxMatch = 256;
constexpr int kThreshold = 3;
constexpr int kNC = 256 + kMaxMatch - kThreshold + 1;  // literals and lengths
constexpr int kNT = 19;
constexpr int kTBits = 5;
constexpr int kCBits = 9;
constexpr int kNP = kDicBits + 1;
constexpr int kPBits = 4;
constexpr int kMaxCodeLength = 16;

// The match finder's effort, much as gzip's default level spends it: no
// search past a match of 128, no lazy look past a match of 16, a chain cut
// to a quarter once a match of 8 is in hand, and a match of 3 from far away
// not taken (it costs more than its three literals). Chains are at most 32
// candidates long: the window is a quarter of gzip's, and longer chains
// found almost nothing more (0.1 % on a generated area) in three times the time.
constexpr int kMaxChain = 32;
constexpr int kGoodMatch = 8;
constexpr int kNiceMatch = 128;
constexpr int kMaxLazy = 16;
constexpr int64_t kTooFar = 4096;

constexpr int kHashBits = 15;
constexpr int64_t kChainSize = 2 * kDicSize;  // the chain links of the window's positions
// The window buffer: the dictionary and lookahead, slid when it fills.
constexpr int64_t kBufferSize = 256 * 1024;
constexpr int64_t kSlack = kMaxMatch + 16;  // readable bytes past the end for word compares
// A block's token count is 16 bits; blocks are cut within spans of this many.
constexpr size_t kSpanTokens = 65535;
constexpr size_t kMinBlockTokens = 2048;
constexpr size_t kSinkBytes = 64 * 1024;

struct Token {
    uint16_t code;      // literal byte or 256 + length - kThreshold
    uint16_t distance;  // distance - 1 for a match
};

int positionSymbol(unsigned d) { return d == 0 ? 0 : 32 - __builtin_clz(d); }

class BitWriter {
public:
    void put(int bits, unsigned value) {
        acc_ = (acc_ << bits) | value;
        count_ += bits;
        while (count_ >= 8) {
            count_ -= 8;
            out_.push_back(static_cast<char>((acc_ >> count_) & 0xFF));
        }
    }
    // The last byte, padded with zero bits.
    void flushBits() {
        if (count_ > 0) out_.push_back(static_cast<char>((acc_ << (8 - count_)) & 0xFF));
        acc_ = 0;
        count_ = 0;
    }
    std::string& bytes() { return out_; }
    void clear() {
        out_.clear();
        acc_ = 0;
        count_ = 0;
    }

private:
    std::string out_;
    uint64_t acc_ = 0;
    int count_ = 0;
};

// Counts the bits a block's header would take, for choosing where blocks end.
class BitCounter {
public:
    void put(int bits, unsigned) { bits_ += static_cast<uint64_t>(bits); }
    uint64_t bits() const { return bits_; }

private:
    uint64_t bits_ = 0;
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
        // Depths from the root down: a parent is always numbered above its children.
        std::vector<int> depth(2 * n, 0);
        for (int p = next - 2; p >= 0; --p)
            if (parent[p] >= 0) depth[p] = depth[parent[p]] + 1;
        int deepest = 0;
        for (int i = 0; i < n; ++i) {
            if (freq[i] == 0) continue;
            len[i] = depth[i];
            deepest = std::max(deepest, len[i]);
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

// How many symbols are used, and the last of them.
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
template <class W>
void writePtLengths(W& w, const std::vector<int>& len, int bits, int special) {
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

// One step of the literal/length tree's lengths as the length tree codes
// them: 0 one zero, 1 a run of 3-18 zeros, 2 a run of 20 or more, k+2 length k.
struct LengthStep {
    int symbol;
    int extraBits;
    unsigned extra;
};

// Everything a block's header holds, worked out from its tokens.
struct BlockPlan {
    std::vector<uint64_t> cfreq = std::vector<uint64_t>(kNC, 0);
    std::vector<uint64_t> pfreq = std::vector<uint64_t>(kNP, 0);
    int cUsed = 0, cOnly = 0, tUsed = 0, tOnly = 0, pUsed = 0, pOnly = 0;
    int cCount = 0;  // lengths written for the literal/length tree
    std::vector<int> clen = std::vector<int>(kNC, 0);
    std::vector<int> tlen = std::vector<int>(kNT, 0);
    std::vector<int> plen = std::vector<int>(kNP, 0);
    std::vector<LengthStep> steps;
};

BlockPlan planBlock(const Token* tokens, size_t count) {
    BlockPlan b;
    for (size_t i = 0; i < count; ++i) {
        const Token& t = tokens[i];
        b.cfreq[t.code]++;
        if (t.code >= 256) b.pfreq[positionSymbol(t.distance)]++;
    }
    b.cOnly = usedSymbol(b.cfreq, &b.cUsed);
    if (b.cUsed > 1) {
        b.clen = codeLengths(b.cfreq);
        int n = kNC;
        while (n > 0 && b.clen[n - 1] == 0) --n;
        b.cCount = n;
        for (int i = 0; i < n;) {
            const int k = b.clen[i++];
            if (k != 0) {
                b.steps.push_back({k + 2, 0, 0});
                continue;
            }
            int run = 1;
            while (i < n && b.clen[i] == 0) {
                ++i;
                ++run;
            }
            if (run <= 2) {
                for (int r = 0; r < run; ++r) b.steps.push_back({0, 0, 0});
            } else if (run <= 18) {
                b.steps.push_back({1, 4, static_cast<unsigned>(run - 3)});
            } else if (run == 19) {
                b.steps.push_back({0, 0, 0});
                b.steps.push_back({1, 4, 15});
            } else {
                b.steps.push_back({2, kCBits, static_cast<unsigned>(run - 20)});
            }
        }
        std::vector<uint64_t> tfreq(kNT, 0);
        for (const LengthStep& s : b.steps) tfreq[s.symbol]++;
        b.tOnly = usedSymbol(tfreq, &b.tUsed);
        if (b.tUsed > 1) b.tlen = codeLengths(tfreq);
    }
    b.pOnly = usedSymbol(b.pfreq, &b.pUsed);
    if (b.pUsed > 1) b.plen = codeLengths(b.pfreq);
    return b;
}

template <class W>
void writeHeader(W& w, const BlockPlan& b, size_t count, const std::vector<unsigned>& tcode) {
    w.put(16, static_cast<unsigned>(count));
    if (b.cUsed <= 1) {
        w.put(kTBits, 0);
        w.put(kTBits, 0);
        w.put(kCBits, 0);
        w.put(kCBits, static_cast<unsigned>(b.cOnly));
    } else {
        if (b.tUsed <= 1) {
            w.put(kTBits, 0);
            w.put(kTBits, static_cast<unsigned>(b.tOnly));
        } else {
            writePtLengths(w, b.tlen, kTBits, 3);
        }
        w.put(kCBits, static_cast<unsigned>(b.cCount));
        for (const LengthStep& s : b.steps) {
            w.put(b.tlen[s.symbol], tcode[s.symbol]);
            if (s.extraBits) w.put(s.extraBits, s.extra);
        }
    }
    if (b.pUsed <= 1) {
        w.put(kPBits, 0);
        w.put(kPBits, static_cast<unsigned>(b.pOnly));
    } else {
        writePtLengths(w, b.plen, kPBits, -1);
    }
}

// The bits the block would take, header and tokens.
uint64_t blockBits(const BlockPlan& b, size_t count) {
    BitCounter counter;
    writeHeader(counter, b, count, std::vector<unsigned>(kNT, 0));
    uint64_t bits = counter.bits();
    for (int c = 0; c < kNC; ++c) bits += b.cfreq[c] * static_cast<uint64_t>(b.clen[c]);
    for (int p = 0; p < kNP; ++p) bits += b.pfreq[p] * static_cast<uint64_t>(b.plen[p] + (p > 1 ? p - 1 : 0));
    return bits;
}

void writeBlock(BitWriter& w, const BlockPlan& b, const Token* tokens, size_t count) {
    writeHeader(w, b, count, canonicalCodes(b.tlen));
    const auto ccode = canonicalCodes(b.clen);
    const auto pcode = canonicalCodes(b.plen);
    for (size_t i = 0; i < count; ++i) {
        const Token& t = tokens[i];
        w.put(b.clen[t.code], ccode[t.code]);
        if (t.code < 256) continue;
        const int s = positionSymbol(t.distance);
        w.put(b.plen[s], pcode[s]);
        if (s > 1) w.put(s - 1, t.distance - (1u << (s - 1)));
    }
}

// Writes the tokens as one block, or as two halves (each cut again the same
// way) when their own trees make them shorter: data whose kind changes
// (text, then numbers) gets trees of its own for each part.
void writeBlocks(BitWriter& w, const Token* tokens, size_t count, const BlockPlan& whole) {
    if (count >= 2 * kMinBlockTokens) {
        const size_t half = count / 2;
        const BlockPlan left = planBlock(tokens, half);
        const BlockPlan right = planBlock(tokens + half, count - half);
        if (blockBits(left, half) + blockBits(right, count - half) < blockBits(whole, count)) {
            writeBlocks(w, tokens, half, left);
            writeBlocks(w, tokens + half, count - half, right);
            return;
        }
    }
    writeBlock(w, whole, tokens, count);
}

}  // namespace

struct Lh5Encoder::Impl {
    Sink sink;
    uint64_t handed = 0;
    BitWriter bits;
    std::vector<Token> tokens;

    // The window: buffer[0] is byte `base` of the stream, `end` the first byte
    // not yet added, `pos` the next one to code.
    std::vector<unsigned char> buffer = std::vector<unsigned char>(kBufferSize + kSlack, 0);
    int64_t base = 0, end = 0, pos = 0;
    std::vector<int64_t> head = std::vector<int64_t>(size_t{1} << kHashBits, -1);
    std::vector<int64_t> chain = std::vector<int64_t>(kChainSize, -1);

    // Lazy matching: the match found at the byte before `pos`, not yet taken.
    int prevLength = kThreshold - 1;
    int64_t prevMatch = 0;
    int matchLength = kThreshold - 1;
    int64_t matchStart = 0;
    bool literalPending = false;

    const unsigned char* at(int64_t p) const { return buffer.data() + (p - base); }

    int hashAt(int64_t p) const {
        const unsigned char* u = at(p);
        const uint32_t v = u[0] | (u[1] << 8) | (u[2] << 16);
        return static_cast<int>((v * 2654435761u) >> (32 - kHashBits));
    }

    // Puts p at the head of its chain; the chain's former head.
    int64_t insert(int64_t p) {
        const int h = hashAt(p);
        const int64_t former = head[h];
        chain[p & (kChainSize - 1)] = former;
        head[h] = p;
        return former;
    }

    // The length of the common run of a and b, at most `limit`.
    int commonLength(const unsigned char* a, const unsigned char* b, int limit) const {
        int n = 0;
        while (n + 8 <= limit) {
            uint64_t x, y;
            std::memcpy(&x, a + n, 8);
            std::memcpy(&y, b + n, 8);
            if (x != y) return n + (__builtin_ctzll(x ^ y) >> 3);
            n += 8;
        }
        while (n < limit && a[n] == b[n]) ++n;
        return n;
    }

    // The longest match for `pos` on its chain, longer than `best`.
    int longestMatch(int64_t candidate, int best) {
        const int limit = static_cast<int>(std::min<int64_t>(kMaxMatch, end - pos));
        if (best >= limit) return best;
        int chainLeft = best >= kGoodMatch ? kMaxChain / 4 : kMaxChain;
        const unsigned char* here = at(pos);
        while (candidate >= 0 && pos - candidate <= kMaxDistance && chainLeft-- > 0) {
            const unsigned char* there = at(candidate);
            if (there[best] == here[best] && there[0] == here[0] && there[1] == here[1]) {
                const int length = commonLength(there, here, limit);
                if (length > best) {
                    best = length;
                    matchStart = candidate;
                    if (length >= kNiceMatch || length >= limit) break;
                }
            }
            const int64_t next = chain[candidate & (kChainSize - 1)];
            if (next >= candidate) break;
            candidate = next;
        }
        return best;
    }

    void emit(Token t) {
        tokens.push_back(t);
        if (tokens.size() == kSpanTokens) flushTokens();
    }

    void flushTokens() {
        if (tokens.empty()) return;
        writeBlocks(bits, tokens.data(), tokens.size(), planBlock(tokens.data(), tokens.size()));
        tokens.clear();
        if (bits.bytes().size() >= kSinkBytes) handOver();
    }

    void handOver() {
        std::string& out = bits.bytes();
        if (out.empty()) return;
        handed += out.size();
        sink(out);
        out.clear();
    }

    // Codes the bytes while a whole longest match is in sight (every byte
    // when `last`).
    void code(bool last) {
        while (pos < end && (last || end - pos > kMaxMatch)) {
            int64_t candidate = -1;
            if (end - pos >= kThreshold) candidate = insert(pos);
            prevLength = matchLength;
            prevMatch = matchStart;
            matchLength = kThreshold - 1;
            if (candidate >= 0 && prevLength < kMaxLazy && pos - candidate <= kMaxDistance) {
                matchLength = longestMatch(candidate, prevLength);
                if (matchLength <= prevLength) matchLength = kThreshold - 1;
                if (matchLength == kThreshold && pos - matchStart > kTooFar) matchLength = kThreshold - 1;
            }
            if (prevLength >= kThreshold && matchLength <= prevLength) {
                // The match at the byte before is at least as long: take it.
                const int64_t matchEnd = pos - 1 + prevLength;
                emit({static_cast<uint16_t>(256 + prevLength - kThreshold),
                      static_cast<uint16_t>(pos - 1 - prevMatch - 1)});
                for (int64_t p = pos + 1; p < matchEnd; ++p)
                    if (end - p >= kThreshold) insert(p);
                pos = matchEnd;
                literalPending = false;
                matchLength = kThreshold - 1;
            } else if (literalPending) {
                emit({*at(pos - 1), 0});
                ++pos;
            } else {
                literalPending = true;
                ++pos;
            }
        }
        if (last && literalPending) {
            emit({*at(pos - 1), 0});
            literalPending = false;
        }
    }

    void restart() {
        base = end = pos = end + kDicSize + 1;
        prevLength = matchLength = kThreshold - 1;
        prevMatch = matchStart = 0;
        literalPending = false;
        tokens.clear();
        bits.clear();
        handed = 0;
    }

    // Drops what lies behind the dictionary to make room.
    void slide() {
        const int64_t keep = std::max(base, pos - kDicSize - 1);
        std::memmove(buffer.data(), at(keep), static_cast<size_t>(end - keep));
        base = keep;
    }
};

Lh5Encoder::Lh5Encoder(Sink out) : impl_(new Impl) {
    impl_->sink = std::move(out);
    impl_->tokens.reserve(kSpanTokens);
}

Lh5Encoder::~Lh5Encoder() { delete impl_; }

void Lh5Encoder::restart() { impl_->restart(); }

void Lh5Encoder::add(std::string_view data) {
    Impl& e = *impl_;
    while (!data.empty()) {
        if (e.end - e.base == kBufferSize) e.slide();
        const size_t room = static_cast<size_t>(kBufferSize - (e.end - e.base));
        const size_t n = std::min(room, data.size());
        std::memcpy(e.buffer.data() + (e.end - e.base), data.data(), n);
        e.end += static_cast<int64_t>(n);
        data.remove_prefix(n);
        e.code(false);
    }
}

void Lh5Encoder::finish() {
    Impl& e = *impl_;
    e.code(true);
    e.flushTokens();
    e.bits.flushBits();
    e.handOver();
}

uint64_t Lh5Encoder::written() const { return impl_->handed; }

}  // namespace lha

#pragma once
// The -lh5- compressor, fed in pieces so that a member of any size is
// compressed through a window of fixed size: an 8 KiB dictionary, matches
// of 3 to 256 bytes found on hash chains with lazy matching (a match is
// taken only when the next byte does not start a longer one), and the
// tokens cut into Huffman blocks where separate trees are shorter.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lha {

class Lh5Encoder {
public:
    // `out` receives the compressed bytes as they are made, in order.
    using Sink = std::function<void(std::string_view bytes)>;
    explicit Lh5Encoder(Sink out);
    ~Lh5Encoder();
    Lh5Encoder(const Lh5Encoder&) = delete;
    Lh5Encoder& operator=(const Lh5Encoder&) = delete;

    // Starts a new stream on the same sink (the next member), keeping the
    // tables: positions go on past the last stream's end by more than the
    // window, so that nothing of it is taken for a match.
    void restart();
    void add(std::string_view data);
    // Compresses what is left and hands over the last bytes.
    void finish();
    // The compressed bytes of this stream handed over so far.
    uint64_t written() const;

private:
    struct Impl;
    Impl* impl_;
};

}  // namespace lha

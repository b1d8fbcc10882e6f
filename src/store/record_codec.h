#pragma once
// Fixed-length records on disk. Each record type has one table of fields that
// mirrors its stored layout (offset, kind, width, element count); encode and
// decode walk that table, field by field, little-endian. A struct's memory is
// never written as such.
//
// Field kinds follow the declared widths: Byte uint8_t (a one-byte number
// such as a class number stored as a character code), Integer int16_t, Long int32_t,
// Single float or vb::Single (a rate, factor, ratio or limit: no
// arithmetic, platform/vb/single.h), Double double, Currency dec::Currency (its 64-bit scaled
// integer), fixed text (CP932 on disk, UTF-8 in memory,
// kept as stored with its padding) and raw bytes (reserved areas and byte
// codes that are copied as they are). Arrays of any number kind are stored
// element 0 first; a district array (1..28) district 1 first.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/decimal/currency.h"
#include "platform/text/fixed_field.h"
#include "platform/vb/error.h"
#include "platform/vb/single.h"

namespace store {

// Raw bytes of a reserved area or of a byte code (copied as they are).
template <std::size_t N>
using Bytes = std::array<char, N>;

template <std::size_t N>
constexpr Bytes<N> filledBytes(char c) {
    Bytes<N> b{};
    b.fill(c);
    return b;
}

// An amount pair: element 0 the initial estimate (当初), element 1 the current
// or changed estimate (変更).
using Pair = std::array<double, 2>;

// An array indexed First..Last as the program's tables are (a district
// 1..28, a rate-line item 1..210). An index outside raises 9 (subscript out of
// range) instead of reaching memory that is not the table's.
template <class T, int First, int Last>
struct IndexedArray {
    static constexpr int kFirst = First;
    static constexpr int kLast = Last;
    static constexpr int kCount = Last - First + 1;
    std::array<T, kCount> v{};

    T& operator[](int i) { return v[check(i)]; }
    const T& operator[](int i) const { return v[check(i)]; }
    bool operator==(const IndexedArray&) const = default;

private:
    static std::size_t check(int i) {
        if (i < First || i > Last) vb::raise(vb::err::SubscriptOutOfRange);
        return static_cast<std::size_t>(i - First);
    }
};

// The 28 district values of a price, district 1 first on disk.
template <class T>
using DistrictArray = IndexedArray<T, 1, 28>;

// A Single or Double field of a record held to a bound of its own where it
// is written (store/figure_bound.h), and the words that name it to the user.
struct BoundedField {
    const char* field;  // the field's name in the record's table
    const char* words;
    double bound;
};

namespace codec {

enum class Kind { Byte, Integer, Long, Single, Double, Text, Raw, Currency };

inline constexpr int widthOf(Kind k) {
    switch (k) {
    case Kind::Byte: return 1;
    case Kind::Integer: return 2;
    case Kind::Long: return 4;
    case Kind::Single: return 4;
    case Kind::Double: return 8;
    case Kind::Currency: return 8;
    default: return 0;
    }
}

// One field of a record: where it lies and how its bytes are made.
template <class R>
struct Field {
    const char* name;
    int offset;
    Kind kind;
    int width;  // bytes of one element
    int count;  // elements (1 for a single value)
    void (*put)(const R&, char* out, int width);
    void (*get)(R&, const char* in, int width);

    int size() const { return width * count; }
};

namespace detail {

template <class M>
struct MemberOf;
template <class C, class T>
struct MemberOf<T C::*> {
    using Class = C;
    using Type = T;
};

// Element type and count of a member: a single value, a std::array or a
// district array.
template <class T>
struct Elements {
    using Elem = T;
    static constexpr int count = 1;
    static Elem* data(T& t) { return &t; }
    static const Elem* data(const T& t) { return &t; }
};
template <class T, std::size_t N>
struct Elements<std::array<T, N>> {
    using Elem = T;
    static constexpr int count = static_cast<int>(N);
    static Elem* data(std::array<T, N>& a) { return a.data(); }
    static const Elem* data(const std::array<T, N>& a) { return a.data(); }
};
template <class T, int First, int Last>
struct Elements<IndexedArray<T, First, Last>> {
    using A = IndexedArray<T, First, Last>;
    using Elem = T;
    static constexpr int count = A::kCount;
    static Elem* data(A& a) { return a.v.data(); }
    static const Elem* data(const A& a) { return a.v.data(); }
};

template <class T>
constexpr Kind kindOf() {
    if constexpr (std::is_same_v<T, uint8_t>) return Kind::Byte;
    else if constexpr (std::is_same_v<T, int16_t>) return Kind::Integer;
    else if constexpr (std::is_same_v<T, int32_t>) return Kind::Long;
    else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, vb::Single>)
        return Kind::Single;
    else if constexpr (std::is_same_v<T, double>) return Kind::Double;
    else if constexpr (std::is_same_v<T, dec::Currency>) return Kind::Currency;
    else if constexpr (std::is_same_v<T, std::string>) return Kind::Text;
    else static_assert(sizeof(T) == 0, "no stored kind for this member type");
}

template <class U>
void putLittle(U u, char* out) {
    // A little-endian machine holds the stored form as it is.
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(out, &u, sizeof(U));
    } else {
        for (std::size_t i = 0; i < sizeof(U); ++i) out[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
    }
}
template <class U>
U getLittle(const char* in) {
    U u = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&u, in, sizeof(U));
    } else {
        for (std::size_t i = 0; i < sizeof(U); ++i)
            u |= static_cast<U>(static_cast<unsigned char>(in[i])) << (8 * i);
    }
    return u;
}

template <class T>
void putElem(const T& v, char* out, int width) {
    if constexpr (std::is_same_v<T, uint8_t>) out[0] = static_cast<char>(v);
    else if constexpr (std::is_same_v<T, int16_t>) putLittle(static_cast<uint16_t>(v), out);
    else if constexpr (std::is_same_v<T, int32_t>) putLittle(static_cast<uint32_t>(v), out);
    else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, vb::Single>)
        putLittle(std::bit_cast<uint32_t>(v), out);
    else if constexpr (std::is_same_v<T, double>) putLittle(std::bit_cast<uint64_t>(v), out);
    else if constexpr (std::is_same_v<T, dec::Currency>) putLittle(static_cast<uint64_t>(v.raw()), out);
    else {
        const std::string bytes = text::fitBytes(v, width);
        std::memcpy(out, bytes.data(), static_cast<std::size_t>(width));
    }
}
template <class T>
void getElem(T& v, const char* in, int width) {
    if constexpr (std::is_same_v<T, uint8_t>) v = static_cast<uint8_t>(in[0]);
    else if constexpr (std::is_same_v<T, int16_t>) v = static_cast<int16_t>(getLittle<uint16_t>(in));
    else if constexpr (std::is_same_v<T, int32_t>) v = static_cast<int32_t>(getLittle<uint32_t>(in));
    else if constexpr (std::is_same_v<T, float>) v = std::bit_cast<float>(getLittle<uint32_t>(in));
    else if constexpr (std::is_same_v<T, vb::Single>)
        v = vb::Single(std::bit_cast<float>(getLittle<uint32_t>(in)));
    else if constexpr (std::is_same_v<T, double>) v = std::bit_cast<double>(getLittle<uint64_t>(in));
    else if constexpr (std::is_same_v<T, dec::Currency>)
        v = dec::Currency::fromRaw(static_cast<int64_t>(getLittle<uint64_t>(in)));
    else text::assignFieldText(v, std::string_view(in, static_cast<std::size_t>(width)));
}

}  // namespace detail

// One stored number of type T at `in`, as a record's decode reads it (a scan
// that looks at one field of many records without decoding them).
template <class T>
T storedNumber(const char* in) {
    static_assert(detail::kindOf<T>() != Kind::Text, "texts are decoded with their record");
    T v{};
    detail::getElem(v, in, widthOf(detail::kindOf<T>()));
    return v;
}

// One stored text field of `width` bytes at `in`, as a record's decode reads
// it: a few texts of a record written just now (its index slots), without
// decoding the rest of it again.
inline std::string storedText(const char* in, int width) {
    std::string text;
    detail::getElem(text, in, width);
    return text;
}

// The first character of a one-byte text field at `in` as a record's decode
// reads it (a blank when it reads as nothing): the flags and marks that a
// computation tests without decoding the whole record.
inline char storedFlag(const char* in) {
    std::string text;
    detail::getElem(text, in, 1);
    return text.empty() ? ' ' : text[0];
}

// A number field (Byte, Integer, Long, Single, Double, Currency), a number array or a
// district array.
template <auto M>
auto number(const char* name, int offset) {
    using Traits = detail::MemberOf<decltype(M)>;
    using R = typename Traits::Class;
    using E = detail::Elements<typename Traits::Type>;
    using T = typename E::Elem;
    constexpr Kind kind = detail::kindOf<T>();
    static_assert(kind != Kind::Text, "use text() for text fields");
    return Field<R>{name, offset, kind, widthOf(kind), E::count,
                    [](const R& r, char* out, int w) {
                        const T* p = E::data(r.*M);
                        for (int i = 0; i < E::count; ++i) detail::putElem(p[i], out + i * w, w);
                    },
                    [](R& r, const char* in, int w) {
                        T* p = E::data(r.*M);
                        for (int i = 0; i < E::count; ++i) detail::getElem(p[i], in + i * w, w);
                    }};
}

// A fixed text field of `width` CP932 bytes (cut at a character boundary,
// padded with blanks).
template <auto M>
auto text(const char* name, int offset, int width) {
    using Traits = detail::MemberOf<decltype(M)>;
    using R = typename Traits::Class;
    static_assert(std::is_same_v<typename Traits::Type, std::string>, "text fields are std::string");
    return Field<R>{name, offset, Kind::Text, width, 1,
                    [](const R& r, char* out, int w) { detail::putElem(r.*M, out, w); },
                    [](R& r, const char* in, int w) { detail::getElem(r.*M, in, w); }};
}

// An array of fixed text fields (std::array<std::string, N>), each `width`
// CP932 bytes, element 0 first.
template <auto M>
auto texts(const char* name, int offset, int width) {
    using Traits = detail::MemberOf<decltype(M)>;
    using R = typename Traits::Class;
    using E = detail::Elements<typename Traits::Type>;
    static_assert(std::is_same_v<typename E::Elem, std::string> && E::count > 1,
                  "texts() is for arrays of text fields");
    return Field<R>{name, offset, Kind::Text, width, E::count,
                    [](const R& r, char* out, int w) {
                        const std::string* p = E::data(r.*M);
                        for (int i = 0; i < E::count; ++i) detail::putElem(p[i], out + i * w, w);
                    },
                    [](R& r, const char* in, int w) {
                        std::string* p = E::data(r.*M);
                        for (int i = 0; i < E::count; ++i) detail::getElem(p[i], in + i * w, w);
                    }};
}

// Raw bytes (Bytes<N>), copied as they are.
template <auto M>
auto raw(const char* name, int offset) {
    using Traits = detail::MemberOf<decltype(M)>;
    using R = typename Traits::Class;
    using B = typename Traits::Type;
    constexpr int n = static_cast<int>(std::tuple_size_v<B>);
    return Field<R>{name, offset, Kind::Raw, n, 1,
                    [](const R& r, char* out, int) { std::memcpy(out, (r.*M).data(), n); },
                    [](R& r, const char* in, int) { std::memcpy((r.*M).data(), in, n); }};
}

template <class R>
using Table = std::vector<Field<R>>;

// Length of the record the table describes: the end of its last field.
template <class R>
int recordLength(const Table<R>& table) {
    int end = 0;
    for (const auto& f : table) end = std::max(end, f.offset + f.size());
    return end;
}

// True when the fields follow each other without gaps or overlaps from
// offset 0 in table order.
template <class R>
bool packed(const Table<R>& table) {
    int at = 0;
    for (const auto& f : table) {
        if (f.offset != at) return false;
        at += f.size();
    }
    return true;
}

// Width in bytes of one element of the field called `name`; a name the table
// does not hold is a programming error (std::logic_error).
template <class R>
int fieldWidth(const Table<R>& table, std::string_view name) {
    for (const auto& f : table)
        if (name == f.name) return f.width;
    throw std::logic_error("no field " + std::string(name) + " in the record table");
}

// Offset in bytes of the field called `name` (a programming error when the
// table does not hold it, as for fieldWidth).
template <class R>
int fieldOffset(const Table<R>& table, std::string_view name) {
    for (const auto& f : table)
        if (name == f.name) return f.offset;
    throw std::logic_error("no field " + std::string(name) + " in the record table");
}

// Sets every text field of the record to blanks of its full width (as a
// blank record reads back).
template <class R>
void blankTexts(const Table<R>& table, R& record) {
    static const std::string kBlanks(4096, ' ');
    for (const auto& f : table) {
        if (f.kind != Kind::Text) continue;
        if (static_cast<std::size_t>(f.size()) <= kBlanks.size()) {
            f.get(record, kBlanks.data(), f.width);
            continue;
        }
        const std::string blanks(static_cast<std::size_t>(f.size()), ' ');
        f.get(record, blanks.data(), f.width);
    }
}

// Whether the number fields of two records are stored as the same bytes
// (== takes minus zero for zero: equal records may still be stored apart).
template <class R>
bool sameStoredNumbers(const Table<R>& table, const R& a, const R& b) {
    thread_local std::string x, y;
    for (const auto& f : table) {
        if (f.kind == Kind::Text || f.kind == Kind::Raw) continue;
        const auto size = static_cast<std::size_t>(f.size());
        if (x.size() < size) {
            x.resize(size);
            y.resize(size);
        }
        f.put(a, x.data(), f.width);
        f.put(b, y.data(), f.width);
        if (std::memcmp(x.data(), y.data(), size) != 0) return false;
    }
    return true;
}

template <class R>
std::string encode(const Table<R>& table, const R& record) {
    std::string bytes(static_cast<std::size_t>(recordLength(table)), '\0');
    for (const auto& f : table) f.put(record, bytes.data() + f.offset, f.width);
    return bytes;
}

// The bytes must be exactly one record long (59, bad record length, else).
template <class R>
void decode(const Table<R>& table, std::string_view bytes, R& record) {
    if (bytes.size() != static_cast<std::size_t>(recordLength(table))) vb::raise(vb::err::BadRecordLength);
    for (const auto& f : table) f.get(record, bytes.data() + f.offset, f.width);
}

}  // namespace codec

// Base of a record type: encode and decode through the type's field table
// (static const codec::Table<D>& fields()).
template <class D>
struct Record {
    std::string encode() const { return codec::encode(D::fields(), static_cast<const D&>(*this)); }
    static D decode(std::string_view bytes) {
        D r;
        codec::decode(D::fields(), bytes, r);
        return r;
    }
    // The stored width of a field, for code that cuts a text to fit it.
    static int width(std::string_view field) { return codec::fieldWidth(D::fields(), field); }
    // Where a field starts in the stored bytes.
    static int offset(std::string_view field) { return codec::fieldOffset(D::fields(), field); }
    bool operator==(const Record&) const = default;
};

}  // namespace store

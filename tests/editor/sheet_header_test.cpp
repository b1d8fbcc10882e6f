// The multiplier a sheet's header shows: the stored one while its size is
// from 0.0001 to 1,000,000 (the one the sheet's amounts take), else 1. What
// a header box gives is stored by the rules of its field, a Single field's
// figure as the Single the box holds.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <limits>

#include "editor/sheet_header.h"
#include "store/sheet_amounts.h"
#include "store/tanka_record_a.h"
#include "store/tanka_record_b.h"

namespace sheet_header_test {

TEST(SheetHeader, AMultiplierOutsideItsRangeShowsAsOne) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    struct Case {
        float stored, shown;
    } const cases[] = {
        {0, 1},           {0.00005f, 1},          {-0.00005f, 1},
        // 0.0001 as typed is the least the amounts take: shown as it is.
        {0.0001f, 0.0001f}, {-0.0001f, -0.0001f}, {0.0002f, 0.0002f}, {-0.0002f, -0.0002f},
        {1.1f, 1.1f},     {1000000, 1000000},     {-1000000, -1000000},
        {1000000.1f, 1},  {-2000000, 1},          {kInfinity, 1},
        {-kInfinity, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(editor::ShownMultiplier(c.stored), c.shown) << c.stored;
        EXPECT_EQ(store::NormalizedMultiplier(c.stored), c.shown) << c.stored << ": the one the amounts take";
    }
    // A stored NaN is shown as it is.
    EXPECT_FALSE(vb::IsFinite(editor::ShownMultiplier(std::numeric_limits<float>::quiet_NaN())));
}

// A box given the stored Single gives it back while its text is not edited:
// the field keeps its bytes, though the figure shown reads back as another
// Single (1/3 shows 0.3333333, which is 3eaaaaaa). A typed figure is stored
// as typed, made a Single. Both books, every number field.
TEST(SheetHeader, AFigureNotTypedIsStoredWithTheBytesItWasReadWith) {
    using editor::HeaderFigure;
    using N = editor::MeiHeaderNumber;
    const float third = 1.0f / 3.0f;        // 3eaaaaab
    const float workQty = 12345.678f;       // 4640e6b6, shows 12345.68
    const float multiplier = 1234.5678f;    // 449a522b, shows 1234.568
    // What a box holding the stored Single gives: the figure it shows and the Single.
    const auto shown = [](float stored, double figure) { return HeaderFigure{figure, vb::Single(stored)}; };
    const struct {
        N field;
        HeaderFigure given;
        float storedBefore;  // the work quantity on disk before
        uint32_t single;     // the Single field's bytes after
        double value;        // the figure stored
    } cases[] = {
        {N::Multiplier, shown(third, 0.3333333), 1, 0x3eaaaaab, 0.3333333},
        {N::Multiplier, shown(multiplier, 1234.568), 1, 0x449a522b, 1234.568},
        {N::Multiplier, HeaderFigure::of(0.3333333), 1, 0x3eaaaaaa, 0.3333333},
        {N::Multiplier, HeaderFigure::of(0), 1, 0x3f800000, 1},
        {N::WorkQty, shown(workQty, 12345.68), workQty, 0x4640e6b6, 12345.68},
        {N::WorkQty, shown(third, 0.3333333), third, 0x3eaaaaab, 0.3333333},
        {N::WorkQty, HeaderFigure::of(12345.68), workQty, 0x4640e6b8, 12345.68},
        {N::WorkQty, HeaderFigure::of(-1), workQty, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        store::TankaRecordA a;
        store::TankaRecordB b;
        a.SekouQty = b.SekouQty = c.storedBefore;
        const HeaderFigure fromA = editor::PutHeaderNumber(a, c.field, c.given);
        const HeaderFigure fromB = editor::PutHeaderNumber(b, c.field, c.given);
        const std::string aBytes = a.encode(), bBytes = b.encode();
        const char* name = c.field == N::Multiplier ? "Multiplier" : "SekouQty";
        uint32_t inA = 0, inB = 0;
        std::memcpy(&inA, aBytes.data() + store::TankaRecordA::offset(name), 4);
        std::memcpy(&inB, bBytes.data() + store::TankaRecordB::offset(name), 4);
        EXPECT_EQ(inA, c.single);
        EXPECT_EQ(inB, c.single);
        EXPECT_EQ(fromA.single, vb::Single(std::bit_cast<float>(c.single)));
        EXPECT_EQ(fromB.value, c.value);
    }
    // The Double and Integer fields take the figure.
    store::TankaRecordB b;
    EXPECT_EQ(editor::PutHeaderNumber(b, N::Conversion, {1.0 / 3.0, vb::Single(third)}).value, 1.0 / 3.0);
    EXPECT_EQ(b.UnitBase, 1.0 / 3.0);
    EXPECT_EQ(editor::PutHeaderNumber(b, N::SheetQty, {2.5, vb::Single(2.5f)}).value, 2);
    EXPECT_EQ(b.SheetQty, 2);
}

}  // namespace sheet_header_test

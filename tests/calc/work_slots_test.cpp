// The engines' work slots keep the type of what was assigned.
#include <gtest/gtest.h>

#include "calc/slots_and_tables.h"

namespace work_slots_test {

TEST(WorkSlots, AValueSlotKeepsTheTypeAnEngineAssigned) {
    calc::WorkSlots w;
    EXPECT_TRUE(w.V(1).empty());
    EXPECT_EQ(w.V(1).number(), 0);
    w.V(2) = 5;
    w.V(3) = 40000;
    // 40000 is past 32767, the most a 16-bit Integer holds, so the slot keeps it as a Double.
    w.V(4) = 2.5f;
    w.V(57) = 0.1;
    w.S(27) = 1.5f;
    EXPECT_TRUE(w.V(2).isInteger());
    EXPECT_TRUE(w.V(3).isDouble());
    EXPECT_EQ(w.V(3).number(), 40000);
    EXPECT_TRUE(w.V(4).isSingle());
    EXPECT_EQ(w.V(57).number(), 0.1);
    EXPECT_EQ(w.S(27), 1.5f);
    // V ends at 57 and S has no slot 0; an index outside throws instead of reaching other data.
    EXPECT_THROW(w.V(58), std::out_of_range);
    EXPECT_THROW(w.S(0), std::out_of_range);
}

}  // namespace

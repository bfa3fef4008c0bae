// Quantities compared on the scale they are kept to (three decimals): the
// quantity dialog's checks and the save's check that the breakdowns add up
// use the same rule, so a figure one accepts the other accepts too.

#include <gtest/gtest.h>

#include <string>

#include "SpecialDespatchToShop/common/Quantities.h"

namespace despatch {
namespace {

TEST(QuantitiesTest, ComparedOnThreeDecimals) {
    const struct {
        double quantity, limit;
        bool same, exceeds;
    } cases[] = {
        {0.1 + 0.2, 0.3, true, false},  // binary rounding of a sum of texts
        {0.3, 0.1 + 0.2, true, false},
        {5.0004, 5, true, false},       // below the kept scale: the same
        {5.0006, 5, false, true},       // rounds to 5.001: over
        {0.0004, 0, true, false},
        {0.0006, 0, false, true},
        {-0.0004, 0, true, false},
        {5, 5.0006, false, false},      // under the limit
        {5.0005, 5, true, false},       // half to even: 5.000
        {5.0015, 5.002, true, false},   // half to even: 5.002
        {5.0015, 5.001, false, true},
        {12.345, 12.345, true, false},
        {12.346, 12.345, false, true},
        {999999.999, 1000000, false, false},
        {1e80, 35, false, true},        // 80 digits pasted into an editor
        {35, 1e80, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.quantity) + " against " + std::to_string(c.limit));
        EXPECT_EQ(SameQuantity(c.quantity, c.limit), c.same);
        EXPECT_EQ(SameQuantity(c.limit, c.quantity), c.same);
        EXPECT_EQ(QuantityExceeds(c.quantity, c.limit), c.exceeds);
    }
}

TEST(QuantitiesTest, RoundedToTheKeptScale) {
    const struct {
        double value, expected;
    } cases[] = {{2.0004, 2.0}, {2.0006, 2.001}, {0.1 + 0.2, 0.3}, {1.2345, 1.234}, {1.2355, 1.236}, {-0.0006, -0.001}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(RoundQuantity(c.value), c.expected) << c.value;
}

}  // namespace
}  // namespace despatch

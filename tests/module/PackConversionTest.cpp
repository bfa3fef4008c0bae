// Pack conversion of despatch quantities: the arithmetic on a capacity, the
// capacity rows read for an item and a packing type, and the entry form's
// two conversion routines on its own connection.

#include <gtest/gtest.h>

#include <optional>

#include "EntryFormFixture.h"
#include "SpecialDespatchToShop/entryform/PackConversion.h"

namespace despatch {
namespace {

using testing::EntryFormTest;

// Holds one capacity, a quantity and the results expected in both directions; an empty capacity
// stands for a missing capacity row.
struct ArithmeticCase {
    const char* name;
    std::optional<PackCapacity> capacity;
    double quantity;
    double baseUnits;
    double packs;
};

TEST(PackArithmeticTest, ConvertsBothWaysAndNeverDividesByZero) {
    // Base units are capacity times unit count times quantity, and packs are quantity over that
    // product. So {6, 2} with 3 gives 6 x 2 x 3 = 36 base units and 3 / 12 = 0.25 packs, and 1 /
    // 16 = 0.0625 rounds to 0.062. A zero capacity or count makes base units 0 while packs keep
    // the quantity.
    const ArithmeticCase cases[] = {
        {"carton of 12", PackCapacity{12, 1}, 24, 288, 2},
        {"unit count multiplies", PackCapacity{6, 2}, 3, 36, 0.25},
        {"one-unit pack", PackCapacity{1, 1}, 7.5, 7.5, 7.5},
        {"packs rounded to three decimals", PackCapacity{3, 1}, 10, 30, 3.333},
        {"a half goes to the even neighbour", PackCapacity{16, 1}, 1, 16, 0.062},
        {"no capacity row converts to 0", std::nullopt, 24, 0, 0},
        {"zero capacity keeps the quantity", PackCapacity{0, 1}, 24, 0, 24},
        {"zero unit count keeps the quantity", PackCapacity{12, 0}, 5, 0, 5},
        {"zero quantity", PackCapacity{12, 1}, 0, 0, 0},
    };
    for (const ArithmeticCase& c : cases) {
        EXPECT_DOUBLE_EQ(ToBaseUnits(c.capacity, c.quantity), c.baseUnits) << c.name;
        EXPECT_DOUBLE_EQ(ToPackQuantity(c.capacity, c.quantity), c.packs) << c.name;
    }
}

class PackCapacityTest : public EntryFormTest {};

// unitsPerPack is empty when no capacity row should be found for the item and packing type.
struct CapacityCase {
    const char* name;
    std::int32_t item;
    std::int32_t packingType;
    std::optional<double> unitsPerPack;
};

TEST_F(PackCapacityTest, ReadsTheCapacityOfTheItemsUnitInThePackingType) {
    const CapacityCase cases[] = {
        {"TEA100 in cartons of 12", 2, 2, 12.0},
        {"SOAP in packs of 6", 3, 3, 6.0},
        {"SUGAR (KG) in bags of 25", 11, 4, 25.0},
        {"RICE5 (PCS) has no bag capacity", 1, 4, std::nullopt},
        {"SUGAR (KG) has no carton capacity", 11, 2, std::nullopt},
        {"an item that does not exist", 999, 1, std::nullopt},
    };
    for (const CapacityCase& c : cases) {
        const std::optional<PackCapacity> capacity = ReadPackCapacity(connection, c.item, c.packingType);
        // Presence is asserted first, so the value is read only when both sides have one.
        ASSERT_EQ(capacity.has_value(), c.unitsPerPack.has_value()) << c.name;
        if (capacity) {
            EXPECT_DOUBLE_EQ(capacity->unitsPerPack(), *c.unitsPerPack) << c.name;
        }
    }
}

TEST_F(PackCapacityTest, TheUnitsCountMultiplies) {
    // Doubling the count of unit 1 doubles the carton of 12 to 24 units per pack.
    execute("update aUnit set counts = 2 where UnitId = 1");
    ASSERT_TRUE(ReadPackCapacity(connection, 2, 2).has_value());
    EXPECT_DOUBLE_EQ(ReadPackCapacity(connection, 2, 2)->unitsPerPack(), 24);

    // A zero count still yields a row, which then converts like the zero-count arithmetic case.
    execute("update aUnit set counts = 0 where UnitId = 1");
    const std::optional<PackCapacity> capacity = ReadPackCapacity(connection, 2, 2);
    ASSERT_TRUE(capacity.has_value());
    EXPECT_EQ(capacity->counts, 0);
    EXPECT_DOUBLE_EQ(ToPackQuantity(capacity, 24), 24);
    EXPECT_DOUBLE_EQ(ToBaseUnits(capacity, 24), 0);
}

TEST_F(PackCapacityTest, TheEntryFormConvertsOnItsConnection) {
    frmDespatchToShop& entry = openNew(1, 1001);
    // The arguments are item, packing type and quantity. Two cartons of 12 give 24, 30 units give
    // 30 / 12 = 2.5 cartons, two bags of 25 give 50, and 60 units give 2.4 bags.
    EXPECT_DOUBLE_EQ(entry.getConvertedQuantity(2, 2, 2), 24);
    EXPECT_DOUBLE_EQ(entry.getConvertedPackQuantity(2, 2, 30), 2.5);
    EXPECT_DOUBLE_EQ(entry.getConvertedQuantity(11, 4, 2), 50);
    EXPECT_DOUBLE_EQ(entry.getConvertedPackQuantity(11, 4, 60), 2.4);
    // Without a capacity row both directions give 0, not the quantity.
    EXPECT_DOUBLE_EQ(entry.getConvertedQuantity(1, 4, 5), 0);
    EXPECT_DOUBLE_EQ(entry.getConvertedPackQuantity(1, 4, 5), 0);

    // With a zero carton capacity, packs keep the quantity and base units become 0.
    execute("update aPackingTypeCapacityDetail set Quantity = 0 where packingtypeid = 2 and UnitsId = 1");
    EXPECT_DOUBLE_EQ(entry.getConvertedPackQuantity(2, 2, 30), 30);
    EXPECT_DOUBLE_EQ(entry.getConvertedQuantity(2, 2, 30), 0);
}

}  // namespace
}  // namespace despatch

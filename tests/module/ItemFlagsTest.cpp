// Item flags, units and the conversion of a typed pack quantity into base
// units, against a small in-memory database whose item columns may be null
// (as the suite's own tables allow).

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "SpecialDespatchToShop/common/ItemFlags.h"
#include "SpecialDespatchToShop/common/SessionContext.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/sqlite/SqliteBackend.h"
#include "tests/support/CaseName.h"

namespace despatch {
namespace {

// Items: 1 fully flagged in unit 1 (PCS); 2 with every column null; 3 with
// every column 0; 4 in unit 2 (DOZ, count 12) with a negative expiry figure;
// 5 in unit 3, which has a capacity row but no row in aUnit; 6 in unit 4,
// whose count is null. Pack types: 2 holds 12 PCS, 3 holds 0.5 DOZ, 4 holds
// 10 of unit 3, 5 holds 4 of unit 4; pack 9 has no capacity row at all.
constexpr const char* kItemTables = R"sql(
CREATE TABLE aItem (ItemId INTEGER PRIMARY KEY, itemCode VARCHAR(30), UnitsID INTEGER, SerialNodupli BIT,
                    ExpiryNoOfDays INTEGER, SerialNoActive BIT);
CREATE TABLE aUnit (UnitId INTEGER PRIMARY KEY, UnitCode VARCHAR(10), counts INTEGER);
CREATE TABLE aPackingTypeCapacityDetail (packingtypeid INTEGER, UnitsId INTEGER, Quantity NUMERIC(18,3));
CREATE TABLE loiSerialIssueDetails (sidInterfaceID INTEGER, sidGodownID INTEGER, sidTransactionID INTEGER,
                                    sidDetailId INTEGER, sidItemID INTEGER, sidSerialNo VARCHAR(50),
                                    sidItemQty NUMERIC(18,3));

INSERT INTO aItem VALUES (1, 'FULL', 1, 1, 30, 1), (2, 'NULLS', NULL, NULL, NULL, NULL), (3, 'ZEROS', 0, 0, 0, 0),
                         (4, 'DOZEN', 2, 0, -5, 1), (5, 'NOUNITROW', 3, 0, 1, 0), (6, 'NULLCOUNT', 4, 1, 0, 0);
INSERT INTO aUnit VALUES (1, 'PCS', 1), (2, 'DOZ', 12), (4, 'BOX', NULL);
INSERT INTO aPackingTypeCapacityDetail VALUES (2, 1, 12), (3, 2, 0.5), (4, 3, 10), (5, 4, 4);

-- Invoice 100 issued serials of item 1 (5008); invoice 101 of item 2 (5023).
-- Item 3 went out under this module's own interface, item 4 from godown 2.
INSERT INTO loiSerialIssueDetails VALUES (5008, 1, 100, 1, 1, 'S-1', 1), (5023, 1, 101, 1, 2, 'S-2', 1),
                                         (5009, 1, 100, 2, 3, 'S-3', 1), (5008, 2, 100, 3, 4, 'S-4', 1);
)sql";

class ItemFlagsTest : public ::testing::Test {
protected:
    ItemFlagsTest() {
        auto backend = std::make_unique<db::sqlite::SqliteBackend>(":memory:");
        backend->executeNative(kItemTables);
        adocon = db::Connection(std::move(backend));
        Session() = SessionContext{};
        Session().GodownID = 1;
    }
    ~ItemFlagsTest() override { Session() = SessionContext{}; }

    db::Connection adocon;
};

// ---- flags and unit ---------------------------------------------------------------------------------

struct FlagsCase {
    const char* name;
    std::int32_t itemId;
    std::int16_t unitsId;
    bool serialNoDupli;
    bool hasExpiry;
    bool serialNoActive;
};

class ItemFlagsByItem : public ItemFlagsTest, public ::testing::WithParamInterface<FlagsCase> {};

TEST_P(ItemFlagsByItem, EachLookUpReadsItsColumnAndTreatsNullAndMissingAsNone) {
    const FlagsCase& c = GetParam();
    EXPECT_EQ(GetItemUnitsID(adocon, c.itemId), c.unitsId);
    EXPECT_EQ(IsItemSerialNoDupli(adocon, c.itemId), c.serialNoDupli);
    EXPECT_EQ(ItemHasExpiry(adocon, c.itemId), c.hasExpiry);
    EXPECT_EQ(IsItemSerialNoActive(adocon, c.itemId), c.serialNoActive);
}

INSTANTIATE_TEST_SUITE_P(Items, ItemFlagsByItem,
                         ::testing::Values(FlagsCase{"AllSet", 1, 1, true, true, true},
                                           FlagsCase{"AllNull", 2, 0, false, false, false},
                                           FlagsCase{"AllZero", 3, 0, false, false, false},
                                           FlagsCase{"NegativeExpiryIsNone", 4, 2, false, false, true},
                                           FlagsCase{"OneDayOfExpiryCounts", 5, 3, false, true, false},
                                           FlagsCase{"DupliWithoutSerials", 6, 4, true, false, false},
                                           FlagsCase{"MissingItem", 99, 0, false, false, false}),
                         testsupport::CaseName());

// ---- serial numbers issued with the invoice ----------------------------------------------------------

struct SerialCase {
    const char* name;
    std::int32_t godownId;
    std::int32_t invoiceId;
    std::int32_t itemId;
    bool issued;
};

class SerialIssued : public ItemFlagsTest, public ::testing::WithParamInterface<SerialCase> {};

TEST_P(SerialIssued, CountsOnlyTheInvoicesOwnIssuesInThisGodown) {
    const SerialCase& c = GetParam();
    Session().GodownID = c.godownId;
    EXPECT_EQ(SerialIssuedForItem(adocon, c.invoiceId, c.itemId), c.issued);
}

INSTANTIATE_TEST_SUITE_P(Issues, SerialIssued,
                         ::testing::Values(SerialCase{"Interface5008", 1, 100, 1, true},
                                           SerialCase{"Interface5023", 1, 101, 2, true},
                                           SerialCase{"AnotherInterface", 1, 100, 3, false},
                                           SerialCase{"AnotherGodown", 1, 100, 4, false},
                                           SerialCase{"ThatGodownItself", 2, 100, 4, true},
                                           SerialCase{"AnotherInvoice", 1, 101, 1, false},
                                           SerialCase{"NoIssueAtAll", 1, 100, 99, false}),
                         testsupport::CaseName());

// ---- typed quantity in base units -----------------------------------------------------------------------

struct ScanCase {
    const char* name;
    std::int32_t itemId;
    std::optional<std::int32_t> packTypeId;
    const char* typed;
    double expected;
};

class ConvertedScanQuantity : public ItemFlagsTest, public ::testing::WithParamInterface<ScanCase> {};

TEST_P(ConvertedScanQuantity, GivesBaseUnitsRoundedToFiveDecimals) {
    const ScanCase& c = GetParam();
    EXPECT_DOUBLE_EQ(GetConvertedScanQuantity(adocon, c.itemId, c.packTypeId, c.typed), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Quantities, ConvertedScanQuantity,
    ::testing::Values(
        // capacity x count x typed packs
        ScanCase{"CartonOfTwelve", 1, 2, "3", 36}, ScanCase{"HalfDozenPacks", 4, 3, "3", 18},
        ScanCase{"FractionalPacks", 1, 2, "2.5", 30},
        // no unit or no pack: the typed quantity as it is
        ScanCase{"NoPackChosen", 1, std::nullopt, "3.5", 3.5}, ScanCase{"NullUnit", 2, 2, "3", 3},
        ScanCase{"ZeroUnit", 3, 2, "7", 7}, ScanCase{"MissingItem", 99, 2, "4", 4},
        // a missing capacity or unit row makes 0, never the typed quantity
        ScanCase{"NoCapacityRow", 1, 9, "5", 0}, ScanCase{"NoUnitRow", 5, 4, "5", 0},
        ScanCase{"NullCount", 6, 5, "5", 0},
        // the typed text is read as a number is read from its start
        ScanCase{"EmptyText", 1, 2, "", 0}, ScanCase{"TrailingLetters", 1, std::nullopt, "12abc", 12},
        ScanCase{"LeadingBlanks", 1, 2, "  2", 24},
        // five decimals
        ScanCase{"RoundedUp", 1, std::nullopt, "2.123456789", 2.12346},
        ScanCase{"RoundedDown", 1, std::nullopt, "2.123454", 2.12345},
        ScanCase{"BelowTheLastDecimal", 1, std::nullopt, "0.000004", 0},
        ScanCase{"ThirdsOfAPack", 1, 2, "0.3333333", 4}),
    testsupport::CaseName());

// ---- failures reach the caller -------------------------------------------------------------------------

TEST(ItemFlagsFailure, AFailingStatementIsRaisedToTheCaller) {
    db::Connection unopened;
    EXPECT_THROW(GetItemUnitsID(unopened, 1), db::Error);
    EXPECT_THROW(IsItemSerialNoActive(unopened, 1), db::Error);
    EXPECT_THROW(GetConvertedScanQuantity(unopened, 1, 2, "3"), db::Error);

    auto backend = std::make_unique<db::sqlite::SqliteBackend>(":memory:");
    db::Connection withoutTables(std::move(backend));
    EXPECT_THROW(ItemHasExpiry(withoutTables, 1), db::Error);
    EXPECT_THROW(SerialIssuedForItem(withoutTables, 100, 1), db::Error);
}

}  // namespace
}  // namespace despatch

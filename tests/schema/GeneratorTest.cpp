// The benchmark generator: the asked number of despatches, inside the
// register's date window, numbered on from the demo data, stock unchanged.

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "platform/vb/Runtime.h"
#include "schema/DemoGenerator.h"
#include "tests/schema/StockChecks.h"
#include "tests/schema/TempDatabase.h"

namespace {

using namespace schema::testing;

// These are counts in the demo data. Godown 1 holds despatches 1 to 5, which is why generated
// despatches are picked out later by dhDespatchID > 5. There are 19 invoices, as
// CreateDatabaseTest also expects.
constexpr double kDemoDespatchesOfGodown1 = 5;
constexpr double kDemoInvoices = 19;

// Scale N adds N despatches to godown 1 and none to godown 2. Invoices grow by N plus a pending
// tenth: 120 adds 12, while 7 and 0 add none.
TEST(Generator, AddsTheAskedDespatchesAndATenthAsPendingInvoices) {
    struct Case {
        long scale;
        double pendingInvoices;
    };
    for (const Case& c : {Case{0, 0}, Case{7, 0}, Case{120, 12}}) {
        SCOPED_TRACE("scale " + std::to_string(c.scale));
        SuiteFile suite({.demo = true, .force = false, .scale = c.scale});
        EXPECT_EQ(suite.number("SELECT COUNT(*) FROM MEiSpecialDespatchToShopheader WHERE dhGodownID = 1"),
                  kDemoDespatchesOfGodown1 + static_cast<double>(c.scale));
        EXPECT_EQ(suite.number("SELECT COUNT(*) FROM MEiSpecialDespatchToShopheader WHERE dhGodownID = 2"), 1);
        EXPECT_EQ(suite.number("SELECT COUNT(*) FROM losSpecialInvoiceHeader"),
                  kDemoInvoices + static_cast<double>(c.scale) + c.pendingInvoices);
        // Pending invoices are those with no despatched detail line. Only ids above 2011 are
        // counted, which leaves the demo invoices out.
        EXPECT_EQ(suite.number("SELECT COUNT(*) FROM losSpecialInvoiceHeader h WHERE NOT EXISTS (SELECT 1 FROM "
                               "losSpecialInvoiceDetail d WHERE d.idInvoiceID = h.ihInvoiceID AND d.idShopid = "
                               "h.ihShopid AND d.despatch = 1) AND h.ihInvoiceID > 2011"),
                  c.pendingInvoices);
    }
}

TEST(Generator, DespatchesSpreadOverGeneratedItemsAndShopsWhileOpenInvoicesStayFew) {
    // At scale 3000 the expectations below are a fifth of the despatches as generated items (600)
    // and a fiftieth as shops (60).
    SuiteFile suite({.demo = true, .force = false, .scale = 3000});
    // A fifth of the despatches in items, a fiftieth in shops, each stocked and active.
    EXPECT_EQ(suite.number("SELECT COUNT(*) FROM aItem WHERE itemCode LIKE 'GEN%'"), 600);
    EXPECT_EQ(suite.number("SELECT COUNT(*) FROM aShops WHERE shopname LIKE 'Generated shop%' AND ActiveShop = 1 "
                           "AND departmentid = 1"),
              60);
    EXPECT_EQ(suite.number("SELECT COUNT(DISTINCT gstItemId) FROM loiGodownStock g INNER JOIN aItem i ON "
                           "i.ItemId = g.gstItemId WHERE i.itemCode LIKE 'GEN%' AND g.gstStock > 0 AND "
                           "g.gstGodownId IN (1, 2)"),
              600);
    EXPECT_GT(suite.number("SELECT COUNT(DISTINCT dditemid) FROM MEiSpecialDespatchToShopdetail WHERE ddDespatchid > 5 "
                           "AND ddGodownid = 1"),
              500);
    EXPECT_GT(suite.number("SELECT COUNT(DISTINCT dhShopID) FROM MEiSpecialDespatchToShopheader WHERE dhDespatchID > 5 "
                           "AND dhGodownID = 1"),
              50);
    // Two lines of one despatch with the same item, told apart only by rowid, would be counted
    // here. The count must stay 0.
    EXPECT_EQ(suite.number("SELECT COUNT(*) FROM MEiSpecialDespatchToShopdetail d WHERE ddGodownid = 1 AND EXISTS ("
                           "SELECT 1 FROM MEiSpecialDespatchToShopdetail e WHERE e.ddGodownid = 1 AND e.ddDespatchid = "
                           "d.ddDespatchid AND e.dditemid = d.dditemid AND e.rowid <> d.rowid)"),
              0)
        << "the lines of a despatch hold distinct items";
    // Pending invoices stop at 200: a godown's open work does not grow with its history.
    EXPECT_EQ(suite.number("SELECT COUNT(*) FROM losSpecialInvoiceHeader WHERE IhRemarks = 'Waiting for despatch'"), 200);
    // The shared check from StockChecks runs on the large file to show generation kept location
    // stock in line with the details.
    expectLocationStockMatchesDetails(*suite.backend);
}

TEST(Generator, ALongInvoiceTakesDistinctStockedItemsOrIsRefused) {
    SuiteFile suite({.demo = true, .force = false, .scale = 600});
    // The call's arguments line up with the checks below: godown 2, shop 4 and 100 lines. All
    // lines must be undespatched, hold 100 distinct items, and the header must be marked
    // transfinished.
    const long invoice = schema::addLongInvoice(*suite.backend, 2, 4, 100);
    const std::string of = " FROM losSpecialInvoiceDetail WHERE idInvoiceID = " + std::to_string(invoice);
    EXPECT_EQ(suite.number("SELECT COUNT(*)" + of + " AND idShopid = 4 AND idGodownid = 2 AND despatch = 0"), 100);
    EXPECT_EQ(suite.number("SELECT COUNT(DISTINCT iditemid)" + of), 100);
    EXPECT_EQ(suite.number("SELECT ihTransfinished FROM losSpecialInvoiceHeader WHERE ihInvoiceID = " +
                           std::to_string(invoice)),
              1);
    // Asking for 1000 lines throws invalid_argument. The file at this scale holds the 11 demo
    // items and the 120 generated ones, fewer than 1000.
    EXPECT_THROW(schema::addLongInvoice(*suite.backend, 2, 4, 1000), std::invalid_argument);
}

TEST(Generator, GeneratedDespatchesLieInsideTheRegistersWindowAndAreNumberedOn) {
    SuiteFile suite({.demo = true, .force = false, .scale = 90});
    auto& db = *suite.backend;
    // Godown 1: 30 back days from 2026-12-11, later than the close date.
    EXPECT_EQ(suite.number("SELECT COUNT(*) FROM MEiSpecialDespatchToShopheader WHERE dhGodownID = 1 AND "
                           "dhDespatchID > 5 AND (dhdespatchdate <= '2026-11-11 00:00:00.000' OR "
                           "dhdespatchdate > '2026-12-11 00:00:00.000')"),
              0);
    EXPECT_GT(suite.number("SELECT COUNT(DISTINCT dhdespatchdate) FROM MEiSpecialDespatchToShopheader WHERE "
                           "dhDespatchID > 5"),
              20)
        << "dates should spread over the window";

    // A set of the numbers catches duplicates. Exactly 90 distinct numbers, with 'SD1/6' and
    // 'SD1/95' present, means numbering goes on from the demo's 5 through 5 + 90.
    std::set<std::string> numbers;
    for (const auto& row : db.queryNative("SELECT dhDespatchNo FROM MEiSpecialDespatchToShopheader WHERE dhGodownID = "
                                          "1 AND dhDespatchID > 5").rows)
        numbers.insert(row[0].toString());
    EXPECT_EQ(numbers.size(), 90u);
    EXPECT_TRUE(numbers.count("SD1/6"));
    EXPECT_TRUE(numbers.count("SD1/95"));

    EXPECT_EQ(suite.number("SELECT COUNT(*) FROM MEiSpecialDespatchToShopheader h WHERE dhDespatchID > 5 AND NOT "
                           "EXISTS (SELECT 1 FROM losSpecialInvoiceHeader i WHERE i.ihInvoiceID = h.dhIssueNoteID AND "
                           "i.ihShopid = h.dhShopID)"),
              0)
        << "the register joins every despatch with its invoice";
    // Each generated despatch must have one to three detail lines in godown 1. None may be empty
    // and none may run longer.
    EXPECT_EQ(suite.number("SELECT COUNT(*) FROM MEiSpecialDespatchToShopheader h WHERE dhDespatchID > 5 AND "
                           "(SELECT COUNT(*) FROM MEiSpecialDespatchToShopdetail d WHERE d.ddDespatchid = "
                           "h.dhDespatchID AND d.ddGodownid = 1) NOT BETWEEN 1 AND 3"),
              0);
}

TEST(Generator, StockStaysConsistentWithTheDetails) {
    // Both shared stock checks from StockChecks run on one small generated file.
    SuiteFile suite({.demo = true, .force = false, .scale = 60});
    expectLocationStockMatchesDetails(*suite.backend);
    expectMovementsMatchDespatchLines(*suite.backend);
}

TEST(Generator, AGeneratedDespatchCanBeReversedLikeASavedOne) {
    SuiteFile suite({.demo = true, .force = false, .scale = 10});
    auto& db = *suite.backend;
    const double before = suite.number("SELECT SUM(gstStock) FROM loiGodownStock WHERE gstGodownId = 1");
    // Despatch 8 lies above the demo's 5, so it is a generated one. ASSERT_GT makes sure it has
    // good quantity to return.
    const double lines = suite.number("SELECT SUM(ddItemGoodQty) FROM MEiSpecialDespatchToShopdetail WHERE "
                                      "ddGodownid = 1 AND ddDespatchid = 8");
    ASSERT_GT(lines, 0);
    // The parameters passed are an empty first value, despatch 8, godown 1 and mode 'R'. After the
    // call, godown 1's total stock must rise by exactly the despatch's good quantity.
    std::vector<vb::Variant> params{vb::Variant(), vb::Variant(8), vb::Variant(1), vb::Variant("R")};
    db.callProcedure("spUpdateGodownStockSpecial", params);
    EXPECT_DOUBLE_EQ(suite.number("SELECT SUM(gstStock) FROM loiGodownStock WHERE gstGodownId = 1"), before + lines);
}

}  // namespace

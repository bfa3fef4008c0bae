// The benchmark generator: the asked number of despatches, inside the
// register's date window, numbered on from the demo data, stock unchanged.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/vb/Runtime.h"
#include "tests/schema/StockChecks.h"
#include "tests/schema/TempDatabase.h"

namespace {

using namespace schema::testing;

constexpr double kDemoDespatchesOfGodown1 = 5;
constexpr double kDemoInvoices = 19;

TEST(Generator, AddsTheAskedDespatchesAndATenthAsPendingInvoices) {
    struct Case {
        long scale;
        double pendingInvoices;
    };
    for (const Case& c : {Case{0, 0}, Case{7, 0}, Case{120, 12}}) {
        SCOPED_TRACE("scale " + std::to_string(c.scale));
        SuiteFile suite({.demo = true, .force = false, .scale = c.scale});
        EXPECT_EQ(suite.number("SELECT COUNT(*) FROM MEiSpecialDespatchToShopheader WHERE dhGodownID = 1"),
                  kDemoDespatchesOfGodown1 + c.scale);
        EXPECT_EQ(suite.number("SELECT COUNT(*) FROM MEiSpecialDespatchToShopheader WHERE dhGodownID = 2"), 1);
        EXPECT_EQ(suite.number("SELECT COUNT(*) FROM losSpecialInvoiceHeader"),
                  kDemoInvoices + c.scale + c.pendingInvoices);
        EXPECT_EQ(suite.number("SELECT COUNT(*) FROM losSpecialInvoiceHeader h WHERE NOT EXISTS (SELECT 1 FROM "
                               "losSpecialInvoiceDetail d WHERE d.idInvoiceID = h.ihInvoiceID AND d.idShopid = "
                               "h.ihShopid AND d.despatch = 1) AND h.ihInvoiceID > 2011"),
                  c.pendingInvoices);
    }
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
    EXPECT_EQ(suite.number("SELECT COUNT(*) FROM MEiSpecialDespatchToShopheader h WHERE dhDespatchID > 5 AND "
                           "(SELECT COUNT(*) FROM MEiSpecialDespatchToShopdetail d WHERE d.ddDespatchid = "
                           "h.dhDespatchID AND d.ddGodownid = 1) NOT BETWEEN 1 AND 3"),
              0);
}

TEST(Generator, StockStaysConsistentWithTheDetails) {
    SuiteFile suite({.demo = true, .force = false, .scale = 60});
    expectLocationStockMatchesDetails(*suite.backend);
    expectMovementsMatchDespatchLines(*suite.backend);
}

TEST(Generator, AGeneratedDespatchCanBeReversedLikeASavedOne) {
    SuiteFile suite({.demo = true, .force = false, .scale = 10});
    auto& db = *suite.backend;
    const double before = suite.number("SELECT SUM(gstStock) FROM loiGodownStock WHERE gstGodownId = 1");
    const double lines = suite.number("SELECT SUM(ddItemGoodQty) FROM MEiSpecialDespatchToShopdetail WHERE "
                                      "ddGodownid = 1 AND ddDespatchid = 8");
    ASSERT_GT(lines, 0);
    std::vector<vb::Variant> params{vb::Variant(), vb::Variant(8), vb::Variant(1), vb::Variant("R")};
    db.callProcedure("spUpdateGodownStockSpecial", params);
    EXPECT_DOUBLE_EQ(suite.number("SELECT SUM(gstStock) FROM loiGodownStock WHERE gstGodownId = 1"), before + lines);
}

}  // namespace

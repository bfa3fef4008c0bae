// The demo stock is consistent: the stock views agree with the arrivals and
// issues by location, batch and serial number, and with what the saved
// despatches took.

#include <gtest/gtest.h>

#include "tests/schema/StockChecks.h"
#include "tests/schema/TempDatabase.h"

namespace {

using namespace schema::testing;

class DemoStock : public ::testing::Test {
protected:
    SuiteFile suite;
};

TEST_F(DemoStock, LocationStockOfTheLocationGodownMatchesArrivalsLessIssues) {
    expectLocationStockMatchesDetails(*suite.backend);
}

TEST_F(DemoStock, BatchAndSerialStockMatchTheirDetails) {
    struct Case {
        int godown, item;
        bool serial;
    };
    for (const Case& c : {Case{1, 4, false}, Case{1, 5, false}, Case{1, 8, false}, Case{2, 4, false},
                          Case{1, 6, true}, Case{1, 7, true}}) {
        SCOPED_TRACE("godown " + std::to_string(c.godown) + " item " + std::to_string(c.item));
        if (c.serial)
            expectSerialStockMatchesDetails(*suite.backend, c.godown, c.item);
        else
            expectBatchStockMatchesDetails(*suite.backend, c.godown, c.item);
    }
}

TEST_F(DemoStock, RecordedMovementsMatchTheSavedDespatches) {
    expectMovementsMatchDespatchLines(*suite.backend);
}

TEST_F(DemoStock, EnquiryViewsSumPerItemAsTheModulesStockQueryReadsThem) {
    // The module's stock query joins the three views by godown, item and
    // location; every reservation must meet exactly one stock row, or it
    // would be counted twice (or not at all).
    struct Case {
        int godown, item;
        double stock, hqIssued, confirmed, unconfirmed;
    };
    const Case cases[] = {
        {1, 1, 60, 0, 54, 0},  // rice: 1001 (10), 1002 (38), 1010 (4), 1013 (2)
        {1, 3, 90, 20, 34, 6}, // soap: HQ1/77 (20); 1001, 1007, 1008 confirmed; 1004 not
        {1, 6, 6, 0, 5, 0},    // phones: 1002 (3), 1006 (2)
        {2, 1, 40, 5, 5, 0},   // rice in the depot: HQ2/12 (5), 2001 (5)
        {2, 9, 50, 0, 0, 10},  // oil: 2002 unconfirmed
    };
    for (const Case& c : cases) {
        const std::string g = std::to_string(c.godown), i = std::to_string(c.item);
        auto rows = suite.backend->queryNative(
            "SELECT SUM(gs.gsStock), SUM(COALESCE(ri.issuedgood, 0)), SUM(COALESCE(si.confqty, 0)), "
            "SUM(COALESCE(si.nonconfqty, 0)) FROM vwinquirygodownstockalllocation gs "
            "LEFT OUTER JOIN vwGodownIssuedItems ri ON gs.gsgodownid = ri.indgodownid AND gs.gsitemid = ri.inditemid "
            "AND gs.gslocationid = ri.indlocationid "
            "LEFT OUTER JOIN vwSpecialInvoiceItemStatus si ON gs.gsgodownid = si.godownid AND gs.gsitemid = si.itemid "
            "AND gs.gslocationid = si.locationid WHERE gs.gsitemid = " + i + " AND gs.gsgodownid = " + g);
        ASSERT_EQ(rows.rows.size(), 1u);
        const auto& r = rows.rows[0];
        EXPECT_DOUBLE_EQ(r[0].toDouble(), c.stock) << "stock, godown " << g << " item " << i;
        EXPECT_DOUBLE_EQ(r[1].toDouble(), c.hqIssued) << "HQ issued, godown " << g << " item " << i;
        EXPECT_DOUBLE_EQ(r[2].toDouble(), c.confirmed) << "confirmed, godown " << g << " item " << i;
        EXPECT_DOUBLE_EQ(r[3].toDouble(), c.unconfirmed) << "unconfirmed, godown " << g << " item " << i;
    }
}

}  // namespace

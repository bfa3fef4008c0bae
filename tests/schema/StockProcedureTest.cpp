// spUpdateGodownStockSpecial on the embedded database: "F" takes a despatch's
// lines from godown stock location by location, "R" gives back exactly that.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "tests/schema/StockChecks.h"
#include "tests/schema/TempDatabase.h"

namespace {

using namespace schema::testing;
using StockKey = std::tuple<long, long, long, long>;  // godown, item, location, shipment
using Stock = std::map<StockKey, double>;

// The raw stock table is read, not the views, and keyed by godown, item, location and shipment.
// Zero rows are dropped so that two snapshots compare equal even when the procedure has left rows
// at 0.
Stock stockOf(db::sqlite::SqliteBackend& backend) {
    Stock stock;
    for (const auto& r : backend.queryNative(
             "SELECT gstGodownId, gstItemId, gstLocationId, gstShipmentId, gstStock FROM loiGodownStock").rows) {
        double value = r[4].toDouble();
        if (value != 0)  // a row at 0 holds no stock; the procedure may add such rows
            stock[{static_cast<long>(r[0].toDouble()), static_cast<long>(r[1].toDouble()),
                   static_cast<long>(r[2].toDouble()), static_cast<long>(r[3].toDouble())}] = value;
    }
    return stock;
}

// A key without a row reads as 0, which matches stockOf dropping zero rows.
double at(const Stock& stock, StockKey key) {
    auto it = stock.find(key);
    return it == stock.end() ? 0 : it->second;
}

// Slot 0 receives the return value, slot 1 is the despatch, slot 2 the godown and slot 3 the
// action. A nonzero return is recorded as a test failure, not thrown.
void call(db::sqlite::SqliteBackend& backend, vb::Variant despatch, int godown, const char* action) {
    std::vector<vb::Variant> params{vb::Variant(), std::move(despatch), vb::Variant(godown), vb::Variant(action)};
    backend.callProcedure("spUpdateGodownStockSpecial", params);
    EXPECT_EQ(params[0].toDouble(), 0) << "return value";
}

// The defaults mean that {1, 40} is 40 good units of item 1, none bad, in shipment 1.
struct Line {
    long item;
    double good;
    double bad = 0;
    long shipment = 1;
};

// Only detail rows are written here, each with shop 1 and packing type 1. No header row is added.
void addDespatch(db::sqlite::SqliteBackend& backend, int id, int godown, const std::vector<Line>& lines) {
    for (const Line& l : lines) {
        std::vector<vb::Variant> p{vb::Variant(id), vb::Variant(godown), vb::Variant(static_cast<long long>(l.item)),
                                   vb::Variant(static_cast<long long>(l.shipment)), vb::Variant(l.good),
                                   vb::Variant(l.bad)};
        backend.queryNative("INSERT INTO MEiSpecialDespatchToShopdetail (ddDespatchid, ddGodownid, ddShopid, dditemid, "
                            "ddShipmentid, ddItemGoodQty, ddItemBadQty, ddPackingTypeid) VALUES (?, ?, 1, ?, ?, ?, ?, 1)",
                            p);
    }
}

TEST(StockProcedure, ReversingASavedDespatchGivesItsStockBackAndApplyingTakesItAgain) {
    SuiteFile suite;
    auto& db = *suite.backend;
    const Stock before = stockOf(db);

    // Despatch 5 of godown 1 comes from the demo data. "R" gives back what its recorded movements
    // took.
    call(db, vb::Variant(5), 1, "R");
    Stock reversed = stockOf(db);
    EXPECT_DOUBLE_EQ(at(reversed, {1, 6, 4, 1}), 8);   // phones back in the secure cage
    EXPECT_DOUBLE_EQ(at(reversed, {1, 5, 3, 1}), 30);  // yoghurt back in the cold room
    // After the reversal, the despatch's movement quantities sum to 0; having no rows at all would
    // also read as 0.
    EXPECT_EQ(nativeNumber(db, "SELECT SUM(gsmQty) FROM loiGodownStockMovement WHERE gsmTransactionId = 5 AND gsmGodownId = 1"), 0);

    call(db, vb::Variant(5), 1, "F");
    // Applying again must reproduce the starting stock for every location and shipment.
    EXPECT_EQ(stockOf(db), before);
    expectMovementsMatchDespatchLines(db);
}

TEST(StockProcedure, ApplyTakesLocationsInOrderAndReverseRestoresExactly) {
    struct Case {
        const char* name;
        int godown;
        std::vector<Line> lines;
        std::vector<std::pair<StockKey, double>> afterApply;
    };
    // The first two cases show that item 1 holds 60 over locations 1 and 2. Taking 40 leaves 0 +
    // 20; taking 70 empties location 2 and leaves the 10 short on location 1. Taking 3 good and 2
    // bad soap leaves 90 - 5 = 85, and the godown without locations goes from 40 to 33 at location
    // 0.
    const std::vector<Case> cases{
        {"spans two locations", 1, {{1, 40}}, {{{1, 1, 1, 1}, 0}, {{1, 1, 2, 1}, 20}}},
        {"more than the stock: the lowest location goes negative", 1, {{1, 70}},
         {{{1, 1, 1, 1}, -10}, {{1, 1, 2, 1}, 0}}},
        {"no stock row: a new one at location 0", 1, {{9, 4}}, {{{1, 9, 0, 1}, -4}}},
        {"bad quantity leaves the godown too", 1, {{3, 3, 2}}, {{{1, 3, 1, 1}, 85}}},
        {"decimal quantities over two lines", 1, {{3, 0.1}, {3, 0.2}}, {{{1, 3, 1, 1}, 89.7}}},
        {"godown without locations keeps stock at 0", 2, {{1, 7}}, {{{2, 1, 0, 1}, 33}}},
        {"a shipment without stock rows: the item's lowest location", 1, {{1, 5, 0, 2}},
         {{{1, 1, 1, 2}, -5}, {{1, 1, 1, 1}, 35}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh database, so despatch 50's movements from one case cannot mix
        // into the next.
        SuiteFile suite;
        auto& db = *suite.backend;
        const Stock before = stockOf(db);
        addDespatch(db, 50, c.godown, c.lines);

        call(db, vb::Variant(50), c.godown, "F");
        Stock applied = stockOf(db);
        // The tolerance absorbs binary rounding: 90 - 0.1 - 0.2 is not exactly 89.7 as a double.
        for (const auto& [key, value] : c.afterApply)
            EXPECT_NEAR(at(applied, key), value, 1e-9)
                << "location " << std::get<2>(key) << " shipment " << std::get<3>(key);
        expectMovementsMatchDespatchLines(db);

        // "R" must give back precisely what "F" recorded, including the decimal quantities.
        call(db, vb::Variant(50), c.godown, "R");
        EXPECT_EQ(stockOf(db), before);  // exactly, not nearly
    }
}

/// The save's own order: the lines' stock first ("F"), then the location rows
/// replaced whole, one row at a time.
void writeLocationRows(db::sqlite::SqliteBackend& backend, int id, const std::vector<std::pair<int, double>>& rows) {
    // The despatch's location rows are replaced whole, and detail ids restart at 1. Every row is
    // item 1, packing type 1 and confirmed, with the same figure as pack and base quantity.
    backend.queryNative("DELETE FROM loiLocationIssueDetails WHERE lidInterfaceId = 5009 AND lidGodownId = 1 "
                        "AND lidTransactionId = " + std::to_string(id));
    int detail = 0;
    for (const auto& [location, quantity] : rows) {
        std::vector<vb::Variant> p{vb::Variant(id), vb::Variant(++detail), vb::Variant(location), vb::Variant(quantity),
                                   vb::Variant(quantity)};
        backend.queryNative("INSERT INTO loiLocationIssueDetails (lidInterfaceId, lidGodownId, lidTransactionId, "
                            "lidDetailId, lidLocationId, lidItemId, lidItemQty, lidpackingtypeid, lidPakingQty, "
                            "lidConfirmed) VALUES (5009, 1, ?, ?, ?, 1, ?, 1, ?, 1)",
                            p);
    }
}

TEST(StockProcedure, StockIsTakenFromTheLocationsTheDespatchNamesThroughEditsAndCancellation) {
    SuiteFile suite;
    auto& db = *suite.backend;
    const Stock before = stockOf(db);
    // The header row is what lets expectMovementsMatchDespatchLines, which walks the headers,
    // check despatch 50.
    db.queryNative("INSERT INTO MEiSpecialDespatchToShopheader (dhDespatchID, dhDespatchNo, dhGodownID, dhShopID, "
                   "dhIssueNoteID, dhcancelled) VALUES (50, 'SD1/50', 1, 2, 1002, 0)");
    addDespatch(db, 50, 1, {{1, 38}});

    struct Step {
        const char* name;
        std::vector<std::pair<int, double>> rows;  // location, quantity
        double location1, location2;               // rice left there afterwards
    };
    // These figures follow from the location rows written, with locations 1 and 2 holding 35 and
    // 25 beforehand. For example, 35 - 35 = 0 and 25 - 3 = 22; then 35 - 30 = 5 and 25 - 8 = 17;
    // then 35 - 13 = 22 and 25 - 25 = 0.
    const Step steps[] = {
        {"new: 35 + 3, as the locations come", {{1, 35}, {2, 3}}, 0, 22},
        {"edited: 5 moved from location 1 to location 2", {{1, 30}, {2, 8}}, 5, 17},
        {"edited: all from location 2, listed first", {{2, 25}, {1, 13}}, 22, 0},
    };
    bool first = true;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Each edit first reverses the previous save so the despatch's quantity is taken only
        // once; the first step has nothing to reverse.
        if (!first) call(db, vb::Variant(50), 1, "R");
        first = false;
        call(db, vb::Variant(50), 1, "F");
        writeLocationRows(db, 50, step.rows);
        const Stock now = stockOf(db);
        EXPECT_NEAR(at(now, {1, 1, 1, 1}), step.location1, 1e-9);
        EXPECT_NEAR(at(now, {1, 1, 2, 1}), step.location2, 1e-9);
        expectLocationStockMatchesDetails(db);
        expectMovementsMatchDespatchLines(db);
    }

    // The cancellation: header first, then "R", then the issue rows.
    db.queryNative("UPDATE MEiSpecialDespatchToShopheader SET dhcancelled = 1 WHERE dhDespatchID = 50 AND dhGodownID = 1");
    // "R" runs with the header already cancelled. Cancelling the issue rows afterwards takes them
    // out of the location check.
    call(db, vb::Variant(50), 1, "R");
    db.queryNative("UPDATE loiLocationIssueDetails SET lidCancel = 1 WHERE lidInterfaceId = 5009 AND lidGodownId = 1 "
                   "AND lidTransactionId = 50");
    EXPECT_EQ(stockOf(db), before);
    expectLocationStockMatchesDetails(db);
    expectMovementsMatchDespatchLines(db);
    // Once the despatch is reversed and cancelled, the procedure leaves no row in
    // loiGodownStockPlacement.
    EXPECT_EQ(nativeNumber(db, "SELECT COUNT(*) FROM loiGodownStockPlacement"), 0);
}

TEST(StockProcedure, ADespatchWithoutMovementRecordsIsGivenBackOnceFromItsLines) {
    SuiteFile suite;
    auto& db = *suite.backend;
    const Stock before = stockOf(db);
    // SD1/2 (soap 10 from location 1) as saved before movements were recorded.
    db.queryNative("DELETE FROM loiGodownStockMovement WHERE gsmGodownId = 1 AND gsmTransactionId = 2");

    // Without movement records, "R" gives back the lines' quantity: 10 soap at location 1.
    call(db, vb::Variant(2), 1, "R");
    EXPECT_DOUBLE_EQ(at(stockOf(db), {1, 3, 1, 1}), at(before, {1, 3, 1, 1}) + 10);
    // A second "R" must not add another 10.
    call(db, vb::Variant(2), 1, "R");
    EXPECT_DOUBLE_EQ(at(stockOf(db), {1, 3, 1, 1}), at(before, {1, 3, 1, 1}) + 10) << "given back twice";
    call(db, vb::Variant(2), 1, "F");  // the edit's save takes the lines again
    EXPECT_EQ(stockOf(db), before);

    // SD1/4 was cancelled, header and issue rows, before records were kept.
    call(db, vb::Variant(4), 1, "R");
    EXPECT_EQ(stockOf(db), before);
}

TEST(StockProcedure, SecondReverseChangesNothing) {
    SuiteFile suite;
    auto& db = *suite.backend;
    // The first "R" gives back what despatch 2's movements recorded; the second must find nothing
    // left to give back.
    call(db, vb::Variant(2), 1, "R");
    const Stock once = stockOf(db);
    call(db, vb::Variant(2), 1, "R");
    EXPECT_EQ(stockOf(db), once);
}

TEST(StockProcedure, ReachedThroughACommandWithTheIdAsTextAndALowerCaseAction) {
    SuiteFile suite;
    const Stock before = stockOf(*suite.backend);
    // A second connection on the same file goes through db::Command, and the result is read back
    // through the suite's backend.
    db::Connection connection = schema::openSuiteDatabase(suite.path);
    // The procedure name's case differs from the registered name, the id is the text "5" and the
    // action is a lower-case "r"; all three must be accepted.
    db::Command reverse(connection, "SpUpdateGodownStockSpecial");
    reverse.Parameters = {vb::Variant(), vb::Variant("5"), vb::Variant(1), vb::Variant("r")};
    reverse.Execute();
    EXPECT_DOUBLE_EQ(at(stockOf(*suite.backend), {1, 6, 4, 1}), 8);

    db::Command apply(connection, "spUpdateGodownStockSpecial");
    apply.Parameters = {vb::Variant(), vb::Variant("5"), vb::Variant(1), vb::Variant("F")};
    apply.Execute();
    EXPECT_EQ(stockOf(*suite.backend), before);
}

TEST(StockProcedure, RefusesAMissingOrUnknownArgumentAndLeavesStockAlone) {
    struct Case {
        const char* name;
        std::vector<vb::Variant> params;
    };
    const std::vector<Case> cases{
        {"unknown action", {vb::Variant(), vb::Variant(5), vb::Variant(1), vb::Variant("X")}},
        {"empty action", {vb::Variant(), vb::Variant(5), vb::Variant(1), vb::Variant("")}},
        {"no action", {vb::Variant(), vb::Variant(5), vb::Variant(1)}},
        {"null despatch", {vb::Variant(), vb::Variant(vb::Null), vb::Variant(1), vb::Variant("R")}},
        {"despatch not a number", {vb::Variant(), vb::Variant("five"), vb::Variant(1), vb::Variant("R")}},
    };
    SuiteFile suite;
    const Stock before = stockOf(*suite.backend);
    // Each case is copied because the call may write into its parameter list.
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        try {
            suite.backend->callProcedure("spUpdateGodownStockSpecial", c.params);
            ADD_FAILURE() << "no error";
        } catch (const db::Error& e) {
            // Every refusal is a kErrCommand that names the procedure. Stock is compared after
            // each case, so a refusal must happen before any change is made.
            EXPECT_EQ(e.number(), db::kErrCommand);
            EXPECT_NE(e.description().find("spUpdateGodownStockSpecial"), std::string::npos) << e.description();
        }
        EXPECT_EQ(stockOf(*suite.backend), before);
    }
}

TEST(StockProcedure, RunsInsideTheCallersTransactionAndGoesWithItsRollback) {
    SuiteFile suite;
    auto& db = *suite.backend;
    const Stock before = stockOf(db);
    // The caller's transaction opens before the call. Rolling it back undoes both the stock change
    // and the movement changes, so despatch 5 again has its two movement rows.
    db.begin();
    call(db, vb::Variant(5), 1, "R");
    EXPECT_TRUE(db.inTransaction());
    EXPECT_DOUBLE_EQ(at(stockOf(db), {1, 6, 4, 1}), 8);
    db.rollback();
    EXPECT_EQ(stockOf(db), before);
    EXPECT_EQ(nativeNumber(db, "SELECT COUNT(*) FROM loiGodownStockMovement WHERE gsmTransactionId = 5 AND gsmGodownId = 1"), 2);
}

}  // namespace

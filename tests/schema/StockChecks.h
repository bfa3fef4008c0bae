#pragma once
// Checks that godown stock agrees with the movement details that explain it,
// read with plain native queries.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/db/sqlite/SqliteBackend.h"

namespace schema::testing {

inline double nativeNumber(db::sqlite::SqliteBackend& backend, const std::string& sql) {
    auto rows = backend.queryNative(sql);
    if (rows.rows.empty() || rows.rows[0][0].isNull()) return 0;
    return rows.rows[0][0].toDouble();
}

inline bool same(double a, double b) { return std::fabs(a - b) < 0.0005; }

/// Godown 1 keeps stock by location: every stock row equals the confirmed,
/// uncancelled location arrivals minus issues of its item and location, in
/// base units (an issue row's lidPakingQty; lidItemQty counts packs).
inline void expectLocationStockMatchesDetails(db::sqlite::SqliteBackend& backend) {
    auto rows = backend.queryNative(
        "SELECT gsitemid, gslocationid, SUM(gsStock) FROM vwinquirygodownstockalllocation "
        "WHERE gsgodownid = 1 GROUP BY gsitemid, gslocationid");
    ASSERT_FALSE(rows.rows.empty());
    for (const auto& row : rows.rows) {
        const std::string item = row[0].toString(), location = row[1].toString();
        double arrived = nativeNumber(backend,
            "SELECT SUM(ladItemQty) FROM loilocationArrivalDetails WHERE ladGodownId = 1 AND ladItemId = " + item +
            " AND ladlocationid = " + location + " AND ladConfirmed = 1 AND ladCancel = 0");
        double issued = nativeNumber(backend,
            "SELECT SUM(COALESCE(lidPakingQty, lidItemQty)) FROM loiLocationIssueDetails WHERE lidGodownId = 1 AND lidItemId = " + item +
            " AND lidLocationId = " + location + " AND lidConfirmed = 1 AND lidCancel = 0");
        EXPECT_TRUE(same(row[2].toDouble(), arrived - issued))
            << "item " << item << " location " << location << ": stock " << row[2].toDouble() << ", arrivals "
            << arrived << " less issues " << issued;
    }
}

/// Expiry-tracked items: the stock of a godown equals its batch arrivals
/// minus batch issues.
inline void expectBatchStockMatchesDetails(db::sqlite::SqliteBackend& backend, int godown, int item) {
    const std::string g = std::to_string(godown), i = std::to_string(item);
    double stock = nativeNumber(backend, "SELECT SUM(gsStock) FROM vwinquirygodownstockalllocation WHERE gsgodownid = " +
                                             g + " AND gsitemid = " + i);
    double arrived = nativeNumber(backend, "SELECT SUM(eadItemQty) FROM loiExpiryArrivalDetails WHERE eadGodownId = " +
                                               g + " AND eadItemId = " + i + " AND eadCancel = 0");
    double issued = nativeNumber(backend, "SELECT SUM(eidItemQty) FROM loiExpiryIssueDetails WHERE eidGodownId = " +
                                              g + " AND eidItemId = " + i + " AND eidCancel = 0");
    EXPECT_GT(arrived, 0) << "godown " << g << " item " << i << " has no batch arrivals";
    EXPECT_TRUE(same(stock, arrived - issued))
        << "godown " << g << " item " << i << ": stock " << stock << ", batches " << arrived - issued;
}

/// Serial-numbered items: the stock equals serial arrivals minus the serial
/// issues of despatches (serials issued with an invoice, 5008/5023, leave
/// with its despatch).
inline void expectSerialStockMatchesDetails(db::sqlite::SqliteBackend& backend, int godown, int item) {
    const std::string g = std::to_string(godown), i = std::to_string(item);
    double stock = nativeNumber(backend, "SELECT SUM(gsStock) FROM vwinquirygodownstockalllocation WHERE gsgodownid = " +
                                             g + " AND gsitemid = " + i);
    double arrived = nativeNumber(backend, "SELECT SUM(sadItemQty) FROM loiSerialArrivalDetails WHERE sadGodownID = " +
                                               g + " AND sadItemId = " + i + " AND sadCancel = 0");
    double issued = nativeNumber(backend, "SELECT SUM(sidItemQty) FROM loiSerialIssueDetails WHERE sidGodownID = " +
                                              g + " AND sidItemID = " + i +
                                              " AND sidCancel = 0 AND sidInterfaceID = 5009");
    EXPECT_GT(arrived, 0) << "godown " << g << " item " << i << " has no serial arrivals";
    EXPECT_TRUE(same(stock, arrived - issued))
        << "godown " << g << " item " << i << ": stock " << stock << ", serials " << arrived - issued;
}

/// What the stock procedure recorded for each despatch equals its lines; a
/// cancelled despatch has nothing recorded.
inline void expectMovementsMatchDespatchLines(db::sqlite::SqliteBackend& backend) {
    auto despatches = backend.queryNative(
        "SELECT dhDespatchID, dhGodownID, dhcancelled FROM MEiSpecialDespatchToShopheader");
    ASSERT_FALSE(despatches.rows.empty());
    for (const auto& d : despatches.rows) {
        const std::string id = d[0].toString(), g = d[1].toString();
        double moved = nativeNumber(backend, "SELECT SUM(gsmQty) FROM loiGodownStockMovement WHERE gsmInterfaceId = 5009 "
                                             "AND gsmGodownId = " + g + " AND gsmTransactionId = " + id);
        double lines = nativeNumber(backend, "SELECT SUM(ddItemGoodQty + COALESCE(ddItemBadQty, 0)) FROM "
                                             "MEiSpecialDespatchToShopdetail WHERE ddGodownid = " + g +
                                             " AND ddDespatchid = " + id);
        double expected = d[2].toDouble() != 0 ? 0 : lines;
        EXPECT_TRUE(same(moved, expected)) << "despatch " << id << " of godown " << g << ": moved " << moved
                                           << ", lines " << lines;
    }
}

}  // namespace schema::testing

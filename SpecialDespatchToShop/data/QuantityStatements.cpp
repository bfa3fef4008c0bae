/*
 * Builds the quantity dialog's stock statements per location, per batch and expiry date, and per
 * serial number. Each one sums arrival rows and negated issue rows in an inner UNION ALL, groups
 * the result again and keeps only positive balances. A non-zero transactionId brings in
 * NotIssuedBy, so the edited despatch's own issues stop reducing its stock. The two location
 * statements share one builder whose text ends in AND.
 */
#include "SpecialDespatchToShop/data/QuantityStatements.h"

#include "platform/db/Sql.h"

namespace despatch::quantitysql {

namespace {

std::string id(std::int32_t value) { return std::to_string(value); }

/// The location stock statement up to the join with the location master.
std::string LocationStockUpToLocation(std::int32_t godownId, std::int32_t itemId, std::int32_t transactionId) {
    // A non-zero transactionId is the id of the despatch being edited; 0 means a new one.
    const bool editing = transactionId != 0;
    std::string sql;
    sql.reserve(1024);
    // The inner level takes confirmed, uncancelled arrivals per location, and the issue branch
    // after UNION ALL is negated, so their sum is the balance. For example, 50 in and 20 out at
    // one location leave 30.
    sql += "SELECT locationid, itemid, qty, LoiLocation.lLocationName  FROM"
           "(SELECT locationid, godownId, ItemId, SUM(qty) qty FROM"
           " (SELECT"
           " ladlocationid locationid, ladgodownid godownId, "
           "ladItemId ItemId ,SUM(ladItemQty) Qty  "
           " FROM loilocationArrivalDetails"
           " WHERE ladgodownId = ";
    sql += id(godownId) + " AND ladItemId = " + id(itemId);
    sql += editing ? " AND ladCancel = 0 and ladconfirmed=1" : " AND ladCancel = 0 and ladConfirmed=1";
    sql += " GROUP BY ladlocationid, ladgodownId,ladItemId "
           " UNION ALL"
           // Stock is kept in base units: an issue row's lidPakingQty (its
           // lidItemQty counts packs of its packing type).
           " SELECT lidlocationid, lidgodownId, lidItemId, - SUM(COALESCE(lidPakingQty, lidItemQty))"
           " FROM loilocationIssueDetails"
           " WHERE lidgodownId = ";
    sql += id(godownId) + " AND lidItemId =  " + id(itemId);
    // Editing: the despatch's own issues count as stock again (only its own).
    sql += editing ? " AND lidCancel = 0 and lidconfirmed=1 and  " +
                         NotIssuedBy(transactionId, "lidtransactionid", "lidInterfaceId")
                   : std::string(" AND lidCancel = 0 and lidConfirmed=1");
    // The outer level sums both branches per location, and HAVING drops zero and negative
    // balances. The text ends in AND, so the caller's next condition must not start with one.
    sql += " GROUP BY lidlocationid, lidgodownId,lidItemId) a"
           " GROUP BY locationid, godownId, ItemId HAVING Sum(qty) > 0)B,"
           " LOiLocation WHERE B.LocationId = LOiLocation.lLocationId AND";
    return sql;
}

}  // namespace

// The brackets keep the OR inside the caller's AND chain. For despatch 42, a row with transaction
// 42 and interface 5009 fails both tests and drops out, while transaction 42 of interface 5008 is
// kept.
std::string NotIssuedBy(std::int32_t despatchId, std::string_view transactionColumn, std::string_view interfaceColumn) {
    return "(" + std::string(transactionColumn) + " <> " + id(despatchId) + " or " + std::string(interfaceColumn) +
           " <> 5009)";
}

std::string LocationStock(std::int32_t godownId, std::int32_t itemId, std::int32_t transactionId) {
    // Adds the join with the location master's godown and the order by location id.
    return LocationStockUpToLocation(godownId, itemId, transactionId) +
           (transactionId != 0 ? "  b.GodownId = loiLocation.lGodownId order by locationid asc"
                               : " b.GodownId = loiLocation.lGodownId order by locationid asc");
}

std::string OneLocationStock(std::int32_t godownId, std::int32_t itemId, std::int32_t transactionId,
                             std::string_view locationName) {
    // Uses the same builder and join, narrowed to one location by its quoted name; no ORDER BY is
    // added.
    return LocationStockUpToLocation(godownId, itemId, transactionId) +
           "  b.GodownId = loiLocation.lGodownId and LoiLocation.lLocationName= " + db::quote(locationName) + " ";
}

sql::Lookup PackQuantity(std::int32_t itemId, std::int32_t packingTypeId) {
    // The item and packing type conditions sit in the table text, and the condition part stays
    // empty.
    return {"vwPackQuantity where ItemID= " + id(itemId) + " and PackingTypeID= " + id(packingTypeId), "Quantity", ""};
}

sql::ListFill PackingTypes() { return {"aPackingType", "PackingTypeID", "PackingTypeName", ""}; }

sql::Lookup PackingTypeName(std::int32_t packingTypeId) {
    return {"aPackingType", "PackingTypeName", "PackingTypeID = " + id(packingTypeId)};
}

sql::Lookup LineEditRights(std::int32_t userId, std::int32_t companyId) {
    return {"louserrights", "FunctionRights",
            "userid=" + id(userId) + " and interfaceid=5009" + " and companyid=" + id(companyId)};
}

// Both branches group by expiry date and batch, and so does the outer level, so one batch with two
// expiry dates gives two rows. The outer columns take the arrival branch's names, hence
// eadbatchno. For example, 100 arrived and 100 issued for one date and batch sum to 0, and HAVING
// drops that row.
std::string BatchList(std::int32_t godownId, std::int32_t itemId, std::int32_t transactionId) {
    const bool editing = transactionId != 0;
    std::string sql = std::string("SELECT ExpiryDate, godownId,") + " ItemId, SUM(qty) qty, eadbatchno" + " FROM" +
                      " (SELECT";
    sql += editing ? " eadExpiryDate ExpiryDate, eadgodownId godownId, " : " eadExpiryDate ExpiryDate, eadgodownId godownId,";
    sql += editing ? " eadItemId ItemId , SUM(eadItemQty) Qty, eadbatchno" : " eadItemId ItemId , SUM(eadItemQty) Qty, eadbatchno ";
    sql += std::string(" FROM loiExpiryArrivalDetails") + " WHERE eadgodownId = " + id(godownId) +
           " AND eadItemId = " + id(itemId);
    // Arrivals without a batch number are never offered.
    sql += editing ? " AND eadCancel = 0 " : " AND eadCancel = 0";
    // Issue rows get no batch test: a group with issues only sums below zero, and HAVING drops it.
    sql += editing ? " AND eadbatchno<>'' " : " AND eadbatchno <>'' ";
    sql += std::string(" GROUP BY eadExpiryDate, eadgodownId, eadItemId, eadbatchno") + " UNION ALL" +
           " SELECT eidExpiryDate, eidgodownId, eidItemId, - SUM(eidItemQty), eidbatchno" +
           " FROM loiExpiryIssueDetails" + " WHERE eidgodownId = " + id(godownId) + " AND eidItemId =  " + id(itemId);
    sql += editing ? " AND eidCancel = 0 and " + NotIssuedBy(transactionId, "eIdtransactionid", "eidInterfaceId")
                   : std::string(" AND eidCancel = 0");
    sql += std::string(" GROUP BY eidExpiryDate, eidgodownId, eidItemId, eidbatchno) a") +
           " GROUP BY ExpiryDate, godownId, eadbatchno, ItemId" + " HAVING Sum(qty) > 0 order by expirydate asc";
    return sql;
}

std::string BatchStock(std::int32_t godownId, std::int32_t itemId, std::string_view batchNo,
                       std::int32_t transactionId) {
    // Unlike BatchList, this does not exclude arrivals with a blank batch. The batch is picked in
    // HAVING after grouping, which works because eadbatchno is a grouping column.
    std::string sql = std::string("SELECT ExpiryDate,") + " SUM(qty) qty" + " FROM" + " (SELECT" +
                      " eadExpiryDate ExpiryDate, eadgodownId godownId, " +
                      " eadItemId ItemId , SUM(eadItemQty) Qty,eadbatchno" + " FROM loiExpiryArrivalDetails" +
                      " WHERE eadgodownId = " + id(godownId) + " AND eadItemId = " + id(itemId) +
                      " AND eadCancel = 0" + " GROUP BY eadExpiryDate, eadgodownId, eadItemId,eadbatchno" +
                      " UNION ALL" + " SELECT eidExpiryDate, eidgodownId, eidItemId, - SUM(eidItemQty), eidbatchno" +
                      " FROM loiExpiryIssueDetails" + " WHERE eidgodownId = " + id(godownId) +
                      " AND eidItemId =  " + id(itemId);
    sql += transactionId != 0 ? " AND eidCancel = 0 and " +
                                    NotIssuedBy(transactionId, "eIdtransactionid", "eidInterfaceId")
                              : std::string(" AND eidCancel = 0");
    sql += std::string(" GROUP BY eidExpiryDate, eidgodownId, eidItemId, eidbatchno) a") +
           " GROUP BY ExpiryDate, godownId,eadbatchno, ItemId" + " HAVING Sum(qty) > 0  and eadbatchno= " +
           db::quote(batchNo);
    return sql;
}

// The inner level groups per serial number, packing type and pack quantity, and IsNull turns Null
// into 0 so that Null and 0 rows meet in one group.
std::string SerialStock(std::int32_t godownId, std::int32_t itemId, std::int32_t transactionId) {
    // A serial number's balance is one figure: its issue rows may carry
    // other pack quantities than its arrival (a serial number carrying a
    // quantity leaves in parts), so the outer level groups by the number alone.
    std::string sql =
        std::string(
            "Select b.SerialNo, b.godownId, b.ItemId,MAX(IsNull(b.PackingTypeID,0))PackingTypeID,"
            "MAX(IsNull(b.PackingQty,0))PackingQty, SUM(b.qty) qty From (") +
        "SELECT SerialNo, godownId," + " ItemId,IsNull(PackingTypeID,0)PackingTypeID,IsNull(PackingQty,0)PackingQty, SUM(qty) qty" +
        " FROM" + " (SELECT" + " sadSerialNo SerialNo, sadgodownid godownId, " +
        " sadItemId ItemId ,sadPackingTypeID PackingTypeID,sadPackingQty PackingQty, SUM(sadItemQty) Qty" +
        " FROM loiSerialArrivalDetails" + " WHERE sadgodownId = " + id(godownId) + " AND sadItemId = " + id(itemId) +
        " AND sadCancel = 0" + " GROUP BY sadSerialNo, sadgodownId, sadItemId,sadPackingTypeID,sadPackingQty" +
        " UNION ALL" + " SELECT sidSerialNo, sidgodownId, sidItemId,sidPackingTypeID,sidPackingQty, - SUM(sidItemQty)" +
        " FROM loiSerialIssueDetails" + " WHERE sidgodownId = " + id(godownId) + " AND sidItemId =  " + id(itemId);
    sql += transactionId != 0 ? " AND sidCancel = 0 and " +
                                    NotIssuedBy(transactionId, "sIdtransactionid", "sidInterfaceID")
                              : std::string(" AND sidCancel = 0");
    // At the outer level, MAX keeps the largest packing values among a number's groups and SUM
    // gives its balance. For example, if S arrived with pack quantity 10 and qty 10 and left once
    // with 4 and 4, the result is qty 6 and PackingQty 10.
    sql += std::string(" GROUP BY sidSerialNo, sidgodownId, sidItemId,sidPackingTypeID,sidPackingQty) a") +
           " GROUP BY SerialNo, godownId, ItemId,PackingTypeID,PackingQty" +
           ")b Group By b.SerialNo, b.godownId, b.ItemId" +
           " HAVING Sum(b.qty) > 0 order by b.SerialNo asc";
    return sql;
}

}  // namespace despatch::quantitysql

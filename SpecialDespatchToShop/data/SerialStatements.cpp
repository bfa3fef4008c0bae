/*
 * Builds one query for a serial number's stock in a godown: uncancelled arrivals are summed per
 * serial number, issues are summed negated, and the two sets are joined with UNION ALL and summed
 * again. A row comes back only when the requested serial number's total is positive.
 */
#include "SpecialDespatchToShop/data/SerialStatements.h"

#include "SpecialDespatchToShop/data/QuantityStatements.h"
#include "platform/db/Sql.h"

namespace despatch::serialsql {

std::string SerialNumberStock(std::int32_t godownId, std::int32_t itemId, std::string_view serialNo,
                              std::int32_t transactionId) {
    const std::string godown = std::to_string(godownId);
    const std::string item = std::to_string(itemId);
    std::string sql = std::string("SELECT") + " SUM(qty) qty" + " FROM" + " (SELECT" + " sadgodownId godownId, " +
                      " sadItemId ItemId , SUM(sadItemQty) Qty,sadserialno" + " FROM loiserialArrivalDetails" +
                      " WHERE sadgodownId = " + godown + " AND sadItemId = " + item + " AND sadCancel = 0" +
                      " GROUP BY sadgodownId, sadItemId,sadserialno" + " UNION ALL" +
                      " SELECT sidgodownId, sidItemId, - SUM(sidItemQty), sidserialno" +
                      " FROM loiSerialIssueDetails" + " WHERE sidgodownId = " + godown + " AND sidItemId =  " + item;
    // A non-zero transactionId adds the NotIssuedBy condition on the issue's transaction and
    // interface columns; 0 keeps every uncancelled issue.
    sql += transactionId != 0 ? " AND sidCancel = 0 and " +
                                    quantitysql::NotIssuedBy(transactionId, "sIdtransactionid", "sidInterfaceID")
                              : std::string(" AND sidCancel = 0");
    // The union takes its column names from the first branch, so sadserialno names both sides.
    // Arrivals of 5 against issues of 3 leave qty 2 and a row; issues of 5 leave 0 and no row.
    sql += std::string(" GROUP BY sidgodownId, sidItemId, sidserialno) a") + " GROUP BY godownId,sadserialno, ItemId" +
           " HAVING Sum(qty) > 0  and sadserialno= " + db::quote(serialNo);
    return sql;
}

}  // namespace despatch::serialsql

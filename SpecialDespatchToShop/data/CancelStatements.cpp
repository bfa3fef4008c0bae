/*
 * Builds the statements for cancelling a despatch: the guarded header update, the stock reversal
 * call, the three issue-detail cancellations, and the invoice look-up and release. Each function
 * returns statement text or a procedure call. Ids are formatted from integers, and the reason is
 * bound as parameter 1 of the header update.
 */
#include "SpecialDespatchToShop/data/CancelStatements.h"

namespace despatch::cancelsql {

namespace {

std::string id(std::int32_t value) { return std::to_string(value); }

/// This module's interface id as the statements spell it.
constexpr const char* kInterface = "5009";

}  // namespace

std::string CancelHeader(std::int32_t godownId, std::int32_t despatchId) {
    // The flag conditions treat NULL like 0, so a header whose flags were never set can still be
    // cancelled. A header that is already cancelled or posted matches no row.
    return std::string("update MEiSpecialDespatchToShopheader set dhcancelled = 1 ,") + " dhCancelledRemarks = ?" +
           " where dhgodownid=" + id(godownId) + " and dhdespatchid  = " + id(despatchId) +
           " and (dhcancelled = 0 or dhcancelled is null) and (dhposted = 0 or dhposted is null)";
}

sql::ProcedureCall ReverseStock(std::int32_t godownId, std::int32_t despatchId) {
    // The procedure's first argument is left Empty and the despatch id goes in as text. The godown
    // id goes in as a number, and "R" is the last argument.
    return {"SpUpdateGodownStockSpecial", {vb::Variant(), vb::Variant(id(despatchId)), godownId, vb::Variant("R")}};
}

std::string CancelLocationIssues(std::int32_t godownId, std::int32_t despatchId) {
    return std::string("UPDATE loiLocationIssueDetails") + " SET lidCancel = 1" + " WHERE lidInterfaceId = " +
           kInterface + " AND lidGodownId = " + id(godownId) + " AND lidTransactionId = " + id(despatchId);
}

std::string CancelExpiryIssues(std::int32_t godownId, std::int32_t despatchId) {
    return std::string("UPDATE loiexpiryIssueDetails") + " SET eidCancel = 1" + " WHERE eidInterfaceId = " +
           kInterface + " AND eidGodownId = " + id(godownId) + " AND eidTransactionId = " + id(despatchId);
}

std::string CancelSerialIssues(std::int32_t godownId, std::int32_t despatchId) {
    return std::string("UPDATE loiserialIssueDetails") + " SET sidCancel = 1" + " WHERE sidInterfaceId = " +
           kInterface + " AND sidGodownId = " + id(godownId) + " AND sidTransactionId = " + id(despatchId);
}

std::string DespatchInvoice(std::int32_t godownId, std::int32_t despatchId) {
    return "select dhissuenoteid, dhshopid from meispecialdespatchtoshopheader where dhdespatchid= " +
           id(despatchId) + " and dhGodownID=" + id(godownId);
}

// Both ids come from the row that DespatchInvoice reads. Despatch is reset on every detail row of
// that invoice, godown and shop.
std::string ReleaseInvoice(std::int32_t godownId, std::int32_t invoiceId, std::int32_t shopId) {
    return std::string("update losSpecialInvoiceDetail set despatch=0 ") + "where idInvoiceID=" + id(invoiceId) +
           " and idGodownID=" + id(godownId) + " and idshopid=" + id(shopId);
}

}  // namespace despatch::cancelsql

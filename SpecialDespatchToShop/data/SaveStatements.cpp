/*
 * Builds the SQL texts, look-ups and procedure call used when a despatch is saved: checks of close
 * date, posting and existing despatches, header look-ups, line and stock statements, and deletes
 * of the despatch's location, expiry and serial issue rows. Ids go in as unquoted decimal digits;
 * typed texts are bound through the header's parameterised inserts. The three issue deletes share
 * one where clause keyed by this module's interface id.
 */
#include "SpecialDespatchToShop/data/SaveStatements.h"

namespace despatch::savesql {

namespace {

// Decimal digits of an id, e.g. 7 gives "7".
std::string id(std::int32_t value) { return std::to_string(value); }

/// This module's interface id as the statements spell it.
constexpr const char* kInterface = "5009";

/// A live despatch of the invoice: its header and lines, joined to the invoice.
constexpr const char* kInvoiceGuardTables =
    " losSpecialInvoiceheader  SIH "
    " inner join losSpecialInvoiceDetail SID on "
    " SIH.ihShopid = SID.idShopid And SIH.ihInvoiceId = SID.idInvoiceId "
    " inner join MEiSpecialDespatchToShopheader SDH on "
    " SDH.dhIssueNoteID = SIH.ihInvoiceId And SDH.dhShopid = SIH.ihShopid And SDH.dhgodownid = SID.idGodownID and "
    "SDH.dhCancelled=0 "
    " inner join MEiSpecialDespatchToShopdetail SDD on "
    " SDD.ddDespatchid=SDH.dhdespatchid and SDD.ddGodownid=SDH.dhgodownid and SDD.ddShopid=SDH.dhShopid ";

// With columns lidInterfaceId, lidGodownId, lidTransactionId, godown 3 and despatch 120 this gives
// " WHERE lidInterfaceId = 5009 AND lidGodownId = 3 AND lidTransactionId = 120". The leading space
// matters because the location delete's table name has no trailing one.
std::string IssueDetailKey(const char* interfaceColumn, const char* godownColumn, const char* transactionColumn,
                           std::int32_t godownId, std::int32_t despatchId) {
    return std::string(" WHERE ") + interfaceColumn + " = " + kInterface + " AND " + godownColumn + " = " +
           id(godownId) + " AND " + transactionColumn + " = " + id(despatchId);
}

}  // namespace

// max() yields one row holding the latest close date for the godown.
std::string GodownCloseDate(std::int32_t godownId) {
    return "select max(closedate) closedate from vwGodownCloseDate where Godownid=" + id(godownId);
}

sql::Lookup DespatchPosted(std::int32_t godownId, std::int32_t despatchId) {
    return {"MEiSpecialDespatchToShopheader", "dhposted",
            "dhdespatchid='" + id(despatchId) + "'" + " and dhgodownid=" + id(godownId)};
}

// The joined guard tables act as the look-up's source, so only despatches with dhCancelled=0 that
// have at least one detail line can be found.
sql::Lookup DespatchOfInvoice(std::int32_t invoiceId, std::int32_t shopId, std::int32_t godownId) {
    return {kInvoiceGuardTables, "dhdespatchno",
            "ihInvoiceId='" + id(invoiceId) + "'" + " and ihShopid=" + id(shopId) + " and dhgodownid= " + id(godownId)};
}

// Only items with expirynoofdays greater than zero return rows, one per distinct arrival of the
// item in the godown.
std::string ExpiryArrivalsOfItem(std::int32_t itemId, std::int32_t godownId) {
    return std::string("SELECT distinct a.expirynoofdays,a.itemid,b.eaditemid,b.eadinterfaceid,b.eadgodownid, ") +
           "b.eadtransactionid from aitem a ,loiexpiryarrivaldetails b where itemid =" + id(itemId) +
           " and expirynoofdays>0 and a.itemid = b.eaditemid  " + "and eadgodownid = " + id(godownId);
}

// The godown filter is folded into the source and the condition stays blank, so the next id is
// counted per godown.
sql::Lookup NextDespatchId(std::int32_t godownId) {
    return {"MEiSpecialDespatchToShopheader where dhgodownid=" + id(godownId), "dhDespatchID", ""};
}

// The caller names the rate field; it is used as given.
sql::Lookup InvoiceRate(std::string_view field, std::int32_t invoiceId, std::int32_t shopId) {
    return {"losSpecialInvoiceHeader", std::string(field), "IhInvoiceId = " + id(invoiceId) + " And IhShopId=" + id(shopId)};
}

sql::Lookup GodownDepartment(std::int32_t godownId) { return {"aGodown", "departmentid", " godownid = " + id(godownId)}; }

std::string StampUpdateTime(std::int32_t godownId, std::int32_t despatchId) {
    return "Update MEiSpecialDespatchToShopheader set updatetime=getdate() where dhdespatchid=" + id(despatchId) +
           "  and  dhgodownid=" + id(godownId);
}

std::string DeleteLines(std::int32_t godownId, std::int32_t despatchId) {
    return "delete from MEiSpecialDespatchToShopdetail where ddgodownid=" + id(godownId) +
           " and ddDespatchid = " + id(despatchId);
}

// The first parameter is an empty Variant, followed by despatch id, godown id and the direction
// letter.
sql::ProcedureCall UpdateStock(std::int32_t godownId, std::int32_t despatchId, const char* direction) {
    return {"spUpdateGodownStockSpecial", {vb::Variant(), despatchId, godownId, direction}};
}

// Only lines with a requested quantity above zero are marked.
std::string MarkInvoiceDespatched(std::int32_t invoiceId, std::int32_t godownId, std::int32_t shopId) {
    return std::string("update losSpecialInvoiceDetail set despatch = 1 where ") + " reqqty>0 and idInvoiceID= " +
           id(invoiceId) + " and idGodownID=" + id(godownId) + " and idshopid=" + id(shopId);
}

std::string DeleteLocationIssues(std::int32_t godownId, std::int32_t despatchId) {
    return "DELETE FROM loiLocationIssueDetails" +
           IssueDetailKey("lidInterfaceId", "lidGodownId", "lidTransactionId", godownId, despatchId);
}

std::string DeleteExpiryIssues(std::int32_t godownId, std::int32_t despatchId) {
    // The table name ends in a space, so the clause's own leading space doubles it.
    return "DELETE FROM loiexpiryissueDetails " +
           IssueDetailKey("eidinterfaceid", "eidgodownid", "eidtransactionid", godownId, despatchId);
}

std::string DeleteSerialIssues(std::int32_t godownId, std::int32_t despatchId) {
    return "DELETE FROM loiSerialissueDetails " +
           IssueDetailKey("sidinterfaceid", "sidgodownid", "sidtransactionid", godownId, despatchId);
}

}  // namespace despatch::savesql

/*
 * Builds the SQL texts and CommonDb look-ups of the despatch register: the list of a godown's
 * despatches joined to their special invoices, the narrowing of that list to one row, grid
 * headers, user rights and the refresh of an invoice's despatch flags. Ids go in as unquoted
 * decimal digits and the table name goes through db::quote. RegisterRow works on the text
 * RegisterList returns, so the wording of that text matters to it.
 */
#include "SpecialDespatchToShop/data/RegisterStatements.h"

#include "platform/db/Sql.h"
#include "platform/vb/Runtime.h"

namespace despatch::registersql {

namespace {

// Decimal digits of an id, e.g. 42 gives "42" and -7 gives "-7", embedded unquoted.
std::string id(std::int32_t value) { return std::to_string(value); }

}  // namespace

std::string RegisterList(vb::Date fromDate, std::int32_t godownId) {
    // The date is compared as yyyymmdd text with a strict greater-than, so despatches dated on
    // fromDate itself are left out. Each header pairs with the invoice whose id is its
    // dhIssueNoteID and whose shop is its own shop.
    return std::string("select dhDespatchid,dhDespatchno,dhDespatchdate,IhInvoiceNo,dhRemarks, ") +
           " case dhcancelled when 1 then 'Yes' when 0 then 'No' end,dhCarrier ,case dhposted when 1 then "
           "'Yes' when 0 then 'No' end " +
           "from " + "MEiSpecialDespatchToShopheader a, losspecialinvoiceheader b" +
           " where  a.dhIssueNoteID =b.IhInvoiceID and dhShopID=IhShopID and dhDespatchdate>'" +
           vb::Format(fromDate, "yyyymmdd") + "' and dhGodownID=" + id(godownId) + " order by dhDespatchid";
}

std::string RegisterRow(std::string_view registerList, std::string_view condition) {
    // Cuts the text just before "order by": for "select x from t where a=1 order by b" with
    // condition "c=5" the result is "select x from t where a=1  and c=5". With no "order by" the
    // whole text is kept.
    const long orderBy = vb::InStr(1, registerList, "order by", true);
    const std::string base = orderBy > 0 ? vb::Left(registerList, orderBy - 1) : std::string(registerList);
    // The register list already has a where clause, so the condition joins it with " and "; a text
    // without "where" gets one.
    return base + (vb::InStr(1, base, "where", true) > 0 ? " and " : " where ") + std::string(condition);
}

std::string EditedRowCondition(std::int32_t despatchId) { return "dhDespatchId = " + id(despatchId); }

std::string NewRowCondition(std::int32_t despatchId) { return "dhDespatchid=" + id(despatchId); }

std::string GridHeaders(std::string_view tableName) {
    return "select tc.columnheader,tc.columnname from atables t, " +
           std::string(" atablecolumns tc where t.tableid = tc.tableid and tablename =") + db::quote(tableName);
}

std::string UserRights(std::int32_t userId) {
    return "select functionrights from louserrights where userid = " + id(userId) + " and interfaceid = " + "5009";
}

std::string RefreshInvoiceOf(std::int32_t godownId, std::int32_t despatchId) {
    return "Select dhissuenoteid,dhshopid from meispecialdespatchtoshopheader" + std::string(" where dhdespatchid=") +
           id(despatchId) + " AND " + " dhgodownid=" + id(godownId);
}

std::string RefreshDespatchFlags(std::int32_t invoiceId, std::int32_t shopId) {
    return "Update losspecialinvoicedetail set despatch= " + std::string("despatch where idinvoiceid=") +
           id(invoiceId) + " and idshopid=" + id(shopId);
}

// The blank condition reads the first row of the package settings.
sql::Lookup AliasEnabled() { return {"aPAckageSettings", "Alias", ""}; }

sql::Lookup AliasCaption(std::int32_t aliasId) { return {"aAlias", "Alias", "Aliasid=" + id(aliasId)}; }

sql::Lookup BackDays(std::int32_t godownId) { return {"LOiSettings", "sNoBackDays", "Godownid=" + id(godownId)}; }

// Reads the first matching closedate row, while GodownCloseDate takes the largest.
sql::Lookup CloseDate(std::int32_t godownId) { return {"vwGodownCloseDate", "closedate", "Godownid=" + id(godownId)}; }

}  // namespace despatch::registersql

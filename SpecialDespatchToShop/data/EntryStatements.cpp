/*
 * Builds the statements and look-up descriptions of the despatch entry form. These cover the
 * pending-shop and invoice lists, an invoice's lines for lvwDespatch, the despatch header and its
 * saved lines, the number prefix and running number, item stock and pack capacity, and the
 * issue-detail and breakdown queries. The ListFill, Lookup and ListViewFill values fit the
 * routines of common/LookUp.h. Ids are formatted from integers, and the one text value, a number
 * prefix, goes through db::quote.
 */
#include "SpecialDespatchToShop/data/EntryStatements.h"

#include "platform/db/Sql.h"
#include "platform/vb/Runtime.h"

namespace despatch::entrysql {

namespace {

/// An id as SQL digits.
std::string id(std::int32_t value) { return std::to_string(value); }

/// This module's interface id as the statements spell it.
constexpr const char* kInterface = "5009";

// A shop qualifies while it is active and has a finished, uncancelled, unused invoice. That
// invoice must also have a detail row in this godown that is not yet despatched and still requests
// more than zero.
std::string PendingShopCondition(std::int32_t godownId) {
    return std::string(" ih.ihshopid=shopid and ih.ihcancelled=0 and ih.ihused=0 and ih.ihTransfinished=1 and ") +
           " ActiveShop=1 and ih.ihinvoiceid=d.idinvoiceid and ih.ihshopid=d.idshopid and d.idgodownid=" +
           id(godownId) + " and d.despatch=0 and d.reqqty>0 ";
}

// Only the invoice being edited is listed, and only while its ihNoofOCDetails is 0. No finished
// header may hold this invoice's id in its own ihNoofOCDetails.
std::string EditedInvoiceCondition(std::int32_t invoiceId, std::int32_t shopId) {
    return "ihInvoiceID = " + id(invoiceId) + " and ihshopid = " + id(shopId) +
           " and ihNoofOCDetails=0 and ihInvoiceID not in ( select ihNoofOCDetails from losSpecialInvoiceHeader where "
           "ihNoofOCDetails >0 and ihtransfinished=1)";
}

// These are the join conditions for InvoiceLines' source: each detail line's item, item view, unit
// and packing type. Only lines of rate type 0 with requested quantity above zero are kept, for the
// given invoice, godown and shop.
std::string InvoiceLineCondition(std::int32_t invoiceId, std::int32_t godownId, std::int32_t shopId) {
    return std::string(" aItem.itemid = idItemId ") + " and vwItemDescription.itemid = aItem.itemid " +
           " and aItem.UnitsId = u.UnitId" + " and idInvoiceid = " + id(invoiceId) + " and idratetype = 0 " +
           " and reqqty > 0 " + " and idGodownid = " + id(godownId) + " and idpackingtypeid = aPackingType.packingtypeid" +
           " and idshopid = " + id(shopId);
}

// There is one field per lvwDespatch column, 16 in LineColumn order. colLocation and colLocationId
// both show slno, colShipmentNo shows the literal "skip", and colShipmentId carries the smallest
// shipment id as a constant. Quantities are cast to numeric(18,3) and then to text, so 2.5 shows
// as 2.500. The despatch columns start at the requested quantity and packs, while
// colInvoiceConvertedQty adds the free quantity.
std::vector<std::string> InvoiceLineFields(std::int32_t smallestShipmentId) {
    return {
        "Slno",
        "slno",
        "skip",
        // The item view carries an itemcode of its own: the item table's is meant.
        "aItem.itemcode",
        "vwItemDescription.itemdescription",
        "cast(cast((reqQty + idFreeQuantity) as numeric(18,3)) as varchar(20))",
        "aPackingType.PackingTypeName",
        "cast(cast(IDPquantity as numeric(18,3)) as varchar(20))",
        "cast(cast(reqQty as numeric(18,3)) as varchar(20))",
        "cast(cast(IDPquantity as numeric(18,3)) as varchar(20))",
        "iditemid",
        id(smallestShipmentId),
        "slno",
        "idCostPrice",
        "idPackingTypeid",
        "UnitCode",
    };
}

}  // namespace

// distinct(shopid) collapses the repeats the detail join produces, leaving one entry per shop.
sql::ListFill PendingShops(std::int32_t godownId) {
    return {"aShops,losSpecialInvoiceHeader ih, losspecialinvoicedetail d", "distinct(shopid)", "shopname",
            PendingShopCondition(godownId)};
}

sql::ListFill ActiveShops() { return {"aShops", "shopid", "shopname", " ActiveShop=1 "}; }

sql::ListFill EditedInvoice(std::int32_t invoiceId, std::int32_t shopId) {
    return {"losSpecialInvoiceHeader", "ihInvoiceID", "ihInvoiceNo", EditedInvoiceCondition(invoiceId, shopId)};
}

sql::Lookup GodownDepartment(std::int32_t godownId) { return {"agodown", "DepartmentId", "GodownID = " + id(godownId)}; }

std::string DespatchHeader(std::int32_t godownId, std::int32_t despatchId) {
    return "select * from MEiSpecialDespatchToShopheader where dhgodownid=" + id(godownId) + " and dhdespatchid = '" +
           id(despatchId) + "' ";
}

std::string PackageAccounts(std::int32_t companyId) {
    return "select InventoryID,stocktransfercontrolacc from apackagesettings where companyid=" + id(companyId);
}

// The prefix is the one for the financial year flagged CurFinancialYear = 1, this interface and
// this godown. The session's FinancialID plays no part.
std::string DespatchNoPrefix(std::int32_t companyId, std::int32_t godownId) {
    return "SELECT Prefix FROM aPrefix WHERE CompanyID = " + id(companyId) +
           " AND FinancialId = (Select FinancialId from aFinancialYear where CurFinancialYear = 1) AND InterfaceID = " +
           kInterface + " and godownid=" + id(godownId);
}

// Returns the largest running number that follows the prefix among this godown's despatch numbers.
// A number counts only if it starts with the prefix, is longer than it, and ends in a numeric
// remainder. For example, prefix "SD" with SD7 and SD12 gives 12, and no match gives 0 through
// isnull.
std::string LargestRunningNumber(std::string_view prefix, std::int32_t godownId) {
    const std::string length = std::to_string(vb::Len(prefix));
    const std::string literal = db::quote(prefix);
    return "Select isnull(max(convert(int,right(dhDespatchNo,len(dhDespatchNo)-" + length +
           "))),0) from MEiSpecialDespatchToShopheader where dhGodownID = " + id(godownId) +
           " and len(dhDespatchNo)>len(" + literal + ") and " +
           " isnumeric(isnull(right(dhDespatchNo,len(dhDespatchNo)-" + length +
           "),0)) =1 and substring(dhDespatchNo,1,len(" + literal + "))=" + literal;
}

// Lists the invoices of one shop that have at least one undespatched detail line in this godown.
// Grouping gives each invoice once, however many lines qualify. The inner header must belong to
// the same shop and to a shop of the godown's department.
std::string ShopPendingInvoices(std::int32_t godownId, std::int32_t shopId) {
    return std::string("select a.ihInvoiceid,a.ihInvoiceno ") + " from losSpecialInvoiceHeader a," +
           " losSpecialInvoicedetail b " + " where a.ihinvoiceid =b.idinvoiceid " + " and a.ihShopid=b.idShopid " +
           " and b.reqqty>0 " + " and b.despatch=0 " + " and a.ihCancelled = 0 " + " and b.idGodownid=" +
           id(godownId) + " " + " and a.ihShopid=" + id(shopId) + " and a.ihTransfinished=1 " +
           " and a.ihNoofOCDetails=0 and a.ihInvoiceid not in (select ihNoofOCDetails from  losSpecialInvoiceHeader " +
           "where ihNoofOCDetails >0 and a.ihShopid=losSpecialInvoiceHeader.ihShopid  and   ihtransfinished=1 and " +
           "ihshopid in (select shopid from ashops where departmentid in (select departmentid from agodown where "
           "godownid = " +
           id(godownId) + ")))" + " group by  a.ihInvoiceid,a.ihInvoiceno ";
}

sql::ListViewFill InvoiceLines(std::int32_t invoiceId, std::int32_t godownId, std::int32_t shopId,
                               std::int32_t smallestShipmentId) {
    return {"losSpecialInvoiceDetail, aItem, aUnit u, vwItemDescription, aPackingType",
            InvoiceLineCondition(invoiceId, godownId, shopId), InvoiceLineFields(smallestShipmentId)};
}

sql::Lookup SmallestShipment() { return {"aShipment", "MIN(sShipmentId)", ""}; }

std::string InvoiceRemarks(std::int32_t invoiceId, std::int32_t shopId) {
    return "select IhRemarks from losSpecialInvoiceheader where IhInvoiceID=" + id(invoiceId) + " and IhShopID =" +
           id(shopId) + " and IhCancelled = 0";
}

// The saved lines take their unit codes from each item's unit. As in DespatchHeader, the despatch
// id is written as a quoted literal.
std::string SavedDespatchLines(std::int32_t godownId, std::int32_t despatchId) {
    return std::string("select ddgodownid, dditemid , ddinvqty ddinvqty, ") + " ddItemGoodQty ddItemGoodQty, " +
           " ddItemBadQty ddItemBadQty, ddPackingTypeID, " + " ddPackQty ddPackQty, UnitCode UnitCode, ddCostedPrice " +
           " from MEiSpecialDespatchToShopdetail, aItem i, aUnit u" + " where ddItemId = i.ItemId" +
           " and i.UnitsId = u.UnitId" + " and ddgodownid = " + id(godownId) + " and dddespatchid = '" +
           id(despatchId) + "'";
}

sql::Lookup ItemCode(std::int32_t itemId) { return {"aItem", "itemCode", "itemid = " + id(itemId)}; }

sql::Lookup ItemDescription(std::int32_t itemId) {
    return {"vwItemDescription", "itemDescription", "itemid = " + id(itemId)};
}

sql::Lookup PackingTypeCode(std::int32_t packingTypeId) {
    return {"aPackingType", "PackingTypeCode", "PackingTypeid = " + id(packingTypeId)};
}

// Sums one item's stock in one godown over all its locations. balanceQty is gsstock less
// issuedgood, confqty and nonconfqty, and each of these counts as 0 where its left join finds no
// row.
std::string GodownItemStock(std::int32_t itemId, std::int32_t godownId) {
    return "select gsitemid,gsgodownid,sum(cast(gsStock  as numeric(18,3)))gsstock,sum(isnull(ri.issuedgood,0)) "
           "HQIssuedQty,"
           " sum(isnull(confqty,0)) confQty,sum(isnull(nonconfqty,0)) "
           "nonconfQty,sum(gsstock-(isnull(ri.issuedgood,0)+isnull(confqty,0)+isnull(nonconfqty,0))) balanceQty"
           " From vwinquirygodownstockalllocation GS left outer join vwGodownIssuedItems RI  on "
           "gs.gsgodownid=ri.indgodownid "
           " and GS.GSitemid=ri.inditemid and gs.gslocationid=ri.indlocationid "
           " left outer join vwSpecialInvoiceItemStatus SI on gs.gsgodownid=SI.godownid"
           " and GS.GSitemid=SI.itemid  and gs.gslocationid=SI.locationid "
           " left outer join (select min(sshipmentid) sshipmentid,min(sshipmentno) sshipmentno from ashipment) "
           "ashipment on gsshipmentid=sshipmentid "
           " Where gsitemid= " +
           id(itemId) + " and gsgodownid = " + id(godownId) + " group by gsitemid,gsgodownid";
}

// Keeps only the packing type's capacity rows whose UnitsId equals the item's own UnitsId.
std::string PackCapacity(std::int32_t itemId, std::int32_t packingTypeId) {
    return " SELECT packingTypeId, capacity.Quantity, Counts"
           " FROM aPackingTypeCapacityDetail capacity, aUnit Unit, aItem"
           " WHERE capacity.UnitsId = Unit.UnitId"
           " AND capacity.UnitsId = aItem.UnitsId"
           " AND aItem.ItemId = " +
           id(itemId) + " AND capacity.PackingTypeId = " + id(packingTypeId);
}

// Each issue-detail query reads this interface's rows for one despatch, ordered by detail id. The
// location query also takes the location name, matching on both location id and godown.
std::string ExpiryIssueDetails(std::int32_t godownId, std::int32_t despatchId) {
    return std::string("SELECT * ") + " FROM loiexpiryissueDetails a where" + " eidInterfaceId = " + kInterface +
           " AND eidGodownId = " + id(godownId) + " AND eidTransactionId = " + id(despatchId) + " ORDER BY eidDetailId";
}

std::string SerialIssueDetails(std::int32_t godownId, std::int32_t despatchId) {
    return std::string("SELECT * ") + " FROM loiSerialissueDetails a where" + " sidInterfaceId = " + kInterface +
           " AND sidGodownId = " + id(godownId) + " AND sidTransactionId = " + id(despatchId) + " ORDER BY sidDetailId";
}

std::string LocationIssueDetails(std::int32_t godownId, std::int32_t despatchId) {
    return std::string("SELECT Arrival.*, Location.lLocationName") +
           " FROM loiLocationIssueDetails Arrival, loiLocation Location" +
           " WHERE Arrival.lidLocationId = Location.lLocationId" + " AND Arrival.lidGodownId = Location.lGodownId" +
           " AND lidInterfaceId = " + kInterface + " AND lidGodownId = " + id(godownId) +
           " AND lidTransactionId = " + id(despatchId) + " ORDER BY lidDetailId";
}

// An empty id list gives an empty string rather than a statement with IN (). Ids 4 and 9 give "...
// IN (4,9)".
std::string BreakdownFlagsOfItems(const std::vector<std::int32_t>& itemIds) {
    if (itemIds.empty()) return {};
    std::string sql = "SELECT ItemId, ExpiryNoOfDays, SerialNoActive FROM aItem WHERE ItemId IN (";
    for (std::size_t i = 0; i < itemIds.size(); ++i) sql += (i ? "," : "") + id(itemIds[i]);
    return sql + ")";
}

// Returns the items that have serial issue details under interface 5008 or 5023 for this invoice
// id and godown. DISTINCT lists each item once.
std::string ItemsWithSerialsOfInvoice(std::int32_t invoiceId, std::int32_t godownId) {
    return "SELECT DISTINCT sidItemID FROM loiSerialIssueDetails WHERE (sidInterfaceID = 5008 OR sidInterfaceID = 5023)"
           " AND sidTransactionID = " +
           id(invoiceId) + " AND sidGodownID = " + id(godownId);
}

}  // namespace despatch::entrysql

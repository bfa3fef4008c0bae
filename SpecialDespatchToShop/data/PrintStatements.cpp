/*
 * Builds the despatch note's statements: the company heading look-up, the godown address, the
 * despatch block, the item lines, the footer user and the print dialog's range list. Each is
 * filtered by ids written as digits.
 */
#include "SpecialDespatchToShop/data/PrintStatements.h"

#include "platform/db/Sql.h"

namespace despatch::printsql {

namespace {

std::string id(std::int32_t value) { return std::to_string(value); }

}  // namespace

// field is placed as a column name without quoting, so it must be a column name chosen in code,
// such as Address1.
sql::Lookup CompanyField(std::string_view field, std::int32_t companyId) {
    return {"acompanymaster", std::string(field), "companyid=" + id(companyId)};
}

std::string NoteItems(std::int32_t godownId, std::int32_t despatchId) {
    // One row per despatch line: an item's packing details are not joined,
    // since every packing type would repeat the line.
    return std::string("select a.itemdescription, u.UnitCode, v.ddItemGoodQty") + " from vwspecialdespatch v, " +
           " vwItemDescriptionPrint a, aItem i, aUnit u " + " where a.ItemId = v.ddItemId " +
           " and a.ItemId = i.ItemId " + " and i.UnitsId = u.UnitId" + " and dhdespatchid = " + id(despatchId) +
           " and ddGodownid = " + id(godownId) + " order by a.itemdescription";
}

// These are plain inner joins: a godown whose city or country has no master row returns no row at
// all.
std::string GodownAddress(std::int32_t godownId) {
    return std::string("select GodownName, Address, CityName, CountryName, GodownTelephoneNo, GodownFaxNo") +
           " from agodown s, acountrymaster co, acity  ci where s.countryid = co.countryid and " +
           " ci.cityid = s.cityid and s.godownid=" + id(godownId);
}

std::string NoteDespatch(std::int32_t godownId, std::int32_t despatchId) {
    return std::string("select dhdespatchno,dhdespatchdate,IhInvoiceNo,dhRemarks") +
           " from vwspecialdespatch where dhdespatchid=" + id(despatchId) + " and ddGodownid=" + id(godownId);
}

std::string UserName(std::int32_t userId, std::int32_t godownId) {
    return "select Username from Lousers where userid = " + id(userId) + " and godownid = " + id(godownId);
}

// fromDate goes in quoted through db::quote, and >= keeps the despatches dated on the from-date
// itself.
std::string RangeDespatches(std::string_view fromDate, std::int32_t godownId) {
    return "Select dhDespatchid,dhDespatchNo from MEiSpecialDespatchToShopheader Where dhdespatchdate>=" +
           db::quote(fromDate) + " And dhgodownid=" + id(godownId) + " Order By dhDespatchID";
}

}  // namespace despatch::printsql

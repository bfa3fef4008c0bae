#pragma once
// The statements of saving a despatch (the entry form's OK), in the SQL
// Server dialect the module speaks. Ids go in as plain digits formatted from
// numbers; every text the clerk typed goes in as a bound parameter of the
// inserts (their values in the order of the column lists).

#include <cstdint>
#include <string>
#include <string_view>

#include "SpecialDespatchToShop/data/Statement.h"

namespace despatch::savesql {

// ---- checks ------------------------------------------------------------------------------

/// The godown's last close date (closedate; no row when it was never closed).
std::string GodownCloseDate(std::int32_t godownId);
/// Whether the edited despatch is posted (dhposted).
sql::Lookup DespatchPosted(std::int32_t godownId, std::int32_t despatchId);
/// The number of a live despatch of the godown for the invoice (dhdespatchno).
sql::Lookup DespatchOfInvoice(std::int32_t invoiceId, std::int32_t shopId, std::int32_t godownId);
/// The item's batch arrivals in the godown when it is tracked by expiry date.
std::string ExpiryArrivalsOfItem(std::int32_t itemId, std::int32_t godownId);

// ---- header ------------------------------------------------------------------------------

/// The next despatch id of the godown (CommonDb.fnGetNextMaxNo).
sql::Lookup NextDespatchId(std::int32_t godownId);
/// A rate of the special invoice: ihexchangerate, ihdepexrate or ihexchangerates.
sql::Lookup InvoiceRate(std::string_view field, std::int32_t invoiceId, std::int32_t shopId);
/// The godown's department (departmentid).
sql::Lookup GodownDepartment(std::int32_t godownId);

/// The new header: despatch id, number, add user, date (yyyy/mm/dd), godown,
/// shop, invoice, carrier, vehicle, the three rates, remarks, department.
inline constexpr std::string_view kInsertHeader =
    "insert into MEiSpecialDespatchToShopheader (dhdespatchid, dhDespatchNo, dhRecAdduser, dhdespatchdate, "
    "dhgodownid, dhShopid, dhIssueNoteID, dhCarrier, dhVehicleNo, dhcancelled, dhconexrate, dhdepexrate, "
    "dhexchangerates, dhRemarks, dhselected, dhdepartmentid) "
    "values (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, 0, ?)";
/// The header update of an edited despatch, with its values as parameters
/// (modify user, carrier, vehicle, the three rates, remarks, department, then
/// godown and despatch id). It changes the row only while the despatch is
/// still open, neither cancelled nor posted: no row changed means another
/// workstation closed it meanwhile.
inline constexpr std::string_view kUpdateOpenHeader =
    "update MEiSpecialDespatchToShopheader set dhrecmodifyuser = ?, dhCarrier = ?, dhVehicleNo = ?, "
    "dhconexrate = ?, dhdepexrate = ?, dhexchangerates = ?, dhRemarks = ?, dhselected = 0, "
    "dhdepartmentid = ? where dhgodownid = ? and dhdespatchid = ? and dhcancelled = 0 and dhposted = 0";
/// Stamps the edited header's update time.
std::string StampUpdateTime(std::int32_t godownId, std::int32_t despatchId);

// ---- lines and stock ---------------------------------------------------------------------

/// The edited despatch's lines, deleted before they are written again.
std::string DeleteLines(std::int32_t godownId, std::int32_t despatchId);
/// One line: despatch, godown, shop, item, shipment, costed price, invoice
/// quantity, good quantity, packing type, pack quantity.
inline constexpr std::string_view kInsertLine =
    "insert into MEiSpecialDespatchToShopdetail (ddDespatchid, ddGodownid, ddShopid, dditemid, ddShipmentid, "
    "ddCostedprice, ddinvQty, ddItemGoodQty, ddPackingTypeid, ddPackQty) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
/// The stock procedure: direction "R" takes the despatch's stock movement
/// back, "F" books it.
sql::ProcedureCall UpdateStock(std::int32_t godownId, std::int32_t despatchId, const char* direction);
/// Marks the invoice's lines despatched.
std::string MarkInvoiceDespatched(std::int32_t invoiceId, std::int32_t godownId, std::int32_t shopId);

// ---- issue details -----------------------------------------------------------------------

/// The despatch's location, expiry and serial issue details, deleted before
/// the store grids are written again.
std::string DeleteLocationIssues(std::int32_t godownId, std::int32_t despatchId);
std::string DeleteExpiryIssues(std::int32_t godownId, std::int32_t despatchId);
std::string DeleteSerialIssues(std::int32_t godownId, std::int32_t despatchId);

/// One location row: interface, godown, despatch, row, location, item,
/// quantity, packing type, pack quantity.
inline constexpr std::string_view kInsertLocationIssue =
    "insert into loiLocationIssueDetails (lidinterfaceid, lidgodownid, lidTransactionId, liddetailid, "
    "lidlocationid, liditemid, liditemqty, lidpackingtypeid, lidPakingQty, lidconfirmed) "
    "values (?, ?, ?, ?, ?, ?, ?, ?, ?, 1)";
/// One batch row: interface, godown, despatch, row, expiry date, item,
/// quantity, packing type, pack quantity, batch number.
inline constexpr std::string_view kInsertExpiryIssue =
    "insert into loiexpiryissueDetails (eidinterfaceid, eidgodownid, eidtransactionid, eiddetailid, "
    "eidexpirydate, eiditemid, eiditemqty, eidpackingtypeid, eidpackingqty, eidbatchno) "
    "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
/// One serial number row: interface, godown, despatch, row, serial number,
/// item, quantity, packing type, pack quantity.
inline constexpr std::string_view kInsertSerialIssue =
    "insert into loiSerialissueDetails (sidinterfaceid, sidgodownid, sidtransactionid, siddetailid, sidSerialNo, "
    "siditemid, siditemqty, sidpackingtypeid, sidpackingqty, sidCancel, sidAdjustment, sidFreeQty) "
    "values (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0)";

}  // namespace despatch::savesql

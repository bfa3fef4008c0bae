#pragma once
// The SELECT and UPDATE statements the despatch module sends, as the module
// builds them (T-SQL text with the ids pasted in), with sample values from the
// demo data set: company 1, godown 1, user 1, despatch 5 (SD1/5, two lines),
// cancelled despatch 4 (invoice 1013), invoice 1001 of shop 1, items RICE5 (1),
// YOG500 (5) and CABLER (7). Generated despatches only add rows to the same
// tables, so every statement keeps its rows on a large database too.
//
// Kept free of any benchmark or test framework so that other tools can run
// the same statements.

#include <array>
#include <string_view>

namespace bench {

enum class StatementKind {
    Query,   ///< opened as a record set, every field of every row read
    Update,  ///< run through Connection::Execute
};

struct ModuleStatement {
    std::string_view name;  ///< window or routine it comes from, and what it reads
    StatementKind kind;
    std::string_view sql;
};

// clang-format off
inline constexpr std::array kModuleStatements = {
    // ---- shared routines: currencies, item flags, units, list layouts ----
    ModuleStatement{"rate_cash_group", StatementKind::Query,
        "select a.CashGroupID CurID,SellingRate from aSettings a, ExchangeRateDetail b "
        " Where a.CompanyID = b.CompanyID And a.CashGroupID = b.CurrencyID "
        " and a.companyid=1"},
    ModuleStatement{"rate_company", StatementKind::Query,
        "select a.CurrencyID CurID,SellingRate from acompanymaster a, ExchangeRateDetail b "
        " Where a.CompanyID = b.CompanyID And a.currencyid = b.CurrencyID "
        " and a.Companyid=1"},
    ModuleStatement{"rate_account", StatementKind::Query,
        "select a.currencyid CurID,SellingRate from aaccountmaster a, ExchangeRateDetail b "
        "Where a.CompanyID = b.CompanyID And a.currencyid = b.CurrencyID "
        "and a.accountID=101 and a.companyid=1"},
    ModuleStatement{"rate_department", StatementKind::Query,
        "select depcurrencyid CurID,SellingRate from aDepartmentMaster a, ExchangeRateDetail b "
        "Where a.CompanyID = b.CompanyID And a.depcurrencyid = b.CurrencyID "
        "and a.DepartmentID=1 and a.companyid=1"},
    ModuleStatement{"item_units", StatementKind::Query,
        "select UnitsID from aItem where itemID = 1"},
    ModuleStatement{"item_expiry_days", StatementKind::Query,
        "SELECT ExpiryNoOfDays FROM aItem WHERE ItemId = 5"},
    ModuleStatement{"pack_capacity", StatementKind::Query,
        "select quantity from apackingtypecapacitydetail where packingtypeid=2 and unitsid=1"},
    ModuleStatement{"unit_counts", StatementKind::Query,
        "select counts from aunit where unitid=1"},
    ModuleStatement{"list_view_layout", StatementKind::Query,
        "select * from alistviewdetails where lvwdid=(select lvwid from alistviewheader where  "
        " ltrim(rtrim(upper(lvwtransname)))='SPECIALDESPATCHTOSHOP' and ltrim(rtrim(upper(lvwname)))='LVWDESPATCH'"
        " and ltrim(rtrim(upper(lvwmodulename)))='SPECIALDESPATCHTOSHOP')"},

    // ---- register: list, headers, rights, refresh ----
    ModuleStatement{"register_list", StatementKind::Query,
        "select dhDespatchid,dhDespatchno,dhDespatchdate,IhInvoiceNo,dhRemarks, "
        " case dhcancelled when 1 then 'Yes' when 0 then 'No' end,dhCarrier ,case dhposted when 1 then 'Yes' when 0 then 'No' end "
        "from MEiSpecialDespatchToShopheader a, losspecialinvoiceheader b"
        " where  a.dhIssueNoteID =b.IhInvoiceID and dhShopID=IhShopID and dhDespatchdate>'20261111'"
        " and dhGodownID=1 order by dhDespatchid"},
    ModuleStatement{"register_row", StatementKind::Query,
        "select dhDespatchid,dhDespatchno,dhDespatchdate,IhInvoiceNo,dhRemarks, "
        " case dhcancelled when 1 then 'Yes' when 0 then 'No' end,dhCarrier ,case dhposted when 1 then 'Yes' when 0 then 'No' end "
        "from MEiSpecialDespatchToShopheader a, losspecialinvoiceheader b"
        " where  a.dhIssueNoteID =b.IhInvoiceID and dhShopID=IhShopID and dhDespatchdate>'20261111'"
        " and dhGodownID=1  and dhDespatchId = 5"},
    ModuleStatement{"register_headers", StatementKind::Query,
        "select tc.columnheader,tc.columnname from atables t,  atablecolumns tc where t.tableid = tc.tableid"
        " and tablename ='MEiSpecialDespatchToShopheader'"},
    ModuleStatement{"register_rights", StatementKind::Query,
        "select functionrights from louserrights where userid = 1 and interfaceid = 5009"},
    ModuleStatement{"register_refresh_invoice", StatementKind::Query,
        "Select dhissuenoteid,dhshopid from meispecialdespatchtoshopheader where dhdespatchid=5 AND  dhgodownid=1"},
    ModuleStatement{"register_refresh_flags", StatementKind::Update,
        "Update losspecialinvoicedetail set despatch= despatch where idinvoiceid=1014 and idshopid=6"},

    // ---- cancellation (despatch 4 is already cancelled: rerunning changes nothing) ----
    ModuleStatement{"cancel_header", StatementKind::Update,
        "update MEiSpecialDespatchToShopheader set dhcancelled = 1 , dhCancelledRemarks = 'Wrong shop selected'"
        " where dhgodownid=1 and dhdespatchid  = 4"},
    ModuleStatement{"cancel_locations", StatementKind::Update,
        "UPDATE loiLocationIssueDetails SET lidCancel = 1 WHERE lidInterfaceId = 5009 AND lidGodownId = 1"
        " AND lidTransactionId = 4"},
    ModuleStatement{"cancel_expiry", StatementKind::Update,
        "UPDATE loiexpiryIssueDetails SET eidCancel = 1 WHERE eidInterfaceId = 5009 AND eidGodownId = 1"
        " AND eidTransactionId = 4"},
    ModuleStatement{"cancel_serials", StatementKind::Update,
        "UPDATE loiserialIssueDetails SET sidCancel = 1 WHERE sidInterfaceId = 5009 AND sidGodownId = 1"
        " AND sidTransactionId = 4"},
    ModuleStatement{"cancel_invoice_of", StatementKind::Query,
        "select dhissuenoteid, dhshopid from meispecialdespatchtoshopheader where dhdespatchid= 4 and dhGodownID=1"},
    ModuleStatement{"cancel_release_invoice", StatementKind::Update,
        "update losSpecialInvoiceDetail set despatch=0 where idInvoiceID=1013 and idGodownID=1 and idshopid=1"},

    // ---- text print and print dialog ----
    ModuleStatement{"print_items", StatementKind::Query,
        "select a.itemdescription, u.UnitCode, v.ddItemGoodQty from vwspecialdespatch v, "
        " vwItemDescriptionPrint a left outer join aItemPackingDetail apd  on apd.ItemId = a.ItemId, aItem i, aUnit u "
        " where a.ItemId = v.ddItemId  and a.ItemId = i.ItemId  and i.UnitsId = u.UnitId and dhdespatchid = 5"
        " and ddGodownid = 1 order by a.itemdescription"},
    ModuleStatement{"print_footer_user", StatementKind::Query,
        "select Username from Lousers where userid = 1 and godownid = 1"},
    ModuleStatement{"print_godown", StatementKind::Query,
        "select GodownName, Address, CityName, CountryName, GodownTelephoneNo, GodownFaxNo"
        " from agodown s, acountrymaster co, acity  ci where s.countryid = co.countryid and "
        " ci.cityid = s.cityid and s.godownid=1"},
    ModuleStatement{"print_despatch_block", StatementKind::Query,
        "select dhdespatchno,dhdespatchdate,IhInvoiceNo,dhRemarks from vwspecialdespatch where dhdespatchid=5"
        " and ddGodownid=1"},
    ModuleStatement{"print_range", StatementKind::Query,
        "Select dhDespatchid,dhDespatchNo from MEiSpecialDespatchToShopheader Where dhdespatchdate>='2026/12/02'"
        " And dhgodownid=1 Order By dhDespatchID"},

    // ---- entry form: header, numbering, invoices, lines, stock ----
    ModuleStatement{"entry_header", StatementKind::Query,
        "select * from MEiSpecialDespatchToShopheader where dhgodownid=1 and dhdespatchid = '5' "},
    ModuleStatement{"entry_package_accounts", StatementKind::Query,
        "select InventoryID,stocktransfercontrolacc from apackagesettings where companyid=1"},
    ModuleStatement{"entry_prefix", StatementKind::Query,
        "SELECT Prefix FROM aPrefix WHERE CompanyID = 1 AND FinancialId = (Select FinancialId from aFinancialYear"
        " where CurFinancialYear = 1) AND InterfaceID = 5009 and godownid=1"},
    ModuleStatement{"entry_last_number", StatementKind::Query,
        "Select isnull(max(convert(int,right(dhDespatchNo,len(dhDespatchNo)-4))),0) from MEiSpecialDespatchToShopheader"
        " where dhGodownID = 1 and len(dhDespatchNo)>len('SD1/') and  isnumeric(isnull(right(dhDespatchNo,"
        "len(dhDespatchNo)-4),0)) =1 and substring(dhDespatchNo,1,len('SD1/'))='SD1/'"},
    ModuleStatement{"entry_pending_invoices", StatementKind::Query,
        "select a.ihInvoiceid,a.ihInvoiceno  from losSpecialInvoiceHeader a, losSpecialInvoicedetail b "
        " where a.ihinvoiceid =b.idinvoiceid  and a.ihShopid=b.idShopid  and b.reqqty>0  and b.despatch=0 "
        " and a.ihCancelled = 0  and b.idGodownid=1  and a.ihShopid=1 and a.ihTransfinished=1 "
        " and a.ihNoofOCDetails=0 and a.ihInvoiceid not in (select ihNoofOCDetails from  losSpecialInvoiceHeader "
        "where ihNoofOCDetails >0 and a.ihShopid=losSpecialInvoiceHeader.ihShopid  and   ihtransfinished=1 and "
        "ihshopid in (select shopid from ashops where departmentid in (select departmentid from agodown where"
        " godownid = 1))) group by  a.ihInvoiceid,a.ihInvoiceno "},
    ModuleStatement{"entry_invoice_lines", StatementKind::Query,
        "select itemcode, vwItemDescription.itemdescription, cast(cast((reqQty + idFreeQuantity) as numeric(18,3))"
        " as varchar(20)), aPackingType.PackingTypeName, cast(cast(IDPquantity as numeric(18,3)) as varchar(20)),"
        " cast(cast(reqQty as numeric(18,3)) as varchar(20)), cast(cast(IDPquantity as numeric(18,3)) as varchar(20)),"
        " iditemid, idCostPrice, idPackingTypeid, UnitCode"
        " from losSpecialInvoiceDetail, aItem, aUnit u, vwItemDescription, aPackingType"
        " where  aItem.itemid = idItemId  and vwItemDescription.itemid = aItem.itemid  and aItem.UnitsId = u.UnitId"
        " and idInvoiceid = 1001 and idratetype = 0  and reqqty > 0  and idGodownid = 1"
        " and idpackingtypeid = aPackingType.packingtypeid and idshopid = 1"},
    ModuleStatement{"entry_invoice_remarks", StatementKind::Query,
        "select IhRemarks from losSpecialInvoiceheader where IhInvoiceID=1001 and IhShopID =1 and IhCancelled = 0"},
    ModuleStatement{"entry_saved_lines", StatementKind::Query,
        "select ddgodownid, dditemid , ddinvqty ddinvqty,  ddItemGoodQty ddItemGoodQty,  ddItemBadQty ddItemBadQty,"
        " ddPackingTypeID,  ddPackQty ddPackQty, UnitCode UnitCode, ddCostedPrice "
        " from MEiSpecialDespatchToShopdetail, aItem i, aUnit u where ddItemId = i.ItemId and i.UnitsId = u.UnitId"
        " and ddgodownid = 1 and dddespatchid = '5'"},
    ModuleStatement{"entry_godown_stock", StatementKind::Query,
        "select gsitemid,gsgodownid,sum(cast(gsStock  as numeric(18,3)))gsstock,sum(isnull(ri.issuedgood,0)) HQIssuedQty,"
        " sum(isnull(confqty,0)) confQty,sum(isnull(nonconfqty,0)) nonconfQty,"
        "sum(gsstock-(isnull(ri.issuedgood,0)+isnull(confqty,0)+isnull(nonconfqty,0))) balanceQty"
        " From vwinquirygodownstockalllocation GS left outer join vwGodownIssuedItems RI  on gs.gsgodownid=ri.indgodownid "
        " and GS.GSitemid=ri.inditemid and gs.gslocationid=ri.indlocationid "
        " left outer join vwSpecialInvoiceItemStatus SI on gs.gsgodownid=SI.godownid"
        " and GS.GSitemid=SI.itemid  and gs.gslocationid=SI.locationid "
        " left outer join (select min(sshipmentid) sshipmentid,min(sshipmentno) sshipmentno from ashipment) ashipment"
        " on gsshipmentid=sshipmentid  Where gsitemid= 1 and gsgodownid = 1 group by gsitemid,gsgodownid"},
    ModuleStatement{"entry_store_expiry", StatementKind::Query,
        "SELECT *  FROM loiexpiryissueDetails a where eidInterfaceId = 5009 AND eidGodownId = 1"
        " AND eidTransactionId = 5 ORDER BY eidDetailId"},
    ModuleStatement{"entry_store_serial", StatementKind::Query,
        "SELECT *  FROM loiSerialissueDetails a where sidInterfaceId = 5009 AND sidGodownId = 1"
        " AND sidTransactionId = 5 ORDER BY sidDetailId"},
    ModuleStatement{"entry_store_locations", StatementKind::Query,
        "SELECT Arrival.*, Location.lLocationName FROM loiLocationIssueDetails Arrival, loiLocation Location"
        " WHERE Arrival.lidLocationId = Location.lLocationId AND Arrival.lidGodownId = Location.lGodownId"
        " AND lidInterfaceId = 5009 AND lidGodownId = 1 AND lidTransactionId = 5 ORDER BY lidDetailId"},
    ModuleStatement{"entry_expiry_tracked", StatementKind::Query,
        "SELECT distinct a.expirynoofdays,a.itemid,b.eaditemid,b.eadinterfaceid,b.eadgodownid, "
        "b.eadtransactionid from aitem a ,loiexpiryarrivaldetails b where itemid =5 and expirynoofdays>0"
        " and a.itemid = b.eaditemid  and eadgodownid = 1"},
    ModuleStatement{"save_header_rows", StatementKind::Query,
        "select * from MEiSpecialDespatchToShopheader where dhgodownid=1"},
    ModuleStatement{"save_detail_rows", StatementKind::Query,
        "select * from MEiSpecialDespatchToShopdetail where ddGodownID=1"},
    ModuleStatement{"save_stamp_update_time", StatementKind::Update,
        "Update MEiSpecialDespatchToShopheader set updatetime=getdate() where dhdespatchid=5  and  dhgodownid=1"},
    ModuleStatement{"save_mark_invoice_despatched", StatementKind::Update,
        "update losSpecialInvoiceDetail set despatch = 1 where  reqqty>0 and idInvoiceID= 1014 and idGodownID=1"
        " and idshopid=6"},

    // ---- quantity dialog: barcodes, serial numbers, locations, batches ----
    ModuleStatement{"quantity_barcode", StatementKind::Query,
        "select itemid from aitempackingdetail  where packingbarcode = '2900000000011' And Active = 1"},
    ModuleStatement{"quantity_item_code", StatementKind::Query,
        "select itemid from aitem where itemcode = 'RICE5' And Active = 1"},
    ModuleStatement{"quantity_serial_dupli", StatementKind::Query,
        "select SerialNoDupli  from aitem where ItemId = 7"},
    ModuleStatement{"quantity_serial_stock", StatementKind::Query,
        "Select b.SerialNo, b.godownId, b.ItemId,IsNull(b.PackingTypeID,0)PackingTypeID,IsNull(b.PackingQty,0)PackingQty,"
        " SUM(b.qty) qty From (SELECT SerialNo, godownId, ItemId,IsNull(PackingTypeID,0)PackingTypeID,"
        "IsNull(PackingQty,0)PackingQty, SUM(qty) qty FROM (SELECT sadSerialNo SerialNo, sadgodownid godownId, "
        " sadItemId ItemId ,sadPackingTypeID PackingTypeID,sadPackingQty PackingQty, SUM(sadItemQty) Qty"
        " FROM loiSerialArrivalDetails WHERE sadgodownId = 1 AND sadItemId = 7 AND sadCancel = 0"
        " GROUP BY sadSerialNo, sadgodownId, sadItemId,sadPackingTypeID,sadPackingQty UNION ALL"
        " SELECT sidSerialNo, sidgodownId, sidItemId,sidPackingTypeID,sidPackingQty, - SUM(sidItemQty)"
        " FROM loiSerialIssueDetails WHERE sidgodownId = 1 AND sidItemId =  7 AND sidCancel = 0"
        " GROUP BY sidSerialNo, sidgodownId, sidItemId,sidPackingTypeID,sidPackingQty) a"
        " GROUP BY SerialNo, godownId, ItemId,PackingTypeID,PackingQty)b Group By b.SerialNo, b.godownId, b.ItemId,"
        "b.PackingTypeID,b.PackingQty HAVING Sum(b.qty) > 0 order by b.SerialNo asc"},
    ModuleStatement{"quantity_serial_qty", StatementKind::Query,
        "SELECT SUM(qty) qty FROM (SELECT sadgodownId godownId,  sadItemId ItemId , SUM(sadItemQty) Qty,sadserialno"
        " FROM loiserialArrivalDetails WHERE sadgodownId = 1 AND sadItemId = 7 AND sadCancel = 0"
        " GROUP BY sadgodownId, sadItemId,sadserialno UNION ALL SELECT sidgodownId, sidItemId, - SUM(sidItemQty), sidserialno"
        " FROM loiSerialIssueDetails WHERE sidgodownId = 1 AND sidItemId =  7 AND sidCancel = 0"
        " GROUP BY sidgodownId, sidItemId, sidserialno) a GROUP BY godownId,sadserialno, ItemId"
        " HAVING Sum(qty) > 0  and sadserialno= 'CR-A'"},
    ModuleStatement{"quantity_location_stock", StatementKind::Query,
        "SELECT locationid, itemid, qty, LoiLocation.lLocationName  FROM(SELECT locationid, godownId, ItemId, SUM(qty) qty"
        " FROM (SELECT ladlocationid locationid, ladgodownid godownId, ladItemId ItemId ,SUM(ladItemQty) Qty  "
        " FROM loilocationArrivalDetails WHERE ladgodownId = 1 AND ladItemId = 1 AND ladCancel = 0 and ladconfirmed=1"
        " GROUP BY ladlocationid, ladgodownId,ladItemId  UNION ALL SELECT lidlocationid, lidgodownId, lidItemId,"
        " - SUM(COALESCE(lidPakingQty, lidItemQty)) FROM loilocationIssueDetails WHERE lidgodownId = 1 AND lidItemId =  1"
        " AND lidCancel = 0"
        " and lidconfirmed=1 and  lidtransactionid <>0 GROUP BY lidlocationid, lidgodownId,lidItemId) a"
        " GROUP BY locationid, godownId, ItemId HAVING Sum(qty) > 0)B, LOiLocation WHERE B.LocationId = LOiLocation.lLocationId"
        " AND  b.GodownId = loiLocation.lGodownId order by locationid asc"},
    ModuleStatement{"quantity_expiry_stock", StatementKind::Query,
        "SELECT ExpiryDate, godownId, ItemId, SUM(qty) qty, eadbatchno FROM (SELECT eadExpiryDate ExpiryDate,"
        " eadgodownId godownId, eadItemId ItemId , SUM(eadItemQty) Qty, eadbatchno  FROM loiExpiryArrivalDetails"
        " WHERE eadgodownId = 1 AND eadItemId = 5 AND eadCancel = 0 AND eadbatchno <>''"
        "  GROUP BY eadExpiryDate, eadgodownId, eadItemId, eadbatchno UNION ALL SELECT eidExpiryDate, eidgodownId,"
        " eidItemId, - SUM(eidItemQty), eidbatchno FROM loiExpiryIssueDetails WHERE eidgodownId = 1 AND eidItemId =  5"
        " AND eidCancel = 0 GROUP BY eidExpiryDate, eidgodownId, eidItemId, eidbatchno) a"
        " GROUP BY ExpiryDate, godownId, eadbatchno, ItemId HAVING Sum(qty) > 0 order by expirydate asc"},
    ModuleStatement{"quantity_batch_qty", StatementKind::Query,
        "SELECT ExpiryDate, SUM(qty) qty FROM (SELECT eadExpiryDate ExpiryDate, eadgodownId godownId,  eadItemId ItemId ,"
        " SUM(eadItemQty) Qty,eadbatchno FROM loiExpiryArrivalDetails WHERE eadgodownId = 1 AND eadItemId = 5"
        " AND eadCancel = 0 GROUP BY eadExpiryDate, eadgodownId, eadItemId,eadbatchno UNION ALL SELECT eidExpiryDate,"
        " eidgodownId, eidItemId, - SUM(eidItemQty), eidbatchno FROM loiExpiryIssueDetails WHERE eidgodownId = 1"
        " AND eidItemId =  5 AND eidCancel = 0 GROUP BY eidExpiryDate, eidgodownId, eidItemId, eidbatchno) a"
        " GROUP BY ExpiryDate, godownId,eadbatchno, ItemId HAVING Sum(qty) > 0  and eadbatchno= 'Y101'"},
};
// clang-format on

}  // namespace bench

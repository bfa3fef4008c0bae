// Every statement the module sends (and those its suite components build
// for it), with sample values, against the demo database: the rows SQL
// Server would return. Each test runs inside a transaction that is rolled
// back, so all of them see the demo data as created.

#include <unistd.h>

#include <filesystem>

#include "platform/db/Error.h"
#include "schema/SuiteDatabase.h"
#include "tests/sqlite/Fixture.h"

namespace db::sqlite::testing {
namespace {

struct Case {
    const char* tsql;
    const char* rows;
};

class CorpusTest : public ::testing::Test {
protected:
    static std::string path() {
        static const std::string p = (std::filesystem::temp_directory_path() /
                                      ("sqlite-corpus-" + std::to_string(::getpid()) + ".db"))
                                         .string();
        return p;
    }
    static void SetUpTestSuite() {
        schema::CreateOptions options;
        options.force = true;
        schema::createSuiteDatabase(path(), options);
    }
    static void TearDownTestSuite() {
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path() + suffix);
    }

    void SetUp() override {
        db = std::make_unique<SqliteBackend>(path(), [this] { return now; });
        schema::registerSuiteProcedures(*db);
        db->begin();
    }
    void TearDown() override { db->rollback(); }

    std::string rows(const std::string& tsql, std::vector<vb::Variant> params = {}) {
        return show(db->query(tsql, params));
    }
    std::string nativeRows(const std::string& sql) { return show(db->queryNative(sql)); }

    void check(const std::vector<Case>& cases) {
        for (const auto& c : cases) {
            try {
                EXPECT_EQ(rows(c.tsql), c.rows) << c.tsql;
            } catch (const Error& e) {
                ADD_FAILURE() << c.tsql << "\n  failed: " << e.description();
            }
        }
    }

    vb::Date now = at(2026, 12, 11, 11, 0, 0);
    std::unique_ptr<SqliteBackend> db;
};

TEST_F(CorpusTest, ExchangeRateLookups) {
    check({
        {"select a.currencyid CurID,SellingRate from avendormaster a, ExchangeRateDetail b Where a.CompanyID = "
         "b.CompanyID And a.currencyid = b.CurrencyID and a.vendorID=2 and a.companyid=1",
         "2, 3.75d"},
        {"select a.currencyid CurID,SellingRate from acustomermaster a, ExchangeRateDetail b Where a.CompanyID = "
         "b.CompanyID And a.currencyid = b.CurrencyID and a.customerID=3 and a.companyid=1",
         "3, 4.1d"},
        {"select depcurrencyid CurID,SellingRate from aDepartmentMaster a, ExchangeRateDetail b Where a.CompanyID = "
         "b.CompanyID And a.depcurrencyid = b.CurrencyID and a.DepartmentID=3 and a.companyid=1",
         "2, 3.75d"},
        {"select a.currencyid CurID,SellingRate from aaccountmaster a, ExchangeRateDetail b Where a.CompanyID = "
         "b.CompanyID And a.currencyid = b.CurrencyID and a.accountID=101 and a.companyid=1",
         "1, 1d"},
        {"select a.CurrencyID CurID,SellingRate from acompanymaster a, ExchangeRateDetail b  Where a.CompanyID = "
         "b.CompanyID And a.currencyid = b.CurrencyID  and a.Companyid=1",
         "1, 1d"},
        {"select a.CashGroupID CurID,SellingRate from aSettings a, ExchangeRateDetail b  Where a.CompanyID = "
         "b.CompanyID And a.CashGroupID = b.CurrencyID  and a.companyid=1",
         "1, 1d"},
        {"select CurrencyID curID from acompanyMaster where companyID=1", "1"},
        {"select depcurrencyid curID from adepartmentMaster where DepartmentID=3 and CompanyID=1", "2"},
        {"select CurrencyID curID from avendorMaster where companyid=1 and vendorID=2", "2"},
        {"select CurrencyID curID from aaccountmaster where companyid=1 and accountid=101", "1"},
        {"select InventoryID,stocktransfercontrolacc from apackagesettings where companyid=1", "101, 102"},
    });
}

TEST_F(CorpusTest, ItemFlagsUnitsAndPacks) {
    check({
        {"select UnitsID from aItem where itemID = 11", "2"},
        {"select SerialNodupli from aitem where ItemId = 7", "True"},
        {"select SerialNoDupli  from aitem where ItemId = 6", "False"},
        {"SELECT ExpiryNoOfDays FROM aItem WHERE ItemId = 4", "180"},
        {"select SerialNoActive from aitem where ItemId = 6", "True"},
        {" SELECT * FROM loiSerialIssueDetails WHERE (sidInterfaceID=5008 OR  sidInterfaceID=5023) AND "
         "sidTransactionID= 1005 AND sidGodownID = 1 AND  sidItemID= 7",
         ""},
        {"select quantity from apackingtypecapacitydetail where packingtypeid=2 and unitsid=1", "12d"},
        {"select counts from aunit where unitid=1", "1"},
        {" SELECT packingTypeId, capacity.Quantity, Counts FROM aPackingTypeCapacityDetail capacity, aUnit Unit, "
         "aItem WHERE capacity.UnitsId = Unit.UnitId AND capacity.UnitsId = aItem.UnitsId AND aItem.ItemId = 1 AND "
         "capacity.PackingTypeId = 2",
         "2, 12d, 1"},
        {"select Quantity from vwPackQuantity where ItemID= 1 and PackingTypeID= 2", "12d"},
        {"select PackingBarCode from aitempackingdetail where ItemID='1' and PackingTypeID ='1'", "'2900000000011'"},
        {"select PackingTypeID, PackingTypeName from aPackingType",
         "1, 'Piece' | 2, 'Carton of 12' | 3, 'Pack of 6' | 4, 'Bag of 25 kg'"},
    });
}

TEST_F(CorpusTest, RegisterAndSettings) {
    check({
        {"select dhDespatchid,dhDespatchno,dhDespatchdate,IhInvoiceNo,dhRemarks,  case dhcancelled when 1 then "
         "'Yes' when 0 then 'No' end,dhCarrier ,case dhposted when 1 then 'Yes' when 0 then 'No' end from "
         "MEiSpecialDespatchToShopheader a, losspecialinvoiceheader b where  a.dhIssueNoteID =b.IhInvoiceID and "
         "dhShopID=IhShopID and dhDespatchdate>'20261111' and dhGodownID=1 order by dhDespatchid",
         "2, 'SD1/2', #2026-12-02 00:00:00.000#, 'SI/HS/1011', 'Soap for the weekend promotion', 'No', 'K. Das', "
         "'No' | 3, 'SD1/3', #2026-12-05 00:00:00.000#, 'SI/MS/1012', 'Milk by batch', 'No', 'M. Ortega', 'Yes' | "
         "4, 'SD1/4', #2026-12-08 00:00:00.000#, 'SI/HS/1013', 'Rice top-up', 'Yes', 'K. Das', 'No' | 5, 'SD1/5', "
         "#2026-12-10 00:00:00.000#, 'SI/MS/1014', 'Phones and yoghurt', 'No', 'M. Ortega', 'No'"},
        {"select tc.columnheader,tc.columnname from atables t,  atablecolumns tc where t.tableid = tc.tableid and "
         "tablename ='MEiSpecialDespatchToShopheader'",
         "'Despatch Id', 'dhDespatchID' | 'Despatch No', 'dhDespatchNo' | 'Despatch Date', 'dhdespatchdate' | "
         "'Invoice No', 'IhInvoiceNo' | 'Remarks', 'dhRemarks' | 'Cancelled', 'dhcancelled' | 'Despatch Done By', "
         "'dhCarrier' | 'Posted', 'dhposted'"},
        {"select functionrights from louserrights where userid = 1 and interfaceid = 5009", "'NEDP'"},
        {"select * from alistviewdetails where lvwdid=(select lvwid from alistviewheader where   "
         "ltrim(rtrim(upper(lvwtransname)))='SPECIAL DESPATCH' and ltrim(rtrim(upper(lvwname)))='LVWDESPATCH' and "
         "ltrim(rtrim(upper(lvwmodulename)))='SPECIALDESPATCHTOSHOP')",
         ""},
        {"select LocationArrangement from aGodown where GodownId = 1", "True"},
        {"select username from lousers where userid=1 and godownid =1", "'Ravi Menon'"},
        {"select username from lousers where userid = 1", "'Ravi Menon' | 'Ravi Menon'"},
        {"select Alias from aPAckageSettings", "False"},
        {"select Alias from aAlias where Aliasid=1", "'Outlet'"},
        {"select sNoBackDays from LOiSettings where Godownid=1", "30"},
        {"select closedate from vwGodownCloseDate where Godownid=1", "#2026-11-05 00:00:00.000#"},
        {"select dhposted from MEiSpecialDespatchToShopheader where dhdespatchid = 3 and dhgodownid= 1", "True"},
        {"select MIN(sShipmentId) from aShipment", "1"},
        {"select DepartmentId from agodown where GodownID = 1", "1"},
        {"select AllowItemCodeDuplication from apackagesettings", "False"},
    });
}

TEST_F(CorpusTest, PrintingAndPrintRange) {
    check({
        {"select a.itemdescription, u.UnitCode, v.ddItemGoodQty from vwspecialdespatch v,  vwItemDescriptionPrint a "
         "left outer join aItemPackingDetail apd  on apd.ItemId = a.ItemId, aItem i, aUnit u  where a.ItemId = "
         "v.ddItemId  and a.ItemId = i.ItemId  and i.UnitsId = u.UnitId and dhdespatchid = 5 and ddGodownid = 1 "
         "order by a.itemdescription",
         "'Mobile Phone X1', 'PCS', 2d | 'Yoghurt 500 g', 'PCS', 3d"},
        {"select Username from Lousers where userid = 1 and godownid = 1", "'Ravi Menon'"},
        {"select GodownName, Address, CityName, CountryName, GodownTelephoneNo, GodownFaxNo from agodown s, "
         "acountrymaster co, acity  ci where s.countryid = co.countryid and  ci.cityid = s.cityid and s.godownid=1",
         "'Central Godown', 'Plot 7, Dockside Industrial Estate', 'Port Velmor', 'Velmoria', '0412 555 100', "
         "'0412 555 101'"},
        {"select dhdespatchno,dhdespatchdate,IhInvoiceNo,dhRemarks from vwspecialdespatch where dhdespatchid=5 and "
         "ddGodownid=1",
         "'SD1/5', #2026-12-10 00:00:00.000#, 'SI/MS/1014', 'Phones and yoghurt' | 'SD1/5', #2026-12-10 "
         "00:00:00.000#, 'SI/MS/1014', 'Phones and yoghurt'"},
        {"Select dhDespatchid,dhDespatchNo from MEiSpecialDespatchToShopheader Where dhdespatchdate>='2026/12/05' "
         "And dhgodownid=1 Order By dhDespatchID",
         "3, 'SD1/3' | 4, 'SD1/4' | 5, 'SD1/5'"},
    });
}

TEST_F(CorpusTest, EntryFormHeaderAndNumbering) {
    check({
        {"select * from MEiSpecialDespatchToShopheader where dhgodownid=1 and dhdespatchid = '5' ",
         "5, 1, 'SD1/5', #2026-12-10 00:00:00.000#, 2, 1014, 'Phones and yoghurt', 'M. Ortega', 'VEL-2290', False, "
         "False, NULL, 2, 1, 1, 1d, 1d, '1:-1:', False, #2026-12-10 16:05:00.000#"},
        {"SELECT Prefix FROM aPrefix WHERE CompanyID = 1 AND FinancialId = (Select FinancialId from aFinancialYear "
         "where CurFinancialYear = 1) AND InterfaceID = 5009 and godownid=1",
         "'SD1/'"},
        {"Select isnull(max(convert(int,right(dhDespatchNo,len(dhDespatchNo)-4))),0) from "
         "MEiSpecialDespatchToShopheader where dhGodownID = 1 and len(dhDespatchNo)>len('SD1/') and  "
         "isnumeric(isnull(right(dhDespatchNo,len(dhDespatchNo)-4),0)) =1 and "
         "substring(dhDespatchNo,1,len('SD1/'))='SD1/'",
         "5"},
        {"Select isnull(max(convert(int,right(dhDespatchNo,len(dhDespatchNo)-3))),0) from "
         "MEiSpecialDespatchToShopheader where dhGodownID = 2 and len(dhDespatchNo)>len('ND-') and  "
         "isnumeric(isnull(right(dhDespatchNo,len(dhDespatchNo)-3),0)) =1 and "
         "substring(dhDespatchNo,1,len('ND-'))='ND-'",
         "1"},
        {"select max(dhDespatchID) from MEiSpecialDespatchToShopheader where dhgodownid=1", "5"},
        {"select distinct(shopid), shopname from aShops,losSpecialInvoiceHeader ih, losspecialinvoicedetail d where  "
         "ih.ihshopid=shopid and ih.ihcancelled=0 and ih.ihused=0 and ih.ihTransfinished=1 and  ActiveShop=1 and "
         "ih.ihinvoiceid=d.idinvoiceid and ih.ihshopid=d.idshopid and d.idgodownid=1 and d.despatch=0 and "
         "d.reqqty>0 ",
         "1, 'Harbour Street Shop' | 2, 'Market Square Shop' | 6, 'Riverside Shop'"},
        {"select ihInvoiceID, ihInvoiceNo from losSpecialInvoiceHeader where ihInvoiceID = 1014 and ihshopid = 2 and "
         "ihNoofOCDetails=0 and ihInvoiceID not in ( select ihNoofOCDetails from losSpecialInvoiceHeader where "
         "ihNoofOCDetails >0 and ihtransfinished=1)",
         "1014, 'SI/MS/1014'"},
        {"select ihexchangerate from losSpecialInvoiceHeader where IhInvoiceId = 1002 And IhShopId=2", "1d"},
    });
}

TEST_F(CorpusTest, InvoiceLinesAndStock) {
    check({
        {"select a.ihInvoiceid,a.ihInvoiceno  from losSpecialInvoiceHeader a, losSpecialInvoicedetail b  where "
         "a.ihinvoiceid =b.idinvoiceid  and a.ihShopid=b.idShopid  and b.reqqty>0  and b.despatch=0  and "
         "a.ihCancelled = 0  and b.idGodownid=1  and a.ihShopid=2 and a.ihTransfinished=1  and a.ihNoofOCDetails=0 "
         "and a.ihInvoiceid not in (select ihNoofOCDetails from  losSpecialInvoiceHeader where ihNoofOCDetails >0 "
         "and a.ihShopid=losSpecialInvoiceHeader.ihShopid  and   ihtransfinished=1 and ihshopid in (select shopid "
         "from ashops where departmentid in (select departmentid from agodown where godownid = 1))) group by  "
         "a.ihInvoiceid,a.ihInvoiceno ",
         "1002, 'SI/MS/1002'"},
        {"select IhRemarks from losSpecialInvoiceheader where IhInvoiceID=1002 and IhShopID =2 and IhCancelled = 0",
         "'Rice over two racks, milk by batch, phones by serial'"},
        {"select ddgodownid, dditemid , ddinvqty ddinvqty,  ddItemGoodQty ddItemGoodQty,  ddItemBadQty "
         "ddItemBadQty, ddPackingTypeID,  ddPackQty ddPackQty, UnitCode UnitCode, ddCostedPrice  from "
         "MEiSpecialDespatchToShopdetail, aItem i, aUnit u where ddItemId = i.ItemId and i.UnitsId = u.UnitId and "
         "ddgodownid = 1 and dddespatchid = '5'",
         "1, 6, 2d, 2d, NULL, 1, 2d, 'PCS', 210d | 1, 5, 3d, 3d, NULL, 1, 3d, 'PCS', 0.6d"},
        {"select gsitemid,gsgodownid,sum(cast(gsStock  as numeric(18,3)))gsstock,sum(isnull(ri.issuedgood,0)) "
         "HQIssuedQty, sum(isnull(confqty,0)) confQty,sum(isnull(nonconfqty,0)) "
         "nonconfQty,sum(gsstock-(isnull(ri.issuedgood,0)+isnull(confqty,0)+isnull(nonconfqty,0))) balanceQty From "
         "vwinquirygodownstockalllocation GS left outer join vwGodownIssuedItems RI  on gs.gsgodownid=ri.indgodownid "
         " and GS.GSitemid=ri.inditemid and gs.gslocationid=ri.indlocationid  left outer join "
         "vwSpecialInvoiceItemStatus SI on gs.gsgodownid=SI.godownid and GS.GSitemid=SI.itemid  and "
         "gs.gslocationid=SI.locationid  left outer join (select min(sshipmentid) sshipmentid,min(sshipmentno) "
         "sshipmentno from ashipment) ashipment on gsshipmentid=sshipmentid  Where gsitemid= 1 and gsgodownid = 1 "
         "group by gsitemid,gsgodownid",
         "1, 1, 60d, 0d, 54d, 0d, 6d"},
        {"SELECT *  FROM loiexpiryissueDetails a where eidInterfaceId = 5009 AND eidGodownId = 1 AND "
         "eidTransactionId = 5 ORDER BY eidDetailId",
         "5009, 1, 5, 1, 5, 3d, #2026-12-20 00:00:00.000#, 'Y101', 1, 3d, False"},
        {"SELECT *  FROM loiSerialissueDetails a where sidInterfaceId = 5009 AND sidGodownId = 1 AND "
         "sidTransactionId = 5 ORDER BY sidDetailId",
         "5009, 1, 5, 1, 6, 'PX1-0001', 1d, 1, 1d, False, False, 0d | 5009, 1, 5, 2, 6, 'PX1-0002', 1d, 1, 1d, "
         "False, False, 0d"},
        {"SELECT Arrival.*, Location.lLocationName FROM loiLocationIssueDetails Arrival, loiLocation Location WHERE "
         "Arrival.lidLocationId = Location.lLocationId AND Arrival.lidGodownId = Location.lGodownId AND "
         "lidInterfaceId = 5009 AND lidGodownId = 1 AND lidTransactionId = 5 ORDER BY lidDetailId",
         "5009, 1, 5, 1, 4, 6, 2d, 1, 2d, True, False, 'C-01 Secure Cage' | 5009, 1, 5, 2, 3, 5, 3d, 1, 3d, True, "
         "False, 'B-01 Cold Room'"},
        {"SELECT distinct a.expirynoofdays,a.itemid,b.eaditemid,b.eadinterfaceid,b.eadgodownid, b.eadtransactionid "
         "from aitem a ,loiexpiryarrivaldetails b where itemid =4 and expirynoofdays>0 and a.itemid = b.eaditemid  "
         "and eadgodownid = 1",
         "180, 4, 4, 5001, 1, 501"},
        {"select itemcode from aItem where itemid = 3", "'SOAP'"},
        {"select itemDescription from vwItemDescription where itemid = 3", "'Bath Soap 125 g'"},
        {"select PackingTypeCode from aPackingType where PackingTypeid = 1", "'PCS'"},
    });
}

TEST_F(CorpusTest, InvoiceLinesOfTheEntryForm) {
    // The line list names "itemcode" unqualified over aItem and
    // vwItemDescription: on SQL Server that only works while the view has no
    // itemcode column of its own, so the view is given that shape here.
    db->executeNative(
        "DROP VIEW vwItemDescription;"
        "CREATE VIEW vwItemDescription AS SELECT ItemId itemid, ItemName itemDescription FROM aItem;");
    check({
        {"select itemcode, vwItemDescription.itemdescription, cast(cast((reqQty + idFreeQuantity) as numeric(18,3)) "
         "as varchar(20)), aPackingType.PackingTypeName, cast(cast(IDPquantity as numeric(18,3)) as varchar(20)), "
         "cast(cast(reqQty as numeric(18,3)) as varchar(20)), cast(cast(IDPquantity as numeric(18,3)) as "
         "varchar(20)), iditemid, 1, idCostPrice, idPackingTypeid, UnitCode from losSpecialInvoiceDetail, aItem, "
         "aUnit u, vwItemDescription, aPackingType where  aItem.itemid = idItemId  and vwItemDescription.itemid = "
         "aItem.itemid  and aItem.UnitsId = u.UnitId and idInvoiceid = 1002 and idratetype = 0  and reqqty > 0  and "
         "idGodownid = 1 and idpackingtypeid = aPackingType.packingtypeid and idshopid = 2 order by iditemid",
         "'RICE5', 'Basmati Rice 5 kg', '38.000', 'Piece', '38.000', '38.000', '38.000', 1, 1, 7.5d, 1, 'PCS' | "
         "'MILK1L', 'UHT Milk 1 L', '12.000', 'Piece', '12.000', '12.000', '12.000', 4, 1, 0.95d, 1, 'PCS' | "
         "'PHONEX1', 'Mobile Phone X1', '3.000', 'Piece', '3.000', '3.000', '3.000', 6, 1, 210d, 1, 'PCS'"},
    });
}

TEST_F(CorpusTest, BarcodesAndReservations) {
    check({
        {"select itemid from aitempackingdetail where packingbarcode = '2900000000011' And Active = 1", "1"},
        {"select itemid from aitempackingdetail  where packingbarcode = '2900000000103' And Active = 1", ""},
        {"select itemid from aitempackingdetail where packingbarcode='2900000000035 ' And Active = 1", "3"},
        {"select itemid from aitem where itemcode = 'rice5' And Active = 1", "1"},
        {"select ShopName, CustomerName, invType, invNo, invDate, invQty, confirmed, BarCode from "
         "vwSpecialInvoiceDetails where  BarCode = '2900000000035' and godownid = 1 order by invNo",
         "'Harbour Street Shop', 'Hotel Meridian', 'Special', 'SI/HS/1001', #2026-12-08 10:15:00.000#, 24d, 'Yes', "
         "'2900000000035' | 'Market Square Shop', 'Market Square Canteen', 'Special', 'SI/MS/1004', #2026-12-10 "
         "16:00:00.000#, 6d, 'No', '2900000000035' | 'Market Square Shop', 'Market Square Canteen', 'Special', "
         "'SI/MS/1007', #2026-12-07 10:00:00.000#, 5d, 'Yes', '2900000000035' | 'Market Square Shop', 'Market Square "
         "Canteen', 'Special', 'SI/MS/1008', #2026-12-08 10:00:00.000#, 5d, 'Yes', '2900000000035'"},
        {"select shopName, issueNoteNo, issueNoteDate, issueQty, confirmed, barCode from vwHQIssueDetails where  "
         "barCode = '2900000000035' and godownid = 1",
         "'Market Square Shop', 'HQ1/77', #2026-12-09 00:00:00.000#, 20d, 'Yes', '2900000000035'"},
    });
}

TEST_F(CorpusTest, SerialLocationAndExpiryStock) {
    check({
        {"Select b.SerialNo, b.godownId, b.ItemId,IsNull(b.PackingTypeID,0)PackingTypeID,IsNull(b.PackingQty,0)"
         "PackingQty, SUM(b.qty) qty From (SELECT SerialNo, godownId, ItemId,IsNull(PackingTypeID,0)PackingTypeID,"
         "IsNull(PackingQty,0)PackingQty, SUM(qty) qty FROM (SELECT sadSerialNo SerialNo, sadgodownid godownId,  "
         "sadItemId ItemId ,sadPackingTypeID PackingTypeID,sadPackingQty PackingQty, SUM(sadItemQty) Qty FROM "
         "loiSerialArrivalDetails WHERE sadgodownId = 1 AND sadItemId = 6 AND sadCancel = 0 GROUP BY sadSerialNo, "
         "sadgodownId, sadItemId,sadPackingTypeID,sadPackingQty UNION ALL SELECT sidSerialNo, sidgodownId, "
         "sidItemId,sidPackingTypeID,sidPackingQty, - SUM(sidItemQty) FROM loiSerialIssueDetails WHERE sidgodownId "
         "= 1 AND sidItemId =  6 AND sidCancel = 0 GROUP BY sidSerialNo, sidgodownId, "
         "sidItemId,sidPackingTypeID,sidPackingQty) a GROUP BY SerialNo, godownId, ItemId,PackingTypeID,PackingQty)b "
         "Group By b.SerialNo, b.godownId, b.ItemId,b.PackingTypeID,b.PackingQty HAVING Sum(b.qty) > 0 order by "
         "b.SerialNo asc",
         "'PX1-0003', 1, 6, 1, 1d, 1d | 'PX1-0004', 1, 6, 1, 1d, 1d | 'PX1-0005', 1, 6, 1, 1d, 1d | 'PX1-0006', 1, "
         "6, 1, 1d, 1d"},
        // Editing despatch 5: its own issues count as stock again.
        {"Select b.SerialNo, SUM(b.qty) qty From (SELECT SerialNo, godownId, ItemId,IsNull(PackingTypeID,0)"
         "PackingTypeID,IsNull(PackingQty,0)PackingQty, SUM(qty) qty FROM (SELECT sadSerialNo SerialNo, sadgodownid "
         "godownId,  sadItemId ItemId ,sadPackingTypeID PackingTypeID,sadPackingQty PackingQty, SUM(sadItemQty) Qty "
         "FROM loiSerialArrivalDetails WHERE sadgodownId = 1 AND sadItemId = 6 AND sadCancel = 0 GROUP BY "
         "sadSerialNo, sadgodownId, sadItemId,sadPackingTypeID,sadPackingQty UNION ALL SELECT sidSerialNo, "
         "sidgodownId, sidItemId,sidPackingTypeID,sidPackingQty, - SUM(sidItemQty) FROM loiSerialIssueDetails WHERE "
         "sidgodownId = 1 AND sidItemId =  6 AND sidCancel = 0 and sIdtransactionid <> 5 GROUP BY sidSerialNo, "
         "sidgodownId, sidItemId,sidPackingTypeID,sidPackingQty) a GROUP BY SerialNo, godownId, "
         "ItemId,PackingTypeID,PackingQty)b Group By b.SerialNo, b.godownId, b.ItemId,b.PackingTypeID,b.PackingQty "
         "HAVING Sum(b.qty) > 0 order by b.SerialNo asc",
         "'PX1-0001', 1d | 'PX1-0002', 1d | 'PX1-0003', 1d | 'PX1-0004', 1d | 'PX1-0005', 1d | 'PX1-0006', 1d"},
        {"SELECT SUM(qty) qty FROM (SELECT sadgodownId godownId,  sadItemId ItemId , SUM(sadItemQty) Qty,sadserialno "
         "FROM loiserialArrivalDetails WHERE sadgodownId = 1 AND sadItemId = 7 AND sadCancel = 0 GROUP BY "
         "sadgodownId, sadItemId,sadserialno UNION ALL SELECT sidgodownId, sidItemId, - SUM(sidItemQty), "
         "sidserialno FROM loiSerialIssueDetails WHERE sidgodownId = 1 AND sidItemId =  7 AND sidCancel = 0 GROUP BY "
         "sidgodownId, sidItemId, sidserialno) a GROUP BY godownId,sadserialno, ItemId HAVING Sum(qty) > 0  and "
         "sadserialno= 'cr-a '",
         "12d"},
        {"SELECT locationid, itemid, qty, LoiLocation.lLocationName  FROM(SELECT locationid, godownId, ItemId, "
         "SUM(qty) qty FROM (SELECT ladlocationid locationid, ladgodownid godownId, ladItemId ItemId "
         ",SUM(ladItemQty) Qty   FROM loilocationArrivalDetails WHERE ladgodownId = 1 AND ladItemId = 1 AND "
         "ladCancel = 0 and ladconfirmed=1 GROUP BY ladlocationid, ladgodownId,ladItemId  UNION ALL SELECT "
         "lidlocationid, lidgodownId, lidItemId, - SUM(lidItemQty) FROM loilocationIssueDetails WHERE lidgodownId = "
         "1 AND lidItemId =  1 AND lidCancel = 0 and lidconfirmed=1 and  lidtransactionid <>0 GROUP BY "
         "lidlocationid, lidgodownId,lidItemId) a GROUP BY locationid, godownId, ItemId HAVING Sum(qty) > 0)B, "
         "LOiLocation WHERE B.LocationId = LOiLocation.lLocationId AND  b.GodownId = loiLocation.lGodownId order by "
         "locationid asc",
         "1, 1, 35d, 'A-01 Dry Goods' | 2, 1, 25d, 'A-02 Dry Goods'"},
        {"SELECT ExpiryDate, godownId, ItemId, SUM(qty) qty, eadbatchno FROM (SELECT eadExpiryDate ExpiryDate, "
         "eadgodownId godownId, eadItemId ItemId , SUM(eadItemQty) Qty, eadbatchno  FROM loiExpiryArrivalDetails "
         "WHERE eadgodownId = 1 AND eadItemId = 4 AND eadCancel = 0 AND eadbatchno <>''  GROUP BY eadExpiryDate, "
         "eadgodownId, eadItemId, eadbatchno UNION ALL SELECT eidExpiryDate, eidgodownId, eidItemId, - "
         "SUM(eidItemQty), eidbatchno FROM loiExpiryIssueDetails WHERE eidgodownId = 1 AND eidItemId =  4 AND "
         "eidCancel = 0 GROUP BY eidExpiryDate, eidgodownId, eidItemId, eidbatchno) a GROUP BY ExpiryDate, godownId, "
         "eadbatchno, ItemId HAVING Sum(qty) > 0 order by expirydate asc",
         "#2027-01-15 00:00:00.000#, 1, 4, 12d, 'M2611' | #2027-03-01 00:00:00.000#, 1, 4, 24d, 'M2612'"},
        {"SELECT ExpiryDate, SUM(qty) qty FROM (SELECT eadExpiryDate ExpiryDate, eadgodownId godownId,  eadItemId "
         "ItemId , SUM(eadItemQty) Qty,eadbatchno FROM loiExpiryArrivalDetails WHERE eadgodownId = 1 AND eadItemId = "
         "4 AND eadCancel = 0 GROUP BY eadExpiryDate, eadgodownId, eadItemId,eadbatchno UNION ALL SELECT "
         "eidExpiryDate, eidgodownId, eidItemId, - SUM(eidItemQty), eidbatchno FROM loiExpiryIssueDetails WHERE "
         "eidgodownId = 1 AND eidItemId =  4 AND eidCancel = 0 GROUP BY eidExpiryDate, eidgodownId, eidItemId, "
         "eidbatchno) a GROUP BY ExpiryDate, godownId,eadbatchno, ItemId HAVING Sum(qty) > 0  and eadbatchno= "
         "'m2612'",
         "#2027-03-01 00:00:00.000#, 24d"},
    });
}

TEST_F(CorpusTest, PendingSpecialInvoices) {
    const std::string sql =
        "select distinct(a.ihInvoiceid), a.ihInvoiceno, a.IhDueDate, c.shopname, RIGHT(REPLICATE(' ',8) + "
        "convert(varchar,abs(DATEDIFF(hh,dateadd(dd,DATEDIFF(dd, 0, IhDueDate),dateadd(dd, "
        "datediff(dd,ihcreatedtime,'19000101'),ihcreatedtime)),dateadd(dd,DATEDIFF(dd, 0, PackageDate),dateadd(dd, "
        "datediff(dd,getdate(),'19000101'),getdate()))))),8) +' Hrs  '+RIGHT(REPLICATE(' ',2) + "
        "convert(varchar,abs(DATEDIFF(mi, dateadd(dd,DATEDIFF(dd, 0, IhDueDate),dateadd(dd, "
        "datediff(dd,ihcreatedtime,'19000101'),ihcreatedtime)),dateadd(dd,DATEDIFF(dd, 0, PackageDate),dateadd(dd, "
        "datediff(dd,getdate(),'19000101'),getdate()))))%60),2) +' Mts' ElapsedTime, case a.ihTransfinished when 0 "
        "then 'No' else 'Yes' end as confirmed, a.ihShopid from losSpecialInvoiceHeader a, losSpecialInvoicedetail "
        "b , ashops c, aPackageSettings where a.ihinvoiceid =b.idinvoiceid  and a.ihShopid=b.idShopid and "
        "b.reqqty>0 and b.despatch=0 and a.ihCancelled = 0 and b.idGodownid=1 and a.ihShopid=c.shopid  and "
        "c.ActiveShop=1 and a.ihNoofOCDetails=0 and a.ihinvoiceid not in (select ihNoofOCDetails from "
        "losSpecialInvoiceHeader where ihNoofOCDetails >0  and a.ihShopid=losSpecialInvoiceHeader.ihShopid and "
        "ihtransfinished=1 and ihshopid in (select shopid from ashops where departmentid in (select departmentid "
        "from agodown where godownid = 1)))";
    // Due 2026-12-10 with the creation time 10:15, against the package date
    // 2026-12-11 at the clock's 11:00: 25 hour boundaries, 1485 minutes.
    EXPECT_EQ(rows(sql + " order by a.ihInvoiceid"),
              "1001, 'SI/HS/1001', #2026-12-10 00:00:00.000#, 'Harbour Street Shop', '      25 Hrs  45 Mts', 'Yes', "
              "1 | 1002, 'SI/MS/1002', #2026-12-11 00:00:00.000#, 'Market Square Shop', '       2 Hrs   0 Mts', "
              "'Yes', 2 | 1003, 'SI/HS/1003', #2026-12-12 00:00:00.000#, 'Harbour Street Shop', '      27 Hrs  30 "
              "Mts', 'Yes', 1 | 1004, 'SI/MS/1004', #2026-12-12 00:00:00.000#, 'Market Square Shop', '      29 Hrs   "
              "0 Mts', 'No', 2 | 1005, 'SI/RS/1005', #2026-12-11 00:00:00.000#, 'Riverside Shop', '       0 Hrs  45 "
              "Mts', 'Yes', 6 | 1006, 'SI/RS/1006', #2026-12-11 00:00:00.000#, 'Riverside Shop', '       3 Hrs  40 "
              "Mts', 'Yes', 6 | 1013, 'SI/HS/1013', #2026-12-08 00:00:00.000#, 'Harbour Street Shop', '      72 Hrs   "
              "0 Mts', 'Yes', 1");
}

TEST_F(CorpusTest, CancellingADespatch) {
    struct Step {
        const char* tsql;
        long touched;
    } steps[] = {
        {"update MEiSpecialDespatchToShopheader set dhcancelled = 1 , dhCancelledRemarks = 'Shop closed' where "
         "dhgodownid=1 and dhdespatchid  = 2",
         1},
        {"UPDATE loiLocationIssueDetails SET lidCancel = 1 WHERE lidInterfaceId = 5009 AND lidGodownId = 1 AND "
         "lidTransactionId = 2",
         1},
        {"UPDATE loiexpiryIssueDetails SET eidCancel = 1 WHERE eidInterfaceId = 5009 AND eidGodownId = 1 AND "
         "eidTransactionId = 2",
         0},
        {"UPDATE loiserialIssueDetails SET sidCancel = 1 WHERE sidInterfaceId = 5009 AND sidGodownId = 1 AND "
         "sidTransactionId = 2",
         0},
        {"update losSpecialInvoiceDetail set despatch=0 where idInvoiceID=1011 and idGodownID=1 and idshopid=1", 1},
        {"Update losspecialinvoicedetail set despatch= despatch where idinvoiceid=1011 and idshopid=1", 1},
    };
    EXPECT_EQ(rows("select dhissuenoteid, dhshopid from meispecialdespatchtoshopheader where dhdespatchid= 2 and "
                   "dhGodownID=1"),
              "1011, 1");
    std::vector<vb::Variant> params{vb::Variant(), vb::Variant(2), vb::Variant(1), vb::Variant("R")};
    db->callProcedure("spUpdateGodownStockSpecial", params);
    for (const auto& s : steps) EXPECT_EQ(db->execute(s.tsql, {}), s.touched) << s.tsql;
    EXPECT_EQ(nativeRows("SELECT dhcancelled, dhCancelledRemarks FROM MEiSpecialDespatchToShopheader "
                         "WHERE dhDespatchID = 2 AND dhGodownID = 1"),
              "1, 'Shop closed'");
    EXPECT_EQ(nativeRows("SELECT lidCancel FROM loiLocationIssueDetails WHERE lidInterfaceId = 5009 AND "
                         "lidTransactionId = 2"),
              "1");
    EXPECT_EQ(nativeRows("SELECT despatch FROM losSpecialInvoiceDetail WHERE idInvoiceID = 1011"), "0");
}

TEST_F(CorpusTest, SavingANewDespatch) {
    // The statements a save sends, in order (numbering, header and lines
    // through record sets, stock, the invoice mark, issue details).
    ASSERT_EQ(rows("select max(dhDespatchID) from MEiSpecialDespatchToShopheader where dhgodownid=1"), "5");
    const std::vector<vb::Variant> header{
        vb::Variant(6),     vb::Variant("SD1/6"), vb::Variant(1),   vb::Variant("2026/12/11"), vb::Variant(1),
        vb::Variant(2),     vb::Variant(1002),    vb::Variant("R. Menon"), vb::Variant("VEL-1"), vb::Variant(0),
        vb::Variant(1.0),   vb::Variant(1.0),     vb::Variant("1:-1:"), vb::Variant("It's urgent"), vb::Variant(0),
        vb::Variant(1)};
    EXPECT_EQ(db->execute("insert into MEiSpecialDespatchToShopheader (dhDespatchID, dhDespatchNo, dhRecAdduser, "
                          "dhdespatchdate, dhgodownid, dhShopid, dhIssueNoteID, dhCarrier, dhVehicleNo, dhcancelled, "
                          "dhconexrate, dhdepexrate, dhexchangerates, dhRemarks, dhselected, dhdepartmentid) values "
                          "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                          header),
              1);
    const std::vector<vb::Variant> line{vb::Variant(6),    vb::Variant(1),   vb::Variant(2),   vb::Variant(1),
                                        vb::Variant(1),    vb::Variant(7.5), vb::Variant(38.0), vb::Variant(1),
                                        vb::Variant(38.0), vb::Variant("38.0004")};
    EXPECT_EQ(db->execute("insert into MEiSpecialDespatchToShopdetail (ddDespatchid, ddGodownid, ddShopid, dditemid, "
                          "ddShipmentid, ddCostedprice, ddinvQty, ddPackingTypeid, ddPackQty, ddItemGoodQty) values "
                          "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                          line),
              1);
    const std::vector<vb::Variant> expiry{vb::Variant(5009), vb::Variant(1),   vb::Variant(6),  vb::Variant(1),
                                          vb::Variant("20/12/2026"), vb::Variant(4), vb::Variant(12.0),
                                          vb::Variant(1),    vb::Variant(12.0), vb::Variant("M2611")};
    EXPECT_EQ(db->execute("insert into loiExpiryIssueDetails (eidinterfaceid, eidgodownid, eidtransactionid, "
                          "eiddetailid, eidexpirydate, eiditemid, eiditemqty, eidpackingtypeid, eidpackingqty, "
                          "eidbatchno) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                          expiry),
              1);
    EXPECT_EQ(db->execute("update losSpecialInvoiceDetail set despatch = 1 where  reqqty>0 and idInvoiceID= 1002 and "
                          "idGodownID=1 and idshopid=2",
                          {}),
              3);
    EXPECT_EQ(db->execute("DELETE FROM loiLocationIssueDetails WHERE lidInterfaceId = 5009 AND lidGodownId = 1 AND "
                          "lidTransactionId = 6",
                          {}),
              0);

    EXPECT_EQ(nativeRows("SELECT dhDespatchNo, dhdespatchdate, dhRemarks, dhcancelled FROM "
                         "MEiSpecialDespatchToShopheader WHERE dhDespatchID = 6 AND dhGodownID = 1"),
              "'SD1/6', '2026-12-11 00:00:00.000', 'It's urgent', 0");
    EXPECT_EQ(nativeRows("SELECT ddinvQty, ddItemGoodQty FROM MEiSpecialDespatchToShopdetail WHERE ddDespatchid = 6"),
              "38, 38");
    EXPECT_EQ(nativeRows("SELECT eidExpiryDate, eidItemQty FROM loiExpiryIssueDetails WHERE eidTransactionId = 6"),
              "'2026-12-20 00:00:00.000', 12");
    // The register row of the new despatch, as the refresh reads it.
    EXPECT_EQ(rows("select dhDespatchid,dhDespatchno,dhDespatchdate,IhInvoiceNo from MEiSpecialDespatchToShopheader a, "
                   "losspecialinvoiceheader b where  a.dhIssueNoteID =b.IhInvoiceID and dhShopID=IhShopID and "
                   "dhDespatchid = 6 and dhGodownID=1"),
              "6, 'SD1/6', #2026-12-11 00:00:00.000#, 'SI/MS/1002'");
    // Numbering goes on from it.
    EXPECT_EQ(rows("Select isnull(max(convert(int,right(dhDespatchNo,len(dhDespatchNo)-4))),0) from "
                   "MEiSpecialDespatchToShopheader where dhGodownID = 1 and len(dhDespatchNo)>len('SD1/') and  "
                   "isnumeric(isnull(right(dhDespatchNo,len(dhDespatchNo)-4),0)) =1 and "
                   "substring(dhDespatchNo,1,len('SD1/'))='SD1/'"),
              "6");
}

TEST_F(CorpusTest, EditingStampsTheUpdateTime) {
    EXPECT_EQ(db->execute("Update MEiSpecialDespatchToShopheader set updatetime=getdate() where dhdespatchid=5  and  "
                          "dhgodownid=1",
                          {}),
              1);
    EXPECT_EQ(nativeRows("SELECT updatetime FROM MEiSpecialDespatchToShopheader WHERE dhDespatchID = 5 AND "
                         "dhGodownID = 1"),
              "'2026-12-11 11:00:00.000'");
    EXPECT_EQ(db->execute("delete from MEiSpecialDespatchToShopdetail where ddgodownid=1 and ddDespatchid = 5", {}), 2);
    EXPECT_EQ(db->execute("DELETE FROM loiexpiryissueDetails  WHERE eidinterfaceid = 5009 AND eidgodownid = 1 AND "
                          "eidtransactionid = 5",
                          {}),
              1);
    EXPECT_EQ(db->execute("DELETE FROM loiSerialissueDetails  WHERE sidinterfaceid = 5009 AND sidgodownid = 1 AND "
                          "sidtransactionid = 5",
                          {}),
              2);
}

}  // namespace
}  // namespace db::sqlite::testing

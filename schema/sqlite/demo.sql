-- Demo data of the suite database: one company, two godowns, their shops,
-- items, stock, pending special invoices and a few saved despatches, around
-- the process date 2026-12-11. docs/DEMO-DATA.md says what each row is for.
--
-- Written in the subset of SQL that SQLite and SQL Server read alike
-- (multi-row INSERT ... VALUES, 'YYYY-MM-DD HH:MM:SS.fff' dates), so that
-- schema/tsql/demo.sql can carry the same statements.
--
-- Stock is consistent: for every item, the godown stock (loiGodownStock) equals
-- the confirmed, uncancelled location arrivals minus issues (godown 1), the
-- batch arrivals minus issues (expiry items) and the serial arrivals minus the
-- despatch issues (serial items). loiGodownStockMovement holds what the stock
-- procedure took for each saved despatch that is not cancelled.

-- ---------------------------------------------------------------------------
-- Company, currencies, exchange rates
-- ---------------------------------------------------------------------------

INSERT INTO aCurrency (CurrencyID, CurrencyCode, CurrencyName) VALUES
    (1, 'QRV', 'Qora Velmor'),
    (2, 'USD', 'US Dollar'),
    (3, 'EUR', 'Euro');

INSERT INTO acompanymaster (CompanyID, CurrencyID, name, Address1, Address2, Address3) VALUES
    (1, 1, 'Velmoran Trading Company', '14 Harbour Road', 'Port Velmor', 'Tel 0412 555 010');

INSERT INTO aSettings (CompanyID, CashGroupID) VALUES (1, 1);

INSERT INTO ExchangeRate (CompanyID, ExchangeID, ExchangeDate) VALUES
    (1, 1, '2026-12-01 00:00:00.000');

INSERT INTO ExchangeRateDetail (CompanyID, ExchangeID, CurrencyID, SellingRate, BuyingRate) VALUES
    (1, 1, 1, 1, 1),
    (1, 1, 2, 3.75, 3.7),
    (1, 1, 3, 4.1, 4.05);

INSERT INTO adepartmentmaster (DepartmentID, CompanyID, Departmentname, depcurrencyid) VALUES
    (1, 1, 'Central Distribution', 1),
    (2, 1, 'Northern Distribution', 1),
    (3, 1, 'Export Sales', 2);

INSERT INTO avendormaster (vendorID, companyid, vendorname, currencyid) VALUES
    (1, 1, 'Arden Foods Ltd', 1),
    (2, 1, 'Pacific Electronics', 2);

INSERT INTO acustomermaster (customerID, companyid, customername, currencyid) VALUES
    (1, 1, 'Walk-in Customer', 1),
    (2, 1, 'Hotel Meridian', 1),
    (3, 1, 'Euro Imports BV', 3);

INSERT INTO aaccountmaster (accountID, companyid, accountname, currencyid) VALUES
    (101, 1, 'Inventory Control', 1),
    (102, 1, 'Stock Transfer Control', 1);

INSERT INTO aPackageSettings (companyid, InventoryID, stocktransfercontrolacc, Alias,
                              AllowItemCodeDuplication, PackageDate) VALUES
    (1, 101, 102, 0, 0, '2026-12-11 00:00:00.000');

INSERT INTO aAlias (Aliasid, Alias) VALUES
    (1, 'Outlet'),
    (2, 'Warehouse');

INSERT INTO aFinancialYear (FinancialId, CompanyID, FinancialYearName, FromDate, ToDate, CurFinancialYear) VALUES
    (1, 1, '2026-27', '2026-04-01 00:00:00.000', '2027-03-31 00:00:00.000', 1),
    (2, 1, '2025-26', '2025-04-01 00:00:00.000', '2026-03-31 00:00:00.000', 0);

INSERT INTO aPrefix (CompanyID, FinancialId, InterfaceID, godownid, Prefix) VALUES
    (1, 1, 5009, 1, 'SD1/'),
    (1, 1, 5009, 2, 'ND-'),
    (1, 2, 5009, 1, 'OLD1/');

-- ---------------------------------------------------------------------------
-- Places
-- ---------------------------------------------------------------------------

INSERT INTO acountrymaster (countryid, CountryName) VALUES (1, 'Velmoria');

INSERT INTO acity (cityid, CityName, countryid) VALUES
    (1, 'Port Velmor', 1),
    (2, 'Northfield', 1);

INSERT INTO aGodown (GodownId, GodownName, Address, cityid, countryid, GodownTelephoneNo,
                     GodownFaxNo, DepartmentId, LocationArrangement) VALUES
    (1, 'Central Godown', 'Plot 7, Dockside Industrial Estate', 1, 1, '0412 555 100', '0412 555 101', 1, 1),
    (2, 'North Depot', '22 Mill Lane', 2, 1, '0415 555 200', '0415 555 201', 2, 0);

INSERT INTO LoiLocation (lGodownId, lLocationId, lLocationName) VALUES
    (1, 1, 'A-01 Dry Goods'),
    (1, 2, 'A-02 Dry Goods'),
    (1, 3, 'B-01 Cold Room'),
    (1, 4, 'C-01 Secure Cage');

INSERT INTO aShops (shopid, shopname, ActiveShop, departmentid) VALUES
    (1, 'Harbour Street Shop', 1, 1),
    (2, 'Market Square Shop', 1, 1),
    (3, 'Old Town Shop', 0, 1),
    (4, 'North Gate Shop', 1, 2),
    (5, 'Hill Road Shop', 1, 2),
    (6, 'Riverside Shop', 1, 1);

INSERT INTO ashopprintmessages (shopid, transtype, message) VALUES
    (1, 5009, 'Deliveries to the rear entrance, please.');

INSERT INTO LOiSettings (Godownid, sNoBackDays) VALUES
    (1, 30),
    (2, 10);

INSERT INTO aGodownCloseDate (gcdGodownId, gcdCloseDate) VALUES
    (1, '2026-10-31 00:00:00.000'),
    (1, '2026-11-05 00:00:00.000'),
    (2, '2026-11-30 00:00:00.000'),
    (2, '2026-12-05 00:00:00.000');

INSERT INTO aShipment (sShipmentId, sshipmentno) VALUES
    (1, 'SH-0001'),
    (2, 'SH-0002');

-- ---------------------------------------------------------------------------
-- Items, units, packing, barcodes
-- ---------------------------------------------------------------------------

INSERT INTO aUnit (UnitId, UnitCode, UnitName, counts) VALUES
    (1, 'PCS', 'Pieces', 1),
    (2, 'KG', 'Kilogram', 1);

INSERT INTO aPackingType (PackingTypeID, PackingTypeName, PackingTypeCode) VALUES
    (1, 'Piece', 'PCS'),
    (2, 'Carton of 12', 'CTN12'),
    (3, 'Pack of 6', 'PK6'),
    (4, 'Bag of 25 kg', 'BAG25');

INSERT INTO aPackingTypeCapacityDetail (packingtypeid, UnitsId, Quantity) VALUES
    (1, 1, 1),
    (2, 1, 12),
    (3, 1, 6),
    (1, 2, 1),
    (4, 2, 25);

INSERT INTO aItem (ItemId, itemCode, ItemName, ItemPrintName, UnitsID, SerialNodupli,
                   ExpiryNoOfDays, SerialNoActive, Active) VALUES
    (1, 'RICE5', 'Basmati Rice 5 kg', 'Basmati Rice 5kg', 1, 0, 0, 0, 1),
    (2, 'TEA100', 'Black Tea 100 bags', NULL, 1, 0, 0, 0, 1),
    (3, 'SOAP', 'Bath Soap 125 g', NULL, 1, 0, 0, 0, 1),
    (4, 'MILK1L', 'UHT Milk 1 L', NULL, 1, 0, 180, 0, 1),
    (5, 'YOG500', 'Yoghurt 500 g', NULL, 1, 0, 20, 0, 1),
    (6, 'PHONEX1', 'Mobile Phone X1', NULL, 1, 0, 0, 1, 1),
    (7, 'CABLER', 'Copper Cable Reel 100 m', 'Cable Reel 100m', 1, 1, 0, 1, 1),
    (8, 'BISC', 'Butter Biscuits 200 g', NULL, 1, 0, 90, 0, 1),
    (9, 'OIL2L', 'Sunflower Oil 2 L', NULL, 1, 0, 0, 0, 1),
    (10, 'PAINT5', 'Wall Paint 5 L', NULL, 1, 0, 0, 0, 0),
    (11, 'SUGAR', 'Sugar, loose', NULL, 2, 0, 0, 0, 1);

-- One barcode per item, in the packing type its invoices use.
INSERT INTO aItemPackingDetail (ItemId, PackingTypeID, PackingBarCode, Active) VALUES
    (1, 1, '2900000000011', 1),
    (2, 2, '2900000000028', 1),
    (3, 1, '2900000000035', 1),
    (4, 1, '2900000000042', 1),
    (5, 1, '2900000000059', 1),
    (6, 1, '2900000000066', 1),
    (7, 1, '2900000000073', 1),
    (8, 1, '2900000000080', 1),
    (9, 1, '2900000000097', 1),
    (10, 1, '2900000000103', 0),
    (11, 4, '2900000000110', 1);

-- ---------------------------------------------------------------------------
-- Users, rights, screen settings
-- ---------------------------------------------------------------------------

INSERT INTO lousers (userid, godownid, username) VALUES
    (1, 1, 'Ravi Menon'),   (1, 2, 'Ravi Menon'),
    (2, 1, 'Sara Holm'),    (2, 2, 'Sara Holm'),
    (3, 1, 'Audit Desk'),   (3, 2, 'Audit Desk'),
    (4, 1, 'Temp Staff'),   (4, 2, 'Temp Staff'),
    (5, 1, 'Print Clerk'),  (5, 2, 'Print Clerk');

-- User 4 has no rights row for the special despatch.
INSERT INTO louserrights (userid, companyid, interfaceid, FunctionRights) VALUES
    (1, 1, 5009, 'NEDP'),
    (2, 1, 5009, 'NEP'),
    (3, 1, 5009, 'ADMIN'),
    (5, 1, 5009, 'P'),
    (4, 1, 5008, 'NEDP');

-- Column layout of the entry form's line list: ids and codes hidden.
INSERT INTO alistviewheader (lvwid, lvwtransname, lvwname, lvwmodulename) VALUES
    (1, 'SPECIALDESPATCHTOSHOP', 'LVWDESPATCH', 'SPECIALDESPATCHTOSHOP');

INSERT INTO alistviewdetails (lvwdid, lvwcolid, lvwdcolwidth, lvwdcolalign) VALUES
    (1, 0, 600, 0),
    (1, 1, 0, 0),
    (1, 2, 0, 0),
    (1, 3, 1200, 0),
    (1, 4, 3000, 0),
    (1, 5, 1500, 1),
    (1, 6, 1300, 0),
    (1, 7, 1200, 1),
    (1, 8, 1500, 1),
    (1, 9, 1200, 1),
    (1, 10, 0, 0),
    (1, 11, 0, 0),
    (1, 12, 0, 0),
    (1, 13, 0, 1),
    (1, 14, 0, 0),
    (1, 15, 0, 0);

-- Register captions: the first row belongs to the hidden id column.
INSERT INTO atables (tableid, tablename) VALUES
    (1, 'MEiSpecialDespatchToShopheader');

INSERT INTO atablecolumns (tableid, columnid, columnheader, columnname) VALUES
    (1, 1, 'Despatch Id', 'dhDespatchID'),
    (1, 2, 'Despatch No', 'dhDespatchNo'),
    (1, 3, 'Despatch Date', 'dhdespatchdate'),
    (1, 4, 'Invoice No', 'IhInvoiceNo'),
    (1, 5, 'Remarks', 'dhRemarks'),
    (1, 6, 'Cancelled', 'dhcancelled'),
    (1, 7, 'Despatch Done By', 'dhCarrier'),
    (1, 8, 'Posted', 'dhposted');

-- ---------------------------------------------------------------------------
-- Arrivals (goods receipts, interface 5001) in godown 1 by location, batch
-- and serial number; the batch arrivals of godown 2
-- ---------------------------------------------------------------------------

INSERT INTO loilocationArrivalDetails (ladInterfaceId, ladGodownId, ladTransactionId, ladDetailId,
        ladlocationid, ladItemId, ladItemQty, ladpackingtypeid, ladPackingQty, ladConfirmed, ladCancel) VALUES
    (5001, 1, 501, 1, 1, 1, 40, 1, 40, 1, 0),
    (5001, 1, 501, 2, 2, 1, 25, 1, 25, 1, 0),
    (5001, 1, 501, 3, 1, 2, 60, 1, 60, 1, 0),
    (5001, 1, 501, 4, 1, 3, 100, 1, 100, 1, 0),
    (5001, 1, 501, 5, 3, 4, 16, 1, 16, 1, 0),
    (5001, 1, 501, 6, 3, 4, 24, 1, 24, 1, 0),
    (5001, 1, 501, 7, 3, 5, 10, 1, 10, 1, 0),
    (5001, 1, 501, 8, 3, 5, 8, 1, 8, 1, 0),
    (5001, 1, 501, 9, 3, 5, 12, 1, 12, 1, 0),
    (5001, 1, 501, 10, 4, 6, 8, 1, 8, 1, 0),
    (5001, 1, 501, 11, 4, 7, 20, 1, 20, 1, 0),
    (5001, 1, 501, 12, 1, 8, 20, 1, 20, 1, 0),
    (5001, 1, 502, 1, 1, 1, 10, 1, 10, 0, 0),
    (5001, 1, 502, 2, 2, 1, 5, 1, 5, 1, 1);

INSERT INTO loiExpiryArrivalDetails (eadInterfaceId, eadGodownId, eadTransactionId, eadDetailId,
        eadItemId, eadItemQty, eadExpiryDate, eadbatchno, eadpackingtypeid, eadpackingqty, eadCancel) VALUES
    (5001, 1, 501, 1, 4, 16, '2027-01-15 00:00:00.000', 'M2611', 1, 16, 0),
    (5001, 1, 501, 2, 4, 24, '2027-03-01 00:00:00.000', 'M2612', 1, 24, 0),
    (5001, 1, 501, 3, 5, 10, '2026-12-20 00:00:00.000', 'Y101', 1, 10, 0),
    (5001, 1, 501, 4, 5, 8, '2026-12-28 00:00:00.000', 'Y101', 1, 8, 0),
    (5001, 1, 501, 5, 5, 12, '2027-01-05 00:00:00.000', 'Y102', 1, 12, 0),
    (5001, 1, 501, 6, 8, 20, '2027-02-01 00:00:00.000', 'B55', 1, 20, 0),
    (5001, 2, 601, 1, 4, 10, '2027-01-15 00:00:00.000', 'M2611', 1, 10, 0),
    (5001, 2, 601, 2, 4, 20, '2027-02-10 00:00:00.000', 'M2701', 1, 20, 0);

INSERT INTO loiSerialArrivalDetails (sadInterfaceID, sadGodownID, sadTransactionID, sadDetailId,
        sadItemId, sadSerialNo, sadItemQty, sadPackingTypeID, sadPackingQty, sadCancel) VALUES
    (5001, 1, 501, 1, 6, 'PX1-0001', 1, 1, 1, 0),
    (5001, 1, 501, 2, 6, 'PX1-0002', 1, 1, 1, 0),
    (5001, 1, 501, 3, 6, 'PX1-0003', 1, 1, 1, 0),
    (5001, 1, 501, 4, 6, 'PX1-0004', 1, 1, 1, 0),
    (5001, 1, 501, 5, 6, 'PX1-0005', 1, 1, 1, 0),
    (5001, 1, 501, 6, 6, 'PX1-0006', 1, 1, 1, 0),
    (5001, 1, 501, 7, 6, 'PX1-0007', 1, 1, 1, 0),
    (5001, 1, 501, 8, 6, 'PX1-0008', 1, 1, 1, 0),
    (5001, 1, 501, 9, 7, 'CR-A', 12, 1, 12, 0),
    (5001, 1, 501, 10, 7, 'CR-B', 8, 1, 8, 0);

-- ---------------------------------------------------------------------------
-- Special invoices. Godown 1: 1001-1015; godown 2: 2001-2011.
-- ---------------------------------------------------------------------------

INSERT INTO losSpecialInvoiceHeader (ihInvoiceID, ihShopid, ihInvoiceNo, ihCustomerName, ihInvType,
        ihCancelled, ihused, ihTransfinished, ihNoofOCDetails, IhDueDate, ihcreatedtime, IhRemarks,
        ihexchangerate, ihdepexrate, ihexchangerates) VALUES
    (1001, 1, 'SI/HS/1001', 'Hotel Meridian', 'Special', 0, 0, 1, 0, '2026-12-10 00:00:00.000', '2026-12-08 10:15:00.000', 'Weekly restock, plain goods', 1, 1, '1:-1:'),
    (1002, 2, 'SI/MS/1002', 'Market Square Canteen', 'Special', 0, 0, 1, 0, '2026-12-11 00:00:00.000', '2026-12-09 09:00:00.000', 'Rice over two racks, milk by batch, phones by serial', 1, 1, '1:-1:'),
    (1003, 1, 'SI/HS/1003', 'Hotel Meridian', 'Special', 0, 0, 1, 0, '2026-12-12 00:00:00.000', '2026-12-10 14:30:00.000', 'More than the godown holds', 1, 1, '1:-1:'),
    (1004, 2, 'SI/MS/1004', 'Market Square Canteen', 'Special', 0, 0, 0, 0, '2026-12-12 00:00:00.000', '2026-12-10 16:00:00.000', 'Awaiting confirmation', 1, 1, '1:-1:'),
    (1005, 6, 'SI/RS/1005', 'Riverside Builders', 'Special', 0, 0, 1, 0, '2026-12-11 00:00:00.000', '2026-12-09 11:45:00.000', 'Cable by the metre, yoghurt from two batches', 1, 1, '1:-1:'),
    (1006, 6, 'SI/RS/1006', 'Riverside Builders', 'Special', 0, 0, 1, 0, '2026-12-11 00:00:00.000', '2026-12-10 08:20:00.000', 'Serial numbers chosen at invoicing', 1, 1, '1:-1:'),
    (1007, 2, 'SI/MS/1007', 'Market Square Canteen', 'Special', 0, 0, 1, 0, '2026-12-09 00:00:00.000', '2026-12-07 10:00:00.000', 'Replaced by SI/MS/1008', 1, 1, '1:-1:'),
    (1008, 2, 'SI/MS/1008', 'Market Square Canteen', 'Special', 0, 0, 1, 1007, '2026-12-10 00:00:00.000', '2026-12-08 10:00:00.000', 'Follow-up of SI/MS/1007', 1, 1, '1:-1:'),
    (1009, 1, 'SI/HS/1009', 'Hotel Meridian', 'Special', 1, 0, 1, 0, '2026-12-10 00:00:00.000', '2026-12-06 12:00:00.000', 'Cancelled by the shop', 1, 1, '1:-1:'),
    (1010, 3, 'SI/OT/1010', 'Old Town Bakery', 'Special', 0, 0, 1, 0, '2026-12-10 00:00:00.000', '2026-12-06 13:00:00.000', 'Shop closed for refurbishment', 1, 1, '1:-1:'),
    (1011, 1, 'SI/HS/1011', 'Hotel Meridian', 'Special', 0, 0, 1, 0, '2026-12-02 00:00:00.000', '2026-11-30 09:30:00.000', 'Soap for the weekend promotion', 1, 1, '1:-1:'),
    (1012, 2, 'SI/MS/1012', 'Market Square Canteen', 'Special', 0, 0, 1, 0, '2026-12-05 00:00:00.000', '2026-12-03 15:10:00.000', 'Milk', 1, 1, '1:-1:'),
    (1013, 1, 'SI/HS/1013', 'Hotel Meridian', 'Special', 0, 0, 1, 0, '2026-12-08 00:00:00.000', '2026-12-07 11:00:00.000', 'Rice top-up', 1, 1, '1:-1:'),
    (1014, 2, 'SI/MS/1014', 'Market Square Canteen', 'Special', 0, 0, 1, 0, '2026-12-10 00:00:00.000', '2026-12-08 17:40:00.000', 'Phones and yoghurt', 1, 1, '1:-1:'),
    (1015, 1, 'SI/HS/1015', 'Hotel Meridian', 'Special', 0, 0, 1, 0, '2026-10-20 00:00:00.000', '2026-10-18 10:00:00.000', 'October restock', 1, 1, '1:-1:'),
    (2001, 4, 'SI/NG/2001', 'North Gate Grocers', 'Special', 0, 0, 1, 0, '2026-12-11 00:00:00.000', '2026-12-09 10:00:00.000', 'Plain goods, cartons and bags', 1, 1, '1:-1:'),
    (2002, 5, 'SI/HR/2002', 'Hill Road Cafe', 'Special', 0, 0, 0, 0, '2026-12-12 00:00:00.000', '2026-12-10 09:00:00.000', 'Awaiting confirmation', 1, 1, '1:-1:'),
    (2003, 5, 'SI/HR/2003', 'Hill Road Cafe', 'Special', 0, 0, 1, 0, '2026-12-11 00:00:00.000', '2026-12-10 11:30:00.000', 'Milk by batch', 1, 1, '1:-1:'),
    (2011, 4, 'SI/NG/2011', 'North Gate Grocers', 'Special', 0, 0, 1, 0, '2026-12-07 00:00:00.000', '2026-12-06 10:00:00.000', 'Soap', 1, 1, '1:-1:');

INSERT INTO losSpecialInvoiceDetail (idInvoiceID, idShopid, idDetailID, idGodownid, iditemid, reqqty,
        idFreeQuantity, IDPquantity, idPackingTypeid, idCostPrice, idratetype, despatch) VALUES
    (1001, 1, 1, 1, 1, 10, 1, 10, 1, 7.5, 0, 0),
    (1001, 1, 2, 1, 3, 24, 0, 24, 1, 0.85, 0, 0),
    (1002, 2, 1, 1, 1, 38, 0, 38, 1, 7.5, 0, 0),
    (1002, 2, 2, 1, 4, 12, 0, 12, 1, 0.95, 0, 0),
    (1002, 2, 3, 1, 6, 3, 0, 3, 1, 210, 0, 0),
    (1003, 1, 1, 1, 8, 50, 0, 50, 1, 1.2, 0, 0),
    (1003, 1, 2, 1, 9, 40, 0, 40, 1, 3.4, 0, 0),
    (1004, 2, 1, 1, 3, 6, 0, 6, 1, 0.85, 0, 0),
    (1005, 6, 1, 1, 7, 5, 0, 5, 1, 45, 0, 0),
    (1005, 6, 2, 1, 5, 8, 0, 8, 1, 0.6, 0, 0),
    (1006, 6, 1, 1, 6, 2, 0, 2, 1, 210, 0, 0),
    (1007, 2, 1, 1, 3, 5, 0, 5, 1, 0.85, 0, 0),
    (1008, 2, 1, 1, 3, 5, 0, 5, 1, 0.85, 0, 0),
    (1009, 1, 1, 1, 1, 3, 0, 3, 1, 7.5, 0, 0),
    (1010, 3, 1, 1, 1, 4, 0, 4, 1, 7.5, 0, 0),
    (1011, 1, 1, 1, 3, 10, 0, 10, 1, 0.85, 0, 1),
    (1012, 2, 1, 1, 4, 4, 0, 4, 1, 0.95, 0, 1),
    (1013, 1, 1, 1, 1, 2, 0, 2, 1, 7.5, 0, 0),
    (1014, 2, 1, 1, 6, 2, 0, 2, 1, 210, 0, 1),
    (1014, 2, 2, 1, 5, 3, 0, 3, 1, 0.6, 0, 1),
    (1015, 1, 1, 1, 1, 5, 0, 5, 1, 7.5, 0, 1),
    (2001, 4, 1, 2, 1, 5, 0, 5, 1, 7.5, 0, 0),
    (2001, 4, 2, 2, 3, 12, 0, 12, 1, 0.85, 0, 0),
    (2001, 4, 3, 2, 2, 24, 0, 2, 2, 2.1, 0, 0),
    (2001, 4, 4, 2, 11, 50, 0, 2, 4, 0.9, 0, 0),
    (2002, 5, 1, 2, 9, 10, 0, 10, 1, 3.4, 0, 0),
    (2003, 5, 1, 2, 4, 6, 0, 6, 1, 0.95, 0, 0),
    (2011, 4, 1, 2, 3, 10, 0, 10, 1, 0.85, 0, 1);

-- Serial numbers issued with special invoice 1006 itself.
INSERT INTO loiSerialIssueDetails (sidInterfaceID, sidGodownID, sidTransactionID, sidDetailId, sidItemID,
        sidSerialNo, sidItemQty, sidPackingTypeID, sidPackingQty, sidCancel, sidAdjustment, sidFreeQty) VALUES
    (5008, 1, 1006, 1, 6, 'PX1-0007', 1, 1, 1, 0, 0, 0),
    (5008, 1, 1006, 2, 6, 'PX1-0008', 1, 1, 1, 0, 0, 0);

-- ---------------------------------------------------------------------------
-- Issue notes to the head office
-- ---------------------------------------------------------------------------

INSERT INTO loiHQIssueNoteHeader (hqiGodownId, hqiIssueNoteId, hqiIssueNoteNo, hqiIssueNoteDate,
        hqiShopId, hqiConfirmed, hqiCancelled, hqiDespatched) VALUES
    (1, 1, 'HQ1/77', '2026-12-09 00:00:00.000', 2, 1, 0, 0),
    (2, 1, 'HQ2/12', '2026-12-10 00:00:00.000', 4, 0, 0, 0);

INSERT INTO loiHQIssueNoteDetail (hqdGodownId, hqdIssueNoteId, hqdDetailId, hqdItemId, hqdLocationId,
        hqdPackingTypeId, hqdGoodQty, hqdBadQty) VALUES
    (1, 1, 1, 3, 1, 1, 20, 0),
    (2, 1, 1, 1, 0, 1, 5, 0);

-- ---------------------------------------------------------------------------
-- Saved despatches. Godown 1: 1 (before the register's window), 2, 3
-- (posted), 4 (cancelled), 5 (with breakdowns); godown 2: 1.
-- ---------------------------------------------------------------------------

INSERT INTO MEiSpecialDespatchToShopheader (dhDespatchID, dhGodownID, dhDespatchNo, dhdespatchdate,
        dhShopID, dhIssueNoteID, dhRemarks, dhCarrier, dhVehicleNo, dhposted, dhcancelled,
        dhCancelledRemarks, dhRecAdduser, dhrecmodifyuser, dhdepartmentid, dhconexrate, dhdepexrate,
        dhexchangerates, dhselected, updatetime) VALUES
    (1, 1, 'SD1/1', '2026-10-20 00:00:00.000', 1, 1015, 'October restock', 'K. Das', 'VEL-4411', 0, 0, NULL, 1, NULL, 1, 1, 1, '1:-1:', 0, NULL),
    (2, 1, 'SD1/2', '2026-12-02 00:00:00.000', 1, 1011, 'Soap for the weekend promotion', 'K. Das', 'VEL-4411', 0, 0, NULL, 1, NULL, 1, 1, 1, '1:-1:', 0, NULL),
    (3, 1, 'SD1/3', '2026-12-05 00:00:00.000', 2, 1012, 'Milk by batch', 'M. Ortega', 'VEL-2290', 1, 0, NULL, 1, NULL, 1, 1, 1, '1:-1:', 0, NULL),
    (4, 1, 'SD1/4', '2026-12-08 00:00:00.000', 1, 1013, 'Rice top-up', 'K. Das', 'VEL-4411', 0, 1, 'Wrong shop selected', 1, NULL, 1, 1, 1, '1:-1:', 0, NULL),
    (5, 1, 'SD1/5', '2026-12-10 00:00:00.000', 2, 1014, 'Phones and yoghurt', 'M. Ortega', 'VEL-2290', 0, 0, NULL, 2, 1, 1, 1, 1, '1:-1:', 0, '2026-12-10 16:05:00.000'),
    (1, 2, 'ND-1', '2026-12-07 00:00:00.000', 4, 2011, 'Soap restock', 'P. Lund', 'NTH-0815', 0, 0, NULL, 1, NULL, 2, 1, 1, '1:-1:', 0, NULL);

INSERT INTO MEiSpecialDespatchToShopdetail (ddDespatchid, ddGodownid, ddShopid, dditemid, ddShipmentid,
        ddCostedprice, ddinvQty, ddPackingTypeid, ddPackQty, ddItemGoodQty, ddItemBadQty) VALUES
    (1, 1, 1, 1, 1, 7.5, 5, 1, 5, 5, NULL),
    (2, 1, 1, 3, 1, 0.85, 10, 1, 10, 10, NULL),
    (3, 1, 2, 4, 1, 0.95, 4, 1, 4, 4, NULL),
    (4, 1, 1, 1, 1, 7.5, 2, 1, 2, 2, NULL),
    (5, 1, 2, 6, 1, 210, 2, 1, 2, 2, NULL),
    (5, 1, 2, 5, 1, 0.6, 3, 1, 3, 3, NULL),
    (1, 2, 4, 3, 1, 0.85, 10, 1, 10, 10, NULL);

INSERT INTO loiLocationIssueDetails (lidInterfaceId, lidGodownId, lidTransactionId, lidDetailId,
        lidLocationId, lidItemId, lidItemQty, lidpackingtypeid, lidPakingQty, lidConfirmed, lidCancel) VALUES
    (5009, 1, 1, 1, 1, 1, 5, 1, 5, 1, 0),
    (5009, 1, 2, 1, 1, 3, 10, 1, 10, 1, 0),
    (5009, 1, 3, 1, 3, 4, 4, 1, 4, 1, 0),
    (5009, 1, 4, 1, 1, 1, 2, 1, 2, 1, 1),
    (5009, 1, 5, 1, 4, 6, 2, 1, 2, 1, 0),
    (5009, 1, 5, 2, 3, 5, 3, 1, 3, 1, 0);

INSERT INTO loiExpiryIssueDetails (eidInterfaceId, eidGodownId, eidTransactionId, eidDetailId,
        eidItemId, eidItemQty, eidExpiryDate, eidbatchno, eidpackingtypeid, eidpackingqty, eidCancel) VALUES
    (5009, 1, 3, 1, 4, 4, '2027-01-15 00:00:00.000', 'M2611', 1, 4, 0),
    (5009, 1, 5, 1, 5, 3, '2026-12-20 00:00:00.000', 'Y101', 1, 3, 0);

INSERT INTO loiSerialIssueDetails (sidInterfaceID, sidGodownID, sidTransactionID, sidDetailId, sidItemID,
        sidSerialNo, sidItemQty, sidPackingTypeID, sidPackingQty, sidCancel, sidAdjustment, sidFreeQty) VALUES
    (5009, 1, 5, 1, 6, 'PX1-0001', 1, 1, 1, 0, 0, 0),
    (5009, 1, 5, 2, 6, 'PX1-0002', 1, 1, 1, 0, 0, 0);

-- ---------------------------------------------------------------------------
-- Godown stock after the saved despatches, and what each took
-- ---------------------------------------------------------------------------

INSERT INTO loiGodownStock (gstGodownId, gstItemId, gstLocationId, gstShipmentId, gstStock) VALUES
    (1, 1, 1, 1, 35),
    (1, 1, 2, 1, 25),
    (1, 2, 1, 1, 60),
    (1, 3, 1, 1, 90),
    (1, 4, 3, 1, 36),
    (1, 5, 3, 1, 27),
    (1, 6, 4, 1, 6),
    (1, 7, 4, 1, 20),
    (1, 8, 1, 1, 20),
    (2, 1, 0, 1, 40),
    (2, 2, 0, 1, 120),
    (2, 3, 0, 1, 60),
    (2, 4, 0, 1, 30),
    (2, 9, 0, 1, 50),
    (2, 11, 0, 1, 500);

INSERT INTO loiGodownStockMovement (gsmInterfaceId, gsmGodownId, gsmTransactionId, gsmSeq, gsmItemId,
        gsmLocationId, gsmShipmentId, gsmQty) VALUES
    (5009, 1, 1, 1, 1, 1, 1, 5),
    (5009, 1, 2, 1, 3, 1, 1, 10),
    (5009, 1, 3, 1, 4, 3, 1, 4),
    (5009, 1, 5, 1, 6, 4, 1, 2),
    (5009, 1, 5, 2, 5, 3, 1, 3),
    (5009, 2, 1, 1, 3, 0, 1, 10);

-- The suite database as the special despatch module sees it, for SQL Server.
-- Run with sqlcmd (or `despatch sql --odbc ...`), batches separated by GO, into
-- an empty database; then spUpdateGodownStockSpecial.sql, then demo.sql if
-- wanted.
--
-- Types: dates datetime; quantities numeric(18,3), prices numeric(18,4),
-- exchange rates numeric(18,6); ids int; flags bit; texts varchar(n) in the
-- database's default (case-insensitive) collation.
-- The embedded form of the same schema is schema/sqlite/schema.sql: the two
-- declare the same tables, columns, keys and views; keep them in step.

SET ANSI_NULLS ON;
GO
SET QUOTED_IDENTIFIER ON;
GO

-- ---------------------------------------------------------------------------
-- Company, currencies and exchange rates
-- ---------------------------------------------------------------------------

CREATE TABLE aCurrency (
    CurrencyID      INT NOT NULL PRIMARY KEY,
    CurrencyCode    VARCHAR(10) NOT NULL,
    CurrencyName    VARCHAR(50)
);
GO

CREATE TABLE acompanymaster (
    CompanyID       INT NOT NULL PRIMARY KEY,
    CurrencyID      INT,
    name            VARCHAR(100),
    Address1        VARCHAR(100),
    Address2        VARCHAR(100),
    Address3        VARCHAR(100)
);
GO

-- CashGroupID is the currency of the company's cash group.
CREATE TABLE aSettings (
    CompanyID       INT NOT NULL PRIMARY KEY,
    CashGroupID     INT
);
GO

CREATE TABLE ExchangeRate (
    CompanyID       INT NOT NULL,
    ExchangeID      INT NOT NULL,
    ExchangeDate    datetime,
    PRIMARY KEY (CompanyID, ExchangeID)
);
GO

CREATE TABLE ExchangeRateDetail (
    CompanyID       INT NOT NULL,
    ExchangeID      INT NOT NULL,
    CurrencyID      INT NOT NULL,
    SellingRate     NUMERIC(18,6),
    BuyingRate      NUMERIC(18,6),
    PRIMARY KEY (CompanyID, ExchangeID, CurrencyID)
);
GO
CREATE INDEX ixExchangeRateDetailCurrency ON ExchangeRateDetail (CompanyID, CurrencyID);
GO

CREATE TABLE adepartmentmaster (
    DepartmentID    INT NOT NULL PRIMARY KEY,
    CompanyID       INT NOT NULL,
    Departmentname  VARCHAR(100),
    depcurrencyid   INT
);
GO
CREATE INDEX ixDepartmentCompany ON adepartmentmaster (CompanyID);
GO

CREATE TABLE avendormaster (
    vendorID        INT NOT NULL,
    companyid       INT NOT NULL,
    vendorname      VARCHAR(100),
    currencyid      INT,
    PRIMARY KEY (companyid, vendorID)
);
GO

CREATE TABLE acustomermaster (
    customerID      INT NOT NULL,
    companyid       INT NOT NULL,
    customername    VARCHAR(100),
    currencyid      INT,
    PRIMARY KEY (companyid, customerID)
);
GO

CREATE TABLE aaccountmaster (
    accountID       INT NOT NULL,
    companyid       INT NOT NULL,
    accountname     VARCHAR(100),
    currencyid      INT,
    PRIMARY KEY (companyid, accountID)
);
GO

-- One row per company. PackageDate is the suite's working date.
CREATE TABLE aPackageSettings (
    companyid                   INT NOT NULL PRIMARY KEY,
    InventoryID                 INT,
    stocktransfercontrolacc     INT,
    Alias                       BIT NOT NULL DEFAULT 0,
    AllowItemCodeDuplication    BIT NOT NULL DEFAULT 0,
    PackageDate                 datetime
);
GO

CREATE TABLE aAlias (
    Aliasid         INT NOT NULL PRIMARY KEY,
    Alias           VARCHAR(50)
);
GO

CREATE TABLE aFinancialYear (
    FinancialId         INT NOT NULL PRIMARY KEY,
    CompanyID           INT,
    FinancialYearName   VARCHAR(20),
    FromDate            datetime,
    ToDate              datetime,
    CurFinancialYear    BIT NOT NULL DEFAULT 0
);
GO

-- Number prefix of a transaction type (InterfaceID) per godown and financial year.
CREATE TABLE aPrefix (
    CompanyID       INT NOT NULL,
    FinancialId     INT NOT NULL,
    InterfaceID     INT NOT NULL,
    godownid        INT NOT NULL,
    Prefix          VARCHAR(20),
    PRIMARY KEY (CompanyID, FinancialId, InterfaceID, godownid)
);
GO

-- ---------------------------------------------------------------------------
-- Places: cities, godowns, storage locations, shops
-- ---------------------------------------------------------------------------

CREATE TABLE acountrymaster (
    countryid       INT NOT NULL PRIMARY KEY,
    CountryName     VARCHAR(60)
);
GO

CREATE TABLE acity (
    cityid          INT NOT NULL PRIMARY KEY,
    CityName        VARCHAR(60),
    countryid       INT
);
GO

-- LocationArrangement = 1: the godown keeps its stock by storage location.
CREATE TABLE aGodown (
    GodownId            INT NOT NULL PRIMARY KEY,
    GodownName          VARCHAR(100),
    Address             VARCHAR(250),
    cityid              INT,
    countryid           INT,
    GodownTelephoneNo   VARCHAR(30),
    GodownFaxNo         VARCHAR(30),
    DepartmentId        INT,
    LocationArrangement BIT NOT NULL DEFAULT 0
);
GO
CREATE INDEX ixGodownDepartment ON aGodown (DepartmentId);
GO

-- Location ids are numbered per godown.
CREATE TABLE LoiLocation (
    lGodownId       INT NOT NULL,
    lLocationId     INT NOT NULL,
    lLocationName   VARCHAR(50) NOT NULL,
    PRIMARY KEY (lGodownId, lLocationId)
);
GO
CREATE INDEX ixLocationId ON LoiLocation (lLocationId);
GO

CREATE TABLE aShops (
    shopid          INT NOT NULL PRIMARY KEY,
    shopname        VARCHAR(100),
    ActiveShop      BIT NOT NULL DEFAULT 1,
    departmentid    INT
);
GO
CREATE INDEX ixShopsDepartment ON aShops (departmentid);
GO

CREATE TABLE ashopprintmessages (
    shopid          INT NOT NULL,
    transtype       INT NOT NULL,
    message         VARCHAR(250),
    PRIMARY KEY (shopid, transtype)
);
GO

-- Godown settings: how many days back a despatch date may lie.
CREATE TABLE LOiSettings (
    Godownid        INT NOT NULL PRIMARY KEY,
    sNoBackDays     INT NOT NULL DEFAULT 0
);
GO

-- Every closing of a godown's books; vwGodownCloseDate gives the last one.
CREATE TABLE aGodownCloseDate (
    gcdGodownId     INT NOT NULL,
    gcdCloseDate    datetime NOT NULL,
    PRIMARY KEY (gcdGodownId, gcdCloseDate)
);
GO

CREATE TABLE aShipment (
    sShipmentId     INT NOT NULL PRIMARY KEY,
    sshipmentno     VARCHAR(30)
);
GO

-- ---------------------------------------------------------------------------
-- Items, units, packing
-- ---------------------------------------------------------------------------

CREATE TABLE aUnit (
    UnitId          INT NOT NULL PRIMARY KEY,
    UnitCode        VARCHAR(10),
    UnitName        VARCHAR(50),
    counts          INT NOT NULL DEFAULT 1
);
GO

-- ExpiryNoOfDays > 0: stock is kept by batch and expiry date.
-- SerialNoActive: stock is kept by serial number; SerialNodupli: one serial
-- number may carry a quantity above 1.
CREATE TABLE aItem (
    ItemId          INT NOT NULL PRIMARY KEY,
    itemCode        VARCHAR(30) NOT NULL,
    ItemName        VARCHAR(100),
    ItemPrintName   VARCHAR(60),
    UnitsID         INT,
    SerialNodupli   BIT NOT NULL DEFAULT 0,
    ExpiryNoOfDays  INT NOT NULL DEFAULT 0,
    SerialNoActive  BIT NOT NULL DEFAULT 0,
    Active          BIT NOT NULL DEFAULT 1
);
GO
CREATE INDEX ixItemCode ON aItem (itemCode);
GO
CREATE INDEX ixItemUnit ON aItem (UnitsID);
GO

CREATE TABLE aPackingType (
    PackingTypeID   INT NOT NULL PRIMARY KEY,
    PackingTypeName VARCHAR(50),
    PackingTypeCode VARCHAR(10)
);
GO

-- Units per pack: one pack of packingtypeid holds Quantity units of UnitsId.
CREATE TABLE aPackingTypeCapacityDetail (
    packingtypeid   INT NOT NULL,
    UnitsId         INT NOT NULL,
    Quantity        NUMERIC(18,3) NOT NULL,
    PRIMARY KEY (packingtypeid, UnitsId)
);
GO
CREATE INDEX ixCapacityUnit ON aPackingTypeCapacityDetail (UnitsId);
GO

-- Barcode of an item in a packing type.
CREATE TABLE aItemPackingDetail (
    ItemId          INT NOT NULL,
    PackingTypeID   INT NOT NULL,
    PackingBarCode  VARCHAR(30) NOT NULL,
    Active          BIT NOT NULL DEFAULT 1,
    PRIMARY KEY (ItemId, PackingTypeID, PackingBarCode)
);
GO
CREATE INDEX ixItemPackingBarCode ON aItemPackingDetail (PackingBarCode);
GO

-- ---------------------------------------------------------------------------
-- Users, rights, screen settings
-- ---------------------------------------------------------------------------

-- A user has one row per godown he works in.
CREATE TABLE lousers (
    userid          INT NOT NULL,
    godownid        INT NOT NULL,
    username        VARCHAR(50),
    PRIMARY KEY (userid, godownid)
);
GO

-- FunctionRights: letters N(ew) E(dit) D(elete) P(rint), or ADMIN.
CREATE TABLE louserrights (
    userid          INT NOT NULL,
    companyid       INT NOT NULL,
    interfaceid     INT NOT NULL,
    FunctionRights  VARCHAR(20),
    PRIMARY KEY (userid, companyid, interfaceid)
);
GO

CREATE TABLE alistviewheader (
    lvwid           INT NOT NULL PRIMARY KEY,
    lvwtransname    VARCHAR(60),
    lvwname         VARCHAR(60),
    lvwmodulename   VARCHAR(60)
);
GO

CREATE TABLE alistviewdetails (
    lvwdid          INT NOT NULL,
    lvwcolid        INT NOT NULL,
    lvwdcolwidth    INT,
    lvwdcolalign    INT,
    PRIMARY KEY (lvwdid, lvwcolid)
);
GO

-- Searchable columns of a register, in columnid order (the first row is the
-- register's hidden id column).
CREATE TABLE atables (
    tableid         INT NOT NULL PRIMARY KEY,
    tablename       VARCHAR(60)
);
GO
CREATE INDEX ixTablesName ON atables (tablename);
GO

CREATE TABLE atablecolumns (
    tableid         INT NOT NULL,
    columnid        INT NOT NULL,
    columnheader    VARCHAR(60),
    columnname      VARCHAR(60),
    PRIMARY KEY (tableid, columnid)
);
GO

-- ---------------------------------------------------------------------------
-- Special invoices (issue notes of the shops)
-- ---------------------------------------------------------------------------

-- ihTransfinished = 1: confirmed. ihNoofOCDetails: the invoice a follow-up
-- invoice replaces (0 for an ordinary invoice). ihused = 1: taken over by
-- another transaction.
CREATE TABLE losSpecialInvoiceHeader (
    ihInvoiceID     INT NOT NULL,
    ihShopid        INT NOT NULL,
    ihInvoiceNo     VARCHAR(30) NOT NULL,
    ihCustomerName  VARCHAR(100),
    ihInvType       VARCHAR(20),
    ihCancelled     BIT NOT NULL DEFAULT 0,
    ihused          BIT NOT NULL DEFAULT 0,
    ihTransfinished BIT NOT NULL DEFAULT 0,
    ihNoofOCDetails INT NOT NULL DEFAULT 0,
    IhDueDate       datetime,
    ihcreatedtime   datetime,
    IhRemarks       VARCHAR(500),
    ihexchangerate  NUMERIC(18,6),
    ihdepexrate     NUMERIC(18,6),
    ihexchangerates VARCHAR(200),
    PRIMARY KEY (ihInvoiceID, ihShopid)
);
GO
CREATE INDEX ixInvoiceHeaderShop ON losSpecialInvoiceHeader (ihShopid);
GO
CREATE INDEX ixInvoiceHeaderFollowUp ON losSpecialInvoiceHeader (ihNoofOCDetails);
-- The pending statements test "not in (select ihNoofOCDetails ... )" per shop.
CREATE INDEX ixInvoiceHeaderShopFollowUp ON losSpecialInvoiceHeader (ihShopid, ihNoofOCDetails);
GO

-- reqqty: requested quantity in base units; IDPquantity: the same in packs of
-- idPackingTypeid. despatch = 1 once a despatch took the line.
CREATE TABLE losSpecialInvoiceDetail (
    idInvoiceID     INT NOT NULL,
    idShopid        INT NOT NULL,
    idDetailID      INT NOT NULL,
    idGodownid      INT NOT NULL,
    iditemid        INT NOT NULL,
    reqqty          NUMERIC(18,3) NOT NULL DEFAULT 0,
    idFreeQuantity  NUMERIC(18,3) NOT NULL DEFAULT 0,
    IDPquantity     NUMERIC(18,3) NOT NULL DEFAULT 0,
    idPackingTypeid INT,
    idCostPrice     NUMERIC(18,4),
    idratetype      INT NOT NULL DEFAULT 0,
    despatch        BIT NOT NULL DEFAULT 0,
    PRIMARY KEY (idInvoiceID, idShopid, idDetailID)
);
GO
CREATE INDEX ixInvoiceDetailGodown ON losSpecialInvoiceDetail (idGodownid, despatch);
GO
-- A shop's lines still to despatch: its pending invoices start from these,
-- not from all of the shop's invoices, which grow with the history.
CREATE INDEX ixInvoiceDetailShopOpen ON losSpecialInvoiceDetail (idShopid, despatch, idGodownid, idInvoiceID, reqqty);
GO
CREATE INDEX ixInvoiceDetailItem ON losSpecialInvoiceDetail (iditemid);
-- What one item's open invoice lines hold (the stock figures, the reservation
-- details): the lines still to despatch, found without reading those already
-- despatched, which grow with the history.
CREATE INDEX ixInvoiceDetailItemOpen ON losSpecialInvoiceDetail (iditemid, despatch, idGodownid);
GO

-- ---------------------------------------------------------------------------
-- Special despatches (written by the module)
-- ---------------------------------------------------------------------------

-- dhDespatchID runs per godown; dhDespatchNo is prefix + running number.
CREATE TABLE MEiSpecialDespatchToShopheader (
    dhDespatchID        INT NOT NULL,
    dhGodownID          INT NOT NULL,
    dhDespatchNo        VARCHAR(30) NOT NULL,
    dhdespatchdate      datetime,
    dhShopID            INT,
    dhIssueNoteID       INT,
    dhRemarks           VARCHAR(500),
    dhCarrier           VARCHAR(100),
    dhVehicleNo         VARCHAR(50),
    dhposted            BIT NOT NULL DEFAULT 0,
    dhcancelled         BIT NOT NULL DEFAULT 0,
    dhCancelledRemarks  VARCHAR(500),
    dhRecAdduser        INT,
    dhrecmodifyuser     INT,
    dhdepartmentid      INT,
    dhconexrate         NUMERIC(18,6),
    dhdepexrate         NUMERIC(18,6),
    dhexchangerates     VARCHAR(200),
    dhselected          BIT NOT NULL DEFAULT 0,
    updatetime          datetime,
    PRIMARY KEY (dhDespatchID, dhGodownID)
);
GO
CREATE UNIQUE INDEX uxDespatchNo ON MEiSpecialDespatchToShopheader (dhGodownID, dhDespatchNo);
GO
CREATE INDEX ixDespatchDate ON MEiSpecialDespatchToShopheader (dhGodownID, dhdespatchdate);
GO
CREATE INDEX ixDespatchInvoice ON MEiSpecialDespatchToShopheader (dhIssueNoteID, dhShopID);
GO

-- ddItemGoodQty / ddItemBadQty in base units, ddPackQty / ddinvQty in packs.
CREATE TABLE MEiSpecialDespatchToShopdetail (
    ddDespatchid        INT NOT NULL,
    ddGodownid          INT NOT NULL,
    ddShopid            INT,
    dditemid            INT NOT NULL,
    ddShipmentid        INT,
    ddCostedprice       NUMERIC(18,4),
    ddinvQty            NUMERIC(18,3),
    ddPackingTypeid     INT,
    ddPackQty           NUMERIC(18,3),
    ddItemGoodQty       NUMERIC(18,3),
    ddItemBadQty        NUMERIC(18,3)
);
GO
CREATE INDEX ixDespatchDetail ON MEiSpecialDespatchToShopdetail (ddDespatchid, ddGodownid);
GO
CREATE INDEX ixDespatchDetailItem ON MEiSpecialDespatchToShopdetail (dditemid);
GO

-- ---------------------------------------------------------------------------
-- Stock movements by location, batch/expiry and serial number. Every
-- transaction type of the suite shares these tables, told apart by its
-- interface id (5009: special despatch); TransactionId is that
-- transaction's id, DetailId the row number within it.
-- ---------------------------------------------------------------------------

CREATE TABLE loilocationArrivalDetails (
    ladInterfaceId      INT NOT NULL,
    ladGodownId         INT NOT NULL,
    ladTransactionId    INT NOT NULL,
    ladDetailId         INT NOT NULL,
    ladlocationid       INT NOT NULL,
    ladItemId           INT NOT NULL,
    ladItemQty          NUMERIC(18,3) NOT NULL,
    ladpackingtypeid    INT,
    ladPackingQty       NUMERIC(18,3),
    ladConfirmed        BIT NOT NULL DEFAULT 1,
    ladCancel           BIT NOT NULL DEFAULT 0,
    PRIMARY KEY (ladInterfaceId, ladGodownId, ladTransactionId, ladDetailId)
);
GO
-- An item's stock by location sums its own history from the index alone.
CREATE INDEX ixLocationArrivalItem ON loilocationArrivalDetails (ladGodownId, ladItemId, ladlocationid, ladCancel, ladConfirmed, ladItemQty);
GO

CREATE TABLE loiLocationIssueDetails (
    lidInterfaceId      INT NOT NULL,
    lidGodownId         INT NOT NULL,
    lidTransactionId    INT NOT NULL,
    lidDetailId         INT NOT NULL,
    lidLocationId       INT NOT NULL,
    lidItemId           INT NOT NULL,
    lidItemQty          NUMERIC(18,3) NOT NULL,
    lidpackingtypeid    INT,
    lidPakingQty        NUMERIC(18,3),
    lidConfirmed        BIT NOT NULL DEFAULT 1,
    lidCancel           BIT NOT NULL DEFAULT 0,
    PRIMARY KEY (lidInterfaceId, lidGodownId, lidTransactionId, lidDetailId)
);
GO
CREATE INDEX ixLocationIssueItem ON loiLocationIssueDetails (lidGodownId, lidItemId, lidLocationId, lidCancel, lidConfirmed, lidTransactionId, lidItemQty, lidPakingQty);
GO
-- One item's rows of a transaction (the placement of a despatch's stock by
-- location reads them for every line): found by key, not by reading all of
-- the transaction's rows.
CREATE INDEX ixLocationIssueTransactionItem ON loiLocationIssueDetails (lidInterfaceId, lidGodownId, lidTransactionId, lidItemId);
GO

CREATE TABLE loiExpiryArrivalDetails (
    eadInterfaceId      INT NOT NULL,
    eadGodownId         INT NOT NULL,
    eadTransactionId    INT NOT NULL,
    eadDetailId         INT NOT NULL,
    eadItemId           INT NOT NULL,
    eadItemQty          NUMERIC(18,3) NOT NULL,
    eadExpiryDate       datetime,
    eadbatchno          VARCHAR(50) NOT NULL DEFAULT '',
    eadpackingtypeid    INT,
    eadpackingqty       NUMERIC(18,3),
    eadCancel           BIT NOT NULL DEFAULT 0,
    PRIMARY KEY (eadInterfaceId, eadGodownId, eadTransactionId, eadDetailId)
);
GO
CREATE INDEX ixExpiryArrivalItem ON loiExpiryArrivalDetails (eadGodownId, eadItemId, eadbatchno);
GO

CREATE TABLE loiExpiryIssueDetails (
    eidInterfaceId      INT NOT NULL,
    eidGodownId         INT NOT NULL,
    eidTransactionId    INT NOT NULL,
    eidDetailId         INT NOT NULL,
    eidItemId           INT NOT NULL,
    eidItemQty          NUMERIC(18,3) NOT NULL,
    eidExpiryDate       datetime,
    eidbatchno          VARCHAR(50),
    eidpackingtypeid    INT,
    eidpackingqty       NUMERIC(18,3),
    eidCancel           BIT NOT NULL DEFAULT 0,
    PRIMARY KEY (eidInterfaceId, eidGodownId, eidTransactionId, eidDetailId)
);
GO
CREATE INDEX ixExpiryIssueItem ON loiExpiryIssueDetails (eidGodownId, eidItemId, eidbatchno);
GO

CREATE TABLE loiSerialArrivalDetails (
    sadInterfaceID      INT NOT NULL,
    sadGodownID         INT NOT NULL,
    sadTransactionID    INT NOT NULL,
    sadDetailId         INT NOT NULL,
    sadItemId           INT NOT NULL,
    sadSerialNo         VARCHAR(50) NOT NULL,
    sadItemQty          NUMERIC(18,3) NOT NULL,
    sadPackingTypeID    INT,
    sadPackingQty       NUMERIC(18,3),
    sadCancel           BIT NOT NULL DEFAULT 0,
    PRIMARY KEY (sadInterfaceID, sadGodownID, sadTransactionID, sadDetailId)
);
GO
CREATE INDEX ixSerialArrivalItem ON loiSerialArrivalDetails (sadGodownID, sadItemId, sadSerialNo);
GO

-- Interface ids 5008 and 5023 are serial numbers issued with a special invoice
-- itself (sidTransactionID = the invoice id).
CREATE TABLE loiSerialIssueDetails (
    sidInterfaceID      INT NOT NULL,
    sidGodownID         INT NOT NULL,
    sidTransactionID    INT NOT NULL,
    sidDetailId         INT NOT NULL,
    sidItemID           INT NOT NULL,
    sidSerialNo         VARCHAR(50) NOT NULL,
    sidItemQty          NUMERIC(18,3) NOT NULL,
    sidPackingTypeID    INT,
    sidPackingQty       NUMERIC(18,3),
    sidCancel           BIT NOT NULL DEFAULT 0,
    sidAdjustment       BIT NOT NULL DEFAULT 0,
    sidFreeQty          NUMERIC(18,3) NOT NULL DEFAULT 0,
    PRIMARY KEY (sidInterfaceID, sidGodownID, sidTransactionID, sidDetailId)
);
GO
CREATE INDEX ixSerialIssueItem ON loiSerialIssueDetails (sidGodownID, sidItemID, sidSerialNo);
GO

-- ---------------------------------------------------------------------------
-- Godown stock
-- ---------------------------------------------------------------------------

-- Stock balance in base units by godown, item, storage location and shipment.
-- A godown without storage locations keeps its stock at location 0.
CREATE TABLE loiGodownStock (
    gstGodownId     INT NOT NULL,
    gstItemId       INT NOT NULL,
    gstLocationId   INT NOT NULL DEFAULT 0,
    gstShipmentId   INT NOT NULL,
    gstStock        NUMERIC(18,3) NOT NULL DEFAULT 0,
    PRIMARY KEY (gstGodownId, gstItemId, gstLocationId, gstShipmentId)
);
GO
CREATE INDEX ixGodownStockItem ON loiGodownStock (gstItemId, gstGodownId);
GO

-- What spUpdateGodownStockSpecial took from each stock row for a transaction
-- (negative: gave back), so that its reversal gives back exactly that; the
-- amounts of a transaction add up to what it holds.
CREATE TABLE loiGodownStockMovement (
    gsmInterfaceId  INT NOT NULL,
    gsmGodownId     INT NOT NULL,
    gsmTransactionId INT NOT NULL,
    gsmSeq          INT NOT NULL,
    gsmItemId       INT NOT NULL,
    gsmLocationId   INT NOT NULL,
    gsmShipmentId   INT NOT NULL,
    gsmQty          NUMERIC(18,3) NOT NULL,
    PRIMARY KEY (gsmInterfaceId, gsmGodownId, gsmTransactionId, gsmSeq)
);
GO
-- What the procedure took of one item for a transaction, without reading the
-- whole transaction's records.
CREATE INDEX ixGodownStockMovementItem ON loiGodownStockMovement (gsmInterfaceId, gsmGodownId, gsmTransactionId, gsmItemId, gsmShipmentId, gsmLocationId, gsmQty);
GO

-- Where spUpdateGodownStockSpecial placed a special despatch's stock follows
-- the despatch's location issue rows. The procedure ('F') runs before the
-- save writes those rows, so it takes an item from the locations in id
-- order; once the confirmed, uncancelled location rows of a despatch and item
-- add up to what the procedure took of it (base units), the stock is taken
-- from exactly those locations instead, and every amount moved is recorded in
-- loiGodownStockMovement like the procedure's own, so that 'R' gives back
-- where it was taken. Locations are filled in id order across the shipments
-- the procedure took from, also in id order. The embedded database does the
-- same with triggers of its own (schema/sqlite/schema.sql).
--
-- Work rows of trLocationIssuePlacement: the moves worked out for a despatch
-- and item, removed once applied.
CREATE TABLE loiGodownStockPlacement (
    gspGodownId      INT NOT NULL,
    gspTransactionId INT NOT NULL,
    gspItemId        INT NOT NULL,
    gspLocationId    INT,
    gspShipmentId    INT,
    gspQty           NUMERIC(18,3)
);
GO

CREATE TRIGGER trLocationIssuePlacement ON loiLocationIssueDetails
AFTER INSERT, UPDATE, DELETE
AS
BEGIN
    SET NOCOUNT ON;

    DECLARE @keys TABLE (godownid int, transactionid int, itemid int, PRIMARY KEY (godownid, transactionid, itemid));
    INSERT INTO @keys (godownid, transactionid, itemid)
    SELECT lidGodownId, lidTransactionId, lidItemId FROM inserted WHERE lidInterfaceId = 5009
    UNION
    SELECT lidGodownId, lidTransactionId, lidItemId FROM deleted WHERE lidInterfaceId = 5009;
    IF NOT EXISTS (SELECT 1 FROM @keys)
        RETURN;

    -- Despatches and items whose location rows add up to what was taken.
    DECLARE @due TABLE (godownid int, transactionid int, itemid int, PRIMARY KEY (godownid, transactionid, itemid));
    INSERT INTO @due (godownid, transactionid, itemid)
    SELECT k.godownid, k.transactionid, k.itemid
      FROM @keys k
     WHERE (SELECT SUM(gsmQty) FROM loiGodownStockMovement
             WHERE gsmInterfaceId = 5009 AND gsmGodownId = k.godownid
               AND gsmTransactionId = k.transactionid AND gsmItemId = k.itemid) > 0
       AND (SELECT SUM(gsmQty) FROM loiGodownStockMovement
             WHERE gsmInterfaceId = 5009 AND gsmGodownId = k.godownid
               AND gsmTransactionId = k.transactionid AND gsmItemId = k.itemid) =
           (SELECT SUM(CAST(ISNULL(lidPakingQty, lidItemQty) AS numeric(18,3))) FROM loiLocationIssueDetails
             WHERE lidInterfaceId = 5009 AND lidGodownId = k.godownid
               AND lidTransactionId = k.transactionid AND lidItemId = k.itemid
               AND lidConfirmed = 1 AND lidCancel = 0)
       AND NOT EXISTS (SELECT 1 FROM loiGodownStockMovement
                        WHERE gsmInterfaceId = 5009 AND gsmGodownId = k.godownid
                          AND gsmTransactionId = k.transactionid AND gsmItemId = k.itemid
                        GROUP BY gsmShipmentId HAVING SUM(gsmQty) < 0);

    INSERT INTO loiGodownStockPlacement (gspGodownId, gspTransactionId, gspItemId, gspLocationId, gspShipmentId, gspQty)
    SELECT d.godownid, d.transactionid, d.itemid, d.locationid, d.shipmentid, SUM(d.qty)
      FROM (SELECT w.godownid, w.transactionid, w.itemid, w.locationid, s.shipmentid,
                   CASE WHEN (CASE WHEN w.upto < s.upto THEN w.upto ELSE s.upto END) >
                             (CASE WHEN w.upto - w.qty > s.upto - s.qty THEN w.upto - w.qty ELSE s.upto - s.qty END)
                        THEN (CASE WHEN w.upto < s.upto THEN w.upto ELSE s.upto END) -
                             (CASE WHEN w.upto - w.qty > s.upto - s.qty THEN w.upto - w.qty ELSE s.upto - s.qty END)
                        ELSE 0 END qty
              FROM (SELECT godownid, transactionid, itemid, locationid, qty,
                           SUM(qty) OVER (PARTITION BY godownid, transactionid, itemid ORDER BY locationid
                                          ROWS UNBOUNDED PRECEDING) upto
                      FROM (SELECT l.lidGodownId godownid, l.lidTransactionId transactionid, l.lidItemId itemid,
                                   l.lidLocationId locationid,
                                   SUM(CAST(ISNULL(l.lidPakingQty, l.lidItemQty) AS numeric(18,3))) qty
                              FROM loiLocationIssueDetails l
                             INNER JOIN @due u ON u.godownid = l.lidGodownId
                                    AND u.transactionid = l.lidTransactionId AND u.itemid = l.lidItemId
                             WHERE l.lidInterfaceId = 5009 AND l.lidConfirmed = 1 AND l.lidCancel = 0
                             GROUP BY l.lidGodownId, l.lidTransactionId, l.lidItemId, l.lidLocationId) wl) w
             INNER JOIN (SELECT godownid, transactionid, itemid, shipmentid, qty,
                                SUM(qty) OVER (PARTITION BY godownid, transactionid, itemid ORDER BY shipmentid
                                               ROWS UNBOUNDED PRECEDING) upto
                           FROM (SELECT m.gsmGodownId godownid, m.gsmTransactionId transactionid,
                                        m.gsmItemId itemid, m.gsmShipmentId shipmentid, SUM(m.gsmQty) qty
                                   FROM loiGodownStockMovement m
                                  INNER JOIN @due u ON u.godownid = m.gsmGodownId
                                         AND u.transactionid = m.gsmTransactionId AND u.itemid = m.gsmItemId
                                  WHERE m.gsmInterfaceId = 5009
                                  GROUP BY m.gsmGodownId, m.gsmTransactionId, m.gsmItemId, m.gsmShipmentId) sl) s
                     ON s.godownid = w.godownid AND s.transactionid = w.transactionid AND s.itemid = w.itemid
            UNION ALL
            SELECT m.gsmGodownId, m.gsmTransactionId, m.gsmItemId, m.gsmLocationId, m.gsmShipmentId, -SUM(m.gsmQty)
              FROM loiGodownStockMovement m
             INNER JOIN @due u ON u.godownid = m.gsmGodownId
                    AND u.transactionid = m.gsmTransactionId AND u.itemid = m.gsmItemId
             WHERE m.gsmInterfaceId = 5009
             GROUP BY m.gsmGodownId, m.gsmTransactionId, m.gsmItemId, m.gsmLocationId, m.gsmShipmentId) d
     GROUP BY d.godownid, d.transactionid, d.itemid, d.locationid, d.shipmentid
    HAVING SUM(d.qty) <> 0;

    INSERT INTO loiGodownStock (gstGodownId, gstItemId, gstLocationId, gstShipmentId, gstStock)
    SELECT DISTINCT p.gspGodownId, p.gspItemId, p.gspLocationId, p.gspShipmentId, 0
      FROM loiGodownStockPlacement p
     INNER JOIN @due u ON u.godownid = p.gspGodownId AND u.transactionid = p.gspTransactionId
            AND u.itemid = p.gspItemId
     WHERE NOT EXISTS (SELECT 1 FROM loiGodownStock s
                        WHERE s.gstGodownId = p.gspGodownId AND s.gstItemId = p.gspItemId
                          AND s.gstLocationId = p.gspLocationId AND s.gstShipmentId = p.gspShipmentId);

    UPDATE s
       SET s.gstStock = s.gstStock - p.qty
      FROM loiGodownStock s
     INNER JOIN (SELECT x.gspGodownId, x.gspItemId, x.gspLocationId, x.gspShipmentId, SUM(x.gspQty) qty
                   FROM loiGodownStockPlacement x
                  INNER JOIN @due u ON u.godownid = x.gspGodownId AND u.transactionid = x.gspTransactionId
                         AND u.itemid = x.gspItemId
                  GROUP BY x.gspGodownId, x.gspItemId, x.gspLocationId, x.gspShipmentId) p
             ON s.gstGodownId = p.gspGodownId AND s.gstItemId = p.gspItemId
            AND s.gstLocationId = p.gspLocationId AND s.gstShipmentId = p.gspShipmentId;

    INSERT INTO loiGodownStockMovement (gsmInterfaceId, gsmGodownId, gsmTransactionId, gsmSeq, gsmItemId,
                                        gsmLocationId, gsmShipmentId, gsmQty)
    SELECT 5009, p.gspGodownId, p.gspTransactionId,
           ISNULL((SELECT MAX(m.gsmSeq) FROM loiGodownStockMovement m
                    WHERE m.gsmInterfaceId = 5009 AND m.gsmGodownId = p.gspGodownId
                      AND m.gsmTransactionId = p.gspTransactionId), 0)
           + ROW_NUMBER() OVER (PARTITION BY p.gspGodownId, p.gspTransactionId
                                ORDER BY p.gspItemId, p.gspLocationId, p.gspShipmentId),
           p.gspItemId, p.gspLocationId, p.gspShipmentId, p.gspQty
      FROM loiGodownStockPlacement p
     INNER JOIN @due u ON u.godownid = p.gspGodownId AND u.transactionid = p.gspTransactionId
            AND u.itemid = p.gspItemId;

    DELETE p
      FROM loiGodownStockPlacement p
     INNER JOIN @due u ON u.godownid = p.gspGodownId AND u.transactionid = p.gspTransactionId
            AND u.itemid = p.gspItemId;
END
GO

-- ---------------------------------------------------------------------------
-- Issue notes to the head office (they hold stock until despatched)
-- ---------------------------------------------------------------------------

CREATE TABLE loiHQIssueNoteHeader (
    hqiGodownId     INT NOT NULL,
    hqiIssueNoteId  INT NOT NULL,
    hqiIssueNoteNo  VARCHAR(30) NOT NULL,
    hqiIssueNoteDate datetime,
    hqiShopId       INT,
    hqiConfirmed    BIT NOT NULL DEFAULT 0,
    hqiCancelled    BIT NOT NULL DEFAULT 0,
    hqiDespatched   BIT NOT NULL DEFAULT 0,
    PRIMARY KEY (hqiGodownId, hqiIssueNoteId)
);
GO

CREATE TABLE loiHQIssueNoteDetail (
    hqdGodownId     INT NOT NULL,
    hqdIssueNoteId  INT NOT NULL,
    hqdDetailId     INT NOT NULL,
    hqdItemId       INT NOT NULL,
    hqdLocationId   INT NOT NULL DEFAULT 0,
    hqdPackingTypeId INT,
    hqdGoodQty      NUMERIC(18,3) NOT NULL DEFAULT 0,
    hqdBadQty       NUMERIC(18,3) NOT NULL DEFAULT 0,
    PRIMARY KEY (hqdGodownId, hqdIssueNoteId, hqdDetailId)
);
GO
CREATE INDEX ixHQIssueItem ON loiHQIssueNoteDetail (hqdGodownId, hqdItemId, hqdLocationId);
GO

-- ---------------------------------------------------------------------------
-- Views
-- ---------------------------------------------------------------------------

CREATE VIEW vwinquirygodownstockalllocation AS
SELECT gstItemId gsitemid, gstGodownId gsgodownid, gstLocationId gslocationid,
       gstShipmentId gsshipmentid, gstStock gsStock
FROM loiGodownStock;
GO

-- Stock held by head-office issue notes not yet despatched.
CREATE VIEW vwGodownIssuedItems AS
SELECT d.hqdGodownId indgodownid, d.hqdItemId inditemid, d.hqdLocationId indlocationid,
       SUM(d.hqdGoodQty) issuedgood
FROM loiHQIssueNoteDetail d
INNER JOIN loiHQIssueNoteHeader h
        ON h.hqiGodownId = d.hqdGodownId AND h.hqiIssueNoteId = d.hqdIssueNoteId
WHERE h.hqiCancelled = 0 AND h.hqiDespatched = 0
GROUP BY d.hqdGodownId, d.hqdItemId, d.hqdLocationId;
GO

-- Stock held by special invoice lines not yet despatched, confirmed and not,
-- by godown and item. The quantities are put at the item's lowest stock
-- location in the godown (its row of the lowest shipment there), so that a
-- join with the stock view by location counts them exactly once; an item
-- without stock rows has none. Written without grouping, each figure a sum
-- over one item's lines, so that a statement on one item reads that item's
-- rows only, however many items and invoices the godown has.
CREATE VIEW vwSpecialInvoiceItemStatus AS
SELECT s.gstGodownId godownid, s.gstItemId itemid, s.gstLocationId locationid,
       (SELECT SUM(CASE WHEN h.ihTransfinished = 1 THEN d.reqqty ELSE 0 END)
        FROM losSpecialInvoiceDetail d
        INNER JOIN losSpecialInvoiceHeader h
                ON h.ihInvoiceID = d.idInvoiceID AND h.ihShopid = d.idShopid
        WHERE d.idGodownid = s.gstGodownId AND d.iditemid = s.gstItemId
          AND d.despatch = 0 AND d.reqqty > 0 AND h.ihCancelled = 0) confqty,
       (SELECT SUM(CASE WHEN h.ihTransfinished = 1 THEN 0 ELSE d.reqqty END)
        FROM losSpecialInvoiceDetail d
        INNER JOIN losSpecialInvoiceHeader h
                ON h.ihInvoiceID = d.idInvoiceID AND h.ihShopid = d.idShopid
        WHERE d.idGodownid = s.gstGodownId AND d.iditemid = s.gstItemId
          AND d.despatch = 0 AND d.reqqty > 0 AND h.ihCancelled = 0) nonconfqty
FROM loiGodownStock s
WHERE s.gstLocationId = (SELECT MIN(x.gstLocationId) FROM loiGodownStock x
                         WHERE x.gstGodownId = s.gstGodownId AND x.gstItemId = s.gstItemId)
  AND s.gstShipmentId = (SELECT MIN(x.gstShipmentId) FROM loiGodownStock x
                         WHERE x.gstGodownId = s.gstGodownId AND x.gstItemId = s.gstItemId
                           AND x.gstLocationId = s.gstLocationId)
  AND EXISTS (SELECT 1 FROM losSpecialInvoiceDetail d
              INNER JOIN losSpecialInvoiceHeader h
                      ON h.ihInvoiceID = d.idInvoiceID AND h.ihShopid = d.idShopid
              WHERE d.idGodownid = s.gstGodownId AND d.iditemid = s.gstItemId
                AND d.despatch = 0 AND d.reqqty > 0 AND h.ihCancelled = 0);
GO

-- Special invoice lines holding an item, by barcode of the line's packing type.
CREATE VIEW vwSpecialInvoiceDetails AS
SELECT s.shopname ShopName, h.ihCustomerName CustomerName, h.ihInvType invType,
       h.ihInvoiceNo invNo, h.ihcreatedtime invDate, d.reqqty invQty,
       CASE h.ihTransfinished WHEN 1 THEN 'Yes' ELSE 'No' END confirmed,
       p.PackingBarCode BarCode, d.idGodownid godownid
FROM losSpecialInvoiceDetail d
INNER JOIN losSpecialInvoiceHeader h ON h.ihInvoiceID = d.idInvoiceID AND h.ihShopid = d.idShopid
INNER JOIN aShops s ON s.shopid = h.ihShopid
INNER JOIN aItemPackingDetail p
        ON p.ItemId = d.iditemid AND p.PackingTypeID = d.idPackingTypeid AND p.Active = 1
WHERE h.ihCancelled = 0 AND d.despatch = 0 AND d.reqqty > 0;
GO

-- Head-office issue note lines holding an item, by barcode.
CREATE VIEW vwHQIssueDetails AS
SELECT s.shopname shopName, h.hqiIssueNoteNo issueNoteNo, h.hqiIssueNoteDate issueNoteDate,
       d.hqdGoodQty issueQty, CASE h.hqiConfirmed WHEN 1 THEN 'Yes' ELSE 'No' END confirmed,
       p.PackingBarCode barCode, d.hqdGodownId godownid
FROM loiHQIssueNoteDetail d
INNER JOIN loiHQIssueNoteHeader h
        ON h.hqiGodownId = d.hqdGodownId AND h.hqiIssueNoteId = d.hqdIssueNoteId
LEFT OUTER JOIN aShops s ON s.shopid = h.hqiShopId
INNER JOIN aItemPackingDetail p
        ON p.ItemId = d.hqdItemId AND p.PackingTypeID = d.hqdPackingTypeId AND p.Active = 1
WHERE h.hqiCancelled = 0 AND h.hqiDespatched = 0;
GO

-- Base units in one pack of a packing type, for each item.
CREATE VIEW vwPackQuantity AS
SELECT i.ItemId ItemID, c.packingtypeid PackingTypeID, c.Quantity * u.counts Quantity
FROM aItem i
INNER JOIN aPackingTypeCapacityDetail c ON c.UnitsId = i.UnitsID
INNER JOIN aUnit u ON u.UnitId = i.UnitsID;
GO

-- No item code here: the invoice-lines statement joins this view with aItem and
-- names itemcode unqualified, so a second itemcode would make it ambiguous.
CREATE VIEW vwItemDescription AS
SELECT ItemId itemid, ItemName itemDescription
FROM aItem;
GO

-- Print-outs use the short print name where one is set.
CREATE VIEW vwItemDescriptionPrint AS
SELECT ItemId itemid, itemCode itemcode,
       CASE WHEN ItemPrintName IS NULL OR ItemPrintName = '' THEN ItemName
            ELSE ItemPrintName END itemDescription
FROM aItem;
GO

-- Last close date of each godown (a plain column, so that it reads as a date).
CREATE VIEW vwGodownCloseDate AS
SELECT c.gcdGodownId Godownid, c.gcdCloseDate closedate
FROM aGodownCloseDate c
WHERE c.gcdCloseDate = (SELECT MAX(x.gcdCloseDate) FROM aGodownCloseDate x
                        WHERE x.gcdGodownId = c.gcdGodownId);
GO

-- A despatch header with its lines and the number of its special invoice.
CREATE VIEW vwspecialdespatch AS
SELECT h.dhDespatchID dhdespatchid, h.dhDespatchNo dhdespatchno, h.dhdespatchdate,
       i.ihInvoiceNo IhInvoiceNo, h.dhRemarks, d.ddGodownid, d.dditemid ddItemid,
       d.ddItemGoodQty
FROM MEiSpecialDespatchToShopheader h
INNER JOIN MEiSpecialDespatchToShopdetail d
        ON d.ddDespatchid = h.dhDespatchID AND d.ddGodownid = h.dhGodownID
LEFT OUTER JOIN losSpecialInvoiceHeader i
             ON i.ihInvoiceID = h.dhIssueNoteID AND i.ihShopid = h.dhShopID;
GO

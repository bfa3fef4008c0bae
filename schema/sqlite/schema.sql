-- The suite database as the special despatch module sees it (embedded SQLite form).
--
-- Conventions shared with the SQLite backend, which reads the declared types to
-- give every statement the result SQL Server would give:
--   dates     DATETEXT, holding 'YYYY-MM-DD HH:MM:SS.fff' text (never DATETIME:
--             that would give the column numeric affinity);
--   decimals  NUMERIC(18,3) for quantities, NUMERIC(18,4) for prices,
--             NUMERIC(18,6) for exchange rates;
--   ids       INT / INTEGER;  flags  BIT (0/1);
--   texts     VARCHAR(n) COLLATE TSQL (case-insensitive, trailing blanks ignored,
--             as SQL Server's default collation; registered by the backend).
-- Every join key has an explicit index: SQLite 3.40 may drop rows when it builds
-- an automatic index over a column with a custom collation.
-- The same schema in T-SQL is schema/tsql/schema.sql; keep the two in step.

-- ---------------------------------------------------------------------------
-- Company, currencies and exchange rates
-- ---------------------------------------------------------------------------

CREATE TABLE aCurrency (
    CurrencyID      INT NOT NULL PRIMARY KEY,
    CurrencyCode    VARCHAR(10) COLLATE TSQL NOT NULL,
    CurrencyName    VARCHAR(50) COLLATE TSQL
);

CREATE TABLE acompanymaster (
    CompanyID       INT NOT NULL PRIMARY KEY,
    CurrencyID      INT,
    name            VARCHAR(100) COLLATE TSQL,
    Address1        VARCHAR(100) COLLATE TSQL,
    Address2        VARCHAR(100) COLLATE TSQL,
    Address3        VARCHAR(100) COLLATE TSQL
);

-- CashGroupID is the currency of the company's cash group.
CREATE TABLE aSettings (
    CompanyID       INT NOT NULL PRIMARY KEY,
    CashGroupID     INT
);

CREATE TABLE ExchangeRate (
    CompanyID       INT NOT NULL,
    ExchangeID      INT NOT NULL,
    ExchangeDate    DATETEXT,
    PRIMARY KEY (CompanyID, ExchangeID)
);

CREATE TABLE ExchangeRateDetail (
    CompanyID       INT NOT NULL,
    ExchangeID      INT NOT NULL,
    CurrencyID      INT NOT NULL,
    SellingRate     NUMERIC(18,6),
    BuyingRate      NUMERIC(18,6),
    PRIMARY KEY (CompanyID, ExchangeID, CurrencyID)
);
CREATE INDEX ixExchangeRateDetailCurrency ON ExchangeRateDetail (CompanyID, CurrencyID);

CREATE TABLE adepartmentmaster (
    DepartmentID    INT NOT NULL PRIMARY KEY,
    CompanyID       INT NOT NULL,
    Departmentname  VARCHAR(100) COLLATE TSQL,
    depcurrencyid   INT
);
CREATE INDEX ixDepartmentCompany ON adepartmentmaster (CompanyID);

CREATE TABLE avendormaster (
    vendorID        INT NOT NULL,
    companyid       INT NOT NULL,
    vendorname      VARCHAR(100) COLLATE TSQL,
    currencyid      INT,
    PRIMARY KEY (companyid, vendorID)
);

CREATE TABLE acustomermaster (
    customerID      INT NOT NULL,
    companyid       INT NOT NULL,
    customername    VARCHAR(100) COLLATE TSQL,
    currencyid      INT,
    PRIMARY KEY (companyid, customerID)
);

CREATE TABLE aaccountmaster (
    accountID       INT NOT NULL,
    companyid       INT NOT NULL,
    accountname     VARCHAR(100) COLLATE TSQL,
    currencyid      INT,
    PRIMARY KEY (companyid, accountID)
);

-- One row per company. PackageDate is the suite's working date.
CREATE TABLE aPackageSettings (
    companyid                   INT NOT NULL PRIMARY KEY,
    InventoryID                 INT,
    stocktransfercontrolacc     INT,
    Alias                       BIT NOT NULL DEFAULT 0,
    AllowItemCodeDuplication    BIT NOT NULL DEFAULT 0,
    PackageDate                 DATETEXT
);

CREATE TABLE aAlias (
    Aliasid         INT NOT NULL PRIMARY KEY,
    Alias           VARCHAR(50) COLLATE TSQL
);

CREATE TABLE aFinancialYear (
    FinancialId         INT NOT NULL PRIMARY KEY,
    CompanyID           INT,
    FinancialYearName   VARCHAR(20) COLLATE TSQL,
    FromDate            DATETEXT,
    ToDate              DATETEXT,
    CurFinancialYear    BIT NOT NULL DEFAULT 0
);

-- Number prefix of a transaction type (InterfaceID) per godown and financial year.
CREATE TABLE aPrefix (
    CompanyID       INT NOT NULL,
    FinancialId     INT NOT NULL,
    InterfaceID     INT NOT NULL,
    godownid        INT NOT NULL,
    Prefix          VARCHAR(20) COLLATE TSQL,
    PRIMARY KEY (CompanyID, FinancialId, InterfaceID, godownid)
);

-- ---------------------------------------------------------------------------
-- Places: cities, godowns, storage locations, shops
-- ---------------------------------------------------------------------------

CREATE TABLE acountrymaster (
    countryid       INT NOT NULL PRIMARY KEY,
    CountryName     VARCHAR(60) COLLATE TSQL
);

CREATE TABLE acity (
    cityid          INT NOT NULL PRIMARY KEY,
    CityName        VARCHAR(60) COLLATE TSQL,
    countryid       INT
);

-- LocationArrangement = 1: the godown keeps its stock by storage location.
CREATE TABLE aGodown (
    GodownId            INT NOT NULL PRIMARY KEY,
    GodownName          VARCHAR(100) COLLATE TSQL,
    Address             VARCHAR(250) COLLATE TSQL,
    cityid              INT,
    countryid           INT,
    GodownTelephoneNo   VARCHAR(30) COLLATE TSQL,
    GodownFaxNo         VARCHAR(30) COLLATE TSQL,
    DepartmentId        INT,
    LocationArrangement BIT NOT NULL DEFAULT 0
);
CREATE INDEX ixGodownDepartment ON aGodown (DepartmentId);

-- Location ids are numbered per godown.
CREATE TABLE LoiLocation (
    lGodownId       INT NOT NULL,
    lLocationId     INT NOT NULL,
    lLocationName   VARCHAR(50) COLLATE TSQL NOT NULL,
    PRIMARY KEY (lGodownId, lLocationId)
);
CREATE INDEX ixLocationId ON LoiLocation (lLocationId);

CREATE TABLE aShops (
    shopid          INT NOT NULL PRIMARY KEY,
    shopname        VARCHAR(100) COLLATE TSQL,
    ActiveShop      BIT NOT NULL DEFAULT 1,
    departmentid    INT
);
CREATE INDEX ixShopsDepartment ON aShops (departmentid);

CREATE TABLE ashopprintmessages (
    shopid          INT NOT NULL,
    transtype       INT NOT NULL,
    message         VARCHAR(250) COLLATE TSQL,
    PRIMARY KEY (shopid, transtype)
);

-- Godown settings: how many days back a despatch date may lie.
CREATE TABLE LOiSettings (
    Godownid        INT NOT NULL PRIMARY KEY,
    sNoBackDays     INT NOT NULL DEFAULT 0
);

-- Every closing of a godown's books; vwGodownCloseDate gives the last one.
CREATE TABLE aGodownCloseDate (
    gcdGodownId     INT NOT NULL,
    gcdCloseDate    DATETEXT NOT NULL,
    PRIMARY KEY (gcdGodownId, gcdCloseDate)
);

CREATE TABLE aShipment (
    sShipmentId     INT NOT NULL PRIMARY KEY,
    sshipmentno     VARCHAR(30) COLLATE TSQL
);

-- ---------------------------------------------------------------------------
-- Items, units, packing
-- ---------------------------------------------------------------------------

CREATE TABLE aUnit (
    UnitId          INT NOT NULL PRIMARY KEY,
    UnitCode        VARCHAR(10) COLLATE TSQL,
    UnitName        VARCHAR(50) COLLATE TSQL,
    counts          INT NOT NULL DEFAULT 1
);

-- ExpiryNoOfDays > 0: stock is kept by batch and expiry date.
-- SerialNoActive: stock is kept by serial number; SerialNodupli: one serial
-- number may carry a quantity above 1.
CREATE TABLE aItem (
    ItemId          INT NOT NULL PRIMARY KEY,
    itemCode        VARCHAR(30) COLLATE TSQL NOT NULL,
    ItemName        VARCHAR(100) COLLATE TSQL,
    ItemPrintName   VARCHAR(60) COLLATE TSQL,
    UnitsID         INT,
    SerialNodupli   BIT NOT NULL DEFAULT 0,
    ExpiryNoOfDays  INT NOT NULL DEFAULT 0,
    SerialNoActive  BIT NOT NULL DEFAULT 0,
    Active          BIT NOT NULL DEFAULT 1
);
CREATE INDEX ixItemCode ON aItem (itemCode);
CREATE INDEX ixItemUnit ON aItem (UnitsID);

CREATE TABLE aPackingType (
    PackingTypeID   INT NOT NULL PRIMARY KEY,
    PackingTypeName VARCHAR(50) COLLATE TSQL,
    PackingTypeCode VARCHAR(10) COLLATE TSQL
);

-- Units per pack: one pack of packingtypeid holds Quantity units of UnitsId.
CREATE TABLE aPackingTypeCapacityDetail (
    packingtypeid   INT NOT NULL,
    UnitsId         INT NOT NULL,
    Quantity        NUMERIC(18,3) NOT NULL,
    PRIMARY KEY (packingtypeid, UnitsId)
);
CREATE INDEX ixCapacityUnit ON aPackingTypeCapacityDetail (UnitsId);

-- Barcode of an item in a packing type.
CREATE TABLE aItemPackingDetail (
    ItemId          INT NOT NULL,
    PackingTypeID   INT NOT NULL,
    PackingBarCode  VARCHAR(30) COLLATE TSQL NOT NULL,
    Active          BIT NOT NULL DEFAULT 1,
    PRIMARY KEY (ItemId, PackingTypeID, PackingBarCode)
);
CREATE INDEX ixItemPackingBarCode ON aItemPackingDetail (PackingBarCode);

-- ---------------------------------------------------------------------------
-- Users, rights, screen settings
-- ---------------------------------------------------------------------------

-- A user has one row per godown he works in.
CREATE TABLE lousers (
    userid          INT NOT NULL,
    godownid        INT NOT NULL,
    username        VARCHAR(50) COLLATE TSQL,
    PRIMARY KEY (userid, godownid)
);

-- FunctionRights: letters N(ew) E(dit) D(elete) P(rint), or ADMIN.
CREATE TABLE louserrights (
    userid          INT NOT NULL,
    companyid       INT NOT NULL,
    interfaceid     INT NOT NULL,
    FunctionRights  VARCHAR(20) COLLATE TSQL,
    PRIMARY KEY (userid, companyid, interfaceid)
);

CREATE TABLE alistviewheader (
    lvwid           INT NOT NULL PRIMARY KEY,
    lvwtransname    VARCHAR(60) COLLATE TSQL,
    lvwname         VARCHAR(60) COLLATE TSQL,
    lvwmodulename   VARCHAR(60) COLLATE TSQL
);

CREATE TABLE alistviewdetails (
    lvwdid          INT NOT NULL,
    lvwcolid        INT NOT NULL,
    lvwdcolwidth    INT,
    lvwdcolalign    INT,
    PRIMARY KEY (lvwdid, lvwcolid)
);

-- Searchable columns of a register, in columnid order (the first row is the
-- register's hidden id column).
CREATE TABLE atables (
    tableid         INT NOT NULL PRIMARY KEY,
    tablename       VARCHAR(60) COLLATE TSQL
);
CREATE INDEX ixTablesName ON atables (tablename);

CREATE TABLE atablecolumns (
    tableid         INT NOT NULL,
    columnid        INT NOT NULL,
    columnheader    VARCHAR(60) COLLATE TSQL,
    columnname      VARCHAR(60) COLLATE TSQL,
    PRIMARY KEY (tableid, columnid)
);

-- ---------------------------------------------------------------------------
-- Special invoices (issue notes of the shops)
-- ---------------------------------------------------------------------------

-- ihTransfinished = 1: confirmed. ihNoofOCDetails: the invoice a follow-up
-- invoice replaces (0 for an ordinary invoice). ihused = 1: taken over by
-- another transaction.
CREATE TABLE losSpecialInvoiceHeader (
    ihInvoiceID     INT NOT NULL,
    ihShopid        INT NOT NULL,
    ihInvoiceNo     VARCHAR(30) COLLATE TSQL NOT NULL,
    ihCustomerName  VARCHAR(100) COLLATE TSQL,
    ihInvType       VARCHAR(20) COLLATE TSQL,
    ihCancelled     BIT NOT NULL DEFAULT 0,
    ihused          BIT NOT NULL DEFAULT 0,
    ihTransfinished BIT NOT NULL DEFAULT 0,
    ihNoofOCDetails INT NOT NULL DEFAULT 0,
    IhDueDate       DATETEXT,
    ihcreatedtime   DATETEXT,
    IhRemarks       VARCHAR(500) COLLATE TSQL,
    ihexchangerate  NUMERIC(18,6),
    ihdepexrate     NUMERIC(18,6),
    ihexchangerates VARCHAR(200) COLLATE TSQL,
    PRIMARY KEY (ihInvoiceID, ihShopid)
);
CREATE INDEX ixInvoiceHeaderShop ON losSpecialInvoiceHeader (ihShopid);
CREATE INDEX ixInvoiceHeaderFollowUp ON losSpecialInvoiceHeader (ihNoofOCDetails);
-- The pending statements test "not in (select ihNoofOCDetails ... )" per shop.
CREATE INDEX ixInvoiceHeaderShopFollowUp ON losSpecialInvoiceHeader (ihShopid, ihNoofOCDetails);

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
CREATE INDEX ixInvoiceDetailGodown ON losSpecialInvoiceDetail (idGodownid, despatch);
-- A shop's lines still to despatch: its pending invoices start from these,
-- not from all of the shop's invoices, which grow with the history.
CREATE INDEX ixInvoiceDetailShopOpen ON losSpecialInvoiceDetail (idShopid, despatch, idGodownid, idInvoiceID, reqqty);
CREATE INDEX ixInvoiceDetailItem ON losSpecialInvoiceDetail (iditemid);
-- What one item's open invoice lines hold (the stock figures, the reservation
-- details): the lines still to despatch, found without reading those already
-- despatched, which grow with the history.
CREATE INDEX ixInvoiceDetailItemOpen ON losSpecialInvoiceDetail (iditemid, despatch, idGodownid);

-- ---------------------------------------------------------------------------
-- Special despatches (written by the module)
-- ---------------------------------------------------------------------------

-- dhDespatchID runs per godown; dhDespatchNo is prefix + running number.
CREATE TABLE MEiSpecialDespatchToShopheader (
    dhDespatchID        INT NOT NULL,
    dhGodownID          INT NOT NULL,
    dhDespatchNo        VARCHAR(30) COLLATE TSQL NOT NULL,
    dhdespatchdate      DATETEXT,
    dhShopID            INT,
    dhIssueNoteID       INT,
    dhRemarks           VARCHAR(500) COLLATE TSQL,
    dhCarrier           VARCHAR(100) COLLATE TSQL,
    dhVehicleNo         VARCHAR(50) COLLATE TSQL,
    dhposted            BIT NOT NULL DEFAULT 0,
    dhcancelled         BIT NOT NULL DEFAULT 0,
    dhCancelledRemarks  VARCHAR(500) COLLATE TSQL,
    dhRecAdduser        INT,
    dhrecmodifyuser     INT,
    dhdepartmentid      INT,
    dhconexrate         NUMERIC(18,6),
    dhdepexrate         NUMERIC(18,6),
    dhexchangerates     VARCHAR(200) COLLATE TSQL,
    dhselected          BIT NOT NULL DEFAULT 0,
    updatetime          DATETEXT,
    PRIMARY KEY (dhDespatchID, dhGodownID)
);
CREATE UNIQUE INDEX uxDespatchNo ON MEiSpecialDespatchToShopheader (dhGodownID, dhDespatchNo);
CREATE INDEX ixDespatchDate ON MEiSpecialDespatchToShopheader (dhGodownID, dhdespatchdate);
CREATE INDEX ixDespatchInvoice ON MEiSpecialDespatchToShopheader (dhIssueNoteID, dhShopID);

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
CREATE INDEX ixDespatchDetail ON MEiSpecialDespatchToShopdetail (ddDespatchid, ddGodownid);
CREATE INDEX ixDespatchDetailItem ON MEiSpecialDespatchToShopdetail (dditemid);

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
-- An item's stock by location sums its own history from the index alone.
CREATE INDEX ixLocationArrivalItem ON loilocationArrivalDetails (ladGodownId, ladItemId, ladlocationid, ladCancel, ladConfirmed, ladItemQty);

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
CREATE INDEX ixLocationIssueItem ON loiLocationIssueDetails (lidGodownId, lidItemId, lidLocationId, lidCancel, lidConfirmed, lidTransactionId, lidItemQty, lidPakingQty);
-- One item's rows of a transaction (the placement of a despatch's stock by
-- location reads them for every line): found by key, not by reading all of
-- the transaction's rows.
CREATE INDEX ixLocationIssueTransactionItem ON loiLocationIssueDetails (lidInterfaceId, lidGodownId, lidTransactionId, lidItemId);

CREATE TABLE loiExpiryArrivalDetails (
    eadInterfaceId      INT NOT NULL,
    eadGodownId         INT NOT NULL,
    eadTransactionId    INT NOT NULL,
    eadDetailId         INT NOT NULL,
    eadItemId           INT NOT NULL,
    eadItemQty          NUMERIC(18,3) NOT NULL,
    eadExpiryDate       DATETEXT,
    eadbatchno          VARCHAR(50) COLLATE TSQL NOT NULL DEFAULT '',
    eadpackingtypeid    INT,
    eadpackingqty       NUMERIC(18,3),
    eadCancel           BIT NOT NULL DEFAULT 0,
    PRIMARY KEY (eadInterfaceId, eadGodownId, eadTransactionId, eadDetailId)
);
CREATE INDEX ixExpiryArrivalItem ON loiExpiryArrivalDetails (eadGodownId, eadItemId, eadbatchno);

CREATE TABLE loiExpiryIssueDetails (
    eidInterfaceId      INT NOT NULL,
    eidGodownId         INT NOT NULL,
    eidTransactionId    INT NOT NULL,
    eidDetailId         INT NOT NULL,
    eidItemId           INT NOT NULL,
    eidItemQty          NUMERIC(18,3) NOT NULL,
    eidExpiryDate       DATETEXT,
    eidbatchno          VARCHAR(50) COLLATE TSQL,
    eidpackingtypeid    INT,
    eidpackingqty       NUMERIC(18,3),
    eidCancel           BIT NOT NULL DEFAULT 0,
    PRIMARY KEY (eidInterfaceId, eidGodownId, eidTransactionId, eidDetailId)
);
CREATE INDEX ixExpiryIssueItem ON loiExpiryIssueDetails (eidGodownId, eidItemId, eidbatchno);

CREATE TABLE loiSerialArrivalDetails (
    sadInterfaceID      INT NOT NULL,
    sadGodownID         INT NOT NULL,
    sadTransactionID    INT NOT NULL,
    sadDetailId         INT NOT NULL,
    sadItemId           INT NOT NULL,
    sadSerialNo         VARCHAR(50) COLLATE TSQL NOT NULL,
    sadItemQty          NUMERIC(18,3) NOT NULL,
    sadPackingTypeID    INT,
    sadPackingQty       NUMERIC(18,3),
    sadCancel           BIT NOT NULL DEFAULT 0,
    PRIMARY KEY (sadInterfaceID, sadGodownID, sadTransactionID, sadDetailId)
);
CREATE INDEX ixSerialArrivalItem ON loiSerialArrivalDetails (sadGodownID, sadItemId, sadSerialNo);

-- Interface ids 5008 and 5023 are serial numbers issued with a special invoice
-- itself (sidTransactionID = the invoice id).
CREATE TABLE loiSerialIssueDetails (
    sidInterfaceID      INT NOT NULL,
    sidGodownID         INT NOT NULL,
    sidTransactionID    INT NOT NULL,
    sidDetailId         INT NOT NULL,
    sidItemID           INT NOT NULL,
    sidSerialNo         VARCHAR(50) COLLATE TSQL NOT NULL,
    sidItemQty          NUMERIC(18,3) NOT NULL,
    sidPackingTypeID    INT,
    sidPackingQty       NUMERIC(18,3),
    sidCancel           BIT NOT NULL DEFAULT 0,
    sidAdjustment       BIT NOT NULL DEFAULT 0,
    sidFreeQty          NUMERIC(18,3) NOT NULL DEFAULT 0,
    PRIMARY KEY (sidInterfaceID, sidGodownID, sidTransactionID, sidDetailId)
);
CREATE INDEX ixSerialIssueItem ON loiSerialIssueDetails (sidGodownID, sidItemID, sidSerialNo);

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
CREATE INDEX ixGodownStockItem ON loiGodownStock (gstItemId, gstGodownId);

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
-- What the procedure took of one item for a transaction, without reading the
-- whole transaction's records.
CREATE INDEX ixGodownStockMovementItem ON loiGodownStockMovement (gsmInterfaceId, gsmGodownId, gsmTransactionId, gsmItemId, gsmShipmentId, gsmLocationId, gsmQty);

-- Where spUpdateGodownStockSpecial placed a special despatch's stock follows
-- the despatch's location issue rows. The procedure ("F") runs before the
-- save writes those rows, so it takes an item from the locations in id
-- order; once the confirmed, uncancelled location rows of a despatch and item
-- add up to what the procedure took of it (base units), the stock is taken
-- from exactly those locations instead, and every amount moved is recorded in
-- loiGodownStockMovement like the procedure's own, so that "R" gives back
-- where it was taken. Locations are filled in id order across the shipments
-- the procedure took from, also in id order.
--
-- A row with no location asks for the despatch and item to be placed (only
-- asked when the procedure took some of the item for the despatch); the rows
-- with a location are the moves worked out for it, and all are removed once
-- applied.
CREATE TABLE loiGodownStockPlacement (
    gspGodownId      INT NOT NULL,
    gspTransactionId INT NOT NULL,
    gspItemId        INT NOT NULL,
    gspLocationId    INT,
    gspShipmentId    INT,
    gspQty           NUMERIC(18,3)
);

CREATE TRIGGER trLocationIssueInserted AFTER INSERT ON loiLocationIssueDetails
WHEN NEW.lidInterfaceId = 5009
 AND EXISTS (SELECT 1 FROM loiGodownStockMovement WHERE gsmInterfaceId = 5009 AND gsmGodownId = NEW.lidGodownId
             AND gsmTransactionId = NEW.lidTransactionId AND gsmItemId = NEW.lidItemId)
BEGIN
    INSERT INTO loiGodownStockPlacement (gspGodownId, gspTransactionId, gspItemId)
    VALUES (NEW.lidGodownId, NEW.lidTransactionId, NEW.lidItemId);
END;

CREATE TRIGGER trLocationIssueDeleted AFTER DELETE ON loiLocationIssueDetails
WHEN OLD.lidInterfaceId = 5009
 AND EXISTS (SELECT 1 FROM loiGodownStockMovement WHERE gsmInterfaceId = 5009 AND gsmGodownId = OLD.lidGodownId
             AND gsmTransactionId = OLD.lidTransactionId AND gsmItemId = OLD.lidItemId)
BEGIN
    INSERT INTO loiGodownStockPlacement (gspGodownId, gspTransactionId, gspItemId)
    VALUES (OLD.lidGodownId, OLD.lidTransactionId, OLD.lidItemId);
END;

CREATE TRIGGER trLocationIssueUpdated AFTER UPDATE ON loiLocationIssueDetails
WHEN OLD.lidInterfaceId = 5009 OR NEW.lidInterfaceId = 5009
BEGIN
    INSERT INTO loiGodownStockPlacement (gspGodownId, gspTransactionId, gspItemId)
    SELECT OLD.lidGodownId, OLD.lidTransactionId, OLD.lidItemId WHERE OLD.lidInterfaceId = 5009;
    INSERT INTO loiGodownStockPlacement (gspGodownId, gspTransactionId, gspItemId)
    SELECT NEW.lidGodownId, NEW.lidTransactionId, NEW.lidItemId WHERE NEW.lidInterfaceId = 5009;
END;

CREATE TRIGGER trGodownStockPlacement AFTER INSERT ON loiGodownStockPlacement
WHEN NEW.gspLocationId IS NULL
BEGIN
    -- The moves: where the location rows want the stock less where it was taken.
    -- (The despatch's own rows of the item by ixLocationIssueTransactionItem,
    -- never all of the item's history nor all of the despatch's rows.)
    INSERT INTO loiGodownStockPlacement (gspGodownId, gspTransactionId, gspItemId, gspLocationId, gspShipmentId, gspQty)
    SELECT NEW.gspGodownId, NEW.gspTransactionId, NEW.gspItemId, d.locationid, d.shipmentid, ROUND(SUM(d.qty), 3)
    FROM (SELECT w.locationid, s.shipmentid,
                 CASE WHEN MIN(w.upto, s.upto) > MAX(w.upto - w.qty, s.upto - s.qty)
                      THEN MIN(w.upto, s.upto) - MAX(w.upto - w.qty, s.upto - s.qty) ELSE 0 END qty
          FROM (SELECT locationid, qty, SUM(qty) OVER (ORDER BY locationid) upto
                FROM (SELECT lidLocationId locationid, SUM(COALESCE(lidPakingQty, lidItemQty)) qty
                      FROM loiLocationIssueDetails
                      WHERE lidInterfaceId = 5009 AND lidGodownId = NEW.gspGodownId
                        AND lidTransactionId = NEW.gspTransactionId AND lidItemId = NEW.gspItemId
                        AND lidConfirmed = 1 AND lidCancel = 0
                      GROUP BY lidLocationId)) w,
               (SELECT shipmentid, qty, SUM(qty) OVER (ORDER BY shipmentid) upto
                FROM (SELECT gsmShipmentId shipmentid, SUM(gsmQty) qty
                      FROM loiGodownStockMovement
                      WHERE gsmInterfaceId = 5009 AND gsmGodownId = NEW.gspGodownId
                        AND gsmTransactionId = NEW.gspTransactionId AND gsmItemId = NEW.gspItemId
                      GROUP BY gsmShipmentId)) s
          UNION ALL
          SELECT gsmLocationId, gsmShipmentId, -SUM(gsmQty)
          FROM loiGodownStockMovement
          WHERE gsmInterfaceId = 5009 AND gsmGodownId = NEW.gspGodownId
            AND gsmTransactionId = NEW.gspTransactionId AND gsmItemId = NEW.gspItemId
          GROUP BY gsmLocationId, gsmShipmentId) d
    WHERE (SELECT ROUND(SUM(gsmQty), 3) FROM loiGodownStockMovement
           WHERE gsmInterfaceId = 5009 AND gsmGodownId = NEW.gspGodownId
             AND gsmTransactionId = NEW.gspTransactionId AND gsmItemId = NEW.gspItemId) > 0
      AND (SELECT ROUND(SUM(gsmQty), 3) FROM loiGodownStockMovement
           WHERE gsmInterfaceId = 5009 AND gsmGodownId = NEW.gspGodownId
             AND gsmTransactionId = NEW.gspTransactionId AND gsmItemId = NEW.gspItemId) =
          (SELECT ROUND(SUM(COALESCE(lidPakingQty, lidItemQty)), 3) FROM loiLocationIssueDetails
           WHERE lidInterfaceId = 5009 AND lidGodownId = NEW.gspGodownId
             AND lidTransactionId = NEW.gspTransactionId AND lidItemId = NEW.gspItemId
             AND lidConfirmed = 1 AND lidCancel = 0)
      AND NOT EXISTS (SELECT 1 FROM loiGodownStockMovement
                      WHERE gsmInterfaceId = 5009 AND gsmGodownId = NEW.gspGodownId
                        AND gsmTransactionId = NEW.gspTransactionId AND gsmItemId = NEW.gspItemId
                      GROUP BY gsmShipmentId HAVING ROUND(SUM(gsmQty), 3) < 0)
    GROUP BY d.locationid, d.shipmentid
    HAVING ROUND(SUM(d.qty), 3) <> 0;

    INSERT OR IGNORE INTO loiGodownStock (gstGodownId, gstItemId, gstLocationId, gstShipmentId, gstStock)
    SELECT gspGodownId, gspItemId, gspLocationId, gspShipmentId, 0
    FROM loiGodownStockPlacement
    WHERE gspGodownId = NEW.gspGodownId AND gspTransactionId = NEW.gspTransactionId
      AND gspItemId = NEW.gspItemId AND gspLocationId IS NOT NULL;

    UPDATE loiGodownStock
    SET gstStock = ROUND(gstStock - (SELECT gspQty FROM loiGodownStockPlacement
                                     WHERE gspGodownId = NEW.gspGodownId AND gspTransactionId = NEW.gspTransactionId
                                       AND gspItemId = NEW.gspItemId AND gspLocationId = gstLocationId
                                       AND gspShipmentId = gstShipmentId), 3)
    WHERE gstGodownId = NEW.gspGodownId AND gstItemId = NEW.gspItemId
      AND EXISTS (SELECT 1 FROM loiGodownStockPlacement
                  WHERE gspGodownId = NEW.gspGodownId AND gspTransactionId = NEW.gspTransactionId
                    AND gspItemId = NEW.gspItemId AND gspLocationId = gstLocationId
                    AND gspShipmentId = gstShipmentId);

    INSERT INTO loiGodownStockMovement (gsmInterfaceId, gsmGodownId, gsmTransactionId, gsmSeq, gsmItemId,
                                        gsmLocationId, gsmShipmentId, gsmQty)
    SELECT 5009, gspGodownId, gspTransactionId,
           (SELECT COALESCE(MAX(gsmSeq), 0) FROM loiGodownStockMovement
            WHERE gsmInterfaceId = 5009 AND gsmGodownId = NEW.gspGodownId
              AND gsmTransactionId = NEW.gspTransactionId)
           + ROW_NUMBER() OVER (ORDER BY gspLocationId, gspShipmentId),
           gspItemId, gspLocationId, gspShipmentId, gspQty
    FROM loiGodownStockPlacement
    WHERE gspGodownId = NEW.gspGodownId AND gspTransactionId = NEW.gspTransactionId
      AND gspItemId = NEW.gspItemId AND gspLocationId IS NOT NULL;

    DELETE FROM loiGodownStockPlacement
    WHERE gspGodownId = NEW.gspGodownId AND gspTransactionId = NEW.gspTransactionId
      AND gspItemId = NEW.gspItemId;
END;

-- ---------------------------------------------------------------------------
-- Issue notes to the head office (they hold stock until despatched)
-- ---------------------------------------------------------------------------

CREATE TABLE loiHQIssueNoteHeader (
    hqiGodownId     INT NOT NULL,
    hqiIssueNoteId  INT NOT NULL,
    hqiIssueNoteNo  VARCHAR(30) COLLATE TSQL NOT NULL,
    hqiIssueNoteDate DATETEXT,
    hqiShopId       INT,
    hqiConfirmed    BIT NOT NULL DEFAULT 0,
    hqiCancelled    BIT NOT NULL DEFAULT 0,
    hqiDespatched   BIT NOT NULL DEFAULT 0,
    PRIMARY KEY (hqiGodownId, hqiIssueNoteId)
);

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
CREATE INDEX ixHQIssueItem ON loiHQIssueNoteDetail (hqdGodownId, hqdItemId, hqdLocationId);

-- ---------------------------------------------------------------------------
-- Views
-- ---------------------------------------------------------------------------

CREATE VIEW vwinquirygodownstockalllocation AS
SELECT gstItemId gsitemid, gstGodownId gsgodownid, gstLocationId gslocationid,
       gstShipmentId gsshipmentid, gstStock gsStock
FROM loiGodownStock;

-- Stock held by head-office issue notes not yet despatched.
CREATE VIEW vwGodownIssuedItems AS
SELECT d.hqdGodownId indgodownid, d.hqdItemId inditemid, d.hqdLocationId indlocationid,
       SUM(d.hqdGoodQty) issuedgood
FROM loiHQIssueNoteDetail d
INNER JOIN loiHQIssueNoteHeader h
        ON h.hqiGodownId = d.hqdGodownId AND h.hqiIssueNoteId = d.hqdIssueNoteId
WHERE h.hqiCancelled = 0 AND h.hqiDespatched = 0
GROUP BY d.hqdGodownId, d.hqdItemId, d.hqdLocationId;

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

-- Base units in one pack of a packing type, for each item.
CREATE VIEW vwPackQuantity AS
SELECT i.ItemId ItemID, c.packingtypeid PackingTypeID, c.Quantity * u.counts Quantity
FROM aItem i
INNER JOIN aPackingTypeCapacityDetail c ON c.UnitsId = i.UnitsID
INNER JOIN aUnit u ON u.UnitId = i.UnitsID;

-- No item code here: the invoice-lines statement joins this view with aItem and
-- names itemcode unqualified, so a second itemcode would make it ambiguous.
CREATE VIEW vwItemDescription AS
SELECT ItemId itemid, ItemName itemDescription
FROM aItem;

-- Print-outs use the short print name where one is set.
CREATE VIEW vwItemDescriptionPrint AS
SELECT ItemId itemid, itemCode itemcode,
       CASE WHEN ItemPrintName IS NULL OR ItemPrintName = '' THEN ItemName
            ELSE ItemPrintName END itemDescription
FROM aItem;

-- Last close date of each godown (a plain column, so that it reads as a date).
CREATE VIEW vwGodownCloseDate AS
SELECT c.gcdGodownId Godownid, c.gcdCloseDate closedate
FROM aGodownCloseDate c
WHERE c.gcdCloseDate = (SELECT MAX(x.gcdCloseDate) FROM aGodownCloseDate x
                        WHERE x.gcdGodownId = c.gcdGodownId);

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

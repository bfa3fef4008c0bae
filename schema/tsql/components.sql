-- Storage of the suite's shared components (suite/): the audit trail, the
-- error log, per-user grid layouts and colour schemes. SQL Server; the SQLite
-- twin is schema/sqlite/components.sql.

IF OBJECT_ID('suiUserAuditTrail', 'U') IS NULL
CREATE TABLE suiUserAuditTrail (
    uaAuditID        int IDENTITY(1,1) NOT NULL PRIMARY KEY,
    uaCompanyID      int NOT NULL,
    uaGodownID       int NOT NULL,
    uaUserID         int NOT NULL,
    uaInterfaceID    int NOT NULL,
    uaOpenedTime     datetime NULL,
    uaLoggedTime     datetime NULL,
    uaSavedTime      datetime NOT NULL,
    uaTransactionID  varchar(20) NOT NULL,
    uaTransactionNo  varchar(50) NOT NULL,
    uaAction         varchar(1) NOT NULL,
    uaFlag           bit NOT NULL,
    uaFormName       varchar(60) NULL,
    uaDetails        varchar(2000) NULL
)
GO
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = 'ixUserAuditTrailDocument')
CREATE INDEX ixUserAuditTrailDocument ON suiUserAuditTrail (uaInterfaceID, uaGodownID, uaTransactionID)
GO

IF OBJECT_ID('suiErrorLog', 'U') IS NULL
CREATE TABLE suiErrorLog (
    elErrorID          int IDENTITY(1,1) NOT NULL PRIMARY KEY,
    elLoggedTime       datetime NOT NULL,
    elSourceName       varchar(100) NULL,
    elUserName         varchar(100) NULL,
    elRoutineName      varchar(100) NULL,
    elErrorNumber      int NULL,
    elErrorSource      varchar(255) NULL,
    elErrorDescription varchar(2000) NULL,
    elEntryMode        varchar(10) NULL,
    elFlag             bit NULL
)
GO

IF OBJECT_ID('suiGridSetting', 'U') IS NULL
CREATE TABLE suiGridSetting (
    gsUserID       smallint NOT NULL,
    gsCompanyID    smallint NOT NULL,
    gsGridName     varchar(100) NOT NULL,
    gsColumnNo     int NOT NULL,
    gsColWidth     int NULL,
    gsColAlignment int NULL,
    PRIMARY KEY (gsUserID, gsCompanyID, gsGridName, gsColumnNo)
)
GO

IF OBJECT_ID('suiColourScheme', 'U') IS NULL
CREATE TABLE suiColourScheme (
    csSchemeID    int NOT NULL,
    csControlType varchar(30) NOT NULL,
    csBackColor   int NULL,
    csForeColor   int NULL,
    PRIMARY KEY (csSchemeID, csControlType)
)
GO

-- Scheme 1, the suite's own look (see the SQLite twin).
IF NOT EXISTS (SELECT 1 FROM suiColourScheme WHERE csSchemeID = 1)
INSERT INTO suiColourScheme (csSchemeID, csControlType, csBackColor, csForeColor) VALUES
    (1, 'Form',          15787740, NULL),
    (1, 'Label',         15787740, 8388608),
    (1, 'Frame',         15787740, 8388608),
    (1, 'CheckBox',      15787740, 8388608),
    (1, 'OptionButton',  15787740, 8388608),
    (1, 'CommandButton', 16116705, NULL),
    (1, 'TextBox',       16777215, NULL),
    (1, 'ComboBox',      16777215, NULL),
    (1, 'ListBox',       16777215, NULL)
GO

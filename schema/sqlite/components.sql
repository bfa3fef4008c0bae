-- Storage of the suite's shared components (suite/): the audit trail, the
-- error log, per-user grid layouts and colour schemes. Native SQLite; the
-- T-SQL twin is schema/tsql/components.sql.

-- One row per audited action (new, edit, deletion of a document).
CREATE TABLE IF NOT EXISTS suiUserAuditTrail (
    uaAuditID        INTEGER PRIMARY KEY,
    uaCompanyID      INTEGER NOT NULL,
    uaGodownID       INTEGER NOT NULL,
    uaUserID         INTEGER NOT NULL,
    uaInterfaceID    INTEGER NOT NULL,
    uaOpenedTime     DATETEXT,
    uaLoggedTime     DATETEXT,
    uaSavedTime      DATETEXT NOT NULL,
    uaTransactionID  VARCHAR(20) COLLATE TSQL NOT NULL,
    uaTransactionNo  VARCHAR(50) COLLATE TSQL NOT NULL,
    uaAction         VARCHAR(1) COLLATE TSQL NOT NULL,
    uaFlag           BIT NOT NULL,
    uaFormName       VARCHAR(60) COLLATE TSQL,
    uaDetails        VARCHAR(2000) COLLATE TSQL
);
CREATE INDEX IF NOT EXISTS ixUserAuditTrailDocument
    ON suiUserAuditTrail (uaInterfaceID, uaGodownID, uaTransactionID);

-- One row per error reported by a module's error trap.
CREATE TABLE IF NOT EXISTS suiErrorLog (
    elErrorID          INTEGER PRIMARY KEY,
    elLoggedTime       DATETEXT NOT NULL,
    elSourceName       VARCHAR(100) COLLATE TSQL,
    elUserName         VARCHAR(100) COLLATE TSQL,
    elRoutineName      VARCHAR(100) COLLATE TSQL,
    elErrorNumber      INTEGER,
    elErrorSource      VARCHAR(255) COLLATE TSQL,
    elErrorDescription VARCHAR(2000) COLLATE TSQL,
    elEntryMode        VARCHAR(10) COLLATE TSQL,
    elFlag             BIT
);

-- A user's layout of one grid ("FormName.GridName") in one company.
CREATE TABLE IF NOT EXISTS suiGridSetting (
    gsUserID       SMALLINT NOT NULL,
    gsCompanyID    SMALLINT NOT NULL,
    gsGridName     VARCHAR(100) COLLATE TSQL NOT NULL,
    gsColumnNo     INTEGER NOT NULL,
    gsColWidth     INTEGER,
    gsColAlignment INTEGER,
    PRIMARY KEY (gsUserID, gsCompanyID, gsGridName, gsColumnNo)
);

-- Colour schemes: back and fore colour (0x00BBGGRR) per kind of control;
-- NULL leaves the control's own colour.
CREATE TABLE IF NOT EXISTS suiColourScheme (
    csSchemeID    INTEGER NOT NULL,
    csControlType VARCHAR(30) COLLATE TSQL NOT NULL,
    csBackColor   INTEGER,
    csForeColor   INTEGER,
    PRIMARY KEY (csSchemeID, csControlType)
);

-- Scheme 1, the suite's own look: light blue-grey windows, navy captions,
-- white inputs. Grids and lists keep the system colours, which the register's
-- selection rule compares against.
INSERT OR IGNORE INTO suiColourScheme (csSchemeID, csControlType, csBackColor, csForeColor) VALUES
    (1, 'Form',          15787740, NULL),
    (1, 'Label',         15787740, 8388608),
    (1, 'Frame',         15787740, 8388608),
    (1, 'CheckBox',      15787740, 8388608),
    (1, 'OptionButton',  15787740, 8388608),
    (1, 'CommandButton', 16116705, NULL),
    (1, 'TextBox',       16777215, NULL),
    (1, 'ComboBox',      16777215, NULL),
    (1, 'ListBox',       16777215, NULL);

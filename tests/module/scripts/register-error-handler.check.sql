-- One report: Edit's handler, in entry mode "E"; the user's name could not
-- be looked up (the same table is missing), so it is empty. The time is the
-- script's clock.
SELECT elLoggedTime, elSourceName, elUserName, elRoutineName, elErrorNumber, elErrorSource,
       elErrorDescription LIKE 'no such table: lousers%', elEntryMode, elFlag
FROM suiErrorLog ORDER BY elErrorID;

-- One report: the register's load, with the user's name, the cut error
-- number, the backend as source and the missing table in the description.
SELECT elSourceName, elUserName, elRoutineName, elErrorNumber, elErrorSource,
       elErrorDescription LIKE 'no such table: atablecolumns%', elEntryMode, elFlag
FROM suiErrorLog ORDER BY elErrorID;

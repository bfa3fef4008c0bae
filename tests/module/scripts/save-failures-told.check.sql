-- Nothing of the despatch was stored; the failure is in the error log.
select count(*) from MEiSpecialDespatchToShopheader where dhGodownID = 2;
select despatch from losSpecialInvoiceDetail where idInvoiceID = 2001 order by idDetailID;
select elSourceName, elRoutineName, elEntryMode, elFlag from suiErrorLog;

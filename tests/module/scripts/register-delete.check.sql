-- SD1/2 cancelled with the reason, its issue details cancelled, invoice 1011 released.
select dhDespatchNo, dhcancelled, dhCancelledRemarks from MEiSpecialDespatchToShopheader where dhDespatchID in (2, 3) order by dhDespatchID;
select lidCancel from loiLocationIssueDetails where lidInterfaceId = 5009 and lidTransactionId = 2;
select idDetailID, despatch from losSpecialInvoiceDetail where idInvoiceID = 1011 order by idDetailID;
select uaAction, uaTransactionNo from suiUserAuditTrail;

-- SD1/5 cancelled: every issue detail of it cancelled, its stock back at
-- locations 3 and 4 (YOG500 27 + 3, PHONEX1 6 + 2), invoice 1014 released.
select dhDespatchNo, dhcancelled, dhCancelledRemarks from MEiSpecialDespatchToShopheader
  where dhGodownID = 1 and dhDespatchID = 5;
select 'location', lidItemId, lidLocationId, lidCancel from loiLocationIssueDetails
  where lidInterfaceId = 5009 and lidGodownId = 1 and lidTransactionId = 5 order by lidDetailId;
select 'batch', eidItemId, eidbatchno, eidCancel from loiExpiryIssueDetails
  where eidInterfaceId = 5009 and eidGodownId = 1 and eidTransactionId = 5 order by eidDetailId;
select 'serial', sidItemID, sidSerialNo, sidCancel from loiSerialIssueDetails
  where sidInterfaceID = 5009 and sidGodownID = 1 and sidTransactionID = 5 order by sidDetailId;
select gstItemId, gstLocationId, gstStock from loiGodownStock where gstGodownId = 1 and gstItemId in (5, 6)
  order by gstItemId, gstLocationId;
select idDetailID, despatch from losSpecialInvoiceDetail where idInvoiceID = 1014 order by idDetailID;
.read stock-invariant.sql

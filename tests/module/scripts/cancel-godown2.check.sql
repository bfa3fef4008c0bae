-- ND-1 cancelled: soap 60 + 10 in godown 2, invoice 2011 released.
select dhDespatchNo, dhcancelled, dhCancelledRemarks from MEiSpecialDespatchToShopheader
  where dhGodownID = 2 and dhDespatchID = 1;
select gstLocationId, gstStock from loiGodownStock where gstGodownId = 2 and gstItemId = 3;
select idDetailID, despatch from losSpecialInvoiceDetail where idInvoiceID = 2011 order by idDetailID;
.read stock-invariant.sql

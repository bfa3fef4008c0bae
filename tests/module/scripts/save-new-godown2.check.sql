-- The despatch as stored: header, lines, godown stock after procedure "F",
-- the invoice's lines marked despatched, and the audit entry. RICE5 was cut
-- from 5 to 3 in the quantity dialog: 3 leave the godown.
select dhDespatchID, dhDespatchNo, dhRecAdduser, dhdespatchdate, dhShopID, dhIssueNoteID, dhCarrier, dhVehicleNo, dhRemarks, dhcancelled, dhdepartmentid from MEiSpecialDespatchToShopheader where dhGodownID = 2 order by dhDespatchID;
select dditemid, ddPackingTypeid, ddinvQty, ddPackQty, ddItemGoodQty from MEiSpecialDespatchToShopdetail where ddGodownid = 2 and ddDespatchid = 2 order by rowid;
select gstItemId, sum(gstStock) from loiGodownStock where gstGodownId = 2 and gstItemId in (1, 2, 3, 11) group by gstItemId order by gstItemId;
select idDetailID, despatch from losSpecialInvoiceDetail where idInvoiceID = 2001 order by idDetailID;
select uaTransactionID, uaTransactionNo, uaAction, uaGodownID, uaUserID from suiUserAuditTrail order by uaAuditID desc limit 1;

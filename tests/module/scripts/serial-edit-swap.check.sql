-- SD1/5's serial issue details after the edit, and the stock of PHONEX1's
-- serial numbers in godown 1 before the session and after it: arrivals less
-- uncancelled issues.
select sidTransactionID, sidDetailId, sidItemID, sidSerialNo, sidItemQty, sidPackingTypeID, sidPackingQty from loiSerialIssueDetails where sidInterfaceID = 5009 and sidGodownID = 1 order by sidTransactionID, sidDetailId;
select b.serialNo, b.stock, a.stock from serialStockBefore b join (select a.sadSerialNo collate binary serialNo, sum(a.sadItemQty) - coalesce((select sum(i.sidItemQty) from loiSerialIssueDetails i where i.sidGodownID = 1 and i.sidItemID = 6 and i.sidSerialNo collate binary = a.sadSerialNo collate binary and i.sidCancel = 0), 0) stock from loiSerialArrivalDetails a where a.sadgodownId = 1 and a.sadItemId = 6 and a.sadCancel = 0 group by a.sadSerialNo collate binary) a on a.serialNo = b.serialNo order by 1;

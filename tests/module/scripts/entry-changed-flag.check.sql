-- ND-1 was opened and closed untouched: no modify user, no update time, no
-- "E" audit entry, its stock movement as it was.
select dhDespatchNo, dhrecmodifyuser, updatetime from MEiSpecialDespatchToShopheader where dhGodownID = 2 order by dhDespatchID;
select uaTransactionNo, uaAction from suiUserAuditTrail order by uaAuditID;
select gsmTransactionId, gsmItemId, gsmQty from loiGodownStockMovement where gsmGodownId = 2 order by gsmTransactionId, gsmSeq;

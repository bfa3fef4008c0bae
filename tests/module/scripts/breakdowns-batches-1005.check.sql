-- SD1/6: yoghurt 8 from the cold room, 7 of Y101 expiring 2026-12-20 and 1
-- of Y101 expiring 2026-12-28 (7 and 8 before; 0 and 7 after).
select lidItemId, lidLocationId, lidItemQty from loiLocationIssueDetails
  where lidGodownId = 1 and lidTransactionId = 6 order by lidDetailId;
select eidItemId, eidbatchno, eidExpiryDate, eidItemQty from loiExpiryIssueDetails
  where eidGodownId = 1 and eidTransactionId = 6 order by eidDetailId;
select expiry, sum(q) from (select eadExpiryDate expiry, eadItemQty q from loiExpiryArrivalDetails
  where eadGodownId = 1 and eadItemId = 5 and eadbatchno = 'Y101' collate binary and eadCancel = 0
  union all select eidExpiryDate, -eidItemQty from loiExpiryIssueDetails where eidGodownId = 1
  and eidItemId = 5 and eidbatchno = 'Y101' collate binary and eidCancel = 0) group by expiry order by expiry;
select gstLocationId, gstStock from loiGodownStock where gstGodownId = 1 and gstItemId = 5;
.read stock-invariant.sql

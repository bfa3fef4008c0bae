-- SD1/6: rice from locations 1 and 2 (35 + 3), milk from the cold room and
-- batch M2611. Demo stock before: rice 35 (loc 1) and 25 (loc 2), milk 36
-- in loc 3 with M2611 12 left.
select lidItemId, lidLocationId, lidItemQty, lidPakingQty, lidCancel from loiLocationIssueDetails
  where lidGodownId = 1 and lidTransactionId = 6 order by lidDetailId;
select eidItemId, eidbatchno, eidExpiryDate, eidItemQty, eidpackingqty from loiExpiryIssueDetails
  where eidGodownId = 1 and eidTransactionId = 6 order by eidDetailId;
select gstItemId, gstLocationId, gstStock from loiGodownStock
  where gstGodownId = 1 and gstItemId in (1, 4) and gstStock <> 0 order by gstItemId, gstLocationId;
select 'M2611', sum(q) from (select eadItemQty q from loiExpiryArrivalDetails where eadGodownId = 1
  and eadItemId = 4 and eadbatchno = 'M2611' collate binary and eadCancel = 0
  union all select -eidItemQty from loiExpiryIssueDetails where eidGodownId = 1 and eidItemId = 4
  and eidbatchno = 'M2611' collate binary and eidCancel = 0);
.read stock-invariant.sql

-- ND-2: milk 6 of batch M2701 (stock 20 before, 14 after); no location rows.
select eidItemId, eidbatchno, eidExpiryDate, eidItemQty from loiExpiryIssueDetails
  where eidGodownId = 2 and eidTransactionId = 2 order by eidDetailId;
select count(*) from loiLocationIssueDetails where lidGodownId = 2;
select 'M2701', sum(q) from (select eadItemQty q from loiExpiryArrivalDetails where eadGodownId = 2
  and eadItemId = 4 and eadbatchno = 'M2701' collate binary and eadCancel = 0
  union all select -eidItemQty from loiExpiryIssueDetails where eidGodownId = 2 and eidItemId = 4
  and eidbatchno = 'M2701' collate binary and eidCancel = 0);
select gstLocationId, gstStock from loiGodownStock where gstGodownId = 2 and gstItemId = 4;
.read stock-invariant.sql

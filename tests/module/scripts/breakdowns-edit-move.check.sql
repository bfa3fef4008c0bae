-- The issue details the edit wrote (6 from location 1, 4 from location 2),
-- cancelled since; the stock movements of SD1/2 in order: taken when it was
-- saved, given back and taken again by the edit's save, moved to location 2
-- when its location rows were written, and given back by the cancellation.
-- Soap before the edit: location 1 90, location 2 20; after the edit 94 and
-- 16; after the cancellation 100 and 20.
select lidItemId, lidLocationId, lidItemQty, lidCancel from loiLocationIssueDetails
  where lidGodownId = 1 and lidTransactionId = 2 order by lidDetailId;
select gsmSeq, gsmItemId, gsmLocationId, gsmQty from loiGodownStockMovement
  where gsmInterfaceId = 5009 and gsmGodownId = 1 and gsmTransactionId = 2 order by gsmSeq;
select gstLocationId, gstStock from loiGodownStock where gstGodownId = 1 and gstItemId = 3 order by gstLocationId;
.read stock-invariant.sql

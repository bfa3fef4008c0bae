-- Two lines of RICE1 and one location breakdown of the item for both.
select dditemid, ddinvQty, ddPackQty, ddItemGoodQty from MEiSpecialDespatchToShopdetail where ddGodownid = 1 and ddDespatchid = 6 order by rowid;
select lidItemId, lidLocationId, lidItemQty from loiLocationIssueDetails where lidGodownId = 1 and lidTransactionId = 6 order by lidDetailId;
-- The stock left the location the rows name, once: 15 of RICE1 from A-01.
select gstLocationId, gstStock from loiGodownStock where gstGodownId = 1 and gstItemId = 1 order by gstLocationId;

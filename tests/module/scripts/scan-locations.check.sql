-- SD1/6 as scanned: its lines and their location issue details.
select dditemid, ddPackQty, ddItemGoodQty from MEiSpecialDespatchToShopdetail where ddGodownid = 1 and ddDespatchid = 6 order by dditemid;
select lidItemId, lidLocationId, lidItemQty, lidpackingtypeid, lidPakingQty from loiLocationIssueDetails where lidGodownId = 1 and lidInterfaceId = 5009 and lidTransactionId = 6 order by lidItemId;

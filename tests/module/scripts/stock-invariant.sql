-- Stock by location, batch and serial number agrees with the movements: each
-- query lists what disagrees, so nothing is printed while all is well. Stock is
-- kept in base units: a location issue row's lidPakingQty (lidItemQty counts packs).
select 'location', g.gsgodownid, g.gsitemid, g.gslocationid, g.stock, coalesce(a.qty, 0) - coalesce(i.qty, 0)
from (select gsgodownid, gsitemid, gslocationid, sum(gsStock) stock from vwinquirygodownstockalllocation
      where gsgodownid = 1 group by gsgodownid, gsitemid, gslocationid) g
left join (select ladGodownId, ladItemId, ladlocationid, sum(ladItemQty) qty from loilocationArrivalDetails
           where ladConfirmed = 1 and ladCancel = 0 group by ladGodownId, ladItemId, ladlocationid) a
       on a.ladGodownId = g.gsgodownid and a.ladItemId = g.gsitemid and a.ladlocationid = g.gslocationid
left join (select lidGodownId, lidItemId, lidLocationId, sum(coalesce(lidPakingQty, lidItemQty)) qty
           from loiLocationIssueDetails
           where lidConfirmed = 1 and lidCancel = 0 group by lidGodownId, lidItemId, lidLocationId) i
       on i.lidGodownId = g.gsgodownid and i.lidItemId = g.gsitemid and i.lidLocationId = g.gslocationid
where round(g.stock - (coalesce(a.qty, 0) - coalesce(i.qty, 0)), 3) <> 0;
select 'batch', g.gsgodownid, g.gsitemid, g.stock, coalesce(a.qty, 0) - coalesce(i.qty, 0)
from (select gsgodownid, gsitemid, sum(gsStock) stock from vwinquirygodownstockalllocation
      where gsitemid in (select ItemId from aItem where ExpiryNoOfDays > 0) group by gsgodownid, gsitemid) g
left join (select eadGodownId, eadItemId, sum(eadItemQty) qty from loiExpiryArrivalDetails where eadCancel = 0
           group by eadGodownId, eadItemId) a on a.eadGodownId = g.gsgodownid and a.eadItemId = g.gsitemid
left join (select eidGodownId, eidItemId, sum(eidItemQty) qty from loiExpiryIssueDetails where eidCancel = 0
           group by eidGodownId, eidItemId) i on i.eidGodownId = g.gsgodownid and i.eidItemId = g.gsitemid
where round(g.stock - (coalesce(a.qty, 0) - coalesce(i.qty, 0)), 3) <> 0;
select 'batch below 0', eadGodownId, eadItemId, eadbatchno, eadExpiryDate, sum(q) from
  (select eadGodownId, eadItemId, eadbatchno collate binary eadbatchno, eadExpiryDate, eadItemQty q
   from loiExpiryArrivalDetails where eadCancel = 0
   union all select eidGodownId, eidItemId, eidbatchno collate binary, eidExpiryDate, -eidItemQty
   from loiExpiryIssueDetails where eidCancel = 0)
group by eadGodownId, eadItemId, eadbatchno, eadExpiryDate having round(sum(q), 3) < 0;
select 'serial', g.gsgodownid, g.gsitemid, g.stock, coalesce(a.qty, 0) - coalesce(i.qty, 0)
from (select gsgodownid, gsitemid, sum(gsStock) stock from vwinquirygodownstockalllocation
      where gsitemid in (select ItemId from aItem where SerialNoActive = 1) group by gsgodownid, gsitemid) g
left join (select sadGodownID, sadItemId, sum(sadItemQty) qty from loiSerialArrivalDetails where sadCancel = 0
           group by sadGodownID, sadItemId) a on a.sadGodownID = g.gsgodownid and a.sadItemId = g.gsitemid
left join (select sidGodownID, sidItemID, sum(sidItemQty) qty from loiSerialIssueDetails
           where sidCancel = 0 and sidInterfaceID = 5009 group by sidGodownID, sidItemID) i
       on i.sidGodownID = g.gsgodownid and i.sidItemID = g.gsitemid
where round(g.stock - (coalesce(a.qty, 0) - coalesce(i.qty, 0)), 3) <> 0;
select 'movement', h.dhGodownID, h.dhDespatchID from MEiSpecialDespatchToShopheader h
where round(coalesce((select sum(gsmQty) from loiGodownStockMovement m where m.gsmInterfaceId = 5009
                      and m.gsmGodownId = h.dhGodownID and m.gsmTransactionId = h.dhDespatchID), 0)
            - case when h.dhcancelled = 1 then 0 else coalesce((select sum(ddItemGoodQty + coalesce(ddItemBadQty, 0))
                 from MEiSpecialDespatchToShopdetail d where d.ddGodownid = h.dhGodownID
                 and d.ddDespatchid = h.dhDespatchID), 0) end, 3) <> 0;

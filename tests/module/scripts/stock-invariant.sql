-- The invariants of the despatch tables: each query lists what breaks one, so
-- nothing is printed while all is well. Stock by godown, item, location, batch
-- and serial number agrees with the arrivals and issues; each despatch's
-- movement records and issue details agree with its lines; no header is
-- without lines and no invoice is despatched twice. Stock is kept in base
-- units: a location issue row's lidPakingQty (lidItemQty counts packs), a
-- batch row's eidItemQty. Serial numbers issued with a special invoice itself
-- (interfaces 5008, 5023) leave the stock with its despatch. Texts compare as
-- SQL Server does (case and trailing blanks ignored) without the backend's
-- collation, so that sqlite3 can run this file too.
select 'location', g.gsgodownid, g.gsitemid, g.gslocationid, g.stock, coalesce(a.qty, 0) - coalesce(i.qty, 0)
from (select gsgodownid, gsitemid, gslocationid, sum(gsStock) stock from vwinquirygodownstockalllocation
      where gsgodownid in (select GodownId from aGodown where LocationArrangement = 1)
      group by gsgodownid, gsitemid, gslocationid) g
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
  (select eadGodownId, eadItemId, upper(rtrim(eadbatchno)) eadbatchno, eadExpiryDate, eadItemQty q
   from loiExpiryArrivalDetails where eadCancel = 0
   union all select eidGodownId, eidItemId, upper(rtrim(eidbatchno)), eidExpiryDate, -eidItemQty
   from loiExpiryIssueDetails where eidCancel = 0)
group by eadGodownId, eadItemId, eadbatchno, eadExpiryDate having round(sum(q), 3) < 0;
select 'serial', g.gsgodownid, g.gsitemid, g.stock, coalesce(a.qty, 0) - coalesce(i.qty, 0)
from (select gsgodownid, gsitemid, sum(gsStock) stock from vwinquirygodownstockalllocation
      where gsitemid in (select ItemId from aItem where SerialNoActive = 1) group by gsgodownid, gsitemid) g
left join (select sadGodownID, sadItemId, sum(sadItemQty) qty from loiSerialArrivalDetails where sadCancel = 0
           group by sadGodownID, sadItemId) a on a.sadGodownID = g.gsgodownid and a.sadItemId = g.gsitemid
left join (select sidGodownID, sidItemID, sum(sidItemQty) qty from loiSerialIssueDetails s
           where sidCancel = 0 and (sidInterfaceID not in (5008, 5023) or exists
                 (select 1 from MEiSpecialDespatchToShopheader h where h.dhGodownID = s.sidGodownID
                  and h.dhIssueNoteID = s.sidTransactionID and h.dhcancelled = 0))
           group by sidGodownID, sidItemID) i
       on i.sidGodownID = g.gsgodownid and i.sidItemID = g.gsitemid
where round(g.stock - (coalesce(a.qty, 0) - coalesce(i.qty, 0)), 3) <> 0;
select 'movement', h.dhGodownID, h.dhDespatchID from MEiSpecialDespatchToShopheader h
where round(coalesce((select sum(gsmQty) from loiGodownStockMovement m where m.gsmInterfaceId = 5009
                      and m.gsmGodownId = h.dhGodownID and m.gsmTransactionId = h.dhDespatchID), 0)
            - case when h.dhcancelled = 1 then 0 else coalesce((select sum(ddItemGoodQty + coalesce(ddItemBadQty, 0))
                 from MEiSpecialDespatchToShopdetail d where d.ddGodownid = h.dhGodownID
                 and d.ddDespatchid = h.dhDespatchID), 0) end, 3) <> 0;
select 'serial below 0', sadGodownID, sadItemId, serial, sum(q) from
  (select sadGodownID, sadItemId, upper(rtrim(sadSerialNo)) serial, sadItemQty q from loiSerialArrivalDetails
   where sadCancel = 0
   union all select sidGodownID, sidItemID, upper(rtrim(sidSerialNo)), -sidItemQty from loiSerialIssueDetails
   where sidCancel = 0)
group by sadGodownID, sadItemId, serial having round(sum(q), 3) < 0;
-- A live despatch's issue details hold its lines, item by item: by location
-- where the godown keeps locations, by batch for an expiry item, by serial
-- number for a serial item (unless the invoice issued them itself).
select 'details', l.g, l.d, l.item, l.qty, l.located, l.batched, l.serials
from (select d.ddGodownid g, d.ddDespatchid d, d.dditemid item, sum(d.ddItemGoodQty + coalesce(d.ddItemBadQty, 0)) qty,
             (select sum(coalesce(lidPakingQty, lidItemQty)) from loiLocationIssueDetails where lidInterfaceId = 5009
              and lidGodownId = d.ddGodownid and lidTransactionId = d.ddDespatchid and lidItemId = d.dditemid
              and lidCancel = 0) located,
             (select sum(eidItemQty) from loiExpiryIssueDetails where eidInterfaceId = 5009
              and eidGodownId = d.ddGodownid and eidTransactionId = d.ddDespatchid and eidItemId = d.dditemid
              and eidCancel = 0) batched,
             (select sum(sidItemQty) from loiSerialIssueDetails where sidInterfaceID = 5009
              and sidGodownID = d.ddGodownid and sidTransactionID = d.ddDespatchid and sidItemID = d.dditemid
              and sidCancel = 0) serials
      from MEiSpecialDespatchToShopdetail d
      group by d.ddGodownid, d.ddDespatchid, d.dditemid) l
inner join MEiSpecialDespatchToShopheader h on h.dhGodownID = l.g and h.dhDespatchID = l.d
inner join aItem i on i.ItemId = l.item
where h.dhcancelled = 0
  and ((l.g in (select GodownId from aGodown where LocationArrangement = 1) and round(coalesce(l.located, 0) - l.qty, 3) <> 0)
       or (l.g not in (select GodownId from aGodown where LocationArrangement = 1) and l.located is not null)
       or round(coalesce(l.batched, 0) - case when i.ExpiryNoOfDays > 0 then l.qty else 0 end, 3) <> 0
       or round(coalesce(l.serials, 0) - case when i.SerialNoActive = 1 and not exists
             (select 1 from loiSerialIssueDetails s where s.sidInterfaceID in (5008, 5023) and s.sidGodownID = l.g
              and s.sidTransactionID = h.dhIssueNoteID and s.sidItemID = l.item) then l.qty else 0 end, 3) <> 0);
-- A cancelled despatch keeps no live issue details.
select 'details of a cancelled despatch', h.dhGodownID, h.dhDespatchID from MEiSpecialDespatchToShopheader h
where h.dhcancelled = 1
  and (exists (select 1 from loiLocationIssueDetails where lidInterfaceId = 5009 and lidGodownId = h.dhGodownID
               and lidTransactionId = h.dhDespatchID and lidCancel = 0)
       or exists (select 1 from loiExpiryIssueDetails where eidInterfaceId = 5009 and eidGodownId = h.dhGodownID
                  and eidTransactionId = h.dhDespatchID and eidCancel = 0)
       or exists (select 1 from loiSerialIssueDetails where sidInterfaceID = 5009 and sidGodownID = h.dhGodownID
                  and sidTransactionID = h.dhDespatchID and sidCancel = 0));
-- Issue details of interface 5009 belong to a despatch.
select 'details without a despatch', 'location', lidGodownId, lidTransactionId from loiLocationIssueDetails
where lidInterfaceId = 5009 and not exists (select 1 from MEiSpecialDespatchToShopheader
      where dhGodownID = lidGodownId and dhDespatchID = lidTransactionId)
union all select 'details without a despatch', 'batch', eidGodownId, eidTransactionId from loiExpiryIssueDetails
where eidInterfaceId = 5009 and not exists (select 1 from MEiSpecialDespatchToShopheader
      where dhGodownID = eidGodownId and dhDespatchID = eidTransactionId)
union all select 'details without a despatch', 'serial', sidGodownID, sidTransactionID from loiSerialIssueDetails
where sidInterfaceID = 5009 and not exists (select 1 from MEiSpecialDespatchToShopheader
      where dhGodownID = sidGodownID and dhDespatchID = sidTransactionID);
select 'header without lines', h.dhGodownID, h.dhDespatchID from MEiSpecialDespatchToShopheader h
where not exists (select 1 from MEiSpecialDespatchToShopdetail d where d.ddGodownid = h.dhGodownID
                  and d.ddDespatchid = h.dhDespatchID);
select 'invoice despatched twice', dhIssueNoteID, dhShopID, count(*) from MEiSpecialDespatchToShopheader
where dhcancelled = 0 group by dhIssueNoteID, dhShopID having count(*) > 1;
select 'live despatch whose invoice is still offered', h.dhGodownID, h.dhDespatchID, d.idDetailID
from MEiSpecialDespatchToShopheader h inner join losSpecialInvoiceDetail d on d.idInvoiceID = h.dhIssueNoteID
     and d.idShopid = h.dhShopID and d.idGodownid = h.dhGodownID
where h.dhcancelled = 0 and d.reqqty > 0 and d.despatch = 0;

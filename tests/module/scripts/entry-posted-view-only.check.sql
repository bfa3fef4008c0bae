-- Viewing wrote nothing: the remarks typed were never saved.
select dhDespatchNo, dhRemarks, dhposted from MEiSpecialDespatchToShopheader where dhGodownID = 1 and dhDespatchID = 3;

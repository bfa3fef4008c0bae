select count(*) from MEiSpecialDespatchToShopheader where dhGodownID = 2;
select count(*) from loiLocationIssueDetails where lidGodownId = 2;

-- Closed without saving: no despatch was added and the invoice's lines are
-- still waiting.
select count(*) from MEiSpecialDespatchToShopheader;
select idDetailID, despatch from losSpecialInvoiceDetail where idInvoiceID = 1003 order by idDetailID;

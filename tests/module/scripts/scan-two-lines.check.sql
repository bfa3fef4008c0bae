-- The item table is still there.
select count(*) from aItem;

-- Nothing went wrong on the way.
SELECT count(*) FROM suiErrorLog;

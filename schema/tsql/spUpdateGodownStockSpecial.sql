-- spUpdateGodownStockSpecial: moves godown stock for one special despatch.
--
--   @DespatchID  the despatch (dhDespatchID / ddDespatchid)
--   @GodownID    its godown
--   @Action      'F' applies the despatch's stored lines to stock,
--                'R' takes back what an earlier 'F' took.
--
-- 'F' takes, for every line of MEiSpecialDespatchToShopdetail of the despatch,
-- ddItemGoodQty + ddItemBadQty (base units; damaged goods leave the godown
-- too) from loiGodownStock rows of the line's item and shipment, in ascending
-- location id, each up to what it holds (the order the despatch screen offers
-- locations in); what no row holds is taken from the item's lowest location,
-- which then goes negative. Every amount taken is recorded in
-- loiGodownStockMovement under interface 5009.
-- Once the save has written the despatch's location issue rows, the trigger
-- trLocationIssuePlacement moves the stock to the locations they name and
-- records that too (schema.sql).
-- 'R' gives back what the records say is still taken, where it was taken, and
-- records the giving back as negative amounts, so it restores stock even when
-- the lines were rewritten since, and a second 'R' changes nothing. A
-- despatch with no record at all (saved before movements were recorded) gets
-- back what its stored lines took, at each line's lowest location; one whose
-- header and issue rows are all cancelled was given back already and gets
-- nothing. The save of an edited despatch calls 'R' and then 'F'; the
-- cancellation calls 'R'.
--
-- Runs inside the caller's transaction when there is one (a failure rolls back
-- only its own work to a savepoint and is raised again), or in its own.
-- The embedded database has the same procedure in C++ (schema/StockProcedure.cpp).

IF OBJECT_ID('spUpdateGodownStockSpecial', 'P') IS NOT NULL
    DROP PROCEDURE spUpdateGodownStockSpecial;
GO

CREATE PROCEDURE spUpdateGodownStockSpecial
    @DespatchID int,
    @GodownID   int,
    @Action     varchar(1)
AS
BEGIN
    SET NOCOUNT ON;

    IF @Action IS NULL OR UPPER(@Action) NOT IN ('F', 'R')
    BEGIN
        RAISERROR('spUpdateGodownStockSpecial: the action must be F (apply) or R (reverse).', 16, 1);
        RETURN 1;
    END

    DECLARE @OwnTransaction bit = CASE WHEN @@TRANCOUNT = 0 THEN 1 ELSE 0 END;
    IF @OwnTransaction = 1
        BEGIN TRANSACTION;
    ELSE
        SAVE TRANSACTION spUpdateGodownStockSpecial;

    BEGIN TRY
        IF UPPER(@Action) = 'R'
        BEGIN
            DECLARE @NextSeq int;
            IF NOT EXISTS (SELECT 1 FROM loiGodownStockMovement
                            WHERE gsmInterfaceId = 5009 AND gsmGodownId = @GodownID
                              AND gsmTransactionId = @DespatchID)
            BEGIN
                -- Saved before movements were recorded: what its stored lines
                -- took, at each line's lowest location, unless it was cancelled
                -- (header and every issue row) and so given back already.
                IF NOT (EXISTS (SELECT 1 FROM MEiSpecialDespatchToShopheader
                                 WHERE dhGodownID = @GodownID AND dhDespatchID = @DespatchID AND dhcancelled = 1)
                        AND NOT EXISTS (SELECT 1 FROM loiLocationIssueDetails WHERE lidInterfaceId = 5009
                                         AND lidGodownId = @GodownID AND lidTransactionId = @DespatchID AND lidCancel = 0)
                        AND NOT EXISTS (SELECT 1 FROM loiExpiryIssueDetails WHERE eidInterfaceId = 5009
                                         AND eidGodownId = @GodownID AND eidTransactionId = @DespatchID AND eidCancel = 0)
                        AND NOT EXISTS (SELECT 1 FROM loiSerialIssueDetails WHERE sidInterfaceID = 5009
                                         AND sidGodownID = @GodownID AND sidTransactionID = @DespatchID AND sidCancel = 0)
                        AND (EXISTS (SELECT 1 FROM loiLocationIssueDetails WHERE lidInterfaceId = 5009
                                      AND lidGodownId = @GodownID AND lidTransactionId = @DespatchID)
                             OR EXISTS (SELECT 1 FROM loiExpiryIssueDetails WHERE eidInterfaceId = 5009
                                         AND eidGodownId = @GodownID AND eidTransactionId = @DespatchID)
                             OR EXISTS (SELECT 1 FROM loiSerialIssueDetails WHERE sidInterfaceID = 5009
                                         AND sidGodownID = @GodownID AND sidTransactionID = @DespatchID)))
                    INSERT INTO loiGodownStockMovement (gsmInterfaceId, gsmGodownId, gsmTransactionId,
                           gsmSeq, gsmItemId, gsmLocationId, gsmShipmentId, gsmQty)
                    SELECT 5009, @GodownID, @DespatchID,
                           ROW_NUMBER() OVER (ORDER BY d.dditemid, ISNULL(d.ddShipmentid, 0)),
                           d.dditemid,
                           ISNULL((SELECT MIN(s.gstLocationId) FROM loiGodownStock s
                                    WHERE s.gstGodownId = @GodownID AND s.gstItemId = d.dditemid
                                      AND s.gstShipmentId = ISNULL(d.ddShipmentid, 0)),
                                  ISNULL((SELECT MIN(s.gstLocationId) FROM loiGodownStock s
                                           WHERE s.gstGodownId = @GodownID AND s.gstItemId = d.dditemid), 0)),
                           ISNULL(d.ddShipmentid, 0),
                           ISNULL(d.ddItemGoodQty, 0) + ISNULL(d.ddItemBadQty, 0)
                      FROM MEiSpecialDespatchToShopdetail d
                     WHERE d.ddGodownid = @GodownID AND d.ddDespatchid = @DespatchID;
            END

            DECLARE @held TABLE (itemid int, locationid int, shipmentid int, qty numeric(18,3));
            INSERT INTO @held (itemid, locationid, shipmentid, qty)
            SELECT gsmItemId, gsmLocationId, gsmShipmentId, SUM(gsmQty)
              FROM loiGodownStockMovement
             WHERE gsmInterfaceId = 5009 AND gsmGodownId = @GodownID AND gsmTransactionId = @DespatchID
             GROUP BY gsmItemId, gsmLocationId, gsmShipmentId
            HAVING SUM(gsmQty) <> 0;

            -- A stock row removed since gets its goods back all the same.
            INSERT INTO loiGodownStock (gstGodownId, gstItemId, gstLocationId, gstShipmentId, gstStock)
            SELECT @GodownID, h.itemid, h.locationid, h.shipmentid, 0
              FROM @held h
             WHERE NOT EXISTS (SELECT 1 FROM loiGodownStock s
                                WHERE s.gstGodownId = @GodownID AND s.gstItemId = h.itemid
                                  AND s.gstLocationId = h.locationid AND s.gstShipmentId = h.shipmentid);

            UPDATE s
               SET s.gstStock = s.gstStock + h.qty
              FROM loiGodownStock s
             INNER JOIN @held h
                     ON s.gstGodownId = @GodownID AND s.gstItemId = h.itemid
                    AND s.gstLocationId = h.locationid AND s.gstShipmentId = h.shipmentid;

            -- The giving back is recorded too: the despatch's records add up to 0.
            SELECT @NextSeq = ISNULL(MAX(gsmSeq), 0)
              FROM loiGodownStockMovement
             WHERE gsmInterfaceId = 5009 AND gsmGodownId = @GodownID AND gsmTransactionId = @DespatchID;
            INSERT INTO loiGodownStockMovement (gsmInterfaceId, gsmGodownId, gsmTransactionId,
                   gsmSeq, gsmItemId, gsmLocationId, gsmShipmentId, gsmQty)
            SELECT 5009, @GodownID, @DespatchID,
                   @NextSeq + ROW_NUMBER() OVER (ORDER BY h.itemid, h.locationid, h.shipmentid),
                   h.itemid, h.locationid, h.shipmentid, -h.qty
              FROM @held h;
        END
        ELSE
        BEGIN
            DECLARE @Seq int, @ItemID int, @ShipmentID int, @LocationID int;
            DECLARE @Qty numeric(18,3), @Remaining numeric(18,3), @Stock numeric(18,3), @Take numeric(18,3);

            SELECT @Seq = ISNULL(MAX(gsmSeq), 0)
              FROM loiGodownStockMovement
             WHERE gsmInterfaceId = 5009 AND gsmGodownId = @GodownID
               AND gsmTransactionId = @DespatchID;

            DECLARE despatchLines CURSOR LOCAL FAST_FORWARD FOR
                SELECT dditemid, ISNULL(ddShipmentid, 0),
                       ISNULL(ddItemGoodQty, 0) + ISNULL(ddItemBadQty, 0)
                  FROM MEiSpecialDespatchToShopdetail
                 WHERE ddGodownid = @GodownID AND ddDespatchid = @DespatchID;

            OPEN despatchLines;
            FETCH NEXT FROM despatchLines INTO @ItemID, @ShipmentID, @Qty;
            WHILE @@FETCH_STATUS = 0
            BEGIN
                SET @Remaining = @Qty;

                -- Whole locations first, in ascending location id.
                WHILE @Remaining > 0
                BEGIN
                    SELECT TOP 1 @LocationID = gstLocationId, @Stock = gstStock
                      FROM loiGodownStock
                     WHERE gstGodownId = @GodownID AND gstItemId = @ItemID
                       AND gstShipmentId = @ShipmentID AND gstStock > 0
                     ORDER BY gstLocationId;
                    IF @@ROWCOUNT = 0
                        BREAK;

                    SET @Take = CASE WHEN @Stock < @Remaining THEN @Stock ELSE @Remaining END;
                    UPDATE loiGodownStock
                       SET gstStock = gstStock - @Take
                     WHERE gstGodownId = @GodownID AND gstItemId = @ItemID
                       AND gstLocationId = @LocationID AND gstShipmentId = @ShipmentID;
                    SET @Seq = @Seq + 1;
                    INSERT INTO loiGodownStockMovement (gsmInterfaceId, gsmGodownId, gsmTransactionId,
                           gsmSeq, gsmItemId, gsmLocationId, gsmShipmentId, gsmQty)
                    VALUES (5009, @GodownID, @DespatchID, @Seq, @ItemID, @LocationID, @ShipmentID, @Take);
                    SET @Remaining = @Remaining - @Take;
                END

                -- What no location holds comes from the lowest one.
                IF @Remaining <> 0
                BEGIN
                    SET @LocationID = NULL;
                    SELECT @LocationID = MIN(gstLocationId)
                      FROM loiGodownStock
                     WHERE gstGodownId = @GodownID AND gstItemId = @ItemID
                       AND gstShipmentId = @ShipmentID;
                    IF @LocationID IS NULL
                    BEGIN
                        SELECT @LocationID = ISNULL(MIN(gstLocationId), 0)
                          FROM loiGodownStock
                         WHERE gstGodownId = @GodownID AND gstItemId = @ItemID;
                        INSERT INTO loiGodownStock (gstGodownId, gstItemId, gstLocationId, gstShipmentId, gstStock)
                        VALUES (@GodownID, @ItemID, @LocationID, @ShipmentID, 0);
                    END

                    UPDATE loiGodownStock
                       SET gstStock = gstStock - @Remaining
                     WHERE gstGodownId = @GodownID AND gstItemId = @ItemID
                       AND gstLocationId = @LocationID AND gstShipmentId = @ShipmentID;
                    SET @Seq = @Seq + 1;
                    INSERT INTO loiGodownStockMovement (gsmInterfaceId, gsmGodownId, gsmTransactionId,
                           gsmSeq, gsmItemId, gsmLocationId, gsmShipmentId, gsmQty)
                    VALUES (5009, @GodownID, @DespatchID, @Seq, @ItemID, @LocationID, @ShipmentID, @Remaining);
                END

                FETCH NEXT FROM despatchLines INTO @ItemID, @ShipmentID, @Qty;
            END
            CLOSE despatchLines;
            DEALLOCATE despatchLines;
        END

        IF @OwnTransaction = 1
            COMMIT TRANSACTION;
    END TRY
    BEGIN CATCH
        IF @OwnTransaction = 1
        BEGIN
            IF XACT_STATE() <> 0
                ROLLBACK TRANSACTION;
        END
        ELSE IF XACT_STATE() = 1
            ROLLBACK TRANSACTION spUpdateGodownStockSpecial;
        THROW;
    END CATCH

    RETURN 0;
END
GO

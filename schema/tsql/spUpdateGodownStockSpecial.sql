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
-- 'R' gives back exactly the recorded amounts and deletes the records, so it
-- restores stock even when the lines were rewritten since, and a second 'R'
-- changes nothing. The save of an edited despatch calls 'R' and then 'F';
-- the cancellation calls 'R'.
--
-- Runs inside the caller's transaction when there is one (a failure rolls back
-- only its own work to a savepoint and is raised again), or in its own.
-- The embedded database has the same procedure in C++ (schema/SuiteDatabase.cpp).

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
            -- A stock row removed since gets its goods back all the same.
            INSERT INTO loiGodownStock (gstGodownId, gstItemId, gstLocationId, gstShipmentId, gstStock)
            SELECT DISTINCT @GodownID, m.gsmItemId, m.gsmLocationId, m.gsmShipmentId, 0
              FROM loiGodownStockMovement m
             WHERE m.gsmInterfaceId = 5009 AND m.gsmGodownId = @GodownID
               AND m.gsmTransactionId = @DespatchID
               AND NOT EXISTS (SELECT 1 FROM loiGodownStock s
                                WHERE s.gstGodownId = @GodownID AND s.gstItemId = m.gsmItemId
                                  AND s.gstLocationId = m.gsmLocationId AND s.gstShipmentId = m.gsmShipmentId);

            UPDATE s
               SET s.gstStock = s.gstStock + m.gsmQty
              FROM loiGodownStock s
             INNER JOIN (SELECT gsmItemId, gsmLocationId, gsmShipmentId, SUM(gsmQty) gsmQty
                           FROM loiGodownStockMovement
                          WHERE gsmInterfaceId = 5009 AND gsmGodownId = @GodownID
                            AND gsmTransactionId = @DespatchID
                          GROUP BY gsmItemId, gsmLocationId, gsmShipmentId) m
                     ON s.gstGodownId = @GodownID AND s.gstItemId = m.gsmItemId
                    AND s.gstLocationId = m.gsmLocationId AND s.gstShipmentId = m.gsmShipmentId;

            DELETE FROM loiGodownStockMovement
             WHERE gsmInterfaceId = 5009 AND gsmGodownId = @GodownID
               AND gsmTransactionId = @DespatchID;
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

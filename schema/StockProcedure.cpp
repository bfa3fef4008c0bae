#include "schema/StockProcedure.h"

#include <cmath>
#include <string>

#include "platform/db/Error.h"
#include "platform/vb/Runtime.h"
#include "schema/SuiteDatabase.h"

// Rules (shared with the T-SQL procedure):
// "F" takes, for every line of the despatch, ddItemGoodQty + ddItemBadQty (base
// units; damaged goods leave the godown too) from the stock rows of the line's
// item and shipment in ascending location id, each up to what it holds (the
// order the despatch screen offers locations in); what no row holds comes from
// the item's lowest location, which then goes negative. Every amount taken is
// recorded in loiGodownStockMovement. Once the despatch's location issue rows
// are written, the database moves the stock to the locations they name (see
// loiGodownStockPlacement in the schema) and records that too.
// "R" gives back what the records say is still taken, where it was taken, and
// records the giving back as negative amounts: the records of a despatch
// always add up to what it holds, and a second "R" finds nothing left to give.
// A despatch with no record at all (saved before stock movements were
// recorded) gets back what its stored lines took, at each line's lowest
// location, recorded the same way; one whose header and issue rows are all
// cancelled already was given back and gets nothing.

namespace schema {
namespace {

constexpr const char* kName = "spUpdateGodownStockSpecial";

/// Stock is numeric(18,3): keep doubles on that scale so that taking an
/// amount and giving it back lands on the same value.
double toScale(double value) { return std::round(value * 1000.0) / 1000.0; }

db::Error procedureError(const std::string& what) {
    return db::Error(db::kErrCommand, "SQLite", std::string(kName) + ": " + what);
}

std::int32_t integerParameter(const std::vector<vb::Variant>& params, std::size_t index, const char* what) {
    if (params.size() <= index || params[index].isNull() || params[index].isEmpty())
        throw procedureError(std::string("the ") + what + " is missing.");
    try {
        return vb::CLng(params[index]);
    } catch (const vb::RuntimeError&) {
        throw procedureError(std::string("the ") + what + " is not a number.");
    }
}

class StockMover {
public:
    StockMover(db::sqlite::SqliteBackend& backend, std::int32_t despatchId, std::int32_t godownId)
        : db_(backend), despatchId_(despatchId), godownId_(godownId) {}

    void apply() {
        readSeq();
        auto lines = db_.queryNative(
            "SELECT dditemid, COALESCE(ddShipmentid, 0), "
            "COALESCE(ddItemGoodQty, 0) + COALESCE(ddItemBadQty, 0) "
            "FROM MEiSpecialDespatchToShopdetail WHERE ddGodownid = ? AND ddDespatchid = ? "
            "ORDER BY rowid",
            params({godownId_, despatchId_}));
        for (const auto& line : lines.rows)
            takeLine(vb::CLng(line[0]), vb::CLng(line[1]), toScale(line[2].toDouble()));
    }

    void reverse() {
        if (!hasRecords()) {
            if (alreadyCancelled()) return;
            recordStoredLines();
        }
        auto held = db_.queryNative(
            "SELECT gsmItemId, gsmLocationId, gsmShipmentId, SUM(gsmQty) FROM loiGodownStockMovement "
            "WHERE gsmInterfaceId = ? AND gsmGodownId = ? AND gsmTransactionId = ? "
            "GROUP BY gsmItemId, gsmLocationId, gsmShipmentId ORDER BY gsmItemId, gsmLocationId, gsmShipmentId",
            params({kSpecialDespatchInterface, godownId_, despatchId_}));
        readSeq();
        for (const auto& m : held.rows) {
            const double quantity = toScale(m[3].toDouble());
            if (quantity == 0) continue;
            giveBack(vb::CLng(m[0]), vb::CLng(m[1]), vb::CLng(m[2]), quantity);
        }
    }

private:
    static std::vector<vb::Variant> params(std::initializer_list<vb::Variant> values) { return values; }

    void readSeq() {
        auto seq = db_.queryNative(
            "SELECT COALESCE(MAX(gsmSeq), 0) FROM loiGodownStockMovement "
            "WHERE gsmInterfaceId = ? AND gsmGodownId = ? AND gsmTransactionId = ?",
            params({kSpecialDespatchInterface, godownId_, despatchId_}));
        seq_ = seq.rows.empty() ? 0 : vb::CLng(seq.rows[0][0]);
    }

    bool hasRecords() {
        auto rows = db_.queryNative(
            "SELECT 1 FROM loiGodownStockMovement "
            "WHERE gsmInterfaceId = ? AND gsmGodownId = ? AND gsmTransactionId = ? LIMIT 1",
            params({kSpecialDespatchInterface, godownId_, despatchId_}));
        return !rows.rows.empty();
    }

    /// A cancelled despatch whose issue rows are all cancelled was given back
    /// when it was cancelled.
    bool alreadyCancelled() {
        auto rows = db_.queryNative(
            "SELECT (SELECT COUNT(*) FROM MEiSpecialDespatchToShopheader "
            "        WHERE dhGodownID = ?1 AND dhDespatchID = ?2 AND dhcancelled = 1), "
            "       (SELECT COUNT(*) FROM loiLocationIssueDetails WHERE lidInterfaceId = 5009 "
            "        AND lidGodownId = ?1 AND lidTransactionId = ?2 AND lidCancel = 0) + "
            "       (SELECT COUNT(*) FROM loiExpiryIssueDetails WHERE eidInterfaceId = 5009 "
            "        AND eidGodownId = ?1 AND eidTransactionId = ?2 AND eidCancel = 0) + "
            "       (SELECT COUNT(*) FROM loiSerialIssueDetails WHERE sidInterfaceID = 5009 "
            "        AND sidGodownID = ?1 AND sidTransactionID = ?2 AND sidCancel = 0), "
            "       (SELECT COUNT(*) FROM loiLocationIssueDetails WHERE lidInterfaceId = 5009 "
            "        AND lidGodownId = ?1 AND lidTransactionId = ?2 AND lidCancel = 1) + "
            "       (SELECT COUNT(*) FROM loiExpiryIssueDetails WHERE eidInterfaceId = 5009 "
            "        AND eidGodownId = ?1 AND eidTransactionId = ?2 AND eidCancel = 1) + "
            "       (SELECT COUNT(*) FROM loiSerialIssueDetails WHERE sidInterfaceID = 5009 "
            "        AND sidGodownID = ?1 AND sidTransactionID = ?2 AND sidCancel = 1)",
            params({godownId_, despatchId_}));
        const auto& r = rows.rows.at(0);
        return vb::CLng(r[0]) > 0 && vb::CLng(r[1]) == 0 && vb::CLng(r[2]) > 0;
    }

    /// What the stored lines took, recorded without touching stock.
    void recordStoredLines() {
        readSeq();
        auto lines = db_.queryNative(
            "SELECT dditemid, COALESCE(ddShipmentid, 0), "
            "COALESCE(ddItemGoodQty, 0) + COALESCE(ddItemBadQty, 0) "
            "FROM MEiSpecialDespatchToShopdetail WHERE ddGodownid = ? AND ddDespatchid = ? "
            "ORDER BY rowid",
            params({godownId_, despatchId_}));
        for (const auto& line : lines.rows) {
            const std::int32_t item = vb::CLng(line[0]), shipment = vb::CLng(line[1]);
            record(item, lowestLocation(item, shipment), shipment, toScale(line[2].toDouble()));
        }
    }

    void giveBack(std::int32_t item, std::int32_t location, std::int32_t shipment, double quantity) {
        addStock(item, location, shipment, quantity);
        record(item, location, shipment, -quantity);
    }

    void record(std::int32_t item, std::int32_t location, std::int32_t shipment, double quantity) {
        db_.queryNative(
            "INSERT INTO loiGodownStockMovement (gsmInterfaceId, gsmGodownId, gsmTransactionId, gsmSeq, "
            "gsmItemId, gsmLocationId, gsmShipmentId, gsmQty) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            params({kSpecialDespatchInterface, godownId_, despatchId_, ++seq_, item, location, shipment,
                    quantity}));
    }

    void takeLine(std::int32_t item, std::int32_t shipment, double quantity) {
        double remaining = quantity;
        auto rows = db_.queryNative(
            "SELECT gstLocationId, gstStock FROM loiGodownStock "
            "WHERE gstGodownId = ? AND gstItemId = ? AND gstShipmentId = ? AND gstStock > 0 "
            "ORDER BY gstLocationId",
            params({godownId_, item, shipment}));
        for (const auto& row : rows.rows) {
            if (remaining <= 0) break;
            double stock = toScale(row[1].toDouble());
            double take = stock < remaining ? stock : remaining;
            takeFrom(item, vb::CLng(row[0]), shipment, take);
            remaining = toScale(remaining - take);
        }
        if (remaining != 0) takeFrom(item, lowestLocation(item, shipment), shipment, remaining);
    }

    /// The item's lowest location in the shipment; a new zero row at its lowest
    /// location in any shipment (or 0) when the shipment holds none.
    std::int32_t lowestLocation(std::int32_t item, std::int32_t shipment) {
        auto inShipment = db_.queryNative(
            "SELECT MIN(gstLocationId) FROM loiGodownStock "
            "WHERE gstGodownId = ? AND gstItemId = ? AND gstShipmentId = ?",
            params({godownId_, item, shipment}));
        if (!inShipment.rows.empty() && !inShipment.rows[0][0].isNull())
            return vb::CLng(inShipment.rows[0][0]);
        auto anywhere = db_.queryNative(
            "SELECT COALESCE(MIN(gstLocationId), 0) FROM loiGodownStock "
            "WHERE gstGodownId = ? AND gstItemId = ?",
            params({godownId_, item}));
        std::int32_t location = anywhere.rows.empty() ? 0 : vb::CLng(anywhere.rows[0][0]);
        db_.queryNative(
            "INSERT INTO loiGodownStock (gstGodownId, gstItemId, gstLocationId, gstShipmentId, gstStock) "
            "VALUES (?, ?, ?, ?, 0)",
            params({godownId_, item, location, shipment}));
        return location;
    }

    void takeFrom(std::int32_t item, std::int32_t location, std::int32_t shipment, double quantity) {
        addStock(item, location, shipment, -quantity);
        record(item, location, shipment, quantity);
    }

    void addStock(std::int32_t item, std::int32_t location, std::int32_t shipment, double quantity) {
        auto current = db_.queryNative(
            "SELECT gstStock FROM loiGodownStock "
            "WHERE gstGodownId = ? AND gstItemId = ? AND gstLocationId = ? AND gstShipmentId = ?",
            params({godownId_, item, location, shipment}));
        if (current.rows.empty()) {
            // A row removed since the movement was recorded: give the stock back all the same.
            db_.queryNative(
                "INSERT INTO loiGodownStock (gstGodownId, gstItemId, gstLocationId, gstShipmentId, gstStock) "
                "VALUES (?, ?, ?, ?, ?)",
                params({godownId_, item, location, shipment, toScale(quantity)}));
            return;
        }
        double stock = toScale(current.rows[0][0].toDouble() + quantity);
        db_.queryNative(
            "UPDATE loiGodownStock SET gstStock = ? "
            "WHERE gstGodownId = ? AND gstItemId = ? AND gstLocationId = ? AND gstShipmentId = ?",
            params({stock, godownId_, item, location, shipment}));
    }

    db::sqlite::SqliteBackend& db_;
    std::int32_t despatchId_;
    std::int32_t godownId_;
    std::int32_t seq_ = 0;
};

/// All of the procedure's work or none of it, inside the caller's transaction
/// or on its own.
class Savepoint {
public:
    explicit Savepoint(db::sqlite::SqliteBackend& backend) : db_(backend) {
        db_.executeNative("SAVEPOINT spUpdateGodownStockSpecial");
    }
    ~Savepoint() {
        if (done_) return;
        try {
            db_.executeNative("ROLLBACK TO spUpdateGodownStockSpecial");
            db_.executeNative("RELEASE spUpdateGodownStockSpecial");
        } catch (...) {
            // The caller's own rollback undoes the rest; the first error is the one to report.
        }
    }
    void release() {
        db_.executeNative("RELEASE spUpdateGodownStockSpecial");
        done_ = true;
    }

private:
    db::sqlite::SqliteBackend& db_;
    bool done_ = false;
};

}  // namespace

void spUpdateGodownStockSpecial(db::sqlite::SqliteBackend& backend, std::vector<vb::Variant>& params) {
    std::int32_t despatchId = integerParameter(params, 1, "despatch id");
    std::int32_t godownId = integerParameter(params, 2, "godown id");
    std::string action = params.size() > 3 ? vb::UCase(vb::Trim(params[3].toString())) : "";
    if (action != "F" && action != "R")
        throw procedureError("the action must be F (apply) or R (reverse).");

    Savepoint savepoint(backend);
    StockMover mover(backend, despatchId, godownId);
    if (action == "F")
        mover.apply();
    else
        mover.reverse();
    savepoint.release();
    if (params.empty()) params.emplace_back();
    params[0] = vb::Variant(0);
}

}  // namespace schema

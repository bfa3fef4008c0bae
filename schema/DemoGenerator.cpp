/*
 * Writes benchmark rows straight through the SQLite handle with prepared statements.
 * generateDespatches first adds generated items, stock and shops in one transaction. It then reads
 * back the stocked plain items and the department's shops, and continues ids and running numbers
 * from the current maxima. In a second transaction it writes each despatch with its invoice,
 * detail lines, arrivals, issues and movements, followed by the pending invoices. addLongInvoice
 * adds one invoice in its own transaction, and each failure rolls back the open transaction and
 * rethrows.
 */
#include "schema/DemoGenerator.h"

#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/Error.h"
#include "platform/vb/Runtime.h"
#include "schema/DemoData.h"
#include "schema/SuiteDatabase.h"

namespace schema {
namespace {

constexpr int kGodown = demo::kGodownId;
// The interface id under which arrivals are written, both for the masters' opening stock and for
// each despatch's receipt; receipt ids continue from the largest transaction id already stored
// under it.
constexpr int kInterfaceReceipt = 5001;

/// One prepared native statement, reused for every row (the generator writes
/// hundreds of thousands of rows; translation and re-preparing would dominate).
class Insert {
public:
    // Prepares once; a failed prepare throws with the handle's message, so a constructed Insert
    // always has a statement.
    Insert(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) fail();
    }
    ~Insert() { sqlite3_finalize(stmt_); }
    // Copies are deleted because two copies would finalize the same statement twice.
    Insert(const Insert&) = delete;
    Insert& operator=(const Insert&) = delete;

    // Each << binds the next ? in order; index_ is pre-incremented because SQLite parameters are
    // 1-based, so the first value binds parameter 1.
    Insert& operator<<(long long v) { check(sqlite3_bind_int64(stmt_, ++index_, v)); return *this; }
    // An int is widened so that every integer binds as a 64-bit value.
    Insert& operator<<(int v) { return *this << static_cast<long long>(v); }
    Insert& operator<<(double v) { check(sqlite3_bind_double(stmt_, ++index_, v)); return *this; }
    Insert& operator<<(const std::string& v) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so temporaries such as the concatenated
        // names may die right after the bind.
        check(sqlite3_bind_text(stmt_, ++index_, v.c_str(), static_cast<int>(v.size()), SQLITE_TRANSIENT));
        return *this;
    }
    // Steps once and throws on anything but SQLITE_DONE. Reset and index_ = 0 ready the statement
    // for the next row; reset keeps the old bindings, so each row binds every parameter again.
    void run() {
        if (sqlite3_step(stmt_) != SQLITE_DONE) fail();
        sqlite3_reset(stmt_);
        index_ = 0;
    }

private:
    void check(int rc) {
        if (rc != SQLITE_OK) fail();
    }
    [[noreturn]] void fail() {
        int code = sqlite3_extended_errcode(db_);
        // A primary-key or unique violation is reported as an integrity violation and every other
        // failure as a command error, both carrying SQLite's message.
        bool key = code == SQLITE_CONSTRAINT_PRIMARYKEY || code == SQLITE_CONSTRAINT_UNIQUE;
        throw db::Error(key ? db::kErrIntegrityViolation : db::kErrCommand, "SQLite",
                        std::string("generating data: ") + sqlite3_errmsg(db_));
    }

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    int index_ = 0;
};

// A stocked item as the despatch loop needs it: its id, the lowest location holding its stock, and
// a price derived from the id.
struct Item {
    int id;
    int location;
    double price;
};

long long scalar(db::sqlite::SqliteBackend& backend, const std::string& sql, long long fallback) {
    auto result = backend.queryNative(sql);
    if (result.rows.empty() || result.rows[0].empty() || result.rows[0][0].isNull()) return fallback;
    return static_cast<long long>(result.rows[0][0].toDouble());
}

/// The register lists despatches dated after this day (Part of the register's load).
vb::Date registerLowerBound(db::sqlite::SqliteBackend& backend, vb::Date processDate) {
    // A missing settings row counts as 0 back days, which leaves the limit at processDate itself.
    long long backDays = scalar(
        backend, "SELECT sNoBackDays FROM LOiSettings WHERE Godownid = " + std::to_string(kGodown), 0);
    vb::Date limit = vb::DateAdd("d", -static_cast<double>(backDays), processDate);
    auto close = backend.queryNative("SELECT closedate FROM vwGodownCloseDate WHERE Godownid = " +
                                     std::to_string(kGodown));
    // The later of the back-days limit and the close date wins. For example, 30 back days and a
    // close date 10 days before processDate give the close date's day.
    if (!close.rows.empty() && !close.rows[0][0].isNull()) {
        vb::Date closeDate = vb::CDate(close.rows[0][0]);
        if (closeDate > limit) return vb::DateValue(closeDate);
    }
    return vb::DateValue(limit);
}

// Midnight of the day plus `hour` hours, as stored ISO text; hour 9 gives the invoices' created
// time.
std::string isoDay(vb::Date day, int hour = 0) {
    return vb::IsoDateTime(vb::DateAdd("h", hour, vb::DateValue(day)));
}

// The largest numeric suffix among the godown's despatch numbers that start with prefix, ignoring
// case. Numbers equal to the prefix, with a non-digit after it, or with more than 15 digits are
// skipped, which keeps std::stoll within range. It is 0 when none match, so numbering starts at 1.
long long largestRunningNumber(db::sqlite::SqliteBackend& backend, const std::string& prefix) {
    long long largest = 0;
    auto numbers = backend.queryNative("SELECT dhDespatchNo FROM MEiSpecialDespatchToShopheader WHERE dhGodownID = " +
                                       std::to_string(kGodown));
    for (const auto& row : numbers.rows) {
        std::string number = row[0].toString();
        if (number.size() <= prefix.size() || vb::UCase(number.substr(0, prefix.size())) != vb::UCase(prefix))
            continue;
        std::string digits = number.substr(prefix.size());
        if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
        if (digits.size() > 15) continue;
        largest = std::max(largest, std::stoll(digits));
    }
    return largest;
}

/// Generated masters grow with the asked despatches up to these, so that a
/// large data set spreads its despatches over many items and shops while
/// what one item or shop holds grows with the despatches.
constexpr long kGeneratedItems = 2000;
constexpr long kGeneratedShops = 200;
/// Pending invoices stay this many however many despatches are generated:
/// a godown's open work does not grow with its history.
constexpr long kPendingInvoices = 200;
/// Stock each generated item arrives with, in both godowns.
constexpr double kGeneratedStock = 100000;

/// The k-th distinct item of despatch i (k < 3), spread over all of them.
std::size_t spread(long i, int k, std::size_t itemCount) {
    // Multiplies i by a large constant and drops the low 7 bits so that neighbouring despatches
    // land far apart; base + k for k < 3 gives consecutive, thus distinct, indices when there are
    // at least 3 items.
    const auto base = static_cast<std::size_t>((static_cast<unsigned long long>(i) * 2654435761ULL) >> 7);
    return (base + static_cast<std::size_t>(k)) % itemCount;
}

/// Plain items with stock in both godowns (in godown 1 at one location, with
/// the receipt's location arrival behind it) and shops of godown 1's
/// department, in proportion to the despatches asked for.
void addMasters(db::sqlite::SqliteBackend& backend, long count, long long shipment, long long& receiptId) {
    sqlite3* db = backend.handle();
    // Masters grow with count: 1,000 despatches add 200 items and 20 shops, while counts under 5
    // (items) or 50 (shops) add none.
    const long itemCount = std::min(kGeneratedItems, count / 5);
    const long shopCount = std::min(kGeneratedShops, count / 50);
    // New ids continue after the largest existing ones, or after 0 when a table is empty.
    long long itemId = scalar(backend, "SELECT MAX(ItemId) FROM aItem", 0);
    long long shopId = scalar(backend, "SELECT MAX(shopid) FROM aShops", 0);
    const long long department =
        scalar(backend, "SELECT DepartmentId FROM aGodown WHERE GodownId = " + std::to_string(kGodown), 0);

    Insert item(db,
        "INSERT INTO aItem (ItemId, itemCode, ItemName, ItemPrintName, UnitsID, SerialNodupli, ExpiryNoOfDays, "
        "SerialNoActive, Active) VALUES (?, ?, ?, NULL, 1, 0, 0, 0, 1)");
    Insert stock(db,
        "INSERT INTO loiGodownStock (gstGodownId, gstItemId, gstLocationId, gstShipmentId, gstStock) "
        "VALUES (?, ?, ?, ?, ?)");
    Insert arrival(db,
        "INSERT INTO loilocationArrivalDetails (ladInterfaceId, ladGodownId, ladTransactionId, ladDetailId, "
        "ladlocationid, ladItemId, ladItemQty, ladpackingtypeid, ladPackingQty, ladConfirmed, ladCancel) "
        "VALUES (?, ?, ?, 1, ?, ?, ?, 1, ?, 1, 0)");
    Insert shop(db, "INSERT INTO aShops (shopid, shopname, ActiveShop, departmentid) VALUES (?, ?, 1, ?)");

    for (long n = 0; n < itemCount; ++n) {
        ++itemId;
        const std::string code = "GEN" + std::to_string(itemId);
        item << itemId << code << ("Generated item " + std::to_string(itemId));
        item.run();
        // Generated items cycle through locations 1 to 4: n = 5 lands at location 2.
        const int location = 1 + static_cast<int>(n % 4);
        // Each item gets its own receipt transaction; receiptId is the caller's counter, so the
        // despatch receipts continue after these.
        ++receiptId;
        arrival << kInterfaceReceipt << kGodown << receiptId << location << itemId << kGeneratedStock
                << kGeneratedStock;
        arrival.run();
        stock << kGodown << itemId << location << shipment << kGeneratedStock;
        stock.run();
        // Godown 2 gets the same stock at location 0, with no arrival row written for it.
        stock << 2 << itemId << 0 << shipment << kGeneratedStock;
        stock.run();
    }
    for (long n = 0; n < shopCount; ++n) {
        ++shopId;
        shop << shopId << ("Generated shop " + std::to_string(shopId)) << department;
        shop.run();
    }
}

}  // namespace

GeneratedData generateDespatches(db::sqlite::SqliteBackend& backend, long count, vb::Date processDate) {
    GeneratedData made;
    // A zero or negative count writes nothing and opens no transaction.
    if (count <= 0) return made;

    const std::string godown = std::to_string(kGodown);
    // Every stock row and despatch line uses the lowest shipment id, or 1 when there is none.
    const long long shipment = scalar(backend, "SELECT MIN(sShipmentId) FROM aShipment", 1);
    long long receiptId = scalar(backend,
        "SELECT MAX(ladTransactionId) FROM loilocationArrivalDetails WHERE ladInterfaceId = 5001", 0);
    sqlite3* db = backend.handle();

    // The masters are committed on their own, so a failure in the despatch transaction below
    // leaves them in place.
    backend.begin();
    try {
        addMasters(backend, count, shipment, receiptId);
        backend.commit();
    } catch (...) {
        backend.rollback();
        throw;
    }

    std::vector<Item> items;
    for (const auto& row : backend.queryNative(
             "SELECT s.gstItemId, MIN(s.gstLocationId) FROM loiGodownStock s "
             "INNER JOIN aItem i ON i.ItemId = s.gstItemId "
             "WHERE s.gstGodownId = " + godown + " AND i.ExpiryNoOfDays = 0 AND i.SerialNoActive = 0 "
             "AND i.Active = 1 AND s.gstStock > 0 GROUP BY s.gstItemId ORDER BY s.gstItemId").rows) {
        // Only active items with stock in the godown, no expiry days and no serial numbers are
        // used. The price cycles from 1.0 to 20.5 by id: id 41 gives 1.0 + 0.5 * 1 = 1.5.
        int id = static_cast<int>(row[0].toDouble());
        items.push_back({id, static_cast<int>(row[1].toDouble()), 1.0 + 0.5 * (id % 40)});
    }
    std::vector<int> shops;
    for (const auto& row : backend.queryNative(
             "SELECT shopid FROM aShops WHERE ActiveShop = 1 AND departmentid = "
             "(SELECT DepartmentId FROM aGodown WHERE GodownId = " + godown + ") ORDER BY shopid").rows)
        shops.push_back(static_cast<int>(row[0].toDouble()));
    if (items.empty() || shops.empty())
        throw std::invalid_argument("generated despatches need the demo data: no stocked item or shop in godown 1");

    auto prefixRows = backend.queryNative(
        "SELECT Prefix FROM aPrefix WHERE CompanyID = 1 AND InterfaceID = 5009 AND godownid = " + godown +
        " AND FinancialId = (SELECT FinancialId FROM aFinancialYear WHERE CurFinancialYear = 1)");
    // Without a prefix row the prefix is empty, and the numbers are bare digits.
    const std::string prefix = prefixRows.rows.empty() ? "" : vb::Trim(prefixRows.rows[0][0].toString());
    const long long department = scalar(backend, "SELECT DepartmentId FROM aGodown WHERE GodownId = " + godown, 0);
    long long despatchId = scalar(backend,
        "SELECT MAX(dhDespatchID) FROM MEiSpecialDespatchToShopheader WHERE dhGodownID = " + godown, 0);
    long long runningNumber = largestRunningNumber(backend, prefix);
    long long invoiceId = scalar(backend, "SELECT MAX(ihInvoiceID) FROM losSpecialInvoiceHeader", 0);

    const vb::Date lowerBound = registerLowerBound(backend, processDate);
    // span is the number of whole days from the lower bound to processDate, at least 1. dayOf(i)
    // steps back i mod span days, so with span 30 despatch 31 falls one day before processDate,
    // and no date reaches the lower bound.
    const long span = std::max(1L, static_cast<long>(vb::DateValue(processDate).serial - lowerBound.serial));
    auto dayOf = [&](long i) { return vb::DateAdd("d", -static_cast<double>(i % span), processDate); };

    Insert header(db,
        "INSERT INTO MEiSpecialDespatchToShopheader (dhDespatchID, dhGodownID, dhDespatchNo, dhdespatchdate, "
        "dhShopID, dhIssueNoteID, dhRemarks, dhCarrier, dhVehicleNo, dhposted, dhcancelled, dhRecAdduser, "
        "dhdepartmentid, dhconexrate, dhdepexrate, dhexchangerates, dhselected) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 1, ?, 1, 1, '1:-1:', 0)");
    Insert detail(db,
        "INSERT INTO MEiSpecialDespatchToShopdetail (ddDespatchid, ddGodownid, ddShopid, dditemid, ddShipmentid, "
        "ddCostedprice, ddinvQty, ddPackingTypeid, ddPackQty, ddItemGoodQty) VALUES (?, ?, ?, ?, ?, ?, ?, 1, ?, ?)");
    Insert invoice(db,
        "INSERT INTO losSpecialInvoiceHeader (ihInvoiceID, ihShopid, ihInvoiceNo, ihCustomerName, ihInvType, "
        "ihCancelled, ihused, ihTransfinished, ihNoofOCDetails, IhDueDate, ihcreatedtime, IhRemarks, "
        "ihexchangerate, ihdepexrate, ihexchangerates) "
        "VALUES (?, ?, ?, 'Generated customer', 'Special', 0, 0, 1, 0, ?, ?, ?, 1, 1, '1:-1:')");
    Insert invoiceLine(db,
        "INSERT INTO losSpecialInvoiceDetail (idInvoiceID, idShopid, idDetailID, idGodownid, iditemid, reqqty, "
        "idFreeQuantity, IDPquantity, idPackingTypeid, idCostPrice, idratetype, despatch) "
        "VALUES (?, ?, ?, ?, ?, ?, 0, ?, 1, ?, 0, ?)");
    Insert arrival(db,
        "INSERT INTO loilocationArrivalDetails (ladInterfaceId, ladGodownId, ladTransactionId, ladDetailId, "
        "ladlocationid, ladItemId, ladItemQty, ladpackingtypeid, ladPackingQty, ladConfirmed, ladCancel) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, 1, ?, 1, 0)");
    Insert issue(db,
        "INSERT INTO loiLocationIssueDetails (lidInterfaceId, lidGodownId, lidTransactionId, lidDetailId, "
        "lidLocationId, lidItemId, lidItemQty, lidpackingtypeid, lidPakingQty, lidConfirmed, lidCancel) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, 1, ?, 1, 0)");
    Insert movement(db,
        "INSERT INTO loiGodownStockMovement (gsmInterfaceId, gsmGodownId, gsmTransactionId, gsmSeq, gsmItemId, "
        "gsmLocationId, gsmShipmentId, gsmQty) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");

    // All despatches and pending invoices share this one transaction, so a failure rolls back
    // every row this loop wrote.
    backend.begin();
    try {
        for (long i = 0; i < count; ++i) {
            ++despatchId;
            ++invoiceId;
            ++receiptId;
            // i * 7 + i / 13 walks the shops with a stride plus a slow drift, spreading
            // consecutive despatches over them.
            const int shop = shops[static_cast<std::size_t>(i * 7 + i / 13) % shops.size()];
            const std::string day = isoDay(dayOf(i));
            // Running numbers continue after the largest one already stored under this prefix.
            const std::string number = prefix + std::to_string(++runningNumber);
            // dhIssueNoteID carries the invoice id written next, which links despatch and invoice;
            // every seventh despatch (i % 7 == 6) is posted.
            header << despatchId << kGodown << number << day << shop << invoiceId
                   << ("Generated despatch " + number) << std::string("Generator")
                   << ("GEN-" + std::to_string(despatchId % 1000)) << (i % 7 == 6 ? 1 : 0)
                   << static_cast<long long>(department);
            header.run();
            invoice << invoiceId << shop << ("GI/" + std::to_string(invoiceId)) << day << isoDay(dayOf(i), 9)
                    << std::string("Despatched by the generator");
            invoice.run();

            // Lines cycle from 1 to 3 with i, and quantities run from 1 to 5: i = 2, k = 1 gives 1
            // + (14 + 1) % 5 = 1.
            const int lines = 1 + static_cast<int>(i % 3);
            for (int k = 0; k < lines; ++k) {
                const Item& item = items[spread(i, k, items.size())];
                const double qty = 1 + static_cast<double>((i * 7 + k) % 5);
                const int lineNo = k + 1;
                detail << despatchId << kGodown << shop << item.id << static_cast<long long>(shipment) << item.price
                       << qty << qty << qty;
                detail.run();
                // The final 1 marks the invoice line as despatched; the pending invoices below
                // bind 0.
                invoiceLine << invoiceId << shop << lineNo << kGodown << item.id << qty << qty << item.price << 1;
                invoiceLine.run();
                // An arrival of the same quantity at the item's location balances the issue below,
                // so arrivals minus issues stays unchanged and loiGodownStock is not touched.
                arrival << kInterfaceReceipt << kGodown << receiptId << lineNo << item.location << item.id << qty
                        << qty;
                arrival.run();
                // The issue and the movement both use the despatch id as transaction and the line
                // number as sequence.
                issue << kSpecialDespatchInterface << kGodown << despatchId << lineNo << item.location << item.id << qty
                      << qty;
                issue.run();
                movement << kSpecialDespatchInterface << kGodown << despatchId << lineNo << item.id << item.location
                         << static_cast<long long>(shipment) << qty;
                movement.run();
            }
            ++made.despatches;
        }

        // count / 10, capped at kPendingInvoices: 50 despatches give 5 pending invoices, while
        // 5,000 give 200.
        const long pending = std::min(count / 10, kPendingInvoices);
        for (long j = 0; j < pending; ++j) {
            ++invoiceId;
            const int shop = shops[static_cast<std::size_t>(j) % shops.size()];
            // The pending invoices reuse the despatch dates through dayOf(j), so they stay inside
            // the same window.
            const std::string day = isoDay(dayOf(j));
            invoice << invoiceId << shop << ("GI/" + std::to_string(invoiceId)) << day << isoDay(dayOf(j), 9)
                    << std::string("Waiting for despatch");
            invoice.run();
            for (int k = 0; k < 2; ++k) {
                // Each pending invoice takes the items at list positions j and j + 1, wrapping at
                // the end of the list.
                const Item& item = items[static_cast<std::size_t>(j + k) % items.size()];
                const double qty = 1 + static_cast<double>((j + k) % 3);
                invoiceLine << invoiceId << shop << (k + 1) << kGodown << item.id << qty << qty << item.price << 0;
                invoiceLine.run();
            }
            ++made.invoices;
        }
        backend.commit();
    } catch (...) {
        backend.rollback();
        throw;
    }
    return made;
}

}  // namespace schema

namespace schema {

// Takes the first `lines` active plain items, lowest ids first, whose stock in the godown totals
// at least 1,000 across locations.
long addLongInvoice(db::sqlite::SqliteBackend& backend, int godownId, int shopId, int lines) {
    const std::string godown = std::to_string(godownId);
    auto items = backend.queryNative(
        "SELECT s.gstItemId FROM loiGodownStock s INNER JOIN aItem i ON i.ItemId = s.gstItemId "
        "WHERE s.gstGodownId = " + godown + " AND i.ExpiryNoOfDays = 0 AND i.SerialNoActive = 0 AND i.Active = 1 "
        "GROUP BY s.gstItemId HAVING SUM(s.gstStock) >= 1000 ORDER BY s.gstItemId LIMIT " + std::to_string(lines));
    // With fewer items than lines, it throws before any row is written.
    if (static_cast<int>(items.rows.size()) < lines)
        throw std::invalid_argument("an invoice of " + std::to_string(lines) + " lines needs as many stocked items in "
                                    "godown " + godown + "; generate more despatches first");
    // The next invoice id after the largest, read before the transaction opens.
    const long long invoiceId = scalar(backend, "SELECT MAX(ihInvoiceID) FROM losSpecialInvoiceHeader", 0) + 1;
    sqlite3* db = backend.handle();
    Insert invoice(db,
        "INSERT INTO losSpecialInvoiceHeader (ihInvoiceID, ihShopid, ihInvoiceNo, ihCustomerName, ihInvType, "
        "ihCancelled, ihused, ihTransfinished, ihNoofOCDetails, IhDueDate, ihcreatedtime, IhRemarks, "
        "ihexchangerate, ihdepexrate, ihexchangerates) "
        "VALUES (?, ?, ?, 'Generated customer', 'Special', 0, 0, 1, 0, '2026-12-10 00:00:00.000', "
        "'2026-12-10 09:00:00.000', 'A long generated invoice', 1, 1, '1:-1:')");
    Insert invoiceLine(db,
        "INSERT INTO losSpecialInvoiceDetail (idInvoiceID, idShopid, idDetailID, idGodownid, iditemid, reqqty, "
        "idFreeQuantity, IDPquantity, idPackingTypeid, idCostPrice, idratetype, despatch) "
        "VALUES (?, ?, ?, ?, ?, ?, 0, ?, 1, ?, 0, 0)");
    backend.begin();
    try {
        invoice << invoiceId << shopId << ("LI/" + std::to_string(invoiceId));
        invoice.run();
        for (int k = 0; k < lines; ++k) {
            // Quantities cycle from 1 to 5 by line. The price is a fixed 2.5, and the trailing 0
            // in the statement keeps the invoice pending.
            const double qty = 1 + k % 5;
            invoiceLine << invoiceId << shopId << (k + 1) << godownId
                        << static_cast<long long>(items.rows[static_cast<std::size_t>(k)][0].toDouble()) << qty << qty
                        << 2.5;
            invoiceLine.run();
        }
        backend.commit();
    } catch (...) {
        backend.rollback();
        throw;
    }
    return static_cast<long>(invoiceId);
}

}  // namespace schema

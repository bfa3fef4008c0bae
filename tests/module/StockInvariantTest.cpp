// Stock invariants under random work: a seeded random sequence of new
// despatches, edits and cancellations through the module's windows, in both
// godowns, over the demo data and generated items, invoices and despatches,
// with plain items, items kept by batch and expiry date and items carrying
// serial numbers. The clerk takes each line's proposed quantity or less,
// keeps the batches proposed or picks others, and picks serial numbers.
// After every step the database must hold together: integrity, and every
// invariant of tests/module/scripts/stock-invariant.sql (stock by godown,
// item, location, batch and serial number equal to arrivals less issues,
// movement records and issue details equal to the lines, no header without
// lines, no invoice despatched twice, every live despatch's invoice marked),
// and stock plus what despatches hold unchanged for every godown and item.
//
// A short run is part of the test suite. For a long one (any seed
// reproduces its run) set DESPATCH_INVARIANT_SEED and
// DESPATCH_INVARIANT_STEPS, or run bench/stock-invariants.sh.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "SaveFixture.h"
#include "SpecialDespatchToShop/quantity/LineEditing.h"
#include "SpecialDespatchToShop/quantity/frmQuantity.h"
#include "SpecialDespatchToShop/register/frmcancelreason.h"
#include "schema/DemoGenerator.h"

namespace despatch::testing {
namespace {

long envNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atol(text) : fallback;
}

/// The invariant queries, each listing what breaks its invariant.
std::vector<std::string> invariantQueries() {
    std::ifstream file(DESPATCH_INVARIANT_SQL);
    std::string text, line;
    while (std::getline(file, line))
        if (line.find_first_not_of(' ') == std::string::npos || line.compare(line.find_first_not_of(' '), 2, "--") != 0)
            text += line + "\n";
    std::vector<std::string> queries;
    std::stringstream parts(text);
    for (std::string query; std::getline(parts, query, ';');)
        if (query.find_first_not_of(" \n") != std::string::npos) queries.push_back(query);
    return queries;
}

/// A quantity as the clerk types it.
std::string typed(double quantity) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", quantity);
    return text;
}

class StockInvariants : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        seed_ = static_cast<unsigned>(envNumber("DESPATCH_INVARIANT_SEED", 13));
        random_.seed(seed_);
        auto& db = backend->inner();
        // Generated items, shops, invoices and despatches besides the demo's,
        // and a plain invoice of several lines in each godown.
        schema::generateDespatches(db, 60, schema::demo::processDate());
        schema::addLongInvoice(db, 1, 1, 6);
        schema::addLongInvoice(db, 2, 4, 6);
        // Batches are proposed first expiry first; stock-outs are asked about.
        writeSettings("BlockNegativeStock :=0\nNegativeStockpopup :=1\nFirstExpiryFirst :=1\n");
        baseline_ = heldStock();
        queries_ = invariantQueries();
        // The quantity dialog and the other modal windows each have their
        // handler, so that one can be set while the other runs.
        onModal = [this](forms::Form& form) {
            const auto& handler = form.Name() == "frmQuantity" ? onQuantity_ : onOther_;
            if (handler) handler(form);
        };
        ASSERT_GT(queries_.size(), 10u) << "cannot read " << DESPATCH_INVARIANT_SQL;
    }

    // ---- the data --------------------------------------------------------------------------

    /// Goods received into a godown (at a location where it keeps them):
    /// the arrival details that explain the stock, and the stock itself.
    void receive(int godown, int item, int location, double qty, const std::string& batch = {},
                 const std::string& expiry = {}, const std::string& serial = {}) {
        const std::string g = std::to_string(godown), i = std::to_string(item), l = std::to_string(location),
                          q = typed(qty), t = std::to_string(9000 + godown), d = std::to_string(++arrivals_);
        if (location != 0)
            setup("INSERT INTO loilocationArrivalDetails (ladInterfaceId, ladGodownId, ladTransactionId, ladDetailId, "
                  "ladlocationid, ladItemId, ladItemQty, ladpackingtypeid, ladPackingQty, ladConfirmed, ladCancel) "
                  "VALUES (5001, " + g + ", " + t + ", " + d + ", " + l + ", " + i + ", " + q + ", 1, " + q +
                  ", 1, 0)");
        if (!batch.empty())
            setup("INSERT INTO loiExpiryArrivalDetails (eadInterfaceId, eadGodownId, eadTransactionId, eadDetailId, "
                  "eadItemId, eadItemQty, eadExpiryDate, eadbatchno, eadpackingtypeid, eadpackingqty, eadCancel) "
                  "VALUES (5001, " + g + ", " + t + ", " + d + ", " + i + ", " + q + ", '" + expiry +
                  " 00:00:00.000', '" + batch + "', 1, " + q + ", 0)");
        if (!serial.empty())
            setup("INSERT INTO loiSerialArrivalDetails (sadInterfaceID, sadGodownID, sadTransactionID, sadDetailId, "
                  "sadItemId, sadSerialNo, sadItemQty, sadPackingTypeID, sadPackingQty, sadCancel) VALUES (5001, " +
                  g + ", " + t + ", " + d + ", " + i + ", '" + serial + "', " + q + ", 1, 1, 0)");
        const std::string where = " WHERE gstGodownId = " + g + " AND gstItemId = " + i + " AND gstLocationId = " + l +
                                  " AND gstShipmentId = 1";
        setup("INSERT INTO loiGodownStock (gstGodownId, gstItemId, gstLocationId, gstShipmentId, gstStock) SELECT " +
              g + ", " + i + ", " + l + ", 1, 0 WHERE NOT EXISTS (SELECT 1 FROM loiGodownStock" + where + ");"
              "UPDATE loiGodownStock SET gstStock = gstStock + " + q + where);
    }

    /// Goods issued by another transaction type of the suite (a transfer,
    /// interface 5010) from the same detail tables, under its own number:
    /// the issue details, and the stock they took.
    void transfer(int godown, int number, int item, int location, double qty, const std::string& batch = {},
                  const std::string& expiry = {}, const std::string& serial = {}) {
        const std::string g = std::to_string(godown), i = std::to_string(item), l = std::to_string(location),
                          q = typed(qty), t = std::to_string(number), d = std::to_string(++arrivals_);
        if (location != 0)
            setup("INSERT INTO loiLocationIssueDetails (lidInterfaceId, lidGodownId, lidTransactionId, lidDetailId, "
                  "lidLocationId, lidItemId, lidItemQty, lidpackingtypeid, lidPakingQty, lidConfirmed, lidCancel) "
                  "VALUES (5010, " + g + ", " + t + ", " + d + ", " + l + ", " + i + ", " + q + ", 1, " + q +
                  ", 1, 0)");
        if (!batch.empty())
            setup("INSERT INTO loiExpiryIssueDetails (eidInterfaceId, eidGodownId, eidTransactionId, eidDetailId, "
                  "eidItemId, eidItemQty, eidExpiryDate, eidbatchno, eidpackingtypeid, eidpackingqty, eidCancel) "
                  "VALUES (5010, " + g + ", " + t + ", " + d + ", " + i + ", " + q + ", '" + expiry +
                  " 00:00:00.000', '" + batch + "', 1, " + q + ", 0)");
        if (!serial.empty())
            setup("INSERT INTO loiSerialIssueDetails (sidInterfaceID, sidGodownID, sidTransactionID, sidDetailId, "
                  "sidItemID, sidSerialNo, sidItemQty, sidPackingTypeID, sidPackingQty, sidCancel, sidAdjustment, "
                  "sidFreeQty) VALUES (5010, " + g + ", " + t + ", " + d + ", " + i + ", '" + serial + "', " + q +
                  ", 1, 1, 0, 0, 0)");
        setup("UPDATE loiGodownStock SET gstStock = gstStock - " + q + " WHERE gstGodownId = " + g +
              " AND gstItemId = " + i + " AND gstLocationId = " + l + " AND gstShipmentId = 1");
    }

    /// Stock of every kind in both godowns, transfers that took some of it,
    /// and pending invoices that ask for it: plain items, MILK1L, YOG500 and
    /// BISC by batch, PHONEX1 and CABLER by serial number. Godown 1 keeps
    /// them at locations, godown 2 at none.
    void addTrackedWork() {
        const int coldRoom = 3, dryGoods = 1, cage = 4;
        for (int godown : {1, 2}) {
            const auto at = [godown](int location) { return godown == 1 ? location : 0; };
            const std::string prefix = godown == 1 ? "R" : "N";
            for (int item : {1, 3}) receive(godown, item, at(dryGoods + (item == 1 ? 1 : 0)), 400);
            const std::vector<std::pair<int, std::vector<std::string>>> batches = {
                {4, {"2027-01-20", "2027-02-15", "2027-04-01"}},
                {5, {"2026-12-24", "2027-01-02", "2027-01-09"}},
                {8, {"2027-02-20", "2027-03-20"}}};
            for (const auto& [item, expiries] : batches)
                for (std::size_t k = 0; k < expiries.size(); ++k)
                    receive(godown, item, at(item == 8 ? dryGoods : coldRoom), 120,
                            prefix + std::to_string(item) + "-" + std::to_string(k + 1), expiries[k]);
            for (int k = 1; k <= 80; ++k) {
                char serial[32];
                std::snprintf(serial, sizeof serial, "%sPX-%04d", prefix.c_str(), k);
                receive(godown, 6, at(cage), 1, {}, {}, serial);
            }
            for (int k = 1; k <= 12; ++k) receive(godown, 7, at(cage), 40, {}, {}, prefix + "CB-" + std::to_string(k));
        }
        // Transfers numbered like the despatches of the run take serial
        // numbers, batches and location stock of the same items.
        for (int godown : {1, 2}) {
            const auto at = [godown](int location) { return godown == 1 ? location : 0; };
            const std::string prefix = godown == 1 ? "R" : "N";
            int phone = 80;
            for (int number = 1; number <= 160; number += chance(1, 3)) {
                char serial[32];
                switch (chance(0, 2)) {
                case 0:
                    std::snprintf(serial, sizeof serial, "%sPX-%04d", prefix.c_str(), phone--);
                    transfer(godown, number, 6, at(cage), 1, {}, {}, serial);
                    break;
                case 1:
                    transfer(godown, number, 4, at(coldRoom), chance(1, 3), prefix + "4-1", "2027-01-20");
                    break;
                default:
                    transfer(godown, number, 5, at(coldRoom), chance(1, 3), prefix + "5-2", "2027-01-02");
                }
            }
        }
        // Pending invoices of one to three lines, each line a different item.
        const std::map<int, std::vector<int>> shops = {{1, {1, 2, 6}}, {2, {4, 5}}};
        const std::vector<int> items = {1, 3, 4, 5, 8, 6, 7};
        for (int godown : {1, 2})
            for (int n = 0; n < 40; ++n) {
                const std::vector<int>& from = shops.at(godown);
                const int shop = from[static_cast<std::size_t>(chance(0, static_cast<int>(from.size()) - 1))];
                const std::string id = std::to_string(godown * 10000 + n), s = std::to_string(shop);
                setup("INSERT INTO losSpecialInvoiceHeader (ihInvoiceID, ihShopid, ihInvoiceNo, ihCustomerName, "
                      "ihInvType, ihCancelled, ihused, ihTransfinished, ihNoofOCDetails, IhDueDate, ihcreatedtime, "
                      "IhRemarks, ihexchangerate, ihdepexrate, ihexchangerates) VALUES (" + id + ", " + s +
                      ", 'RI/" + id + "', 'Random customer', 'Special', 0, 0, 1, 0, '2026-12-11 00:00:00.000', "
                      "'2026-12-10 09:00:00.000', 'Random work', 1, 1, '1:-1:')");
                std::vector<int> pool = items;
                std::shuffle(pool.begin(), pool.end(), random_);
                const int lines = chance(1, 3);
                for (int k = 0; k < lines; ++k) {
                    const int item = pool[static_cast<std::size_t>(k)];
                    const std::string q = std::to_string(item == 7 ? chance(1, 30) : chance(1, 6));
                    setup("INSERT INTO losSpecialInvoiceDetail (idInvoiceID, idShopid, idDetailID, idGodownid, "
                          "iditemid, reqqty, idFreeQuantity, IDPquantity, idPackingTypeid, idCostPrice, idratetype, "
                          "despatch) VALUES (" + id + ", " + s + ", " + std::to_string(k + 1) + ", " +
                          std::to_string(godown) + ", " + std::to_string(item) + ", " + q + ", 0, " + q +
                          ", 1, 2.5, 0, 0)");
                }
            }
    }

    // ---- the invariants ----------------------------------------------------------------

    /// Stock plus what live despatches hold, by godown and item: no save,
    /// edit or cancellation may change it.
    std::map<std::string, std::string> heldStock() {
        std::map<std::string, std::string> held;
        for (const std::string& row : table(
                 "SELECT g, i, printf('%.3f', SUM(q)) FROM ("
                 "SELECT gstGodownId g, gstItemId i, gstStock q FROM loiGodownStock UNION ALL "
                 "SELECT gsmGodownId, gsmItemId, gsmQty FROM loiGodownStockMovement WHERE gsmInterfaceId = 5009) "
                 "GROUP BY g, i")) {
            const auto bar = row.rfind('|');
            held[row.substr(0, bar)] = row.substr(bar + 1);
        }
        return held;
    }

    void expectInvariants() {
        EXPECT_EQ(value("PRAGMA integrity_check"), "ok");
        for (const std::string& query : queries_)
            EXPECT_EQ(table(query), std::vector<std::string>{}) << "broken:" << query;
        EXPECT_EQ(heldStock(), baseline_) << "stock plus what despatches hold changed";
    }

    // ---- the work -----------------------------------------------------------------------

    int chance(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    /// A fresh session in the godown, as Show leaves it.
    void beginStep(int godown) {
        forms::Forms::reset();
        Session() = SessionContext{};
        Session().BeginShow(schema::demo::kCompanyId, godown, schema::demo::kUserId, schema::demo::kFinancialId,
                            schema::demo::processDate());
        platform.takeNewMessages();
    }

    std::string pick(const std::vector<std::string>& rows) {
        return rows[std::uniform_int_distribution<std::size_t>(0, rows.size() - 1)(random_)];
    }

    /// Serial numbers of the item the godown holds, with what each holds;
    /// the despatch being edited gives its own back.
    std::vector<std::pair<std::string, double>> serialsInStock(int item, int editedDespatch) {
        const std::string g = std::to_string(Session().GodownID), i = std::to_string(item);
        std::vector<std::pair<std::string, double>> serials;
        for (const std::string& row : table(
                 "SELECT s, SUM(q) FROM (SELECT sadSerialNo s, sadItemQty q FROM loiSerialArrivalDetails WHERE "
                 "sadGodownID = " + g + " AND sadItemId = " + i + " AND sadCancel = 0 UNION ALL SELECT sidSerialNo, "
                 "-sidItemQty FROM loiSerialIssueDetails WHERE sidGodownID = " + g + " AND sidItemID = " + i +
                 " AND sidCancel = 0 AND NOT (sidInterfaceID = 5009 AND sidTransactionID = " +
                 std::to_string(editedDespatch) + ")) GROUP BY s HAVING SUM(q) > 0 ORDER BY s")) {
            const auto bar = row.rfind('|');
            serials.emplace_back(row.substr(0, bar), std::stod(row.substr(bar + 1)));
        }
        return serials;
    }

    /// What the clerk does with the line the quantity dialog shows: keeps its
    /// quantity or lowers it (the last location's share with it), keeps the
    /// batches proposed or picks others, picks serial numbers.
    void workLine(frmQuantity& dialog, bool editing) {
        using Q = frmQuantity;
        double quantity = vb::Val(dialog.txtGoodScan.Text());
        if (quantity <= 0) return;
        const bool fresh = dialog.flxserialno.TextMatrix(1, Q::colSerSerialNo).empty();
        bool changed = false;
        if (!dialog.SerialsFromInvoice && chance(0, 2) == 0) {
            double cut = quantity - 1;
            const int last = dialog.flxLocations.Rows() - 1;
            if (dialog.HasLocations)
                cut = std::min(cut, vb::Val(dialog.flxLocations.TextMatrix(last, Q::colLocQuantity)) - 1);
            if (cut >= 1) {
                cut = chance(1, static_cast<int>(cut));
                quantity -= cut;
                dialog.txtGoodScan.setText(typed(quantity));
                // A new line's locations follow the quantity; an edited
                // line's keep theirs, and the last one gives up the rest.
                double located = 0;
                for (int r = 1; r < dialog.flxLocations.Rows(); ++r)
                    located += vb::Val(dialog.flxLocations.TextMatrix(r, Q::colLocQuantity));
                const double lastShare = vb::Val(dialog.flxLocations.TextMatrix(last, Q::colLocQuantity));
                if (dialog.HasLocations && located != quantity && lastShare - (located - quantity) > 0) {
                    dialog.flxLocations.userMoveTo(last, Q::colLocSlNo);  // the editor opens on entering the cell
                    dialog.flxLocations.userMoveTo(last, Q::colLocQuantity);
                    dialog.txtLocationQuantity.setText(typed(lastShare - (located - quantity)));
                }
                changed = true;
            }
        }
        if (dialog.HasExpiry && dialog.flxexpiry.Visible() && (changed || chance(0, 1) == 0)) {
            // Batches in stock and not expired, first expiry first or in any order.
            std::vector<Q::BatchEntry> batches;
            for (const Q::BatchEntry& b : dialog.Batches)
                if (b.hasExpiry && !(b.expiry < Session().ProcessDate) && b.stock > 0) batches.push_back(b);
            if (chance(0, 1) == 0) std::shuffle(batches.begin(), batches.end(), random_);
            std::vector<std::pair<const Q::BatchEntry*, double>> rows;
            double left = quantity;
            for (const Q::BatchEntry& b : batches) {
                if (left <= 0) break;
                rows.emplace_back(&b, std::min(b.stock, left));
                left -= rows.back().second;
            }
            if (left <= 0) {
                dialog.flxexpiry.setRows(static_cast<int>(rows.size()) + 1);
                for (int r = 1; r <= static_cast<int>(rows.size()); ++r) {
                    const auto& [b, take] = rows[static_cast<std::size_t>(r - 1)];
                    for (int c = 0; c < dialog.flxexpiry.Cols(); ++c) dialog.flxexpiry.setTextMatrix(r, c, "");
                    dialog.flxexpiry.setTextMatrix(r, Q::colExpSlNo, std::to_string(r));
                    dialog.flxexpiry.setTextMatrix(r, Q::colExpBatchNo, b->batchNo);
                    dialog.flxexpiry.setTextMatrix(r, Q::colExpExpiryDate, b->expiryDate);
                    dialog.flxexpiry.setTextMatrix(r, Q::colExpQuantity, typed(take));
                    dialog.flxexpiry.setTextMatrix(r, Q::colExpQuantityCopy, typed(take));
                }
            }
        }
        if (dialog.HasSerials && !dialog.SerialsFromInvoice && (fresh || changed || chance(0, 2) == 0)) {
            const forms::ListItem* line = forms::Forms::get<frmDespatchToShop>().lvwDespatch.SelectedItem();
            if (!line) return;
            // The clerk picks from the dialog's list, as its editors do
            // (no packing type: the line's); what each holds is read from the
            // stock (1 for a serial number the list offers without any).
            const auto held = serialsInStock(static_cast<int>(vb::Val(line->SubItems(frmDespatchToShop::colItemId))),
                                             editing ? dialog.EditTransactionId : 0);
            std::vector<std::pair<std::string, double>> serials;
            for (int k = 0; k < dialog.cboserialno.ListCount(); ++k) {
                const std::string serial = dialog.cboserialno.List(k);
                const auto found = std::find_if(held.begin(), held.end(),
                                                [&](const auto& h) { return h.first == serial; });
                serials.emplace_back(serial, found == held.end() ? 1.0 : found->second);
            }
            std::shuffle(serials.begin(), serials.end(), random_);
            std::vector<std::pair<std::string, double>> rows;
            double left = quantity;
            for (const auto& [serial, inStock] : serials) {
                if (left <= 0) break;
                rows.emplace_back(serial, std::min(inStock, left));
                left -= rows.back().second;
            }
            if (left <= 0) {
                dialog.flxserialno.setRows(static_cast<int>(rows.size()) + 1);
                for (int r = 1; r <= static_cast<int>(rows.size()); ++r) {
                    for (int c = 0; c < dialog.flxserialno.Cols(); ++c) dialog.flxserialno.setTextMatrix(r, c, "");
                    dialog.flxserialno.setTextMatrix(r, Q::colSerSlNo, std::to_string(r));
                    dialog.flxserialno.setTextMatrix(r, Q::colSerSerialNo, rows[static_cast<std::size_t>(r - 1)].first);
                    dialog.flxserialno.setTextMatrix(r, Q::colSerQuantity,
                                                     typed(rows[static_cast<std::size_t>(r - 1)].second));
                }
            }
        }
    }

    /// Every line from the selected one stepped through the quantity dialog,
    /// each worked on and OK pressed; a line the dialog refuses is left with
    /// Cancel. What the dialog refused, or empty.
    std::string workLines(frmDespatchToShop& entry, bool editing) {
        std::string refused;
        onQuantity_ = [&](forms::Form& form) {
            platform.runPosted();
            auto& dialog = static_cast<frmQuantity&>(form);
            for (int guard = 0; dialog.isLoaded() && guard < 100; ++guard) {
                platform.takeNewMessages();
                workLine(dialog, editing);
                dialog.cmdOk.userClick();
                const auto told = platform.takeNewMessages();
                if (told.empty()) continue;
                refused = " (the dialog said: " + told.front().text + ")";
                if (dialog.isLoaded()) dialog.cmdCancel.userClick();
                break;
            }
        };
        OpenQuantityDialogForSelectedLine(entry);
        onQuantity_ = nullptr;
        return refused;
    }

    /// Every line stepped through the quantity dialog with OK as it opens, from the first.
    void okEveryLine(frmDespatchToShop& entry) {
        entry.lvwDespatch.userClickItem(1);
        onQuantity_ = [this](forms::Form& form) {
            platform.runPosted();
            auto& dialog = static_cast<frmQuantity&>(form);
            for (int guard = 0; dialog.isLoaded() && guard < 100; ++guard) dialog.cmdOk.userClick();
        };
        OpenQuantityDialogForSelectedLine(entry);
        onQuantity_ = nullptr;
    }

    /// A new despatch of a pending invoice: every line stepped through the
    /// quantity dialog and worked on, then saved.
    std::string newDespatch(int godown) {
        const std::string g = std::to_string(godown);
        const std::vector<std::string> invoices = table(
            "SELECT h.ihShopid, h.ihInvoiceID FROM losSpecialInvoiceHeader h INNER JOIN aShops s ON s.shopid = "
            "h.ihShopid INNER JOIN aGodown w ON w.DepartmentId = s.departmentid AND w.GodownId = " + g +
            " WHERE s.ActiveShop = 1 AND h.ihTransfinished = 1 AND h.ihCancelled = 0 AND h.ihNoofOCDetails = 0 "
            "AND EXISTS (SELECT 1 FROM losSpecialInvoiceDetail d WHERE d.idInvoiceID = h.ihInvoiceID AND d.idShopid "
            "= h.ihShopid AND d.idGodownid = " + g + " AND d.reqqty > 0 AND d.despatch = 0) ORDER BY 1, 2");
        if (invoices.empty()) return "new: no pending invoice";
        const std::string chosen = pick(invoices);
        const auto bar = chosen.find('|');
        beginStep(godown);
        frmDespatchToShop& entry =
            openNewFromRegister(std::stoi(chosen.substr(0, bar)), std::stoi(chosen.substr(bar + 1)));
        if (entry.lvwDespatch.ListItems().Count() == 0) return "new: invoice " + chosen + " has no lines";
        fillHeader(entry);
        entry.lvwDespatch.userClickItem(1);
        const std::string refused = workLines(entry, false);
        platform.queueAnswer(forms::vbYes);  // a stock-out question, if the settings ask it
        entry.cmdOk.userClick();
        return "new despatch of invoice " + chosen + " in godown " + g + (entry.isLoaded() ? " refused" : " saved") +
               refused;
    }

    /// The register's row of a random live despatch of the godown, clicked; 0 when none.
    int registerOnLiveDespatch(int godown, std::string& number) {
        beginStep(godown);
        FrmMaster& master = openRegister();
        std::vector<std::string> rows;
        for (int r = 1; r < master.flexMaster.Rows(); ++r)
            if (master.flexMaster.TextMatrix(r, FrmMaster::colCancelled) == "No" &&
                !master.flexMaster.TextMatrix(r, FrmMaster::colDespatchId).empty())
                rows.push_back(std::to_string(r));
        if (rows.empty()) return 0;
        const int row = std::stoi(pick(rows));
        number = master.flexMaster.TextMatrix(row, FrmMaster::colDespatchNo);
        master.flexMaster.userClickCell(row, FrmMaster::colDespatchNo);
        return row;
    }

    /// A live despatch opened from the register's Edit, its lines from a
    /// random one on worked on again (or only its remarks changed), saved.
    std::string editDespatch(int godown) {
        std::string number;
        if (registerOnLiveDespatch(godown, number) == 0) return "edit: no live despatch";
        FrmMaster& master = forms::Forms::get<FrmMaster>();
        bool saved = false;
        std::string refused;
        onOther_ = [&](forms::Form& form) {
            if (form.Name() != "frmDespatchToShop") return;
            platform.runPosted();
            auto& entry = static_cast<frmDespatchToShop&>(form);
            entry.txtRemarks.setText("Edited in a random run");
            const int lines = entry.lvwDespatch.ListItems().Count();
            if (lines > 0 && chance(0, 2) > 0) {
                entry.lvwDespatch.userClickItem(chance(1, lines));
                refused = workLines(entry, true);
            }
            platform.queueAnswer(forms::vbYes);
            entry.cmdOk.userClick();
            saved = !entry.isLoaded();
        };
        master.CmdEdit.userClick();
        onOther_ = nullptr;
        return "edit of " + number + (saved ? " saved" : " refused") + refused;
    }

    /// A live despatch cancelled from the register with a reason.
    std::string cancelDespatch(int godown) {
        std::string number;
        if (registerOnLiveDespatch(godown, number) == 0) return "cancel: no live despatch";
        FrmMaster& master = forms::Forms::get<FrmMaster>();
        platform.queueAnswer(forms::vbYes);
        onOther_ = [this](forms::Form& form) {
            if (form.Name() != "frmcancelreason") return;
            platform.runPosted();
            auto& dialog = static_cast<frmcancelreason&>(form);
            dialog.txtcanreason.userType("Random run");
            dialog.cmdOk.userClick();
        };
        master.CmdDelete.userClick();
        platform.runPosted();
        onOther_ = nullptr;
        return "cancel of " + number;
    }

    /// Runs `steps` steps, checking after each; the steps done.
    std::vector<std::string> run(long steps) {
        std::vector<std::string> done;
        for (long step = 0; step < steps; ++step) {
            // Each kind of step in each godown first, then at random.
            const int godown = step < 6 ? 1 + static_cast<int>(step % 2) : chance(1, 2);
            const int action = step < 6 ? std::array{0, 0, 5, 5, 8, 8}[static_cast<std::size_t>(step)] : chance(0, 9);
            std::string what;
            if (action < 5)
                what = newDespatch(godown);
            else if (action < 8)
                what = editDespatch(godown);
            else
                what = cancelDespatch(godown);
            done.push_back(what);
            SCOPED_TRACE("seed " + std::to_string(seed_) + ", step " + std::to_string(step + 1) + ": " + what);
            expectInvariants();
            if (HasFailure()) break;
        }
        return done;
    }

    unsigned seed_ = 0;
    std::mt19937 random_;
    std::map<std::string, std::string> baseline_;
    std::vector<std::string> queries_;
    std::function<void(forms::Form&)> onQuantity_, onOther_;
    int arrivals_ = 0;
};

TEST_F(StockInvariants, HoldAfterEveryStepOfARandomRun) {
    const long steps = envNumber("DESPATCH_INVARIANT_STEPS", 24);
    addTrackedWork();
    baseline_ = heldStock();
    expectInvariants();
    ASSERT_FALSE(HasFailure()) << "the data the run starts from is inconsistent";
    const std::vector<std::string> done = run(steps);
    EXPECT_EQ(static_cast<long>(done.size()), steps);
    if (std::getenv("DESPATCH_INVARIANT_VERBOSE"))
        for (const std::string& what : done) std::printf("  %s\n", what.c_str());
    // The run must have done work of each kind, or it proves little.
    int saved = 0, edited = 0, cancelled = 0;
    for (const std::string& what : done) {
        if (what.find(" saved") != std::string::npos && what.rfind("new", 0) == 0) ++saved;
        if (what.rfind("edit of", 0) == 0 && what.find(" saved") != std::string::npos) ++edited;
        if (what.rfind("cancel of", 0) == 0) ++cancelled;
    }
    // The suite's run and long runs must have covered every kind of work; a
    // short run of another seed need not.
    if (steps >= 100 || (steps >= 24 && !std::getenv("DESPATCH_INVARIANT_SEED"))) {
        EXPECT_GT(saved, 0);
        EXPECT_GT(edited, 0);
        EXPECT_GT(cancelled, 0);
        // ... and despatched items of every kind in both godowns.
        for (const char* what :
             {"SELECT COUNT(*) FROM loiLocationIssueDetails WHERE lidInterfaceId = 5009 AND lidTransactionId > 65",
              "SELECT COUNT(*) FROM loiExpiryIssueDetails WHERE eidInterfaceId = 5009 AND eidGodownId = 1 AND "
              "eidTransactionId > 5",
              "SELECT COUNT(*) FROM loiExpiryIssueDetails WHERE eidInterfaceId = 5009 AND eidGodownId = 2",
              "SELECT COUNT(*) FROM loiSerialIssueDetails WHERE sidInterfaceID = 5009 AND sidGodownID = 1 AND "
              "sidTransactionID > 5",
              "SELECT COUNT(*) FROM loiSerialIssueDetails WHERE sidInterfaceID = 5009 AND sidGodownID = 2"})
            EXPECT_NE(value(what), "0") << what;
    }
    EXPECT_TRUE(errorRows().empty());
}

// A line in a packing type of several base units, taken from locations: its
// location rows hold packs (lidItemQty) and base units (lidPakingQty), stock by
// location moves by the base units, and the invariants read them so.
TEST_F(StockInvariants, HoldForALineInCartonsTakenFromLocations) {
    // SI/HS/1001's second line becomes 2 cartons of 12 TEA100; location 1 holds it.
    setup("UPDATE losSpecialInvoiceDetail SET iditemid = 2, reqqty = 24, IDPquantity = 2, idPackingTypeid = 2 "
          "WHERE idInvoiceID = 1001 AND idShopid = 1 AND idDetailID = 2");
    baseline_ = heldStock();
    const auto teaAt = [this](int location) {
        return std::stod(value("SELECT COALESCE(SUM(gstStock), 0) FROM loiGodownStock WHERE gstGodownId = 1 AND "
                               "gstItemId = 2 AND gstLocationId = " + std::to_string(location)));
    };
    const double before = teaAt(1);
    ASSERT_GE(before, 24);

    beginStep(1);
    frmDespatchToShop& entry = openNewFromRegister(1, 1001);
    ASSERT_EQ(entry.lvwDespatch.ListItems().Count(), 2);
    fillHeader(entry);
    okEveryLine(entry);
    platform.queueAnswer(forms::vbYes);
    entry.cmdOk.userClick();
    ASSERT_FALSE(entry.isLoaded()) << "the despatch was not saved";

    EXPECT_EQ(table("SELECT lidLocationId, lidItemQty, lidpackingtypeid, lidPakingQty FROM loiLocationIssueDetails "
                    "WHERE lidInterfaceId = 5009 AND lidGodownId = 1 AND lidItemId = 2 AND lidCancel = 0 AND "
                    "lidTransactionId = (SELECT MAX(dhDespatchID) FROM MEiSpecialDespatchToShopheader WHERE "
                    "dhGodownID = 1)"),
              (std::vector<std::string>{"1|2|2|24"}));
    EXPECT_DOUBLE_EQ(teaAt(1), before - 24);
    expectInvariants();
}

// An item tracked by batch or by serial number on two lines of one invoice:
// its batch, serial and location rows belong to the item and hold both lines'
// quantities, the quantity dialog and the save agree on that, and the
// despatch is saved whole.
TEST_F(StockInvariants, HoldForAnExpiryItemOnTwoLines) {
    // SI/HS/1001 becomes MILK1L 10 and MILK1L 5; batches are proposed first expiry first.
    setup("UPDATE losSpecialInvoiceDetail SET iditemid = 4, reqqty = IDPquantity WHERE idInvoiceID = 1001 AND "
          "idShopid = 1;"
          "UPDATE losSpecialInvoiceDetail SET reqqty = 5, IDPquantity = 5 WHERE idInvoiceID = 1001 AND idShopid = 1 "
          "AND idDetailID = 2");
    writeSettings("BlockNegativeStock :=0\nNegativeStockpopup :=0\nFirstExpiryFirst :=1\n");
    baseline_ = heldStock();

    beginStep(1);
    frmDespatchToShop& entry = openNewFromRegister(1, 1001);
    ASSERT_EQ(entry.lvwDespatch.ListItems().Count(), 2);
    fillHeader(entry);
    okEveryLine(entry);
    EXPECT_TRUE(platform.takeNewMessages().empty()) << "the quantity dialog refused a line";
    entry.cmdOk.userClick();
    ASSERT_FALSE(entry.isLoaded()) << "the despatch was not saved";

    const std::string despatch = "(SELECT MAX(dhDespatchID) FROM MEiSpecialDespatchToShopheader WHERE dhGodownID = 1)";
    EXPECT_EQ(value("SELECT SUM(eidItemQty) FROM loiExpiryIssueDetails WHERE eidInterfaceId = 5009 AND eidGodownId = "
                    "1 AND eidTransactionId = " + despatch),
              "15");
    EXPECT_EQ(value("SELECT SUM(lidItemQty) FROM loiLocationIssueDetails WHERE lidInterfaceId = 5009 AND lidGodownId = "
                    "1 AND lidTransactionId = " + despatch),
              "15");
    expectInvariants();
}

TEST_F(StockInvariants, HoldForASerialItemOnTwoLines) {
    // SI/HS/1001 becomes PHONEX1 1 and PHONEX1 1; the clerk chose PX1-0003 and PX1-0004.
    setup("UPDATE losSpecialInvoiceDetail SET iditemid = 6, reqqty = 1, IDPquantity = 1 WHERE idInvoiceID = 1001 AND "
          "idShopid = 1");
    baseline_ = heldStock();

    beginStep(1);
    frmDespatchToShop& entry = openNewFromRegister(1, 1001);
    ASSERT_EQ(entry.lvwDespatch.ListItems().Count(), 2);
    fillHeader(entry);
    const auto addRow = [](forms::Grid& grid, const std::vector<std::pair<int, std::string>>& cells) {
        const int row = grid.Rows();
        grid.setRows(row + 1);
        grid.setTextMatrix(row, 0, std::to_string(row));
        for (const auto& [col, text] : cells) grid.setTextMatrix(row, col, text);
    };
    using F = frmDespatchToShop;
    for (const char* serial : {"PX1-0003", "PX1-0004"})
        addRow(entry.flxserial, {{F::colSerItemId, "6"}, {F::colSerSerialNo, serial}, {F::colSerQuantity, "1"},
                                 {F::colSerPackingTypeId, "1"}, {F::colSerPackQuantity, "1"}});
    addRow(entry.flxLocations, {{F::colLocName, "C-01 Secure Cage"}, {F::colLocQuantity, "2"},
                                {F::colLocLocationId, "4"}, {F::colLocPackingTypeId, "1"},
                                {F::colLocPackQuantity, "2"}, {F::colLocItemId, "6"}});
    platform.takeNewMessages();
    entry.cmdOk.userClick();
    EXPECT_TRUE(platform.takeNewMessages().empty());
    ASSERT_FALSE(entry.isLoaded()) << "the despatch was not saved";

    EXPECT_EQ(table("SELECT sidSerialNo, sidItemQty FROM loiSerialIssueDetails WHERE sidInterfaceID = 5009 AND "
                    "sidGodownID = 1 AND sidTransactionID = (SELECT MAX(dhDespatchID) FROM "
                    "MEiSpecialDespatchToShopheader WHERE dhGodownID = 1) ORDER BY sidSerialNo"),
              (std::vector<std::string>{"PX1-0003|1", "PX1-0004|1"}));
    expectInvariants();
}

// Every transaction type of the suite issues from the same detail tables,
// numbering its transactions on its own. Editing a despatch gives back its
// own issues as stock, and only its own: another type's issue that happens to
// carry the despatch's number stays issued, by location, batch and serial
// number alike, or the edit could take again what has already left.
TEST_F(StockInvariants, HoldWhenAnotherTransactionTypeSharesTheEditedDespatchsNumber) {
    // A transfer (interface 5010), transaction 5 of godown 1 like SD1/5, took
    // PX1-0003 from location 4 and all of batch Y102 (12 YOG500) from location 3.
    setup("INSERT INTO loiSerialIssueDetails (sidInterfaceID, sidGodownID, sidTransactionID, sidDetailId, sidItemID, "
          "sidSerialNo, sidItemQty, sidPackingTypeID, sidPackingQty, sidCancel, sidAdjustment, sidFreeQty) VALUES "
          "(5010, 1, 5, 1, 6, 'PX1-0003', 1, 1, 1, 0, 0, 0);"
          "INSERT INTO loiExpiryIssueDetails (eidInterfaceId, eidGodownId, eidTransactionId, eidDetailId, eidItemId, "
          "eidItemQty, eidExpiryDate, eidbatchno, eidpackingtypeid, eidpackingqty, eidCancel) VALUES "
          "(5010, 1, 5, 1, 5, 12, '2027-01-05 00:00:00.000', 'Y102', 1, 12, 0);"
          "INSERT INTO loiLocationIssueDetails (lidInterfaceId, lidGodownId, lidTransactionId, lidDetailId, "
          "lidLocationId, lidItemId, lidItemQty, lidpackingtypeid, lidPakingQty, lidConfirmed, lidCancel) VALUES "
          "(5010, 1, 5, 1, 4, 6, 1, 1, 1, 1, 0), (5010, 1, 5, 2, 3, 5, 12, 1, 12, 1, 0);"
          "UPDATE loiGodownStock SET gstStock = gstStock - 1 WHERE gstGodownId = 1 AND gstItemId = 6;"
          "UPDATE loiGodownStock SET gstStock = gstStock - 12 WHERE gstGodownId = 1 AND gstItemId = 5");
    baseline_ = heldStock();
    expectInvariants();
    ASSERT_FALSE(HasFailure()) << "the transfer was entered inconsistently";

    beginStep(1);
    FrmMaster& master = openRegister();
    for (int r = 1; r < master.flexMaster.Rows(); ++r)
        if (master.flexMaster.TextMatrix(r, FrmMaster::colDespatchNo) == "SD1/5")
            master.flexMaster.userClickCell(r, FrmMaster::colDespatchNo);
    struct Seen {
        std::vector<std::string> serials, batches;
        double cage = 0, coldRoom = 0;
    };
    Seen phone, yoghurt;
    int shown = 0;
    onOther_ = [&](forms::Form& form) {
        if (form.Name() != "frmDespatchToShop") return;
        platform.runPosted();
        auto& entry = static_cast<frmDespatchToShop&>(form);
        entry.lvwDespatch.userClickItem(1);
        onQuantity_ = [&](forms::Form& shownDialog) {
            platform.runPosted();
            auto& dialog = static_cast<frmQuantity&>(shownDialog);
            for (int guard = 0; dialog.isLoaded() && guard < 10; ++guard, ++shown) {
                Seen& item = dialog.HasSerials ? phone : yoghurt;
                for (int k = 0; k < dialog.cboserialno.ListCount(); ++k)
                    item.serials.push_back(dialog.cboserialno.List(k));
                for (const frmQuantity::BatchEntry& b : dialog.Batches)
                    item.batches.push_back(b.batchNo + " " + b.expiryDate + " " + typed(b.stock));
                item.cage = dialog.LocationStockOf("C-01 Secure Cage");
                item.coldRoom = dialog.LocationStockOf("B-01 Cold Room");
                dialog.cmdOk.userClick();
            }
        };
        OpenQuantityDialogForSelectedLine(entry);
        onQuantity_ = nullptr;
        entry.cmdCancel.userClick();
    };
    master.CmdEdit.userClick();
    onOther_ = nullptr;
    ASSERT_EQ(shown, 2) << "the quantity dialog did not show both lines of SD1/5";

    // PHONEX1: SD1/5's own PX1-0001/2 are offered again, PX1-0003 is not
    // (nor PX1-0007/8, issued with invoice 1006); location 4 holds 5 and
    // SD1/5's 2.
    EXPECT_EQ(phone.serials,
              (std::vector<std::string>{"PX1-0001", "PX1-0002", "PX1-0004", "PX1-0005", "PX1-0006"}));
    EXPECT_EQ(phone.cage, 7);
    // YOG500: Y102 is gone; location 3 holds 15 and SD1/5's 3.
    EXPECT_EQ(yoghurt.batches, (std::vector<std::string>{"Y101 20/12/2026 10", "Y101 28/12/2026 8"}));
    EXPECT_EQ(yoghurt.coldRoom, 18);
}

// A serial number carrying a quantity (CABLER) leaves in parts, each issue
// row with its own pack quantity: once all of it has left, the quantity
// dialog no longer offers it.
TEST_F(StockInvariants, HoldForASerialNumberCarryingAQuantityTakenInParts) {
    // Transfers 31 and 32 took CR-B's 8 metres as 3 and 5; CR-A keeps 12.
    transfer(1, 31, 7, 4, 3, {}, {}, "CR-B");
    transfer(1, 32, 7, 4, 5, {}, {}, "CR-B");
    setup("UPDATE loiSerialIssueDetails SET sidPackingQty = sidItemQty WHERE sidInterfaceID = 5010");
    baseline_ = heldStock();
    expectInvariants();
    ASSERT_FALSE(HasFailure()) << "the transfers were entered inconsistently";

    beginStep(1);
    frmDespatchToShop& entry = openNewFromRegister(6, 1005);  // CABLER 5, YOG500 8
    std::vector<std::string> offered;
    entry.lvwDespatch.userClickItem(1);
    onQuantity_ = [&](forms::Form& form) {
        platform.runPosted();
        auto& dialog = static_cast<frmQuantity&>(form);
        for (int k = 0; k < dialog.cboserialno.ListCount(); ++k) offered.push_back(dialog.cboserialno.List(k));
        dialog.cmdCancel.userClick();
    };
    OpenQuantityDialogForSelectedLine(entry);
    onQuantity_ = nullptr;
    EXPECT_EQ(offered, std::vector<std::string>{"CR-A"});
}

}  // namespace
}  // namespace despatch::testing

// Stock invariants under random work: a seeded random sequence of new
// despatches, edits and cancellations through the module's windows, in both
// godowns, over the demo data and generated items, invoices and despatches.
// After every step the database must hold together: integrity, stock by
// location equal to arrivals less issues, stock plus what despatches hold
// unchanged for every godown and item, batches and serial numbers equal to
// their details, movement records equal to the lines, no header without
// lines, no invoice despatched twice, and every live despatch's invoice marked.
//
// A short run is part of the test suite. For a long one (any seed
// reproduces its run) set DESPATCH_INVARIANT_SEED and
// DESPATCH_INVARIANT_STEPS, or run bench/stock-invariants.sh.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "SaveFixture.h"
#include "SpecialDespatchToShop/quantity/LineEditing.h"
#include "SpecialDespatchToShop/quantity/frmQuantity.h"
#include "SpecialDespatchToShop/register/frmcancelreason.h"
#include "schema/DemoGenerator.h"
#include "tests/schema/StockChecks.h"

namespace despatch::testing {
namespace {

long envNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atol(text) : fallback;
}

class StockInvariants : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        auto& db = backend->inner();
        // Generated items, shops, invoices and despatches besides the demo's,
        // and a plain invoice of several lines in each godown.
        schema::generateDespatches(db, 60, schema::demo::processDate());
        schema::addLongInvoice(db, 1, 1, 6);
        schema::addLongInvoice(db, 2, 4, 6);
        baseline_ = heldStock();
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
        auto& db = backend->inner();
        EXPECT_EQ(value("PRAGMA integrity_check"), "ok");
        schema::testing::expectLocationStockMatchesDetails(db);
        schema::testing::expectMovementsMatchDespatchLines(db);
        for (int item : {4, 5, 8}) schema::testing::expectBatchStockMatchesDetails(db, 1, item);
        for (int item : {6, 7}) schema::testing::expectSerialStockMatchesDetails(db, 1, item);
        EXPECT_EQ(heldStock(), baseline_) << "stock plus what despatches hold changed";
        EXPECT_EQ(value("SELECT COUNT(*) FROM MEiSpecialDespatchToShopheader h WHERE NOT EXISTS (SELECT 1 FROM "
                        "MEiSpecialDespatchToShopdetail d WHERE d.ddGodownid = h.dhGodownID AND d.ddDespatchid = "
                        "h.dhDespatchID)"),
                  "0")
            << "a header without lines";
        EXPECT_EQ(value("SELECT COUNT(*) FROM (SELECT dhIssueNoteID, dhShopID FROM MEiSpecialDespatchToShopheader "
                        "WHERE dhcancelled = 0 GROUP BY dhIssueNoteID, dhShopID HAVING COUNT(*) > 1)"),
                  "0")
            << "an invoice despatched twice";
        EXPECT_EQ(value("SELECT COUNT(*) FROM MEiSpecialDespatchToShopheader h INNER JOIN losSpecialInvoiceDetail d "
                        "ON d.idInvoiceID = h.dhIssueNoteID AND d.idShopid = h.dhShopID AND d.idGodownid = "
                        "h.dhGodownID WHERE h.dhcancelled = 0 AND d.reqqty > 0 AND d.despatch = 0"),
                  "0")
            << "a live despatch whose invoice is still offered";
    }

    // ---- the work -----------------------------------------------------------------------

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

    /// A new despatch of a pending invoice of plain items: every line stepped
    /// through the quantity dialog, then saved.
    std::string newDespatch(int godown) {
        const std::string g = std::to_string(godown);
        const std::vector<std::string> invoices = table(
            "SELECT h.ihShopid, h.ihInvoiceID FROM losSpecialInvoiceHeader h INNER JOIN aShops s ON s.shopid = "
            "h.ihShopid INNER JOIN aGodown w ON w.DepartmentId = s.departmentid AND w.GodownId = " + g +
            " WHERE s.ActiveShop = 1 AND h.ihTransfinished = 1 AND h.ihCancelled = 0 AND h.ihNoofOCDetails = 0 "
            "AND EXISTS (SELECT 1 FROM losSpecialInvoiceDetail d WHERE d.idInvoiceID = h.ihInvoiceID AND d.idShopid "
            "= h.ihShopid AND d.idGodownid = " + g + " AND d.reqqty > 0 AND d.despatch = 0) AND NOT EXISTS (SELECT 1 "
            "FROM losSpecialInvoiceDetail d INNER JOIN aItem i ON i.ItemId = d.iditemid WHERE d.idInvoiceID = "
            "h.ihInvoiceID AND d.idShopid = h.ihShopid AND (i.ExpiryNoOfDays > 0 OR i.SerialNoActive = 1)) "
            "ORDER BY 1, 2");
        if (invoices.empty()) return "new: no pending invoice";
        const std::string chosen = pick(invoices);
        const auto bar = chosen.find('|');
        beginStep(godown);
        frmDespatchToShop& entry =
            openNewFromRegister(std::stoi(chosen.substr(0, bar)), std::stoi(chosen.substr(bar + 1)));
        if (entry.lvwDespatch.ListItems().Count() == 0) return "new: invoice " + chosen + " has no lines";
        fillHeader(entry);
        okEveryLine(entry);
        platform.queueAnswer(forms::vbYes);  // a stock-out question, if the settings ask it
        entry.cmdOk.userClick();
        return "new despatch of invoice " + chosen + " in godown " + g + (entry.isLoaded() ? " refused" : " saved");
    }

    /// Every line stepped through the quantity dialog with OK, from the first.
    void okEveryLine(frmDespatchToShop& entry) {
        entry.lvwDespatch.userClickItem(1);
        onModal = [this](forms::Form& form) {
            if (form.Name() != "frmQuantity") return;
            platform.runPosted();
            auto& dialog = static_cast<frmQuantity&>(form);
            for (int guard = 0; dialog.isLoaded() && guard < 100; ++guard) dialog.cmdOk.userClick();
        };
        OpenQuantityDialogForSelectedLine(entry);
        onModal = nullptr;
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

    /// A live despatch opened from the register's Edit and saved again.
    std::string editDespatch(int godown) {
        std::string number;
        if (registerOnLiveDespatch(godown, number) == 0) return "edit: no live despatch";
        FrmMaster& master = forms::Forms::get<FrmMaster>();
        bool saved = false;
        onModal = [&](forms::Form& form) {
            if (form.Name() != "frmDespatchToShop") return;
            platform.runPosted();
            auto& entry = static_cast<frmDespatchToShop&>(form);
            entry.txtRemarks.setText("Edited in a random run");
            platform.queueAnswer(forms::vbYes);
            entry.cmdOk.userClick();
            saved = !entry.isLoaded();
        };
        master.CmdEdit.userClick();
        onModal = nullptr;
        return "edit of " + number + (saved ? " saved" : " refused");
    }

    /// A live despatch cancelled from the register with a reason.
    std::string cancelDespatch(int godown) {
        std::string number;
        if (registerOnLiveDespatch(godown, number) == 0) return "cancel: no live despatch";
        FrmMaster& master = forms::Forms::get<FrmMaster>();
        platform.queueAnswer(forms::vbYes);
        onModal = [this](forms::Form& form) {
            if (form.Name() != "frmcancelreason") return;
            platform.runPosted();
            auto& dialog = static_cast<frmcancelreason&>(form);
            dialog.txtcanreason.userType("Random run");
            dialog.cmdOk.userClick();
        };
        master.CmdDelete.userClick();
        platform.runPosted();
        onModal = nullptr;
        return "cancel of " + number;
    }

    /// Runs `steps` random steps from the seed, checking after each; the steps done.
    std::vector<std::string> run(unsigned seed, long steps) {
        random_.seed(seed);
        std::vector<std::string> done;
        for (long step = 0; step < steps; ++step) {
            const int godown = std::uniform_int_distribution<int>(1, 2)(random_);
            const int action = std::uniform_int_distribution<int>(0, 9)(random_);
            std::string what;
            if (action < 5)
                what = newDespatch(godown);
            else if (action < 8)
                what = editDespatch(godown);
            else
                what = cancelDespatch(godown);
            done.push_back(what);
            SCOPED_TRACE("seed " + std::to_string(seed) + ", step " + std::to_string(step + 1) + ": " + what);
            expectInvariants();
            if (HasFailure()) break;
        }
        return done;
    }

    std::mt19937 random_;
    std::map<std::string, std::string> baseline_;
};

TEST_F(StockInvariants, HoldAfterEveryStepOfARandomRun) {
    const auto seed = static_cast<unsigned>(envNumber("DESPATCH_INVARIANT_SEED", 13));
    const long steps = envNumber("DESPATCH_INVARIANT_STEPS", 16);
    expectInvariants();
    ASSERT_FALSE(HasFailure()) << "the data the run starts from is inconsistent";
    const std::vector<std::string> done = run(seed, steps);
    EXPECT_EQ(static_cast<long>(done.size()), steps);
    // The run must have done work of each kind, or it proves little.
    int saved = 0, edited = 0, cancelled = 0;
    for (const std::string& what : done) {
        if (what.find(" saved") != std::string::npos && what.rfind("new", 0) == 0) ++saved;
        if (what.rfind("edit of", 0) == 0 && what.find(" saved") != std::string::npos) ++edited;
        if (what.rfind("cancel of", 0) == 0) ++cancelled;
    }
    if (steps >= 16) {
        EXPECT_GT(saved, 0);
        EXPECT_GT(edited, 0);
        EXPECT_GT(cancelled, 0);
    }
    if (std::getenv("DESPATCH_INVARIANT_VERBOSE"))
        for (const std::string& what : done) std::printf("  %s\n", what.c_str());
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

}  // namespace
}  // namespace despatch::testing

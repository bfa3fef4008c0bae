// Saves that must not go through: every refusal, two workstations saving the
// same invoice, and a failure of each statement of the save in turn. After
// each, the database holds exactly what it held before and the entry form
// keeps what the clerk entered.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "SaveFixture.h"
#include "tests/support/CaseName.h"

namespace despatch::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One save that the form must refuse. Godown, shop and invoice choose the despatch that is opened
// from the register. The other fields set up the case and give the single message the refusal must
// show.
struct Refusal {
    // Printed by operator<< below, so a failing case is reported by this name.
    const char* name;
    // Passed to useGodown, and as shop and invoice to openNewFromRegister; for example, godown 2,
    // shop 4 and invoice 2001.
    std::int32_t godown, shop, invoice;
    /// Native SQL run before the windows open ("" for none).
    std::string before;
    /// Contents of the settings file ("" leaves it missing).
    std::string settings;
    /// What the clerk does to the filled form before saving.
    std::function<void(frmDespatchToShop&)> change;
    /// The message shown, with its icon.
    std::string message;
    /// Whether the refusal comes after BeginTrans.
    bool inTransaction;
    /// The answer to a question the save asks (0 for none).
    int answer = 0;
};

// gtest uses this operator to print a parameter, so a failure shows the case name instead of the
// struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const Refusal& c) { return out << c.name; }

/// The clerk types a despatch date.
std::function<void(frmDespatchToShop&)> setDate(std::string text) {
    // The text is captured by value, so the function still holds it when the case runs, long after
    // setDate has returned.
    return [text](frmDespatchToShop& entry) { entry.txtDespatchDate.setText(text); };
}

// Joins the save fixture to a Refusal parameter; each instantiated case runs the single test
// below.
class SaveRefusal : public SaveTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(SaveRefusal, LeavesTheDatabaseAndTheFormAsTheyWere) {
    const Refusal& c = GetParam();
    // The SQL runs before any window opens, so the form loads the altered data, such as item 1
    // marked as serial-tracked.
    if (!c.before.empty()) setup(c.before);
    // With an empty string no file is written, so the settings file stays missing as the field's
    // rule says.
    if (!c.settings.empty()) writeSettings(c.settings);
    useGodown(c.godown);
    frmDespatchToShop& entry = openNewFromRegister(c.shop, c.invoice);
    // Guards the case: a form that loaded no despatch lines would have nothing to refuse.
    ASSERT_GT(entry.lvwDespatch.ListItems().Count(), 0);
    fillHeader(entry);
    if (c.change) c.change(entry);
    // Takes in the messages shown while loading and filling, so the check after the click sees
    // only what the save showed.
    newMessages();
    // Snapshots of the tables and of the form, taken after every change the clerk made, are the
    // state the refusal must keep.
    const std::vector<std::string> tables = dump();
    const std::vector<std::string> form = formState(entry);
    // The counters are reset after loading, so only the transactions of the click are counted.
    backend->begins = backend->rollbacks = 0;
    // The answer is queued before the click because the save asks its question during the click;
    // forms::vbNo declines to go on with a stock shortage.
    if (c.answer) platform.queueAnswer(c.answer);

    entry.cmdOk.userClick();

    // Exactly one message is expected, with its icon prefix; a second message, or none, fails the
    // case.
    EXPECT_THAT(messagesWithIcons(), ElementsAre(c.message));
    EXPECT_EQ(dump(), tables);
    EXPECT_TRUE(entry.isLoaded());
    EXPECT_EQ(formState(entry), form);
    // A refusal decided before BeginTrans opens no transaction; one decided after it opens exactly
    // one.
    EXPECT_EQ(backend->begins, c.inTransaction ? 1 : 0);
    // Each transaction opened is rolled back, so the pair is either 0 and 0 or 1 and 1.
    EXPECT_EQ(backend->rollbacks, backend->begins);
    EXPECT_EQ(entry.MousePointer(), forms::vbDefault);
    // A refusal is not a failure, so nothing is written to the error log.
    EXPECT_THAT(errorRows(), IsEmpty());
}

// These prefixes match how messagesWithIcons labels each message's icon.
const std::string kExclamation = "Exclamation: ";
const std::string kInformation = "Information: ";

INSTANTIATE_TEST_SUITE_P(
    Save, SaveRefusal,
    ::testing::Values(
        Refusal{"LocationsMissing", 1, 1, 1001, "", "", nullptr, kExclamation + savetext::LocationMismatch(), false},
        Refusal{"ExpiryMissing", 2, 5, 2003, "", "", nullptr, kExclamation + savetext::ExpiryMismatch(), false},
        Refusal{"ExpiryShort", 2, 5, 2003, "", "",
                [](frmDespatchToShop& entry) {
                    // Adds a single expiry row for item 4: batch M2611, quantity 5, packing type
                    // 1. The expected message is still ExpiryMismatch, so the grid has an entry
                    // but does not satisfy the check.
                    forms::Grid& grid = entry.flxexpiry;
                    // Two rows means row 0 plus data row 1, which is the row filled below.
                    grid.setRows(2);
                    grid.setTextMatrix(1, frmDespatchToShop::colExpBatchNo, "M2611");
                    grid.setTextMatrix(1, frmDespatchToShop::colExpQuantity, "5");
                    grid.setTextMatrix(1, frmDespatchToShop::colExpPackingTypeId, "1");
                    grid.setTextMatrix(1, frmDespatchToShop::colExpItemId, "4");
                },
                kExclamation + savetext::ExpiryMismatch(), false},
        Refusal{"SerialsMissing", 2, 4, 2001, "UPDATE aItem SET SerialNoActive = 1 WHERE ItemID = 1", "", nullptr,
                kExclamation + savetext::SerialMismatch(), false},
        Refusal{"NegativeStockBlocked", 2, 4, 2001,
                "UPDATE loiGodownStock SET gstStock = 1 WHERE gstGodownId = 2 AND gstItemId = 1",
                "BlockNegativeStock :=1\nNegativeStockpopup :=1\n", nullptr,
                kExclamation + std::string(savetext::kStockShort), false},
        Refusal{"NegativeStockNotAccepted", 2, 4, 2001,
                "UPDATE loiGodownStock SET gstStock = 1 WHERE gstGodownId = 2 AND gstItemId = 1",
                "BlockNegativeStock :=0\nNegativeStockpopup :=1\n", nullptr,
                "Question: " + savetext::StockShortQuestion(), false, forms::vbNo},
        Refusal{"NoQuantity", 2, 4, 2001, "", "",
                [](frmDespatchToShop& entry) {
                    forms::ListItem& line = entry.lvwDespatch.ListItems().Item(2);
                    line.setSubItems(frmDespatchToShop::colDespatchConvertedQty, "0.000");
                    line.setSubItems(frmDespatchToShop::colDespatchQty, "0.000");
                    entry.lvwDespatch.ListItems().Item(1).setSelected(true);
                },
                kInformation + std::string(savetext::kEnterQuantityFor) + "Bath Soap 125 g", true},
        Refusal{"BlankRemarks", 2, 4, 2001, "", "", [](frmDespatchToShop& entry) { entry.txtRemarks.setText("   "); },
                kInformation + std::string(savetext::kEnterRemarks), true},
        Refusal{"InvoiceDespatchedMeanwhile", 2, 4, 2001,
                "INSERT INTO MEiSpecialDespatchToShopheader (dhDespatchID, dhGodownID, dhDespatchNo, dhShopID, "
                "dhIssueNoteID, dhRemarks) VALUES (7, 2, 'ND-7', 4, 2001, 'other terminal');"
                "INSERT INTO MEiSpecialDespatchToShopdetail (ddDespatchid, ddGodownid, ddShopid, dditemid, "
                "ddShipmentid, ddPackQty, ddItemGoodQty) VALUES (7, 2, 4, 1, 1, 5, 5);",
                "", nullptr, kInformation + savetext::AlreadyDespatched("ND-7"), true},
        // The despatch date: a calendar date after the godown's close date
        // (godown 2 closed its books on 05/12/2026).
        Refusal{"DateNotInTheCalendar", 2, 4, 2001, "", "", setDate("31/02/2026"),
                kInformation + std::string(savetext::kInvalidDate), false},
        Refusal{"DateWithAComma", 2, 4, 2001, "", "", setDate("1,5"),
                kInformation + std::string(savetext::kInvalidDate), false},
        Refusal{"DateOfLetters", 2, 4, 2001, "", "", setDate("abc"),
                kInformation + std::string(savetext::kInvalidDate), false},
        Refusal{"DateEmpty", 2, 4, 2001, "", "", setDate(""), kInformation + std::string(savetext::kInvalidDate),
                false},
        Refusal{"DateWithATime", 2, 4, 2001, "", "", setDate("11/12/2026 10:00"),
                kInformation + std::string(savetext::kInvalidDate), false},
        Refusal{"DateATimeOnly", 2, 4, 2001, "", "", setDate("10:00"),
                kInformation + std::string(savetext::kInvalidDate), false},
        Refusal{"DateMonthThirteen", 2, 4, 2001, "", "", setDate("01/13/2026"),
                kInformation + std::string(savetext::kInvalidDate), false},
        Refusal{"DateOnTheCloseDate", 2, 4, 2001, "", "", setDate("05/12/2026"),
                kInformation + savetext::DateInClosedPeriod("05/12/2026"), false},
        Refusal{"DateBeforeTheCloseDate", 2, 4, 2001, "", "", setDate("2026-11-30"),
                kInformation + savetext::DateInClosedPeriod("05/12/2026"), false}),
    testsupport::CaseName());

// Each of the four texts is the same day, 06/12/2026, one day after godown 2's close date, so
// every format must be accepted.
TEST_F(SaveTest, ADateAfterTheCloseDateIsSavedInAnyForm) {
    for (const char* text : {"06/12/2026", "2026-12-06", "20261206", "2026/12/06"}) {
        SCOPED_TRACE(text);
        // Clears the windows left by the previous round, so each format starts from a newly opened
        // form.
        forms::Forms::reset();
        useGodown(2);
        frmDespatchToShop& entry = openNewFromRegister(4, 2001);
        fillHeader(entry);
        entry.txtDespatchDate.setText(text);
        newMessages();
        entry.cmdOk.userClick();
        EXPECT_THAT(newMessages(), IsEmpty());
        // A save that succeeds closes the window.
        EXPECT_FALSE(entry.isLoaded());
        // The date is stored as a full timestamp whatever format was typed.
        EXPECT_EQ(value("SELECT dhdespatchdate FROM MEiSpecialDespatchToShopheader WHERE dhGodownID = 2 AND "
                        "dhIssueNoteID = 2001"),
                  "2026-12-06 00:00:00.000");
        // Undoes the save so the next round can despatch invoice 2001 again. It deletes the
        // despatch saved as ID 2 in godown 2 with its detail rows, and sets the invoice detail's
        // despatch flag back to 0.
        setup("DELETE FROM MEiSpecialDespatchToShopdetail WHERE ddGodownid = 2 AND ddDespatchid = 2;"
              "DELETE FROM MEiSpecialDespatchToShopheader WHERE dhGodownID = 2 AND dhDespatchID = 2;"
              "UPDATE losSpecialInvoiceDetail SET despatch = 0 WHERE idInvoiceID = 2001");
    }
}

TEST_F(SaveTest, AZeroQuantityLineIsSelectedForTheClerk) {
    useGodown(2);
    frmDespatchToShop& entry = openNewFromRegister(4, 2001);
    fillHeader(entry);
    entry.lvwDespatch.ListItems().Item(1).setSelected(true);
    // Only the converted quantity is zeroed here, and that alone is enough for the save to select
    // the line.
    entry.lvwDespatch.ListItems().Item(3).setSubItems(frmDespatchToShop::colDespatchConvertedQty, "0");

    entry.cmdOk.userClick();

    ASSERT_NE(entry.lvwDespatch.SelectedItem(), nullptr);
    EXPECT_EQ(entry.lvwDespatch.SelectedItem()->Index(), 3);
}

TEST_F(SaveTest, ADespatchPostedMeanwhileIsNotSaved) {
    bool shown = false;
    // openEdit runs the callback while the edit window is shown; `shown` proves that the callback
    // ran.
    openEdit("SD1/2", [&](frmDespatchToShop& entry) {
        shown = true;
        // Posts the despatch after the form has loaded it, as another workstation would.
        setup("UPDATE MEiSpecialDespatchToShopheader SET dhposted = 1 WHERE dhGodownID = 1 AND dhDespatchID = 2");
        entry.txtRemarks.setText("changed");
        newMessages();
        const std::vector<std::string> tables = dump();
        backend->begins = 0;

        entry.cmdOk.userClick();

        EXPECT_THAT(messagesWithIcons(), ElementsAre(std::string("Critical: ") + std::string(savetext::kPosted)));
        EXPECT_EQ(dump(), tables);
        // The posted check refuses before any transaction begins.
        EXPECT_EQ(backend->begins, 0);
        EXPECT_TRUE(entry.isLoaded());
        EXPECT_EQ(entry.txtRemarks.Text(), "changed");
        // Closing the window afterwards asks about the unsaved change.
        platform.queueAnswer(forms::vbNo);
    });
    EXPECT_TRUE(shown);
}

TEST_F(SaveTest, AnEditOfADespatchClosedMeanwhileWritesNothing) {
    struct Case {
        const char* what;
        const char* elsewhere;
    };
    const Case cases[] = {
        {"cancelled at another workstation",
         "UPDATE MEiSpecialDespatchToShopheader SET dhcancelled = 1, dhCancelledRemarks = 'Wrong shop' "
         "WHERE dhGodownID = 1 AND dhDespatchID = 2"},
        {"removed at another workstation",
         "DELETE FROM MEiSpecialDespatchToShopheader WHERE dhGodownID = 1 AND dhDespatchID = 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the windows left by the previous case before SD1/2 is opened again.
        forms::Forms::reset();
        bool shown = false;
        openEdit("SD1/2", [&](frmDespatchToShop& entry) {
            shown = true;
            setup(c.elsewhere);
            entry.txtRemarks.setText("changed");
            newMessages();
            const std::vector<std::string> tables = dump();
            backend->begins = backend->rollbacks = 0;

            entry.cmdOk.userClick();

            EXPECT_THAT(messagesWithIcons(),
                        ElementsAre(std::string("Critical: ") + std::string(savetext::kNoLongerOpen)));
            EXPECT_EQ(dump(), tables);
            // Unlike the posted case, this refusal comes inside the transaction: one begin and one
            // rollback.
            EXPECT_EQ(backend->begins, 1);
            EXPECT_EQ(backend->rollbacks, 1);
            EXPECT_TRUE(entry.isLoaded());
            EXPECT_EQ(entry.txtRemarks.Text(), "changed");
            EXPECT_THAT(errorRows(), IsEmpty());
            platform.queueAnswer(forms::vbNo);
        });
        EXPECT_TRUE(shown);
        // Puts SD1/2 back as it was before the next case. INSERT OR REPLACE restores the row
        // whether the case updated it or deleted it.
        setup("INSERT OR REPLACE INTO MEiSpecialDespatchToShopheader (dhDespatchID, dhGodownID, dhDespatchNo, "
              "dhdespatchdate, dhShopID, dhIssueNoteID, dhRemarks, dhCarrier, dhVehicleNo, dhposted, dhcancelled, "
              "dhRecAdduser, dhdepartmentid, dhconexrate, dhdepexrate, dhexchangerates, dhselected) VALUES "
              "(2, 1, 'SD1/2', '2026-12-02 00:00:00.000', 1, 1011, 'Soap for the weekend promotion', 'K. Das', "
              "'VEL-4411', 0, 0, 1, 1, 1, 1, '1:-1:', 0)");
    }
}

// Stock-outs pass only on the settings file's word: without the file, or
// without a "0" for BlockNegativeStock, they are refused once, in words that
// name the file looked for, and the refusal is logged.
TEST_F(SaveTest, StockOutsAreRefusedUnlessTheSettingsFileAllowsThem) {
    struct Case {
        const char* what;
        const char* settings;  // nullptr: no settings file
        // Only the missing-file case is expected to write an error row.
        bool logged;
    };
    // The path of the settings file that the save looks for; the missing-file message must name
    // it.
    const std::string file = temp_.file(std::string(savetext::kSettingsFile));
    const Case cases[] = {
        {"no settings file", nullptr, true},
        {"the key missing", "NegativeStockpopup :=0\n", false},
        {"the key without a value", "BlockNegativeStock :=\nNegativeStockpopup :=0\n", false},
    };
    setup("UPDATE loiGodownStock SET gstStock = 1 WHERE gstGodownId = 2 AND gstItemId = 1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        forms::Forms::reset();
        // Each case starts with no settings file, so the previous case's file cannot leak into it.
        std::filesystem::remove(file);
        if (c.settings) writeSettings(c.settings);
        // Empties the error log, so the count at the end belongs to this case alone.
        setup("DELETE FROM suiErrorLog");
        useGodown(2);
        frmDespatchToShop& entry = openNewFromRegister(4, 2001);
        ASSERT_GT(entry.lvwStockOutItems.ListItems().Count(), 0);
        fillHeader(entry);
        newMessages();
        const std::vector<std::string> tables = dump();
        backend->begins = 0;

        entry.cmdOk.userClick();

        const std::vector<std::string> shown = messagesWithIcons();
        ASSERT_FALSE(shown.empty());
        // rfind with position 0 only matches at the start, so this is a starts-with check that
        // holds in both branches below.
        EXPECT_EQ(shown.back().rfind(kExclamation + std::string(savetext::kStockShort), 0), 0u) << shown.back();
        if (c.settings) {
            EXPECT_EQ(shown.back(), kExclamation + std::string(savetext::kStockShort));
        } else {
            // Without the file, the refusal is the only message shown, and its text names the
            // path.
            EXPECT_THAT(shown, ElementsAre(kExclamation + savetext::StockShortWithoutSettings(file)));
        }
        EXPECT_EQ(dump(), tables);
        EXPECT_EQ(backend->begins, 0);
        EXPECT_TRUE(entry.isLoaded());
        EXPECT_EQ(errorRows().size(), c.logged ? 1u : 0u);
        if (c.logged) {
            EXPECT_NE(errorRows().front().find(file), std::string::npos) << errorRows().front();
        }
    }
}

// Calls the form's expiry check directly on a fresh form for invoice 2003.
TEST_F(SaveTest, ExpiryAllEnteredAsksForAnExpiryTrackedItemWithoutBatches) {
    useGodown(2);
    frmDespatchToShop& entry = openNewFromRegister(5, 2003);
    newMessages();

    // With no expiry rows, the check returns false and names item 4.
    EXPECT_FALSE(expiryallentered(entry));
    EXPECT_THAT(messagesWithIcons(), ElementsAre(kInformation + std::string(savetext::kEnterExpiryQty) + "4"));

    // A single row carrying item 4's ID is enough; no batch or quantity is filled.
    entry.flxexpiry.setRows(2);
    entry.flxexpiry.setTextMatrix(1, frmDespatchToShop::colExpItemId, "4");
    EXPECT_TRUE(expiryallentered(entry));
    EXPECT_THAT(newMessages(), IsEmpty());
}

// ---- two workstations ------------------------------------------------------------------

TEST_F(SaveTest, TheSecondWorkstationSavingTheSameInvoiceIsRefusedWithTheFirstNumber) {
    useGodown(2);
    // This workstation opens the invoice first, on a connection of its own.
    db::Connection second = schema::openSuiteDatabase(temp_.file("demo.db"), [this] { return platform.Now(); });
    // This form keeps the second connection for its own loading.
    frmDespatchToShop& late = openNewFromRegister(4, 2001, second);
    fillHeader(late, "Second terminal");

    // The other workstation saves the same invoice meanwhile.
    frmDespatchToShop early;
    // The other window works on the fixture's main connection, standing for the other workstation.
    early.adocon = connection;
    early.strPrevIssueNoteNo.clear();
    suite::CommonGen general;
    // Selects shop 4 and invoice 2001 by value, the same despatch the late form holds.
    general.selectcomboitembyValue(early.cboShop, 4);
    general.selectcomboitembyValue(early.cboIssueNoteNo, 2001);
    early.Show();
    // Runs the work posted by Show before the header is filled.
    platform.runPosted();
    fillHeader(early, "First terminal");
    early.cmdOk.userClick();
    ASSERT_FALSE(early.isLoaded());
    // The first save took despatch number ND-2, which the late save's refusal must quote.
    ASSERT_EQ(value("SELECT dhDespatchNo FROM MEiSpecialDespatchToShopheader WHERE dhGodownID = 2 AND "
                    "dhIssueNoteID = 2001"),
              "ND-2");
    newMessages();
    const std::vector<std::string> tables = dump();
    // The look-ups of this workstation's save run on its own connection again
    // (the other window's load took the shared database component over).
    Session().CommonDb->adocon = second;

    late.cmdOk.userClick();

    EXPECT_THAT(messagesWithIcons(), ElementsAre(kInformation + savetext::AlreadyDespatched("ND-2")));
    EXPECT_EQ(dump(), tables);
    EXPECT_TRUE(late.isLoaded());
    EXPECT_EQ(late.txtRemarks.Text(), "Second terminal");
    // The refused save leaves no transaction open on its own connection.
    EXPECT_FALSE(second.inTransaction());
}

// ---- a failure of each statement ---------------------------------------------------------

TEST_F(SaveTest, AFailureOfAnyStatementLeavesNothingOfTheDespatch) {
    // Leaves invoice 2001 with fewer lines; the despatch finally saved has 2 detail rows.
    setup("DELETE FROM losSpecialInvoiceDetail WHERE idInvoiceID = 2001 AND idDetailID IN (2, 4)");
    useGodown(2);
    frmDespatchToShop& entry = openNewFromRegister(4, 2001);
    fillHeader(entry);
    newMessages();
    const std::vector<std::string> tables = dump();
    const std::vector<std::string> form = formState(entry);
    std::set<std::string> failedStatements;

    int n = 1;
    for (; n < 200; ++n) {
        SCOPED_TRACE("call " + std::to_string(n));
        // Makes the n-th backend call of this click fail; n grows by one each round.
        backend->failAt(n);
        entry.cmdOk.userClick();
        // A closed window means the save went through, which ends the search.
        if (!entry.isLoaded()) break;
        // Records the text of the statement that failed, for the coverage check after the loop.
        failedStatements.insert(backend->failed);
        EXPECT_EQ(dump(), tables) << "after a failure of " << backend->failed;
        EXPECT_EQ(formState(entry), form) << "after a failure of " << backend->failed;
        // Each failure shows the same data-in-use message.
        EXPECT_THAT(messagesWithIcons(), ElementsAre(kInformation + std::string(savetext::kDataInUse)));
        EXPECT_EQ(entry.MousePointer(), forms::vbDefault);
        EXPECT_FALSE(connection.inTransaction());
        ASSERT_FALSE(errorRows().empty());
        // The failure is logged with the form and handler as its source.
        EXPECT_THAT(errorRows().back(), ::testing::StartsWith("frmDespatchToShop|cmdOk_Click |"));
    }
    // 200 bounds the search; reaching it means no round ever saved.
    ASSERT_LT(n, 200) << "the save never went through";
    // Every kind of write was among the statements made to fail.
    for (const char* piece : {"BEGIN", "COMMIT", "spUpdateGodownStockSpecial F", "insert into MEiSpecialDespatchToShopheader",
                              "insert into MEiSpecialDespatchToShopdetail", "update losSpecialInvoiceDetail",
                              "suiUserAuditTrail"}) {
        bool seen = false;
        for (const std::string& statement : failedStatements) seen = seen || statement.find(piece) != std::string::npos;
        EXPECT_TRUE(seen) << piece << " was never made to fail";
    }
    // The call that failed last came after the commit (showing the row in
    // the register): the despatch is stored once, whole.
    EXPECT_EQ(value("SELECT COUNT(*) FROM MEiSpecialDespatchToShopheader WHERE dhGodownID = 2 AND dhIssueNoteID = 2001"),
              "1");
    EXPECT_EQ(value("SELECT COUNT(*) FROM MEiSpecialDespatchToShopdetail WHERE ddGodownid = 2 AND ddDespatchid = 2"),
              "2");
    // Item 2's stock in godown 2 reflects this single despatch.
    EXPECT_EQ(value("SELECT SUM(gstStock) FROM loiGodownStock WHERE gstGodownId = 2 AND gstItemId = 2"), "96");
}

TEST_F(SaveTest, AFailedEditKeepsTheOldLinesAndStock) {
    useGodown(2);
    // Taken before the edit opens, so a failed edit must leave even the old lines and stock
    // unchanged.
    const std::vector<std::string> tables = dump();
    std::set<std::string> failedStatements;
    bool shown = false;
    openEdit("ND-1", [&](frmDespatchToShop& entry) {
        shown = true;
        entry.lvwDespatch.ListItems().Item(1).setSubItems(frmDespatchToShop::colDespatchConvertedQty, "4.000");
        entry.lvwDespatch.ListItems().Item(1).setSubItems(frmDespatchToShop::colDespatchQty, "4.000");
        newMessages();
        const std::vector<std::string> form = formState(entry);
        // The same failure search as above, stopping at 200 or once the window closes.
        for (int n = 1; n < 200 && entry.isLoaded(); ++n) {
            backend->failAt(n);
            entry.cmdOk.userClick();
            if (!entry.isLoaded()) break;
            failedStatements.insert(backend->failed);
            EXPECT_EQ(dump(), tables) << "after a failure of " << backend->failed;
            EXPECT_EQ(formState(entry), form);
            // Discards the messages of this round before the next one.
            newMessages();
        }
        // Some later round saves the edit and closes the window.
        EXPECT_FALSE(entry.isLoaded());
    });
    ASSERT_TRUE(shown);
    // Both stock procedure calls, R and F, were made to fail, and each failure left the stock as
    // before.
    EXPECT_TRUE(failedStatements.count("spUpdateGodownStockSpecial R"));
    EXPECT_TRUE(failedStatements.count("spUpdateGodownStockSpecial F"));
    // Item 3's stock in godown 2 after the successful edit.
    EXPECT_EQ(value("SELECT SUM(gstStock) FROM loiGodownStock WHERE gstGodownId = 2 AND gstItemId = 3"), "66");
}

}  // namespace
}  // namespace despatch::testing

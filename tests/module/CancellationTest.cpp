// Cancelling a despatch from the register on the demo database: the whole
// cancellation, the refusals, the reason dialog, a second workstation that
// cancelled or posted the despatch meanwhile, and a failure of each
// statement in turn (after which the database holds what it held before).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>

#include "SaveFixture.h"
#include "SpecialDespatchToShop/data/PendingStatements.h"
#include "SpecialDespatchToShop/dialogs/frmPendingMaster.h"
#include "SpecialDespatchToShop/register/Cancellation.h"
#include "SpecialDespatchToShop/register/frmcancelreason.h"
#include "schema/SuiteDatabase.h"
#include "tests/schema/StockChecks.h"

namespace despatch::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives the despatch register through the headless forms platform against the demo database,
// cancelling despatches as a user would and then checking the tables, the message boxes and the
// grid. CancelTest builds on SaveTest: registerOn opens the register and clicks a despatch's row,
// keeping its index in row; cancel queues Yes for the question, installs an onModal handler that
// fills the reason dialog, clicks Delete and runs posted work. The helpers stock, pending and
// header read results back through value. Some tests switch connections, hook backend->before or
// make the nth backend statement fail, and then compare a dump of every table with one taken
// beforehand.
const std::string kInformation = "Information: ";

/// A text pasted into the reason, then a key released in it (End), as a
/// paste with the mouse and a key press afterwards would leave it.
void paste(frmcancelreason& dialog, const std::string& text) {
    // Setting the text directly skips the per-key handling that swallows typed apostrophes, so
    // pasted text reaches the box unfiltered; the End key afterwards gives the dialog a key event
    // to react to.
    dialog.txtcanreason.setText(text);
    dialog.txtcanreason.SetFocus();
    dialog.userKey(*forms::parseKeyName("End"));
}

class CancelTest : public SaveTest {
protected:
    /// The register with the row of the despatch number clicked.
    FrmMaster& registerOn(const std::string& despatchNo) {
        FrmMaster& master = openRegister();
        // The index is kept in row so that the later checks read the same grid row.
        row = rowOf(master, despatchNo);
        EXPECT_GT(row, 0) << despatchNo << " is not in the register";
        master.flexMaster.userClickCell(row, FrmMaster::colDespatchNo);
        return master;
    }
    static int rowOf(const FrmMaster& master, const std::string& despatchNo) {
        // Row 0 is the header, so the search starts at 1 and compares only the despatch number
        // column; the first match wins, and -1 means none was found.
        for (int r = 1; r < master.flexMaster.Rows(); ++r)
            if (master.flexMaster.TextMatrix(r, FrmMaster::colDespatchNo) == despatchNo) return r;
        return -1;
    }

    /// The reason dialog, when shown, gets this typed and OK clicked.
    void giveReason(std::string typed) {
        // The handler runs when a form is shown modally. typed is moved into the lambda because
        // the handler is called after this function has returned.
        onModal = [this, typed = std::move(typed)](forms::Form& form) {
            platform.runPosted();
            // An ASSERT inside the lambda returns only from the lambda, so a wrong form is left
            // unfilled and the test records a fatal failure.
            ASSERT_EQ(form.Name(), "frmcancelreason");
            auto& dialog = static_cast<frmcancelreason&>(form);
            // Kept so the caption can be checked after the dialog has closed.
            reasonCaption = dialog.Caption();
            dialog.txtcanreason.userType(typed);
            dialog.cmdOk.userClick();
        };
    }

    /// Yes to the question, the reason typed, Delete clicked.
    void cancel(FrmMaster& master, const std::string& reason = "Shop closed for renovation") {
        // The answer is queued before the click because the question box is shown inside the click
        // handler and takes the next queued answer.
        platform.queueAnswer(forms::vbYes);
        giveReason(reason);
        master.CmdDelete.userClick();
        // Runs whatever the click posted, so that the caller's checks see its effects.
        platform.runPosted();
    }

    double stock(int item) {
        // Sums over every location row of godown 1 for the item, so stock returned to any location
        // shows up as the same rise.
        return vb::Val(value("SELECT SUM(gstStock) FROM loiGodownStock WHERE gstGodownId = 1 AND gstItemId = " +
                             std::to_string(item)));
    }

    /// Whether the pending list offers the special invoice.
    bool pending(std::int32_t invoiceId) {
        // Uses the same source and condition that fill the pending list for godown 1, narrowed to
        // one invoice, so the check follows whatever rules that list applies.
        const sql::ListViewFill list = pendingsql::PendingInvoices(1);
        return vb::Val(value("SELECT COUNT(*) FROM " + list.source + " WHERE " + list.condition +
                             " AND a.ihinvoiceid = " + std::to_string(invoiceId))) > 0;
    }

    std::string header(const std::string& field, int despatchId) {
        // Fields come back as text, so flags compare as "1" or "0".
        return value("SELECT " + field + " FROM MEiSpecialDespatchToShopheader WHERE dhGodownID = 1 AND dhDespatchID = " +
                     std::to_string(despatchId));
    }

    // Stays -1 until registerOn finds the despatch.
    int row = -1;
    // Set only by giveReason's handler, so it stays empty if the dialog never appears.
    std::string reasonCaption;
};

// ---- the whole cancellation ------------------------------------------------------------------

TEST_F(CancelTest, SD1_2IsCancelledWithItsStockIssueDetailsAndInvoiceReleased) {
    // Taken before the cancel so that the rise of 10 can be checked whatever the demo data's
    // starting figure is.
    const double before = stock(3);
    // Invoice 1011 is not offered while SD1/2 stands; after the cancel it must be offered again.
    EXPECT_FALSE(pending(1011));
    FrmMaster& master = registerOn("SD1/2");

    cancel(master);

    // Exactly one message box, the question with the critical icon; any second box would be an
    // error or a refusal.
    EXPECT_THAT(messagesWithIcons(), ElementsAre("Critical: " + canceltext::Question("SD1/2")));
    EXPECT_EQ(modalForms, std::vector<std::string>{"frmcancelreason"});
    EXPECT_EQ(reasonCaption, "Reason for deletion");
    EXPECT_EQ(header("dhcancelled", 2), "1");
    EXPECT_EQ(header("dhCancelledRemarks", 2), "Shop closed for renovation");
    // The 10 soaps SD1/2 took are back in stock, at the location they left.
    EXPECT_DOUBLE_EQ(stock(3), before + 10);
    // The per-location stock must still agree with the issue details and the movements after the
    // reversal.
    schema::testing::expectLocationStockMatchesDetails(backend->inner());
    schema::testing::expectMovementsMatchDespatchLines(backend->inner());
    // In each of the three issue detail tables, no row of this despatch is left uncancelled.
    for (const char* details : {"loiLocationIssueDetails WHERE lidInterfaceId = 5009 AND lidGodownId = 1 AND "
                                "lidTransactionId = 2 AND lidCancel = 0",
                                "loiExpiryIssueDetails WHERE eidInterfaceId = 5009 AND eidGodownId = 1 AND "
                                "eidTransactionId = 2 AND eidCancel = 0",
                                "loiSerialIssueDetails WHERE sidInterfaceId = 5009 AND sidGodownId = 1 AND "
                                "sidTransactionId = 2 AND sidCancel = 0"})
        EXPECT_EQ(value(std::string("SELECT COUNT(*) FROM ") + details), "0") << details;
    // The one location detail row is marked cancelled rather than deleted.
    EXPECT_EQ(value("SELECT COUNT(*) FROM loiLocationIssueDetails WHERE lidTransactionId = 2 AND lidCancel = 1"), "1");
    // No detail line of invoice 1011 still points at a despatch.
    EXPECT_EQ(value("SELECT COUNT(*) FROM losSpecialInvoiceDetail WHERE idInvoiceID = 1011 AND despatch <> 0"), "0");
    EXPECT_TRUE(pending(1011));
    // The cancel writes exactly one audit row with action D.
    EXPECT_EQ(value("SELECT COUNT(*) FROM suiUserAuditTrail WHERE uaAction = 'D'"), "1");
    EXPECT_FALSE(connection.inTransaction());

    // The row: "Yes", painted red as the register paints a cancelled row when
    // it fills (columns 0 to 7), Delete disabled, the row still selected.
    forms::Grid& grid = master.flexMaster;
    EXPECT_EQ(grid.TextMatrix(row, FrmMaster::colCancelled), "Yes");
    // The row stays selected across the full width, from column 0 to the last column.
    EXPECT_EQ(grid.Row(), row);
    EXPECT_EQ(grid.Col(), 0);
    EXPECT_EQ(grid.ColSel(), grid.Cols() - 1);
    for (int c = 0; c <= FrmMaster::colPosted; ++c)
        EXPECT_EQ(grid.cellForeColorAt(row, c), FrmMaster::kCancelledColor) << "column " << c;
    // Delete is disabled because the selected row is now cancelled.
    EXPECT_FALSE(master.CmdDelete.Enabled());
    EXPECT_EQ(master.MousePointer(), forms::vbDefault);
    EXPECT_THAT(errorRows(), IsEmpty());
}

// Pressing the Delete key on the form while the grid has focus must take the same path as the
// button.
TEST_F(CancelTest, TheDeleteKeyOnTheGridCancelsToo) {
    FrmMaster& master = registerOn("SD1/5");
    platform.queueAnswer(forms::vbYes);
    giveReason("Phones recalled");
    // The key is sent with the grid focused, as when a user presses Delete in the list.
    master.flexMaster.SetFocus();
    master.userKey(*forms::parseKeyName("Delete"));
    EXPECT_EQ(header("dhcancelled", 5), "1");
    EXPECT_EQ(header("dhCancelledRemarks", 5), "Phones recalled");
    EXPECT_EQ(master.flexMaster.TextMatrix(row, FrmMaster::colCancelled), "Yes");
}

TEST_F(CancelTest, TheQuestionNamesTheDespatchAndNoChangesNothing) {
    FrmMaster& master = registerOn("SD1/2");
    const std::vector<std::string> tables = dump();
    // No answers the question, and no reason handler is installed, so reaching the dialog would
    // show up in modalForms.
    platform.queueAnswer(forms::vbNo);
    master.CmdDelete.userClick();

    ASSERT_EQ(platform.messages().size(), 1u);
    const forms::HeadlessPlatform::Message& question = platform.messages()[0];
    EXPECT_EQ(question.text, "Are you sure you want to Delete special despatch - SD1/2 ?");
    EXPECT_EQ(question.title, "Qo-ra Velmoran 5.0");
    // Default button 2 makes No the default answer.
    EXPECT_EQ(question.buttons, forms::vbYesNo + forms::vbCritical + forms::vbDefaultButton2);
    EXPECT_THAT(modalForms, IsEmpty());
    // Every table is exactly as it was before the click.
    EXPECT_EQ(dump(), tables);
    // The transaction is begun before the question and rolled back on No.
    EXPECT_EQ(backend->begins, 1);
    EXPECT_EQ(backend->rollbacks, 1);
    EXPECT_FALSE(connection.inTransaction());
    EXPECT_EQ(master.flexMaster.TextMatrix(row, FrmMaster::colCancelled), "No");
    EXPECT_TRUE(master.CmdDelete.Enabled());
    EXPECT_EQ(master.MousePointer(), forms::vbDefault);
}

TEST_F(CancelTest, APostedDespatchIsRefusedBeforeAnythingBegins) {
    FrmMaster& master = registerOn("SD1/3");
    const std::vector<std::string> tables = dump();
    // No answer is queued because the refusal comes before any question is asked.
    master.CmdDelete.userClick();
    EXPECT_THAT(messagesWithIcons(), ElementsAre(kInformation + std::string(canceltext::kPosted)));
    // No transaction is begun, unlike the No case, where one begins and is then rolled back.
    EXPECT_EQ(backend->begins, 0);
    EXPECT_THAT(modalForms, IsEmpty());
    EXPECT_EQ(dump(), tables);
    EXPECT_EQ(master.MousePointer(), forms::vbDefault);
}

// ---- the reason ------------------------------------------------------------------------------

TEST_F(CancelTest, TheReasonIsStoredAsGiven) {
    // Each case enters the reason in its own way and names the text expected in
    // dhCancelledRemarks.
    struct Case {
        const char* name;
        std::function<void(frmcancelreason&)> enter;
        std::string stored;
    };
    // Quotes followed by an SQL tail; finding it stored verbatim with dhposted still 0 shows it
    // went in as a value.
    const std::string quotes = "Shop's order'); update MEiSpecialDespatchToShopheader set dhposted = 1; --";
    const std::vector<Case> cases = {
        {"typed apostrophes are swallowed",
         [](frmcancelreason& d) { d.txtcanreason.userType("Shop's wrong order'"); }, "Shops wrong order"},
        {"pasted apostrophes are kept and change nothing else",
         [&](frmcancelreason& d) { paste(d, quotes); },
         quotes},
        {"non-ASCII text", [](frmcancelreason& d) { paste(d, "Lieferung für Café – zurück"); },
         "Lieferung für Café – zurück"},
        {"leading and trailing blanks are kept", [](frmcancelreason& d) { d.txtcanreason.userType("  late  "); },
         "  late  "},
    };
    int despatch = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resetting the forms and reverting the header before each case means every case starts
        // from an uncancelled SD1/2 and a freshly loaded register.
        forms::Forms::reset();
        setup("UPDATE MEiSpecialDespatchToShopheader SET dhcancelled = 0, dhCancelledRemarks = NULL WHERE dhDespatchID = 2");
        FrmMaster& master = registerOn("SD1/2");
        despatch = 2;
        platform.queueAnswer(forms::vbYes);
        // Captures c by reference, which works because the handler is only called inside the click
        // below, while c is alive.
        onModal = [&](forms::Form& form) {
            platform.runPosted();
            auto& dialog = static_cast<frmcancelreason&>(form);
            c.enter(dialog);
            // Every way of entering the reason, blanks around the text included, must enable OK.
            EXPECT_TRUE(dialog.cmdOk.Enabled());
            dialog.cmdOk.userClick();
        };
        master.CmdDelete.userClick();
        EXPECT_EQ(header("dhCancelledRemarks", despatch), c.stored);
        // The reason must not have changed the posted flag.
        EXPECT_EQ(header("dhposted", despatch), "0");
        EXPECT_EQ(header("dhcancelled", despatch), "1");
    }
}

TEST_F(CancelTest, TheReasonDialogTakesOnlyAReasonThatFits) {
    FrmMaster& master = registerOn("SD1/2");
    platform.queueAnswer(forms::vbYes);
    std::vector<std::string> shown;
    onModal = [&](forms::Form& form) {
        platform.runPosted();
        auto& dialog = static_cast<frmcancelreason&>(form);
        // OK starts disabled while the reason is empty.
        EXPECT_FALSE(dialog.cmdOk.Enabled());
        dialog.txtcanreason.userType("  ");
        EXPECT_FALSE(dialog.cmdOk.Enabled()) << "blanks are no reason";
        // OK clicked by code while the text is empty is refused.
        dialog.cmdOk.Click();
        // 10,000 characters pasted: refused, the dialog stays.
        paste(dialog, std::string(10000, 'x'));
        // A 10,000-character text still enables OK, so the length is checked on click, not while
        // typing.
        ASSERT_TRUE(dialog.cmdOk.Enabled());
        dialog.cmdOk.userClick();
        // The dialog is still loaded after OK, so the too-long reason was refused.
        EXPECT_TRUE(dialog.isLoaded());
        // The close box with a reason too long keeps the dialog open as well.
        EXPECT_FALSE(dialog.userClose());
        // Gathered while the dialog is still open, to check the order of the question and the
        // refusals.
        for (const auto& m : messagesWithIcons()) shown.push_back(m);
        // A reason of exactly kMaxReason characters is the longest that fits.
        paste(dialog, std::string(frmcancelreason::kMaxReason, 'y'));
        EXPECT_TRUE(dialog.userClose()) << "the close box takes a reason that fits";
    };
    master.CmdDelete.userClick();
    // Order of messages: the question, one enter-reason message for the empty OK clicked by code,
    // then two too-long messages, one from OK and one from the close box.
    EXPECT_THAT(shown, ElementsAre("Critical: " + canceltext::Question("SD1/2"),
                                   kInformation + std::string(frmcancelreason::kEnterReason),
                                   kInformation + frmcancelreason::TooLong(), kInformation + frmcancelreason::TooLong()));
    // Stored at full length, so kMaxReason here is 500.
    EXPECT_EQ(header("dhCancelledRemarks", 2), std::string(500, 'y'));
}

TEST_F(CancelTest, ClosingTheReasonDialogEmptyCancelsWithAnEmptyReason) {
    FrmMaster& master = registerOn("SD1/2");
    // A value left over from an earlier use must not be stored; closing the dialog empty replaces
    // it.
    master.strCancelReason = "left over";
    platform.queueAnswer(forms::vbYes);
    onModal = [&](forms::Form& form) {
        platform.runPosted();
        // The close box accepts an empty reason where OK would refuse it, and shows no message.
        EXPECT_TRUE(form.userClose());
    };
    master.CmdDelete.userClick();
    EXPECT_THAT(messagesWithIcons(), ElementsAre("Critical: " + canceltext::Question("SD1/2")));
    EXPECT_EQ(header("dhcancelled", 2), "1");
    EXPECT_EQ(header("dhCancelledRemarks", 2), "");
}

// ---- another workstation -------------------------------------------------------------------------

TEST_F(CancelTest, TwoWorkstationsCancellingOneDespatchReverseItsStockOnce) {
    const double before = stock(3);
    // A second connection to the same database file plays the other workstation and shares the
    // platform clock.
    db::Connection other = schema::openSuiteDatabase(temp_.file("demo.db"), [this] { return platform.Now(); });
    FrmMaster& master = registerOn("SD1/2");

    // The other workstation cancels first, through the same code on its own connection.
    auto workOn = [&](db::Connection& on) {
        // Points the form, the common database object and the audit trail at one connection, so
        // every statement of a cancel goes through it.
        master.adocon = on;
        Session().CommonDb->adocon = on;
        Session().UserAuditing->OpenObject(on, 1, 1, 1, 5009, platform.Now());
    };
    workOn(other);
    cancel(master, "Cancelled at the other desk");
    ASSERT_EQ(header("dhcancelled", 2), "1");
    ASSERT_DOUBLE_EQ(stock(3), before + 10);

    // This workstation still shows the despatch as it was.
    workOn(connection);
    // The grid cell and the button are set back by hand to how this workstation's screen looked
    // before the other cancel.
    master.flexMaster.setTextMatrix(row, FrmMaster::colCancelled, "No");
    master.CmdDelete.setEnabled(true);
    cancel(master, "Cancelled here");

    // The second attempt gets past the question, then finds the despatch changed and says so
    // instead of reversing the stock again.
    EXPECT_THAT(messagesWithIcons(), ElementsAre("Critical: " + canceltext::Question("SD1/2"),
                                                 "Critical: " + canceltext::Question("SD1/2"),
                                                 kInformation + canceltext::ChangedMeanwhile("SD1/2")));
    EXPECT_DOUBLE_EQ(stock(3), before + 10) << "the stock is taken back once";
    EXPECT_EQ(header("dhCancelledRemarks", 2), "Cancelled at the other desk");
    // Only the first cancel wrote an audit row.
    EXPECT_EQ(value("SELECT COUNT(*) FROM suiUserAuditTrail WHERE uaAction = 'D'"), "1");
    EXPECT_FALSE(connection.inTransaction());
    EXPECT_EQ(master.flexMaster.TextMatrix(row, FrmMaster::colCancelled), "Yes") << "the row is read again";
    EXPECT_FALSE(master.CmdDelete.Enabled());
    EXPECT_EQ(master.MousePointer(), forms::vbDefault);
}

TEST_F(CancelTest, AnotherProcessCancellingFirstLeavesThisOneNothingToDo) {
    const double before = stock(3);
    FrmMaster& master = registerOn("SD1/2");

    // The other workstation: the program, cancelling SD1/2 in a session of its own.
    std::ofstream(temp_.file("other.txt")) << "row FrmMaster.flexMaster 1\n"
                                              "answer Yes\n"
                                              "click FrmMaster.CmdDelete\n"
                                              "type frmcancelreason.txtcanreason \"Cancelled at the other desk\"\n"
                                              "click frmcancelreason.cmdOk\n"
                                              "print FrmMaster.flexMaster\n";
    // Runs the built program in a shell with its own registry file, its own error log and the
    // script above, sending all output to other.out for the failure messages; the program path is
    // joined in from DESPATCH_PROGRAM by literal concatenation.
    const std::string command = "DESPATCH_COMPONENT_REGISTRY='" + temp_.file("other.registry") +
                                "' DESPATCH_ERROR_LOG='" + temp_.file("other-errors.log") + "' '" DESPATCH_PROGRAM
                                "' --db '" + temp_.file("demo.db") + "' --script '" + temp_.file("other.txt") +
                                "' > '" + temp_.file("other.out") + "' 2>&1";
    // A non-zero exit status fails the test and prints the other program's output.
    ASSERT_EQ(std::system(command.c_str()), 0) << readFile(temp_.file("other.out"));
    ASSERT_EQ(header("dhcancelled", 2), "1") << readFile(temp_.file("other.out"));
    ASSERT_DOUBLE_EQ(stock(3), before + 10);

    cancel(master, "Cancelled here");

    EXPECT_THAT(messagesWithIcons(), ElementsAre("Critical: " + canceltext::Question("SD1/2"),
                                                 kInformation + canceltext::ChangedMeanwhile("SD1/2")));
    EXPECT_DOUBLE_EQ(stock(3), before + 10) << "the stock is taken back once";
    EXPECT_EQ(header("dhCancelledRemarks", 2), "Cancelled at the other desk");
    EXPECT_EQ(master.flexMaster.TextMatrix(row, FrmMaster::colCancelled), "Yes");
    EXPECT_FALSE(master.CmdDelete.Enabled());
    EXPECT_FALSE(connection.inTransaction());
}

TEST_F(CancelTest, ADespatchPostedAfterThePostedCheckIsNotCancelled) {
    db::Connection other = schema::openSuiteDatabase(temp_.file("demo.db"), [this] { return platform.Now(); });
    FrmMaster& master = registerOn("SD1/2");
    const std::vector<std::string> tables = dump();
    // The other workstation posts the despatch between this one's posted
    // check and its transaction.
    backend->before = [&](std::string_view statement) {
        if (statement != "BEGIN") return;
        backend->before = nullptr;
        other.Execute("update MEiSpecialDespatchToShopheader set dhposted = 1 where dhDespatchID = 2");
    };
    platform.queueAnswer(forms::vbYes);
    giveReason("Too late");
    master.CmdDelete.userClick();

    EXPECT_THAT(messagesWithIcons(), ElementsAre("Critical: " + canceltext::Question("SD1/2"),
                                                 kInformation + canceltext::ChangedMeanwhile("SD1/2")));
    EXPECT_EQ(header("dhcancelled", 2), "0");
    EXPECT_EQ(header("dhposted", 2), "1");
    // Posting is reverted so the dump can be compared with the earlier one; any other difference
    // would have come from this workstation.
    setup("UPDATE MEiSpecialDespatchToShopheader SET dhposted = 0 WHERE dhDespatchID = 2");
    EXPECT_EQ(dump(), tables) << "nothing but the other workstation's posting changed";
    EXPECT_EQ(master.flexMaster.TextMatrix(row, FrmMaster::colPosted), "Yes") << "the row is read again";
    EXPECT_FALSE(connection.inTransaction());
}

// ---- failures ------------------------------------------------------------------------------------

TEST_F(CancelTest, AFailureOfAnyStatementLeavesEverythingAsItWas) {
    FrmMaster& master = registerOn("SD1/5");
    const std::vector<std::string> tables = dump();
    // The row's cells as shown, to check that a failed cancel leaves the row unchanged.
    const std::vector<std::string> shown = gridRow(master.flexMaster, row);
    std::set<std::string> failedStatements;

    // failAt(n) makes the nth backend call fail, so each pass fails one statement later, until a
    // pass gets through.
    int n = 1;
    for (; n < 100; ++n) {
        SCOPED_TRACE("call " + std::to_string(n));
        backend->failAt(n);
        cancel(master);
        // Drops an answer left queued by a pass that failed before the question, so that it cannot
        // answer the next pass.
        platform.clearAnswers();
        // A cancelled header means this pass got past its failure point, so the loop stops.
        if (header("dhcancelled", 5) == "1") break;
        failedStatements.insert(backend->failed);
        EXPECT_EQ(dump(), tables) << "after a failure of " << backend->failed;
        EXPECT_EQ(gridRow(master.flexMaster, row), shown);
        EXPECT_TRUE(master.CmdDelete.Enabled());
        EXPECT_EQ(master.MousePointer(), forms::vbDefault);
        EXPECT_FALSE(connection.inTransaction());
        // Each failure must be logged, with the form and the handler as the leading fields.
        ASSERT_FALSE(errorRows().empty());
        EXPECT_THAT(errorRows().back(), ::testing::StartsWith("FrmMaster|CmdDelete_Click|"));
        // Called only to clear this pass's messages before the next pass.
        messagesWithIcons();
    }
    // Stops a cancel that fails at every point up to call 99.
    ASSERT_LT(n, 100) << "the cancellation never went through";
    // Each piece must match some statement that was made to fail, so every kind of statement from
    // BEGIN to COMMIT was tried.
    for (const char* piece : {"BEGIN", "COMMIT", "SpUpdateGodownStockSpecial R", "update MEiSpecialDespatchToShopheader",
                              "UPDATE loiLocationIssueDetails", "UPDATE loiexpiryIssueDetails",
                              "UPDATE loiserialIssueDetails", "suiUserAuditTrail", "select dhissuenoteid",
                              "update losSpecialInvoiceDetail"}) {
        bool seen = false;
        for (const std::string& statement : failedStatements) seen = seen || statement.find(piece) != std::string::npos;
        EXPECT_TRUE(seen) << piece << " was never made to fail";
    }
    // The loop ends at the first call that the cancellation survived: either
    // none failed, or the failed one came after the commit (reading the row
    // again), which leaves the row as it was.
    if (backend->failed.empty()) {
        EXPECT_EQ(master.flexMaster.TextMatrix(row, FrmMaster::colCancelled), "Yes");
    }
}

}  // namespace
}  // namespace despatch::testing

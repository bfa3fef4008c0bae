// The keys the module relies on: a second despatch with the same id or number
// in a godown, or a second issue-detail row with the same interface,
// godown, transaction and detail id, is refused as an integrity violation
// (which the save turns into "Data in Use").

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "tests/schema/TempDatabase.h"

namespace {

using schema::testing::SuiteFile;

// With refused set, the statement must fail with an integrity violation. Otherwise it must run
// without error.
struct Case {
    const char* name;
    std::string sql;
    bool refused;
};

// Builds a header insert with a fixed date, shop 1 and invoice 1001, where only the id, godown and
// number vary. The number is placed inside quotes as given, so it must not hold an apostrophe.
std::string header(int id, int godown, const std::string& number) {
    return "insert into MEiSpecialDespatchToShopheader (dhDespatchID, dhGodownID, dhDespatchNo, dhdespatchdate, "
           "dhShopID, dhIssueNoteID, dhRemarks) values (" + std::to_string(id) + ", " + std::to_string(godown) + ", '" +
           number + "', '2026/12/11', 1, 1001, 'x')";
}

// Number comparison must ignore letter case and trailing blanks: 'sd1/3' and 'SD1/4  ' clash with
// the demo's 'SD1/3' and 'SD1/4'. The same id or number in godown 2 is accepted, and so is a
// change of interface id or detail id in the issue rows.
TEST(Keys, DuplicatesAreRefusedAsIntegrityViolations) {
    const std::vector<Case> cases{
        {"despatch id again in its godown", header(2, 1, "SD1/99"), true},
        {"despatch number again in its godown", header(99, 1, "SD1/2"), true},
        {"despatch number in another letter case", header(98, 1, "sd1/3"), true},
        {"despatch number with trailing blanks", header(97, 1, "SD1/4  "), true},
        {"same despatch id in the other godown", header(2, 2, "ND-2"), false},
        {"same despatch number in the other godown", header(3, 2, "SD1/5"), false},
        {"location issue row again",
         "insert into loiLocationIssueDetails (lidInterfaceId, lidGodownId, lidTransactionId, lidDetailId, "
         "lidLocationId, lidItemId, lidItemQty) values (5009, 1, 5, 1, 2, 1, 1)",
         true},
        {"location issue row of another interface",
         "insert into loiLocationIssueDetails (lidInterfaceId, lidGodownId, lidTransactionId, lidDetailId, "
         "lidLocationId, lidItemId, lidItemQty) values (5010, 1, 5, 1, 2, 1, 1)",
         false},
        {"expiry issue row again",
         "insert into loiExpiryIssueDetails (eidInterfaceId, eidGodownId, eidTransactionId, eidDetailId, eidItemId, "
         "eidItemQty, eidbatchno) values (5009, 1, 5, 1, 5, 1, 'Y102')",
         true},
        {"serial issue row again",
         "insert into loiSerialIssueDetails (sidInterfaceID, sidGodownID, sidTransactionID, sidDetailId, sidItemID, "
         "sidSerialNo, sidItemQty) values (5009, 1, 5, 2, 6, 'PX1-0003', 1)",
         true},
        {"serial issue row with the next detail id",
         "insert into loiSerialIssueDetails (sidInterfaceID, sidGodownID, sidTransactionID, sidDetailId, sidItemID, "
         "sidSerialNo, sidItemQty) values (5009, 1, 5, 3, 6, 'PX1-0003', 1)",
         false},
        {"special invoice again for its shop",
         "insert into losSpecialInvoiceHeader (ihInvoiceID, ihShopid, ihInvoiceNo) values (1001, 1, 'again')", true},
    };
    // The default SuiteFile holds the demo rows that the refused cases collide with. The
    // statements run through a db::Connection, so failures arrive as db::Error with a mapped
    // number.
    SuiteFile suite;
    db::Connection connection = schema::openSuiteDatabase(suite.path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Accepted inserts stay in the file, so later cases run against them.
        if (!c.refused) {
            EXPECT_NO_THROW(connection.Execute(c.sql));
            continue;
        }
        // A refused insert must raise db::Error with kErrIntegrityViolation. Any other exception
        // type escapes the catch and fails the test.
        try {
            connection.Execute(c.sql);
            ADD_FAILURE() << "accepted";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.number(), db::kErrIntegrityViolation) << e.description();
        }
    }
}

TEST(Keys, ColumnsTheSaveLeavesOutGetTheDefaultsTheQueriesFilterOn) {
    // The save never writes dhposted, lidCancel, eidCancel; the register and the
    // stock queries compare them with 0, so NULL would hide the rows.
    SuiteFile suite;
    db::Connection connection = schema::openSuiteDatabase(suite.path);
    // Despatch 60 and its issue rows are inserted without any of the flag columns. The checks
    // below show the schema's defaults: 0 for the posted, cancelled, selected and cancel flags,
    // and 1 for lidConfirmed.
    connection.Execute(header(60, 1, "SD1/60"));
    connection.Execute("insert into loiLocationIssueDetails (lidInterfaceId, lidGodownId, lidTransactionId, "
                       "lidDetailId, lidLocationId, lidItemId, lidItemQty) values (5009, 1, 60, 1, 1, 1, 1)");
    connection.Execute("insert into loiExpiryIssueDetails (eidInterfaceId, eidGodownId, eidTransactionId, "
                       "eidDetailId, eidItemId, eidItemQty) values (5009, 1, 60, 1, 4, 1)");
    EXPECT_EQ(suite.number("SELECT COUNT(*) FROM MEiSpecialDespatchToShopheader WHERE dhDespatchID = 60 AND "
                           "dhposted = 0 AND dhcancelled = 0 AND dhselected = 0"), 1);
    EXPECT_EQ(suite.number("SELECT COUNT(*) FROM loiLocationIssueDetails WHERE lidTransactionId = 60 AND "
                           "lidCancel = 0 AND lidConfirmed = 1"), 1);
    EXPECT_EQ(suite.number("SELECT COUNT(*) FROM loiExpiryIssueDetails WHERE eidTransactionId = 60 AND "
                           "eidCancel = 0"), 1);
}

}  // namespace

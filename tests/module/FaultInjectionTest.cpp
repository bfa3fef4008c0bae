// A failure at every backend call of a save whose writes include location,
// batch and serial rows (the edit of SD1/5 in godown 1, which keeps stock by
// location): nothing of the save remains, the form keeps its data and the
// user is told. The plain save and the cancellation have tests of their own
// (SaveRefusalTest, CancellationTest).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "SaveFixture.h"

namespace despatch::testing {
namespace {

TEST_F(SaveTest, AFailureOfAnyCallOfAnEditWithEveryBreakdownLeavesNothingOfIt) {
    const std::vector<std::string> tables = dump();
    std::set<std::string> failedStatements;
    int n = 1;
    bool shown = false;
    openEdit("SD1/5", [&](frmDespatchToShop& entry) {
        shown = true;
        newMessages();
        const std::vector<std::string> form = formState(entry);
        for (; n < 400; ++n) {
            SCOPED_TRACE("call " + std::to_string(n));
            backend->failAt(n);
            entry.cmdOk.userClick();
            if (!entry.isLoaded()) break;
            failedStatements.insert(backend->failed);
            EXPECT_EQ(dump(), tables) << "after a failure of " << backend->failed;
            EXPECT_EQ(formState(entry), form) << "after a failure of " << backend->failed;
            EXPECT_THAT(messagesWithIcons(), ::testing::ElementsAre("Information: " + std::string(savetext::kDataInUse)));
            EXPECT_FALSE(connection.inTransaction());
            if (HasFailure()) break;
        }
    });
    ASSERT_TRUE(shown);
    ASSERT_LT(n, 400) << "the save never went through";
    EXPECT_GT(failedStatements.size(), 20u);
    // Every kind of write of an edit with breakdowns was among the calls made to fail.
    for (const char* piece : {"BEGIN", "COMMIT", "spUpdateGodownStockSpecial R", "spUpdateGodownStockSpecial F",
                              "update MEiSpecialDespatchToShopheader", "insert into MEiSpecialDespatchToShopdetail",
                              "insert into loiLocationIssueDetails", "insert into loiexpiryissueDetails",
                              "insert into loiSerialissueDetails", "suiUserAuditTrail"}) {
        bool seen = false;
        for (const std::string& statement : failedStatements) seen = seen || statement.find(piece) != std::string::npos;
        EXPECT_TRUE(seen) << piece << " was never made to fail";
    }
}

}  // namespace
}  // namespace despatch::testing

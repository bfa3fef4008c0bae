// The session context: what Show fills, and what it leaves alone.

#include <gtest/gtest.h>

#include "SpecialDespatchToShop/common/SessionContext.h"
#include "platform/vb/Runtime.h"

namespace despatch {
namespace {

// BeginShow takes company, godown, user, financial year and process date in that order and copies
// each into the session; it also replaces a caption already set with the module's own, which later
// appears as the title of the settings messages.
TEST(SessionContextTest, BeginShowCopiesTheHostContextAndSetsTheCaption) {
    SessionContext session;
    session.MsgCaption = "whatever the host said";
    session.BeginShow(3, 7, 11, 2, vb::DateSerial(2026, 12, 11));
    EXPECT_EQ(session.CompanyID, 3);
    EXPECT_EQ(session.GodownID, 7);
    EXPECT_EQ(session.UserID, 11);
    EXPECT_EQ(session.FinancialID, 2);
    EXPECT_EQ(session.ProcessDate, vb::DateSerial(2026, 12, 11));
    EXPECT_EQ(session.MsgCaption, "Qo-ra Velmoran 5.0");
}

// A second BeginShow rewrites only the five host values; entry mode, despatch id, alias settings
// and the exchange-rate list set by the windows between the calls keep their values.
TEST(SessionContextTest, ASecondShowKeepsWhatTheWindowsSet) {
    SessionContext session;
    session.BeginShow(1, 1, 1, 1, vb::DateSerial(2026, 12, 11));
    session.EntryMode = "E";
    session.DespatchID = 42;
    session.AliasEnabled = true;
    session.AliasCaption1 = "Outlet";
    session.ExchangeRateList = "1:-1:";

    session.BeginShow(2, 5, 9, 3, vb::DateSerial(2026, 12, 12));
    EXPECT_EQ(session.GodownID, 5);
    EXPECT_EQ(session.EntryMode, "E");
    EXPECT_EQ(session.DespatchID, 42);
    EXPECT_TRUE(session.AliasEnabled);
    EXPECT_EQ(session.AliasCaption1, "Outlet");
    EXPECT_EQ(session.ExchangeRateList, "1:-1:");
}

// Strings start empty and the database handles null, so code that runs before BeginShow cannot
// count on them.
TEST(SessionContextTest, ANewContextIsEmptyUntilShow) {
    SessionContext session;
    EXPECT_TRUE(session.MsgCaption.empty());
    EXPECT_TRUE(session.EntryMode.empty());
    EXPECT_EQ(session.CommonDb, nullptr);
    EXPECT_EQ(session.UserAuditing, nullptr);
}

// Session() hands back the same object on each call.
TEST(SessionContextTest, TheModuleHasOneSessionContext) {
    EXPECT_EQ(&Session(), &Session());
}

}  // namespace
}  // namespace despatch

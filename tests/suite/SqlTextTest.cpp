// How the components turn a source and a condition into a statement.

#include <gtest/gtest.h>

#include <string>

#include "platform/db/Sql.h"
#include "suite/SqlText.h"

namespace suite::sql {
namespace {

// Inputs to selectFrom, and the exact statement expected from them.
struct SelectCase {
    const char* fields;
    const char* source;
    const char* condition;
    const char* expected;
};

class SelectFromTest : public ::testing::TestWithParam<SelectCase> {};

TEST_P(SelectFromTest, BuildsTheStatement) {
    const SelectCase& c = GetParam();
    EXPECT_EQ(selectFrom(c.fields, c.source, c.condition), c.expected);
}

// A blank or all-space condition adds no where clause, and a source with its own where is used as
// given when no condition comes. With both, each side is parenthesised and joined with and:
// "userid=1 or userid=2" plus "godownid=3" becomes "(userid=1 or userid=2) and (godownid=3)", so
// the or cannot absorb the condition. The source's WHERE comes out as lower-case where.
INSTANTIATE_TEST_SUITE_P(
    Sources, SelectFromTest,
    ::testing::Values(
        SelectCase{"username", "lousers", "", "select username from lousers"},
        SelectCase{"username", "lousers", "userid = 5", "select username from lousers where userid = 5"},
        SelectCase{"username", "lousers", "   ", "select username from lousers"},
        SelectCase{"username", "lousers where userid=1 and godownid =2", "",
                   "select username from lousers where userid=1 and godownid =2"},
        SelectCase{"username", "lousers WHERE userid=1 or userid=2", "godownid=3",
                   "select username from lousers where (userid=1 or userid=2) and (godownid=3)"},
        SelectCase{"max(dhDespatchID)", "MEiSpecialDespatchToShopheader where dhgodownid=1", "",
                   "select max(dhDespatchID) from MEiSpecialDespatchToShopheader where dhgodownid=1"},
        // "where" inside a name, a quoted text or a sub-query is not the source's own clause.
        SelectCase{"x", "somewhere_table", "a=1", "select x from somewhere_table where a=1"},
        SelectCase{"x", "(select x from t where y=1) s", "x=2", "select x from (select x from t where y=1) s where x=2"},
        SelectCase{"x", "t", "name = 'a where b'", "select x from t where name = 'a where b'"}));

// findWhere gives the offset of the first where standing as a word at the top level: 2 in "t where
// a=1", also with tabs around it. Text inside quotes is skipped, and a doubled apostrophe does not
// end the quote. Text inside parentheses is skipped too, so in "(a where b) where c" the answer is
// 12.
TEST(FindWhereTest, FindsOnlyTheTopLevelKeyword) {
    EXPECT_EQ(findWhere("t where a=1"), 2u);
    EXPECT_EQ(findWhere("t\twhere\ta=1"), 2u);
    EXPECT_EQ(findWhere("nowhere"), std::string_view::npos);
    EXPECT_EQ(findWhere("t 'it''s where' x"), std::string_view::npos);
    EXPECT_EQ(findWhere("(a where b) where c"), 12u);
    EXPECT_EQ(findWhere(""), std::string_view::npos);
}

// Each apostrophe is doubled and the result is wrapped in apostrophes, so "it's" becomes 'it''s'.
// Semicolons and dashes pass through unchanged, since they sit inside the literal.
TEST(QuoteTest, EnclosesTheTextAndDoublesItsApostrophes) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "''"},
        {"plain", "'plain'"},
        {"it's", "'it''s'"},
        {"'", "''''"},
        {"''", "''''''"},
        {"x' or '1'='1", "'x'' or ''1''=''1'"},
        {"semi; -- comment", "'semi; -- comment'"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(db::quote(text), expected) << text;
}

}  // namespace
}  // namespace suite::sql

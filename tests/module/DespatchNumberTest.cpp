// Despatch numbers: the godown's prefix for the current financial year and
// one more than the largest running number after it.

#include <gtest/gtest.h>

#include "EntryFormFixture.h"
#include "SpecialDespatchToShop/entryform/DespatchNumber.h"
#include "SpecialDespatchToShop/data/EntryStatements.h"
#include "platform/db/Sql.h"
#include "platform/db/sqlite/SqliteBackend.h"
#include "schema/RunningNumberIndexes.h"

namespace despatch {
namespace {

using testing::EntryFormTest;

// As the first test shows, the EntryFormTest data gives godown 1 the prefix SD1/ with SD1/5 as its
// largest number, and godown 2 the prefix ND-.
class DespatchNumberTest : public EntryFormTest {
protected:
    /// A saved despatch of the godown with only the columns the number reads.
    void addDespatch(int godown, int id, const std::string& number) {
        // db::quote keeps apostrophes in numbers such as O'K/9 from breaking the statement; the
        // date, shop 1 and issue note 1001 are fixed values.
        execute("insert into MEiSpecialDespatchToShopheader (dhDespatchID, dhGodownID, dhDespatchNo, dhdespatchdate, "
                "dhShopID, dhIssueNoteID) values (" +
                std::to_string(id) + ", " + std::to_string(godown) + ", " + db::quote(number) +
                ", '2026-12-11 00:00:00.000', 1, 1001)");
    }
};

TEST_F(DespatchNumberTest, TheDemoGodownsContinueTheirOwnNumbers) {
    // largest is the running number's text without the prefix; next is the prefix followed by
    // largest plus one, here "SD1/" and 5 + 1.
    const DespatchNumber first = NextDespatchNumber(connection, 1, 1);
    EXPECT_EQ(first.prefix, "SD1/");
    EXPECT_EQ(first.largest, "5");
    EXPECT_EQ(first.next, "SD1/6");
    EXPECT_EQ(NextDespatchNumber(connection, 1, 2).next, "ND-2");
}

TEST_F(DespatchNumberTest, WithoutPrefixAndWithoutDespatchTheFirstNumberIsOne) {
    // With no prefix row the prefix is empty, and with no despatches largest is "0", so next is
    // "1".
    execute("delete from aPrefix where godownid = 1");
    execute("delete from MEiSpecialDespatchToShopheader where dhGodownID = 1");
    const DespatchNumber number = NextDespatchNumber(connection, 1, 1);
    EXPECT_EQ(number.prefix, "");
    EXPECT_EQ(number.largest, "0");
    EXPECT_EQ(number.next, "1");
}

TEST_F(DespatchNumberTest, WithoutPrefixOnlyPlainNumbersCount) {
    execute("delete from aPrefix where godownid = 1");
    addDespatch(1, 20, "17");
    // SD1/1 .. SD1/5 are not numbers without a prefix.
    EXPECT_EQ(NextDespatchNumber(connection, 1, 1).next, "18");
}

struct NumberCase {
    const char* name;
    std::vector<std::string> saved;  ///< further numbers of godown 1
    const char* next;
};

TEST_F(DespatchNumberTest, OnlyThePrefixFollowedByDigitsCounts) {
    // A number counts only when everything after the prefix is digits. The prefix match ignores
    // case, but next keeps the stored prefix's case. Values compare numerically, so 10 beats 9,
    // and leading zeros drop, so 0070 gives 71.
    const NumberCase cases[] = {
        {"prefix and 41 gives 42", {"SD1/41"}, "SD1/42"},
        {"letters after the number", {"SD1/77A", "SD1/9B"}, "SD1/6"},
        {"letters instead of a number", {"SD1/X"}, "SD1/6"},
        {"another prefix", {"SD2/300", "XSD1/500"}, "SD1/6"},
        {"the prefix alone", {"SD1/"}, "SD1/6"},
        {"numbers compare as numbers", {"SD1/10", "SD1/9"}, "SD1/11"},
        {"the prefix in small letters", {"sd1/50"}, "SD1/51"},
        {"leading zeros", {"SD1/0070"}, "SD1/71"},
        {"shorter than the prefix", {"SD", ""}, "SD1/6"},
        {"the other godown's prefix", {"ND-90"}, "SD1/6"},
    };
    for (const NumberCase& c : cases) {
        // Rows from the previous case are deleted first, so each case sees only the fixture's
        // despatches below id 100 plus its own.
        execute("delete from MEiSpecialDespatchToShopheader where dhDespatchID >= 100");
        int id = 100;
        for (const std::string& number : c.saved) addDespatch(1, id++, number);
        EXPECT_EQ(NextDespatchNumber(connection, 1, 1).next, c.next) << c.name;
    }
}

TEST_F(DespatchNumberTest, TheLargestNumberIsReadFromThePrefixsIndex) {
    // A scan of the godown's numbers would cost more with every despatch.
    auto& backend = dynamic_cast<db::sqlite::SqliteBackend&>(connection.backend());
    const std::pair<int, std::string> godowns[] = {{1, "SD1/"}, {2, "ND-"}};
    for (const auto& [godown, prefix] : godowns) {
        // translate gives the SQLite form of the statement that the backend runs.
        const db::ResultSet plan = backend.queryNative(
            "EXPLAIN QUERY PLAN " + backend.translate(entrysql::LargestRunningNumber(prefix, godown)));
        std::string steps;
        for (const auto& row : plan.rows) steps += row.back().toString() + "\n";
        EXPECT_NE(steps.find("COVERING INDEX " + schema::runningNumberIndexName(godown, prefix) + " (dhGodownID=?)"),
                  std::string::npos)
            << steps;
    }
}

TEST_F(DespatchNumberTest, OtherGodownsAndOtherYearsDoNotCount) {
    // Godown 2's SD1/900 and godown 1's OLD1/800 are both ignored, leaving SD1/5 as the largest
    // number.
    addDespatch(2, 50, "SD1/900");
    // The previous year's prefix of godown 1 is not the current one.
    addDespatch(1, 51, "OLD1/800");
    EXPECT_EQ(NextDespatchNumber(connection, 1, 1).next, "SD1/6");
}

TEST_F(DespatchNumberTest, CancelledDespatchesKeepTheirNumbers) {
    // SD1/4 is cancelled; without SD1/5 it is still the largest.
    execute("delete from MEiSpecialDespatchToShopheader where dhGodownID = 1 and dhDespatchID = 5");
    EXPECT_EQ(NextDespatchNumber(connection, 1, 1).next, "SD1/5");
}

TEST_F(DespatchNumberTest, ThePrefixIsTrimmedAndQuotedAsText) {
    // 'O''K/' is SQL's escape for O'K/. The prefix is matched as text, so 9 after it gives O'K/10.
    execute("update aPrefix set Prefix = 'O''K/' where godownid = 1 and FinancialId = 1");
    addDespatch(1, 60, "O'K/9");
    EXPECT_EQ(NextDespatchNumber(connection, 1, 1).next, "O'K/10");

    // The stored ' T' is used trimmed: the saved " T3" counts as 3 and next is "T4", with no
    // leading space.
    execute("update aPrefix set Prefix = ' T' where godownid = 1 and FinancialId = 1");
    addDespatch(1, 61, " T3");
    EXPECT_EQ(NextDespatchNumber(connection, 1, 1).next, "T4");
}

TEST_F(DespatchNumberTest, TheEntryFormShowsTheNextNumber) {
    frmDespatchToShop& entry = openNew(1, 1001);
    // A new form shows no number until GenerateDespatchNo runs, which fills both the text box and
    // strDespatchNo.
    EXPECT_EQ(entry.txtDespatchNo.Text(), "");
    entry.GenerateDespatchNo();
    EXPECT_EQ(entry.txtDespatchNo.Text(), "SD1/6");
    EXPECT_EQ(entry.strDespatchNo, "SD1/6");
}

}  // namespace
}  // namespace despatch

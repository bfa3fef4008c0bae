// Exchange-rate list building, cross rates and party currencies, against a
// small in-memory suite database.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SpecialDespatchToShop/common/Currency.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/sqlite/SqliteBackend.h"
#include "platform/vb/Variant.h"
#include "tests/support/CaseName.h"

namespace despatch {
namespace {

// Company 1 keeps its books in currency 1. Rates of company 1: 1 -> 1,
// 4 -> 45.5, 7 -> 0 (a rate stored as 0), 9 -> 3.25; currency 8 has no rate.
// Company 2 has currency 4 but no rates at all.
constexpr const char* kCurrencyTables = R"sql(
CREATE TABLE acompanymaster (CompanyID INTEGER, CurrencyID INTEGER, name VARCHAR(50) COLLATE TSQL);
CREATE TABLE adepartmentmaster (DepartmentID INTEGER, Departmentname VARCHAR(50) COLLATE TSQL,
                                depcurrencyid INTEGER, CompanyID INTEGER);
CREATE TABLE avendormaster (vendorID INTEGER, currencyid INTEGER, companyid INTEGER);
CREATE TABLE acustomermaster (customerID INTEGER, currencyid INTEGER, companyid INTEGER);
CREATE TABLE aaccountmaster (accountID INTEGER, currencyid INTEGER, companyid INTEGER);
CREATE TABLE aSettings (CompanyID INTEGER, CashGroupID INTEGER);
CREATE TABLE ExchangeRateDetail (CompanyID INTEGER, ExchangeID INTEGER, CurrencyID INTEGER,
                                 SellingRate NUMERIC(18,4));

INSERT INTO acompanymaster VALUES (1, 1, 'Main company'), (2, 4, 'Second company');
INSERT INTO adepartmentmaster VALUES (30, 'Stores', 4, 1), (31, 'Sales', 8, 1), (32, 'Abroad', 9, 2);
INSERT INTO avendormaster VALUES (10, 4, 1), (11, 8, 1), (12, 9, 2), (13, NULL, 1);
INSERT INTO acustomermaster VALUES (20, 9, 1);
INSERT INTO aaccountmaster VALUES (40, 7, 1), (41, 1, 1);
INSERT INTO aSettings VALUES (1, 1), (2, 4);
INSERT INTO ExchangeRateDetail VALUES (1, 1, 1, 1), (1, 1, 4, 45.5), (1, 1, 7, 0), (1, 1, 9, 3.25);
)sql";

// Each test gets a fresh fixture, so every test starts from a new in-memory SQLite database built
// from kCurrencyTables and a session whose CompanyID is 1. Changes a test makes to the data or to
// the session are not seen by the next test.
class CurrencyTest : public ::testing::Test {
protected:
    CurrencyTest() {
        auto backend = std::make_unique<db::sqlite::SqliteBackend>(":memory:");
        backend->executeNative(kCurrencyTables);
        adocon = db::Connection(std::move(backend));
        session.CompanyID = 1;
    }

    // adocon is the connection the lookup functions read from; session is passed to the functions
    // that read or fill its list and array fields.
    db::Connection adocon;
    SessionContext session;
};

// ---- AddPartyExchangeRate ---------------------------------------------------

struct AddCase {
    // name becomes the test's name through testsupport::CaseName. startList is the list handed in
    // and expected is the list returned: ids, then a '-', then the rates in the same order, each
    // followed by ':'.
    const char* name;
    const char* startList;
    const char* partyType;
    std::int32_t partyId;
    const char* expected;
};

class AddPartyExchangeRateTest : public CurrencyTest, public ::testing::WithParamInterface<AddCase> {};

TEST_P(AddPartyExchangeRateTest, ReturnsTheRebuiltList) {
    const AddCase& c = GetParam();
    EXPECT_EQ(AddPartyExchangeRate(adocon, session, c.startList, c.partyType, c.partyId), c.expected);
}

// Worked example: vendor 10 has currency 4 and company 1's rate for 4 is 45.5, so "1:-1:" becomes
// "1:4:-1:45.5:". Vendor 11's currency 8 has no rate, vendor 12 belongs to company 2 and vendor
// 999 does not exist; each of these empties the whole list instead of returning it unchanged. A
// party id of 0 returns the list unchanged whatever the type.
INSTANTIATE_TEST_SUITE_P(
    Parties, AddPartyExchangeRateTest,
    ::testing::Values(
        AddCase{"CashGroupStartsTheList", "", "B", 1, "1:-1:"},
        AddCase{"CompanyCurrencyAlreadyListed", "1:-1:", "Z", 1, "1:-1:"},
        AddCase{"VendorCurrencyAppended", "1:-1:", "V", 10, "1:4:-1:45.5:"},
        AddCase{"TypeLetterIsUpperCased", "1:-1:", "v", 10, "1:4:-1:45.5:"},
        AddCase{"DepartmentCurrencyAlreadyListed", "1:4:-1:45.5:", "D", 30, "1:4:-1:45.5:"},
        AddCase{"CustomerCurrencyAppended", "1:4:-1:45.5:", "C", 20, "1:4:9:-1:45.5:3.25:"},
        AddCase{"ZeroRateIsListed", "1:4:-1:45.5:", "A", 40, "1:4:7:-1:45.5:0:"},
        AddCase{"FirstRateOfACurrencyStays", "4:-50:", "V", 10, "4:-50:"},
        AddCase{"NoRateRowEmptiesTheList", "1:4:-1:45.5:", "V", 11, ""},
        AddCase{"UnknownPartyEmptiesTheList", "1:-1:", "V", 999, ""},
        AddCase{"PartyOfAnotherCompanyIsNotFound", "1:-1:", "V", 12, ""},
        AddCase{"CompanyWithoutRates", "", "Z", 2, ""},
        AddCase{"PartyIdZeroKeepsTheList", "1:4:-1:45.5:", "B", 0, "1:4:-1:45.5:"},
        AddCase{"PartyIdZeroKeepsEvenAnUnknownType", "1:-1:", "X", 0, "1:-1:"},
        AddCase{"BlankListCountsAsEmpty", "   ", "A", 41, "1:-1:"}),
    testsupport::CaseName());

// Afterwards RateListSections holds the two halves of the list passed in, split at '-', while the
// id and rate arrays hold the returned list, with currency 9 and its 3.25 added.
// JoinExchangeRateList rebuilds the same string from them.
TEST_F(CurrencyTest, AddLeavesTheSplitArraysMirroringTheResult) {
    const std::string list = AddPartyExchangeRate(adocon, session, "1:4:-1:45.5:", "C", 20);
    EXPECT_EQ(session.RateListSections, (std::vector<std::string>{"1:4:", "1:45.5:"}));
    EXPECT_EQ(session.RateCurrencyIDs, (std::vector<std::string>{"1", "4", "9"}));
    EXPECT_EQ(session.RateValues, (std::vector<std::string>{"1", "45.5", "3.25"}));
    EXPECT_EQ(list, JoinExchangeRateList(session));
}

// The arrays are seeded with stale ids and rates, and the empty start must not carry them over.
// The result holds only the vendor's currency 4 and its rate, without the company's currency 1.
TEST_F(CurrencyTest, AnEmptyStartReplacesArraysLeftFromAnEarlierList) {
    session.RateCurrencyIDs = {"5", "6"};
    session.RateValues = {"2", "3"};
    EXPECT_EQ(AddPartyExchangeRate(adocon, session, "", "V", 10), "4:-45.5:");
    EXPECT_EQ(session.RateCurrencyIDs, (std::vector<std::string>{"4"}));
}

TEST_F(CurrencyTest, TheEntryFormsCollectionOrderBuildsOneList) {
    // Cash group, company, inventory account, department, as the entry form collects them.
    std::string list;
    // Traced: B 1 gives "1:-1:". Z 1 finds currency 1 already listed. A 40 appends currency 7 with
    // its stored rate 0, giving "1:7:-1:0:". D 30 appends currency 4 at 45.5.
    list = AddPartyExchangeRate(adocon, session, list, "B", 1);
    list = AddPartyExchangeRate(adocon, session, list, "Z", 1);
    list = AddPartyExchangeRate(adocon, session, list, "A", 40);
    list = AddPartyExchangeRate(adocon, session, list, "D", 30);
    EXPECT_EQ(list, "1:7:4:-1:0:45.5:");
}

TEST_F(CurrencyTest, APartyTypeOutsideTheTablesRaisesAnError) {
    // With a nonzero id, an unknown type letter raises db::Error from the data layer, whereas with
    // id 0 the same letter returns the list unchanged.
    EXPECT_THROW(AddPartyExchangeRate(adocon, session, "1:-1:", "X", 5), db::Error);
}

TEST_F(CurrencyTest, AnUnopenedConnectionRaisesTheDataLayersError) {
    // A default-constructed connection has no opened backend; the error number must be the data
    // layer's kErrObjectClosed.
    db::Connection unopened;
    try {
        AddPartyExchangeRate(unopened, session, "", "B", 1);
        FAIL() << "expected an error";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), db::kErrObjectClosed);
    }
}

// ---- GetCrossRate --------------------------------------------------------------

struct CrossCase {
    // list is stored in session.ExchangeRateList before the call; from and to are currency ids.
    const char* name;
    const char* list;
    std::int16_t from;
    std::int16_t to;
    double expected;
};

class GetCrossRateTest : public CurrencyTest, public ::testing::WithParamInterface<CrossCase> {};

TEST_P(GetCrossRateTest, ConvertsBetweenListedRates) {
    const CrossCase& c = GetParam();
    session.ExchangeRateList = c.list;
    EXPECT_DOUBLE_EQ(GetCrossRate(session, c.from, c.to), c.expected);
}

// The result is the rate of to divided by the rate of from, so 4 to 9 is 3.25 / 45.5, about
// 0.0714. A zero or unlisted rate on either side, or an empty or blank list, gives 1.0. When a
// currency appears twice, the later position's rate wins, so "1:4:4:-1:2:3:" gives 3 / 1.
INSTANTIATE_TEST_SUITE_P(
    Lists, GetCrossRateTest,
    ::testing::Values(CrossCase{"BaseToForeign", "1:4:7:-1:45.5:0:", 1, 4, 45.5},
                      CrossCase{"ForeignToBase", "1:4:7:-1:45.5:0:", 4, 1, 1.0 / 45.5},
                      CrossCase{"BetweenTwoForeign", "4:9:-45.5:3.25:", 4, 9, 3.25 / 45.5},
                      CrossCase{"SameCurrency", "1:4:-1:45.5:", 4, 4, 1.0},
                      CrossCase{"ToAZeroRate", "1:4:7:-1:45.5:0:", 1, 7, 1.0},
                      CrossCase{"FromAZeroRate", "1:4:7:-1:45.5:0:", 7, 4, 1.0},
                      CrossCase{"ToAnUnlistedCurrency", "1:4:-1:45.5:", 1, 99, 1.0},
                      CrossCase{"FromAnUnlistedCurrency", "1:4:-1:45.5:", 99, 4, 1.0},
                      CrossCase{"EmptyList", "", 1, 4, 1.0},
                      CrossCase{"BlankList", "  ", 1, 4, 1.0},
                      CrossCase{"LaterPositionOverwrites", "1:4:4:-1:2:3:", 1, 4, 3.0}),
    testsupport::CaseName());

// The arrays are seeded with a wrong rate of 99. The result 45.5 / 2 = 22.75 and the refreshed
// RateValues show that ExchangeRateList is split again on each call rather than the earlier arrays
// being read.
TEST_F(CurrencyTest, CrossRateResplitsTheCurrentList) {
    session.RateCurrencyIDs = {"1", "4"};
    session.RateValues = {"1", "99"};
    session.ExchangeRateList = "1:4:-2:45.5:";
    EXPECT_DOUBLE_EQ(GetCrossRate(session, 1, 4), 45.5 / 2);
    EXPECT_EQ(session.RateValues, (std::vector<std::string>{"2", "45.5"}));
}

// The converse case: an empty list yields 1.0 even though the arrays still hold 1 and 45.5.
TEST_F(CurrencyTest, EmptyListIgnoresArraysLeftFromAnEarlierSplit) {
    session.RateCurrencyIDs = {"1", "4"};
    session.RateValues = {"1", "45.5"};
    session.ExchangeRateList = "";
    EXPECT_DOUBLE_EQ(GetCrossRate(session, 1, 4), 1.0);
}

TEST_F(CurrencyTest, AListWithoutItsSeparatorIsAnError) {
    // Ids with no '-' and no rate section raise vb::RuntimeError with number 9, not db::Error.
    session.ExchangeRateList = "1:4:";
    try {
        GetCrossRate(session, 1, 4);
        FAIL() << "expected an error";
    } catch (const vb::RuntimeError& e) {
        EXPECT_EQ(e.number(), 9);
    }
}

// ---- GetPartyCurrency ------------------------------------------------------------

struct PartyCase {
    const char* name;
    const char* partyType;
    std::int32_t partyId;
    std::int16_t expected;
};

class GetPartyCurrencyTest : public CurrencyTest, public ::testing::WithParamInterface<PartyCase> {};

TEST_P(GetPartyCurrencyTest, ReadsThePartysCurrency) {
    const PartyCase& c = GetParam();
    EXPECT_EQ(GetPartyCurrency(adocon, session, c.partyType, c.partyId), c.expected);
}

// Z returns the session company's currency whatever the id. No matching row (another company's
// department or vendor, an unknown account) or a NULL currency gives 0. Department 31 returns 8
// although 8 has no rate, so the rate table is not consulted here.
INSTANTIATE_TEST_SUITE_P(
    Parties, GetPartyCurrencyTest,
    ::testing::Values(PartyCase{"CompanyIgnoresThePartyId", "Z", 123, 1},
                      PartyCase{"LowerCaseType", "z", 0, 1},
                      PartyCase{"Department", "D", 30, 4},
                      PartyCase{"DepartmentWithoutRate", "D", 31, 8},
                      PartyCase{"DepartmentOfAnotherCompany", "D", 32, 0},
                      PartyCase{"Vendor", "V", 10, 4},
                      PartyCase{"VendorOfAnotherCompany", "V", 12, 0},
                      PartyCase{"VendorWithoutCurrency", "V", 13, 0},
                      PartyCase{"Account", "A", 40, 7},
                      PartyCase{"UnknownAccount", "A", 999, 0}),
    testsupport::CaseName());

TEST_F(CurrencyTest, PartyCurrencyKnowsNoCustomersOrCashGroup) {
    // Customers and cash groups, which AddPartyExchangeRate accepts, raise db::Error here.
    EXPECT_THROW(GetPartyCurrency(adocon, session, "C", 20), db::Error);
    EXPECT_THROW(GetPartyCurrency(adocon, session, "B", 1), db::Error);
}

TEST_F(CurrencyTest, PartyCurrencyFollowsTheSessionCompany) {
    session.CompanyID = 2;
    // With CompanyID 2 the company currency is 4, and department 32, which company 1 cannot see,
    // now resolves to 9.
    EXPECT_EQ(GetPartyCurrency(adocon, session, "Z", 0), 4);
    EXPECT_EQ(GetPartyCurrency(adocon, session, "D", 32), 9);
}

// ---- IsCurrencyListed --------------------------------------------------------------

TEST_F(CurrencyTest, IsCurrencyListedComparesAsNumbers) {
    // "04" still matches 4, so ids are compared by value rather than as text; an empty array lists
    // nothing.
    session.RateCurrencyIDs = {"1", "04", "9"};
    EXPECT_TRUE(IsCurrencyListed(session, 1));
    EXPECT_TRUE(IsCurrencyListed(session, 4));
    EXPECT_TRUE(IsCurrencyListed(session, 9));
    EXPECT_FALSE(IsCurrencyListed(session, 5));
    session.RateCurrencyIDs.clear();
    EXPECT_FALSE(IsCurrencyListed(session, 1));
}

// ---- the module's own session ------------------------------------------------------

TEST_F(CurrencyTest, TheModuleWideFormsUseTheSessionContext) {
    // Session() is the shared context used by the overloads without a session argument. It is
    // saved, reset and restored around the calls, and the results are kept in locals so the
    // expectations run after the shared state is back.
    SessionContext saved = Session();
    Session() = SessionContext{};
    Session().CompanyID = 1;
    // Each result is stored back into Session().ExchangeRateList, which the next call and
    // GetCrossRate(1, 4) then read.
    Session().ExchangeRateList = AddPartyExchangeRate(adocon, "", "B", 1);
    Session().ExchangeRateList = AddPartyExchangeRate(adocon, Session().ExchangeRateList, "V", 10);
    const std::string list = Session().ExchangeRateList;
    const double rate = GetCrossRate(1, 4);
    const bool listed = IsCurrencyListed(4);
    const std::int16_t currency = GetPartyCurrency(adocon, "V", 10);
    Session() = saved;

    EXPECT_EQ(list, "1:4:-1:45.5:");
    EXPECT_DOUBLE_EQ(rate, 45.5);
    EXPECT_TRUE(listed);
    EXPECT_EQ(currency, 4);
}

}  // namespace
}  // namespace despatch

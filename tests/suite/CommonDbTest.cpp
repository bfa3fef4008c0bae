// The table look-ups of the common database component: single values, next
// keys and list fills.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/Error.h"
#include "platform/db/Sql.h"
#include "suite/CommonDb.h"
#include "platform/forms/headless/HeadlessPlatform.h"
#include "tests/suite/SuiteDatabase.h"
#include "tests/suite/TestForm.h"
#include "tests/support/CaseName.h"

namespace suite {
namespace {

// Exercises CommonDb's table look-ups against a suite database seeded with the rows below.
// fnreturnfield reads one column of the first matching row, fnGetNextMaxNo gives one past the
// largest key, and PopulateListview, fnInsertListview and PopulateComboOrList fill form controls
// from queries. Each fixture opens its own database and points the component's adocon at it, so
// rows inserted by one test never reach another. fnreturnfield and fnGetNextMaxNo take their
// source from strTableName, which may carry its own where clause, while the list fills take the
// source as an argument. The seed holds the cases the tests lean on: userid 2 twice (godowns 1 and
// 2), a NULL username for userid 3, shipment keys out of order, an empty table and an inactive
// shop.
constexpr const char* kLookupTables = R"sql(
CREATE TABLE lousers (userid INTEGER, username VARCHAR(50) COLLATE TSQL, godownid INTEGER);
INSERT INTO lousers VALUES (1, 'Anita', 1), (2, 'Ravi', 1), (2, 'Ravi at two', 2), (3, NULL, 1);
CREATE TABLE aGodown (GodownId INTEGER, GodownName VARCHAR(50) COLLATE TSQL, LocationArrangement BIT);
INSERT INTO aGodown VALUES (1, 'Central', 1), (2, 'North', 0);
CREATE TABLE aShipment (sShipmentId INTEGER, sshipmentno VARCHAR(20) COLLATE TSQL);
INSERT INTO aShipment VALUES (17, 'S-17'), (4, 'S-4'), (9, 'S-9');
CREATE TABLE MEiSpecialDespatchToShopheader (dhDespatchID INTEGER, dhGodownID INTEGER, dhDespatchNo VARCHAR(20) COLLATE TSQL);
INSERT INTO MEiSpecialDespatchToShopheader VALUES (1, 1, 'D1'), (2, 1, 'D2'), (7, 2, 'N7');
CREATE TABLE emptytable (id INTEGER);
CREATE TABLE aShops (shopid INTEGER, shopname VARCHAR(50) COLLATE TSQL, ActiveShop BIT);
INSERT INTO aShops VALUES (1, 'Harbour Road', 1), (2, 'Hill Street', 1), (3, 'Closed Corner', 0);
CREATE TABLE losSpecialInvoiceHeader (ihinvoiceid INTEGER, ihshopid INTEGER, ihInvoiceNo VARCHAR(20) COLLATE TSQL,
                                      ihQty NUMERIC(18,3));
INSERT INTO losSpecialInvoiceHeader VALUES (100, 1, 'SI-100', 12), (101, 1, 'SI-101', 2.5), (102, 2, 'SI-102', NULL),
                                           (103, 3, 'SI-103', 1);
)sql";

class CommonDbTest : public ::testing::Test {
protected:
    // Each test gets a fresh database from openSuiteDatabase with the tables above, and it must be
    // handed to component.adocon before any look-up, since the component's queries run on that
    // connection.
    CommonDbTest() : database(testing::openSuiteDatabase(kLookupTables)) { component.adocon = database; }
    db::Connection database;
    CommonDb component;
};

// ---- fnreturnfield -------------------------------------------------------------

struct ReturnFieldCase {
    const char* name;
    const char* table;
    const char* field;
    const char* condition;
    vb::Variant expected;
};

class ReturnFieldTest : public CommonDbTest, public ::testing::WithParamInterface<ReturnFieldCase> {};

// Comparing type() first tells "no row" (an empty Variant) apart from "NULL column" (vb::Null),
// which the text comparison alone might not separate.
TEST_P(ReturnFieldTest, ReadsTheFirstMatchingRow) {
    const ReturnFieldCase& c = GetParam();
    component.strTableName = c.table;
    const vb::Variant value = component.fnreturnfield(c.field, c.condition);
    EXPECT_EQ(value.type(), c.expected.type());
    EXPECT_EQ(vb::CStr(value), vb::CStr(c.expected));
}

// A source string may hold a where clause of its own, and the component has to join it with the
// given condition. So "lousers where userid=2" plus "godownid = 2" picks the second Ravi row,
// while "userid=1" plus "godownid = 2" matches nothing and gives an empty Variant. PlainTable
// matches two rows and expects the first inserted one. An aggregate over an empty table still
// returns one row whose value is NULL, hence Null rather than empty.
INSTANTIATE_TEST_SUITE_P(
    Sources, ReturnFieldTest,
    ::testing::Values(
        ReturnFieldCase{"PlainTable", "lousers", "username", "userid = 2", vb::Variant("Ravi")},
        ReturnFieldCase{"TableWithItsOwnCondition", "lousers where userid=2 and godownid =2", "username", "",
                        vb::Variant("Ravi at two")},
        ReturnFieldCase{"OwnConditionAndACondition", "lousers where userid=2", "username", "godownid = 2",
                        vb::Variant("Ravi at two")},
        ReturnFieldCase{"Aggregate", "aShipment", "MIN(sShipmentId)", "", vb::Variant(4)},
        ReturnFieldCase{"Flag", "aGodown", "LocationArrangement", "GodownId = 1", vb::Variant(true)},
        ReturnFieldCase{"NoRowGivesEmpty", "lousers", "username", "userid = 99", vb::Variant()},
        ReturnFieldCase{"ConditionOnTheOwnConditionGivesEmpty", "lousers where userid=1", "username", "godownid = 2",
                        vb::Variant()},
        ReturnFieldCase{"NullColumnGivesNull", "lousers", "username", "userid = 3", vb::Variant(vb::Null)},
        ReturnFieldCase{"AggregateOverNoRowsGivesNull", "emptytable", "max(id)", "", vb::Variant(vb::Null)}),
    testsupport::CaseName());

// A missing row gives an empty Variant that callers convert straight to a flag or a number, so
// CBool and CInt must read it as false and 0 rather than fail.
TEST_F(CommonDbTest, NoValueCountsAsFalseAndZero) {
    component.strTableName = "aGodown";
    const vb::Variant missing = component.fnreturnfield("LocationArrangement", "GodownId = 99");
    EXPECT_FALSE(vb::CBool(missing));
    EXPECT_EQ(vb::CInt(missing), 0);
}

// strTableName is plain state on the component: consecutive look-ups reuse it until it is
// reassigned, so callers must set it before each group of calls on a table.
TEST_F(CommonDbTest, TheTableNameStaysUntilTheNextAssignment) {
    component.strTableName = "lousers";
    EXPECT_EQ(vb::CStr(component.fnreturnfield("username", "userid = 1")), "Anita");
    EXPECT_EQ(vb::CStr(component.fnreturnfield("username", "userid = 2")), "Ravi");
    component.strTableName = "aGodown";
    EXPECT_EQ(vb::CStr(component.fnreturnfield("GodownName", "GodownId = 2")), "North");
}

// The condition is pasted into the statement, so values go through db::quote. The quoted text
// matches no username instead of widening the where clause, and an embedded apostrophe is doubled,
// so O'Brien, stored here as 'O''Brien', is found as user 5.
TEST_F(CommonDbTest, AQuotedValueCannotChangeTheStatement) {
    component.strTableName = "lousers";
    const std::string hostile = "x' or '1'='1";
    EXPECT_TRUE(component.fnreturnfield("username", "username = " + db::quote(hostile)).isEmpty());
    database.Execute("insert into lousers (userid, username, godownid) values (5, 'O''Brien', 1)");
    EXPECT_EQ(vb::CStr(component.fnreturnfield("userid", "username = " + db::quote("O'Brien"))), "5");
}

// A CommonDb whose adocon was never assigned raises db::Error with kErrObjectClosed instead of
// returning empty. The one-argument call shows that the condition can be left out.
TEST_F(CommonDbTest, ReturnFieldOnAnUnopenedConnectionFails) {
    CommonDb unopened;
    unopened.strTableName = "lousers";
    try {
        unopened.fnreturnfield("username");
        FAIL() << "expected an error";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), db::kErrObjectClosed);
    }
}

// Database errors such as an unknown table reach the caller as db::Error; fnreturnfield does not
// turn them into an empty result.
TEST_F(CommonDbTest, ReturnFieldOnAnUnknownTableFails) {
    component.strTableName = "nosuchtable";
    EXPECT_THROW(component.fnreturnfield("x"), db::Error);
}

// ---- fnGetNextMaxNo ---------------------------------------------------------------

struct NextNoCase {
    const char* name;
    const char* table;
    const char* field;
    std::int32_t expected;
};

class NextMaxNoTest : public CommonDbTest, public ::testing::WithParamInterface<NextNoCase> {};

// fnGetNextMaxNo returns the largest value of the field over the chosen rows plus one, and 1 when
// no rows are chosen.
TEST_P(NextMaxNoTest, GivesTheNextFreeValue) {
    const NextNoCase& c = GetParam();
    component.strTableName = c.table;
    EXPECT_EQ(component.fnGetNextMaxNo(c.field), c.expected);
}

// The despatch IDs are 1 and 2 in godown 1 and 7 in godown 2. The whole table gives 7+1=8, godown
// 1 gives 2+1=3, godown 2 gives 8, and godown 5 has no rows and gives 1. aShipment holds 17, 4 and
// 9 in that order, so the expected 18 shows that the maximum is used, not the last row.
INSTANTIATE_TEST_SUITE_P(
    Sources, NextMaxNoTest,
    ::testing::Values(NextNoCase{"EmptyTableStartsAtOne", "emptytable", "id", 1},
                      NextNoCase{"WholeTable", "MEiSpecialDespatchToShopheader", "dhDespatchID", 8},
                      NextNoCase{"PerGodown", "MEiSpecialDespatchToShopheader where dhgodownid=1", "dhDespatchID", 3},
                      NextNoCase{"OtherGodown", "MEiSpecialDespatchToShopheader where dhgodownid=2", "dhDespatchID", 8},
                      NextNoCase{"GodownWithoutRows", "MEiSpecialDespatchToShopheader where dhgodownid=5",
                                 "dhDespatchID", 1},
                      NextNoCase{"UnorderedKeys", "aShipment", "sShipmentId", 18}),
    testsupport::CaseName());

// The next number is read on the same connection as the open transaction. After a row is inserted
// with id (3 for godown 1), the next call returns id+1. After RollbackTrans the row is gone and id
// is free again.
TEST_F(CommonDbTest, NextMaxNoSeesRowsInsertedInTheOpenTransaction) {
    component.strTableName = "MEiSpecialDespatchToShopheader where dhgodownid=1";
    database.BeginTrans();
    const std::int32_t id = component.fnGetNextMaxNo("dhDespatchID");
    database.Execute("insert into MEiSpecialDespatchToShopheader (dhDespatchID, dhGodownID, dhDespatchNo) values (" +
                     std::to_string(id) + ", 1, 'D3')");
    EXPECT_EQ(component.fnGetNextMaxNo("dhDespatchID"), id + 1);
    database.RollbackTrans();
    EXPECT_EQ(component.fnGetNextMaxNo("dhDespatchID"), id);
}

// ---- list fills ---------------------------------------------------------------------

class CommonDbListTest : public CommonDbTest {
protected:
    // PlatformScope installs the headless platform while the fixture lives. Because it is declared
    // between platform and form, the form is built with it in place and destroyed before it.
    CommonDbListTest() : scope(platform) {}
    // Unloading in the destructor body runs while the platform scope is still installed.
    ~CommonDbListTest() override { form.unload(); }

    /// Every row of the list view: item text, then the sub-items.
    std::vector<std::vector<std::string>> rows() {
        std::vector<std::vector<std::string>> out;
        const forms::ListItemCollection& items = form.lvwLines.ListItems();
        // Items are 1-based and sub-items run from 1 to ColumnHeaders().Count()-1, so each row has
        // one string per column header, and cells that were never filled come back empty.
        for (int i = 1; i <= items.Count(); ++i) {
            std::vector<std::string> row{items.Item(i).Text()};
            for (int sub = 1; sub < form.lvwLines.ColumnHeaders().Count(); ++sub) row.push_back(items.Item(i).SubItems(sub));
            out.push_back(row);
        }
        return out;
    }

    std::vector<std::pair<std::string, std::int32_t>> entries(const forms::ListControl& list) {
        std::vector<std::pair<std::string, std::int32_t>> out;
        // Combo and list entries are 0-based, unlike list view items.
        for (int i = 0; i < list.ListCount(); ++i) out.emplace_back(list.List(i), list.ItemData(i));
        return out;
    }

    forms::HeadlessPlatform platform;
    forms::PlatformScope scope;
    testing::frmSample form;
};

using Rows = std::vector<std::vector<std::string>>;

// The first "Slno" numbers the rows and "skip" leaves its cell empty, but both still take a
// column. The final "slno", outside the first column, comes back empty as well. Shop 1 has
// invoices 100 and 101, hence two rows.
TEST_F(CommonDbListTest, SlnoNumbersTheRowsAndSkipLeavesCellsEmpty) {
    component.PopulateListview(form.lvwLines, "losSpecialInvoiceHeader", "ihshopid = 1",
                               {"Slno", "ihInvoiceNo", "skip", "slno"});
    EXPECT_EQ(rows(), (Rows{{"1", "SI-100", "", ""}, {"2", "SI-101", "", ""}}));
}

// The row-number keyword is matched regardless of case. The same list view is refilled on each
// pass, so the item count stays at two rather than growing.
TEST_F(CommonDbListTest, EverySpellingOfTheRowNumberKeywordNumbersTheFirstColumn) {
    for (const char* keyword : {"Slno", "SlNo", "slno", "SLNO"}) {
        component.PopulateListview(form.lvwLines, "aShops", "ActiveShop = 1", {keyword, "shopname"});
        ASSERT_EQ(form.lvwLines.ListItems().Count(), 2) << keyword;
        EXPECT_EQ(form.lvwLines.ListItems().Item(1).Text(), "1") << keyword;
        EXPECT_EQ(form.lvwLines.ListItems().Item(2).Text(), "2") << keyword;
    }
}

// The expressions go into the select list as written, so table aliases, casts and both bare and AS
// aliases work. The NULL quantity of SI-102 shows as an empty cell, and invoice ids 100, 101 and
// 102 times 10 give 1000, 1010 and 1020. Shop 3 is inactive, so SI-103 is left out.
TEST_F(CommonDbListTest, ColumnExpressionsAndAliasesAreRead) {
    component.PopulateListview(
        form.lvwLines, "aShops s, losSpecialInvoiceHeader ih", "ih.ihshopid = s.shopid and s.ActiveShop = 1",
        {"SlNo", "s.shopname", "cast(cast(ih.ihQty as numeric(18,3)) as varchar(20)) qty", "ih.ihinvoiceid * 10 AS tenfold"});
    EXPECT_EQ(rows(), (Rows{{"1", "Harbour Road", "12.000", "1000"},
                            {"2", "Harbour Road", "2.500", "1010"},
                            {"3", "Hill Street", "", "1020"}}));
}

// Each fill clears the list first. The second fill leaves only Hill Street, and a condition
// matching nothing leaves zero items rather than the old rows.
TEST_F(CommonDbListTest, AFillReplacesTheEarlierRows) {
    component.PopulateListview(form.lvwLines, "aShops", "", {"Slno", "shopname"});
    component.PopulateListview(form.lvwLines, "aShops", "shopid = 2", {"Slno", "shopname"});
    EXPECT_EQ(rows(), (Rows{{"1", "Hill Street", "", ""}}));
    component.PopulateListview(form.lvwLines, "aShops", "shopid = 99", {"Slno", "shopname"});
    EXPECT_EQ(form.lvwLines.ListItems().Count(), 0);
}

// The number of rows follows the source rows, not the real columns, so a list of keywords alone
// still gives one numbered row for each of the three shops.
TEST_F(CommonDbListTest, KeywordsAloneStillGiveOneRowPerSourceRow) {
    component.PopulateListview(form.lvwLines, "aShops", "", {"Slno", "skip"});
    EXPECT_EQ(rows(), (Rows{{"1", "", "", ""}, {"2", "", "", ""}, {"3", "", "", ""}}));
}

// The source argument serves this query only, and strTableName, which fnreturnfield uses, keeps
// its value.
TEST_F(CommonDbListTest, TheSourceArgumentLeavesStrTableNameAlone) {
    component.strTableName = "lousers";
    component.PopulateListview(form.lvwLines, "aShops", "", {"Slno", "shopname"});
    EXPECT_EQ(component.strTableName, "lousers");
}

// lvwLines has four column headers, so the fifth expression has no column to go to.
TEST_F(CommonDbListTest, MoreExpressionsThanColumnsIsAnError) {
    // The list view raises it (the number is the list view's own); nothing is silently dropped.
    EXPECT_THROW(
        component.PopulateListview(form.lvwLines, "aShops", "", {"Slno", "shopname", "shopid", "ActiveShop", "shopid"}),
        vb::RuntimeError);
}

// fnInsertListview appends one row without clearing. Its values fill the item text and then the
// sub-items in order, a Null gives an empty cell, and columns beyond the values given stay empty.
// The first value is written as passed, so it does not continue the Slno numbering.
TEST_F(CommonDbListTest, InsertListviewAppendsOneRowInColumnOrder) {
    component.PopulateListview(form.lvwLines, "aShops", "shopid = 1", {"Slno", "shopname"});
    component.fnInsertListview(form.lvwLines, {vb::Variant(2), vb::Variant("Extra"), vb::Variant(2.5), vb::Variant(vb::Null)});
    component.fnInsertListview(form.lvwLines, {vb::Variant("only text")});
    EXPECT_EQ(rows(), (Rows{{"1", "Harbour Road", "", ""}, {"2", "Extra", "2.5", ""}, {"only text", "", "", ""}}));
}

// The value expression comes first and the text expression second, and the value is stored as
// ItemData. The earlier "left over" entry is cleared, and no entry is selected afterwards.
// distinct(shopid) folds shop 1's two invoices into one entry, and the condition's leading blank
// is harmless.
TEST_F(CommonDbListTest, ComboEntriesCarryTheValueAsItemData) {
    form.cboShop.AddItem("left over");
    component.strTableName = "aShops,losSpecialInvoiceHeader ih";
    component.PopulateComboOrList(form.cboShop, "distinct(shopid)", "shopname", " ih.ihshopid=shopid and ActiveShop=1");
    EXPECT_EQ(entries(form.cboShop),
              (std::vector<std::pair<std::string, std::int32_t>>{{"Harbour Road", 1}, {"Hill Street", 2}}));
    EXPECT_EQ(form.cboShop.ListIndex(), -1);
}

// With no condition, every row of strTableName is listed, and list boxes are filled by the same
// call as combo boxes.
TEST_F(CommonDbListTest, ListBoxesFillTheSameWay) {
    component.strTableName = "aGodown";
    component.PopulateComboOrList(form.lstGodowns, "GodownId", "GodownName");
    EXPECT_EQ(entries(form.lstGodowns), (std::vector<std::pair<std::string, std::int32_t>>{{"Central", 1}, {"North", 2}}));
}

}  // namespace
}  // namespace suite

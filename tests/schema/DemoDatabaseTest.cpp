// The demo database opens and answers the module's own statements with the
// rows docs/DEMO-DATA.md promises for the demo context.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/vb/Runtime.h"
#include "schema/DemoData.h"
#include "tests/schema/TempDatabase.h"

namespace {

using schema::testing::TempFolder;

// The demo file is built once for the whole suite in a temporary folder that lives on the heap,
// because SetUpTestSuite is static. Each test then gets its own connection in SetUp. All tests
// share the file, so a test that wrote to it would change what later tests see.
class DemoDatabase : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new TempFolder;
        path_ = folder_->file("demo.db");
        schema::createSuiteDatabase(path_, {});
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }
    void SetUp() override { connection_ = schema::openSuiteDatabase(path_); }

    // Reads every row in cursor order and converts the first column with vb::CLng. Any other
    // columns are ignored.
    std::vector<long> ids(const std::string& sql) {
        std::vector<long> out;
        db::Recordset rs = connection_.OpenRecordset(sql);
        for (; !rs.Eof(); rs.MoveNext()) out.push_back(vb::CLng(rs.Field(0)));
        return out;
    }

    static TempFolder* folder_;
    static std::string path_;
    db::Connection connection_;
};
TempFolder* DemoDatabase::folder_ = nullptr;
std::string DemoDatabase::path_;

TEST_F(DemoDatabase, RegisterOfTheDemoGodownListsTheDespatchesAfterItsLowerBound) {
    // Process date 2026-12-11 less 30 back days is later than the close date
    // 2026-11-05, so the register starts after 2026-11-11: despatch 1 of
    // 2026-10-20 stays out.
    std::string sql =
        "select dhDespatchid,dhDespatchno,dhDespatchdate,IhInvoiceNo,dhRemarks,  case dhcancelled when 1 then "
        "'Yes' when 0 then 'No' end,dhCarrier ,case dhposted when 1 then 'Yes' when 0 then 'No' end from "
        "MEiSpecialDespatchToShopheader a, losspecialinvoiceheader b where  a.dhIssueNoteID =b.IhInvoiceID and "
        "dhShopID=IhShopID and dhDespatchdate>'20261111' and dhGodownID=1 order by dhDespatchid";
    // The cursor columns follow the select list. Field 0 is the id, 1 the number, 3 the invoice
    // number, and 5 and 7 the case expressions that turn the cancelled and posted flags 1/0 into
    // 'Yes'/'No'.
    db::Recordset rs = connection_.OpenRecordset(sql, db::CursorType::Keyset, db::LockType::Optimistic);
    struct Row {
        long id;
        std::string number, invoice, cancelled, posted;
    };
    const std::vector<Row> expected{{2, "SD1/2", "SI/HS/1011", "No", "No"},
                                    {3, "SD1/3", "SI/MS/1012", "No", "Yes"},
                                    {4, "SD1/4", "SI/HS/1013", "Yes", "No"},
                                    {5, "SD1/5", "SI/MS/1014", "No", "No"}};
    for (const auto& row : expected) {
        // ASSERT ends the test at the first missing row, so MoveNext is never called past Eof.
        ASSERT_FALSE(rs.Eof()) << "missing despatch " << row.id;
        EXPECT_EQ(vb::CLng(rs.Field(0)), row.id);
        EXPECT_EQ(rs.Field(1).toString(), row.number);
        EXPECT_EQ(rs.Field(3).toString(), row.invoice);
        EXPECT_EQ(rs.Field(5).toString(), row.cancelled);
        EXPECT_EQ(rs.Field(7).toString(), row.posted);
        rs.MoveNext();
    }
    // Eof after despatch 5 means no extra rows passed the date bound or the godown filter.
    EXPECT_TRUE(rs.Eof());
}

TEST_F(DemoDatabase, PendingInvoicesPerGodownFollowTheListsConditions) {
    struct Case {
        int godown;
        std::set<long> invoices;
    };
    // Not listed: 1007 (replaced by its confirmed follow-up 1008), 1008 (a
    // follow-up), 1009 (cancelled), 1010 (inactive shop), 1011/1012/1014/1015
    // (despatched). 1013 is back after the cancellation of despatch 4.
    const std::vector<Case> cases{{1, {1001, 1002, 1003, 1004, 1005, 1006, 1013}}, {2, {2001, 2002, 2003}}};
    // The godown number is put into both the detail filter and the department subquery, so each
    // case checks one godown's own list.
    for (const auto& c : cases) {
        const std::string g = std::to_string(c.godown);
        std::string sql =
            "select distinct(a.ihInvoiceid) from losSpecialInvoiceHeader a, losSpecialInvoicedetail b , ashops c, "
            "aPackageSettings where a.ihinvoiceid =b.idinvoiceid  and a.ihShopid=b.idShopid and b.reqqty>0 and "
            "b.despatch=0 and a.ihCancelled = 0 and b.idGodownid=" + g + " and a.ihShopid=c.shopid  and "
            "c.ActiveShop=1 and a.ihNoofOCDetails=0 and a.ihinvoiceid not in (select ihNoofOCDetails from "
            "losSpecialInvoiceHeader where ihNoofOCDetails >0  and a.ihShopid=losSpecialInvoiceHeader.ihShopid and "
            "ihtransfinished=1 and ihshopid in (select shopid from ashops where departmentid in (select "
            "departmentid from agodown where godownid = " + g + ")))";
        auto found = ids(sql);
        EXPECT_EQ(std::set<long>(found.begin(), found.end()), c.invoices) << "godown " << c.godown;
        // The set comparison alone would hide a repeated invoice. Comparing the row count with the
        // set size catches duplicates that distinct failed to remove.
        EXPECT_EQ(found.size(), c.invoices.size()) << "godown " << c.godown << ": an invoice listed twice";
    }
}

TEST_F(DemoDatabase, NextDespatchNumberContinuesEachGodownsPrefix) {
    struct Case {
        int godown;
        std::string prefix;
        long largest;
    };
    for (const Case& c : {Case{1, "SD1/", 5}, Case{2, "ND-", 1}}) {
        const std::string g = std::to_string(c.godown);
        // Reads the prefix set up for interface 5009, company 1 and the financial year flagged as
        // current. ASSERT_FALSE stops the case if the godown has none.
        auto prefix = connection_.OpenRecordset(
            "SELECT Prefix FROM aPrefix WHERE CompanyID = 1 AND FinancialId = (Select FinancialId from "
            "aFinancialYear where CurFinancialYear = 1) AND InterfaceID = 5009 and godownid=" + g);
        ASSERT_FALSE(prefix.Eof());
        EXPECT_EQ(prefix.Field(0).toString(), c.prefix);
        const std::string p = c.prefix, l = std::to_string(c.prefix.size());
        // Cuts the prefix length off each number and takes the numeric max of what is left. Only
        // numbers that start with the prefix, are longer than it, and end in a numeric tail count.
        // For example, godown 1 uses 'SD1/', l is 4, and 'SD1/5' leaves right(...,1) = '5', which
        // gives 5. isnull makes a godown without matches yield 0.
        auto largest = ids("Select isnull(max(convert(int,right(dhDespatchNo,len(dhDespatchNo)-" + l +
                           "))),0) from MEiSpecialDespatchToShopheader where dhGodownID = " + g +
                           " and len(dhDespatchNo)>len('" + p + "') and  isnumeric(isnull(right(dhDespatchNo,"
                           "len(dhDespatchNo)-" + l + "),0)) =1 and substring(dhDespatchNo,1,len('" + p + "'))='" +
                           p + "'");
        // An aggregate without GROUP BY always returns exactly one row, even when nothing matches.
        ASSERT_EQ(largest.size(), 1u);
        EXPECT_EQ(largest[0], c.largest) << "godown " << c.godown;
    }
}

TEST_F(DemoDatabase, RegisterCaptionsStartWithTheHiddenIdColumn) {
    db::Recordset rs = connection_.OpenRecordset(
        "select tc.columnheader,tc.columnname from atables t,  atablecolumns tc where t.tableid = tc.tableid and "
        "tablename ='MEiSpecialDespatchToShopheader'");
    std::vector<std::string> headers;
    // The captions are compared in the order the rows come back, and the query has no ORDER BY.
    for (; !rs.Eof(); rs.MoveNext()) headers.push_back(rs.Field(0).toString());
    const std::vector<std::string> expected{"Despatch Id", "Despatch No", "Despatch Date", "Invoice No",
                                            "Remarks", "Cancelled", "Despatch Done By", "Posted"};
    EXPECT_EQ(headers, expected);
}

TEST_F(DemoDatabase, UsersRightsCoverFullPartialAdminAndNone) {
    struct Case {
        int user;
        const char* rights;  // nullptr: no rights row
    };
    // User 4 has no rights row for interface 5009 but must still have a name. Every user needs a
    // lousers row for godown 1.
    for (const Case& c : {Case{1, "NEDP"}, Case{2, "NEP"}, Case{3, "ADMIN"}, Case{4, nullptr}, Case{5, "P"}}) {
        db::Recordset rs = connection_.OpenRecordset("select functionrights from louserrights where userid = " +
                                                     std::to_string(c.user) + " and interfaceid = 5009");
        if (c.rights == nullptr) {
            EXPECT_TRUE(rs.Eof()) << "user " << c.user;
        } else {
            ASSERT_FALSE(rs.Eof()) << "user " << c.user;
            EXPECT_EQ(rs.Field(0).toString(), c.rights);
        }
        db::Recordset name = connection_.OpenRecordset("select username from lousers where userid=" +
                                                       std::to_string(c.user) + " and godownid =1");
        EXPECT_FALSE(name.Eof()) << "user " << c.user << " has no name";
    }
}

TEST_F(DemoDatabase, ContextSettingsMatchTheDemoProcessDate) {
    db::Recordset package = connection_.OpenRecordset("select PackageDate, Alias from aPackageSettings where companyid=1");
    ASSERT_FALSE(package.Eof());
    // The stored package date must equal schema::demo::processDate(), which is what the date
    // windows in the register tests are measured from.
    EXPECT_EQ(vb::CDate(package.Field(0)), schema::demo::processDate());
    EXPECT_FALSE(vb::CBool(package.Field(1)));

    struct Case {
        int godown;
        bool locations;
        long backDays;
        const char* closeDate;
    };
    // Godown 1 uses location arrangement with 30 back days. Godown 2 does not, and has 10 back
    // days and a later close date. These values decide where each register's lower bound starts.
    for (const Case& c : {Case{1, true, 30, "2026-11-05"}, Case{2, false, 10, "2026-12-05"}}) {
        const std::string g = std::to_string(c.godown);
        db::Recordset godown = connection_.OpenRecordset("select LocationArrangement from aGodown where GodownId = " + g);
        ASSERT_FALSE(godown.Eof());
        EXPECT_EQ(vb::CBool(godown.Field(0)), c.locations);
        db::Recordset settings = connection_.OpenRecordset("select sNoBackDays from LOiSettings where Godownid=" + g);
        ASSERT_FALSE(settings.Eof());
        EXPECT_EQ(vb::CLng(settings.Field(0)), c.backDays);
        db::Recordset close = connection_.OpenRecordset("select closedate from vwGodownCloseDate where Godownid=" + g);
        ASSERT_FALSE(close.Eof());
        EXPECT_EQ(vb::CDate(close.Field(0)), vb::ParseDate(c.closeDate)) << "godown " << c.godown;
        // The view must give exactly one close date per godown. A second row would make the
        // register's bound ambiguous.
        close.MoveNext();
        EXPECT_TRUE(close.Eof()) << "one close date per godown";
    }
}

TEST_F(DemoDatabase, PackQuantityIsUnitsPerPackTimesTheUnitsCount) {
    struct Case {
        int item, packingType;
        double quantity;
    };
    // Each case names an item and a packing type together with the quantity the view must return.
    // For example, item 11 with packing type 4 must give 25.
    for (const Case& c : {Case{1, 1, 1}, Case{2, 2, 12}, Case{3, 3, 6}, Case{11, 4, 25}}) {
        db::Recordset rs = connection_.OpenRecordset("select Quantity from vwPackQuantity where ItemID= " +
                                                     std::to_string(c.item) + " and PackingTypeID= " +
                                                     std::to_string(c.packingType));
        ASSERT_FALSE(rs.Eof()) << "item " << c.item;
        // EXPECT_DOUBLE_EQ allows a few ULPs, so the view may return a floating value.
        EXPECT_DOUBLE_EQ(rs.Field(0).toDouble(), c.quantity);
    }
}

}  // namespace

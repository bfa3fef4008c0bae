// Every statement the module sends, built by the module's own functions
// (SpecialDespatchToShop/data/) with sample arguments, translated by the
// SQLite backend and run against the demo database: the rows SQL Server
// would return. Look-ups and list fills go through the suite component's own
// statement builders, as CommonDb sends them. Each test runs inside a
// transaction that is rolled back, so all of them see the demo data as
// created.

#include <unistd.h>

#include <filesystem>

#include "SpecialDespatchToShop/data/CancelStatements.h"
#include "SpecialDespatchToShop/data/CurrencyStatements.h"
#include "SpecialDespatchToShop/data/EntryStatements.h"
#include "SpecialDespatchToShop/data/ItemStatements.h"
#include "SpecialDespatchToShop/data/LookupStatements.h"
#include "SpecialDespatchToShop/data/PendingStatements.h"
#include "SpecialDespatchToShop/data/PrintStatements.h"
#include "SpecialDespatchToShop/data/QuantityStatements.h"
#include "SpecialDespatchToShop/data/RegisterStatements.h"
#include "SpecialDespatchToShop/data/ReservationStatements.h"
#include "SpecialDespatchToShop/data/SaveStatements.h"
#include "SpecialDespatchToShop/data/ScanStatements.h"
#include "SpecialDespatchToShop/data/SerialStatements.h"
#include "platform/db/Error.h"
#include "schema/SuiteDatabase.h"
#include "suite/CommonDb.h"
#include "tests/sqlite/Fixture.h"

namespace db::sqlite::testing {
namespace {

namespace sql = despatch::sql;
using namespace despatch;

/// The statements CommonDb sends for the module's look-ups and list fills.
std::string text(const sql::Lookup& l) { return suite::CommonDb::fieldStatement(l.source, l.field, l.condition); }
// nextMaxNoStatement takes only the source and field, so any condition in the Lookup is not passed
// on. Its result in SavingANewDespatch is the current largest id.
std::string nextMaxNo(const sql::Lookup& l) { return suite::CommonDb::nextMaxNoStatement(l.source, l.field); }
// Each overload picks the CommonDb builder for its fill type. A ListFill yields value and text
// column pairs, such as the "1, 'Piece'" rows expected from PackingTypes.
std::string text(const sql::ListFill& f) {
    return suite::CommonDb::listStatement(f.source, f.valueField, f.textField, f.condition);
}
std::string text(const sql::ListViewFill& f) {
    return suite::CommonDb::listViewStatement(f.source, f.condition, f.columns);
}

// Pairs one statement with its expected rows as text. Rows are joined by " | " and columns by ",
// ". Text sits in single quotes with inner apostrophes left as they are, and dates sit between #
// signs. An empty string means no rows.
struct Case {
    std::string tsql;
    const char* rows;
};

class CorpusTest : public ::testing::Test {
protected:
    // The file name carries the process id, so separate test processes never share one database
    // file. The function-local static fixes the name on first call, so suite set-up, each SetUp
    // and suite tear-down all use the same path.
    static std::string path() {
        static const std::string p = (std::filesystem::temp_directory_path() /
                                      ("sqlite-corpus-" + std::to_string(::getpid()) + ".db"))
                                         .string();
        return p;
    }
    // The demo database is built once for the whole suite. Tests stay independent through the
    // per-test transaction, not by rebuilding.
    static void SetUpTestSuite() {
        schema::CreateOptions options;
        options.force = true;
        schema::createSuiteDatabase(path(), options);
    }
    static void TearDownTestSuite() {
        // The -wal and -shm companion files go with the main file. remove returns false instead of
        // throwing when one of them does not exist.
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path() + suffix);
    }

    // A fresh backend is opened for each test. Its clock returns the member now through the
    // captured this, so every statement sees 2026-12-11 11:00 unless a test changes now. The
    // pending-invoice durations and the stamped update time depend on that value.
    void SetUp() override {
        db = std::make_unique<SqliteBackend>(path(), [this] { return now; });
        schema::registerSuiteProcedures(*db);
        // Every insert, update and procedure call a test makes stays inside this transaction. The
        // rollback in TearDown undoes them, so each test starts from the demo data as created.
        db->begin();
    }
    void TearDown() override { db->rollback(); }

    // rows sends T-SQL through the backend's translation with the given parameters. nativeRows
    // bypasses translation to inspect stored values: flags come back as 1 and 0 and dates as plain
    // quoted text, not True/False or #…# literals.
    std::string rows(const std::string& tsql, std::vector<vb::Variant> params = {}) {
        return show(db->query(tsql, params));
    }
    std::string nativeRows(const std::string& sql) { return show(db->queryNative(sql)); }
    // The returned count is the number of rows the statement touched. The save, edit and cancel
    // tests compare it against exact figures.
    long execute(const std::string& tsql, const std::vector<vb::Variant>& params = {}) {
        return db->execute(tsql, params);
    }
    void call(const sql::ProcedureCall& procedure) {
        std::vector<vb::Variant> params = procedure.parameters;
        db->callProcedure(procedure.name, params);
    }

    // A thrown Error is recorded as a failure for that one statement, and the loop goes on. So a
    // statement the backend cannot translate does not hide the results of the cases after it.
    void check(const std::vector<Case>& cases) {
        for (const auto& c : cases) {
            try {
                EXPECT_EQ(rows(c.tsql), c.rows) << c.tsql;
            } catch (const Error& e) {
                ADD_FAILURE() << c.tsql << "\n  failed: " << e.description();
            }
        }
    }

    // The clock lambda returns this member's current value, so assigning it inside a test moves
    // the backend's time for the rest of that test.
    vb::Date now = at(2026, 12, 11, 11, 0, 0);
    std::unique_ptr<SqliteBackend> db;
};

// Party types "V" and "D" both lead to currency 2 at 3.75. An empty string is how a builder
// answers for a type it does not know, and that is checked without running anything.
TEST_F(CorpusTest, ExchangeRates) {
    check({
        {currencysql::ExchangeRate("V", 2, 1), "2, 3.75d"},
        {currencysql::ExchangeRate("c", 3, 1), "3, 4.1d"},
        {currencysql::ExchangeRate("D", 3, 1), "2, 3.75d"},
        {currencysql::ExchangeRate("A", 101, 1), "1, 1d"},
        {currencysql::ExchangeRate("Z", 1, 1), "1, 1d"},
        {currencysql::ExchangeRate("B", 1, 1), "1, 1d"},
        {currencysql::PartyCurrency("Z", 1, 1), "1"},
        {currencysql::PartyCurrency("D", 3, 1), "2"},
        {currencysql::PartyCurrency("V", 2, 1), "2"},
        {currencysql::PartyCurrency("A", 101, 1), "1"},
    });
    // A party type outside the tables has no statement.
    EXPECT_EQ(currencysql::ExchangeRate("X", 1, 1), "");
    EXPECT_EQ(currencysql::PartyCurrency("C", 3, 1), "");
}

// SerialsIssuedWithInvoice filters by item as well as by invoice, so item 7 of invoice 1006 yields
// no rows. BreakdownFlagsOfItems puts every item id into one statement and returns an empty
// statement for an empty list.
TEST_F(CorpusTest, ItemFlagsUnitsAndPacks) {
    check({
        {itemsql::ItemUnits(11), "2"},
        {itemsql::SerialNoDuplication(7), "True"},
        {itemsql::SerialNoDuplication(6), "False"},
        {itemsql::ExpiryDays(4), "180"},
        {itemsql::SerialNoActive(6), "True"},
        {itemsql::SerialsIssuedWithInvoice(1006, 1, 6),
         "5008, 1, 1006, 1, 6, 'PX1-0007', 1d, 1, 1d, False, False, 0d | 5008, 1, 1006, 2, 6, 'PX1-0008', 1d, 1, 1d, "
         "False, False, 0d"},
        {itemsql::SerialsIssuedWithInvoice(1006, 1, 7), ""},
        {itemsql::PackingTypeCapacity(2, 1), "12d"},
        {itemsql::UnitCounts(1), "1"},
        {entrysql::PackCapacity(1, 2), "2, 12d, 1"},
        {text(quantitysql::PackQuantity(1, 2)), "12d"},
        {text(quantitysql::PackingTypes()), "1, 'Piece' | 2, 'Carton of 12' | 3, 'Pack of 6' | 4, 'Bag of 25 kg'"},
        {text(quantitysql::PackingTypeName(2)), "'Carton of 12'"},
        {text(reservationsql::ItemBarcode(1, 1)), "'2900000000011'"},
        {entrysql::BreakdownFlagsOfItems({1, 4, 6}), "1, 0, False | 4, 180, False | 6, 0, True"},
    });
    // No items: no statement.
    EXPECT_EQ(entrysql::BreakdownFlagsOfItems({}), "");
}

// Some look-ups return more than one row, such as UserName giving the name twice. A list-view
// layout requested under a form name with no stored layout returns no rows at all.
TEST_F(CorpusTest, RegisterAndSettings) {
    // The register list is built once and reused. RegisterRow wraps it with an edited-row or
    // new-row condition to re-read a single despatch from the same query.
    const std::string list = registersql::RegisterList(at(2026, 11, 11), 1);
    check({
        {list,
         "2, 'SD1/2', #2026-12-02 00:00:00.000#, 'SI/HS/1011', 'Soap for the weekend promotion', 'No', 'K. Das', "
         "'No' | 3, 'SD1/3', #2026-12-05 00:00:00.000#, 'SI/MS/1012', 'Milk by batch', 'No', 'M. Ortega', 'Yes' | "
         "4, 'SD1/4', #2026-12-08 00:00:00.000#, 'SI/HS/1013', 'Rice top-up', 'Yes', 'K. Das', 'No' | 5, 'SD1/5', "
         "#2026-12-10 00:00:00.000#, 'SI/MS/1014', 'Phones and yoghurt', 'No', 'M. Ortega', 'No'"},
        {registersql::RegisterRow(list, registersql::EditedRowCondition(4)),
         "4, 'SD1/4', #2026-12-08 00:00:00.000#, 'SI/HS/1013', 'Rice top-up', 'Yes', 'K. Das', 'No'"},
        {registersql::RegisterRow(list, registersql::NewRowCondition(5)),
         "5, 'SD1/5', #2026-12-10 00:00:00.000#, 'SI/MS/1014', 'Phones and yoghurt', 'No', 'M. Ortega', 'No'"},
        {registersql::GridHeaders("MEiSpecialDespatchToShopheader"),
         "'Despatch Id', 'dhDespatchID' | 'Despatch No', 'dhDespatchNo' | 'Despatch Date', 'dhdespatchdate' | "
         "'Invoice No', 'IhInvoiceNo' | 'Remarks', 'dhRemarks' | 'Cancelled', 'dhcancelled' | 'Despatch Done By', "
         "'dhCarrier' | 'Posted', 'dhposted'"},
        {registersql::UserRights(1), "'NEDP'"},
        {registersql::RefreshInvoiceOf(1, 5), "1014, 2"},
        {text(registersql::AliasEnabled()), "False"},
        {text(registersql::AliasCaption(1)), "'Outlet'"},
        {text(registersql::BackDays(1)), "30"},
        {text(registersql::CloseDate(1)), "#2026-11-05 00:00:00.000#"},
        {text(lookupsql::UserName(1)), "'Ravi Menon' | 'Ravi Menon'"},
        {text(lookupsql::ErrorLogUserName(1, 1)), "'Ravi Menon'"},
        {text(lookupsql::DespatchPosted(1, 3)), "True"},
        {text(lookupsql::LocationArrangement(1)), "True"},
        {lookupsql::ListViewLayout("SpecialDespatchtoshop", "lvwDespatch", "SpecialDespatchToShop"),
         "1, 0, 600, 0 | 1, 1, 0, 0 | 1, 2, 0, 0 | 1, 3, 1200, 0 | 1, 4, 3000, 0 | 1, 5, 1500, 1 | 1, 6, 1300, 0 | "
         "1, 7, 1200, 1 | 1, 8, 1500, 1 | 1, 9, 1200, 1 | 1, 10, 0, 0 | 1, 11, 0, 0 | 1, 12, 0, 0 | 1, 13, 0, 1 | "
         "1, 14, 0, 0 | 1, 15, 0, 0"},
        {lookupsql::ListViewLayout("Special Despatch", "lvwDespatch", "SpecialDespatchToShop"), ""},
        {text(quantitysql::LineEditRights(1, 1)), "'NEDP'"},
    });
    // Rewriting the despatch flags with their own values touches every line of the invoice.
    EXPECT_EQ(execute(registersql::RefreshDespatchFlags(1014, 2)), 2);
}

// RangeDespatches takes its date as "yyyy/mm/dd" text and includes a despatch dated on that very
// day. From 2026/12/05 it lists despatches 3, 4 and 5, but not 2, which is dated 2026-12-02.
TEST_F(CorpusTest, PrintingAndPrintRange) {
    check({
        {text(printsql::CompanyField("name", 1)), "'Velmoran Trading Company'"},
        {text(printsql::CompanyField("Address1", 1)), "'14 Harbour Road'"},
        {printsql::NoteItems(1, 5), "'Mobile Phone X1', 'PCS', 2d | 'Yoghurt 500 g', 'PCS', 3d"},
        {printsql::UserName(1, 1), "'Ravi Menon'"},
        {printsql::GodownAddress(1),
         "'Central Godown', 'Plot 7, Dockside Industrial Estate', 'Port Velmor', 'Velmoria', '0412 555 100', "
         "'0412 555 101'"},
        {printsql::NoteDespatch(1, 5),
         "'SD1/5', #2026-12-10 00:00:00.000#, 'SI/MS/1014', 'Phones and yoghurt' | 'SD1/5', #2026-12-10 "
         "00:00:00.000#, 'SI/MS/1014', 'Phones and yoghurt'"},
        {printsql::RangeDespatches("2026/12/05", 1), "3, 'SD1/3' | 4, 'SD1/4' | 5, 'SD1/5'"},
    });
}

// LargestRunningNumber reads 5 from "SD1/5" and 1 for the "ND-" prefix of godown 2. A prefix that
// matches nothing gives a row holding 0, not an empty result.
TEST_F(CorpusTest, EntryFormHeaderAndNumbering) {
    check({
        {entrysql::DespatchHeader(1, 5),
         "5, 1, 'SD1/5', #2026-12-10 00:00:00.000#, 2, 1014, 'Phones and yoghurt', 'M. Ortega', 'VEL-2290', False, "
         "False, NULL, 2, 1, 1, 1d, 1d, '1:-1:', False, #2026-12-10 16:05:00.000#"},
        {entrysql::PackageAccounts(1), "101, 102"},
        {text(entrysql::GodownDepartment(1)), "1"},
        {entrysql::DespatchNoPrefix(1, 1), "'SD1/'"},
        {entrysql::LargestRunningNumber("SD1/", 1), "5"},
        {entrysql::LargestRunningNumber("ND-", 2), "1"},
        // A prefix with an apostrophe stays one literal.
        {entrysql::LargestRunningNumber("O'K/", 1), "0"},
        {text(entrysql::PendingShops(1)), "1, 'Harbour Street Shop' | 2, 'Market Square Shop' | 6, 'Riverside Shop'"},
        {text(entrysql::ActiveShops()),
         "1, 'Harbour Street Shop' | 2, 'Market Square Shop' | 4, 'North Gate Shop' | 5, 'Hill Road Shop' | 6, "
         "'Riverside Shop'"},
        {text(entrysql::EditedInvoice(1014, 2)), "1014, 'SI/MS/1014'"},
        {text(entrysql::SmallestShipment()), "1"},
    });
}

// The InvoiceLines statement carries no ORDER BY of its own, so one is appended to fix the row
// order before comparing. The details of despatch 5 read here are the counts EditingADespatch
// later deletes: two saved lines, one expiry issue, two serial issues and two location issues.
TEST_F(CorpusTest, InvoiceLinesAndStock) {
    check({
        {entrysql::ShopPendingInvoices(1, 2), "1002, 'SI/MS/1002'"},
        {text(entrysql::InvoiceLines(1002, 1, 2, 1)) + " order by iditemid",
         "'RICE5', 'Basmati Rice 5 kg', '38.000', 'Piece', '38.000', '38.000', '38.000', 1, 1, 7.5d, 1, 'PCS' | "
         "'MILK1L', 'UHT Milk 1 L', '12.000', 'Piece', '12.000', '12.000', '12.000', 4, 1, 0.95d, 1, 'PCS' | "
         "'PHONEX1', 'Mobile Phone X1', '3.000', 'Piece', '3.000', '3.000', '3.000', 6, 1, 210d, 1, 'PCS'"},
        {entrysql::InvoiceRemarks(1002, 2), "'Rice over two racks, milk by batch, phones by serial'"},
        {entrysql::SavedDespatchLines(1, 5), "1, 6, 2d, 2d, NULL, 1, 2d, 'PCS', 210d | 1, 5, 3d, 3d, NULL, 1, 3d, 'PCS', 0.6d"},
        {text(entrysql::ItemCode(3)), "'SOAP'"},
        {text(entrysql::ItemDescription(3)), "'Bath Soap 125 g'"},
        {text(entrysql::PackingTypeCode(1)), "'PCS'"},
        {entrysql::GodownItemStock(1, 1), "1, 1, 60d, 0d, 54d, 0d, 6d"},
        {entrysql::ItemsWithSerialsOfInvoice(1006, 1), "6"},
        {entrysql::ItemsWithSerialsOfInvoice(1005, 1), ""},
        {entrysql::ExpiryIssueDetails(1, 5), "5009, 1, 5, 1, 5, 3d, #2026-12-20 00:00:00.000#, 'Y101', 1, 3d, False"},
        {entrysql::SerialIssueDetails(1, 5),
         "5009, 1, 5, 1, 6, 'PX1-0001', 1d, 1, 1d, False, False, 0d | 5009, 1, 5, 2, 6, 'PX1-0002', 1d, 1, 1d, "
         "False, False, 0d"},
        {entrysql::LocationIssueDetails(1, 5),
         "5009, 1, 5, 1, 4, 6, 2d, 1, 2d, True, False, 'C-01 Secure Cage' | 5009, 1, 5, 2, 3, 5, 3d, 1, 3d, True, "
         "False, 'B-01 Cold Room'"},
        {savesql::ExpiryArrivalsOfItem(4, 1), "180, 4, 4, 5001, 1, 501"},
    });
}

// NextDespatchId reads the current largest despatch id, 5, not the next free one;
// SavingANewDespatch then inserts id 6. InvoiceRate takes the column name, so one builder serves
// all three rate columns, and the third of these holds text.
TEST_F(CorpusTest, SaveChecks) {
    check({
        {savesql::GodownCloseDate(1), "#2026-11-05 00:00:00.000#"},
        {text(savesql::DespatchPosted(1, 3)), "True"},
        {text(savesql::DespatchPosted(1, 5)), "False"},
        // One row per line of the live despatch: the look-up reads the first.
        {text(savesql::DespatchOfInvoice(1014, 2, 1)), "'SD1/5' | 'SD1/5' | 'SD1/5' | 'SD1/5'"},
        {text(savesql::DespatchOfInvoice(1002, 2, 1)), ""},
        {nextMaxNo(savesql::NextDespatchId(1)), "5"},
        {text(savesql::InvoiceRate("ihexchangerate", 1002, 2)), "1d"},
        {text(savesql::InvoiceRate("ihdepexrate", 1002, 2)), "1d"},
        {text(savesql::InvoiceRate("ihexchangerates", 1002, 2)), "'1:-1:'"},
        {text(savesql::GodownDepartment(1)), "1"},
    });
}

// Item codes match without regard to case, so "rice5" finds item 1. An apostrophe in a code stays
// inside its literal and gives no row rather than an error.
TEST_F(CorpusTest, BarcodesAndReservations) {
    check({
        {scansql::BarcodeItem("2900000000011"), "1"},
        {scansql::BarcodePack("2900000000011"), "1, 1"},
        {scansql::BarcodePack("2900000000103"), ""},
        {scansql::ItemByCode("rice5"), "1"},
        {scansql::ItemByCode("it's"), ""},
        {text(scansql::ItemCodeDuplication()), "False"},
        {text(reservationsql::SpecialInvoices("2900000000035", 1)),
         "'Harbour Street Shop', 'Hotel Meridian', 'Special', 'SI/HS/1001', #2026-12-08 10:15:00.000#, 24d, 'Yes' | "
         "'Market Square Shop', 'Market Square Canteen', 'Special', 'SI/MS/1004', #2026-12-10 16:00:00.000#, 6d, "
         "'No' | 'Market Square Shop', 'Market Square Canteen', 'Special', 'SI/MS/1007', #2026-12-07 10:00:00.000#, "
         "5d, 'Yes' | 'Market Square Shop', 'Market Square Canteen', 'Special', 'SI/MS/1008', #2026-12-08 "
         "10:00:00.000#, 5d, 'Yes'"},
        {text(reservationsql::HQIssues("2900000000035", 1)),
         "'Market Square Shop', 'HQ1/77', #2026-12-09 00:00:00.000#, 20d, 'Yes'"},
    });
}

// The last argument names the despatch being edited, with 0 meaning none. With 5, the serials
// PX1-0001 and PX1-0002 that despatch 5 issued are listed again. Batch and serial texts match
// regardless of case, and "cr-a " with its trailing space still finds stock.
TEST_F(CorpusTest, SerialLocationAndExpiryStock) {
    check({
        {quantitysql::SerialStock(1, 6, 0),
         "'PX1-0003', 1, 6, 1, 1d, 1d | 'PX1-0004', 1, 6, 1, 1d, 1d | 'PX1-0005', 1, 6, 1, 1d, 1d | 'PX1-0006', 1, "
         "6, 1, 1d, 1d"},
        // Editing despatch 5: its own issues count as stock again.
        {quantitysql::SerialStock(1, 6, 5),
         "'PX1-0001', 1, 6, 1, 1d, 1d | 'PX1-0002', 1, 6, 1, 1d, 1d | 'PX1-0003', 1, 6, 1, 1d, 1d | 'PX1-0004', 1, "
         "6, 1, 1d, 1d | 'PX1-0005', 1, 6, 1, 1d, 1d | 'PX1-0006', 1, 6, 1, 1d, 1d"},
        {serialsql::SerialNumberStock(1, 7, "cr-a ", 0), "12d"},
        {quantitysql::LocationStock(1, 1, 0), "1, 1, 35d, 'A-01 Dry Goods' | 2, 1, 25d, 'A-02 Dry Goods'"},
        {quantitysql::LocationStock(1, 6, 5), "4, 6, 8d, 'C-01 Secure Cage'"},
        {quantitysql::OneLocationStock(1, 1, 0, "A-02 Dry Goods"), "2, 1, 25d, 'A-02 Dry Goods'"},
        {quantitysql::OneLocationStock(1, 1, 0, "Rack's end"), ""},
        {quantitysql::BatchList(1, 4, 0),
         "#2027-01-15 00:00:00.000#, 1, 4, 12d, 'M2611' | #2027-03-01 00:00:00.000#, 1, 4, 24d, 'M2612'"},
        {quantitysql::BatchList(1, 5, 5),
         "#2026-12-20 00:00:00.000#, 1, 5, 10d, 'Y101' | #2026-12-28 00:00:00.000#, 1, 5, 8d, 'Y101' | "
         "#2027-01-05 00:00:00.000#, 1, 5, 12d, 'Y102'"},
        {quantitysql::BatchStock(1, 4, "m2612", 0), "#2027-03-01 00:00:00.000#, 24d"},
    });
}

// An ORDER BY is appended so the rows compare in a fixed order. The duration column is padded to a
// fixed width, with hours and minutes right-aligned, as '       2 Hrs   0 Mts' shows.
TEST_F(CorpusTest, PendingSpecialInvoices) {
    // Due 2026-12-10 with the creation time 10:15, against the package date
    // 2026-12-11 at the clock's 11:00: 25 hour boundaries, 1485 minutes.
    EXPECT_EQ(rows(text(pendingsql::PendingInvoices(1)) + " order by a.ihInvoiceid"),
              "1001, 'SI/HS/1001', #2026-12-10 00:00:00.000#, 'Harbour Street Shop', '      25 Hrs  45 Mts', 'Yes', "
              "1 | 1002, 'SI/MS/1002', #2026-12-11 00:00:00.000#, 'Market Square Shop', '       2 Hrs   0 Mts', "
              "'Yes', 2 | 1003, 'SI/HS/1003', #2026-12-12 00:00:00.000#, 'Harbour Street Shop', '      27 Hrs  30 "
              "Mts', 'Yes', 1 | 1004, 'SI/MS/1004', #2026-12-12 00:00:00.000#, 'Market Square Shop', '      29 Hrs   "
              "0 Mts', 'No', 2 | 1005, 'SI/RS/1005', #2026-12-11 00:00:00.000#, 'Riverside Shop', '       0 Hrs  45 "
              "Mts', 'Yes', 6 | 1006, 'SI/RS/1006', #2026-12-11 00:00:00.000#, 'Riverside Shop', '       3 Hrs  40 "
              "Mts', 'Yes', 6 | 1013, 'SI/HS/1013', #2026-12-08 00:00:00.000#, 'Harbour Street Shop', '      72 Hrs   "
              "0 Mts', 'Yes', 1");
    // Invoice 1001, one of the pending invoices listed above, reads False here.
    EXPECT_EQ(rows(pendingsql::InvoiceUsed(1001, 1)), "False");
}

// The steps run in the order a cancellation sends them. It reads the invoice of despatch 2 and
// marks the header with the reason. Then it reverses stock, marks the issue details and releases
// the invoice.
TEST_F(CorpusTest, CancellingADespatch) {
    EXPECT_EQ(rows(cancelsql::DespatchInvoice(1, 2)), "1011, 1");
    // The reason goes in as a bound parameter, so its apostrophe is stored unchanged, as the
    // native read at the end shows.
    const std::vector<vb::Variant> reason{vb::Variant("Shop's closed")};
    EXPECT_EQ(execute(cancelsql::CancelHeader(1, 2), reason), 1);
    // Cancelled now: a second cancellation changes nothing.
    EXPECT_EQ(execute(cancelsql::CancelHeader(1, 2), reason), 0);
    // Posted despatches are not cancelled either.
    EXPECT_EQ(execute(cancelsql::CancelHeader(1, 3), reason), 0);
    // ReverseStock runs as a procedure after the header is marked. Its effect on stock is not
    // checked here.
    call(cancelsql::ReverseStock(1, 2));
    const struct {
        std::string tsql;
        long touched;
    } steps[] = {
        {cancelsql::CancelLocationIssues(1, 2), 1},
        {cancelsql::CancelExpiryIssues(1, 2), 0},
        {cancelsql::CancelSerialIssues(1, 2), 0},
        {cancelsql::ReleaseInvoice(1, 1011, 1), 1},
    };
    // Despatch 2 has one location issue and no expiry or serial issues. So only the location step
    // and the invoice release touch a row.
    for (const auto& s : steps) EXPECT_EQ(execute(s.tsql), s.touched) << s.tsql;
    // Read natively, the cancelled flag comes back as 1 rather than True.
    EXPECT_EQ(nativeRows("SELECT dhcancelled, dhCancelledRemarks FROM MEiSpecialDespatchToShopheader "
                         "WHERE dhDespatchID = 2 AND dhGodownID = 1"),
              "1, 'Shop's closed'");
    EXPECT_EQ(nativeRows("SELECT lidCancel FROM loiLocationIssueDetails WHERE lidInterfaceId = 5009 AND "
                         "lidTransactionId = 2"),
              "1");
    EXPECT_EQ(nativeRows("SELECT despatch FROM losSpecialInvoiceDetail WHERE idInvoiceID = 1011"), "0");
}

TEST_F(CorpusTest, SavingANewDespatch) {
    // The statements a save sends, in order: numbering, header, lines,
    // stock, the invoice mark, issue details.
    ASSERT_EQ(rows(nextMaxNo(savesql::NextDespatchId(1))), "5");
    // The values bind in order to kInsertHeader's placeholders, so they must follow that
    // statement's column order. The id is 6, one above the largest id read just before.
    const std::vector<vb::Variant> header{
        vb::Variant(6),   vb::Variant("SD1/6"),   vb::Variant(1),        vb::Variant("2026/12/11"),
        vb::Variant(1),   vb::Variant(2),         vb::Variant(1002),     vb::Variant("R. Menon"),
        vb::Variant("VEL-1"), vb::Variant(1.0),   vb::Variant(1.0),      vb::Variant("1:-1:"),
        vb::Variant("It's urgent"), vb::Variant(1)};
    EXPECT_EQ(execute(std::string(savesql::kInsertHeader), header), 1);
    const std::vector<vb::Variant> line{vb::Variant(6),   vb::Variant(1),    vb::Variant(2),    vb::Variant(1),
                                        vb::Variant(1),   vb::Variant(7.5),  vb::Variant(38.0), vb::Variant(38.0),
                                        vb::Variant(1),   vb::Variant(38.0)};
    // The native read below finds 38 in both ddinvQty and ddItemGoodQty for this single line.
    EXPECT_EQ(execute(std::string(savesql::kInsertLine), line), 1);
    call(savesql::UpdateStock(1, 6, "F"));
    // All three lines of invoice 1002 are marked, matching the three items InvoiceLines listed for
    // it, even though the despatch saved only one line.
    EXPECT_EQ(execute(savesql::MarkInvoiceDespatched(1002, 1, 2)), 3);
    // Each delete before an insert finds nothing for a new despatch, hence 0. EditingADespatch
    // shows the same deletes removing the existing details of despatch 5.
    EXPECT_EQ(execute(savesql::DeleteExpiryIssues(1, 6)), 0);
    const std::vector<vb::Variant> expiry{vb::Variant(5009), vb::Variant(1),    vb::Variant(6),   vb::Variant(1),
                                          vb::Variant(at(2026, 12, 20)), vb::Variant(4), vb::Variant(12.0),
                                          vb::Variant(1),    vb::Variant(12.0), vb::Variant("M2611")};
    EXPECT_EQ(execute(std::string(savesql::kInsertExpiryIssue), expiry), 1);
    EXPECT_EQ(execute(savesql::DeleteSerialIssues(1, 6)), 0);
    const std::vector<vb::Variant> serial{vb::Variant(5009), vb::Variant(1), vb::Variant(6),   vb::Variant(1),
                                          vb::Variant("PX1-0003"), vb::Variant(6), vb::Variant(1.0),
                                          vb::Variant(1),    vb::Variant(1.0)};
    EXPECT_EQ(execute(std::string(savesql::kInsertSerialIssue), serial), 1);
    EXPECT_EQ(execute(savesql::DeleteLocationIssues(1, 6)), 0);
    const std::vector<vb::Variant> location{vb::Variant(5009), vb::Variant(1), vb::Variant(6),    vb::Variant(1),
                                            vb::Variant(1),    vb::Variant(1), vb::Variant(38.0), vb::Variant(1),
                                            vb::Variant(38.0)};
    EXPECT_EQ(execute(std::string(savesql::kInsertLocationIssue), location), 1);

    // The despatch date, passed as "2026/12/11" text, is stored as '2026-12-11 00:00:00.000', and
    // the remark keeps its apostrophe.
    EXPECT_EQ(nativeRows("SELECT dhDespatchNo, dhdespatchdate, dhRemarks, dhcancelled FROM "
                         "MEiSpecialDespatchToShopheader WHERE dhDespatchID = 6 AND dhGodownID = 1"),
              "'SD1/6', '2026-12-11 00:00:00.000', 'It's urgent', 0");
    EXPECT_EQ(nativeRows("SELECT ddinvQty, ddItemGoodQty FROM MEiSpecialDespatchToShopdetail WHERE ddDespatchid = 6"),
              "38, 38");
    EXPECT_EQ(nativeRows("SELECT eidExpiryDate, eidItemQty FROM loiExpiryIssueDetails WHERE eidTransactionId = 6"),
              "'2026-12-20 00:00:00.000', 12");
    // The register row of the new despatch, as the refresh reads it.
    EXPECT_EQ(rows(registersql::RegisterRow(registersql::RegisterList(at(2026, 11, 11), 1),
                                            registersql::NewRowCondition(6))),
              "6, 'SD1/6', #2026-12-11 00:00:00.000#, 'SI/MS/1002', 'It's urgent', 'No', 'R. Menon', 'No'");
    // Numbering goes on from it.
    EXPECT_EQ(rows(entrysql::LargestRunningNumber("SD1/", 1)), "6");
    // Invoice 1002, which had no despatch in SaveChecks, now yields SD1/6, in three rows.
    EXPECT_EQ(rows(text(savesql::DespatchOfInvoice(1002, 2, 1))), "'SD1/6' | 'SD1/6' | 'SD1/6'");
}

// The edit updates the open header of despatch 5 and stamps its time. It then backs out stock with
// "R" and deletes the lines and every kind of issue detail.
TEST_F(CorpusTest, EditingADespatch) {
    const std::vector<vb::Variant> header{vb::Variant(1),   vb::Variant("K. Das"), vb::Variant("VEL-9"),
                                          vb::Variant(1.0), vb::Variant(1.0),      vb::Variant("1:-1:"),
                                          vb::Variant("Edited"), vb::Variant(1),   vb::Variant(1),
                                          vb::Variant(5)};
    // The despatch id is the last value bound. The loop below swaps only that value to aim the
    // same update at despatches 3 and 4.
    EXPECT_EQ(execute(std::string(savesql::kUpdateOpenHeader), header), 1);
    // Posted (3) and cancelled (4) despatches are no longer open.
    for (int despatch : {3, 4}) {
        std::vector<vb::Variant> closed = header;
        closed.back() = vb::Variant(despatch);
        EXPECT_EQ(execute(std::string(savesql::kUpdateOpenHeader), closed), 0) << despatch;
    }
    // StampUpdateTime writes the backend clock, so updatetime reads back as the fixture's now,
    // 2026-12-11 11:00.
    EXPECT_EQ(execute(savesql::StampUpdateTime(1, 5)), 1);
    EXPECT_EQ(nativeRows("SELECT updatetime, dhRemarks FROM MEiSpecialDespatchToShopheader WHERE dhDespatchID = 5 "
                         "AND dhGodownID = 1"),
              "'2026-12-11 11:00:00.000', 'Edited'");
    call(savesql::UpdateStock(1, 5, "R"));
    // Each count matches what InvoiceLinesAndStock read for despatch 5: two lines, one expiry
    // issue, two serial issues and two location issues.
    EXPECT_EQ(execute(savesql::DeleteLines(1, 5)), 2);
    EXPECT_EQ(execute(savesql::DeleteExpiryIssues(1, 5)), 1);
    EXPECT_EQ(execute(savesql::DeleteSerialIssues(1, 5)), 2);
    EXPECT_EQ(execute(savesql::DeleteLocationIssues(1, 5)), 2);
}

}  // namespace
}  // namespace db::sqlite::testing

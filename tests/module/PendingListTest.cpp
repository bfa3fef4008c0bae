// The pending special invoices list: which invoices it lists and how
// (confirmed first and blue, the elapsed time worked out by the database),
// sorting on a header click, the search, and picking an invoice, which opens
// the entry form for a confirmed one and refuses an unconfirmed one.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "RegisterFixture.h"
#include "SpecialDespatchToShop/common/SessionContext.h"
#include "SpecialDespatchToShop/dialogs/frmPendingMaster.h"
#include "SpecialDespatchToShop/entryform/frmDespatchToShop.h"
#include "platform/forms/Keys.h"
#include "platform/forms/ListView.h"
#include "tests/support/CaseName.h"

namespace despatch {
namespace {

using testing::RegisterTest;
using Texts = std::vector<std::string>;

// Dereferences the parsed key without a check, so only names the parser knows may be passed.
forms::KeyStroke key(const char* name) { return *forms::parseKeyName(name); }

// The refusal text under the default caption; TheCaptionStartsTheRefusal shows the text is the
// caption followed by not Confirmed.
constexpr const char* kNotConfirmedMessage = "Pending Special Invoices not Confirmed";

/// What the entry form held while it was shown by a pick.
struct EntrySeen {
    std::string entryMode;
    // Both ids keep -1 when their combo has no selection.
    std::int32_t shopId = -1;
    std::int32_t invoiceId = -1;
    std::string shop;
    std::string invoice;
    // The form that owns the entry form, compared against the list to show which form showed it.
    const forms::Form* owner = nullptr;
    bool modal = false;
    int lines = 0;
};

// Adds the pending list to the register fixture, with a modal hook that records the entry form's
// state.
class PendingListTest : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        // The snapshot is taken inside the modal hook, while the entry form is shown and holds the
        // picked shop and invoice. Every other modal form is ignored.
        onModal = [this](forms::Form& form) {
            if (form.Name() != "frmDespatchToShop") return;
            auto& entry = static_cast<frmDespatchToShop&>(form);
            EntrySeen seen;
            seen.entryMode = Session().EntryMode;
            // ItemData is read only for a selected entry, since a ListIndex below 0 names no
            // entry.
            if (entry.cboShop.ListIndex() >= 0) seen.shopId = entry.cboShop.ItemData(entry.cboShop.ListIndex());
            if (entry.cboIssueNoteNo.ListIndex() >= 0)
                seen.invoiceId = entry.cboIssueNoteNo.ItemData(entry.cboIssueNoteNo.ListIndex());
            seen.shop = entry.cboShop.Text();
            seen.invoice = entry.cboIssueNoteNo.Text();
            seen.owner = entry.Owner();
            seen.modal = entry.isModal();
            seen.lines = entry.lvwDespatch.ListItems().Count();
            entrySeen = seen;
        };
    }

    /// The list as the register's New leaves it: the register loaded (the
    /// suite components exist), the entry form holding the connection.
    frmPendingMaster& showList() {
        FrmMaster& master = openRegister();
        // The entry form gets the register's connection and the list gets the test's, as the
        // register's New would leave them.
        forms::Forms::get<frmDespatchToShop>().adocon = master.adocon;
        frmPendingMaster& list = forms::Forms::get<frmPendingMaster>();
        list.adocon = connection;
        list.Show();
        // Posted work runs before returning, so whatever the load posted has run before a test
        // reads the list.
        platform.runPosted();
        return list;
    }

    /// One column of every row, in list order.
    static Texts column(const forms::ListView& list, int col) {
        // Column 0 means the item text, which holds the hidden invoice id; every other column is
        // read from its sub-item.
        Texts out;
        for (int i = 1; i <= list.ListItems().Count(); ++i) {
            const forms::ListItem& item = list.ListItems()(i);
            out.push_back(col == 0 ? item.Text() : item.SubItems(col));
        }
        return out;
    }

    /// The 1-based row of the invoice id, 0 when not listed.
    static int rowOf(const forms::ListView& list, const std::string& invoiceId) {
        // Compares the item text, so the id must be given exactly as it is listed.
        for (int i = 1; i <= list.ListItems().Count(); ++i)
            if (list.ListItems()(i).Text() == invoiceId) return i;
        return 0;
    }

    Texts messageTexts() const {
        Texts out;
        for (const auto& m : platform.messages()) out.push_back(m.text);
        return out;
    }

    // Empty until an entry form is shown modally during a test.
    std::optional<EntrySeen> entrySeen;
};

// ---- what the list shows ------------------------------------------------------------------------------

TEST_F(PendingListTest, ListsTheGodownsPendingInvoicesConfirmedFirst) {
    // Confirmed invoices come first in ascending id order and the unconfirmed 1004 comes last;
    // dates are written day first.
    frmPendingMaster& list = showList();
    EXPECT_EQ(list.Caption(), "Pending Special Invoices");
    const forms::ListView& lvw = list.lvwPending;
    EXPECT_EQ(column(lvw, 0), (Texts{"1001", "1002", "1003", "1005", "1006", "1013", "1004"}));
    EXPECT_EQ(column(lvw, frmPendingMaster::colTransferNo),
              (Texts{"SI/HS/1001", "SI/MS/1002", "SI/HS/1003", "SI/RS/1005", "SI/RS/1006", "SI/HS/1013", "SI/MS/1004"}));
    EXPECT_EQ(column(lvw, frmPendingMaster::colDate),
              (Texts{"10/12/2026", "11/12/2026", "12/12/2026", "11/12/2026", "11/12/2026", "08/12/2026", "12/12/2026"}));
    EXPECT_EQ(column(lvw, frmPendingMaster::colFrom),
              (Texts{"Harbour Street Shop", "Market Square Shop", "Harbour Street Shop", "Riverside Shop",
                     "Riverside Shop", "Harbour Street Shop", "Market Square Shop"}));
    EXPECT_EQ(column(lvw, frmPendingMaster::colConfirmed), (Texts{"Yes", "Yes", "Yes", "Yes", "Yes", "Yes", "No"}));
    EXPECT_EQ(column(lvw, frmPendingMaster::colShopId), (Texts{"1", "2", "1", "6", "6", "1", "2"}));
    EXPECT_TRUE(platform.messages().empty());
}

TEST_F(PendingListTest, HeadersNameTheColumnsAndTheIdsAreHidden) {
    const forms::ListView& lvw = showList().lvwPending;
    // Columns 1 and 7 hold the invoice and shop ids and have zero width; column 5, the elapsed
    // time, is right aligned.
    ASSERT_EQ(lvw.ColumnHeaders().Count(), 7);
    Texts headers;
    for (int c = 1; c <= 7; ++c) headers.push_back(lvw.ColumnHeaders()(c).Text());
    EXPECT_EQ(headers, (Texts{"transferid", "Transfer No", "Date", "From", "Elapsed Time", "Confirmed", "shopid"}));
    for (int c = 1; c <= 7; ++c) {
        const bool id = c == 1 || c == 7;
        EXPECT_EQ(lvw.ColumnHeaders()(c).Width() == 0, id) << headers[static_cast<std::size_t>(c - 1)];
    }
    EXPECT_EQ(lvw.ColumnHeaders()(5).Alignment(), forms::lvwColumnRight);
    EXPECT_EQ(lvw.View(), forms::lvwReport);
}

TEST_F(PendingListTest, ConfirmedRowsAreBlueAndTheOthersKeepTheDefaultColour) {
    frmPendingMaster& list = showList();
    const forms::ListView& lvw = list.lvwPending;
    // Sub-items 1 up to kColumns - 1 are checked, so every visible column of a confirmed row must
    // carry 0xFF0000, and every column of the other rows the window text colour.
    for (int i = 1; i <= lvw.ListItems().Count(); ++i) {
        forms::ListItem& item = lvw.ListItems()(i);
        const bool confirmed = item.SubItems(frmPendingMaster::colConfirmed) == "Yes";
        for (int s = 1; s < frmPendingMaster::kColumns; ++s)
            EXPECT_EQ(item.ListSubItems(s).ForeColor(), confirmed ? 0xFF0000u : forms::vbWindowText)
                << item.Text() << " column " << s;
    }
    // The legend shows the same two colours.
    EXPECT_EQ(list.lblBlue.BackColor(), 0xFF0000u);
    EXPECT_EQ(list.lblBlack.BackColor(), 0x000000u);
    EXPECT_EQ(list.Label4.Caption(), "Confirmed");
    EXPECT_EQ(list.lblNotConfrm.Caption(), "Not Confirmed");
}

TEST_F(PendingListTest, ColourlistviewColoursOnlyForYes) {
    frmPendingMaster& list = showList();
    // The unconfirmed row starts in the default colour, so only an exact, case-sensitive Yes may
    // change it; every other text, the empty one included, must leave it as it is.
    const int unconfirmed = rowOf(list.lvwPending, "1004");
    for (const char* text : {"No", "yes", "YES", ""}) {
        list.colourlistview(text, unconfirmed);
        EXPECT_EQ(list.lvwPending.ListItems()(unconfirmed).ListSubItems(1).ForeColor(), forms::vbWindowText) << text;
    }
    // After Yes, every sub-item of the row takes the confirmed colour.
    list.colourlistview("Yes", unconfirmed);
    for (int s = 1; s < frmPendingMaster::kColumns; ++s)
        EXPECT_EQ(list.lvwPending.ListItems()(unconfirmed).ListSubItems(s).ForeColor(), 0xFF0000u) << s;
}

// ---- which invoices are pending ------------------------------------------------------------------------

struct PendingCase {
    const char* name;
    const char* setup;  // native SQLite run before the list loads
    std::int32_t godownId;
    Texts ids;
};

class PendingSelection : public PendingListTest, public ::testing::WithParamInterface<PendingCase> {};

// The list must show exactly these ids in this order, so a second row for an invoice with several
// pending lines would fail the case.
TEST_P(PendingSelection, ListsExactlyTheInvoicesWithLinesToDespatch) {
    const PendingCase& c = GetParam();
    // An empty setup string runs nothing.
    if (*c.setup) execute(c.setup);
    // The godown is set after setup and before the list loads, so the load reads the case's
    // godown.
    Session().GodownID = c.godownId;
    EXPECT_EQ(column(showList().lvwPending, 0), c.ids);
}

// Marking every line of 1001 despatched drops it, while one line left keeps 1002 listed once. A
// zero requested quantity, a cancelled header and an inactive shop 6 each drop their invoices.
// Clearing ihTransfinished on 1008 brings 1007 into the list.
INSTANTIATE_TEST_SUITE_P(
    Invoices, PendingSelection,
    ::testing::Values(
        PendingCase{"Demo", "", 1, {"1001", "1002", "1003", "1005", "1006", "1013", "1004"}},
        PendingCase{"AllLinesDespatched", "update losSpecialInvoiceDetail set despatch = 1 where idInvoiceID = 1001", 1,
                    {"1002", "1003", "1005", "1006", "1013", "1004"}},
        PendingCase{"OneLineLeftListsTheInvoiceOnce",
                    "update losSpecialInvoiceDetail set despatch = 1 where idInvoiceID = 1002 and idDetailID < 3", 1,
                    {"1001", "1002", "1003", "1005", "1006", "1013", "1004"}},
        PendingCase{"NothingRequested", "update losSpecialInvoiceDetail set reqqty = 0 where idInvoiceID = 1003", 1,
                    {"1001", "1002", "1005", "1006", "1013", "1004"}},
        PendingCase{"Cancelled", "update losSpecialInvoiceHeader set ihCancelled = 1 where ihInvoiceID = 1013", 1,
                    {"1001", "1002", "1003", "1005", "1006", "1004"}},
        PendingCase{"InactiveShop", "update aShops set ActiveShop = 0 where shopid = 6", 1,
                    {"1001", "1002", "1003", "1013", "1004"}},
        PendingCase{"FollowUpNotConfirmedYet",
                    "update losSpecialInvoiceHeader set ihTransfinished = 0 where ihInvoiceID = 1008", 1,
                    {"1001", "1002", "1003", "1005", "1006", "1007", "1013", "1004"}},
        PendingCase{"AnotherGodown", "", 2, {"2001", "2003", "2002"}},
        PendingCase{"NothingPending", "update losSpecialInvoiceDetail set despatch = 1", 1, {}}),
    testsupport::CaseName());

// ---- elapsed time ------------------------------------------------------------------------------------------

struct ElapsedCase {
    const char* name;
    // The three dates are written as SQL text into the tables; clock is the platform time when the
    // list loads.
    const char* dueDate;
    const char* createdTime;
    const char* packageDate;
    vb::Date clock;
    const char* expected;
};

class ElapsedTime : public PendingListTest, public ::testing::WithParamInterface<ElapsedCase> {};

TEST_P(ElapsedTime, IsWorkedOutByTheDatabaseAndPaddedToFixedWidths) {
    const ElapsedCase& c = GetParam();
    // Only invoice 1001 is changed, while the package date is set on every settings row.
    execute(std::string("update losSpecialInvoiceHeader set IhDueDate = '") + c.dueDate + "', ihcreatedtime = '" +
            c.createdTime + "' where ihInvoiceID = 1001");
    execute(std::string("update aPackageSettings set PackageDate = '") + c.packageDate + "'");
    // The clock is set before showList, since the elapsed time is worked out when the list loads.
    platform.setNow(c.clock);
    const forms::ListView& lvw = showList().lvwPending;
    const int row = rowOf(lvw, "1001");
    ASSERT_GT(row, 0);
    EXPECT_EQ(lvw.ListItems()(row).SubItems(frmPendingMaster::colElapsedTime), c.expected);
}

// The start is the due date's day at the created time of day, and the end is the package date's
// day at the clock's time of day, so 12-10 10:00 to 12-11 11:00 gives 25 hours. In
// NotDueYetCountsTheSame the start 12-12 08:15 lies after the end 12-11 10:45, and the 21.5 hours
// between them cross 22 hour boundaries, giving 22 and 30. Hours are padded to eight characters
// and minutes to four.
INSTANTIATE_TEST_SUITE_P(
    Moments, ElapsedTime,
    ::testing::Values(
        // Due yesterday, created at 10:00; package date today, clock at 11:00.
        ElapsedCase{"DueYesterday", "2026-12-10 00:00:00.000", "2026-12-01 10:00:00.000", "2026-12-11 00:00:00.000",
                    vb::DateTime(2026, 12, 11, 11, 0, 0), "      25 Hrs   0 Mts"},
        ElapsedCase{"NotDueYetCountsTheSame", "2026-12-12 00:00:00.000", "2026-12-10 08:15:00.000",
                    "2026-12-11 00:00:00.000", vb::DateTime(2026, 12, 11, 10, 45, 0), "      22 Hrs  30 Mts"},
        // Hours count the hour boundaries passed, as the server's DATEDIFF does.
        ElapsedCase{"AcrossOneHourBoundary", "2026-12-11 00:00:00.000", "2026-12-11 10:50:00.000",
                    "2026-12-11 00:00:00.000", vb::DateTime(2026, 12, 11, 11, 10, 0), "       1 Hrs  20 Mts"},
        ElapsedCase{"LongOverdue", "2026-11-01 00:00:00.000", "2026-10-30 00:00:00.000", "2026-12-11 00:00:00.000",
                    vb::DateTime(2026, 12, 11, 23, 59, 0), "     983 Hrs  59 Mts"},
        // The package date gives the day; the clock only the time of day.
        ElapsedCase{"PackageDateAheadOfTheClock", "2026-12-10 00:00:00.000", "2026-12-01 10:00:00.000",
                    "2026-12-13 00:00:00.000", vb::DateTime(2026, 12, 11, 11, 0, 0), "      73 Hrs   0 Mts"},
        ElapsedCase{"JustDue", "2026-12-11 00:00:00.000", "2026-12-09 10:15:00.000", "2026-12-11 00:00:00.000",
                    vb::DateTime(2026, 12, 11, 10, 15, 0), "       0 Hrs   0 Mts"}),
    testsupport::CaseName());

// ---- sorting --------------------------------------------------------------------------------------------------

struct SortCase {
    const char* name;
    int header;  // 1-based column header clicked
    Texts ids;
};

class HeaderSort : public PendingListTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(HeaderSort, AHeaderClickSortsAscendingAndTheColoursMoveWithTheRows) {
    const SortCase& c = GetParam();
    frmPendingMaster& list = showList();
    list.lvwPending.userClickColumn(c.header);
    // Sorting is by text: in HiddenId 1013 follows 1006, and in ConfirmedPutsNoFirst No sorts
    // before Yes.
    EXPECT_EQ(column(list.lvwPending, 0), c.ids);
    // Colours are checked by invoice id after the sort, so they must have moved with their rows
    // rather than stayed at row positions.
    const forms::ListItem& unconfirmed = list.lvwPending.ListItems()(rowOf(list.lvwPending, "1004"));
    EXPECT_EQ(const_cast<forms::ListItem&>(unconfirmed).ListSubItems(1).ForeColor(), forms::vbWindowText);
    const forms::ListItem& confirmed = list.lvwPending.ListItems()(rowOf(list.lvwPending, "1001"));
    EXPECT_EQ(const_cast<forms::ListItem&>(confirmed).ListSubItems(1).ForeColor(), 0xFF0000u);
}

// Elapsed times at the fixture's clock (10:15 on the package date 11/12/2026), hours
// padded so that text order is number order: 1001 24 h, 1002 1 h 15, 1003 28 h 15,
// 1004 30 h 45, 1005 1 h 30, 1006 2 h 55, 1013 71 h 15.
INSTANTIATE_TEST_SUITE_P(
    Columns, HeaderSort,
    ::testing::Values(SortCase{"TransferNo", 2, {"1001", "1003", "1013", "1002", "1004", "1005", "1006"}},
                      SortCase{"From", 4, {"1001", "1003", "1013", "1002", "1004", "1005", "1006"}},
                      SortCase{"ElapsedTime", 5, {"1002", "1005", "1006", "1001", "1003", "1004", "1013"}},
                      SortCase{"ConfirmedPutsNoFirst", 6, {"1004", "1001", "1002", "1003", "1005", "1006", "1013"}},
                      SortCase{"HiddenId", 1, {"1001", "1002", "1003", "1004", "1005", "1006", "1013"}}),
    testsupport::CaseName());

// ---- search -------------------------------------------------------------------------------------------------------

struct SearchCase {
    const char* name;
    const char* text;
    const char* foundId;  // nullptr: "No match found"
};

class Search : public PendingListTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(Search, EnterFindsTheFirstRowWithAColumnStartingWithTheText) {
    const SearchCase& c = GetParam();
    frmPendingMaster& list = showList();
    // The text is typed with focus in the search box, and Enter is then sent through the form.
    list.txtsearchtext.SetFocus();
    list.txtsearchtext.setText(c.text);
    list.userKey(key("Enter"));
    // A match selects that row and moves focus to the list; no match shows one information message
    // and leaves focus in the search box.
    if (c.foundId) {
        EXPECT_TRUE(platform.messages().empty());
        // The assertion stops the case before a null selection is read.
        ASSERT_NE(list.lvwPending.SelectedItem(), nullptr);
        EXPECT_EQ(list.lvwPending.SelectedItem()->Text(), c.foundId);
        EXPECT_EQ(list.ActiveControl(), &list.lvwPending);
    } else {
        EXPECT_EQ(messageTexts(), Texts{"No match found"});
        EXPECT_EQ(forms::msgBoxIcon(platform.messages()[0].buttons), forms::vbInformation);
        EXPECT_EQ(platform.messages()[0].title, "Qo-ra Velmoran 5.0");
        // The selection stays on the first row, where the filled list put it.
        ASSERT_NE(list.lvwPending.SelectedItem(), nullptr);
        EXPECT_EQ(list.lvwPending.SelectedItem()->Text(), "1001");
        EXPECT_EQ(list.ActiveControl(), &list.txtsearchtext);
    }
    // Searching opens nothing.
    EXPECT_TRUE(modalForms.empty());
}

// Matching is by the start of a visible column, ignoring case, after the text is trimmed. SI/RS
// finds 1005 before 1006 because it comes first in list order, and market finds 1002 ahead of
// 1004. An apostrophe gives the same no-match message as any other unmatched text.
INSTANTIATE_TEST_SUITE_P(
    Texts_, Search,
    ::testing::Values(SearchCase{"InvoiceNumberStart", "SI/RS", "1005"},
                      SearchCase{"ShopNameInAnyCase", "market", "1002"},
                      SearchCase{"TrimmedFirst", "  SI/HS/1013  ", "1013"},
                      SearchCase{"ConfirmedColumn", "No", "1004"},
                      SearchCase{"DueDate", "08/12", "1013"},
                      // The middle of a text is no match, nor is the hidden id in the item text.
                      SearchCase{"MiddleOfAText", "Square", nullptr}, SearchCase{"ItemTextIsNotSearched", "1004", nullptr},
                      SearchCase{"Apostrophe", "O'Brien", nullptr}, SearchCase{"NoSuchText", "zzz", nullptr}),
    testsupport::CaseName());

TEST_F(PendingListTest, OnlyEnterSearches) {
    frmPendingMaster& list = showList();
    list.txtsearchtext.SetFocus();
    list.txtsearchtext.setText("zzz");
    // A key other than Enter starts no search, so no message appears even for a text that matches
    // nothing.
    list.userKey(key("a"));
    EXPECT_TRUE(platform.messages().empty());
}

TEST_F(PendingListTest, SearchingAnEmptyListFindsNothing) {
    execute("update losSpecialInvoiceDetail set despatch = 1");
    frmPendingMaster& list = showList();
    list.txtsearchtext.SetFocus();
    // An empty box on an empty list still reports no match.
    list.userKey(key("Enter"));
    EXPECT_EQ(messageTexts(), Texts{"No match found"});
}

// ---- picking an invoice --------------------------------------------------------------------------------------------

enum class Gesture { DoubleClick, Enter };

class Pick : public PendingListTest, public ::testing::WithParamInterface<Gesture> {
protected:
    // The row is clicked first so the gesture acts on a selected item; Enter goes through the
    // form.
    void pick(frmPendingMaster& list, const std::string& invoiceId) {
        const int row = rowOf(list.lvwPending, invoiceId);
        ASSERT_GT(row, 0) << invoiceId;
        list.lvwPending.userClickItem(row);
        if (GetParam() == Gesture::DoubleClick) list.lvwPending.userDoubleClick();
        else list.userKey(key("Enter"));
    }
};

TEST_P(Pick, AConfirmedInvoiceOpensTheEntryFormWithItsShopAndInvoiceChosen) {
    frmPendingMaster& list = showList();
    // The clock is moved after the list is shown, so the logged time can only come from the pick.
    platform.setNow(vb::DateTime(2026, 12, 11, 10, 40, 5));
    pick(list, "1002");
    EXPECT_EQ(modalForms, Texts{"frmDespatchToShop"});
    ASSERT_TRUE(entrySeen.has_value());
    EXPECT_EQ(entrySeen->entryMode, "N");
    EXPECT_EQ(entrySeen->shopId, 2);
    EXPECT_EQ(entrySeen->shop, "Market Square Shop");
    EXPECT_EQ(entrySeen->invoiceId, 1002);
    EXPECT_EQ(entrySeen->invoice, "SI/MS/1002");
    EXPECT_EQ(entrySeen->lines, 3);  // RICE5, MILK1L, PHONEX1
    // The list owns the modal entry form.
    EXPECT_EQ(entrySeen->owner, &list);
    EXPECT_TRUE(entrySeen->modal);
    // The auditing time is taken at the pick, and the mouse pointer is back to its default
    // afterwards.
    EXPECT_EQ(Session().UserAuditing->LoggedTime, vb::Variant(vb::DateTime(2026, 12, 11, 10, 40, 5)));
    EXPECT_EQ(forms::ScreenMousePointer(), forms::vbDefault);
    EXPECT_TRUE(platform.messages().empty());
    // When the entry form returns, the list closes too.
    EXPECT_FALSE(list.isLoaded());
    EXPECT_TRUE(errorRows().empty());
}

TEST_P(Pick, AnUnconfirmedInvoiceIsRefusedAndTheListStays) {
    frmPendingMaster& list = showList();
    // Invoice 1004 is the one listed as not confirmed.
    pick(list, "1004");
    EXPECT_EQ(messageTexts(), Texts{kNotConfirmedMessage});
    EXPECT_EQ(forms::msgBoxIcon(platform.messages()[0].buttons), forms::vbInformation);
    EXPECT_EQ(platform.messages()[0].title, "Qo-ra Velmoran 5.0");
    EXPECT_TRUE(modalForms.empty());
    // None of the entry form's state is set: the entry mode and logged time stay empty.
    EXPECT_EQ(Session().EntryMode, "");
    EXPECT_TRUE(Session().UserAuditing->LoggedTime.isEmpty());
    EXPECT_TRUE(list.isLoaded());
    EXPECT_TRUE(list.isVisible());
}

TEST_P(Pick, AnEmptyListDoesNothingVisible) {
    // With every line despatched the list is empty, so the gesture has no item to act on.
    execute("update losSpecialInvoiceDetail set despatch = 1");
    frmPendingMaster& list = showList();
    list.lvwPending.SetFocus();
    if (GetParam() == Gesture::DoubleClick) list.lvwPending.userDoubleClick();
    else list.userKey(key("Enter"));
    EXPECT_TRUE(platform.messages().empty());
    EXPECT_TRUE(modalForms.empty());
    EXPECT_TRUE(list.isVisible());
    EXPECT_TRUE(errorRows().empty()) << "nothing to pick is not an error";
    EXPECT_TRUE(Session().EntryMode.empty());
}

// Names each case after its gesture.
INSTANTIATE_TEST_SUITE_P(Gestures, Pick, ::testing::Values(Gesture::DoubleClick, Gesture::Enter),
                         [](const auto& test) { return test.param == Gesture::DoubleClick ? "DoubleClick" : "Enter"; });

TEST_F(PendingListTest, TheCaptionStartsTheRefusal) {
    frmPendingMaster& list = showList();
    // Changing the caption changes the start of the refusal, which is formed from the caption.
    list.setCaption("Invoices");
    list.lvwPending.userClickItem(rowOf(list.lvwPending, "1004"));
    list.lvwPending.userDoubleClick();
    EXPECT_EQ(messageTexts(), Texts{"Invoices not Confirmed"});
}

TEST_F(PendingListTest, NewFromTheRegisterReachesTheEntryFormThroughTheList) {
    // The public class's Show hands the list its connection before the register opens.
    forms::Forms::get<frmPendingMaster>().adocon = connection;
    FrmMaster& master = openRegister();
    // Keeps the SetUp hook, so the entry form opened from the list is still recorded.
    const auto recordEntry = onModal;
    onModal = [&](forms::Form& form) {
        // Forms other than the list go to the kept hook; the list is filled, checked and used to
        // pick 1001 by Enter.
        if (form.Name() != "frmPendingMaster") return recordEntry(form);
        auto& list = static_cast<frmPendingMaster&>(form);
        platform.runPosted();
        EXPECT_EQ(list.lvwPending.ListItems().Count(), 7);
        list.lvwPending.userClickItem(rowOf(list.lvwPending, "1001"));
        list.userKey(key("Enter"));
    };
    master.cmdnew.userClick();
    // The list is shown modally first, and the entry form is shown from inside it.
    EXPECT_EQ(modalForms, (Texts{"frmPendingMaster", "frmDespatchToShop"}));
    ASSERT_TRUE(entrySeen.has_value());
    EXPECT_EQ(entrySeen->shop, "Harbour Street Shop");
    EXPECT_EQ(entrySeen->invoice, "SI/HS/1001");
    EXPECT_EQ(entrySeen->lines, 2);
    // The list has unloaded once the entry form returned.
    EXPECT_FALSE(forms::Forms::get<frmPendingMaster>().isLoaded());
}

// ---- closing and failures ----------------------------------------------------------------------------------------

TEST_F(PendingListTest, CloseAndEscapeUnloadTheList) {
    for (const bool escape : {false, true}) {
        frmPendingMaster& list = showList();
        // Each pass opens the list through showList, then closes it by Escape or by the Close
        // button.
        if (escape) list.userKey(key("Escape"));
        else list.cmdClose.userClick();
        EXPECT_FALSE(list.isLoaded()) << (escape ? "Escape" : "Close");
    }
    // Neither way shows anything modal.
    EXPECT_TRUE(modalForms.empty());
}

TEST_F(PendingListTest, AFailingLoadIsReportedAndTheWindowStaysOpen) {
    FrmMaster& master = openRegister();
    (void)master;
    frmPendingMaster& list = forms::Forms::get<frmPendingMaster>();
    // A connection that was never opened makes the load fail.
    list.adocon = db::Connection();  // never opened
    list.Show();
    platform.runPosted();
    EXPECT_TRUE(list.isVisible());
    EXPECT_EQ(list.lvwPending.ListItems().Count(), 0);
    const std::vector<std::string> errors = errorRows();
    ASSERT_EQ(errors.size(), 1u);
    // rfind from position 0 tests that the row starts with the form and routine names.
    EXPECT_EQ(errors[0].rfind("frmPendingMaster|Form_Load|", 0), 0u) << errors[0];
    // The clerk is told that the list could not be filled.
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_EQ(forms::msgBoxIcon(platform.messages()[0].buttons), forms::vbCritical);
}

}  // namespace
}  // namespace despatch

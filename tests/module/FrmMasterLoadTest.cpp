// The register's load: the grid of despatches after the date bound, its
// captions and widths, cancelled rows in red, the shared components, the
// alias captions, and load failures that leave the window open.

#include <gtest/gtest.h>

#include <algorithm>

#include "RegisterFixture.h"
#include "SpecialDespatchToShop/common/SessionContext.h"

namespace despatch {
namespace {

using testing::RegisterTest;
using Row = std::vector<std::string>;

// Checks what the register window shows once the fixture's openRegister has loaded it. It covers
// the grid's shape, captions and rows for the session's godown after the computed lower date
// bound, the selection, the column widths and any stored layout, the sort and search lists, and
// red cancelled rows. It also covers the shared session components, the alias captions, the bound
// itself, and how load failures are logged and shown. Tests that change the godown, the process
// date or tables do so before opening the register, except the bound test, which opens once and
// calls fnPopulateDate after each change.
class FrmMasterLoadTest : public RegisterTest {};

TEST_F(FrmMasterLoadTest, TheGridListsTheGodownsDespatchesDatedAfterTheBound) {
    FrmMaster& master = openRegister();
    EXPECT_EQ(master.Caption(), "Direct Despatch (Goods Issued Note - GIN)");
    const forms::Grid& grid = master.flexMaster;
    // Four data rows under the caption row: the godown's despatches past the bound, in id order as
    // the query check below confirms.
    ASSERT_EQ(grid.Rows(), 5);
    ASSERT_EQ(grid.Cols(), 8);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.FixedCols(), 0);
    // Column 0 has no caption; it holds the despatch id and is hidden by a zero width, as the
    // width test checks.
    EXPECT_EQ(gridRow(grid, 0),
              (Row{"", "Despatch No", "Despatch Date", "Invoice No", "Remarks", "Cancelled", "Despatch Done By",
                   "Posted"}));
    // SD1/1 (20/10/2026) lies before the bound; godown 2's ND-1 is another godown's.
    EXPECT_EQ(gridRow(grid, 1),
              (Row{"2", "SD1/2", "02/12/2026", "SI/HS/1011", "Soap for the weekend promotion", "No", "K. Das", "No"}));
    EXPECT_EQ(gridRow(grid, 2), (Row{"3", "SD1/3", "05/12/2026", "SI/MS/1012", "Milk by batch", "No", "M. Ortega", "Yes"}));
    EXPECT_EQ(gridRow(grid, 3), (Row{"4", "SD1/4", "08/12/2026", "SI/HS/1013", "Rice top-up", "Yes", "K. Das", "No"}));
    EXPECT_EQ(gridRow(grid, 4),
              (Row{"5", "SD1/5", "10/12/2026", "SI/MS/1014", "Phones and yoghurt", "No", "M. Ortega", "No"}));
    // fromDate is the bound worked out at load, and the query carries the same bound as a yyyymmdd
    // literal with a strict comparison, so a despatch dated on the bound itself is left out.
    EXPECT_EQ(master.fromDate(), vb::DateSerial(2026, 11, 11));
    EXPECT_NE(master.strMasterSQL.find("dhDespatchdate>'20261111' and dhGodownID=1 order by dhDespatchid"),
              std::string::npos)
        << master.strMasterSQL;
    // The register also records which header table it reads.
    EXPECT_EQ(master.strMasterTable, "MEiSpecialDespatchToShopheader");
}

TEST_F(FrmMasterLoadTest, TheLastRowIsSelectedAcrossEveryColumn) {
    const forms::Grid& grid = openRegister().flexMaster;
    // Row 4 is the last of the four data rows; the selection spans from column 0 to column 7, the
    // last of eight, so the whole row is highlighted.
    EXPECT_EQ(grid.Row(), 4);
    EXPECT_EQ(grid.Col(), 0);
    EXPECT_EQ(grid.RowSel(), 4);
    EXPECT_EQ(grid.ColSel(), 7);
    // The grid is scrolled so the selected last row is on screen.
    EXPECT_TRUE(grid.RowIsVisible(4));
}

TEST_F(FrmMasterLoadTest, ColumnsAreSizedToTheirTextsAndTheSpareWidthIsSpread) {
    const forms::Grid& grid = openRegister().flexMaster;
    // The id column stays hidden after sizing.
    EXPECT_EQ(grid.ColWidth(0), 0);
    // A column is as wide as its longest text (caption or cell) at 130 twips
    // a character, never below the default 960; what is left of the grid's
    // width, less 315 for the scroll bar, is shared out evenly.
    std::vector<int> base(static_cast<std::size_t>(grid.Cols()), 0);
    int total = 0;
    // Expected widths are recomputed from the grid's own texts. For example, the caption "Despatch
    // Done By" has 16 characters, giving 2080 twips, while "Posted" gives 780 and is raised to the
    // 960 floor.
    for (int c = 1; c < grid.Cols(); ++c) {
        long longest = 0;
        for (int r = 0; r < grid.Rows(); ++r) longest = std::max(longest, vb::Len(grid.TextMatrix(r, c)));
        base[static_cast<std::size_t>(c)] = std::max(960, static_cast<int>(longest * 130));
        total += base[static_cast<std::size_t>(c)];
    }
    const int spare = grid.Width() - total - 315;
    // The spare width is split over the seven visible columns and rounded; with no spare width
    // each column keeps its base width.
    const int extra = spare > 0 ? static_cast<int>(vb::Round(static_cast<double>(spare) / (grid.Cols() - 1))) : 0;
    for (int c = 1; c < grid.Cols(); ++c) {
        EXPECT_EQ(grid.ColWidth(c), base[static_cast<std::size_t>(c)] + extra) << c;
        EXPECT_EQ(grid.ColAlignment(c), forms::flexAlignLeftTop) << c;
    }
    // The demo's texts fit the window: nothing is cut off to the right.
    EXPECT_GT(spare, 0);
}

TEST_F(FrmMasterLoadTest, TheUsersStoredGridLayoutIsAppliedLast) {
    // A stored row for column 4 of this grid for user 1 and company 1; it is applied after the
    // automatic sizing, so its width and alignment replace the computed ones.
    execute("insert into suiGridSetting (gsUserID, gsCompanyID, gsGridName, gsColumnNo, gsColWidth, gsColAlignment) "
            "values (1, 1, 'FrmMaster.flexMaster', 4, 5000, 7)");
    const forms::Grid& grid = openRegister().flexMaster;
    EXPECT_EQ(grid.ColWidth(4), 5000);
    EXPECT_EQ(grid.ColAlignment(4), 7);
}

TEST_F(FrmMasterLoadTest, TheSortAndSearchListsCarryTheCaptionsAndTheirColumns) {
    FrmMaster& master = openRegister();
    for (forms::ComboBox* list : {&master.cboColNames, &master.cboSearch}) {
        // Column 0 is left out of both lists, so entry i names column i+1 and carries i+1 as its
        // ItemData.
        ASSERT_EQ(list->ListCount(), 7) << list->Name();
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(list->List(i), master.flexMaster.TextMatrix(0, i + 1)) << list->Name();
            EXPECT_EQ(list->ItemData(i), i + 1) << list->Name();
        }
        // Neither list has a choice made when the register loads.
        EXPECT_EQ(list->ListIndex(), -1);
    }
}

TEST_F(FrmMasterLoadTest, CancelledRowsAreDrawnInRed) {
    const forms::Grid& grid = openRegister().flexMaster;
    for (int r = 1; r < grid.Rows(); ++r) {
        // Whether a row is red depends only on the text of the Cancelled column, and every column
        // of that row takes the colour, the hidden one included.
        const bool cancelled = grid.TextMatrix(r, FrmMaster::colCancelled) == "Yes";
        for (int c = 0; c < grid.Cols(); ++c) {
            if (cancelled)
                EXPECT_EQ(grid.cellForeColorAt(r, c), FrmMaster::kCancelledColor) << r << "," << c;
            else
                EXPECT_NE(grid.cellForeColorAt(r, c), FrmMaster::kCancelledColor) << r << "," << c;
        }
    }
    // Row 3 is the seeded cancelled row, so the red branch of the loop above is exercised at least
    // once.
    EXPECT_EQ(grid.cellForeColorAt(3, 5), FrmMaster::kCancelledColor);
}

TEST_F(FrmMasterLoadTest, TheLoadCreatesTheSharedComponents) {
    FrmMaster& master = openRegister();
    const SessionContext& session = Session();
    ASSERT_NE(session.CommonDb, nullptr);
    ASSERT_NE(session.CommonGen, nullptr);
    ASSERT_NE(session.FormColor, nullptr);
    ASSERT_NE(session.UserAuditing, nullptr);
    // The shared database object wraps the very connection the form holds.
    EXPECT_TRUE(session.CommonDb->adocon.sameAs(master.adocon));
    // The auditing record is opened during the load for this interface, godown and user, and is
    // stamped with the session clock.
    EXPECT_TRUE(session.UserAuditing->isOpen());
    EXPECT_EQ(session.UserAuditing->interfaceId(), kInterfaceID);
    EXPECT_EQ(session.UserAuditing->godownId(), 1);
    EXPECT_EQ(session.UserAuditing->userId(), 1);
    EXPECT_EQ(session.UserAuditing->openedTime(), vb::DateTime(2026, 12, 11, 10, 15, 0));
    // The colour scheme reached the form.
    EXPECT_EQ(master.BackColor(), static_cast<forms::OleColor>(session.FormColor->scheme().at("FORM").backColor.value()));
    // The seeded package settings leave aliases off.
    EXPECT_FALSE(session.AliasEnabled);
}

TEST_F(FrmMasterLoadTest, AliasCaptionsAreReadWhenThePackageEnablesThem) {
    // With the package's Alias flag set before the load, the load reads both alias captions into
    // the session.
    execute("update aPackageSettings set Alias = 1");
    openRegister();
    EXPECT_TRUE(Session().AliasEnabled);
    EXPECT_EQ(Session().AliasCaption1, "Outlet");
    EXPECT_EQ(Session().AliasCaption2, "Warehouse");
}

// One input to fnPopulateDate: the godown and process date put into the session, SQL run
// beforehand, and the bound expected back.
struct BoundCase {
    const char* what;
    std::int32_t godown;
    vb::Date processDate;
    // Empty means no change. The SQL runs once on the shared database, so its effect carries into
    // the cases after it.
    const char* setup;
    vb::Date expected;
};

TEST_F(FrmMasterLoadTest, TheLowerBoundIsTheLaterOfBackDaysAndTheCloseDate) {
    const BoundCase cases[] = {
        {"back days later than the close date", 1, vb::DateSerial(2026, 12, 11), "", vb::DateSerial(2026, 11, 11)},
        {"close date later than the back days", 2, vb::DateSerial(2026, 12, 11), "", vb::DateSerial(2026, 12, 5)},
        {"a new close date moves the bound up", 1, vb::DateSerial(2026, 12, 11),
         "insert into aGodownCloseDate values (1, '2026-11-20 00:00:00.000')", vb::DateSerial(2026, 11, 20)},
        {"no close date", 1, vb::DateSerial(2026, 12, 11), "delete from aGodownCloseDate where gcdGodownId = 1",
         vb::DateSerial(2026, 11, 11)},
        {"no settings row counts 0 back days", 1, vb::DateSerial(2026, 12, 11),
         "delete from LOiSettings where Godownid = 1", vb::DateSerial(2026, 12, 11)},
    };
    FrmMaster& master = openRegister();
    for (const BoundCase& c : cases) {
        // The cases run in order. The close date inserted for godown 1 is deleted by the next
        // case, leaving the 30 back days as the bound. Once the settings row is gone too, the back
        // days count as 0 and there is no close date, so the bound equals the process date.
        if (*c.setup) execute(c.setup);
        Session().GodownID = c.godown;
        Session().ProcessDate = c.processDate;
        // The register is opened only once, and each call reads the session and the database
        // afresh.
        EXPECT_EQ(master.fnPopulateDate(), c.expected) << c.what;
    }
}

TEST_F(FrmMasterLoadTest, NoDespatchAfterTheBoundLeavesTheCaptionsAndOneEmptyRow) {
    // On this process date no despatch of godown 2 lies after its bound, so the query returns no
    // rows.
    Session().GodownID = 2;
    Session().ProcessDate = vb::DateSerial(2026, 12, 20);
    const forms::Grid& grid = openRegister().flexMaster;
    // The grid keeps one blank data row under the captions instead of shrinking to the caption row
    // alone.
    ASSERT_EQ(grid.Rows(), 2);
    ASSERT_EQ(grid.Cols(), 8);
    EXPECT_EQ(grid.TextMatrix(0, 1), "Despatch No");
    EXPECT_EQ(gridRow(grid, 1), Row(8, ""));
    EXPECT_EQ(grid.ColWidth(0), 0);
}

TEST_F(FrmMasterLoadTest, AnUnopenedConnectionIsReportedAndTheWindowStaysOpen) {
    // The form is fetched without the fixture's open step so that its connection can be replaced
    // by an unopened one before Show runs the load.
    FrmMaster& master = forms::Forms::get<FrmMaster>();
    master.adocon = db::Connection();
    master.Show();
    EXPECT_TRUE(master.isLoaded());
    EXPECT_TRUE(master.Visible());
    const std::string log = testing::readFile(errorLog);
    // The log line gives form, an empty field, procedure and error number, separated by tabs.
    EXPECT_NE(log.find("FrmMaster\t\tForm_Load\t3704"), std::string::npos) << log;
    // The user is told once that the register could not be filled.
    ASSERT_EQ(platform.messages().size(), 1u);
    // The single message carries the critical icon.
    EXPECT_EQ(forms::msgBoxIcon(platform.messages()[0].buttons), forms::vbCritical);
}

TEST_F(FrmMasterLoadTest, AFailingStepOfTheLoadIsReportedAndWhatWasDoneStays) {
    // The caption step reads this table, so dropping it makes that step fail after the rows have
    // been filled.
    execute("drop table atablecolumns");
    FrmMaster& master = openRegister();
    EXPECT_TRUE(master.Visible());
    // The rows were filled before the captions failed.
    EXPECT_EQ(master.flexMaster.TextMatrix(1, 1), "SD1/2");
    // The grid is not cleared on failure, but the captions are never written.
    EXPECT_EQ(master.flexMaster.TextMatrix(0, 1), "");
    const auto rows = errorRows();
    ASSERT_EQ(rows.size(), 1u);
    // Exactly one row in the error table; rfind at position 0 checks that it starts with form,
    // procedure and error number, separated by pipes.
    EXPECT_EQ(rows[0].rfind("FrmMaster|Form_Load|17900|", 0), 0u) << rows[0];
    // The error row records the session user's name.
    EXPECT_EQ(vb::CStr(testing::scalar(connection, "select elUserName from suiErrorLog")), "Ravi Menon");
}

}  // namespace
}  // namespace despatch

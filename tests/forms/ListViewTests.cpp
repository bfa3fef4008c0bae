// The list view: columns, items and sub-items, keys, search, sorting,
// selection and its events, scrolling.

#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/forms/headless/HeadlessPlatform.h"
#include "tests/forms/TestForms.h"

namespace forms {
namespace {

using test::LoggingForm;
using ::testing::ElementsAre;

// Returns the number of the vb::RuntimeError a call throws, or 0 when it returns normally; other
// exceptions propagate.
template <class F>
long errorNumber(F&& call) {
    try {
        call();
    } catch (const vb::RuntimeError& e) {
        return e.number();
    }
    return 0;
}

// The ItemClick and ColumnClick handlers append to the form's log, so tests read these events,
// with the item index or column text, through form.take().
class ListForm : public LoggingForm {
public:
    ListView lvw{*this, "lvwPending"};
    ListForm() : LoggingForm("frmPending") {
        hook(lvw);
        lvw.ItemClick = [this](ListItem& item) { log.push_back("ItemClick(" + std::to_string(item.Index()) + ")"); };
        lvw.ColumnClick = [this](ColumnHeader& c) { log.push_back("ColumnClick(" + c.Text() + ")"); };
    }
};

class ListViewTest : public ::testing::Test {
protected:
    // The four items differ in case, prefix and confirmation so that search and sort meet ties and
    // shared prefixes. form.take() then drops whatever the setup logged, so each test starts with
    // an empty log.
    ListViewTest() : scope_(platform_) {
        lv.ColumnHeaders().Add("No");
        lv.ColumnHeaders().Add("Shop");
        lv.ColumnHeaders().Add("Confirmed");
        add("1", "Harbour Road", "Yes", "t1");
        add("2", "hill street", "No", "t2");
        add("3", "Market", "Yes", "t3");
        add("4", "Harbour View", "No", "t4");
        form.take();
    }
    // The destructor body runs before any member is destroyed, so the form is unloaded while
    // platform_ and scope_ still exist.
    ~ListViewTest() override { form.forceUnload(); }

    // Sub-item 1 holds the shop and sub-item 2 the confirmation, matching the second and third
    // columns; the first column shows the item's own text.
    void add(const char* text, const char* shop, const char* confirmed, const char* tag) {
        ListItem& item = lv.ListItems().Add(text);
        item.setSubItems(1, shop);
        item.setSubItems(2, confirmed);
        item.setTag(tag);
    }
    // Collects item texts in their current list order, indexing the collection from 1 to Count.
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (int i = 1; i <= lv.ListItems().Count(); ++i) out.push_back(lv.ListItems()(i).Text());
        return out;
    }

    HeadlessPlatform platform_;
    PlatformScope scope_;
    ListForm form;
    // A reference into form, so it must be declared after form for form to exist when it binds.
    ListView& lv = form.lvw;
};

// Add's last argument inserts at position 1, shifting the old columns to 2 to 4 and renumbering
// their Index. The new first column has SubItemIndex 0. A column added without a width reads 1440.
// Both index 5 with four columns and inserting at 9 give 35600.
TEST_F(ListViewTest, ColumnsAreOneBasedAndInsertable) {
    ColumnHeader& c = lv.ColumnHeaders().Add("First", 500, lvwColumnRight, "first", 1);
    EXPECT_EQ(c.Index(), 1);
    EXPECT_EQ(c.SubItemIndex(), 0);
    EXPECT_EQ(lv.ColumnHeaders()(2).Text(), "No");
    EXPECT_EQ(lv.ColumnHeaders()(2).Index(), 2);
    EXPECT_EQ(lv.ColumnHeaders().Count(), 4);
    EXPECT_EQ(c.Width(), 500);
    EXPECT_EQ(c.Alignment(), lvwColumnRight);
    EXPECT_EQ(lv.ColumnHeaders()(3).Width(), 1440);
    EXPECT_EQ(errorNumber([&] { (void)lv.ColumnHeaders()(5); }), 35600);
    EXPECT_EQ(errorNumber([&] { lv.ColumnHeaders().Add("x", -1, 0, "", 9); }), 35600);
}

// With three columns an item has sub-items 1 and 2. Index 3 or 0 gives 380 through SubItems and
// setSubItems, but ListSubItems reports index 3 as 35600.
TEST_F(ListViewTest, SubItemsExistForEveryColumnAfterTheFirst) {
    ListItem& item = lv.ListItems()(2);
    EXPECT_EQ(item.SubItems(1), "hill street");
    ListItem& fresh = lv.ListItems().Add("5");
    EXPECT_EQ(fresh.SubItems(2), "");  // never set reads as empty
    EXPECT_EQ(errorNumber([&] { (void)item.SubItems(3); }), 380);
    EXPECT_EQ(errorNumber([&] { item.setSubItems(0, "x"); }), 380);
    EXPECT_EQ(errorNumber([&] { (void)item.ListSubItems(3); }), 35600);
}

// Colour, bold and tooltip set through the returned reference read back through a fresh lookup,
// and the sub-item's text is unchanged.
TEST_F(ListViewTest, SubItemsCarryColourBoldnessAndToolTips) {
    ListSubItem& s = lv.ListItems()(1).ListSubItems(2);
    EXPECT_EQ(s.ForeColor(), vbWindowText);
    s.setForeColor(vbBlue);
    s.setBold(true);
    s.setToolTipText("12.500");
    EXPECT_EQ(lv.ListItems()(1).ListSubItems(2).ForeColor(), vbBlue);
    EXPECT_TRUE(lv.ListItems()(1).ListSubItems(2).Bold());
    EXPECT_EQ(lv.ListItems()(1).ListSubItems(2).ToolTipText(), "12.500");
    EXPECT_EQ(lv.ListItems()(1).SubItems(2), "Yes");
}

// Keys must be unique (35602 on a repeat) and may not be numeric text (35603). find returns
// nullptr for an unknown key. With five items, indices run 1 to 5, so 0 and 6 both give 35600.
TEST_F(ListViewTest, KeysAreUniqueAndNotNumbers) {
    lv.ListItems().Add("k", "K12");
    EXPECT_EQ(lv.ListItems().find("K12")->Text(), "k");
    EXPECT_EQ(lv.ListItems().find("nope"), nullptr);
    EXPECT_EQ(errorNumber([&] { lv.ListItems().Add("again", "K12"); }), 35602);
    EXPECT_EQ(errorNumber([&] { lv.ListItems().Add("numeric", "12"); }), 35603);
    EXPECT_EQ(errorNumber([&] { (void)lv.ListItems()(0); }), 35600);
    EXPECT_EQ(errorNumber([&] { (void)lv.ListItems()(6); }), 35600);
}

// where selects item text, sub-items or tags; start is the 1-based item to search from; match is
// whole word or partial.
struct FindCase {
    const char* text;
    int where;
    int start;
    int match;
    int expectedIndex;  // 0: not found
};

class ListViewFindTest : public ListViewTest, public ::testing::WithParamInterface<FindCase> {};

// A null result is mapped to 0, so "not found" compares in the same column as a found index.
TEST_P(ListViewFindTest, FindsTheFirstMatchFromStart) {
    const FindCase& c = GetParam();
    ListItem* found = lv.FindItem(c.text, c.where, c.start, c.match);
    EXPECT_EQ(found ? found->Index() : 0, c.expectedIndex) << c.text;
}

// As the rows show, matching ignores case. lvwWholeWord needs the whole field to match, so
// "harbour" misses "Harbour Road". lvwPartial is a prefix test. start skips earlier items, so
// "harbour" from 2 finds item 4. An empty partial text matches the first item searched.
INSTANTIATE_TEST_SUITE_P(
    Search, ListViewFindTest,
    ::testing::Values(FindCase{"3", lvwText, 1, lvwWholeWord, 3}, FindCase{"harbour", lvwSubItem, 1, lvwPartial, 1},
                      FindCase{"harbour", lvwSubItem, 2, lvwPartial, 4}, FindCase{"HILL", lvwSubItem, 1, lvwPartial, 2},
                      FindCase{"harbour", lvwSubItem, 1, lvwWholeWord, 0},
                      FindCase{"market", lvwSubItem, 1, lvwWholeWord, 3}, FindCase{"no", lvwSubItem, 1, lvwWholeWord, 2},
                      FindCase{"bour", lvwSubItem, 1, lvwPartial, 0},  // partial means a prefix
                      FindCase{"Harbour", lvwText, 1, lvwPartial, 0},  // item texts only
                      FindCase{"T4", lvwTag, 1, lvwWholeWord, 4}, FindCase{"t", lvwTag, 3, lvwPartial, 3},
                      FindCase{"", lvwSubItem, 1, lvwPartial, 1}));

// Start 9 is past four items and gives 35600. Once the list is empty, the same call returns
// nullptr instead of failing.
TEST_F(ListViewTest, FindFromAStartOutsideTheListIsAnError) {
    EXPECT_EQ(errorNumber([&] { (void)lv.FindItem("x", lvwText, 9); }), 35600);
    lv.ListItems().Clear();
    EXPECT_EQ(lv.FindItem("x", lvwText, 9), nullptr);  // an empty list finds nothing
}

// Descending on SortKey 2, the confirmation, puts the Yes items 1 and 3 ahead of the No items 2
// and 4, each pair kept in list order, so the sort is stable. Changing key or order re-sorts at
// once, ignoring case: "hill street" lands between "Harbour View" and "Market". An item added to a
// sorted list goes straight to its place, and Index follows positions.
TEST_F(ListViewTest, SortedByAColumnWithoutCaseKeepingTiesInOrder) {
    lv.setSortKey(2);
    lv.setSortOrder(lvwDescending);
    lv.setSorted(true);
    EXPECT_THAT(texts(), ElementsAre("1", "3", "2", "4"));  // Yes before No, ties in list order
    EXPECT_EQ(lv.ListItems()(2).Index(), 2);
    lv.setSortKey(1);
    lv.setSortOrder(lvwAscending);
    EXPECT_THAT(texts(), ElementsAre("1", "4", "2", "3"));
    add("5", "apple lane", "No", "t5");  // a sorted list places new items in order
    EXPECT_THAT(texts(), ElementsAre("5", "1", "4", "2", "3"));
    EXPECT_EQ(lv.ListItems()(1).Index(), 1);
}

TEST_F(ListViewTest, TheRevisionChangesWithTheItemsNotWithTheirTexts) {
    struct Case {
        const char* change;
        std::function<void()> apply;
        bool changesRevision;
    };
    // The cases run in sequence on the same list, each compared with the revision just before it.
    // The comma operator in two lambdas runs both setters as one change.
    const Case cases[] = {
        {"a sub-item's text", [&] { lv.ListItems()(2).setSubItems(1, "Hill Street"); }, false},
        {"an item's text and tag", [&] { lv.ListItems()(1).setText("10"), lv.ListItems()(1).setTag("x"); }, false},
        {"the selection", [&] { lv.setSelectedItem(&lv.ListItems()(3)); }, false},
        {"an item added", [&] { add("5", "Lake Side", "Yes", "t5"); }, true},
        {"an item inserted", [&] { lv.ListItems().Add("0", "", 1); }, true},
        {"an item removed", [&] { lv.ListItems().Remove(2); }, true},
        {"the items sorted", [&] { lv.setSortKey(1), lv.setSorted(true); }, true},
        {"the list cleared", [&] { lv.ListItems().Clear(); }, true},
        {"the form unloaded", [&] { form.forceUnload(); }, true},
    };
    // The revision must change when the set or order of items changes, but not when texts, tags,
    // sub-items or the selection change.
    for (const Case& c : cases) {
        const std::uint64_t before = lv.ListItems().revision();
        c.apply();
        EXPECT_EQ(lv.ListItems().revision() != before, c.changesRevision) << c.change;
    }
}

// Selecting from code, through an item or setSelectedItem, moves the single selection and logs
// nothing. Removing the selected item leaves none selected, and the rest renumber from 1.
TEST_F(ListViewTest, SelectingFromCodeRaisesNoItemClick) {
    lv.ListItems()(3).setSelected(true);
    EXPECT_EQ(lv.SelectedItem(), &lv.ListItems()(3));
    EXPECT_TRUE(lv.ListItems()(3).Selected());
    lv.setSelectedItem(&lv.ListItems()(1));
    EXPECT_FALSE(lv.ListItems()(3).Selected());
    EXPECT_TRUE(form.take().empty());
    lv.ListItems().Remove(1);
    EXPECT_EQ(lv.SelectedItem(), nullptr);
    EXPECT_EQ(lv.ListItems()(1).Text(), "2");
    EXPECT_EQ(lv.ListItems()(1).Index(), 1);
}

// The log is emptied after Show so only the click's events are compared: MouseDown, ItemClick,
// MouseUp, then Click. A column click logs only ColumnClick with the column text.
TEST_F(ListViewTest, AClickOnAnItemSelectsItWithItsEvents) {
    form.Show();
    form.take();
    lv.userClickItem(2);
    EXPECT_THAT(form.take(), ElementsAre("lvwPending.MouseDown(1)", "ItemClick(2)", "lvwPending.MouseUp(1)",
                                         "lvwPending.Click"));
    EXPECT_EQ(lv.SelectedItem()->Text(), "2");
    lv.userClickColumn(3);
    EXPECT_THAT(form.take(), ElementsAre("ColumnClick(Confirmed)"));
}

// Setup already selected item 1 without an ItemClick. After a descending sort the same item stays
// selected at its new Index 4. After Clear, the next item added is selected again, but a selection
// cleared while the list has items stays cleared.
TEST_F(ListViewTest, AFilledListStartsWithItsFirstItemSelected) {
    EXPECT_EQ(lv.SelectedItem(), &lv.ListItems()(1));
    EXPECT_TRUE(form.take().empty()) << "selected without ItemClick";
    // Sorting keeps the selection on the same item, as the legacy list does.
    lv.setSortKey(1);
    lv.setSortOrder(lvwDescending);
    lv.setSorted(true);
    EXPECT_EQ(lv.SelectedItem()->Text(), "1");
    EXPECT_EQ(lv.SelectedItem()->Index(), 4);
    lv.setSorted(false);
    // A list emptied and filled again starts at its first item again; a
    // selection made before the next item is added stays.
    lv.ListItems().Clear();
    EXPECT_EQ(lv.SelectedItem(), nullptr);
    add("7", "Dock", "Yes", "t7");
    EXPECT_EQ(lv.SelectedItem()->Text(), "7");
    lv.setSelectedItem(nullptr);
    add("8", "Quay", "No", "t8");
    EXPECT_EQ(lv.SelectedItem(), nullptr) << "only the first item of an empty list is selected";
}

// Down moves from item 1 to 2 and End to 4; Down at the last item moves nowhere, so ItemClick(4)
// must appear exactly once. IsSupersetOf lets key events appear in the log as well.
TEST_F(ListViewTest, ArrowKeysMoveTheSelectionWithItemClick) {
    form.Show();
    form.take();
    form.userKey(*parseKeyName("Down"));  // from the first item, selected since the list was filled
    form.userKey(*parseKeyName("End"));
    form.userKey(*parseKeyName("Down"));
    const auto log = form.take();
    EXPECT_THAT(std::vector<std::string>(log.begin(), log.end()),
                ::testing::IsSupersetOf({"ItemClick(2)", "ItemClick(4)"}));
    EXPECT_EQ(std::count(log.begin(), log.end(), "ItemClick(4)"), 1);
    EXPECT_EQ(lv.SelectedItem()->Index(), 4);
}

// The height leaves room for exactly two items. EnsureVisible scrolls as little as possible: item
// 4 starts the window at 3, item 1 brings it back to 1, and item 2, already visible, leaves it
// there.
TEST_F(ListViewTest, EnsureVisibleScrollsJustEnough) {
    lv.setHeight(300 + 255 * 2 + 60);  // two items fit
    EXPECT_EQ(lv.visibleItemCount(), 2);
    lv.ListItems()(4).EnsureVisible();
    EXPECT_EQ(lv.firstVisibleIndex(), 3);
    lv.ListItems()(1).EnsureVisible();
    EXPECT_EQ(lv.firstVisibleIndex(), 1);
    lv.ListItems()(2).EnsureVisible();
    EXPECT_EQ(lv.firstVisibleIndex(), 1);
}

}  // namespace
}  // namespace forms

// Selecting list entries and the numeric key filter of the general component.

#include <gtest/gtest.h>

#include <string>

#include "platform/forms/headless/HeadlessPlatform.h"
#include "suite/CommonGen.h"
#include "tests/suite/TestForm.h"
#include "tests/support/CaseName.h"

namespace suite {
namespace {

// ---- the key rule ---------------------------------------------------------------

struct KeyCase {
    // Checks CommonGen's numeric key filter and its list-selection helpers. The static
    // acceptsNumericKey judges a keystroke from the text, caret, selection length and key, and
    // accepts it only if the text stays a number with at most limit1 whole digits and limit2
    // decimals. TextValidateNum applies that rule to a text box's KeyPress and turns rejected keys
    // into 0. selectcomboitembyValue and SelectComboItemByName pick an entry by ItemData or by
    // whole text, on combo and list boxes under the headless platform.
    const char* name;
    const char* text;
    long selStart;
    long selLength;
    int key;
    int limit1;
    int limit2;
    bool accepted;
};

class NumericKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(NumericKeyTest, AcceptsOnlyKeysThatKeepANumberWithinTheLimits) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(CommonGen::acceptsNumericKey(c.text, c.selStart, c.selLength, c.key, c.limit1, c.limit2), c.accepted);
}

// A key is judged on the text it would produce. '9' at caret 0 in "12.34" gives "912.34", three
// whole digits against a limit of 12. A point at caret 1 in "12345" gives "1.2345", four decimals
// against 2. A selection is replaced, so a point typed over the old point in "1.5" is allowed, and
// a selection past the end is clamped. Backspace (8) and Enter (13) pass even when the text is
// already over a limit. Signs, blanks, commas, letters and other control codes are refused.
INSTANTIATE_TEST_SUITE_P(
    Keys, NumericKeyTest,
    ::testing::Values(
        KeyCase{"DigitInEmptyBox", "", 0, 0, '5', 12, 2, true},
        KeyCase{"DigitUpToTheWholeLimit", "12", 2, 0, '3', 3, 2, true},
        KeyCase{"DigitPastTheWholeLimit", "123", 3, 0, '4', 3, 2, false},
        KeyCase{"DigitAfterThePoint", "12.3", 4, 0, '4', 12, 2, true},
        KeyCase{"DigitPastTheDecimalLimit", "12.34", 5, 0, '5', 12, 2, false},
        KeyCase{"DigitBeforeThePointWhenDecimalsAreFull", "12.34", 0, 0, '9', 12, 2, true},
        KeyCase{"DigitBeforeThePointPastTheWholeLimit", "123.4", 1, 0, '9', 3, 3, false},
        KeyCase{"FirstPoint", "12", 2, 0, '.', 12, 2, true},
        KeyCase{"LeadingPoint", "", 0, 0, '.', 12, 2, true},
        KeyCase{"SecondPoint", "12.5", 4, 0, '.', 12, 2, false},
        KeyCase{"PointThatWouldLeaveTooManyDecimals", "12345", 1, 0, '.', 12, 2, false},
        KeyCase{"PointWhenNoDecimalsAllowed", "12", 2, 0, '.', 12, 0, false},
        KeyCase{"DigitReplacingTheSelection", "123", 0, 3, '9', 3, 2, true},
        KeyCase{"PointReplacingTheOldPoint", "1.5", 1, 1, '.', 12, 2, true},
        KeyCase{"SelectionPastTheEndIsClamped", "12", 5, 9, '3', 3, 2, true},
        KeyCase{"Backspace", "12.34", 5, 0, 8, 12, 2, true},
        KeyCase{"BackspaceEvenWhenOverTheLimit", "12345", 5, 0, 8, 3, 2, true},
        KeyCase{"Enter", "12", 2, 0, 13, 12, 2, true},
        KeyCase{"Apostrophe", "12", 2, 0, '\'', 12, 2, false},
        KeyCase{"Letter", "12", 2, 0, 'a', 12, 2, false},
        KeyCase{"UpperCaseLetter", "", 0, 0, 'E', 12, 2, false},
        KeyCase{"Minus", "", 0, 0, '-', 12, 2, false},
        KeyCase{"Plus", "", 0, 0, '+', 12, 2, false},
        KeyCase{"Blank", "1", 1, 0, ' ', 12, 2, false},
        KeyCase{"Comma", "1", 1, 0, ',', 12, 2, false},
        KeyCase{"ControlCharacter", "1", 1, 0, 22, 12, 2, false},
        KeyCase{"ScanBoxLimits", "123456789012345678", 18, 0, '9', 18, 3, false},
        KeyCase{"SerialBoxLimits", "1234567890.12", 13, 0, '3', 10, 3, true}),
    testsupport::CaseName());

// ---- on real controls ------------------------------------------------------------

class CommonGenControlsTest : public ::testing::Test {
protected:
    // The scope sits between platform and form, so the form is created and unloaded while the
    // headless platform is installed.
    CommonGenControlsTest() : scope(platform) {}
    ~CommonGenControlsTest() override { form.unload(); }

    forms::HeadlessPlatform platform;
    forms::PlatformScope scope;
    testing::frmSample form;
    CommonGen component;
};

TEST_F(CommonGenControlsTest, TypingThroughTheFilterKeepsOnlyAcceptedKeys) {
    // userType sends each character through KeyPress. With limits 3 and 2 it drops the letter, the
    // '4' that would make four whole digits, the apostrophe, the second point and the third
    // decimal '7', leaving "123.56".
    form.txtGoodQty.KeyPress = [&](int& keyAscii) { component.TextValidateNum(form.txtGoodQty, keyAscii, 3, 2); };
    form.Show();
    form.txtGoodQty.userType("12a34'.5.67");
    EXPECT_EQ(form.txtGoodQty.Text(), "123.56");
}

// TextValidateNum reads the caret from the control. In "12.45", '3' at caret 2 makes "123.45" and
// is kept. '6' at caret 5 would be a third decimal, so keyAscii is set to 0.
TEST_F(CommonGenControlsTest, TheFilterJudgesTheCaretPosition) {
    form.txtGoodQty.KeyPress = [&](int& keyAscii) { component.TextValidateNum(form.txtGoodQty, keyAscii, 3, 2); };
    form.Show();
    form.txtGoodQty.setText("12.45");
    form.txtGoodQty.setSelStart(2);
    int key = '3';
    component.TextValidateNum(form.txtGoodQty, key, 3, 2);
    EXPECT_EQ(key, '3') << "a third whole digit fits";
    form.txtGoodQty.setSelStart(5);
    key = '6';
    component.TextValidateNum(form.txtGoodQty, key, 3, 2);
    EXPECT_EQ(key, 0) << "a third decimal does not";
}

// Entries are matched on ItemData, not on their text or index. Setting the match raises Click
// once, and a value that is absent leaves the current selection alone.
TEST_F(CommonGenControlsTest, SelectByValueSelectsTheEntryCarryingIt) {
    for (auto [text, data] : {std::pair{"North", 20}, {"Central", 10}, {"South", 30}}) {
        form.cboShop.AddItem(text);
        form.cboShop.setItemData(form.cboShop.NewIndex(), data);
    }
    int clicks = 0;
    form.cboShop.Click = [&] { ++clicks; };

    component.selectcomboitembyValue(form.cboShop, 30);
    EXPECT_EQ(form.cboShop.ListIndex(), 2);
    EXPECT_EQ(form.cboShop.Text(), "South");
    EXPECT_EQ(clicks, 1) << "selecting raises the list's Click, as the callers rely on";

    component.selectcomboitembyValue(form.cboShop, 99);
    EXPECT_EQ(form.cboShop.ListIndex(), 2) << "an unknown value leaves the selection";
}

TEST_F(CommonGenControlsTest, SelectByValueWorksOnListBoxes) {
    for (auto [text, data] : {std::pair{"A", 1}, {"B", 2}}) {
        form.lstGodowns.AddItem(text);
        form.lstGodowns.setItemData(form.lstGodowns.NewIndex(), data);
    }
    component.selectcomboitembyValue(form.lstGodowns, 2);
    EXPECT_EQ(form.lstGodowns.ListIndex(), 1);
}

// Only a full-text match selects an entry: "Shop" matches neither "Shop 1" nor "Shop 10" and
// leaves the earlier selection in place.
TEST_F(CommonGenControlsTest, SelectByNameMatchesTheWholeTextExactly) {
    for (const char* text : {"Shop 1", "Shop 10", "shop 2"}) form.cboShop.AddItem(text);
    component.SelectComboItemByName(form.cboShop, "Shop 10");
    EXPECT_EQ(form.cboShop.ListIndex(), 1);
    component.SelectComboItemByName(form.cboShop, "Shop");
    EXPECT_EQ(form.cboShop.ListIndex(), 1) << "a prefix is not a match";
    component.SelectComboItemByName(form.cboShop, "shop 2");
    EXPECT_EQ(form.cboShop.ListIndex(), 2);
}

}  // namespace
}  // namespace suite

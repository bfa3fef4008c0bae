/*
 * Implements CommonGen's list-selection and numeric key routines. acceptsNumericKey holds the
 * whole key rule as a static function of the text, the selection and the key. TextValidateNum only
 * feeds it the text box's current state and sets the key to 0 on refusal. Both selection-by-value
 * overloads share one template that scans item data from the first entry.
 */
#include "suite/CommonGen.h"

#include <algorithm>
#include <string>

#include "platform/forms/Controls.h"

namespace suite {

namespace {
constexpr int kBackspace = 8;
constexpr int kEnter = 13;
}  // namespace

bool CommonGen::acceptsNumericKey(std::string_view text, long selStart, long selLength, int keyAscii, int limit1,
                                  int limit2) {
    // Backspace and Enter pass before any limit is checked, so they are accepted even when the
    // text already breaks the limits.
    if (keyAscii == kBackspace || keyAscii == kEnter) return true;
    const bool digit = keyAscii >= '0' && keyAscii <= '9';
    const bool point = keyAscii == '.';
    if (!digit && !point) return false;
    if (point && limit2 <= 0) return false;

    // Judge the text as it would be after the key: the typed character
    // replaces the selection (or goes in at the caret).
    const long length = static_cast<long>(text.size());
    // Out-of-range selections are pulled inside the text: for a 4-character text, selStart 6
    // becomes 4 and any selLength then becomes 0.
    const long start = std::clamp(selStart, 0L, length);
    const long replaced = std::clamp(selLength, 0L, length - start);
    // For text "123.45" with selStart 1, selLength 2 and key '9', the result is "1" + "9" + ".45"
    // = "19.45". That is 2 digits before the point and 2 after, accepted when both limits are 2.
    std::string after(text.substr(0, static_cast<std::size_t>(start)));
    after += static_cast<char>(keyAscii);
    after += text.substr(static_cast<std::size_t>(start + replaced));

    int points = 0;
    int before = 0;
    int behind = 0;
    for (char c : after) {
        if (c == '.') {
            ++points;
        } else if (c >= '0' && c <= '9') {
            // Digits before the first point count toward limit1 and all digits after it toward
            // limit2. Other characters already in the text are neither counted nor refused.
            ++(points == 0 ? before : behind);
        }
    }
    return points <= 1 && before <= limit1 && behind <= limit2;
}

namespace {

template <class List>
void selectByValue(List& list, std::int32_t value) {
    // Scans from index 0 and stops at the first equal item data, so duplicate values always select
    // the earliest entry.
    for (int i = 0; i < list.ListCount(); ++i) {
        if (list.ItemData(i) == value) {
            list.setListIndex(i);
            return;
        }
    }
}

}  // namespace

void CommonGen::selectcomboitembyValue(forms::ComboBox& combo, std::int32_t value) { selectByValue(combo, value); }

void CommonGen::selectcomboitembyValue(forms::ListBox& list, std::int32_t value) { selectByValue(list, value); }

void CommonGen::SelectComboItemByName(forms::ComboBox& combo, std::string_view text) {
    const int index = combo.findEntry(text);
    // A negative index means no entry matched, and the current selection is then kept.
    if (index >= 0) combo.setListIndex(index);
}

void CommonGen::TextValidateNum(forms::TextBox& textBox, int& keyAscii, int limit1, int limit2) {
    if (!acceptsNumericKey(textBox.Text(), textBox.SelStart(), textBox.SelLength(), keyAscii, limit1, limit2))
        keyAscii = 0;
}

}  // namespace suite

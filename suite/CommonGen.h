#pragma once
// "CommonModule.clsCommonGen": general routines for lists and inputs —
// selecting a list entry by item data or by text, and the key filter of
// numeric text boxes.

#include <cstdint>
#include <string_view>

#include "suite/Component.h"

namespace forms {
class ComboBox;
class ListBox;
class TextBox;
}  // namespace forms

namespace suite {

class CommonGen : public Component {
public:
    static constexpr std::string_view kProgId = "CommonModule.clsCommonGen";
    std::string_view progId() const override { return kProgId; }

    /// Selects the first entry whose item data equals value; no such entry
    /// leaves the selection as it is.
    void selectcomboitembyValue(forms::ComboBox& combo, std::int32_t value);
    void selectcomboitembyValue(forms::ListBox& list, std::int32_t value);
    /// Selects the first entry whose text equals text exactly; no such entry
    /// leaves the selection as it is.
    void SelectComboItemByName(forms::ComboBox& combo, std::string_view text);

    /// Key filter for numeric text boxes, from their key-press handlers:
    /// sets keyAscii to 0 when the key would not leave a number with at most
    /// limit1 digits before and limit2 digits after the decimal point.
    /// Backspace and Enter pass; one '.' (none when limit2 is 0); every
    /// other character (letters, apostrophe, sign, blank) is refused.
    void TextValidateNum(forms::TextBox& textBox, int& keyAscii, int limit1, int limit2);

    /// The rule behind TextValidateNum, on the text and its selection
    /// (0-based start, length) that the typed character replaces.
    static bool acceptsNumericKey(std::string_view text, long selStart, long selLength, int keyAscii, int limit1,
                                  int limit2);
};

}  // namespace suite

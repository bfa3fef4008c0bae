#pragma once
// "Formcolor.clsFormcolor": the suite's colour scheme. A scheme is a set of
// rows in suiColourScheme, one per kind of control, giving its back and
// fore colours; every window applies it on load.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/db/Connection.h"
#include "suite/Component.h"

namespace forms {
class Form;
}

namespace suite {

/// Colours of one kind of control; an unset colour is left as it is.
struct ControlColours {
    std::optional<std::int32_t> backColor;
    std::optional<std::int32_t> foreColor;
    friend bool operator==(const ControlColours&, const ControlColours&) = default;
};

/// A colour scheme: control kind ("Form", "Label", "TextBox", "ComboBox",
/// "ListBox", "CommandButton", "CheckBox", "OptionButton", "Frame",
/// "Grid", "ListView") to its colours. Kinds compare without letter case.
using ColourScheme = std::map<std::string, ControlColours, std::less<>>;

class FormColor : public Component {
public:
    static constexpr std::string_view kProgId = "Formcolor.clsFormcolor";
    std::string_view progId() const override { return kProgId; }

    /// Where the scheme is stored. Left unopened, the suite's built-in
    /// scheme applies.
    db::Connection adocon;
    /// The scheme to apply.
    std::int32_t SchemeID = 1;

    /// Applies the scheme to the form and every control on it.
    void Applyformcolor(forms::Form& form);

    /// The scheme Applyformcolor uses: read from suiColourScheme (once per
    /// component) or the built-in one.
    const ColourScheme& scheme();

    /// The suite's built-in scheme (the same as scheme 1 of the stored table).
    static ColourScheme builtInScheme();

private:
    std::optional<ColourScheme> loaded_;
};

}  // namespace suite

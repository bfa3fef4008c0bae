/*
 * Applies the colour scheme to a form. scheme() builds the scheme on its first call: from
 * suiColourScheme rows for SchemeID when adocon is open, otherwise from builtInScheme. It keeps
 * the result in loaded_ for the component's life, so later changes to SchemeID or adocon do not
 * change it. Applyformcolor colours the form from the "FORM" entry and each control from the entry
 * that schemeKind names for its kind. A missing entry or an unset colour leaves that control's
 * colours as they are.
 */
#include "suite/FormColor.h"

#include <array>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/vb/Runtime.h"

namespace suite {

namespace {

// The scheme's name for each kind of control; images and menus take no colours.
std::string_view schemeKind(forms::ControlKind kind) {
    using forms::ControlKind;
    switch (kind) {
        case ControlKind::TextBox: return "TEXTBOX";
        case ControlKind::ComboBox: return "COMBOBOX";
        case ControlKind::ListBox: return "LISTBOX";
        case ControlKind::CommandButton: return "COMMANDBUTTON";
        case ControlKind::OptionButton: return "OPTIONBUTTON";
        case ControlKind::CheckBox: return "CHECKBOX";
        case ControlKind::Label: return "LABEL";
        case ControlKind::Frame: return "FRAME";
        case ControlKind::Grid: return "GRID";
        case ControlKind::ListView: return "LISTVIEW";
        case ControlKind::Image:
        // An empty name tells Applyformcolor to skip the lookup, so images and menus keep their
        // colours even if the scheme has such rows.
        case ControlKind::Menu: return {};
    }
    return {};
}

std::optional<std::int32_t> colourOf(const vb::Variant& value) {
    // A NULL or empty column becomes an unset colour, which Applyformcolor leaves alone.
    if (value.isNull() || value.isEmpty()) return std::nullopt;
    return vb::CLng(value);
}

}  // namespace

ColourScheme FormColor::builtInScheme() {
    // Keep in step with scheme 1 of schema/sqlite/components.sql.
    constexpr std::int32_t window = 0xF0E6DC;  // light blue-grey
    constexpr std::int32_t caption = 0x800000;  // navy
    constexpr std::int32_t button = 0xF5EBE1;
    constexpr std::int32_t input = 0xFFFFFF;
    // FORM, COMMANDBUTTON and the input kinds have no fore colour, and GRID and LISTVIEW have no
    // entry, so those colours stay as the form designer left them.
    return {
        {"FORM", {window, std::nullopt}},        {"LABEL", {window, caption}},
        {"FRAME", {window, caption}},            {"CHECKBOX", {window, caption}},
        {"OPTIONBUTTON", {window, caption}},     {"COMMANDBUTTON", {button, std::nullopt}},
        {"TEXTBOX", {input, std::nullopt}},      {"COMBOBOX", {input, std::nullopt}},
        {"LISTBOX", {input, std::nullopt}},
    };
}

const ColourScheme& FormColor::scheme() {
    // The first result is kept even when the table has no rows for SchemeID. In that case the
    // scheme stays empty and nothing is coloured, with no fallback to the built-in scheme.
    if (loaded_) return *loaded_;
    if (!adocon.isOpen()) {
        loaded_ = builtInScheme();
        return *loaded_;
    }
    const vb::Variant parameter = SchemeID;
    db::Recordset rs = adocon.OpenRecordset(
        "select csControlType, csBackColor, csForeColor from suiColourScheme where csSchemeID = ?",
        std::span<const vb::Variant>(&parameter, 1));
    ColourScheme stored;
    for (; !rs.Eof(); rs.MoveNext())
        stored[vb::UCase(vb::Trim(vb::CStr(rs["csControlType"])))] = {colourOf(rs["csBackColor"]),
                                                                       colourOf(rs["csForeColor"])};
    rs.Close();
    loaded_ = std::move(stored);
    return *loaded_;
}

void FormColor::Applyformcolor(forms::Form& form) {
    const ColourScheme& colours = scheme();
    auto coloursOf = [&](std::string_view kind) -> const ControlColours* {
        const auto found = colours.find(kind);
        return found == colours.end() ? nullptr : &found->second;
    };
    auto apply = [](const ControlColours* c, auto& target) {
        if (!c) return;
        if (c->backColor) target.setBackColor(static_cast<forms::OleColor>(*c->backColor));
        if (c->foreColor) target.setForeColor(static_cast<forms::OleColor>(*c->foreColor));
    };
    apply(coloursOf("FORM"), form);
    // Each kind is looked up once, not once per control.
    std::array<const ControlColours*, forms::kControlKinds> byKind{};
    std::array<bool, forms::kControlKinds> known{};
    for (forms::Control* control : form.Controls()) {
        const auto k = static_cast<std::size_t>(control->kind());
        if (!known[k]) {
            const std::string_view kind = schemeKind(control->kind());
            byKind[k] = kind.empty() ? nullptr : coloursOf(kind);
            known[k] = true;
        }
        apply(byKind[k], *control);
    }
}

}  // namespace suite

#pragma once
// Small conversions the quantity dialog and the line editing share: numbers
// shown as text, quantities typed, and the despatch quantity proposed for a
// line. Quantities are compared on their kept scale (common/Quantities.h).

#include <optional>
#include <string>
#include <string_view>

#include "platform/forms/ListView.h"
#include "platform/vb/Variant.h"

namespace despatch {

/// A number as the legacy runtime turns it into text (12 -> "12", 10.5 -> "10.5").
std::string NumberText(double value);

/// The dialog's message boxes, titled with the session's caption: an
/// information and an exclamation icon.
void inform(std::string_view text);
void warn(std::string_view text);

/// The number a quantity editor's text reads as (Val); nothing when it is
/// too large for any quantity (10,000 digits pasted).
std::optional<double> QuantityOf(std::string_view text);

/// The despatch quantity a line opens with: its invoice quantity while
/// nothing was despatched in base units (column 8 is 0), else its despatch
/// quantity (column 9).
double ProposedDespatchQuantity(const forms::ListItem& line);

}  // namespace despatch

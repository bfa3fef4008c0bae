/*
 * Implements the shared quantity helpers. Numbers become text through the runtime's variant, and
 * message boxes carry the session caption. A runtime error while reading typed text becomes an
 * empty result, and a line's opening despatch quantity is taken from its columns.
 */
#include "SpecialDespatchToShop/quantity/QuantityValues.h"

#include <cmath>

#include "SpecialDespatchToShop/common/LineColumns.h"
#include "SpecialDespatchToShop/common/SessionContext.h"
#include "platform/forms/Platform.h"
#include "platform/vb/Runtime.h"

namespace despatch {

std::string NumberText(double value) { return vb::CStr(vb::Variant(value)); }

void inform(std::string_view text) { forms::MsgBox(std::string(text), forms::vbInformation, Session().MsgCaption); }

void warn(std::string_view text) { forms::MsgBox(std::string(text), forms::vbExclamation, Session().MsgCaption); }

std::optional<double> QuantityOf(std::string_view text) {
    try {
        return vb::Val(text);
    } catch (const vb::RuntimeError&) {
        return std::nullopt;  // overflow
    }
}

double ProposedDespatchQuantity(const forms::ListItem& line) {
    // A zero here, which Val also gives for an empty column, makes the proposal fall back to the
    // invoice quantity.
    if (vb::Val(line.SubItems(colDespatchConvertedQty)) == 0)
        return vb::Val(line.SubItems(colInvoiceQty));
    return vb::Val(line.SubItems(colDespatchQty));
}

}  // namespace despatch

/*
 * Runs the module's look-ups and list fills by setting the shared CommonDb component's
 * strTableName to the statement's source and then calling the matching component routine. The
 * source stays set afterwards, so each call sets its own source first.
 */
#include "SpecialDespatchToShop/common/LookUp.h"

#include "platform/forms/Controls.h"
#include "platform/forms/ListView.h"
#include "suite/CommonDb.h"

namespace despatch {

vb::Variant LookUp(suite::CommonDb& commonDb, const sql::Lookup& lookup) {
    commonDb.strTableName = lookup.source;
    return commonDb.fnreturnfield(lookup.field, lookup.condition);
}

std::int32_t NextNumber(suite::CommonDb& commonDb, const sql::Lookup& lookup) {
    commonDb.strTableName = lookup.source;
    return commonDb.fnGetNextMaxNo(lookup.field);
}

void Fill(suite::CommonDb& commonDb, forms::ComboBox& list, const sql::ListFill& fill) {
    commonDb.strTableName = fill.source;
    commonDb.PopulateComboOrList(list, fill.valueField, fill.textField, fill.condition);
}

// The list-view fill hands its source straight to the component, so strTableName keeps whatever
// the last look-up or combo fill set.
void Fill(suite::CommonDb& commonDb, forms::ListView& list, const sql::ListViewFill& fill) {
    commonDb.PopulateListview(list, fill.source, fill.condition, fill.columns);
}

}  // namespace despatch

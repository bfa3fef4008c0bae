#pragma once
// Running the module's look-ups and list fills (data/Statement.h) through the
// suite's CommonDb component. Each sets the component's source, as every
// look-up of the module always has: the source stays set afterwards.

#include <cstdint>

#include "SpecialDespatchToShop/data/Statement.h"
#include "platform/vb/Variant.h"

namespace forms {
class ComboBox;
class ListView;
}

namespace suite {
class CommonDb;
}

namespace despatch {

/// The look-up's field of its first row: Empty when no row matches, Null
/// when the row holds NULL.
vb::Variant LookUp(suite::CommonDb& commonDb, const sql::Lookup& lookup);

/// The look-up's field's largest value in its source plus one (1 when none).
std::int32_t NextNumber(suite::CommonDb& commonDb, const sql::Lookup& lookup);

/// Refills the list from the fill's source.
void Fill(suite::CommonDb& commonDb, forms::ComboBox& list, const sql::ListFill& fill);
/// Refills the list view from the fill's source (the component's source is left as it was).
void Fill(suite::CommonDb& commonDb, forms::ListView& list, const sql::ListViewFill& fill);

}  // namespace despatch

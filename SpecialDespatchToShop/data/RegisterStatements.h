#pragma once
// The statements of the register FrmMaster, in the SQL Server dialect the
// module speaks. Ids go in as plain digits formatted from numbers, the one
// text value (the table whose column headers the grid shows) through
// db::quote.

#include <cstdint>
#include <string>
#include <string_view>

#include "SpecialDespatchToShop/data/Statement.h"
#include "platform/vb/Variant.h"

namespace despatch::registersql {

/// The register's rows: the godown's despatches dated after fromDate, in id
/// order, with their invoice numbers and Yes/No for cancelled and posted.
std::string RegisterList(vb::Date fromDate, std::int32_t godownId);
/// The register's statement narrowed to the rows that meet condition (its
/// order dropped): one row read again after a save or a cancellation.
std::string RegisterRow(std::string_view registerList, std::string_view condition);
/// The condition of one despatch's row after an edit or a cancellation...
std::string EditedRowCondition(std::int32_t despatchId);
/// ... and after a new despatch is saved.
std::string NewRowCondition(std::int32_t despatchId);

/// The grid's column headers and column names of a table.
std::string GridHeaders(std::string_view tableName);
/// The user's rights letters in this module.
std::string UserRights(std::int32_t userId);

/// The special invoice and shop of a despatch (dhissuenoteid, dhshopid), for the refresh.
std::string RefreshInvoiceOf(std::int32_t godownId, std::int32_t despatchId);
/// Rewrites every detail row's despatch flag of the invoice with its own value.
std::string RefreshDespatchFlags(std::int32_t invoiceId, std::int32_t shopId);

/// Whether outlets have an alias name (Alias of the package settings)...
sql::Lookup AliasEnabled();
/// ... and the alias caption number `aliasId`.
sql::Lookup AliasCaption(std::int32_t aliasId);
/// How many days back the register lists despatches (sNoBackDays).
sql::Lookup BackDays(std::int32_t godownId);
/// The godown's last close date (closedate).
sql::Lookup CloseDate(std::int32_t godownId);

}  // namespace despatch::registersql

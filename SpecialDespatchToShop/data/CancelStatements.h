#pragma once
// The statements of cancelling a despatch, in the SQL Server dialect the
// module speaks. Ids go in as plain digits formatted from numbers; the one
// text a clerk types, the reason, is a bound parameter.

#include <cstdint>
#include <string>

#include "SpecialDespatchToShop/data/Statement.h"

namespace despatch::cancelsql {

/// Marks the header cancelled with the reason (parameter 1), but only while
/// the despatch is still neither cancelled nor posted: another workstation
/// may have done either since the register read the row. The count of rows
/// changed (0 or 1) tells whether the cancellation may go on.
std::string CancelHeader(std::int32_t godownId, std::int32_t despatchId);

/// The stock procedure taking the despatch's stock movement back (the id
/// goes in as text, as the register reads it).
sql::ProcedureCall ReverseStock(std::int32_t godownId, std::int32_t despatchId);

/// Cancels the despatch's location, expiry and serial issue details.
std::string CancelLocationIssues(std::int32_t godownId, std::int32_t despatchId);
std::string CancelExpiryIssues(std::int32_t godownId, std::int32_t despatchId);
std::string CancelSerialIssues(std::int32_t godownId, std::int32_t despatchId);

/// The special invoice and shop of a despatch (dhissuenoteid, dhshopid).
std::string DespatchInvoice(std::int32_t godownId, std::int32_t despatchId);

/// Releases every detail row of the special invoice for the godown and
/// shop, so that the pending list offers the invoice again.
std::string ReleaseInvoice(std::int32_t godownId, std::int32_t invoiceId, std::int32_t shopId);

}  // namespace despatch::cancelsql

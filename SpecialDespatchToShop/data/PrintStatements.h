#pragma once
// The statements of the despatch note (text print and print dialog), in the
// SQL Server dialect the module speaks. Ids go in as plain digits formatted
// from numbers.

#include <cstdint>
#include <string>
#include <string_view>

#include "SpecialDespatchToShop/data/Statement.h"

namespace despatch::printsql {

/// A field of the company's master (name, Address1 to Address3): the note's heading.
sql::Lookup CompanyField(std::string_view field, std::int32_t companyId);
/// The note's item lines in description order: itemdescription, UnitCode, ddItemGoodQty.
std::string NoteItems(std::int32_t godownId, std::int32_t despatchId);
/// The godown's name and address texts.
std::string GodownAddress(std::int32_t godownId);
/// The despatch block of the note: number, date, invoice number, remarks.
std::string NoteDespatch(std::int32_t godownId, std::int32_t despatchId);
/// The user's name in the godown (the footer).
std::string UserName(std::int32_t userId, std::int32_t godownId);
/// The despatches of the godown dated on or after fromDate ("yyyy/mm/dd"),
/// in id order: the print dialog's range lists.
std::string RangeDespatches(std::string_view fromDate, std::int32_t godownId);

}  // namespace despatch::printsql

/*
 * Builds the next despatch number with two queries. The first reads the godown's prefix, and the
 * second reads the largest running number stored under that prefix. The result is the trimmed
 * prefix followed by that number plus one.
 */
#include "SpecialDespatchToShop/entryform/DespatchNumber.h"

#include <cstdint>

#include "SpecialDespatchToShop/data/EntryStatements.h"
#include "platform/vb/Runtime.h"

namespace despatch {

DespatchNumber NextDespatchNumber(db::Connection& connection, std::int32_t companyId, std::int32_t godownId) {
    DespatchNumber number;

    db::Recordset prefix = connection.OpenRecordset(entrysql::DespatchNoPrefix(companyId, godownId),
                                                    db::CursorType::Keyset, db::LockType::Optimistic);
    // With no row the prefix stays empty, and the untrimmed value is what the second query
    // receives.
    if (!prefix.Eof()) number.prefix = vb::CStr(prefix["Prefix"]);
    prefix.Close();

    db::Recordset largest = connection.OpenRecordset(entrysql::LargestRunningNumber(number.prefix, godownId),
                                                     db::CursorType::Keyset, db::LockType::Optimistic);
    number.largest = largest.Eof() ? "0" : vb::CStr(largest.Field(0));
    largest.Close();

    // For example, prefix "SD1/" and largest "5" give "SD1/6"; with no row, "0" gives "SD1/1".
    const std::int64_t last = vb::CLng(vb::Variant(number.largest));
    number.next = vb::Trim(number.prefix) + std::to_string(last + 1);
    return number;
}

}  // namespace despatch

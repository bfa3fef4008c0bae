/*
 * Helpers of CommonDb that build SELECT text through sql::selectFrom over the table named by
 * strTableName, then read the first column of the first row through adocon, closing each recordset
 * before returning.
 */
#include "suite/CommonDb.h"

#include <cstdint>

#include "platform/vb/Runtime.h"
#include "suite/SqlText.h"

namespace suite {

bool CommonDb::isRowNumberKeyword(std::string_view expression) { return vb::UCase(vb::Trim(expression)) == "SLNO"; }

// SKIP counts as a list keyword but not as the row-number keyword; case and surrounding blanks are
// ignored.
bool CommonDb::isListKeyword(std::string_view expression) {
    const std::string word = vb::UCase(vb::Trim(expression));
    return word == "SLNO" || word == "SKIP";
}

std::string CommonDb::fieldStatement(std::string_view source, std::string_view fieldExpression,
                                    std::string_view condition) {
    return sql::selectFrom(fieldExpression, source, condition);
}

std::string CommonDb::nextMaxNoStatement(std::string_view source, std::string_view fieldName) {
    return sql::selectFrom("max(" + std::string(fieldName) + ")", source, "");
}

vb::Variant CommonDb::fnreturnfield(std::string_view fieldExpression, std::string_view condition) {
    db::Recordset rs = adocon.OpenRecordset(fieldStatement(strTableName, fieldExpression, condition),
                                            db::CursorType::ForwardOnly, db::LockType::ReadOnly);
    vb::Variant value;  // Empty: no row matched
    if (!rs.Eof()) value = rs.Field(0);
    rs.Close();
    return value;
}

// Returns the column's maximum plus one: 41 gives 42, and an empty table or a column with only
// NULLs gives 1.
std::int32_t CommonDb::fnGetNextMaxNo(std::string_view fieldName) {
    db::Recordset rs = adocon.OpenRecordset(nextMaxNoStatement(strTableName, fieldName), db::CursorType::ForwardOnly,
                                            db::LockType::ReadOnly);
    std::int32_t next = 1;
    if (!rs.Eof()) {
        const vb::Variant& highest = rs.Field(0);
        if (!highest.isNull() && !highest.isEmpty()) {
            const std::int32_t top = vb::CLng(highest);
            // Here top + 1 would overflow an int32, so this raises the VB overflow error instead.
            if (top == INT32_MAX) throw vb::RuntimeError(vb::kErrOverflow, "Overflow");
            next = top + 1;
        }
    }
    rs.Close();
    return next;
}

}  // namespace suite

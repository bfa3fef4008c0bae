/*
 * Builds, for each godown and prefix registered under the special-despatch interface in aPrefix, a
 * partial index on the despatch header, and creates the ones the file lacks.
 * runningNumberIndexName gives both the DDL and the existence check the same name, so the check in
 * indexRunningNumbers recognises an index made earlier.
 */
#include "schema/RunningNumberIndexes.h"

#include <string>

#include "platform/db/Sql.h"
#include "platform/vb/Runtime.h"
#include "schema/SuiteDatabase.h"

namespace schema {

std::string runningNumberIndexName(int godownId, std::string_view prefix) {
    static constexpr char kHex[] = "0123456789abcdef";
    // For godown 3 and prefix "AB" the name is ixDespatchRunningNo_3_4142: each byte becomes two
    // lowercase hex digits, high nibble first.
    std::string name = "ixDespatchRunningNo_" + std::to_string(godownId) + "_";
    for (const char c : prefix) {
        const auto byte = static_cast<unsigned char>(c);
        name += kHex[byte >> 4];
        name += kHex[byte & 0xF];
    }
    return name;
}

std::string runningNumberIndex(int godownId, std::string_view prefix) {
    // The expressions are those of the numbering statement as the T-SQL
    // translator writes it; SQLite matches them term by term.
    const std::string length = std::to_string(vb::Len(prefix));
    const std::string literal = db::quote(prefix);
    // The text after the prefix: for dhDespatchNo "AB17" and a prefix of length 2 it is
    // tsql_right("AB17", 4 - 2) = "17".
    const std::string runningText = "tsql_right(dhDespatchNo, (tsql_len(dhDespatchNo) - " + length + "))";
    return "CREATE INDEX " + runningNumberIndexName(godownId, prefix) +
           " ON MEiSpecialDespatchToShopheader (dhGodownID, tsql_int(" + runningText +
           "), dhDespatchNo) WHERE (dhGodownID = " + std::to_string(godownId) +
           ") AND (tsql_len(dhDespatchNo) > tsql_len(" + literal +
           ")) AND (tsql_substring(dhDespatchNo, 1, tsql_len(" + literal + ")) COLLATE TSQL = " + literal +
           ") AND (tsql_isnumeric(coalesce(" + runningText + ", '0')) = 1)";
}

void indexRunningNumbers(db::sqlite::SqliteBackend& backend) {
    const db::ResultSet prefixes = backend.queryNative(
        "SELECT DISTINCT godownid, coalesce(Prefix, '') FROM aPrefix WHERE godownid IS NOT NULL AND InterfaceID = " +
        std::to_string(kSpecialDespatchInterface));
    for (const auto& row : prefixes.rows) {
        const int godownId = vb::CLng(row.at(0));
        const std::string prefix = vb::CStr(row.at(1));
        const db::ResultSet exists =
            backend.queryNative("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = " +
                                db::quote(runningNumberIndexName(godownId, prefix)));
        // Creating the index only when its name is absent lets every writable opening run this
        // again without error.
        if (exists.rows.empty()) backend.executeNative(runningNumberIndex(godownId, prefix));
    }
}

}  // namespace schema

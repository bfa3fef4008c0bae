/*
 * Sorts an ODBC type code into the ColumnKind that decides how readColumn fetches it; any code not
 * listed, narrow character types among them, falls to Text, so an unfamiliar driver type is read
 * as its text rather than refused.
 */
#include "platform/db/odbc/ColumnKind.h"

#include <sql.h>
#include <sqlext.h>

namespace db::odbc {
namespace {

// SQL Server's own column types, as its drivers report them.
constexpr SQLSMALLINT kSqlServerTime2 = -154;
constexpr SQLSMALLINT kSqlServerDateTimeOffset = -155;

}  // namespace

ColumnKind columnKind(short sqlType) {
    switch (sqlType) {
        case SQL_TINYINT:
        case SQL_SMALLINT:
        case SQL_INTEGER:
        case SQL_BIGINT:
            return ColumnKind::Integer;
        case SQL_DECIMAL:
        case SQL_NUMERIC:
        case SQL_REAL:
        case SQL_FLOAT:
        case SQL_DOUBLE:
            return ColumnKind::Real;
        case SQL_BIT:
            return ColumnKind::Bit;
        case SQL_WCHAR:
        case SQL_WVARCHAR:
        case SQL_WLONGVARCHAR:
            return ColumnKind::WideText;
        case SQL_BINARY:
        case SQL_VARBINARY:
        case SQL_LONGVARBINARY:
            return ColumnKind::Binary;
        case SQL_TYPE_DATE:
        // Each date and time kind accepts both the ODBC 3 code and the older ODBC 2 one, since a
        // driver may report either.
        case SQL_DATE:
            return ColumnKind::Date;
        case SQL_TYPE_TIME:
        case SQL_TIME:
        case kSqlServerTime2:
            return ColumnKind::Time;
        case SQL_TYPE_TIMESTAMP:
        case SQL_TIMESTAMP:
        case kSqlServerDateTimeOffset:
            return ColumnKind::Timestamp;
        default:  // char and varchar, GUIDs, sql_variant, xml: read as their text
            return ColumnKind::Text;
    }
}

}  // namespace db::odbc

#include "platform/db/odbc/ColumnKind.h"

#include <sql.h>
#include <sqlext.h>

#include <gtest/gtest.h>

namespace {

using db::odbc::ColumnKind;
using db::odbc::columnKind;

// The types SQL Server's drivers (FreeTDS, Microsoft's) describe its columns
// with; SQLite's driver cannot produce most of them.
TEST(ColumnKind, SqlServerColumnTypes) {
    const std::pair<short, ColumnKind> cases[] = {
        {SQL_INTEGER, ColumnKind::Integer},          // int
        {SQL_SMALLINT, ColumnKind::Integer},         // smallint
        {SQL_TINYINT, ColumnKind::Integer},          // tinyint
        {SQL_BIGINT, ColumnKind::Integer},           // bigint
        {SQL_DECIMAL, ColumnKind::Real},             // decimal, money
        {SQL_NUMERIC, ColumnKind::Real},             // numeric
        {SQL_FLOAT, ColumnKind::Real},               // float
        {SQL_REAL, ColumnKind::Real},                // real
        {SQL_DOUBLE, ColumnKind::Real},
        {SQL_BIT, ColumnKind::Bit},                  // bit
        {SQL_CHAR, ColumnKind::Text},                // char
        {SQL_VARCHAR, ColumnKind::Text},             // varchar
        {SQL_LONGVARCHAR, ColumnKind::Text},         // text, varchar(max)
        {SQL_WCHAR, ColumnKind::WideText},           // nchar
        {SQL_WVARCHAR, ColumnKind::WideText},        // nvarchar
        {SQL_WLONGVARCHAR, ColumnKind::WideText},    // ntext, nvarchar(max)
        {SQL_GUID, ColumnKind::Text},                // uniqueidentifier
        {SQL_VARBINARY, ColumnKind::Binary},         // varbinary, timestamp/rowversion
        {SQL_TYPE_TIMESTAMP, ColumnKind::Timestamp}, // datetime, smalldatetime, datetime2
        {-155, ColumnKind::Timestamp},               // datetimeoffset
        {SQL_TYPE_DATE, ColumnKind::Date},           // date
        {SQL_TYPE_TIME, ColumnKind::Time},
        {-154, ColumnKind::Time},                    // time
        {SQL_TIMESTAMP, ColumnKind::Timestamp},      // the same, from ODBC 2 drivers
        {SQL_DATE, ColumnKind::Date},
        {-150, ColumnKind::Text},                    // sql_variant
    };
    for (const auto& [type, kind] : cases) {
        SCOPED_TRACE(type);
        EXPECT_EQ(columnKind(type), kind);
    }
}

}  // namespace

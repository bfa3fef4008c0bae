#pragma once
// How a result column is read, by the SQL type its driver describes it with:
// whole numbers as Integer, decimals and floats as Double, bit as Boolean
// (as the legacy data layer gave it), character types as String, date and
// time types as vb::Date.

namespace db::odbc {

enum class ColumnKind { Integer, Real, Bit, Text, WideText, Binary, Date, Time, Timestamp };

/// The kind for an ODBC SQL type code (SQLDescribeCol's DataType).
ColumnKind columnKind(short sqlType);

}  // namespace db::odbc

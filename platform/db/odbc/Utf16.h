#pragma once
// The program's text is UTF-8; SQL Server's nchar and nvarchar columns come
// from the driver as UTF-16.

#include <string>
#include <string_view>

namespace db::odbc {

/// UTF-8 of UTF-16 text; a surrogate without its partner becomes U+FFFD.
std::string utf8FromUtf16(std::u16string_view units);

}  // namespace db::odbc

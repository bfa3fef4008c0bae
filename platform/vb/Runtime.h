#pragma once
// Conversion, text and date functions of the legacy runtime, with its results
// (banker's rounding in CInt/CLng, Val reading the leading number, Format's
// patterns). Everything the module's logic calls by its legacy name.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/vb/Variant.h"

namespace vb {

// ---- numbers -------------------------------------------------------------

/// The leading number of a text, 0 when there is none: "12abc" is 12,
/// " 1.5" is 1.5, "-3e2x" is -300. Blanks inside the digits are skipped, as
/// the legacy Val does ("1 2" is 12).
double Val(std::string_view text);
/// Val of Null raises "Invalid use of Null" (94), as the legacy Val does.
double Val(const Variant& v);
// Texts would otherwise convert to either of the above.
inline double Val(const std::string& text) { return Val(std::string_view(text)); }
inline double Val(const char* text) { return Val(std::string_view(text)); }

/// Banker's rounding to a 16-bit / 32-bit integer; RuntimeError(6) on
/// overflow, RuntimeError(13) for text that is not a number, Null or an
/// object. Empty gives 0.
std::int16_t CInt(const Variant& v);
std::int32_t CLng(const Variant& v);
double CDbl(const Variant& v);
/// A field that may hold no value, as a number: Null and Empty (a NULL
/// column, no row) give 0, anything else converts as CDbl does (text that is
/// not a number raises 13). Whole numbers: CLng(NumberOrZero(v)).
double NumberOrZero(const Variant& v);
/// Null and Empty give false where the module treats "no value" as false;
/// numbers are true when not 0; "True"/"False" texts and numeric texts convert.
bool CBool(const Variant& v);
/// Text form of a value (Null and Empty give "").
std::string CStr(const Variant& v);

/// True when the value converts to a number (IsNumeric of the legacy runtime):
/// numbers, and texts such as " 12 ", "1.5", "-3", "1e5"; "", "abc", Null are not.
bool IsNumeric(const Variant& v);
bool IsNull(const Variant& v);

/// Rounds half to even at the given number of decimals (legacy Round).
double Round(double value, int decimals = 0);

// ---- objects -------------------------------------------------------------

/// Raises "Object variable or With block variable not set" (91), the error
/// of a call through an object that was never set.
[[noreturn]] void ObjectNotSet();

/// The object a pointer holds, for a call through it; ObjectNotSet when it
/// holds none.
template <class Pointer>
auto& Required(const Pointer& object) {
    if (!object) ObjectNotSet();
    return *object;
}

// ---- text ----------------------------------------------------------------

std::string Trim(std::string_view s);
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);
std::string UCase(std::string_view s);
std::string LCase(std::string_view s);
// Text is UTF-8; lengths and positions count characters. A negative length
// or a start below 1 raises "Invalid procedure call or argument" (5).
std::string Left(std::string_view s, long n);
std::string Right(std::string_view s, long n);
/// 1-based start; n < 0 means to the end.
std::string Mid(std::string_view s, long start, long n = -1);
long Len(std::string_view s);
/// 1-based position of needle in haystack from start, 0 when absent;
/// textCompare ignores letter case.
long InStr(long start, std::string_view haystack, std::string_view needle, bool textCompare = false);
long InStr(std::string_view haystack, std::string_view needle, bool textCompare = false);
std::string Replace(std::string_view s, std::string_view find, std::string_view with);
std::string Space(long n);
std::string String(long n, char c);

// ---- dates ---------------------------------------------------------------

Date DateSerial(int year, int month, int day);
Date TimeSerial(int hour, int minute, int second);
Date DateTime(int year, int month, int day, int hour, int minute, double second);
int Year(Date d);
int Month(Date d);
int Day(Date d);
int Hour(Date d);
int Minute(Date d);
int Second(Date d);
/// Whole days of the date only (time dropped).
Date DateValue(Date d);
/// DateAdd with the intervals "d" (days), "m" (months), "yyyy", "h", "n", "s".
Date DateAdd(std::string_view interval, double number, Date d);
/// Reads "yyyy-mm-dd", "yyyy-mm-dd hh:mm:ss[.fff]", "yyyymmdd", "yyyy/mm/dd",
/// "dd/mm/yyyy" (the short date form); throws RuntimeError(13) otherwise.
Date ParseDate(std::string_view text);
bool TryParseDate(std::string_view text, Date& out);
/// The short date form of this system: "dd/mm/yyyy".
std::string ShortDate(Date d);
/// "yyyy-mm-dd hh:mm:ss.fff", the form dates are stored in.
std::string IsoDateTime(Date d);
/// A date from any Variant: a Date, a text ParseDate reads, or a number of days.
Date CDate(const Variant& v);

// ---- Format --------------------------------------------------------------

/// Format with the patterns the module uses: numeric ("#0.000", "0.000",
/// "###,###,##0.000#####", "#.000", "0.00##", "#0.00", "#0.00000") and date
/// ("yyyymmdd", "yyyy/mm/dd", "dd/mm/yyyy", "dd-mmm-yyyy", "HH:MM:SS").
/// Numbers round half away from zero at the pattern's last digit, as the
/// legacy Format does. Null and Empty give "".
std::string Format(const Variant& value, std::string_view pattern);
std::string Format(double value, std::string_view pattern);
std::string Format(Date value, std::string_view pattern);

}  // namespace vb

#pragma once
// The value type the module's logic is written in: a tagged value that can be
// Empty (never assigned), Null (a database NULL), a whole number, a real
// number, text, a date or a boolean. Empty and Null are distinct from 0 and "".

#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>

namespace vb {

/// A point in time as the legacy runtime keeps it: days since 1899-12-30,
/// the fraction being the time of day. Day 0 of SQL Server (1900-01-01) is 2.0.
struct Date {
    double serial = 0.0;
    friend bool operator==(const Date&, const Date&) = default;
    friend auto operator<=>(const Date&, const Date&) = default;
};

enum class VarType { Empty, Null, Integer, Double, String, Date, Boolean };

/// Raised by conversions that the legacy runtime refuses: "Type mismatch"
/// (number 13) and "Overflow" (number 6); also "Invalid procedure call or
/// argument" (5), "Object variable or With block variable not set" (91) and
/// "Invalid use of Null" (94).
class RuntimeError : public std::runtime_error {
public:
    RuntimeError(long number, const std::string& description)
        : std::runtime_error(description), number_(number) {}
    long number() const { return number_; }

private:
    long number_;
};

constexpr long kErrInvalidCall = 5;
constexpr long kErrOverflow = 6;
constexpr long kErrTypeMismatch = 13;
constexpr long kErrObjectNotSet = 91;
constexpr long kErrInvalidUseOfNull = 94;

struct NullValue {
    friend bool operator==(NullValue, NullValue) { return true; }
};
inline constexpr NullValue Null{};

class Variant {
public:
    Variant() = default;  // Empty
    Variant(NullValue) : v_(NullValue{}) {}
    Variant(int x) : v_(static_cast<std::int64_t>(x)) {}
    Variant(long x) : v_(static_cast<std::int64_t>(x)) {}
    Variant(long long x) : v_(static_cast<std::int64_t>(x)) {}
    Variant(unsigned x) : v_(static_cast<std::int64_t>(x)) {}
    Variant(double x) : v_(x) {}
    Variant(bool x) : v_(x) {}
    Variant(Date d) : v_(d) {}
    Variant(std::string s) : v_(std::move(s)) {}
    Variant(const char* s) : v_(std::string(s)) {}

    VarType type() const { return static_cast<VarType>(v_.index()); }
    bool isEmpty() const { return type() == VarType::Empty; }
    bool isNull() const { return type() == VarType::Null; }
    bool isNumeric() const { return type() == VarType::Integer || type() == VarType::Double; }
    bool isText() const { return type() == VarType::String; }

    /// Direct access; the caller has checked type().
    std::int64_t asInteger() const { return std::get<std::int64_t>(v_); }
    double asDouble() const { return std::get<double>(v_); }
    const std::string& asString() const { return std::get<std::string>(v_); }
    /// Moves the text out, leaving an empty text; the caller has checked type().
    std::string takeString() { return std::move(std::get<std::string>(v_)); }
    Date asDate() const { return std::get<Date>(v_); }
    bool asBoolean() const { return std::get<bool>(v_); }

    /// The text the legacy runtime gives for the value (CStr without the
    /// Null error): Empty and Null give "", booleans "True"/"False",
    /// numbers their plain form at 15 significant digits ("12", "1.5", and
    /// 0.1 + 0.2 gives "0.3"), dates the short date form ("dd/mm/yyyy", with
    /// " hh:mm:ss" when there is a time; a time alone on day 0).
    std::string toString() const;
    /// A number for arithmetic: Empty and Null give 0, text is read with Val.
    double toDouble() const;

    /// Same type and same value (Empty, Null, 0 and "" all differ). Defined
    /// out of line: inlined, GCC 12 warns falsely about the text alternative.
    friend bool operator==(const Variant& a, const Variant& b);

private:
    std::variant<std::monostate, NullValue, std::int64_t, double, std::string, Date, bool> v_;
};

}  // namespace vb

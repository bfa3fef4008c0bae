#include "platform/vb/Variant.h"

#include "platform/vb/Internal.h"
#include "platform/vb/Runtime.h"

namespace vb {

// std::variant equality checks the alternative first, so Integer 1 and Double 1.0 are unequal, and
// so are Empty and Null.
bool operator==(const Variant& a, const Variant& b) { return a.v_ == b.v_; }

std::string Variant::toString() const {
    switch (type()) {
    case VarType::Empty:
    case VarType::Null:
        return {};
    case VarType::Integer:
        return std::to_string(asInteger());
    case VarType::Double:
        return detail::numberText(asDouble());
    case VarType::String:
        return asString();
    case VarType::Boolean:
        return asBoolean() ? "True" : "False";
    case VarType::Date: {
        // The legacy runtime leaves out what is zero: a date at midnight shows
        // no time, a time on day 0 (1899-12-30) shows no date.
        std::int64_t day = 0, ms = 0;
        // The whole-day count and the milliseconds of the day decide which of the three forms
        // below is used.
        detail::splitSerial(asDate(), true, day, ms);
        const Date d = detail::makeDate(day, ms);
        if (day == 0) return detail::formatDate(d, "hh:nn:ss");
        if (ms == 0) return ShortDate(d);
        return detail::formatDate(d, "dd/mm/yyyy hh:nn:ss");
    }
    }
    return {};
}

double Variant::toDouble() const {
    switch (type()) {
    case VarType::Empty:
    case VarType::Null:
        return 0.0;
    case VarType::Integer:
        return static_cast<double>(asInteger());
    case VarType::Double:
        return asDouble();
    case VarType::String:
        return Val(asString());
    case VarType::Boolean:
        // True counts as -1, so arithmetic on a boolean gives the legacy runtime's values.
        return asBoolean() ? -1.0 : 0.0;
    case VarType::Date:
        return asDate().serial;
    }
    return 0.0;
}

}  // namespace vb

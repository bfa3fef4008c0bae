#pragma once
// An in-memory database with a fixed clock, and helpers to run T-SQL through
// the backend and to read state natively, beside the code under test.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/db/sqlite/DateText.h"
#include "platform/db/sqlite/SqliteBackend.h"

namespace db::sqlite::testing {

/// A date and time as the legacy runtime holds it.
inline vb::Date at(int y, int m, int d, int hh = 0, int mi = 0, int ss = 0, int ms = 0) {
    return toSerial(*fromCivil(CivilTime{y, m, d, hh, mi, ss, ms}));
}

/// A value as text for compact expectations: 12 (whole number), 1.5d
/// (double), 'abc' (text), #2026-12-11 10:00:00.000# (date), True, NULL.
inline std::string show(const vb::Variant& v) {
    switch (v.type()) {
        case vb::VarType::Empty: return "EMPTY";
        case vb::VarType::Null: return "NULL";
        case vb::VarType::Integer: return std::to_string(v.asInteger());
        case vb::VarType::Double: {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.15g", v.asDouble());
            return std::string(buf) + "d";
        }
        case vb::VarType::String: return "'" + v.asString() + "'";
        case vb::VarType::Date: return "#" + formatDateText(fromSerial(v.asDate())) + "#";
        case vb::VarType::Boolean: return v.asBoolean() ? "True" : "False";
    }
    return "?";
}

/// Rows separated by " | ", values by ", ".
inline std::string show(const ResultSet& rs) {
    std::string out;
    for (const auto& row : rs.rows) {
        if (!out.empty()) out += " | ";
        for (std::size_t i = 0; i < row.size(); ++i) out += (i ? ", " : "") + show(row[i]);
    }
    return out;
}

class SqliteTest : public ::testing::Test {
protected:
    SqliteTest() : db(":memory:", [this] { return now; }) {}

    std::string rows(const std::string& tsql, std::vector<vb::Variant> params = {}) {
        return show(db.query(tsql, params));
    }
    std::string nativeRows(const std::string& sql) { return show(db.queryNative(sql)); }

    vb::Date now = at(2026, 12, 11, 11, 0, 0);
    SqliteBackend db;
};

}  // namespace db::sqlite::testing

#pragma once
// Errors of the data layer carry what ADO's errors carry: a number, the source
// that raised it and a description.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace db {

/// A primary-key or unique-constraint violation (DB_E_INTEGRITYVIOLATION).
constexpr std::int32_t kErrIntegrityViolation = static_cast<std::int32_t>(0x80040E2F);
/// Any other failure of a statement (DB_E_ERRORSINCOMMAND).
constexpr std::int32_t kErrCommand = static_cast<std::int32_t>(0x80040E14);
/// An operation on a connection that is not open (adErrObjectClosed).
constexpr std::int32_t kErrObjectClosed = 3704;
/// A field name the record set does not have (adErrItemNotFound).
constexpr std::int32_t kErrItemNotFound = 3265;
/// EOF or BOF is true, or the current record was deleted (adErrNoCurrentRecord).
constexpr std::int32_t kErrNoCurrentRecord = 3021;
/// A T-SQL construct the embedded backend does not translate.
constexpr std::int32_t kErrUnsupportedSql = static_cast<std::int32_t>(0x80040E0C);

class Error : public std::runtime_error {
public:
    Error(std::int32_t number, std::string source, std::string description)
        : std::runtime_error(description), number_(number), source_(std::move(source)),
          description_(std::move(description)) {}
    std::int32_t number() const { return number_; }
    const std::string& source() const { return source_; }
    const std::string& description() const { return description_; }

private:
    std::int32_t number_;
    std::string source_;
    std::string description_;
};

}  // namespace db

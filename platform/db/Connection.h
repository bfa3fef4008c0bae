#pragma once
// An ADO-like connection. Like the legacy connection object it is a
// reference: copies share one underlying connection, so a form can hand its
// connection to another form or to a component.

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/db/Backend.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

namespace db {

enum class ObjectState { Closed = 0, Open = 1 };

class Connection {
public:
    /// A new, unopened connection: its first statement fails with
    /// kErrObjectClosed.
    Connection();
    explicit Connection(std::unique_ptr<Backend> backend);

    /// Replaces the backend of this (shared) connection.
    void Open(std::unique_ptr<Backend> backend);
    void Close();
    ObjectState State() const;
    bool isOpen() const { return State() == ObjectState::Open; }

    /// Runs a statement that returns no rows; the number of rows affected.
    long Execute(std::string_view sql);
    long Execute(std::string_view sql, std::span<const vb::Variant> params);

    Recordset OpenRecordset(std::string_view sql, CursorType cursor = CursorType::ForwardOnly,
                            LockType lock = LockType::ReadOnly);
    Recordset OpenRecordset(std::string_view sql, std::span<const vb::Variant> params,
                            CursorType cursor = CursorType::ForwardOnly,
                            LockType lock = LockType::ReadOnly);

    /// Runs a statement and hands its rows to the reader one at a time,
    /// keeping none of them (a forward-only read for bulk readers such as a
    /// grid fill, which would otherwise hold a record set and its own copy).
    void ReadRows(std::string_view sql, const RowReader& reader);

    /// Transactions nest only one level deep, as on SQL Server through ADO:
    /// a second BeginTrans while one is open is an error.
    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    bool inTransaction() const;

    /// The backend, for Command and for tests. Throws kErrObjectClosed when unopened.
    Backend& backend() const;

    /// True when both refer to the same underlying connection.
    bool sameAs(const Connection& other) const { return impl_ == other.impl_; }

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

/// A stored-procedure call with positional parameters; Parameters[0] is the
/// return value, filled by Execute.
class Command {
public:
    Command(Connection connection, std::string procedureName);
    std::vector<vb::Variant> Parameters;
    void Execute();

private:
    Connection connection_;
    std::string procedureName_;
};

}  // namespace db

/*
 * Connection is a handle on one shared Impl, so copies share the backend and the transaction flag.
 * Every statement goes through backend(), which throws kErrObjectClosed while nothing is open.
 * Transactions are tracked one level deep on that flag. Command passes its Parameters vector to
 * the backend's procedure call, slot 0 taking the return value.
 */
#include "platform/db/Connection.h"

namespace db {

namespace {

constexpr const char* kSource = "Connection";

}  // namespace

struct Connection::Impl {
    // Shared with each Recordset opened here, so a record set keeps its backend alive after Close
    // releases this pointer.
    std::shared_ptr<Backend> backend;
    bool inTransaction = false;
};

Connection::Connection() : impl_(std::make_shared<Impl>()) {}

// Delegating first creates the Impl that Open fills.
Connection::Connection(std::unique_ptr<Backend> backend) : Connection() { Open(std::move(backend)); }

void Connection::Open(std::unique_ptr<Backend> backend) {
    impl_->backend = std::move(backend);
    // A newly given backend starts outside any transaction.
    impl_->inTransaction = false;
}

void Connection::Close() {
    if (impl_->backend && impl_->inTransaction) {
        try {
            impl_->backend->rollback();
        } catch (...) {
            // Closing must not throw; the backend discards the transaction anyway.
        }
    }
    impl_->backend.reset();
    impl_->inTransaction = false;
}

ObjectState Connection::State() const { return impl_->backend ? ObjectState::Open : ObjectState::Closed; }

Backend& Connection::backend() const {
    if (!impl_->backend)
        throw Error(kErrObjectClosed, kSource,
                    "Operation is not allowed when the object is closed (the database connection is not open).");
    return *impl_->backend;
}

long Connection::Execute(std::string_view sql) { return Execute(sql, {}); }

long Connection::Execute(std::string_view sql, std::span<const vb::Variant> params) {
    return backend().execute(sql, params);
}

Recordset Connection::OpenRecordset(std::string_view sql, CursorType cursor, LockType lock) {
    return OpenRecordset(sql, {}, cursor, lock);
}

Recordset Connection::OpenRecordset(std::string_view sql, std::span<const vb::Variant> params,
                                    CursorType cursor, LockType lock) {
    ResultSet rows = backend().query(sql, params);
    return Recordset(impl_->backend, std::string(sql), std::move(rows), cursor, lock);
}

void Connection::ReadRows(std::string_view sql, const RowReader& reader) { backend().read(sql, {}, reader); }

void Connection::BeginTrans() {
    // backend() runs first, so a closed connection reports kErrObjectClosed rather than a
    // transaction error.
    Backend& b = backend();
    if (impl_->inTransaction)
        throw Error(kErrCommand, kSource, "A transaction is already open on this connection.");
    b.begin();
    // Set only after begin succeeds, so a failed begin leaves no transaction recorded.
    impl_->inTransaction = true;
}

void Connection::CommitTrans() {
    Backend& b = backend();
    if (!impl_->inTransaction) throw Error(kErrCommand, kSource, "No transaction is active.");
    // A commit that fails (a lock, a deferred constraint) ends as a rollback on
    // every backend, so the caller never holds a half-open transaction.
    try {
        b.commit();
    } catch (...) {
        try {
            b.rollback();
        } catch (...) {
            // The backend has already discarded the transaction.
        }
        impl_->inTransaction = false;
        throw;
    }
    impl_->inTransaction = false;
}

void Connection::RollbackTrans() {
    Backend& b = backend();
    if (!impl_->inTransaction) throw Error(kErrCommand, kSource, "No transaction is active.");
    // Cleared before the rollback, so a rollback that throws still leaves the connection out of
    // its transaction.
    impl_->inTransaction = false;
    b.rollback();
}

bool Connection::inTransaction() const { return impl_->inTransaction; }

Command::Command(Connection connection, std::string procedureName)
    : Parameters(1), connection_(std::move(connection)), procedureName_(std::move(procedureName)) {}

void Command::Execute() {
    // Restores the return-value slot if a caller emptied the vector.
    if (Parameters.empty()) Parameters.emplace_back();
    connection_.backend().callProcedure(procedureName_, Parameters);
}

}  // namespace db

#include "platform/db/Connection.h"

#include <cctype>

namespace db {

namespace {

constexpr const char* kSource = "Connection";

// The table a record set reads from: the first name after FROM. AddNew/Update
// inserts into it, as ADO does for a single-table record set.
std::string sourceTableOf(std::string_view sql) {
    auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    std::string low(sql.size(), ' ');
    for (size_t i = 0; i < sql.size(); ++i) low[i] = lower(sql[i]);
    size_t pos = 0;
    while ((pos = low.find("from", pos)) != std::string::npos) {
        bool startOk = pos == 0 || !(std::isalnum(static_cast<unsigned char>(low[pos - 1])) || low[pos - 1] == '_');
        size_t end = pos + 4;
        bool endOk = end >= low.size() || std::isspace(static_cast<unsigned char>(low[end]));
        if (startOk && endOk) {
            size_t i = end;
            while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i]))) ++i;
            size_t start = i;
            if (i < sql.size() && sql[i] == '[') {
                size_t close = sql.find(']', i);
                if (close == std::string_view::npos) return {};
                return std::string(sql.substr(i + 1, close - i - 1));
            }
            while (i < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[i])) || sql[i] == '_' || sql[i] == '.')) ++i;
            return std::string(sql.substr(start, i - start));
        }
        pos = end;
    }
    return {};
}

}  // namespace

struct Connection::Impl {
    std::shared_ptr<Backend> backend;
    bool inTransaction = false;
};

Connection::Connection() : impl_(std::make_shared<Impl>()) {}

Connection::Connection(std::unique_ptr<Backend> backend) : Connection() { Open(std::move(backend)); }

void Connection::Open(std::unique_ptr<Backend> backend) {
    impl_->backend = std::move(backend);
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
    return Recordset(impl_->backend, sourceTableOf(sql), std::move(rows), cursor, lock);
}

void Connection::BeginTrans() {
    Backend& b = backend();
    if (impl_->inTransaction)
        throw Error(kErrCommand, kSource, "A transaction is already open on this connection.");
    b.begin();
    impl_->inTransaction = true;
}

void Connection::CommitTrans() {
    Backend& b = backend();
    if (!impl_->inTransaction) throw Error(kErrCommand, kSource, "No transaction is active.");
    impl_->inTransaction = false;
    b.commit();
}

void Connection::RollbackTrans() {
    Backend& b = backend();
    if (!impl_->inTransaction) throw Error(kErrCommand, kSource, "No transaction is active.");
    impl_->inTransaction = false;
    b.rollback();
}

bool Connection::inTransaction() const { return impl_->inTransaction; }

Command::Command(Connection connection, std::string procedureName)
    : Parameters(1), connection_(std::move(connection)), procedureName_(std::move(procedureName)) {}

void Command::Execute() {
    if (Parameters.empty()) Parameters.emplace_back();
    connection_.backend().callProcedure(procedureName_, Parameters);
}

}  // namespace db

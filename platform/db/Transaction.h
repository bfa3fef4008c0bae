#pragma once
// A transaction on a connection that rolls back unless committed: every early
// return, refusal or error between the start and Commit undoes the work.
//
//     db::Transaction transaction(adocon);
//     ... statements ...
//     transaction.Commit();

#include <utility>

#include "platform/db/Connection.h"

namespace db {

class Transaction {
public:
    /// BeginTrans on the connection (which the guard shares).
    explicit Transaction(Connection connection) : connection_(std::move(connection)) {
        connection_.BeginTrans();
        active_ = true;
    }
    ~Transaction() { Rollback(); }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit() {
        if (!active_) return;
        connection_.CommitTrans();
        active_ = false;
    }
    /// Rolls back when still open; never throws (it runs while unwinding).
    void Rollback() noexcept {
        if (!active_) return;
        active_ = false;
        try {
            connection_.RollbackTrans();
        } catch (...) {
        }
    }

private:
    Connection connection_;
    bool active_ = false;
};

}  // namespace db

#pragma once
// A database transaction on a window's connection that rolls back unless
// committed: every early return, refusal or error between BeginTrans and
// CommitTrans undoes the work.

#include "platform/db/Connection.h"

namespace despatch {

class Transaction {
public:
    explicit Transaction(db::Connection connection) : connection_(std::move(connection)) {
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
    bool isActive() const { return active_; }

private:
    db::Connection connection_;
    bool active_ = false;
};

}  // namespace despatch

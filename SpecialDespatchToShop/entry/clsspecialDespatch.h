#pragma once
// The module's public class, "Godown Special Despatch To Shop". The host
// creates it by its programmatic identifier (see ComponentServer.h), sets the
// connection and the working context, and calls Show, which returns when the
// user closes the register.
//
// Show is virtual so that a host reaches it through the object it was handed
// (as a COM client does), without linking against this library.

#include <cstdint>
#include <string>

#include "platform/db/Connection.h"
#include "platform/vb/Variant.h"

namespace despatch {

class clsspecialDespatch {
public:
    clsspecialDespatch() = default;
    virtual ~clsspecialDespatch();
    clsspecialDespatch(const clsspecialDespatch&) = delete;
    clsspecialDespatch& operator=(const clsspecialDespatch&) = delete;

    /// The host's open connection to the suite database. Never assigned, it
    /// is a new, unopened connection: the register's first query then fails
    /// and is reported through the error reporter.
    db::Connection adocon;
    /// Accepted and kept; every message box carries the application title instead.
    std::string strMsgboxCaption;
    std::int32_t intCompanyID = 0;
    std::int32_t intGodownID = 0;
    std::int32_t intUserID = 0;
    std::int32_t intFinancialID = 0;
    vb::Date dtProcessDate{};

    /// Hands the connection to the register and the pending list, copies the
    /// context into the session context and shows the register modally.
    /// Failures here go back to the host as the call's exception.
    virtual void Show();
};

}  // namespace despatch

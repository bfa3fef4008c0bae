#pragma once
// The register's connection, which the shared routines run their look-ups on
// (list layouts, godown flags, the user name of error reports). Defined by
// the register form; reading it does not load the register.

#include "platform/db/Connection.h"

namespace despatch {

db::Connection& RegisterConnection();

}  // namespace despatch

#pragma once
// The statements of the shared routines and the look-ups that more than one
// window sends through CommonDb. Ids go in as plain digits formatted from
// numbers, texts through db::quote.

#include <cstdint>
#include <string>
#include <string_view>

#include "SpecialDespatchToShop/data/Statement.h"

namespace despatch::lookupsql {

/// The user's name (username).
sql::Lookup UserName(std::int32_t userId);
/// Whether the despatch is posted (dhposted).
sql::Lookup DespatchPosted(std::int32_t godownId, std::int32_t despatchId);
/// The saved column layout (alistviewdetails rows) of a list view of a
/// transaction and module; the names are compared trimmed, the list view's
/// and the module's in capitals.
std::string ListViewLayout(std::string_view transName, std::string_view listViewName, std::string_view moduleName);
/// Whether the godown keeps its stock by storage location (LocationArrangement).
sql::Lookup LocationArrangement(std::int32_t godownId);
/// The user's name for the error log, read before any window has a session
/// user of its own (username of the user in the godown).
sql::Lookup ErrorLogUserName(std::int32_t userId, std::int32_t godownId);

}  // namespace despatch::lookupsql

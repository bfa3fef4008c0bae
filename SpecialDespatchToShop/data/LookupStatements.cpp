/*
 * Builds the shared look-ups as sql::Lookup values of table, column and condition texts, plus one
 * full select for list view layouts.
 */
#include "SpecialDespatchToShop/data/LookupStatements.h"

#include <string>

#include "platform/db/Sql.h"
#include "platform/vb/Runtime.h"

namespace despatch::lookupsql {

namespace {

std::string id(std::int32_t value) { return std::to_string(value); }

}  // namespace

sql::Lookup UserName(std::int32_t userId) { return {"lousers", "username", "userid = " + id(userId)}; }

sql::Lookup DespatchPosted(std::int32_t godownId, std::int32_t despatchId) {
    return {"MEiSpecialDespatchToShopheader", "dhposted",
            "dhdespatchid = " + id(despatchId) + " and dhgodownid= " + id(godownId)};
}

// The column sides are trimmed and put in capitals, but transName is only trimmed, so it matches
// only when the caller passes it in capitals. The inner select is compared with =, so it must
// yield at most one header.
std::string ListViewLayout(std::string_view transName, std::string_view listViewName, std::string_view moduleName) {
    return "select * from alistviewdetails where lvwdid=(select lvwid from alistviewheader where  "
           " ltrim(rtrim(upper(lvwtransname)))=" + db::quote(vb::Trim(transName)) +
           " and ltrim(rtrim(upper(lvwname)))=" + db::quote(vb::UCase(vb::Trim(listViewName))) +
           " and ltrim(rtrim(upper(lvwmodulename)))=" + db::quote(vb::UCase(vb::Trim(moduleName))) + ")";
}

sql::Lookup LocationArrangement(std::int32_t godownId) {
    return {"aGodown", "LocationArrangement", "GodownId = " + id(godownId)};
}

sql::Lookup ErrorLogUserName(std::int32_t userId, std::int32_t godownId) {
    // The user and godown conditions travel inside the table text and the condition part stays
    // empty, so username is read from the filtered rows.
    return {"lousers where userid=" + id(userId) + " and godownid =" + id(godownId), "username", ""};
}

}  // namespace despatch::lookupsql
